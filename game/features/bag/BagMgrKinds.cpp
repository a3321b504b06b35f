// BagMgr: the records of several kinds at once, in the order of the requested kinds; the kind
// ranges; moving a record to the front of the current list and refreshing one changed item.
#include "game/features/bag/BagMgr.h"

#include "game/data/player/PlayerRowRecord.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// The kind a requested value names, as the class library's checked conversion to a byte gives it.
uint8_t KindByte(int64_t value)
{
    if (value < 0 || value > 255)
        Runtime::ThrowOverflow("Value was either too large or too small for an unsigned byte.");
    return static_cast<uint8_t>(value);
}
} // namespace

bool BagMgr::InEnumRange(uint32_t value, EntryKind low, EntryKind high)
{
    if (KindByte(static_cast<int64_t>(low)) > value)
        return false;
    return KindByte(static_cast<int64_t>(high)) >= value;
}

TableEntryRecord* BagMgr::BringToFront(uint16_t slotId)
{
    TableEntryRecord* record = GetItem(slotId);
    if (record->get_Id() == 0)
        return record;
    CurrentList->Remove(record);
    CurrentList->Insert(0, record);
    return record;
}

void BagMgr::RefreshItemEntry(const PlayerRowRecord& item, int32_t slot)
{
    if (item.id == 0 || slot < 0 || slot > 0xFFFF)
        return;
    TableEntryRecord* record = TableEntryRecord::FromSlot(item, static_cast<uint16_t>(slot));
    if (record == nullptr || record->get_Id() == 0)
        return;
    MarkNewIfListed(record);
    Put(record);
}

System::ArrayOf<TableEntryRecord*>* BagMgr::StoreValues() const
{
    if (storeValues == nullptr || storeValuesVersion != ItemsBySlot->GetVersion())
    {
        storeValues = ItemsBySlot->GetValues();
        storeKinds = System::ArrayOf<uint8_t>::New(storeValues->GetLength());
        for (int32_t i = 0; i < storeValues->GetLength(); ++i)
            storeKinds->At(i) = storeValues->At(i)->get_Kind();
        storeValuesVersion = ItemsBySlot->GetVersion();
    }
    return storeValues;
}

template <class T>
EntryList* BagMgr::GetEntriesOfKinds(System::Collections::Generic::List<T>* kinds) const
{
    if (kinds == nullptr)
        Runtime::ThrowNullReference();
    EntryList* result = Runtime::New<EntryList>();
    const int32_t requested = kinds->GetCount();
    // The conversion fails only once a record is compared: not for an empty store.
    if (requested == 0 || ItemsBySlot->GetCount() == 0)
        return result;
    // Requested position j of each kind, chained for a kind asked for more than once: two walks
    // of the store's records (counting, then filling each position's run in the store's order)
    // give every kind's records in the requested order.
    int32_t first[256];
    std::fill(std::begin(first), std::end(first), -1);
    // The scratch arrays are kept between selections (main thread): no allocation but the result's.
    static std::vector<int32_t> next;
    static std::vector<int32_t> offsets;
    static std::vector<TableEntryRecord*> selected;
    next.assign(requested, -1);
    offsets.assign(requested + 1, 0);
    for (int32_t j = requested - 1; j >= 0; --j)
    {
        const uint8_t kind = KindByte(static_cast<int64_t>((*kinds)[j]));
        next[j] = first[kind];
        first[kind] = j;
    }
    System::ArrayOf<TableEntryRecord*>* values = StoreValues();
    TableEntryRecord* const* records = values->Data();
    const uint8_t* recordKinds = storeKinds->Data();
    const int32_t count = values->GetLength();
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = first[recordKinds[i]]; j >= 0; j = next[j])
            ++offsets[j + 1];
    for (int32_t j = 0; j < requested; ++j)
        offsets[j + 1] += offsets[j];
    const int32_t total = offsets[requested];
    selected.resize(static_cast<size_t>(total));
    TableEntryRecord** out = selected.data();
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = first[recordKinds[i]]; j >= 0; j = next[j])
            out[offsets[j]++] = records[i];
    // One array of exactly the selection's length, filled in one step.
    result->AssignRange(out, total);
    return result;
}

template EntryList* BagMgr::GetEntriesOfKinds<int32_t>(System::Collections::Generic::List<int32_t>*) const;
template EntryList* BagMgr::GetEntriesOfKinds<uint8_t>(System::Collections::Generic::List<uint8_t>*) const;
