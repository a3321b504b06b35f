// The tracker slots: the table file of tracked records (from the table writer), Refresh's counter range, the slot step
// for added, updated and removed counters (through the hub's counter channel too), the notices
// handed to the main screen's queue and the slot window 51 is told to show.
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/trackers/TrackedRecord.h"
#include "game/features/trackers/TrackerMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/trackers/TrackedRecordFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Notices;
void RecordNotice(int32_t style, System::String* text)
{
    s_Notices.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
}

// Window 51 as a log of what it was told ("show 4", "redraw").
class RecordingWindow final : public TrackerWindow
{
public:
    int32_t shown = 1;
    std::vector<std::string> calls;
    int32_t GetShownSlot() override { return shown; }
    void ShowSlot(int32_t slotNo) override
    {
        shown = slotNo;
        calls.push_back("show " + std::to_string(slotNo));
    }
    void Redraw() override { calls.push_back("redraw"); }
};

class TrackerMgrTest : public ApiTest
{
protected:
    TrackerMgrTest() : texts("t")
    {
        TrackerMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        texts.Set(TrackerMgr::kRemovedText, "gone {0}");
        texts.Set(TrackerMgr::kAddedText, "new {0}");
        TrackerMgr::SetNoticeQueue(&RecordNotice);
        TrackerMgr::SetWindow(&window);
        s_Notices.clear();
        // Records 9000 (slot 1), 9500 (slot 2), 11000 (slot 4), 9700 (slot 5), 9800 and 8999
        // (no slot), 11001 (slot 3); each record's counter is its own id.
        auto* table = Runtime::New<TrackedRecordTable>();
        const std::vector<uint8_t> file = TrackedRecordFile({
            {9000, 100, 1, 9000, {1000, 1001, 1002}},
            {9500, 101, 2, 9500, {1100, 1101}},
            {11000, 102, 4, 11000, {1200, 1201}},
            {9700, 103, 5, 9700, {1300}},
            {9800, 104, 0, 9800, {1400, 1401}},
            {8999, 105, 3, 8999, {1500}},
            {11001, 106, 3, 11001, {1600}},
            {9600, 107, 2, 9600, {1700, 1701, 1702}},
        });
        EXPECT_TRUE(table->ReadTable(file.data(), file.size()));
        Mgr()->SetRecords(table);
    }
    ~TrackerMgrTest() override
    {
        TrackerMgr::SetWindow(nullptr);
        TrackerMgr::SetNoticeQueue(nullptr);
        TextUtil::SetTextSource(nullptr);
        TrackerMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static TrackerMgr* Mgr() { return TrackerMgr::get_Instance(); }
    static std::string Slot(int32_t n)
    {
        const TrackerSlot* slot = Mgr()->GetSlot(n);
        if (slot->IsEmpty())
            return "empty";
        return std::to_string(slot->GetRecordId()) + " step " + std::to_string(slot->StepIndex) + " " +
               System::String::ToUtf8(slot->StepText);
    }

    EchoTextSource texts;
    RecordingWindow window;
};
} // namespace

TEST_F(TrackerMgrTest, TheTableFileIsReadWholeOrRefused)
{
    auto* table = Runtime::New<TrackedRecordTable>();
    std::vector<uint8_t> file = TrackedRecordFile({{7, 70, 2, 8, {1, 2}, 33, 44}, {9, 90, 0, 9, {}}});
    ASSERT_TRUE(table->ReadTable(file.data(), file.size()));
    ASSERT_EQ(table->GetCount(), 2);
    const TrackedRecord* row = table->Find(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleTextId, 70u);
    EXPECT_EQ(row->slotNo, 2);
    EXPECT_EQ(row->counterId, 8);
    EXPECT_EQ(row->unlockFlagId, 33);
    EXPECT_EQ(row->labelTextId, 44u);
    EXPECT_EQ(row->GetStepCount(), 2);
    EXPECT_EQ(row->GetStepTextId(1), 2u);
    EXPECT_EQ(row->GetStepTextId(2), 0u);
    EXPECT_EQ(table->Find(8), nullptr);

    std::vector<uint8_t> huge = {0xff, 0xff, 0xff, 0x7f};
    std::vector<uint8_t> trailing = file;
    trailing.push_back(0);
    std::vector<uint8_t> twice = TrackedRecordFile({{7, 70, 2, 8, {}}, {7, 71, 2, 8, {}}});
    const std::vector<uint8_t> refused[] = {
        {},
        {1, 0, 0},
        huge,
        std::vector<uint8_t>(file.begin(), file.end() - 1), // a short last step
        trailing,
        twice,
    };
    for (const auto& bad : refused)
    {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(table->ReadTable(bad.data(), bad.size()));
        EXPECT_EQ(table->GetCount(), 2) << "a refused file leaves the table as it was";
    }
}

