// Equipment candidates of a role's slot: the candidate and eligible lists (affinity items first,
// the level, holders and the other ring slot), the comparison with the slot's item, automatic
// equipping with its tips, the affinity roles of an item; the spare-copy check, the special
// list and the items the formations hold.
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/AffinityTables.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/items/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ItemFixtures;

namespace
{
// Checks which bag items BagMgr offers for a role's equipment slot, in what order, and what
// equipping them changes. The fixture gives role 1 a unit and two affinities, and the helpers Own
// and Wear write each item both to the player's data and to the bag manager, which have to agree.
// Select makes the manager remember a role and slot, which the list queries then use. The expected
// lists hold bag indexes, not item ids, so two copies of one item can be told apart. The managers
// are singletons, so the fixture resets them before and after each test.
constexpr uint8_t kRole = 1;
// Links the stored unit to its RoleRecord: both carry this id, and through it role 1 gets its
// weapon mask and affinities.
constexpr uint16_t kRoleData = 41;
constexpr uint16_t kDirectAffinity = 7;
constexpr uint16_t kGroupAffinity = 8;

class BagCandidatesTest : public ApiTest
{
protected:
    BagCandidatesTest()
    {
        Reset();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        // Tips raised by the bag manager land in this registered window, where TipText reads them.
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // The tests' indexes stay below 40, apart from 70, which stands for a row that does not
        // exist.
        player->SetBagCapacity(40);
        PlayerRow unit{};
        unit.dataId = kRoleData;
        unit.valueA = 10;
        player->StoreUnit(kRole, unit);
        // Weapon kinds 101 and 102 (mask bits 0 and 1); one direct and one group affinity.
        const RoleRecord roles[] = {{kRoleData, 0x3, {kDirectAffinity, kGroupAffinity, 0, 0}}};
        AffinityTables::get_Instance()->StoreRoles(roles, 1);
    }
    ~BagCandidatesTest() override
    {
        Reset();
        // Text lookups are global too and Reset does not cover them.
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        AffinityTables::DestroyInstance();
    }

    static BagMgr* Bag() { return BagMgr::get_Instance(); }

    // Adds to the base texts the "No {0}" template with the words that fill it, and the tip for an
    // unchanged equip.
    static ScannedRows<TextTable> Texts()
    {
        ScannedRows<TextTable> texts = BaseTexts();
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        for (const TextTable& text : {t(20440, "No {0}"), t(20194, "weapon"), t(20195, "helm"), t(20200, "charm"),
                                      t(20127, "equipment"), t(21179, "All kept")})
            texts.push_back(text);
        return texts;
    }

    // Holder 255 means nobody holds the item. Calling it again for an index in use overwrites the
    // row and the record, which is how tests take an item back from its holder.
    static void Own(uint16_t index, uint16_t id, uint8_t holder = 255, uint8_t stage = 0)
    {
        PlayerRowRecord row = Slot(id, 1, holder);
        row.byteE = stage;
        PlayerDataMgr::get_Instance()->SetItemRow(index, row);
        Bag()->CreateAndPut(row, index);
    }

    // Wearing is recorded in three places: the role's equip slot, the row's holder and the bag's
    // record. Own must have run for the index, since its row is read back here. An item the slot
    // wore before keeps its holder.
    static void Wear(int32_t slot, int16_t index)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        UnitStats stats = player->GetUnitStats(kRole);
        stats.equipSlots[slot] = index;
        player->StoreUnitStats(kRole, stats);
        PlayerRowRecord row = player->GetItemRowAt(index);
        row.byteC = kRole;
        player->SetItemRow(index, row);
        Bag()->CreateAndPut(row, static_cast<uint16_t>(index));
    }

    // Gives affinity 7, which role 1 has, a list of one item, so that item counts as an affinity
    // item for the role. An itemId of 0 stands for none.
    static void DirectAffinityFor(uint32_t itemId)
    {
        const AffinityRecord records[] = {{kDirectAffinity, AffinityRecord::kDirectType, 0, {itemId}}};
        AffinityTables::get_Instance()->StoreAffinities(records, 1);
    }

    // Copies the ids out in list order, so a comparison checks the sorting as well as the
    // contents.
    static std::vector<uint16_t> SlotIds(EntryList* list)
    {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            ids.push_back((*list)[i]->get_SlotId());
        return ids;
    }

