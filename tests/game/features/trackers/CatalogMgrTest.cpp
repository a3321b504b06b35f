// Window 57's catalogue: the table file (from the table writer), the index of groups and
// entries, the group lines, clicks that open, close and select, and the open routine that
// clicks the asked group and entry through a recording window's line views; the start-up load of
// the table file, which builds the index.
#include "engine/core/Logging/LogAssert.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/TextUtil.h"
#include "game/features/catalogue/CatalogMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/TableFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// (group, title) per row; ids 1.. in order, group names 70 + group, bodies 300 + id.
std::vector<uint8_t> CatalogFile(const std::vector<std::pair<uint8_t, uint32_t>>& rows)
{
    // The row count goes in first. A row then takes 2 + 4 + 1 + 4 + 4 = 15 bytes.
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    uint16_t id = 0;
    for (const auto& [group, title] : rows)
    {
        ++id;
        writer.WriteUInt16(id);
        writer.WriteUInt32(70u + group);
        writer.WriteUInt8(group);
        writer.WriteUInt32(title);
        writer.WriteUInt32(300u + id);
    }
    return writer.GetBytes();
}

// Window 57 whose list shows every line: view i has data index i.
class RecordingCatalogWindow final : public CatalogListView
{
public:
    // Stands for a list that is still animating. Clicks are ignored and the open routine waits
    // while it is true.
    bool busy = false;
    // Keeps the order of the calls. Line counts and scrolling are not recorded, so no test depends
    // on them.
    std::vector<std::string> calls;
    bool IsBusy() override { return busy; }
    void SetLineCount(int32_t) override {}
    void ScrollToLine(int32_t) override {}
    void InsertAfter(System::Object*, int32_t count) override { calls.push_back("insert " + std::to_string(count)); }
    void RemoveAfter(System::Object*, int32_t count) override { calls.push_back("remove " + std::to_string(count)); }
    void RefreshItems() override { calls.push_back("refill"); }
    void RefreshList() override { calls.push_back("list"); }
    void RefreshDetail() override { calls.push_back("detail"); }
    int32_t GetViewCount() override { return views; }
    System::Object* GetView(int32_t) override { return nullptr; }
    bool IsViewActive(int32_t) override { return true; }
    int32_t GetViewDataIndex(int32_t index) override { return index; }
    // Eight views cover rows 0 to 7, more than the five lines of the longest list here. A test
    // sets 0 to leave the window without views.
    int32_t views = 8;
};

class CatalogMgrTest : public ApiTest
{
protected:
    CatalogMgrTest() : texts("t")
    {
        CatalogMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        CatalogMgr::SetWindow57(&window);
    }
    ~CatalogMgrTest() override
    {
        // The manager holds a pointer to the fixture's window, so it is taken back before that
        // member is destroyed.
        CatalogMgr::SetWindow57(nullptr);
        TextUtil::SetTextSource(nullptr);
        CatalogMgr::DestroyInstance();
    }

    static CatalogMgr* Mgr() { return CatalogMgr::get_Instance(); }
    // Groups 1, 1, 2, 1 with titles 101-104.
    static void LoadFourRows()
    {
        const std::vector<uint8_t> file = CatalogFile({{1, 101}, {1, 102}, {2, 103}, {1, 104}});
        CatalogTable* table = CatalogMgr::ReadTable(file.data(), file.size());
        // A failed ASSERT_NE leaves this helper alone, which is why it returns void; the calling
        // test runs on.
        ASSERT_NE(table, nullptr);
        Mgr()->BuildIndex(table);
    }
    // Writes the lines as one string: g for a group or e for an entry, then the id, then * when
    // the state is not zero. "g0* e0 g1" is an open group 0 with one entry, followed by a closed
    // group 1.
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
    // The row counts the lines as they stand at that moment, so opening a group shifts the rows
    // below it.
    static void Click(int32_t row) { BoardMenu::Click(Mgr()->GetItem(row), nullptr); }

    EchoTextSource texts;
    RecordingCatalogWindow window;
};
} // namespace

