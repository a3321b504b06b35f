// The list side of BagMgr: selections by kind, the standard and pick orders, the tab tables and
// the counters.
#include "game/features/bag/BagMgr.h"

#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace
{
using Array = System::ArrayOf<TableEntryRecord*>;

// Select, PartList and the filters each start from a fresh list, so they can sort or append
// without touching the dictionaries or CurrentList.
EntryList* NewList()
{
    return Runtime::New<EntryList>();
}

// Walks one dictionary and collects the entries that the test accepts, so an empty dictionary
// gives an empty list, never null. The order is just that of the walk; callers that need a defined
// order sort the result.
template <class Keep>
EntryList* Select(EntryDictionary* dictionary, Keep keep)
{
    EntryList* list = NewList();
    for (auto& pair : *dictionary)
        if (keep(pair.value))
            list->Add(pair.value);
    return list;
}

// Sorts the list in place through its backing array. Entries that compare equal keep their
// previous order, and QueryAll relies on this when it sorts by held state last.
template <class Less>
void StableSort(EntryList* list, Less less)
{
    if (list == nullptr || list->GetCount() < 2)
        return;
    // The end comes from GetCount, because the backing array of a list can be longer than the
    // number of entries in use.
    TableEntryRecord** data = list->GetItems()->Data();
    std::stable_sort(data, data + list->GetCount(), less);
}

// Standard order: Quality, RequiredLevel descending, Kind ascending, MainValue, EnhanceLevel
// descending.
bool StandardLess(const TableEntryRecord* a, const TableEntryRecord* b)
{
    // Each key decides only when all keys before it are equal: quality 3 at level 10 comes before
    // quality 2 at level 50.
    if (a->get_Quality() != b->get_Quality())
        return a->get_Quality() > b->get_Quality();
    if (a->get_RequiredLevel() != b->get_RequiredLevel())
        return a->get_RequiredLevel() > b->get_RequiredLevel();
    // Kind is the one ascending key here, so with equal quality and level an entry of kind 110
    // comes before one of kind 111.
    if (a->get_Kind() != b->get_Kind())
        return a->get_Kind() < b->get_Kind();
    if (a->get_MainValue() != b->get_MainValue())
        return a->get_MainValue() > b->get_MainValue();
    // The comparison must stay strict. With >= two equal entries would each come before the other,
    // which std::stable_sort does not allow.
    return a->get_EnhanceLevel() > b->get_EnhanceLevel();
}

// Lowest entries first: quality, level, main value and enhance level all run ascending. Kind
// ascends here as in StandardLess, so this order is not simply the standard one reversed.
bool PickLess(const TableEntryRecord* a, const TableEntryRecord* b)
{
    if (a->get_Quality() != b->get_Quality())
        return a->get_Quality() < b->get_Quality();
    if (a->get_RequiredLevel() != b->get_RequiredLevel())
        return a->get_RequiredLevel() < b->get_RequiredLevel();
    if (a->get_Kind() != b->get_Kind())
        return a->get_Kind() < b->get_Kind();
    if (a->get_MainValue() != b->get_MainValue())
        return a->get_MainValue() < b->get_MainValue();
    return a->get_EnhanceLevel() < b->get_EnhanceLevel();
}

// The two lists must be different objects: the count is read again on each pass, so a list
// appended to itself would never reach its end.
void Append(EntryList* to, EntryList* from)
{
    for (int32_t i = 0; i < from->GetCount(); ++i)
        to->Add((*from)[i]);
}

// The array has exactly the length of the list and holds the same entry pointers; the entries
// themselves are not copied.
Array* ToArray(EntryList* list)
{
    Array* array = Array::New(list->GetCount());
    for (int32_t i = 0; i < list->GetCount(); ++i)
        array->At(i) = (*list)[i];
    return array;
}

// Smallest stacks first. The list passed in is reordered too, so hand over a fresh selection and
// not CurrentList.
Array* ByCountAscending(EntryList* list)
{
    StableSort(list, [](const TableEntryRecord* a, const TableEntryRecord* b) { return a->get_Count() < b->get_Count(); });
    return ToArray(list);
}

// Part values in display order; 0 stands for the whole range 101 to 109, the others are kinds.
// QueryAll and QueryEquipment append the parts in this order, and GetPartTabList uses the position
// as its table index, so a reorder here must be matched there.
constexpr int32_t kEquipParts[] = {0, 110, 111, 112, 113, 114, 115};
} // namespace

void BagMgr::SortStandard(EntryList* list)
{
    StableSort(list, &StandardLess);
}

void BagMgr::SortPick(EntryList* list)
{
    StableSort(list, &PickLess);
}