    static System::Collections::Generic::List<int32_t>* Kinds(std::initializer_list<int32_t> kinds)
    {
        auto* list = Runtime::New<System::Collections::Generic::List<int32_t>>();
        for (int32_t kind : kinds)
            list->Add(kind);
        return list;
    }

    // The role and slot being edited, as an evaluation of the slot leaves them.
    static void Select(uint8_t slot)
    {
        // Only the role and slot the manager remembers matter here, so both results are dropped;
        // kNoItem means there is no worn item to compare with.
        bool noCandidate = true;
        bool keepCurrent = false;
        Bag()->EvaluateSlot(BagMgr::kNoItem, kRole, slot, noCandidate, keepCurrent);
    }

    // Gives an empty string while no tip has been shown, so a test can also check that none
    // appeared.
    std::string TipText() const { return tip->GetTipText() == nullptr ? "" : Plain(tip->GetTipText()); }

    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};
} // namespace

TEST_F(BagCandidatesTest, CandidatesPutAffinityItemsFirstThenTheRestThenThoseAboveTheLevel)
{
    Store({Row(10, 101, 3), Row(11, 101, 1), Row(12, 102, 2), Row(13, 101, 5, 50), Row(14, 102, 4), Row(15, 103, 5)},
          Texts());
    DirectAffinityFor(12);
    Own(0, 10);
    Own(1, 11);
    Own(2, 12);
    Own(3, 13);
    Own(4, 14, 2); // held by another role
    Own(5, 15);    // a kind outside the list
    auto* kinds = Kinds({101, 102});
    Select(0);
    // Index 2 leads as the affinity item although its grade 2 is below index 0's grade 3; the rest
    // go by falling grade. Index 3 needs level 50 against the given 10, index 4 is held, and index
    // 5 has kind 103.
    EXPECT_EQ(SlotIds(Bag()->ListEligible(kinds, 0, 10)), (std::vector<uint16_t>{2, 0, 1}));
    struct Case
    {
        uint16_t slotId;
        std::vector<uint16_t> expected;
    };
    // The slot's record goes to the front, from wherever it was; an absent one is the empty
    // record (slot id 0).
    const Case cases[] = {{BagMgr::kNoItem, {2, 0, 1, 3}}, {1, {1, 2, 0, 3}}, {3, {3, 2, 0, 1}}, {4, {4, 2, 0, 1, 3}},
                          {30, {0, 2, 0, 1, 3}}};
    // Index 3 is above the level and so comes last when no slot item is given, in spite of its
    // grade 5. Index 4 is held by another role and appears only when it is itself the slot's item.
    // For 30 the leading 0 is the empty record and the later 0 is the real item at index 0.
    for (const Case& c : cases)
    {
        EntryList* list = Bag()->ListCandidates(kinds, 0, c.slotId, 10);
        EXPECT_EQ(list, Bag()->GetCurrentList());
        EXPECT_EQ(SlotIds(list), c.expected) << c.slotId;
    }
    // Slot id 0 alone cannot tell the empty record from the item at index 0, so the record itself
    // is compared.
    EXPECT_EQ((*Bag()->ListCandidates(kinds, 0, 30, 10))[0], BagMgr::GetEmptyRecord());
    // A part number reads its own kind, not the list.
    EXPECT_EQ(SlotIds(Bag()->ListEligible(kinds, 103, 10)), (std::vector<uint16_t>{5}));
}

TEST_F(BagCandidatesTest, ARingSlotLeavesOutTheIdTheOtherRingSlotWears)
{
    // Indexes 0 and 1 are copies of ring 3 and index 2 is ring 4. With slot 7 wearing index 0,
    // slot 6 loses index 0 as held and index 1 for its id, which leaves 2. When slot 7 itself is
    // evaluated, its own ring does not rule out the copy, so 1 and 2 remain.
    Store({Row(3, 114, 2), Row(4, 114, 1)}, Texts());
    Own(0, 3);
    Own(1, 3);
    Own(2, 4);
    struct Case
    {
        uint8_t slot;
        int32_t wornSlot; // -1: none
        std::vector<uint16_t> expected;
    };
    // The worn ring is held itself; a second copy of its id is left out only for the other slot.
    const Case cases[] = {{6, -1, {0, 1, 2}}, {6, 7, {2}}, {7, 6, {2}}, {7, 7, {1, 2}}};
    for (const Case& c : cases)
    {
        // Undoes the previous case's Wear: this clears the equip slots, and Own below takes index
        // 0 back from the role.
        PlayerDataMgr::get_Instance()->ResetUnitStats(kRole);
        Own(0, 3);
        if (c.wornSlot >= 0)
            Wear(c.wornSlot, 0);
        Select(c.slot);
        EXPECT_EQ(SlotIds(Bag()->GetCandidates()), c.expected) << int(c.slot) << " " << c.wornSlot;
    }
}

