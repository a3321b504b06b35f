// BagMgr's equipment candidates: the candidate and eligible lists of a slot, the comparison of
// the best candidate with the slot's item, automatic equipping of a role's first eight slots;
// the spare-copy check, the special list and the items the formations hold.
#include "game/features/bag/BagMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <vector>

namespace
{
using KindList = System::Collections::Generic::List<int32_t>;

constexpr int32_t kCandidateTipStyle = 7;
constexpr int32_t kSpareCopyFeature = 46;
constexpr uint8_t kFlaggedKind = 183;
constexpr uint8_t kFormationItemKind = 151;
constexpr uint8_t kRingKind = 114;
constexpr uint8_t kFirstWeaponKind = 101;
constexpr int32_t kReservedCapacity = 16;

// Stays null until SetReservedItemsSource is called; ListWithAuxValue then treats nothing as
// reserved.
BagMgr::ReservedItemsSource s_ReservedItems = nullptr;

void ShowCandidateTip(System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(kCandidateTipStyle, text);
}

// Sorts the list's own backing array in place. The sort is stable, so entries with equal scores
// keep the order they had, which is how RankCandidates retains the SortStandard order among ties.
void SortByScoreDescending(EntryList* list)
{
    if (list->GetCount() < 2)
        return;
    TableEntryRecord** data = list->GetItems()->Data();
    // The end is taken from GetCount, not from the array's length, because the backing array can
    // have unused elements after the last entry.
    std::stable_sort(data, data + list->GetCount(),
                     [](const TableEntryRecord* a, const TableEntryRecord* b) { return a->get_Score() > b->get_Score(); });
}

void AppendAll(EntryList* to, EntryList* from)
{
    for (int32_t i = 0; i < from->GetCount(); ++i)
        to->Add((*from)[i]);
}

// The item index the formation holds; -1 for none or an index outside the item rows.
int32_t FormationItem(int32_t formation)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t item = player->GetFormationValue(formation);
    // The 0xFFFF bound lets AddEquippedItems narrow the index to a 16-bit slot id without loss.
    return item >= 0 && item < player->GetItemRowCount() && item <= 0xFFFF ? item : -1;
}
} // namespace

// True when the id has at least two copies and one of them is neither held nor in kInUseStage. A
// single copy is never spare, even when it is free.
bool BagMgr::HasSpareCopy(uint16_t id, uint8_t kind) const
{
    if (GameUtil::IsFeatureSwitchOff(kSpareCopyFeature, false) || !IsEquipKind(kind))
        return false;
    System::ArrayOf<TableEntryRecord*>* copies = GetById(id);
    if (copies->GetLength() <= 1)
        return false;
    for (int32_t i = 0; i < copies->GetLength(); ++i)
        if (!copies->At(i)->get_IsHeld() && copies->At(i)->get_Stage() != kInUseStage)
            return true;
    return false;
}

void BagMgr::AddEquippedItems()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t formation = 0; formation < PlayerDataMgr::kFormationCount; ++formation)
    {
        const int32_t item = FormationItem(formation);
        if (item < 0)
            continue;
        PlayerRowRecord row = player->GetItemRowAt(item);
        // Only a free item of the kind a formation carries: the formations start at item 0
        // before the lineups are saved, and an item one holds already keeps its holder.
        ItemRow itemRow{};
        if (row.id == 0 || row.byteC < TableEntryRecord::kFreeHolder || data->GetItemTable() == nullptr ||
            !data->TryGetItem(row.id, itemRow) || itemRow.type != kFormationItemKind)
            continue;
        // The row is a local copy, so the holder must be written back with SetItemRow. Doing this
        // before CreateAndPut keeps the player data and the new entry in agreement on the holder.
        row.byteC = static_cast<uint8_t>(formation);
        player->SetItemRow(item, row);
        CreateAndPut(row, static_cast<uint16_t>(item));
    }
}

