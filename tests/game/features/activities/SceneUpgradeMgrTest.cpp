// The scene upgrade list: the entry table grouped by scene (a damaged file refused whole), the
// entries' display order (not done before done; held before short; then by sort key), the choice
// refused for a done or short entry and sent as 3/60 otherwise, the load's callbacks, the level
// read from the player's table of four-bit levels and the highest level, and the choice against
// the scripted world (3/60 result 1 and its 3/62).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
std::vector<std::string>& UpgradeCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The title text 7000 + id lets a test tell an entry by its title. Scene 0 puts an entry into the
// list for every scene, done flag 0 leaves it not done, and item 0 with count 0 asks for nothing.
UpgradeEntryRow Entry(int16_t id, uint16_t scene, uint8_t sortKey, uint16_t doneFlag, uint16_t item, uint16_t count,
                      uint8_t levelSlot = 1)
{
    UpgradeEntryRow row{};
    row.entryId = id;
    row.sceneKey = scene;
    row.sortKey = sortKey;
    row.titleTextId = 7000 + static_cast<uint32_t>(id);
    row.doneFlag = doneFlag;
    row.requiredItemId = item;
    row.requiredCount = count;
    row.dialogValue = 9;
    row.levelSlot = levelSlot;
    return row;
}

// The file is a four-byte row count followed by the rows as they lie in memory, so one row makes 4
// + sizeof(UpgradeEntryRow) bytes, and the row type must stay plain data.
std::vector<uint8_t> TableFile(const std::vector<UpgradeEntryRow>& rows)
{
    std::vector<uint8_t> bytes(4 + rows.size() * sizeof(UpgradeEntryRow));
    const int32_t count = static_cast<int32_t>(rows.size());
    std::memcpy(bytes.data(), &count, 4);
    // An empty vector may give a null pointer, which memcpy does not allow even for zero bytes.
    if (!rows.empty())
        std::memcpy(bytes.data() + 4, rows.data(), rows.size() * sizeof(UpgradeEntryRow));
    return bytes;
}

class SceneUpgradeMgrTest : public ActivityFeatureTest
{
protected:
    SceneUpgradeMgrTest()
    {
        RegisterSceneUpgradeClasses();
        for (void (*destroy)() : {&SceneUpgradeMgr::DestroyInstance, &UpgradeEntryTable::DestroyInstance,
                                  &BagMgr::DestroyInstance, &PaidActionMgr::DestroyInstance})
            destroy();
        UpgradeCalls().clear();
        // The view is static, so the one installed before is kept and put back by the destructor;
        // the recording hooks would otherwise stay in place for later tests.
        saved = SceneUpgradeMgr::GetView();
        SceneUpgradeView view;
        view.refreshSceneObjects = [](int32_t kind) { UpgradeCalls().push_back("objects " + std::to_string(kind)); };
        view.refreshWindow59 = [] { UpgradeCalls().push_back("window 59"); };
        SceneUpgradeMgr::InstallView(view);
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0).Init(0);
        items->At(0).id = 300;
        items->At(0).type = 120;
        DataMgr::get_Instance()->StoreItemRows(items);
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
        // Item 300 held 3 times; flags 4 and 6 set (entries done).
        PlayerRowRecord held = PlayerRowRecord::NewRow();
        held.id = 300;
        // byteA is the number held: 3 meets entry 11's demand of 3 and falls one short of entry
        // 13's 4.
        held.byteA = 3;
        PlayerDataMgr::get_Instance()->SetItemRow(0, held);
        BagMgr::get_Instance()->RefreshItemEntry(held, 0);
        // Flags count from 1, so flag n is bit n - 1: 0x28 has bits 3 and 5 set, which are flags 4
        // and 6.
        PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x28);
        // Scene 7: 11 (key 3, held), 12 (key 1, done), 13 (key 2, short), 14 (key 0, done, short);
        // every scene: 20.
        const std::vector<UpgradeEntryRow> rows = {Entry(11, 7, 3, 0, 300, 3), Entry(12, 7, 1, 4, 0, 0),
                                                   Entry(13, 7, 2, 0, 300, 4), Entry(20, 0, 5, 0, 0, 0),
                                                   Entry(14, 7, 0, 6, 300, 9)};
        const std::vector<uint8_t> file = TableFile(rows);
        EXPECT_TRUE(UpgradeEntryTable::get_Instance()->LoadTable(file.data(), file.size()));
    }
    ~SceneUpgradeMgrTest() override
    {
        SceneUpgradeMgr::InstallView(saved);
        // SceneMgr is not among the managers destroyed below, so its scene is reset by hand; the
        // check avoids creating the manager just for that.
        if (SceneMgr::HasInstance())
            SceneMgr::get_Instance()->SetSceneValue(0);
        for (void (*destroy)() : {&SceneUpgradeMgr::DestroyInstance, &UpgradeEntryTable::DestroyInstance,
                                  &BagMgr::DestroyInstance, &PaidActionMgr::DestroyInstance})
            destroy();
    }

    static std::vector<int16_t> Shown()
    {
        std::vector<int16_t> ids;
        SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
        for (int32_t i = 0; i < upgrades->GetCount(); ++i)
            ids.push_back(upgrades->GetAt(i).entryId);
        return ids;
    }

    SceneUpgradeView saved{};
};

