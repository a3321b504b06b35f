/*
 * Keeps the item store of the bag and answers questions about counts, room and display text. Rows
 * from PlayerDataMgr become TableEntryRecords, which are stored twice under the same slot id: in
 * ItemsBySlot and in the group dictionary chosen by kind. A full load clears and refills
 * everything; single changes go through Put and Remove, which keep the two places in step and
 * report the held amount to PlayerProgress. NewSlotIds remembers new arrivals, so a record that is
 * built again gets its mark back.
 */
#include "game/features/bag/BagMgr.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemUseRules.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <set>

namespace
{
constexpr char kShortCountFormat[] = "x{0}";

EntryDictionary* NewDictionary()
{
    return Runtime::New<EntryDictionary>();
}
} // namespace

// The collections exist from construction on, so the store methods use them without null checks.
BagMgr::BagMgr()
{
    CurrentList = Runtime::New<EntryList>();
    NewSlotIds = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    ItemsBySlot = NewDictionary();
    GroupAItems = NewDictionary();
    GroupBItems = NewDictionary();
    OtherItems = NewDictionary();
    candidates = Runtime::New<EntryList>();
    selection = Runtime::New<EntryList>();
    layouts = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, System::ArrayOf<SlotRecord>*>>();
}

void BagMgr::OnInit()
{
}

// Made on first use and held by a GC handle, so the collector keeps it. All callers share this one
// object, so a value written to it would show up in every later miss.
TableEntryRecord* BagMgr::GetEmptyRecord()
{
    static TableEntryRecord* s_Empty = nullptr;
    if (s_Empty == nullptr)
    {
        s_Empty = Runtime::New<TableEntryRecord>();
        Runtime::GCHandle::New(s_Empty);
    }
    return s_Empty;
}

// Loading and Put both choose the group here, which is why a search for kind 116 or 194 may walk
// OtherItems alone.
EntryDictionary* BagMgr::DictionaryOf(uint8_t kind) const
{
    if (kind >= 101 && kind <= 109)
        return GroupAItems;
    if (kind >= 110 && kind <= 115)
        return GroupBItems;
    return OtherItems;
}

// The game rules read the owned amount of an item (achievements, exchanges) from the player's
// progress: the bag's held count of that id, told after every change of the store.
void BagMgr::TellOwnedAmount(uint16_t id) const
{
    // Id 0 means no item, so there is no amount to report.
    if (id != 0)
        PlayerProgress::get_Instance()->SetOwnedAmount(id, CountOfId(id));
}

void BagMgr::LoadFromPlayerData()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t count = player->GetItemRowCount();
    // Clear also reports the ids held before, so an item missing from the new rows ends with an
    // owned amount of 0.
    Clear();
    // Slot ids have 16 bits: index 65536 would wrap to 0 and collide with the first row, so the
    // loop ends at 65535.
    for (int32_t i = 0; i < count && i <= 0xFFFF; ++i)
    {
        const PlayerRowRecord row = player->GetItemRowAt(i);
        if (row.id == 0)
            continue;
        TableEntryRecord* record = TableEntryRecord::FromSlot(row, static_cast<uint16_t>(i));
        if (record->get_Id() == 0)
            continue;
        MarkNewIfListed(record);
        const uint16_t slotId = record->get_SlotId();
        // A slot id loaded twice keeps its first record.
        if (ItemsBySlot->ContainsKey(slotId))
            continue;
        ItemsBySlot->Add(slotId, record);
        DictionaryOf(record->get_Kind())->Add(slotId, record);
    }
    // Amounts are reported once the store is complete, and the set reports an id spread over
    // several slots only once. Reporting inside the loop would give partial sums.
    std::set<uint16_t> held;
    for (auto& pair : *ItemsBySlot)
        held.insert(pair.value->get_Id());
    for (uint16_t id : held)
        TellOwnedAmount(id);
}