TEST_F(BagCandidatesTest, TheSlotsItemStaysUnlessTheBestCandidateBeatsIt)
{
    Store({Row(1, 110), Row(2, 110), Row(5, 105)}, Texts());
    Own(0, 1);
    Own(1, 2);
    Own(2, 5);
    Wear(1, 0);
    struct Case
    {
        uint32_t affinityItem; // 0: none
        bool keepCurrent;
    };
    // Equal Scores keep the current item; an affinity item wins either way.
    const Case cases[] = {{0, true}, {2, false}, {1, true}};
    // Slot 1 wears item 1, and item 2 is the only rival. The two tie without an affinity, the
    // rival wins with it, and the worn item keeps its place when the affinity is its own.
    for (const Case& c : cases)
    {
        DirectAffinityFor(c.affinityItem);
        // Starts as true, so the call has to clear it for the check to pass.
        bool noCandidate = true;
        bool keepCurrent = false;
        Bag()->EvaluateSlot(0, kRole, 1, noCandidate, keepCurrent);
        EXPECT_FALSE(noCandidate);
        EXPECT_EQ(keepCurrent, c.keepCurrent) << c.affinityItem;
        EXPECT_EQ(Bag()->CanUpgradeSlot(kRole, 1), !c.keepCurrent) << c.affinityItem;
    }
    // The last case left the affinity on the worn item. Item 5 offers nothing for the empty weapon
    // slot either, as kind 105 is not one of the role's two weapon kinds.
    EXPECT_FALSE(Bag()->FindUpgradableSlot(kRole));
    DirectAffinityFor(2);
    EXPECT_TRUE(Bag()->FindUpgradableSlot(kRole));
    // No candidate for slot 2 (kind 111); a slot item that is no equipment changes nothing.
    bool noCandidate = true;
    bool keepCurrent = false;
    Bag()->EvaluateSlot(BagMgr::kNoItem, kRole, 2, noCandidate, keepCurrent);
    EXPECT_TRUE(noCandidate);
    // The slot is remembered even though nothing fits it.
    EXPECT_EQ(Bag()->GetSelectedSlot(), 2);
    Store({Row(1, 110), Row(2, 110), Row(5, 105), Row(9, 160)}, Texts());
    Own(9, 9);
    // Item 9 has kind 160, which is no equipment, so the call stops before it takes over role 2
    // and slot 1; the role and slot of the previous call remain.
    Bag()->EvaluateSlot(9, 2, 1, noCandidate, keepCurrent);
    EXPECT_EQ(Bag()->GetRole(), kRole);
    EXPECT_EQ(Bag()->GetSelectedSlot(), 2);
    EXPECT_FALSE(Bag()->ShowSlotCandidates(9, 2, 1));
    EXPECT_FALSE(Bag()->IsEditOpen());
}