// Moves the entries of a whose slot id is held by a formation to the end of b, in formation order.
void BagMgr::SplitReferenced(EntryList* a, EntryList* b)
{
    if (a == nullptr || b == nullptr)
        return;
    EntryList* matches = Runtime::New<EntryList>();
    for (int32_t formation = 0; formation < PlayerDataMgr::kFormationCount; ++formation)
    {
        const int32_t item = FormationItem(formation);
        if (item < 0)
            continue;
        for (int32_t i = 0; i < a->GetCount(); ++i)
            if ((*a)[i]->get_SlotId() == item)
                matches->Add((*a)[i]);
    }
    AppendAll(b, matches);
    // Removal waits until the scan is over, because taking entries out of a during the index loop
    // would shift the ones not yet visited.
    for (int32_t i = 0; i < matches->GetCount(); ++i)
        a->Remove((*matches)[i]);
}

System::ArrayOf<TableEntryRecord*>* BagMgr::GetSpecialList() const
{
    EntryList* list = Runtime::New<EntryList>();
    for (auto& pair : *OtherItems)
        if (pair.value->get_Quality() == 0)
            list->Add(pair.value);
    DataMgr* data = DataMgr::get_Instance();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (auto& pair : *OtherItems)
    {
        if (pair.value->get_Kind() != kFlaggedKind)
            continue;
        ItemRow row{};
        if (data->GetItemTable() == nullptr || !data->TryGetItem(pair.value->get_Id(), row) || row.refs == nullptr ||
            row.refs->GetLength() == 0)
            continue;
        // For this kind, the amount of the item's first ref is used as a flag number, and the
        // entry is listed only while the player has that flag set. The length test above guards
        // the access to element 0.
        if (player->IsFlagSet(row.refs->At(0).amount))
            list->Add(pair.value);
    }
    SortStandard(list);
    System::ArrayOf<TableEntryRecord*>* array = System::ArrayOf<TableEntryRecord*>::New(list->GetCount());
    for (int32_t i = 0; i < list->GetCount(); ++i)
        array->At(i) = (*list)[i];
    return array;
}

void BagMgr::SetReservedItemsSource(ReservedItemsSource source)
{
    s_ReservedItems = source;
}

EntryList* BagMgr::ListWithAuxValue()
{
    uint16_t reserved[kReservedCapacity] = {};
    // The source reports how many ids it wrote. Clamping that count to 0..16 keeps the search
    // below inside the reserved array whatever is returned.
    const int32_t count = s_ReservedItems == nullptr ? 0 : std::clamp(s_ReservedItems(reserved, kReservedCapacity), 0, kReservedCapacity);
    EntryList* list = Runtime::New<EntryList>();
    for (auto& pair : *ItemsBySlot)
    {
        TableEntryRecord* entry = pair.value;
        if (entry->get_AuxValue() == 0 || entry->get_IsHeld() ||
            std::find(reserved, reserved + count, entry->get_SlotId()) != reserved + count)
            continue;
        list->Add(entry);
    }
    SortStandard(list);
    SetCurrent(list);
    return CurrentList;
}

// Reads the role's unit stats, and answers kNoItem for an index outside the equipment slots, so
// callers can treat a bad index like an empty slot.
uint16_t BagMgr::EquippedItemAt(uint8_t ofRole, int32_t slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= UnitStats::kEquipSlotCount)
        return kNoItem;
    return static_cast<uint16_t>(PlayerDataMgr::get_Instance()->GetUnitStats(ofRole).equipSlots[slotIndex]);
}