void BagMgr::Clear()
{
    LoadedFlag = false;
    // The ids are collected before the dictionaries are emptied and reported afterwards, when
    // CountOfId finds nothing and gives 0.
    std::set<uint16_t> held;
    for (auto& pair : *ItemsBySlot)
        held.insert(pair.value->get_Id());
    ItemsBySlot->Clear();
    GroupAItems->Clear();
    GroupBItems->Clear();
    OtherItems->Clear();
    CurrentList->Clear();
    NewSlotIds->Clear();
    for (uint16_t id : held)
        TellOwnedAmount(id);
}

// Builds from the row passed in, not from the player data. Unlike RefreshSlot, an empty row leaves
// the slot's present record in place.
void BagMgr::CreateAndPut(const PlayerRowRecord& slot, uint16_t slotId)
{
    if (slot.id == 0)
        return;
    TableEntryRecord* record = TableEntryRecord::FromSlot(slot, slotId);
    if (record->get_Id() == 0)
        return;
    MarkNewIfListed(record);
    Put(record);
}

// Reads the row from the player data, so that must be up to date before the call.
void BagMgr::RefreshSlot(uint16_t slotId)
{
    const PlayerRowRecord row = PlayerDataMgr::get_Instance()->GetItemRowAt(slotId);
    TableEntryRecord* record = row.id == 0 ? nullptr : TableEntryRecord::FromSlot(row, slotId);
    if (record == nullptr || record->get_Id() == 0)
    {
        Remove(slotId);
        return;
    }
    MarkNewIfListed(record);
    Put(record);
}

void BagMgr::Put(TableEntryRecord* record)
{
    if (record == nullptr)
        return;
    const uint16_t slotId = record->get_SlotId();
    // Remove comes first because the slot may hold a record of another kind, in another group, and
    // Add needs a free key. It also reports the old item: if slot 7 changes from id 20 to id 30,
    // Remove updates the amount of 20 and the last line here that of 30.
    Remove(slotId);
    ItemsBySlot->Add(slotId, record);
    DictionaryOf(record->get_Kind())->Add(slotId, record);
    TellOwnedAmount(record->get_Id());
}

// The record is looked up before it is erased, since its id is needed for the report. All three
// groups are tried, so the kind need not be known. CurrentList is not touched and can still hold
// the record.
void BagMgr::Remove(uint16_t slotId)
{
    TableEntryRecord* held = nullptr;
    const bool found = ItemsBySlot->TryGetValue(slotId, held);
    ItemsBySlot->Remove(slotId);
    GroupAItems->Remove(slotId);
    GroupBItems->Remove(slotId);
    OtherItems->Remove(slotId);
    if (found && held != nullptr)
        TellOwnedAmount(held->get_Id());
}

void BagMgr::MarkNewIfListed(TableEntryRecord* record)
{
    if (record != nullptr && NewSlotIds->Contains(record->get_SlotId()))
        record->set_IsNew(true);
}

void BagMgr::AddNewSlotId(uint16_t slotId)
{
    NewSlotIds->Add(slotId);
}

// The slot leaves the list as well as the record losing its flag; otherwise the next RefreshSlot
// would mark it new again.
void BagMgr::MarkSeen(TableEntryRecord* record)
{
    if (record == nullptr)
        return;
    NewSlotIds->Remove(record->get_SlotId());
    record->set_IsNew(false);
    Put(record);
}

void BagMgr::ClearNewFlags()
{
    // Put removes and adds dictionary entries, so the walk runs over an array of the values
    // instead of the dictionary itself.
    System::ArrayOf<TableEntryRecord*>* items = ItemsBySlot->GetValues();
    for (int32_t i = 0; i < items->GetLength(); ++i)
    {
        TableEntryRecord* item = items->At(i);
        if (item->get_IsNew())
        {
            item->set_IsNew(false);
            Put(item);
        }
    }
    NewSlotIds->Clear();
}

TableEntryRecord* BagMgr::GetItem(uint16_t slotId) const
{
    TableEntryRecord* record = nullptr;
    if (ItemsBySlot->TryGetValue(slotId, record) && record != nullptr)
        return record;
    return GetEmptyRecord();
}

bool BagMgr::HasId(uint16_t id) const
{
    for (auto& pair : *ItemsBySlot)
        if (pair.value->get_Id() == id)
            return true;
    return false;
}