std::vector<std::string>& LoadAnswers()
{
    static std::vector<std::string> answers;
    return answers;
}
} // namespace

TEST_F(SceneUpgradeMgrTest, TheTableGroupsItsRowsBySceneAndRefusesADamagedFile)
{
    UpgradeEntryLists* lists = UpgradeEntryTable::get_Instance()->GetUpgradeEntryLists();
    ASSERT_EQ(lists->GetCount(), 2);
    UpgradeEntryList* scene = nullptr;
    ASSERT_TRUE(lists->TryGetValue(7, scene));
    EXPECT_EQ(scene->GetCount(), 4);
    EXPECT_EQ((*scene)[3].entryId, 14) << "table order";

    std::vector<uint8_t> file = TableFile({Entry(30, 8, 0, 0, 0, 0)});
    // Two sizes too short for the count itself, a row missing its last byte, and one byte too
    // many: the size has to be exactly what the count gives.
    for (size_t cut : {size_t{0}, size_t{3}, file.size() - 1, file.size() + 1})
    {
        std::vector<uint8_t> damaged = file;
        damaged.resize(cut);
        EXPECT_FALSE(UpgradeEntryTable::get_Instance()->LoadTable(damaged.data(), damaged.size())) << cut;
    }
    // A negative count is refused although the file has its full length.
    const int32_t negative = -1;
    std::memcpy(file.data(), &negative, 4);
    EXPECT_FALSE(UpgradeEntryTable::get_Instance()->LoadTable(file.data(), file.size()));
    EXPECT_EQ(UpgradeEntryTable::get_Instance()->GetUpgradeEntryLists()->GetCount(), 2) << "the table stays as it was";
}

TEST_F(SceneUpgradeMgrTest, EntriesListNotDoneAndHeldFirstAndTheChoiceIsRefusedForDoneOrShortEntries)
{
    LoadAnswers().clear();
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    upgrades->Load(7, [](bool ok) { LoadAnswers().push_back(ok ? "ready" : "none"); });
    // Not done first: 11 holds its 3 items and goes before 13, which is short, though 13 has the
    // lower key 2. Then the done ones, 14 with key 0 before 12 with key 1, even though 14 is short
    // of its item.
    EXPECT_EQ(Shown(), (std::vector<int16_t>{11, 13, 14, 12}));
    // True asks for the list of every scene, whose first entry is 20, and false for scene 7's.
    // Selectors 1 and 0 choose between the same two lists.
    EXPECT_EQ(upgrades->GetListTitle(true)->ToUtf8(), "#7020");
    EXPECT_EQ(upgrades->GetListTitle(false)->ToUtf8(), "#7011");
    upgrades->SetSelector(1);
    EXPECT_EQ(Shown(), (std::vector<int16_t>{20}));
    upgrades->SetSelector(0);
    EXPECT_EQ(upgrades->GetAt(4).entryId, 0) << "out of range: the zeroed row";
    EXPECT_EQ(NetTest::NextSentFrame(server, false).substr(0, 5), "3/30:") << "action 137 asked for";

    // The answer of the action runs the load's callback with whether the scene has a list; a load
    // while not ready waits for the next answer.
    EXPECT_TRUE(LoadAnswers().empty());
    upgrades->OnActionLoaded(true, nullptr);
    EXPECT_EQ(LoadAnswers(), (std::vector<std::string>{"ready"}));
    // Scene 99 has no list, yet the answer is true because the manager is ready and still holds
    // scene 7's. After Clear the same call waits for an answer and reports false.
    upgrades->Load(99, [](bool ok) { LoadAnswers().push_back(ok ? "again" : "none"); });
    EXPECT_EQ(LoadAnswers().back(), "again") << "ready: answered at once, the lists kept";
    EXPECT_EQ(Shown().size(), 4u);

    // Select takes the position shown, not the entry id.
    upgrades->Select(3); // 12: done
    upgrades->Select(1); // 13: short
    EXPECT_EQ(Tips(), (std::vector<std::string>{SceneUpgradeMgr::kDoneTip, "#69872"}));
    upgrades->Select(0);
    // Id 11 in two bytes, low byte first. It is the next frame sent, so the two refused choices
    // sent nothing.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/60: 0b 00");
    upgrades->Clear();
    EXPECT_FALSE(upgrades->HasSceneList());
    upgrades->Load(99, [](bool ok) { LoadAnswers().push_back(ok ? "ready" : "no list"); });
    upgrades->OnActionLoaded(true, nullptr);
    EXPECT_EQ(LoadAnswers().back(), "no list");
    EXPECT_EQ(Shown().size(), 4u) << "a scene without a list keeps the one before";
}