TEST_F(TrackerMgrTest, RefreshReadsCounters9000To11000AndFillsTheirSlots)
{
    // The counters are there before the tracker listens (as when the player data is loaded).
    TrackedRecordTable* table = Mgr()->GetRecords();
    TrackerMgr::DestroyInstance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->AddCounter(8999, 0);
    player->AddCounter(9000, 1);
    player->AddCounter(11000, 0);
    player->AddCounter(11001, 0);
    Mgr()->SetRecords(table);
    Mgr()->Refresh();
    EXPECT_EQ(Slot(1), "9000 step 1 t1001");
    EXPECT_EQ(Slot(4), "11000 step 0 t1200");
    EXPECT_EQ(Slot(3), "empty") << "8999 and 11001 are outside the range";
    EXPECT_EQ(s_Notices, (std::vector<std::string>{"7:new t100", "7:new t102"}));
    // The recheck of slot 1 keeps the window on slot 4, which is held.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show 1", "redraw", "show 4", "redraw", "show 4", "redraw"}));
}

TEST_F(TrackerMgrTest, CounterChangesMoveTheStepsAndEmptyTheSlots)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    auto counter = [](uint16_t id, uint16_t value, uint16_t state) {
        return CounterEvent{static_cast<int32_t>(uint32_t(value) << 16 | id), state};
    };
    hub->Fire(counter(9000, 0, 2));
    EXPECT_EQ(Slot(1), "9000 step 0 t1000");
    hub->Fire(counter(9000, 2, 2));
    EXPECT_EQ(Slot(1), "9000 step 2 t1002");
    EXPECT_TRUE(Mgr()->GetSlot1()->IsAtLastStep());
    hub->Fire(counter(9000, 3, 2));
    EXPECT_EQ(Slot(1), "9000 step 2 t1002") << "a value past the steps leaves the step";

    // The player data's own counter changes arrive on that channel.
    PlayerDataMgr::get_Instance()->AddCounter(9700, 0);
    EXPECT_EQ(Slot(5), "9700 step 0 t1300");
    PlayerDataMgr::get_Instance()->ClearCounterById(9700);
    EXPECT_EQ(Slot(5), "empty");

    // A second record for slot 2 keeps the held one and only moves its step.
    hub->Fire(counter(9500, 0, 2));
    hub->Fire(counter(9600, 1, 2));
    EXPECT_EQ(Slot(2), "9500 step 1 t1701");

    // A counter of a held record without a slot of its own: the value only.
    Mgr()->GetSlot3()->TrackedRecord = Mgr()->GetRecords()->Find(9800);
    hub->Fire(counter(9800, 1, 2));
    EXPECT_EQ(Mgr()->GetSlot3()->CounterValue, 1);
    EXPECT_EQ(Mgr()->GetSlot3()->StepIndex, 0);

    s_Notices.clear();
    hub->Fire(counter(4242, 1, 2)); // no record, no slot
    hub->Fire(counter(9800, 0, 0)); // removed: empties the slot holding it
    EXPECT_EQ(Slot(3), "empty");
    hub->Fire(counter(9800, 0, 0)); // no slot holds it any more: nothing
    hub->Fire(counter(9000, 0, 0));
    EXPECT_EQ(Slot(1), "empty");
    EXPECT_EQ(Mgr()->GetSlot1()->StepText->ToUtf8(), TrackerSlot::GetDefaultStepText()->ToUtf8());
    EXPECT_EQ(s_Notices, (std::vector<std::string>{"7:gone t104", "7:gone t100"}));
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetRemovedTitle()), "t100");
}

TEST_F(TrackerMgrTest, SlotsFourAndFiveKeepWindow51)
{
    struct Case
    {
        uint16_t counter;
        bool removed;
        std::vector<std::string> calls;
    } cases[] = {
        {9000, false, {"show 1", "redraw"}},
        {11000, false, {"show 4", "redraw"}},
        {9500, false, {}}, // slot 4 is held: no switch, no redraw
        {9700, false, {"show 5", "redraw"}},
        {9700, true, {"show 1", "redraw"}},
        {11000, true, {"show 1", "redraw"}},
        {9500, false, {"show 2", "redraw"}},
        {4242, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.counter) + (c.removed ? " removed" : ""));
        window.calls.clear();
        Mgr()->Apply(c.counter, 0, c.removed);
        EXPECT_EQ(window.calls, c.calls);
    }
    EXPECT_EQ(Slot(2), "9500 step 0 t1100") << "slot 2 changed while the window stayed";

    TrackerMgr::SetWindow(nullptr);
    TrackerMgr::SetNoticeQueue(nullptr);
    s_Notices.clear();
    Mgr()->Apply(9700, 0, false);
    EXPECT_EQ(Slot(5), "9700 step 0 t1300") << "without window 51 or the main screen the slot still changes";
    Mgr()->ResetSlots();
    for (int32_t n = 1; n <= TrackerMgr::kSlotCount; ++n)
        EXPECT_EQ(Slot(n), "empty");
    EXPECT_EQ(Mgr()->GetSlot5()->SlotNo, 5);
}
