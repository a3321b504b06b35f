// BagMgr: the records of several kinds at once, in the order of the requested kinds; the kind
// ranges; moving a record to the front of the current list and refreshing one changed item.
#include "game/windows/bag/BagMgr.h"

#include "game/data/player/PlayerRowRecord.h"
#include "game/windows/items/TableEntryRecord.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/Throw.h"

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

template <class T>
EntryList* BagMgr::GetEntriesOfKinds(System::Collections::Generic::List<T>* kinds) const
{
    if (kinds == nullptr)
        Runtime::ThrowNullReference();
    EntryList* result = Runtime::New<EntryList>();
    // The count is read again before every pass.
    for (int32_t i = 0; i < kinds->GetCount(); ++i)
    {
        // The conversion fails only once a record is compared: not for an empty store.
        if (ItemsBySlot->GetCount() == 0)
            continue;
        const uint8_t kind = KindByte(static_cast<int64_t>((*kinds)[i]));
        for (auto& pair : *ItemsBySlot)
            if (pair.value->get_Kind() == kind)
                result->Add(pair.value);
    }
    return result;
}

template EntryList* BagMgr::GetEntriesOfKinds<int32_t>(System::Collections::Generic::List<int32_t>*) const;
template EntryList* BagMgr::GetEntriesOfKinds<uint8_t>(System::Collections::Generic::List<uint8_t>*) const;
