// GameUtil's links: window links that cannot open show the closed-feature tip without the
// callback, script links start their script and then call back; and the two kind numberings.
#include "game/framework/TextUtil.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/StageRules.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One ordered log holds three kinds of event, told apart by value: a tip is its negated style, a
// script start is the script's id, and a callback is 1000 plus the link type. {4660, 1002} thus
// reads as script 4660 started, then the callback with type 2.
std::vector<int32_t>& Events()
{
    static std::vector<int32_t> events;
    return events;
}

class GameUtilLinksTest : public testing::Test
{
protected:
    // The tip handler and script starter are global, so the old tip handler is saved for the
    // destructor to put back. PlayerProgress is destroyed before and after each test so that no
    // progress carries over.
    GameUtilLinksTest()
    {
        Events().clear();
        saved = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler([](int32_t style, System::String*) { Events().push_back(-style); });
        GameUtil::SetScriptStarter([](int32_t id) { Events().push_back(id); });
        PlayerProgress::DestroyInstance();
        // Stage 101011 cleared by stage flag 9.
        auto* stages = System::ArrayOf<StageRow>::New(1);
        stages->At(0).id = StageRules::kGateStageId;
        stages->At(0).clearFlag = 9;
        DataMgr::get_Instance()->StoreStageRows(stages);
    }
    ~GameUtilLinksTest() override
    {
        TextUtil::SetTipHandler(saved);
        GameUtil::SetScriptStarter(nullptr);
        PlayerProgress::DestroyInstance();
    }

    static void Callback(int32_t type) { Events().push_back(1000 + type); }

    TextUtil::TipHandler saved = nullptr;
};
} // namespace

TEST_F(GameUtilLinksTest, LinksOpenTheirWindowOrStartTheirScript)
{
    // Without a UIMgr no window can open, which the last check of this test depends on.
    ASSERT_FALSE(UIMgr::HasInstance());
    struct Case
    {
        const char* what;
        int32_t type;
        int32_t target;
        int32_t argument;
        std::vector<int32_t> events;
    } cases[] = {
        // Window 42 while stage 101011 is not cleared: the tip only.
        {"closed feature", 1, 42, 3, {-7}},
        // A window that names no window: the tip, no callback.
        {"no window", 1, 5, 255, {-7}},
        // Type 2, target 4660: the script, then the callback with 2.
        {"script", 2, 4660, 0, {4660, 1002}},
        {"other type", 3, 4660, 0, {1003}},
    };
    for (const Case& c : cases)
    {
        Events().clear();
        GameUtil::OpenLinkParts(c.type, c.target, c.argument, &Callback);
        EXPECT_EQ(Events(), c.events) << c.what;
    }
    auto* stageFlags = System::ArrayOf<uint8_t>::New(2);
    stageFlags->At(1) = 1; // flag 9
    PlayerDataMgr::get_Instance()->SetFlagSet2(stageFlags);
    Events().clear();
    // The stage flag is set now, so only the lack of a window leads to the tip. The null callback
    // is never reached on this path.
    GameUtil::OpenLinkParts(1, 42, 3, nullptr);
    EXPECT_EQ(Events(), std::vector<int32_t>{-7}) << "open, but no window 42 to open";
    // The fixture does not reset PlayerDataMgr, so the flags are taken out here or later tests
    // would find the stage cleared.
    PlayerDataMgr::get_Instance()->SetFlagSet2(nullptr);
}

TEST_F(GameUtilLinksTest, KindCodesAndNumbers)
{
    // The two functions are not inverses, so neither table can be derived from the other: code 110
    // gives number 1, but number 1 gives code 101, which itself gives 0.
    const std::pair<int32_t, int32_t> codes[] = {{110, 1}, {111, 2}, {112, 3}, {113, 4}, {114, 6}, {115, 5}, {101, 0}, {109, 0}, {7, 0}};
    for (const auto& [code, number] : codes)
        EXPECT_EQ(GameUtil::CodeToNumber(code), number) << code;
    // Numbers 7 and 8 share code 114, and those outside 1 to 8 give 0.
    const std::pair<int32_t, int32_t> numbers[] = {{1, 101}, {2, 110}, {3, 111}, {4, 112}, {5, 113}, {6, 115}, {7, 114}, {8, 114}, {0, 0}, {9, 0}};
    for (const auto& [number, code] : numbers)
        EXPECT_EQ(GameUtil::NumberToCode(number), code) << number;
    // The lower bound 20000 is excluded and the upper bound 1000000 is included.
    EXPECT_FALSE(GameUtil::IsIdInUpperRange(20000));
    EXPECT_TRUE(GameUtil::IsIdInUpperRange(20001));
    EXPECT_TRUE(GameUtil::IsIdInUpperRange(1000000));
    EXPECT_FALSE(GameUtil::IsIdInUpperRange(1000001));
    EXPECT_TRUE(GameUtil::IsType3Or4(4));
    EXPECT_FALSE(GameUtil::IsType3Or4(5));
}
