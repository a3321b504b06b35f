// The game's shortcut dispatcher: kind 1 opens a window by id (with its one argument, or none for
// 255), kind 2 runs the player's shortcut (the installed travel); the callback hears 1 for a
// window opened and 2 for a travel started, nothing when the shortcut led nowhere or names
// another kind.
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The runner and the callback are plain function pointers and cannot capture a test's state, so
// they record into these statics. The values survive from one test to the next, and each test
// clears what it checks.
std::vector<int32_t> s_Results;
std::vector<uint16_t> s_Travels;
int32_t s_Tips = 0;

void RecordResult(int32_t result)
{
    s_Results.push_back(result);
}

bool TravelStarts(uint16_t id)
{
    s_Travels.push_back(id);
    return true;
}

// Records the id before refusing, so a test can tell a travel that was asked for and refused from
// one that was never asked for.
bool TravelRefused(uint16_t id)
{
    s_Travels.push_back(id);
    return false;
}

class ShortcutDispatchTest : public UIFrameworkTest
{
protected:
    ShortcutDispatchTest()
    {
        ui = StartManager();
        plain = RegisterTestWindow(ui, kPlainWindow);
        withArgument = RegisterTestWindow(ui, kArgumentWindow);
        // Taken before the counting handler goes in, so the destructor can put it back.
        savedTips = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler([](int32_t, System::String*) { ++s_Tips; });
    }
    ~ShortcutDispatchTest() override
    {
        // The runner is static and would otherwise stay installed for later tests.
        PlayerDataMgr::SetShortcutRunner(nullptr);
        TextUtil::SetTipHandler(savedTips);
    }

    // What the window's last show hook heard ("-": none).
    static std::string ShownWith(RecordingWindow* window)
    {
        // Later hooks overwrite earlier ones, so the last show wins: "show 7" gives "7". Hooks
        // that do not start with "show " are passed over.
        std::string heard = "-";
        for (const std::string& hook : window->Hooks())
            if (hook.rfind("show ", 0) == 0)
                heard = hook.substr(5);
        return heard;
    }

    static constexpr int32_t kPlainWindow = 10;
    static constexpr int32_t kArgumentWindow = 11;

    UIMgr* ui = nullptr;
    RecordingWindow* plain = nullptr;
    RecordingWindow* withArgument = nullptr;
    TextUtil::TipHandler savedTips = nullptr;
};
} // namespace

TEST_F(ShortcutDispatchTest, KindsLeadToAWindowOrATravelAndTheCallbackHearsWhere)
{
    struct Case
    {
        const char* what;
        uint8_t kind;
        uint16_t id;
        uint8_t argument;
        // Null stands for no travel installed.
        bool (*runner)(uint16_t);
        bool withCallback;
        // The window shown (0: none) and the arguments its show hook heard ("-": no hook).
        int32_t shown;
        std::string shownWith;
        std::vector<uint16_t> travels;
        std::vector<int32_t> results;
        int32_t tips;
    };
    // The travel with argument 9 expects the same travel and result as one with 0, since only the
    // id reaches the runner. Kinds 0 and 3 carry the id of a registered window, so only the kind
    // can be what keeps it closed. The unknown window 30001 is the one case that expects a tip.
    const Case cases[] = {
        {"a window without argument", 1, kPlainWindow, 255, &TravelStarts, true, kPlainWindow, "-", {}, {1}, 0},
        {"a window with its argument", 1, kArgumentWindow, 3, &TravelStarts, true, kArgumentWindow, "3", {}, {1}, 0},
        {"a window no one knows", 1, 30001, 255, &TravelStarts, true, 0, "-", {}, {}, 1},
        {"a travel that starts", 2, 0x1234, 9, &TravelStarts, true, 0, "-", {0x1234}, {2}, 0},
        {"a travel that starts, no callback", 2, 0x1234, 0, &TravelStarts, false, 0, "-", {0x1234}, {}, 0},
        {"a travel that cannot start", 2, 0x1234, 0, &TravelRefused, true, 0, "-", {0x1234}, {}, 0},
        {"no travel installed", 2, 0x1234, 0, nullptr, true, 0, "-", {}, {}, 0},
        {"kind 0", 0, kPlainWindow, 255, &TravelStarts, true, 0, "-", {}, {}, 0},
        {"kind 3", 3, kPlainWindow, 255, &TravelStarts, true, 0, "-", {}, {}, 0},
    };
    for (const Case& c : cases)
    {
        // All cases share the two windows and the static records, so each starts with both hidden
        // and the records empty. The hooks are cleared after the hides, so whatever hiding records
        // is not taken for the shortcut's doing.
        UIMgr::ClearNavigationStack();
        ui->HideWindow(kPlainWindow, true);
        ui->HideWindow(kArgumentWindow, true);
        plain->Hooks().clear();
        withArgument->Hooks().clear();
        s_Results.clear();
        s_Travels.clear();
        s_Tips = 0;
        PlayerDataMgr::SetShortcutRunner(c.runner);
        GameUtil::RunShortcut(c.kind, c.id, c.argument, c.withCallback ? &RecordResult : nullptr);
        EXPECT_EQ(plain->IsShown(), c.shown == kPlainWindow) << c.what;
        EXPECT_EQ(withArgument->IsShown(), c.shown == kArgumentWindow) << c.what;
        // A case that shows nothing looks at the argument window here; the plain window is then
        // covered by the IsShown check above.
        EXPECT_EQ(ShownWith(c.shown == kPlainWindow ? plain : withArgument), c.shownWith) << c.what;
        EXPECT_EQ(s_Travels, c.travels) << c.what;
        EXPECT_EQ(s_Results, c.results) << c.what;
        EXPECT_EQ(s_Tips, c.tips) << c.what;
    }
}

TEST_F(ShortcutDispatchTest, APackedShortcutIsKindIdAndArgumentFromTheTopByteDown)
{
    PlayerDataMgr::SetShortcutRunner(&TravelStarts);
    s_Travels.clear();
    s_Results.clear();
    // 0x02123409 splits into kind 0x02, id 0x1234 and argument 0x09.
    GameUtil::RunShortcutCode(static_cast<int32_t>(0x02123409u), &RecordResult);
    EXPECT_EQ(s_Travels, std::vector<uint16_t>{0x1234});
    // Window 11 shifted by 8 with argument 7 makes 0x01000B07: kind 1, id 0x000B, argument 7.
    GameUtil::RunShortcutCode((1 << 24) | (kArgumentWindow << 8) | 7, &RecordResult);
    EXPECT_TRUE(withArgument->IsShown());
    EXPECT_EQ(ShownWith(withArgument), "7");
    // Nothing is cleared between the two calls, so the results stand in call order: the travel's
    // 2, then the window's 1.
    EXPECT_EQ(s_Results, (std::vector<int32_t>{2, 1}));
    // A kind past the top byte's low values (0x82: a negative code) runs nothing.
    GameUtil::RunShortcutCode(static_cast<int32_t>(0x82123400u), &RecordResult);
    // The counts are still those of the first two calls. Were the top bit dropped, 0x82 would read
    // as kind 2 and add a second travel and a third result.
    EXPECT_EQ(s_Travels.size(), 1u);
    EXPECT_EQ(s_Results.size(), 2u);
}
