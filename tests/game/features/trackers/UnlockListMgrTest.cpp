// Window 44's unlock list: the group table file (from the table writer), groups and entries
// listed by flag or counter of the mode (modes past 2 have none), the group of window 51's entry opened with the last line marked,
// clicks that open, close and select (dropped while the scroll list animates), over a recording
// scroll list; the start-up loads of the list's two tables over the demo's files.
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/TextUtil.h"
#include "game/features/trackers/TrackedRecord.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/features/unlocks/UnlockGroupTable.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/trackers/TrackedRecordFile.h"
#include "tests/game/features/trackers/UnlockGroupFile.h"
#include "tools/tables/ListRowTableFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ShownSlot final : public TrackerWindow
{
public:
    int32_t slot = 1;
    int32_t GetShownSlot() override { return slot; }
    void ShowSlot(int32_t n) override { slot = n; }
    void Redraw() override {}
};

class RecordingList final : public UnlockListWindow
{
public:
    bool busy = false;
    std::vector<std::string> calls;
    bool IsBusy() override { return busy; }
    void SetLineCount(int32_t count) override { calls.push_back("count " + std::to_string(count)); }
    void ScrollToLine(int32_t line) override { calls.push_back("scroll " + std::to_string(line)); }
    void InsertAfter(System::Object*, int32_t count) override { calls.push_back("insert " + std::to_string(count)); }
    void RemoveAfter(System::Object*, int32_t count) override { calls.push_back("remove " + std::to_string(count)); }
    void RefreshItems() override { calls.push_back("refresh"); }
    void ShowDetails(TrackedRecord* record) override
    {
        calls.push_back("details " + std::to_string(record != nullptr ? record->id : 0));
    }
};

class UnlockListMgrTest : public ApiTest
{
protected:
    UnlockListMgrTest() : texts("t")
    {
        UnlockListMgr::DestroyInstance();
        TrackerMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        TrackerMgr::SetWindow(&shown);
        UnlockListMgr::SetWindow44(&list);
        // Entries 1-5 unlocked by flags 11-15 or counters 21-25 (each entry's counter).
        auto* records = Runtime::New<TrackedRecordTable>();
        std::vector<TrackedRowSpec> rows;
        for (uint16_t id = 1; id <= 6; ++id)
            rows.push_back({id, 0, 0, static_cast<uint16_t>(20 + id), {}, static_cast<uint16_t>(10 + id), 500u + id});
        const std::vector<uint8_t> recordFile = TrackedRecordFile(rows);
        EXPECT_TRUE(records->ReadTable(recordFile.data(), recordFile.size()));
        TrackerMgr::get_Instance()->SetRecords(records);
        // Groups 1 (flag 31 / counter 41; entries 1, 2, 3 | 4), 2 (flag 32 / counter 42; 4, 5 |
        // 1), 3 (flag 33 / counter 43; 6 | nothing).
        auto* groups = Runtime::New<UnlockGroupTable>();
        const std::vector<uint8_t> groupFile = UnlockGroupFileBytes(
            900, {{1, 31, 41, 51, 61, {1, 2, 3}, {4}}, {2, 32, 42, 52, 62, {4, 5}, {1}}, {3, 33, 43, 53, 63, {6}, {}}});
        EXPECT_TRUE(groups->ReadTable(groupFile.data(), groupFile.size()));
        Mgr()->SetGroups(groups);
    }
    ~UnlockListMgrTest() override
    {
        UnlockListMgr::SetWindow44(nullptr);
        TrackerMgr::SetWindow(nullptr);
        TextUtil::SetTextSource(nullptr);
        UnlockListMgr::DestroyInstance();
        TrackerMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static UnlockListMgr* Mgr() { return UnlockListMgr::get_Instance(); }
    static PlayerDataMgr* Player() { return PlayerDataMgr::get_Instance(); }
    static void Unlock(int32_t flag) { Player()->SetFlag(flag, true); }
    // The lines as "g1" / "e2", with "*" for state 1.
    static std::string Lines()
    {
        std::string text;
        for (int32_t i = 0; i < Mgr()->GetItemCount(); ++i)
        {
            const BoardMenuItem line = Mgr()->GetItem(i);
            text += std::string(text.empty() ? "" : " ") + (line.Kind == BoardMenuItem::kGroupLine ? "g" : "e") +
                    std::to_string(line.Id) + (line.State != 0 ? "*" : "");
        }
        return text;
    }
    // Clicks the line at the row as the scroll list does.
    static void Click(int32_t row) { BoardMenu::Click(Mgr()->GetItem(row), nullptr); }
    // Window 51 showing entry id in slot 1.
    void ShowEntry(uint16_t id) { TrackerMgr::get_Instance()->GetSlot1()->TrackedRecord = TrackerMgr::get_Instance()->GetRecords()->Find(id); }

    EchoTextSource texts;
    ShownSlot shown;
    RecordingList list;
};
} // namespace