// Compares nothing but the held flag, so the stable sort only splits the list in two. Held A, free
// B, held C, free D becomes B, D, A, C.
void BagMgr::SortUnheldFirst(EntryList* list)
{
    StableSort(list, [](const TableEntryRecord* a, const TableEntryRecord* b) { return !a->get_IsHeld() && b->get_IsHeld(); });
}

// The high bound also picks the dictionary, so entries of the range that sit in another dictionary
// are not found; AllRange covers those. Both bounds are inclusive, and the high one must fit in 8
// bits.
EntryList* BagMgr::GroupRange(int32_t low, int32_t high) const
{
    return Select(DictionaryOf(static_cast<uint8_t>(high)),
                  [&](const TableEntryRecord* e) { return e->get_Kind() >= low && e->get_Kind() <= high; });
}

// Same inclusive test as GroupRange, but over ItemsBySlot, so the range may span several groups.
EntryList* BagMgr::AllRange(int32_t low, int32_t high) const
{
    return Select(ItemsBySlot, [&](const TableEntryRecord* e) { return e->get_Kind() >= low && e->get_Kind() <= high; });
}

// The kind is tested again because a group's dictionary can hold several kinds, as GroupRange(101,
// 109) shows.
EntryList* BagMgr::OneKind(uint8_t kind) const
{
    return Select(DictionaryOf(kind), [&](const TableEntryRecord* e) { return e->get_Kind() == kind; });
}

// Held entries come first here, the reverse of SortUnheldFirst, and marked entries are left out.
// The result is a new list, so CurrentList stays as it is until SetCurrent copies it in.
EntryList* BagMgr::PartList(int32_t part) const
{
    // Part 0 is the range 101 to 109; any other part is itself the kind, such as 112.
    EntryList* selection = part == 0 ? GroupRange(101, 109) : OneKind(static_cast<uint8_t>(part));
    EntryList* held = NewList();
    EntryList* unheld = NewList();
    for (int32_t i = 0; i < selection->GetCount(); ++i)
    {
        TableEntryRecord* e = (*selection)[i];
        if (!e->get_IsMarked())
            (e->get_IsHeld() ? held : unheld)->Add(e);
    }
    // Each half is sorted before they are joined; one sort over the joined list would mix held and
    // unheld entries again.
    SortStandard(held);
    SortStandard(unheld);
    Append(held, unheld);
    return held;
}

// Same selection as PartList, but marked entries stay in and held ones are not split off. QueryAll
// and QueryEquipment do that split once, after joining all parts.
EntryList* BagMgr::KindSortedList(int32_t part) const
{
    EntryList* selection = part == 0 ? GroupRange(101, 109) : OneKind(static_cast<uint8_t>(part));
    SortStandard(selection);
    return selection;
}

// Keeps what may be picked and leaves the selection passed in unchanged.
EntryList* BagMgr::PickList(EntryList* selection) const
{
    EntryList* list = NewList();
    for (int32_t i = 0; i < selection->GetCount(); ++i)
    {
        TableEntryRecord* e = (*selection)[i];
        // Kind 115 is dropped whatever its state, so a pick list for part 115 is always empty.
        if (!e->get_IsMarked() && !e->get_IsHeld() && e->get_Kind() != 115)
            list->Add(e);
    }
    SortPick(list);
    return list;
}

// Refills the one CurrentList object instead of replacing it, so a pointer returned by an earlier
// query shows the new content. The argument must not be CurrentList itself, since Clear would
// empty it before the copy.
void BagMgr::SetCurrent(EntryList* list)
{
    CurrentList->Clear();
    Append(CurrentList, list);
}

// The list returned is the shared CurrentList; the next query overwrites it, so copy it to keep
// it.
EntryList* BagMgr::ListPart(int32_t part)
{
    SetCurrent(PartList(part));
    return CurrentList;
}

EntryList* BagMgr::ListPick(int32_t part, bool all)
{
    // With all set, part is ignored.
    if (all)
        SetCurrent(PickList(GroupRange(101, 194)));
    else
        SetCurrent(PickList(part == 0 ? GroupRange(101, 109) : OneKind(static_cast<uint8_t>(part))));
    return CurrentList;
}

EntryList* BagMgr::ListKindSorted(int32_t part)
{
    SetCurrent(KindSortedList(part));
    return CurrentList;
}

// ---- The tab tables.

void BagMgr::QueryAll()
{
    // Materials come first, then the equipment parts in kEquipParts order, then kind 116.
    CurrentList->Clear();
    EntryList* materials = GroupRange(151, 254);
    SortStandard(materials);
    Append(CurrentList, materials);
    for (int32_t part : kEquipParts)
        Append(CurrentList, KindSortedList(part));
    Append(CurrentList, GetKind116Sorted());
    // Runs last over the joined list. Because the sort is stable, the group order above survives
    // inside both the unheld and the held half.
    SortUnheldFirst(CurrentList);
}

