// The guide's lookups over trigger and step rows stored through the data manager (the finished
// flag, the first open trigger, a trigger by id, the step chain) and ending a guide: the end
// message, the 4/55 report read back at the loopback server, the end callback.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/session/SessionMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Tips;
int32_t s_Ends = 0;
void RecordTip(int32_t style, System::String* text)
{
    s_Tips.push_back(std::to_string(style) + ":" + (text == nullptr ? "null" : text->ToUtf8()));
}
void CountEnd()
{
    ++s_Ends;
}

GuideStepRow Trigger(uint16_t id, uint8_t kind, uint8_t state, uint16_t flag, uint32_t textId = 0)
{
    GuideStepRow row{};
    row.id = id;
    row.value2 = kind;
    row.value3 = state;
    row.doneFlag = flag;
    row.value6 = textId;
    return row;
}

GuidePageRow Step(uint16_t id, uint16_t group, uint16_t index, uint16_t next)
{
    GuidePageRow row{};
    row.id = id;
    row.match = ShortPairEntry{group, index};
    row.nextId = next;
    return row;
}

template <class Row>
System::ArrayOf<Row>* Rows(std::initializer_list<Row> rows)
{
    auto* array = System::ArrayOf<Row>::New(static_cast<int32_t>(rows.size()));
    int32_t i = 0;
    for (const Row& row : rows)
        array->Data()[i++] = row;
    return array;
}

class GuideMgrTest : public ApiTest
{
protected:
    GuideMgrTest()
    {
        GuideMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        s_Tips.clear();
        s_Ends = 0;
        TextUtil::SetTipHandler(&RecordTip);
        DataMgr::get_Instance()->StoreGuideStepRows(Rows<GuideStepRow>({
            Trigger(1, 1, 2, 10, 500), // state 2: not a trigger that starts by itself
            Trigger(2, 0, 1, 11),      // no kind
            Trigger(3, 1, 1, 0),       // no flag
            Trigger(4, 1, 1, 12, 501),
            Trigger(5, 1, 1, 800, 502),
        }));
        DataMgr::get_Instance()->StoreGuidePageRows(Rows<GuidePageRow>({
            Step(20, 0, 0, 0),
            Step(21, 3, 1, 22),
            Step(22, 3, 2, 23),
            Step(23, 3, 4, 0),
            Step(24, 4, 1, 25),
            Step(25, 4, 2, 24), // back to 24: a loop
        }));
    }
    ~GuideMgrTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        SessionMgr::get_Instance()->SetLoggedIn(false);
        GuideMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static void SetFlag(int32_t flag)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        const uint16_t byte = static_cast<uint16_t>((flag - 1) / 8);
        player->SetFlagByte(byte, static_cast<uint8_t>(player->GetFlagByte(byte) | (1u << ((flag - 1) % 8))));
    }

    GuideMgr* Guide() { return GuideMgr::get_Instance(); }
};
} // namespace

TEST_F(GuideMgrTest, TriggerLookupsSkipUnusableDoneAndFinishedTriggers)
{
    EXPECT_FALSE(GuideMgr::IsGuideFinished());
    EXPECT_EQ(Guide()->FindFirstOpenTrigger().id, 4);
    SetFlag(12);
    EXPECT_EQ(Guide()->FindFirstOpenTrigger().id, 5);

    struct Case
    {
        uint16_t id;
        uint16_t expected;
    };
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{4, 0}, Case{5, 5}, Case{99, 0}})
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GuideMgr::GetTriggerIfOpen(c.id).id, c.expected);
    }

    // Flag 806: the whole guide is finished, every open trigger notwithstanding.
    SetFlag(GuideMgr::GuideDoneFlag);
    EXPECT_TRUE(GuideMgr::IsGuideFinished());
    const GuideStepRow none = Guide()->FindFirstOpenTrigger();
    EXPECT_EQ(none, GuideStepRow{});
}

TEST_F(GuideMgrTest, StepsFollowTheirChainToTheMatchingIndex)
{
    struct Case
    {
        uint16_t step;
        int32_t group;
        int32_t index;
        uint16_t expected;
    };
    const Case cases[] = {
        {20, 9, 9, 20}, // group 0 answers any request
        {21, 3, 1, 21}, {21, 3, 2, 22}, {21, 3, 4, 23},
        {21, 3, 3, 0},  // 23's index 4 is past 3
        {22, 3, 1, 0},  // the row's index is already past the one asked for
        {21, 5, 1, 0},  // another group
        {24, 4, 9, 0},  // a loop in the chain ends without a step
        {77, 1, 1, 0},  // no such row: zeroed, group 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.group) + "/" + std::to_string(c.index));
        EXPECT_EQ(Guide()->FindStep(c.step, c.group, c.index).id, c.expected);
    }
}

TEST_F(GuideMgrTest, EndingAGuideShowsTheEndMessageByStateAndReportsFlags751To850)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    SessionMgr::get_Instance()->SetLoggedIn(true);
    auto* onEnd = static_cast<GuideEndCallback*>(System::Delegate::Of<&CountEnd>(Runtime::ClassOf<GuideEndCallback>(), nullptr));

    struct Case
    {
        const char* what;
        uint16_t trigger;
        bool quiet;
        bool report;
        size_t tips;
        int32_t ends;
    };
    const Case cases[] = {
        {"state 2 without report", 1, false, false, 1, 1},
        {"state 1 without report", 4, false, false, 0, 1},
        {"quiet without report", 1, true, false, 0, 0},
        {"reported, flag 12", 4, false, true, 1, 1},
        {"reported quietly, flag 800", 5, true, true, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_Tips.clear();
        s_Ends = 0;
        Guide()->SetCurrent(DataMgr::get_Instance()->GetGuideStep(c.trigger), GuidePageRow{}, onEnd);
        Guide()->EndGuide(c.quiet, c.report);
        EXPECT_EQ(s_Tips.size(), c.tips);
        if (!s_Tips.empty())
        {
            EXPECT_EQ(s_Tips[0].substr(0, 2), "7:");
        }
        EXPECT_EQ(s_Ends, c.ends);
        EXPECT_EQ(Guide()->GetCurrentTrigger().id, 0);
        EXPECT_EQ(Guide()->GetWatchedValue(), -1);
        EXPECT_FALSE(Guide()->GetStepStarted());
        EXPECT_EQ(Guide()->GetEndReported(), c.report && !c.quiet);
    }
    // Only flag 800 lay in 751-850: the one 4/55.
    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 4);
    EXPECT_EQ(frame->subtype, 55);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{0x20, 0x03}));

    // Flags 750 and 851 lie outside, and logged out nothing is sent either: the next frame to
    // arrive is the report of 851's neighbour 850, sent last.
    for (uint16_t flag : {750, 851, 760, 850})
    {
        SessionMgr::get_Instance()->SetLoggedIn(flag != 760);
        Guide()->SetCurrent(Trigger(9, 1, 1, flag), GuidePageRow{}, nullptr);
        Guide()->EndGuide(true, true);
    }
    frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{0x52, 0x03}));
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}