TEST_F(CatalogMgrTest, TheTableFileIsReadWholeOrRefused)
{
    const std::vector<uint8_t> file = CatalogFile({{1, 101}, {2, 102}});
    CatalogTable* table = CatalogMgr::ReadTable(file.data(), file.size());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetCount(), 2);
    // Get takes the record's id, not its position. Id 2 holds 70 + 2 = 72 as group name, title 102
    // and 300 + 2 = 302 as body.
    const CatalogRecord second = table->Get(2);
    EXPECT_EQ(second, (CatalogRecord{2, 72, 2, 102, 302}));

    std::vector<uint8_t> trailing = file;
    trailing.push_back(0);
    // Two rows of the full 15 bytes, 2 + 13, sharing id 5. The length matches the count, so the
    // file is not refused for its size.
    TableFileWriter twice(2);
    for (int i = 0; i < 2; ++i)
    {
        twice.WriteUInt16(5);
        twice.WriteRaw(std::vector<uint8_t>(13, 0));
    }
    // In order: no bytes, a count of 2 without rows, the last byte missing, one byte too many, a
    // repeated id, and a count that is -1 when read as signed.
    const std::vector<uint8_t> refused[] = {
        {}, {2, 0, 0, 0}, std::vector<uint8_t>(file.begin(), file.end() - 1), trailing, twice.GetBytes(),
        {0xff, 0xff, 0xff, 0xff},
    };
    for (const auto& bad : refused)
    {
        SCOPED_TRACE(bad.size());
        EXPECT_EQ(CatalogMgr::ReadTable(bad.data(), bad.size()), nullptr);
    }
}

// The game's start-up load of the topics' file indexes it; a refused file is logged once naming
// the table and leaves the index as it was.
TEST_F(CatalogMgrTest, TheStartUpLoadIndexesTheFileAndARefusedFileChangesNothing)
{
    // Goes through the load object used at start-up instead of calling ReadTable, so indexing and
    // error logging are covered too.
    const auto load = [](const std::vector<uint8_t>& file) {
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
        std::copy(file.begin(), file.end(), bytes->Data());
        TableFileLoad* tableLoad = CatalogMgr::TableLoad();
        EXPECT_EQ(System::String::ToUtf8(tableLoad->GetAssetName()), CatalogMgr::kTableName);
        return tableLoad->Load(bytes);
    };
    ASSERT_TRUE(load(CatalogFile({{1, 101}, {1, 102}, {2, 103}})));
    EXPECT_EQ(Mgr()->GetGroups()->GetCount(), 2);
    EXPECT_EQ(Mgr()->GetEntries()->GetCount(), 3);

    // Capturing begins after the good load, so the count below covers the refused file alone.
    LogCapture log;
    // A single row of another group: had it been taken, the entry count would drop from 3 to 1.
    std::vector<uint8_t> cut = CatalogFile({{3, 104}});
    cut.pop_back();
    EXPECT_FALSE(load(cut));
    int errors = 0;
    for (const CapturedMessage& message : log.Messages())
        errors += (message.mode & kLogError) != 0 && message.text.find(CatalogMgr::kTableName) != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Mgr()->GetEntries()->GetCount(), 3) << "the refused file changed nothing";
    Mgr()->ListGroups();
    EXPECT_EQ(Lines(), "g0 g1");
}

TEST_F(CatalogMgrTest, GroupsOneOneTwoOneGiveThreeGroupEntriesAndTwoGroupLines)
{
    LoadFourRows();
    std::vector<std::string> groups;
    for (int32_t i = 0; i < Mgr()->GetGroups()->GetCount(); ++i)
    {
        const CatalogIndexEntry group = Mgr()->GetGroups()->Get(i);
        groups.push_back(std::to_string(group.Group) + "/" + std::to_string(group.Index) + "/" + std::to_string(group.TextId));
    }
    // A group entry is added whenever the group differs from the row before, so 1, 1, 2, 1 gives
    // three. Groups count from 0 here, so file group 1 becomes 0, with name text 71.
    EXPECT_EQ(groups, (std::vector<std::string>{"0/0/71", "1/0/72", "0/0/71"}));
    ASSERT_EQ(Mgr()->GetEntries()->GetCount(), 4);
    // Row 3 of the file: group 0, index 3 and title 104. The index runs over the whole table and
    // does not restart in each group.
    EXPECT_EQ(Mgr()->GetEntries()->Get(3), (CatalogIndexEntry{0, 3, 104}));

    Mgr()->ListGroups();
    EXPECT_EQ(Lines(), "g0 g1") << "a group that comes back is listed once";
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetItem(1).Label), "t72");
    EXPECT_EQ(window.calls, std::vector<std::string>{"list"});

    window.calls.clear();
    // Opens group 0. Its entries are rows 0, 1 and 3; row 2 belongs to the other group and stays
    // out.
    Click(0);
    EXPECT_EQ(Lines(), "g0* e0 e1 e3 g1") << "its entries in table order";
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetItem(3).Label), "t104");
    Click(0);
    EXPECT_EQ(Lines(), "g0 g1") << "closing removes exactly its entry lines";
    // Opening and closing report just the three lines that change, without a "list" call for a
    // full refresh.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"insert 3", "remove 3"}));
    // Two lines are listed, so -1 and 2 lie just outside on either side. GetItem answers with an
    // item that has no click handler.
    for (int32_t row : {-1, 2})
        EXPECT_EQ(Mgr()->GetItem(row).Click, nullptr);
}