// Builds a fresh list in which affinity items come first, then the others, each half by falling
// score. Part 0 takes the entries of the given kinds, any other value is itself the single kind
// wanted. It reads the members role and slot, so they must be set before the call.
EntryList* BagMgr::RankCandidates(KindList* kinds, int32_t part, uint16_t level, bool withAboveLevel) const
{
    EntryList* source = part == 0 ? GetEntriesOfKinds(kinds) : OneKind(static_cast<uint8_t>(part));
    // For the ring slots, the other ring slot's id is not offered twice.
    int32_t siblingId = -1;
    if (part == kRingKind)
    {
        const uint16_t sibling = EquippedItemAt(role, slot == 6 ? 7 : 6);
        if (sibling != kNoItem)
            siblingId = PlayerDataMgr::get_Instance()->GetItemRowAt(sibling).id;
    }
    EntryList* affinity = Runtime::New<EntryList>();
    EntryList* others = Runtime::New<EntryList>();
    EntryList* aboveLevel = Runtime::New<EntryList>();
    for (int32_t i = 0; i < source->GetCount(); ++i)
    {
        TableEntryRecord* entry = (*source)[i];
        if (entry->get_IsHeld())
            continue;
        if (entry->get_RequiredLevel() > level)
        {
            aboveLevel->Add(entry);
            continue;
        }
        if (entry->get_Id() == siblingId)
            continue;
        (IsAffinityItem(entry->get_Id()) ? affinity : others)->Add(entry);
    }
    // SortStandard must run first: the score sort is stable and leaves its order in place among
    // equal scores.
    for (EntryList* half : {affinity, others})
    {
        SortStandard(half);
        SortByScoreDescending(half);
    }
    // Affinity outranks score. With affinity items scoring 50 and 30 and another item scoring 90,
    // the result is 50, 30, 90.
    AppendAll(affinity, others);
    // Entries above the level go last and stay in source order, since neither sort touches them.
    if (withAboveLevel)
        AppendAll(affinity, aboveLevel);
    return affinity;
}

// Ranks with the above-level entries included and puts the slot's present item at the front.
EntryList* BagMgr::ListCandidates(KindList* kinds, int32_t part, uint16_t slotId, uint16_t level)
{
    EntryList* list = RankCandidates(kinds, part, level, true);
    if (slotId != kNoItem)
    {
        TableEntryRecord* current = GetItem(slotId);
        // Held entries are skipped by the ranking, so the present item may or may not be in the
        // list. Removing it before the insert covers both cases and leaves it there once.
        list->Remove(current);
        list->Insert(0, current);
    }
    SetCurrent(list);
    return CurrentList;
}

// Differs from ListCandidates in leaving out above-level entries and not placing the present item
// first, so element 0 is the best item the role can actually wear.
EntryList* BagMgr::ListEligible(KindList* kinds, int32_t part, uint16_t level)
{
    SetCurrent(RankCandidates(kinds, part, level, false));
    return CurrentList;
}

KindList* BagMgr::GetWeaponKinds() const
{
    KindList* kinds = Runtime::New<KindList>();
    const uint16_t mask = AffinityTables::get_Instance()->GetRoleRecord(PlayerDataMgr::get_Instance()->GetUnitRow(role).dataId).weaponMask;
    // Bit i of the mask stands for kind 101 + i; a mask of 0x5 (bits 0 and 2) gives kinds 101 and
    // 103.
    for (int32_t i = 0; i < kWeaponKindCount; ++i)
        if ((mask >> i) & 1)
            kinds->Add(kFirstWeaponKind + i);
    return kinds;
}

System::String* BagMgr::GetNoCandidateText(uint8_t kind)
{
    uint32_t kindText = 0;
    if (kind == 0)
        kindText = 20194;
    else if (kind >= 110 && kind <= 115)
        kindText = 20195u + (kind - 110u);
    System::String* name = kindText == 0 ? TextUtil::GetEmptyText() : TextUtil::GetText(kindText);
    return System::StringFormatter::Format(TextUtil::GetText(kNoCandidateText), {name});
}

// An empty slot is valid. Any other index must belong to an existing entry, since the result of
// GetItem is used without a null test.
bool BagMgr::ValidSlotItem(uint16_t item) const
{
    return item == kNoItem || IsEquipKind(GetItem(item)->get_Kind());
}

bool BagMgr::ShowSlotCandidates(uint16_t item, uint8_t ofRole, uint8_t slotIndex)
{
    if (!ValidSlotItem(item))
        return false;
    // These members have to be set before RebuildSlotCandidates, which takes its inputs from them
    // and has no parameters.
    role = ofRole;
    editOpen = true;
    slotItem = item;
    slot = slotIndex;
    RebuildSlotCandidates();
    if (candidates->GetCount() > 0)
    {
        OpenWindow71ForKind(Window71Mode::Candidates);
        return true;
    }
    ShowCandidateTip(GetNoCandidateText(GetSelectedSlotKind()));
    return false;
}