// Walks the whole store. Two stacks of 200 and 100 give 300; two pieces of equipment with the same
// id give 2, whatever their Count.
uint16_t BagMgr::CountOfId(uint16_t id) const
{
    uint16_t sum = 0;
    for (auto& pair : *ItemsBySlot)
        if (pair.value->get_Id() == id)
            sum = static_cast<uint16_t>(sum + (IsEquipKind(pair.value->get_Kind()) ? 1 : pair.value->get_Count()));
    return sum;
}

// Adds Count for equipment too, unlike CountOfId.
uint16_t BagMgr::CountOfKind(uint8_t kind) const
{
    uint16_t sum = 0;
    for (auto& pair : *ItemsBySlot)
        if (pair.value->get_Kind() == kind)
            sum = static_cast<uint16_t>(sum + pair.value->get_Count());
    return sum;
}

uint32_t BagMgr::CountOfKindWithUse(uint8_t kind, uint16_t useValue) const
{
    System::ArrayOf<TableEntryRecord*>* items = GetByKind(kind);
    uint32_t count = 0;
    for (int32_t i = 0; items != nullptr && i < items->GetLength(); ++i)
    {
        const TableEntryRecord* item = items->At(i);
        if (item != nullptr && DataMgr::get_Instance()->GetItem(item->get_Id()).value12 == useValue)
            count += item->get_Count();
    }
    return count;
}

int32_t BagMgr::GetItemCount() const
{
    return ItemsBySlot->GetCount();
}

// Compares occupied slots, not item amounts; a bag holding more records than its capacity also
// counts as full.
bool BagMgr::IsFull() const
{
    return GetItemCount() >= PlayerDataMgr::get_Instance()->GetBagCapacity();
}

// With capacity 50 and 45 records the answer is 5. With 55 records the base is used up and the
// extended capacity of 62 counts, which gives 7.
int32_t BagMgr::GetFreeSlots() const
{
    const int32_t n = GetItemCount();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t capacity = player->GetBagCapacity();
    const int32_t extended = static_cast<uint16_t>(capacity + kExtraCapacity);
    if (capacity - n > 0)
        return capacity - n;
    if (extended - n > 0)
        return extended - n;
    return n;
}

bool BagMgr::WouldOverflow(uint16_t id, int32_t amount) const
{
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row;
    if (data->GetItemTable() == nullptr || !data->TryGetItem(id, row))
        return true;
    // The sums use 64 bits, so a large amount cannot overflow them.
    const int64_t capacity = PlayerDataMgr::get_Instance()->GetBagCapacity();
    const int64_t n = GetItemCount();
    // Each piece of equipment needs its own slot: 48 records and 3 more pieces exceed a capacity
    // of 50.
    if (IsEquipKind(row.type))
        return capacity < amount + n;
    System::ArrayOf<TableEntryRecord*>* same = GetById(id);
    if (same->GetLength() == 0)
        return n >= capacity;
    // GetById sorts by Count ascending, so the first record is the smallest stack.
    const int64_t m = same->At(0)->get_Count();
    if (amount + m < kStackLimit)
        return false;
    // A stack of 200 plus 100 makes 300, and 300 / 255 gives 1 further slot; with 50 of 50 slots
    // taken that overflows.
    const int64_t extra = (amount + m) / kStackLimit;
    return capacity < extra + n;
}

uint8_t BagMgr::RoomForId(uint16_t id) const
{
    if (!WouldOverflow(id, kStackLimit) || !HasId(id))
        return kStackLimit;
    System::ArrayOf<TableEntryRecord*>* same = GetById(id);
    if (same->GetLength() == 0)
        return 0;
    // What the smallest stack can still take: 55 for a stack of 200.
    return static_cast<uint8_t>(kStackLimit - same->At(0)->get_Count());
}

bool BagMgr::AnyKind116Complete() const
{
    for (auto& pair : *OtherItems)
    {
        const TableEntryRecord* item = pair.value;
        // The test for a needed count above 0 must precede the division. A count of 25 with 20
        // needed gives 1, a complete stack; 19 gives 0.
        if (item->get_Kind() == 116 && item->get_NeededCount() > 0 && item->get_Count() / item->get_NeededCount() >= 1)
            return true;
    }
    return false;
}