TEST_F(BagCandidatesTest, AutoEquipFillsEmptySlotsAndTheChosenRingSlotAndTipsWhenNothingChanged)
{
    Store({Row(1, 101), Row(2, 110), Row(3, 114, 2), Row(4, 114, 1)}, Texts());
    Own(0, 1);
    Own(1, 2);
    Own(2, 3);
    Own(3, 4);
    Own(4, 4);
    Bag()->AutoEquipAll(kRole);
    const UnitStats stats = PlayerDataMgr::get_Instance()->GetUnitStats(kRole);
    // Slot 6 takes the grade 2 ring at index 2. Slot 7 may not wear the same id, so it gets ring
    // 4, from index 3 and not its copy at index 4. Slots without a fitting item keep -1.
    const int16_t expected[] = {0, 1, -1, -1, -1, -1, 2, 3};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(stats.equipSlots[i], expected[i]) << i;
    EXPECT_TRUE(Bag()->GetItem(3)->get_IsHeld());
    EXPECT_EQ(TipText(), "") << "something was equipped";
    EXPECT_TRUE(Bag()->IsEditOpen());

    // Slot 6 has no candidate (the spare ring has the id slot 7 wears); slot 7 keeps its ring
    // against the spare.
    Bag()->AutoEquipAll(kRole);
    EXPECT_EQ(TipText(), "All kept");
    // Slot 7 has no candidate at all.
    PlayerDataMgr::get_Instance()->ResetUnitStats(kRole);
    // Only the weapon is put back, and it is worn at once, so there is nothing left to offer.
    Bag()->Clear();
    Own(0, 1);
    Wear(0, 0);
    Bag()->AutoEquipAll(kRole);
    // The "No {0}" template filled with the general word for equipment, not with the name of a
    // slot.
    EXPECT_EQ(TipText(), "No equipment");
}

TEST_F(BagCandidatesTest, ShowingCandidatesOpensNothingWithoutAnyAndNamesTheSlotKind)
{
    Store({Row(1, 101), Row(2, 110)}, Texts());
    EXPECT_FALSE(Bag()->ShowSlotCandidates(BagMgr::kNoItem, kRole, 1));
    // Slot 1 takes kind 110, whose name is text 20195.
    EXPECT_EQ(TipText(), "No helm");
    Own(0, 2);
    EXPECT_TRUE(Bag()->ShowSlotCandidates(BagMgr::kNoItem, kRole, 1));
    EXPECT_EQ(SlotIds(Bag()->GetCandidates()), (std::vector<uint16_t>{0}));
    // The candidates have a list of their own, so a query that refills the current list cannot
    // change what the open edit shows.
    EXPECT_NE(Bag()->GetCandidates(), Bag()->GetCurrentList()) << "later queries leave the candidates";
    EXPECT_TRUE(Bag()->IsEditOpen());
    struct Case
    {
        uint8_t kind;
        const char* text;
    };
    // Kind 0 stands for the weapon slot as a whole. Kinds 110 and 115 reach texts 20195 and 20200,
    // while 101 and 116 have no slot name and leave the placeholder empty.
    const Case cases[] = {{0, "No weapon"}, {110, "No helm"}, {115, "No charm"}, {101, "No "}, {116, "No "}};
    for (const Case& c : cases)
        EXPECT_EQ(Plain(BagMgr::GetNoCandidateText(c.kind)), c.text) << int(c.kind);
}

TEST_F(BagCandidatesTest, AffinityRolesListEachRoleOnceInKeyOrder)
{
    Store({Row(1, 101), Row(2, 103), Row(20, 105), Row(21, 160)}, Texts());
    // Items 2, 20 and 21 share group 5, so an affinity that names item 20 by group can reach the
    // other two.
    const ItemGroupKeyRow keys[] = {{2, 5}, {20, 5}, {21, 5}};
    AffinityTables::get_Instance()->StoreItemGroupKeys(keys, 3);
    // Affinity 7 lists item 1; affinity 8 stands for item 20's group (item 2 shares it).
    const AffinityRecord records[] = {{8, AffinityRecord::kGroupType, 0, {0, 20}},
                                      {7, AffinityRecord::kDirectType, 0, {1, 21}}};
    AffinityTables::get_Instance()->StoreAffinities(records, 2);
    // Stored out of order on purpose of the check: 50 comes before 45, yet the results are
    // ascending. Role 46 names affinity 9, which has no record, and so matches no item.
    const RoleRecord roles[] = {{50, 0, {8, 0, 0, 0}}, {45, 0, {7, 8, 0, 0}}, {46, 0, {9, 0, 0, 0}}};
    AffinityTables::get_Instance()->StoreRoles(roles, 3);
    auto roleIds = [](uint16_t item) {
        System::ArrayOf<uint16_t>* array = Bag()->GetAffinityRoles(item);
        return std::vector<uint16_t>(array->Data(), array->Data() + array->GetLength());
    };
    EXPECT_EQ(roleIds(1), (std::vector<uint16_t>{45}));
    // Item 2 is listed nowhere itself; group 5 leads to affinity 8, which roles 45 and 50 have.
    // The 0 ahead of 20 in that record does not end the search.
    EXPECT_EQ(roleIds(2), (std::vector<uint16_t>{45, 50}));
    // Item 21 is listed directly; its group does not count, as it is no equipment.
    EXPECT_EQ(roleIds(21), (std::vector<uint16_t>{45}));
    // An unknown item gives an empty array and not null, which the lambda would dereference.
    EXPECT_TRUE(roleIds(99).empty());
}