TEST_F(CatalogMgrTest, ClickingAnEntrySelectsItsRecordAndTheSelectionSurvivesReopening)
{
    LoadFourRows();
    Mgr()->ListGroups();
    EXPECT_EQ(Mgr()->GetSelectedIndex(), -1);
    Click(1); // group 1
    EXPECT_EQ(Lines(), "g0 g1* e2");
    window.calls.clear();
    Click(2);
    EXPECT_EQ(Lines(), "g0 g1* e2*");
    EXPECT_EQ(Mgr()->GetSelectedIndex(), 2);
    EXPECT_EQ(Mgr()->GetSelectedRecord().id, 3) << "entry id + 1";
    // The selected record has id 3, so its title is text 103 and its body is 300 + 3 = 303.
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetTitle()), "t103");
    EXPECT_EQ(System::String::ToUtf8(Mgr()->GetBody()), "t303");
    // Selecting updates the detail first and then refills the lines for the new mark; no line is
    // added or removed.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"detail", "refill"}));

    window.calls.clear();
    Click(2);
    window.busy = true;
    Click(0);
    EXPECT_TRUE(window.calls.empty()) << "the selected line again, and a click while animating: nothing";
    window.busy = false;

    // Listing again closes the groups. The mark returns when group 1 is reopened because the
    // manager keeps the selection apart from the lines.
    Mgr()->ListGroups();
    Click(1);
    EXPECT_EQ(Lines(), "g0 g1* e2*");
}

TEST_F(CatalogMgrTest, TheOpenRoutineClicksTheGroupRowThenTheEntryOnceTheListStops)
{
    LoadFourRows();
    auto* args = System::ArrayOf<int32_t>::New(1);
    EXPECT_ANY_THROW(Mgr()->OpenWithArgs(args)) << "fewer than two arguments";

    Mgr()->ListGroups();
    System::Collections::IEnumerator* routine = Mgr()->MakeOpenRoutine(0, 3);
    // The first step clicks the group's line and returns true, since the entry still has to be
    // clicked.
    EXPECT_TRUE(routine->MoveNext());
    EXPECT_EQ(Lines(), "g0* e0 e1 e3 g1");
    window.busy = true;
    EXPECT_TRUE(routine->MoveNext()) << "waits while the list animates";
    window.busy = false;
    // With the list at rest, this step clicks entry 3 and ends the routine, so MoveNext returns
    // false.
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(Lines(), "g0* e0 e1 e3* g1");
    EXPECT_EQ(Mgr()->GetSelectedIndex(), 3);

    // An empty catalogue, a row past the entries or a window without views end at once.
    Mgr()->BuildIndex(nullptr);
    Mgr()->ListGroups();
    EXPECT_FALSE(Mgr()->MakeOpenRoutine(0, 0)->MoveNext());
    // The index was emptied above, so the rows are loaded again. The refusal below then comes from
    // the 4 asked for, as the entries are numbered 0 to 3.
    LoadFourRows();
    Mgr()->ListGroups();
    EXPECT_FALSE(Mgr()->MakeOpenRoutine(4, 0)->MoveNext());
    window.views = 0;
    EXPECT_FALSE(Mgr()->MakeOpenRoutine(0, 0)->MoveNext());
    // Both groups are still closed, so the routines that ended at once clicked no group line.
    EXPECT_EQ(Lines(), "g0 g1");
}