// The level of the list's first entry is its slot's nibble in the player data's table; slot 101
// reads 255, at the highest level whatever action 137 allows.
TEST_F(SceneUpgradeMgrTest, TheLevelIsTheFirstEntrysSlotInThePlayersLevelTable)
{
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    std::vector<uint8_t> table(PlayerDataMgr::kSmallTableSize);
    // Each byte holds two levels, low nibble first: slot 1 reads 1, slot 2 reads 2, and slot 3 is
    // the low nibble of the next byte, 0.
    table[0] = 0x21;
    PlayerDataMgr::get_Instance()->LoadSmallTable(table.data(), static_cast<int32_t>(table.size()), 0);
    struct Case
    {
        uint8_t slot;
        uint8_t level;
        bool maxed;
    };
    PaidActionMgr::get_Instance()->SetEntry(SceneUpgradeMgr::kAction, 1, 100, 2, 0);
    ASSERT_EQ(SceneUpgradeMgr::GetMaxLevel(), 2) << "the action's third value";
    for (const Case& c : {Case{1, 1, false}, Case{2, 2, true}, Case{3, 0, false}, Case{101, 255, true}})
    {
        auto* rows = System::ArrayOf<UpgradeEntryRow>::New(1);
        rows->At(0) = Entry(40, 7, 0, 0, 0, 0, c.slot);
        UpgradeEntryTable::get_Instance()->StoreRows(rows);
        upgrades->Clear();
        // No answer of the action is delivered here: the level can be read as soon as Load has
        // returned, and the callback may be null.
        upgrades->Load(7, nullptr);
        // The cast makes the message print a number, since uint8_t streams as a character.
        EXPECT_EQ(upgrades->GetLevel(), c.level) << int(c.slot);
        EXPECT_EQ(upgrades->IsMaxed(), c.maxed) << int(c.slot);
    }
}

// Against the scripted world: the choice of entry 11 goes out as 3/60, the world accepts it and
// raises the level table's first byte (3/62); the result refreshes window 59 and the scene
// objects of kind 18.
TEST_F(SceneUpgradeMgrTest, TheScriptedWorldAcceptsTheChoiceAndRaisesTheLevels)
{
    SceneUpgradeMgr::RegisterHandlers();
    PlayerRowHandlers::Register();
    LoopbackGameWorld world(server, GameWorldConfig{});
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    // CheckMaxedOrLoad takes no scene, so the current one has to be set first.
    SceneMgr::get_Instance()->SetSceneValue(7);
    EXPECT_TRUE(upgrades->CheckMaxedOrLoad()) << "not ready: loads the current scene";
    // Fatal, because the Select(0) that follows chooses by position and has to send entry 11.
    ASSERT_EQ(Shown().front(), 11);
    upgrades->Select(0);
    // The wait ends once slot 2 reads 2, so the raised level table has arrived. The refreshes
    // caused by the 3/60 result are then checked without a further wait, which relies on that
    // result being handled no later than the 3/62.
    ASSERT_TRUE(NetTest::PumpUntil([upgrades] { return PlayerDataMgr::get_Instance()->ReadSmallTableNibble(2) == 2; }, 2000))
        << ::testing::PrintToString(world.GetLog());
    EXPECT_EQ(upgrades->GetLevel(), 1) << "entry 11 raises slot 1";
    EXPECT_NE(std::find(UpgradeCalls().begin(), UpgradeCalls().end(), "window 59"), UpgradeCalls().end());
    EXPECT_NE(std::find(UpgradeCalls().begin(), UpgradeCalls().end(), "objects 18"), UpgradeCalls().end());
    // One copy of the log is searched, so that the begin and end given to find belong to the same
    // vector.
    const std::vector<std::string> log = world.GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "3/60 select 11: result 1"), log.end());
}