TEST_F(UnlockListMgrTest, TheGroupFileIsReadWholeOrRefused)
{
    auto* table = Runtime::New<UnlockGroupTable>();
    const std::vector<uint8_t> good = UnlockGroupFileBytes(7, {{4, 1, 2, 3, 4, {9, 8}, {}}});
    ASSERT_TRUE(table->ReadTable(good.data(), good.size()));
    ASSERT_EQ(table->GetCount(), 1);
    EXPECT_EQ(table->GetLabelBase(), 7u);
    EXPECT_EQ(table->GetAt(0)->GetFlagId(2), 3);
    EXPECT_EQ(table->GetAt(0)->GetCounterId(1), 2);
    EXPECT_EQ(table->GetAt(0)->GetEntries(1)->GetLength(), 2);
    EXPECT_EQ(table->GetAt(0)->GetEntries(3), nullptr);
    for (uint8_t other : {0, 3, 5})
    {
        EXPECT_EQ(table->GetAt(0)->GetFlagId(other), 0) << int(other);
        EXPECT_EQ(table->GetAt(0)->GetCounterId(other), 0) << int(other);
    }

    std::vector<uint8_t> trailing = good;
    trailing.push_back(1);
    const std::vector<uint8_t> refused[] = {
        {},
        std::vector<uint8_t>(good.begin(), good.end() - 1),
        trailing,
        UnlockGroupFileBytes(7, {{4, 1, 2, 3, 4, {}, {}}, {4, 1, 2, 3, 4, {}, {}}}),
        {7, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f},
    };
    for (const auto& bad : refused)
    {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(table->ReadTable(bad.data(), bad.size()));
        EXPECT_EQ(table->GetCount(), 1);
    }
}

TEST_F(UnlockListMgrTest, GroupsAreListedByFlagOrCounterOfTheMode)
{
    Unlock(31);                 // group 1 by its flag
    Player()->AddCounter(43, 0); // group 3 by its counter only
    Player()->AddCounter(62, 0); // group 2's mode-2 counter: not mode 1
    Mgr()->OpenList(1);
    EXPECT_EQ(Lines(), "g1 g3*") << "the last line is marked, a group line too";
    EXPECT_EQ(list.calls, (std::vector<std::string>{"count 2", "details 0"}));
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetItem(0).Label), "t901");

    Mgr()->SwitchMode(2);
    EXPECT_EQ(Lines(), "g2");
    EXPECT_EQ(Mgr()->GetListMode(), 2);
    // The catalog's tabs 3 to 5 have no group flags or counters: nothing is listed there.
    for (uint8_t other : {3, 5})
    {
        Mgr()->SwitchMode(other);
        EXPECT_EQ(Lines(), "") << int(other);
    }

    for (int32_t row : {-1, 1})
    {
        const BoardMenuItem line = Mgr()->GetItem(row);
        EXPECT_EQ(line.Kind, 0);
        EXPECT_EQ(line.Id, 0);
        EXPECT_EQ(line.Label, nullptr);
        EXPECT_EQ(line.Click, nullptr);
    }
}

TEST_F(UnlockListMgrTest, OpeningTheListExpandsTheGroupOfWindow51sEntry)
{
    for (int32_t flag : {31, 32, 33, 11, 13, 14, 15})
        Unlock(flag);
    Player()->AddCounter(22, 0); // entry 2 by its counter
    ShowEntry(2);
    Mgr()->OpenList(1);
    EXPECT_EQ(Lines(), "g1* e1 e2* e3 g2 g3*");
    EXPECT_EQ(list.calls, (std::vector<std::string>{"count 6", "scroll 1", "details 2"}));

    // Closing group 1 removes exactly its entry lines.
    list.calls.clear();
    Click(0);
    EXPECT_EQ(Lines(), "g1 g2 g3*");
    EXPECT_EQ(list.calls, std::vector<std::string>{"remove 3"});

    // Group 3 came marked as the last line, so its first click closes it; the second opens
    // it: its only entry is locked, nothing is inserted and the list is told 0 lines.
    list.calls.clear();
    Click(2);
    Click(2);
    EXPECT_EQ(Lines(), "g1 g2 g3*");
    EXPECT_EQ(list.calls, (std::vector<std::string>{"remove 0", "insert 0"}));
    Click(2);

    // Opening group 2 lists its unlocked entries, window 51's entry marked while none is chosen.
    ShowEntry(5);
    list.calls.clear();
    Click(1);
    EXPECT_EQ(Lines(), "g1 g2* e4 e5* g3");
    EXPECT_EQ(list.calls, std::vector<std::string>{"insert 2"});
}