void BagMgr::QueryEquipment()
{
    CurrentList->Clear();
    for (int32_t part : kEquipParts)
        Append(CurrentList, KindSortedList(part));
    SortUnheldFirst(CurrentList);
}

void BagMgr::QueryKind116()
{
    SetCurrent(GetKind116Sorted());
}

// Sorted and copied without the unheld-first split that QueryAll and QueryEquipment apply.
void BagMgr::QueryMaterials()
{
    EntryList* materials = GroupRange(151, 254);
    SortStandard(materials);
    SetCurrent(materials);
}

// Leaves CurrentList untouched, so a tab mapped here returns what the previous query left, while
// QueryNone empties the list.
void BagMgr::QueryLog() {}
void BagMgr::QueryNone() { CurrentList->Clear(); }
// Reads ItemsBySlot instead of a single group; entries of kind 115 pass the range but are then
// dropped by PickList.
void BagMgr::QueryPickAll() { SetCurrent(PickList(AllRange(101, 115))); }
void BagMgr::QueryPickGroupA() { ListPick(0, false); }
void BagMgr::QueryPick110() { ListPick(110, false); }
void BagMgr::QueryPick111() { ListPick(111, false); }
void BagMgr::QueryPick112() { ListPick(112, false); }
void BagMgr::QueryPick113() { ListPick(113, false); }
void BagMgr::QueryPick114() { ListPick(114, false); }
void BagMgr::QueryPart0() { ListPart(0); }
void BagMgr::QueryPart110() { ListPart(110); }
void BagMgr::QueryPart111() { ListPart(111); }
void BagMgr::QueryPart112() { ListPart(112); }
void BagMgr::QueryPart113() { ListPart(113); }
void BagMgr::QueryPart114() { ListPart(114); }

// An entry must pass all four tests: equipment kind, not held, RowFlag2 set and not marked.
void BagMgr::QueryFlaggedEquipment()
{
    EntryList* list = Select(ItemsBySlot, [](const TableEntryRecord* e) {
        return IsEquipKind(e->get_Kind()) && !e->get_IsHeld() && e->get_RowFlag2() && !e->get_IsMarked();
    });
    SortStandard(list);
    SetCurrent(list);
}

void BagMgr::QueryFlaggedMaterials()
{
    EntryList* list = Select(ItemsBySlot, [](const TableEntryRecord* e) {
        return e->get_Kind() >= 151 && e->get_Kind() <= 254 && !e->get_IsHeld() && e->get_RowFlag2() && !e->get_IsMarked();
    });
    SortStandard(list);
    SetCurrent(list);
}

// The table arrives as a bare pointer, so count must equal its real length. An index outside it
// throws, including the -1 that GetPartTabList passes for an unknown part.
void BagMgr::RunQuery(const Query* table, int32_t count, int32_t index)
{
    if (index < 0 || index >= count)
        Runtime::ThrowKeyNotFound();
    (this->*table[index])();
}

// The tab's numeric value is the table index, so the rows must keep the order of the enum. Values
// 4 to 6 leave the list as it was, and 7 empties it.
EntryList* BagMgr::GetBagTabList(BagTab tab)
{
    static constexpr Query kTable[] = {&BagMgr::QueryAll, &BagMgr::QueryEquipment, &BagMgr::QueryKind116,
                                       &BagMgr::QueryMaterials, &BagMgr::QueryLog, &BagMgr::QueryLog,
                                       &BagMgr::QueryLog, &BagMgr::QueryNone};
    RunQuery(kTable, 8, static_cast<int32_t>(tab));
    return CurrentList;
}

EntryList* BagMgr::GetPickTabList(PickTab tab)
{
    static constexpr Query kTable[] = {&BagMgr::QueryPickAll, &BagMgr::QueryPickGroupA, &BagMgr::QueryPick110,
                                       &BagMgr::QueryPick111, &BagMgr::QueryPick112, &BagMgr::QueryPick113,
                                       &BagMgr::QueryPick114, &BagMgr::QueryNone};
    RunQuery(kTable, 8, static_cast<int32_t>(tab));
    return CurrentList;
}

// Part values are not consecutive, so they are first turned into a position in kEquipParts: 112 is
// at position 3 and runs QueryPart112. Part 115 is known but gives an empty list; an unlisted
// value throws.
EntryList* BagMgr::GetPartTabList(EquipPart part)
{
    static constexpr Query kTable[] = {&BagMgr::QueryPart0, &BagMgr::QueryPart110, &BagMgr::QueryPart111,
                                       &BagMgr::QueryPart112, &BagMgr::QueryPart113, &BagMgr::QueryPart114,
                                       &BagMgr::QueryNone};
    const int32_t value = static_cast<int32_t>(part);
    int32_t index = -1;
    // The 7 is the length of both kEquipParts and the table above; all three must change together.
    for (int32_t i = 0; i < 7; ++i)
        if (kEquipParts[i] == value)
            index = i;
    RunQuery(kTable, 7, index);
    return CurrentList;
}