TEST_F(BagCandidatesTest, ASpareCopyIsAnUnheldCopyBesidesAnother)
{
    Store({Row(1, 105), Row(2, 160)}, Texts());
    struct Case
    {
        bool open;
        std::vector<std::pair<uint8_t, uint8_t>> copies; // holder, stage
        uint16_t id;
        bool spare;
    };
    // The copy to spare must be unheld and at stage 0: a copy at stage 7 does not count, while
    // holder 254 counts as nobody. The last case has two free copies, but kind 160 is no
    // equipment.
    const Case cases[] = {
        {true, {{255, 0}, {255, 0}}, 1, true},   {false, {{255, 0}, {255, 0}}, 1, false},
        {true, {{255, 0}}, 1, false},            {true, {{kRole, 0}, {255, 7}}, 1, false},
        {true, {{kRole, 0}, {254, 0}}, 1, true}, {true, {{255, 0}, {255, 0}}, 2, false},
    };
    for (const Case& c : cases)
    {
        auto* features = System::ArrayOf<uint8_t>::New(8);
        // Features count from 1, so 46 is bit 45, and 45 = 5 * 8 + 5. 0xDF sets the other seven
        // bits, so the closed case fails by this bit alone.
        features->At(5) = c.open ? 0x20 : 0xDF; // feature 46: bit 5 of byte 5
        PlayerDataMgr::get_Instance()->SetFeatureFlags(features);
        // Without this the third case, with one copy, would still find the second copy of the case
        // before it.
        Bag()->Clear();
        for (size_t i = 0; i < c.copies.size(); ++i)
            Own(static_cast<uint16_t>(i), c.id, c.copies[i].first, c.copies[i].second);
        const uint8_t kind = c.id == 1 ? 105 : 160;
        EXPECT_EQ(Bag()->HasSpareCopy(c.id, kind), c.spare) << c.open << " " << c.copies.size() << " " << c.id;
    }
}

TEST_F(BagCandidatesTest, TheSpecialListHoldsGradeZeroItemsAndFlaggedKind183Ones)
{
    ItemRow flagged = Row(3, 183, 2);
    // The entry's third value is the number of the flag that item 3 depends on; item 4 names flag
    // 13, which stays unset.
    flagged.refs->At(0) = ItemRefEntry{1, 0, 12};
    ItemRow unflagged = Row(4, 183, 3);
    unflagged.refs->At(0) = ItemRefEntry{1, 0, 13};
    ItemRow bare = Row(5, 183, 4);
    // An empty array checks that a kind 183 item without references is passed over and its first
    // entry not read.
    bare.refs = System::ArrayOf<ItemRefEntry>::New(0);
    Store({Row(1, 160, 0), Row(2, 105, 0), flagged, unflagged, bare, Row(6, 170, 1)}, Texts());
    for (uint16_t id = 1; id <= 6; ++id)
        Own(id, id);
    // Flags count from 1: flag 12 is bit 11, which is bit 3 of byte 1, or 0x08.
    PlayerDataMgr::get_Instance()->SetFlagByte(1, 0x08); // flag 12
    System::ArrayOf<TableEntryRecord*>* list = Bag()->GetSpecialList();
    std::vector<uint16_t> ids;
    for (int32_t i = 0; i < list->GetLength(); ++i)
        ids.push_back(list->At(i)->get_Id());
    // Item 3 enters by its flag and leads with grade 2, and item 1 enters by grade 0. Item 2 also
    // has grade 0 but is equipment, and item 6 has grade 1.
    EXPECT_EQ(ids, (std::vector<uint16_t>{3, 1}));
}