void BagMgr::RebuildSlotCandidates()
{
    candidates = Runtime::New<EntryList>();
    // The entries are copied into a separate list, so candidates is not the same list object as
    // the one ListCandidates returns.
    AppendAll(candidates, ListCandidates(GetWeaponKinds(), GetSelectedSlotKind(), slotItem, GetRoleLevel()));
}

// Equips nothing, but is not free of side effects: it still overwrites role, slotItem, slot,
// candidates and the current list.
void BagMgr::EvaluateSlot(uint16_t item, uint8_t ofRole, uint8_t slotIndex, bool& noCandidate, bool& keepCurrent)
{
    CompareWithBest(item, ofRole, slotIndex, noCandidate, keepCurrent, false);
}

void BagMgr::AutoEquipSlot(uint16_t item, uint8_t ofRole, uint8_t slotIndex, bool& noCandidate, bool& keepCurrent)
{
    CompareWithBest(item, ofRole, slotIndex, noCandidate, keepCurrent, true);
}

// Ranks the eligible items for the slot and weighs the first against the present item. The two
// flags are written only on some paths, so callers must start with noCandidate true and
// keepCurrent false; an invalid item or an empty ranking leaves both as they were.
void BagMgr::CompareWithBest(uint16_t item, uint8_t ofRole, uint8_t slotIndex, bool& noCandidate, bool& keepCurrent,
                             bool equip)
{
    if (!ValidSlotItem(item))
        return;
    role = ofRole;
    slotItem = item;
    slot = slotIndex;
    if (equip)
        editOpen = true;
    candidates = Runtime::New<EntryList>();
    AppendAll(candidates, ListEligible(GetWeaponKinds(), GetSelectedSlotKind(), GetRoleLevel()));
    if (candidates->GetCount() == 0)
        return;
    noCandidate = false;
    TableEntryRecord* best = (*candidates)[0];
    // With nothing in the slot any candidate is an improvement, so keepCurrent keeps the caller's
    // false.
    if (item == kNoItem)
    {
        if (equip)
            PlaceItemInSelectedSlot(best);
        return;
    }
    const TableEntryRecord* current = GetItem(item);
    const bool bestAffinity = IsAffinityItem(best->get_Id());
    const bool currentAffinity = IsAffinityItem(current->get_Id());
    // Affinity decides before score: a present item with affinity and score 40 is kept against a
    // best item without affinity and score 90. Scores count only when both or neither have
    // affinity, and a tie keeps the present item, which avoids pointless swaps.
    if (currentAffinity != bestAffinity)
        keepCurrent = currentAffinity;
    else
        keepCurrent = current->get_Score() >= best->get_Score();
    if (equip && !keepCurrent)
        PlaceItemInSelectedSlot(best);
}

bool BagMgr::CanUpgradeSlot(uint8_t ofRole, uint8_t slotIndex)
{
    bool noCandidate = true;
    bool keepCurrent = false;
    EvaluateSlot(EquippedItemAt(ofRole, slotIndex), ofRole, slotIndex, noCandidate, keepCurrent);
    // A slot can be upgraded when a candidate exists and the present item does not win against it.
    return !noCandidate && !keepCurrent;
}

// Stops at the first slot that can be improved, leaving role and slot set to the last one
// evaluated.
bool BagMgr::FindUpgradableSlot(uint8_t ofRole)
{
    for (uint8_t i = 0; i < kAutoEquipSlots; ++i)
        if (CanUpgradeSlot(ofRole, i))
            return true;
    return false;
}

void BagMgr::AutoEquipAll(uint8_t ofRole)
{
    bool allKept = true;
    bool noCandidate = true;
    bool keepCurrent = false;
    for (uint8_t i = 0; i < kAutoEquipSlots; ++i)
    {
        // Both flags are reset for each slot because CompareWithBest may leave them untouched;
        // otherwise the outcome of the previous slot would carry over.
        noCandidate = true;
        keepCurrent = false;
        AutoEquipSlot(EquippedItemAt(ofRole, i), ofRole, i, noCandidate, keepCurrent);
        // A slot counts as kept when it had no candidate or its item won. One slot with a better
        // item makes allKept false for good, and then no tip is shown.
        allKept = allKept && (noCandidate || keepCurrent);
    }
    if (!allKept)
        return;
    if (noCandidate)
        ShowCandidateTip(System::StringFormatter::Format(TextUtil::GetText(kNoCandidateText),
                                                         {TextUtil::GetText(kNoCandidateAnyText)}));
    else if (keepCurrent)
        ShowCandidateTip(TextUtil::GetText(kAllKeptText));
}