EntryList* BagMgr::GetFlaggedTabList(FlaggedTab tab)
{
    static constexpr Query kTable[] = {&BagMgr::QueryFlaggedEquipment, &BagMgr::QueryFlaggedMaterials,
                                       &BagMgr::QueryNone, &BagMgr::QueryNone};
    RunQuery(kTable, 4, static_cast<int32_t>(tab));
    return CurrentList;
}

// ---- Arrays and counters.

System::ArrayOf<TableEntryRecord*>* BagMgr::GetById(uint16_t id) const
{
    // Several entries can share an id; the smallest count comes first.
    return ByCountAscending(Select(ItemsBySlot, [&](const TableEntryRecord* e) { return e->get_Id() == id; }));
}

System::ArrayOf<TableEntryRecord*>* BagMgr::GetByKind(uint8_t kind) const
{
    return ByCountAscending(Select(ItemsBySlot, [&](const TableEntryRecord* e) { return e->get_Kind() == kind; }));
}

// Selects the same entries as GetByKind but returns them in standard order instead of by count.
System::ArrayOf<TableEntryRecord*>* BagMgr::GetOwnedOfKind(uint8_t kind) const
{
    EntryList* owned = Select(ItemsBySlot, [&](const TableEntryRecord* e) { return e->get_Kind() == kind; });
    SortStandard(owned);
    return ToArray(owned);
}

System::ArrayOf<TableEntryRecord*>* BagMgr::GetByKindRange(int32_t low, int32_t high) const
{
    return ByCountAscending(AllRange(low, high));
}

// Builds a new list on each call, so QueryAll can append it and QueryKind116 can copy it.
EntryList* BagMgr::GetKind116Sorted() const
{
    EntryList* list = OneKind(116);
    SortStandard(list);
    return list;
}

// Counts entries, not pieces, over two group dictionaries. The test is a plain function pointer,
// so its lambdas cannot capture and get the value as a second argument.
uint16_t BagMgr::CountEquip(bool (*test)(const TableEntryRecord*, uint8_t), uint8_t value) const
{
    int64_t sum = 0;
    for (EntryDictionary* dictionary : {GroupBItems, GroupAItems})
        for (auto& pair : *dictionary)
            if (test(pair.value, value))
                ++sum;
    // The sum is kept in 64 bits so that it can be checked before narrowing: 65535 is returned,
    // 65536 throws.
    if (sum > 0xFFFF)
        Runtime::ThrowOverflow();
    return static_cast<uint16_t>(sum);
}

uint16_t BagMgr::CountWithEnhanceLevel(uint8_t value) const
{
    return CountEquip([](const TableEntryRecord* e, uint8_t v) { return e->get_EnhanceLevel() == v; }, value);
}

uint16_t BagMgr::CountWithEnhanceLevelAtLeast(uint8_t value) const
{
    return CountEquip([](const TableEntryRecord* e, uint8_t v) { return e->get_EnhanceLevel() >= v; }, value);
}

uint16_t BagMgr::CountWithQuality(uint8_t value) const
{
    return CountEquip([](const TableEntryRecord* e, uint8_t v) { return e->get_Quality() == v; }, value);
}

uint16_t BagMgr::CountWithStageAtLeast(uint8_t value) const
{
    return CountEquip([](const TableEntryRecord* e, uint8_t v) { return e->get_Stage() >= v; }, value);
}

// Works on whatever the last query left in CurrentList and keeps its order, so the matching query
// has to run first.
System::ArrayOf<TableEntryRecord*>* BagMgr::FilterCurrentByQuality(uint8_t value) const
{
    EntryList* list = NewList();
    for (int32_t i = 0; i < CurrentList->GetCount(); ++i)
        if ((*CurrentList)[i]->get_Quality() == value)
            list->Add((*CurrentList)[i]);
    return ToArray(list);
}

// Marked entries are included here, unlike in the pick and flagged lists.
System::ArrayOf<TableEntryRecord*>* BagMgr::GetFreeEquipOfQuality(uint8_t value) const
{
    EntryList* list = Select(ItemsBySlot, [&](const TableEntryRecord* e) {
        return e->get_Quality() == value && IsEquipKind(e->get_Kind()) && !e->get_IsHeld();
    });
    SortStandard(list);
    return ToArray(list);
}