bool BagMgr::HasCombinable() const
{
    // A single kind-194 record is enough, whatever its count.
    for (auto& pair : *OtherItems)
        if (pair.value->get_Kind() == 194)
            return true;
    EntryList* list = GetKind116Sorted();
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        const TableEntryRecord* item = (*list)[i];
        // Also guards the division below. AnyKind116Complete skips such a record and goes on, so
        // the two methods can give different answers for the same bag.
        if (item->get_NeededCount() == 0)
            return false;
        if (item->get_Count() / item->get_NeededCount() >= 1)
            return true;
    }
    return false;
}

System::String* BagMgr::FormatCountText(uint8_t kind, int32_t amount)
{
    if (kind == TableEntryRecord::kSetKind)
    {
        // The set text shows one more than the amount, at most 5: amount 0 shows 1, 2 shows 3 and
        // 9 shows 5. The zero test below therefore does not apply to sets.
        const int32_t shown = amount + 1 < kCountTextLimit ? amount + 1 : kCountTextLimit;
        return System::StringFormatter::Format(TextUtil::GetText(kSetCountText),
                                               {Runtime::Box<uint8_t>(static_cast<uint8_t>(shown))});
    }
    if (amount == 0)
        return TextUtil::GetEmptyText();
    // An amount of 12 gives "x12".
    return System::StringFormatter::Format(kShortCountFormat, {Runtime::Box<int32_t>(amount)});
}

// Equipment and sets get an empty text here, as does a null record, so a caller may pass an empty
// place.
System::String* BagMgr::GetCountText(const TableEntryRecord* record)
{
    if (record == nullptr || IsEquipKind(record->get_Kind()) || record->get_Kind() == TableEntryRecord::kSetKind)
        return TextUtil::GetEmptyText();
    return GameUtil::FormatTenThousands(record->get_Count());
}

// Each name is a string separate from the member pointer, so renaming a member does not change the
// registered name.
void BagMgr::RegisterClass(Runtime::ClassBuilder<BagMgr>& builder)
{
    builder.Field("LoadedFlag", &BagMgr::LoadedFlag);
    builder.Field("CurrentList", &BagMgr::CurrentList);
    builder.Field("NewSlotIds", &BagMgr::NewSlotIds);
    builder.Field("ItemsBySlot", &BagMgr::ItemsBySlot);
    builder.Field("GroupAItems", &BagMgr::GroupAItems);
    builder.Field("GroupBItems", &BagMgr::GroupBItems);
    builder.Field("OtherItems", &BagMgr::OtherItems);
    builder.Field("pickIndex", &BagMgr::pickIndex);
    builder.Field("windowKind", &BagMgr::windowKind);
    builder.Field("candidates", &BagMgr::candidates);
    builder.Field("currentItem", &BagMgr::currentItem);
    builder.Field("slotItem", &BagMgr::slotItem);
    builder.Field("role", &BagMgr::role);
    builder.Field("slot", &BagMgr::slot);
    builder.Field("editOpen", &BagMgr::editOpen);
    builder.Field("layouts", &BagMgr::layouts);
    builder.Field("selection", &BagMgr::selection);
    builder.Field("openedCount", &BagMgr::openedCount);
    builder.Field("openedPending", &BagMgr::openedPending);
    builder.Field("expansionUsed", &BagMgr::expansionUsed);
    builder.Field("expansionLimit", &BagMgr::expansionLimit);
    builder.Field("expansionCost", &BagMgr::expansionCost);
    builder.Field("listSourceA", &BagMgr::listSourceA);
    builder.Field("listSourceB", &BagMgr::listSourceB);
}

void RegisterBagClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations run, so a repeated call returns at once. The flag has no lock
    // and relies on the main thread.
    s_Registered = true;
    RegisterAffinityTableClasses();
    RegisterItemUseRuleClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<SlotRecord>(game, "", "SlotRecord");
    Runtime::RegisterClass<BagMgr, System::Object>(game, "", "BagMgr");
}