TEST_F(BagCandidatesTest, TheFormationsItemsAreHeldAndSplitOff)
{
    Store({Row(1, 151), Row(2, 151), Row(3, 105)}, Texts());
    Own(0, 1);
    Own(1, 2);
    Own(2, 2);
    Own(3, 3, kRole);
    Own(4, 1, kRole);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Untouched formations name item 0 of each: the last one marks it, the others find it held.
    Bag()->AddEquippedItems();
    EXPECT_EQ(Bag()->GetItem(0)->get_HolderIndex(), 0);
    // Takes item 0 back from the formation that was just marked on it, so the next call starts
    // with it free.
    Own(0, 1);
    // Formation 1 now names index 2 and formation 2 names index 0; index 1 is left free for the
    // checks below.
    player->SetFormationValue(1, 2);
    player->SetFormationValue(2, 0);
    player->SetFormationValue(0, 70); // no such row
    Bag()->AddEquippedItems();
    // Equipment, and an item a role holds, keep their holders.
    player->SetFormationValue(0, 3);
    Bag()->AddEquippedItems();
    player->SetFormationValue(0, 4);
    Bag()->AddEquippedItems();
    // Formation 0 named both rows in turn, so an overwritten holder would read 0 here and not 1.
    EXPECT_EQ(player->GetItemRowAt(3).Owner(), kRole);
    EXPECT_EQ(player->GetItemRowAt(4).Owner(), kRole);
    player->SetFormationValue(0, 70);
    // The holder is the formation's number, and it has to reach the player's row as well as the
    // bag's record.
    EXPECT_EQ(player->GetItemRowAt(2).Owner(), 1);
    EXPECT_EQ(Bag()->GetItem(2)->get_HolderIndex(), 1);
    EXPECT_TRUE(Bag()->GetItem(0)->get_IsHeld());
    EXPECT_FALSE(Bag()->GetItem(1)->get_IsHeld());
    EntryList* a = Runtime::New<EntryList>();
    for (uint16_t slot : {0, 1, 2})
        a->Add(Bag()->GetItem(slot));
    EntryList* b = Runtime::New<EntryList>();
    b->Add(Bag()->GetItem(1));
    // Moves the held items out of the first list to the end of the second, taking them from the
    // back: 2 and then 0. Item 1 is free, so it stays in the first list, and the second keeps the
    // entry it had.
    BagMgr::SplitReferenced(a, b);
    EXPECT_EQ(SlotIds(a), (std::vector<uint16_t>{1}));
    EXPECT_EQ(SlotIds(b), (std::vector<uint16_t>{1, 2, 0}));
}

TEST_F(BagCandidatesTest, TheAuxValueListLeavesOutHeldItemsAndThoseInTheLineupsItemSlots)
{
    ItemRow low = Row(1, 160, 1);
    low.value17 = 5;
    ItemRow high = Row(2, 170, 3);
    high.value17 = 9;
    Store({low, high, Row(3, 160, 5)}, Texts());
    // Indexes 0 and 1 are item 1, indexes 2 to 4 are item 2, and index 4 is held by the role.
    for (uint16_t index = 0; index < 5; ++index)
        Own(index, index < 2 ? 1 : 2, index == 4 ? kRole : 255);
    Own(5, 3); // no aux value
    LineupMgr* lineup = LineupMgr::get_Instance();
    ItemSlotRecord filled{};
    filled.state = 1;
    filled.rosterIndex = 3;
    lineup->SetItemSlot(0, filled);
    ItemSlotRecord empty{};
    // An empty slot's rosterIndex must be ignored, so index 1 stays in the list although this slot
    // names it.
    empty.state = LineupMgr::kEmptySlot;
    empty.rosterIndex = 1;
    lineup->SetItemSlot(1, empty);
    // Index 3 is in the filled slot, index 4 is held and index 5 has no aux value; item 2 goes
    // ahead of item 1.
    EXPECT_EQ(SlotIds(Bag()->ListWithAuxValue()), (std::vector<uint16_t>{2, 0, 1}));
    EXPECT_EQ(Bag()->GetCurrentList()->GetCount(), 3);
    // With the lineup gone index 3 returns, which shows that only the filled slot kept it out.
    // Reset does not destroy this singleton, so its slots would otherwise outlive the test.
    LineupMgr::DestroyInstance();
    EXPECT_EQ(SlotIds(Bag()->ListWithAuxValue()), (std::vector<uint16_t>{2, 3, 0, 1}));
}