TEST_F(UnlockListMgrTest, ClickingAnEntrySelectsItAndBusyClicksAreDropped)
{
    for (int32_t flag : {31, 32, 11, 12, 14, 15})
        Unlock(flag);
    Mgr()->OpenList(1);
    EXPECT_EQ(Lines(), "g1 g2*") << "without window 51's entry nothing is expanded";
    Click(0);
    EXPECT_EQ(Lines(), "g1* e1 e2 g2*");

    list.calls.clear();
    Click(2);
    EXPECT_EQ(Lines(), "g1* e1 e2* g2*") << "group lines keep their state";
    EXPECT_EQ(Mgr()->GetSelectedId(), 2);
    EXPECT_EQ(list.calls, (std::vector<std::string>{"details 2", "refresh"}));

    list.calls.clear();
    Click(2);
    EXPECT_TRUE(list.calls.empty()) << "the selected line again: nothing";

    list.busy = true;
    Click(1);
    Click(0);
    EXPECT_EQ(Lines(), "g1* e1 e2* g2*");
    EXPECT_TRUE(list.calls.empty());
    list.busy = false;

    // The chosen entry stays marked when its group opens again.
    Click(0);
    Click(0);
    EXPECT_EQ(Lines(), "g1* e1 e2* g2*");
    Mgr()->OpenList(1);
    EXPECT_EQ(Mgr()->GetSelectedId(), 0) << "a rebuild forgets the choice";
}

TEST_F(UnlockListMgrTest, TheStartUpLoadsReadTheDemoFilesAndACutFileKeepsTheTables)
{
    const TrackedRecordTable* fixtureRecords = TrackerMgr::get_Instance()->GetRecords();
    const auto assets = ListRowTableFiles::UnlockListDemoAssets();
    ASSERT_EQ(assets.size(), 2u);
    std::vector<std::string> names;
    for (TableFileLoad* load : UnlockTableFiles::Loads())
        names.push_back(System::String::ToUtf8(load->GetAssetName()));
    EXPECT_EQ(names, (std::vector<std::string>{assets[0].first, assets[1].first}));
    // A file cut short is refused: the list keeps the fixture's groups and records.
    for (const auto& [name, bytes] : assets)
    {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
        const bool read = name == UnlockTableFiles::kGroups ? UnlockTableFiles::ReadGroups(0, cut.data(), cut.size())
                                                            : UnlockTableFiles::ReadRecords(0, cut.data(), cut.size());
        EXPECT_FALSE(read) << name;
    }
    EXPECT_EQ(TrackerMgr::get_Instance()->GetRecords(), fixtureRecords);
    Unlock(31);
    Mgr()->OpenList(1);
    EXPECT_EQ(Lines(), "g1*");
    // The whole files replace both tables: the demo's two groups by their flag, the second
    // record's label.
    EXPECT_TRUE(UnlockTableFiles::ReadGroups(0, assets[0].second.data(), assets[0].second.size()));
    EXPECT_TRUE(UnlockTableFiles::ReadRecords(0, assets[1].second.data(), assets[1].second.size()));
    using D = ListRowTableFiles::UnlockListDemo;
    Unlock(D::kGroupFlag);
    Mgr()->OpenList(1);
    EXPECT_EQ(Lines(), "g1 g2*");
    const TrackedRecord* second = TrackerMgr::get_Instance()->GetRecords()->Find(D::kRecordIds[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->labelTextId, D::kRecordTexts[1]);
    EXPECT_EQ(Mgr()->GetItem(0).Label != nullptr ? System::String::ToUtf8(Mgr()->GetItem(0).Label) : "", "t" + std::to_string(D::kLabelBase + 1));
}
