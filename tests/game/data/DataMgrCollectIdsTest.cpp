// The data manager's walk of the referenced ids of its 43 tables, over a folder of every start-up
// table written by the table tool's generator and loaded through the start-up loads, with the
// current map's two tables and a few tables of the test's own rows on top.
#include "game/data/DataMgrGeneric.h"

#include "game/data/records/DialogueRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/data/TableFixtures.h"
#include "tools/tables/ReferencedIdReport.h"
#include "tools/tables/TableFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using System::ArrayOf;
using System::Collections::Generic::List;

namespace
{
// Fields are addressed by their position in the row's field list, not by name, so the numbers used
// in this file have to follow any change to a row's layout. The position must be below the row's
// field count.
void SetField(std::vector<TableFieldValue>& values, size_t field, uint32_t number)
{
    values[field].number = number;
}

// Copies the ids out, because the walk clears and refills one shared list: a pointer kept from an
// earlier walk would show the later contents.
std::vector<uint32_t> IdsOf(List<uint32_t>* list)
{
    std::vector<uint32_t> ids;
    for (uint32_t id : *list)
        ids.push_back(id);
    return ids;
}

// Dialogue 1 names the texts 7 and 9, dialogue 2 the text 9.
ArrayOf<DialogueRow>* TwoDialogues()
{
    return LoadedRows<DialogueRow>("DataTable13", 2, [](int32_t row, auto& values) {
        SetField(values, 0, static_cast<uint32_t>(row + 1));
        // Clears every field after the id, so that the texts set below are the only ones these
        // rows can name.
        for (size_t field = 1; field < values.size(); ++field)
            SetField(values, field, 0);
        // The text sits at offset 4 of a block that starts at field 1, so at field 5. The next
        // block starts eleven fields later, which puts the second text of the first row at field
        // 16. The zeroes in the remaining blocks do not turn up in the walk.
        SetField(values, 1 + 4, row == 0 ? 7 : 9);
        if (row == 0)
            SetField(values, 1 + 11 + 4, 9);
    });
}

// Fills a manager with all the tables the walk needs, since a single table not stored makes the
// walk throw. The generated folder holds the start-up tables; tables 15 and 20 belong to the
// current map and are stored separately. A test then replaces the tables whose ids it wants to
// know exactly.
class DataMgrCollectIdsTest : public testing::Test
{
protected:
    DataMgrCollectIdsTest()
    {
        folder = std::filesystem::temp_directory_path() / ("nuvra-collect-ids-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::vector<std::string> written;
        EXPECT_TRUE(TableFolder::Gen(folder.string(), 1, written));
        data = Runtime::New<DataMgr>();
        TableFolder::Load(folder.string(), data);
        data->StoreMapUnitPlacementRows(LoadedRows<MapUnitPlacementRow>("DataTable15", 2));
        data->StoreDataTable20(LoadedRows<MapUnitRow>("DataTable20", 2));
    }
    ~DataMgrCollectIdsTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    DataMgr* data = nullptr;
};
} // namespace

TEST_F(DataMgrCollectIdsTest, TheWalkStartsWithTheDialoguesAndRepeatsIds)
{
    data->StoreDialogueRows(TwoDialogues());
    List<uint32_t>* ids = data->CollectAllReferencedIds();
    ASSERT_EQ(ids, DataMgr::GetReferencedIds());
    // Taken before the second walk below, which reuses the same list.
    const std::vector<uint32_t> first = IdsOf(ids);
    ASSERT_GT(first.size(), 3u);
    // The 9 appears twice, once for each dialogue: the walk does not remove repeated ids.
    EXPECT_EQ(std::vector<uint32_t>(first.begin(), first.begin() + 3), (std::vector<uint32_t>{7, 9, 9}));
    // Cleared first: the same contents in the same list.
    EXPECT_EQ(data->CollectAllReferencedIds(), ids);
    EXPECT_EQ(IdsOf(ids), first);
    // The whole walk is the tables' walks in order.
    int missing = 0;
    std::vector<uint32_t> byTable;
    for (const std::string& line : ReferencedIdReport::Lines(data, missing))
    {
        const size_t colon = line.find(':');
        // The position stands on the space in front of a number. In "DataTable13: 7 9 9" the colon
        // is at 11 and the position at 12; the next space is at 14, so the number is the one
        // character at 13. For the last number no further space is found and the rest of the line
        // is taken. A line that ends at its colon adds nothing.
        size_t position = colon + 1;
        while (position < line.size())
        {
            size_t next = line.find(' ', position + 1);
            byTable.push_back(static_cast<uint32_t>(std::stoul(line.substr(position + 1, next - position - 1))));
            position = next == std::string::npos ? line.size() : next;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(byTable, first);
}

TEST_F(DataMgrCollectIdsTest, TheGroupingTablesAreWalkedGroupByGroupLast)
{
    // Keyed lists of keys 5, 3, 5 (ids value4, value7); unlock entries of categories 2, 1, 2.
    data->StoreDataTable68(LoadedRows<KeyedListRow>("DataTable68", 3, [](int32_t row, auto& values) {
        const uint32_t keys[] = {5, 3, 5};
        SetField(values, 1, keys[row]);
        SetField(values, 3, static_cast<uint32_t>(100 + row));
        SetField(values, 6, static_cast<uint32_t>(200 + row));
    }));
    data->StoreDataTable69(LoadedRows<UnlockEntryRow>("DataTable69", 3, [](int32_t row, auto& values) {
        const uint32_t categories[] = {2, 1, 2};
        SetField(values, 1, static_cast<uint32_t>(300 + row));
        SetField(values, 5, categories[row]);
        SetField(values, 6, static_cast<uint32_t>(row));
    }));
    const std::vector<uint32_t> ids = IdsOf(data->CollectAllReferencedIds());
    // Groups come in the order their key first appears, and rows in file order within a group. Key
    // 5 has rows 0 and 2, giving 100, 200, 102, 202; key 3 has row 1, giving 101, 201. In the same
    // way category 2 gives 300 and 302 ahead of the 301 of category 1.
    const std::vector<uint32_t> tail = {100, 200, 102, 202, 101, 201, 300, 302, 301};
    ASSERT_GE(ids.size(), tail.size());
    // Compares the end of the list, because the ids in front of it come from the generated tables.
    EXPECT_EQ(std::vector<uint32_t>(ids.end() - static_cast<std::ptrdiff_t>(tail.size()), ids.end()), tail);
}

TEST_F(DataMgrCollectIdsTest, ATableNotStoredRaisesWithTheListFilledSoFar)
{
    // A second manager with nothing but its dialogues. The walk reads those, then meets table 22,
    // which is not stored, and throws.
    DataMgr* partial = Runtime::New<DataMgr>();
    partial->StoreDialogueRows(TwoDialogues());
    // Runtime exceptions are thrown as pointers, hence the pointer type here.
    EXPECT_THROW(partial->CollectAllReferencedIds(), System::NullReferenceException*);
    // The list is shared by all managers and was cleared before this walk, so it holds the ids of
    // the partial manager and none from the fixture's.
    EXPECT_EQ(IdsOf(DataMgr::GetReferencedIds()), (std::vector<uint32_t>{7, 9, 9}));
    // The report goes on past the tables not stored.
    int missing = 0;
    const std::vector<std::string> lines = ReferencedIdReport::Lines(partial, missing);
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0], "DataTable13: 7 9 9");
    EXPECT_EQ(lines[1], "DataTable22: not stored");
    // 43 tables less the dialogues.
    EXPECT_EQ(missing, 42);
}

TEST_F(DataMgrCollectIdsTest, TheFortyThreeTablesInWalkOrderWithTheQuestObjectsEighth)
{
    // One quest whose row names the texts 424242 and 434343 after its 20 objective targets.
    data->StoreQuestRows(LoadedRows<QuestRow>("DataTable21", 1, [](int32_t, auto& values) {
        for (size_t field = 0; field < values.size(); ++field)
            SetField(values, field, 0);
        // Field 0 is the quest's own id; 61 does not appear in the expected line, as the walk
        // lists the ids a row refers to and not its own.
        SetField(values, 0, 61);
        SetField(values, 1, 424242);
        SetField(values, 2, 434343);
    }));
    int missing = 0;
    const std::vector<std::string> lines = ReferencedIdReport::Lines(data, missing);
    EXPECT_EQ(missing, 0);
    std::vector<std::string> names;
    for (const std::string& line : lines)
        names.push_back(line.substr(0, line.find(':')));
    // The order is fixed by the walk and is not numeric: table 58 follows 63, and 09 comes near
    // the end. A table added to the walk or moved within it has to be changed here too, along with
    // the counts of 43 and 42.
    const std::vector<std::string> order = {
        "DataTable13", "DataTable22", "DataTable05", "DataTable07", "EntryTable",  "DataTable14", "DataTable17",
        "DataTable21", "DataTable23", "DataTable25", "DataTable26", "DataTable30", "DataTable34", "DataTable39",
        "DataTable45", "DataTable48", "DataTable49", "DataTable50", "DataTable52", "DataTable54", "DataTable55",
        "DataTable60", "DataTable61", "DataTable62", "DataTable63", "DataTable58", "DataTable64", "DataTable65",
        "DataTable66", "DataTable67", "DataTable72", "DataTable75", "DataTable76", "DataTable78", "DataTable79",
        "DataTable09", "DataTable77", "DataTable15", "DataTable20", "DataTable53", "DataTable01Merged",
        "DataTable68", "DataTable69"};
    EXPECT_EQ(names, order);
    ASSERT_EQ(lines.size(), 43u);
    // The two texts stand at fields 1 and 2, ahead of the targets in the row, yet the walk lists
    // them last. The twenty targets are listed even when they are 0, unlike the empty texts of a
    // dialogue.
    EXPECT_EQ(lines[7], "DataTable21: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 424242 434343");
}