bool BagMgr::ShowItemsForWindow91(uint16_t key, int32_t first)
{
    EntryList* built = s_Window91ListBuilder != nullptr ? s_Window91ListBuilder(key) : nullptr;
    // A missing builder and a builder that returns null both end up as an empty list, so the code
    // below needs no null test.
    EntryList* list = built != nullptr ? built : Runtime::New<EntryList>();
    if (first >= 0 && first <= 0xFFFF)
    {
        listSourceA = static_cast<int16_t>(first);
        // The chosen entry goes to the front even when the builder did not list it, so a valid
        // choice alone is enough to open the window. A first outside 0..0xFFFF skips this and
        // leaves listSourceA unchanged.
        if (TableEntryRecord* chosen = GetItem(static_cast<uint16_t>(first)))
        {
            list->Remove(chosen);
            list->Insert(0, chosen);
        }
    }
    candidates = list;
    if (list->GetCount() == 0)
        return false;
    OpenWindow71ForKind(Window71Mode::ListA);
    return true;
}

// Offers other copies of one item, best score first. The excluded slot and copies that are marked,
// held or at a stage other than 0 are left out.
bool BagMgr::ShowItemsForWindow133(uint16_t itemId, int32_t excluded, int32_t first)
{
    auto* list = Runtime::New<EntryList>();
    System::ArrayOf<TableEntryRecord*>* values = StoreValues();
    for (int32_t i = 0; i < values->GetLength(); ++i)
    {
        TableEntryRecord* record = values->At(i);
        if (record->get_Id() != itemId || record->get_SlotId() == excluded || record->get_IsMarked() ||
            record->get_IsHeld() || record->get_Stage() != 0)
            continue;
        list->Add(record);
    }
    SortByScoreDescending(list);
    if (first >= 0 && first <= 0xFFFF)
    {
        listSourceB = static_cast<int16_t>(first);
        // Here the choice is only moved forward if it passed the filter above; unlike in
        // ShowItemsForWindow91, it is not added when absent.
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if ((*list)[i]->get_SlotId() == first)
            {
                // The pointer is taken before RemoveAt, since index i refers to a different entry
                // afterwards.
                TableEntryRecord* chosen = (*list)[i];
                list->RemoveAt(i);
                list->Insert(0, chosen);
                break;
            }
    }
    // Stored before the emptiness test, so a failed call also replaces the previous candidates,
    // with an empty list.
    candidates = list;
    if (list->GetCount() == 0)
    {
        ShowCandidateTip(TextUtil::GetText(kNoMaterialText));
        return false;
    }
    OpenWindow71ForKind(Window71Mode::ListB);
    return true;
}

// Scans the whole character table for rows linked to the item and returns their keys. Item id 0 or
// a missing table gives an empty array, not null; without the zero test, id 0 would match rows
// whose linkedItemId is 0.
System::ArrayOf<uint16_t>* BagMgr::GetLinkedFigures(uint16_t itemId)
{
    std::vector<uint16_t> linked;
    if (auto* figures = DataMgr::get_Instance()->GetCharacterTable(); figures != nullptr && itemId != 0)
        for (auto it = figures->GetEnumerator(); it.MoveNext();)
            if (it.GetCurrent().value.linkedItemId == itemId)
                linked.push_back(it.GetCurrent().key);
    // The length of the array is fixed when it is created, so the matches are gathered in a vector
    // first.
    auto* ids = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(linked.size()));
    for (size_t i = 0; i < linked.size(); ++i)
        ids->At(static_cast<int32_t>(i)) = linked[i];
    return ids;
}
