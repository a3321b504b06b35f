/*
 * Creates, fills, frees and streams the records that hold animated values, with one array per kind
 * of value. The entries of a layout are counted by kind, the counts size the arrays of a value,
 * mask or weight record, and the arrays get a neutral starting value. A value is then found
 * through its entry's kind and slot index, so a layout that was read together with its values
 * needs the fit check at the end before its indices can be relied on. A record goes back to the
 * allocator it was created from.
 */
#include "engine/modules/animation/runtime/ValueArray.h"

namespace quorvin
{

void ValueConstant::Transfer(ConstantTransfer& t)
{
    TransferUInt32(t, "m_ID", m_ID);
    TransferUInt32(t, "m_TypeID", m_TypeID);
    TransferUInt32(t, "m_Type", m_Type);
    TransferUInt32(t, "m_Index", m_Index);
}

void ValueArrayConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_ValueArray", m_ValueArray);
}

void ValueArray::Transfer(ConstantTransfer& t)
{
    // The calls run in stored order, so reordering them would misread existing data. Bools take
    // one byte each and can end off a four-byte boundary, for example after 3 of them, so the
    // stream is realigned before the ints.
    TransferArray(t, "m_BoolValues", m_BoolValues);
    TransferAlign(t);
    TransferArray(t, "m_IntValues", m_IntValues);
    TransferArray(t, "m_FloatValues", m_FloatValues);
    TransferArray(t, "m_PositionValues", m_PositionValues);
    TransferArray(t, "m_QuaternionValues", m_QuaternionValues);
    TransferArray(t, "m_ScaleValues", m_ScaleValues);
}

// Counts entries, not slot indices: the types float, float, trigger, bool give 2 floats and 2
// bools. An array sized this way covers an entry only if the entry's index is below the count of
// its kind. A null constant gives zero counts.
ValueCounts CountValues(const ValueArrayConstant* constant)
{
    ValueCounts counts;
    if (constant == nullptr)
        return counts;
    for (uint32_t i = 0; i < constant->m_ValueArray.size(); ++i)
    {
        switch (constant->m_ValueArray[i].m_Type)
        {
        case kFloatType: ++counts.floats; break;
        case kIntType: ++counts.ints; break;
        case kBoolType:
        case kTriggerType: ++counts.bools; break;
        case kPositionType: ++counts.positions; break;
        case kQuaternionType: ++counts.quaternions; break;
        case kScaleType: ++counts.scales; break;
        default: break;
        }
    }
    return counts;
}

// Bools and triggers report the same array, so a trigger's index is a position among both.
uint32_t GetSlotCount(const ValueArray& array, uint32_t type)
{
    switch (type)
    {
    case kFloatType: return array.m_FloatValues.size();
    case kIntType: return array.m_IntValues.size();
    case kBoolType:
    case kTriggerType: return array.m_BoolValues.size();
    case kPositionType: return array.m_PositionValues.size();
    case kQuaternionType: return array.m_QuaternionValues.size();
    case kScaleType: return array.m_ScaleValues.size();
    default: return 0;
    }
}

namespace
{
// The starting value is passed in because the neutral value differs by kind. The slot owns the
// elements until FreeSlot returns them.
template <class T>
void AllocateSlot(BlobArray<T>& slot, uint32_t count, const T& initial, memory::Allocator& allocator)
{
    T* elements = memory::NewArray<T>(allocator, count);
    for (uint32_t i = 0; elements != nullptr && i < count; ++i)
        elements[i] = initial;
    slot.Set(elements, count);
}

template <class T>
void FreeSlot(BlobArray<T>& slot, memory::Allocator& allocator)
{
    // A slot with null data has nothing to return. Clearing the slot afterwards drops the stale
    // pointer, so a second call does nothing.
    if (!slot.m_Data.IsNull())
        allocator.Deallocate(slot.data());
    slot.Set(nullptr, 0);
}

// One template serves value, mask and weight records because their slots share names. The slots go
// first, since their pointers are stored inside the record.
template <class Record>
void FreeSlots(Record* record, memory::Allocator& allocator)
{
    FreeSlot(record->m_BoolValues, allocator);
    FreeSlot(record->m_IntValues, allocator);
    FreeSlot(record->m_FloatValues, allocator);
    FreeSlot(record->m_PositionValues, allocator);
    FreeSlot(record->m_QuaternionValues, allocator);
    FreeSlot(record->m_ScaleValues, allocator);
    allocator.Deallocate(record);
}
} // namespace

// Gives null if the record itself can't be allocated. A null constant gives a record with empty
// slots.
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    ValueArray* array = memory::New<ValueArray>(allocator);
    if (array == nullptr)
        return nullptr;
    const ValueCounts counts = CountValues(constant);
    AllocateSlot(array->m_BoolValues, counts.bools, false, allocator);
    AllocateSlot(array->m_IntValues, counts.ints, int32_t(0), allocator);
    AllocateSlot(array->m_FloatValues, counts.floats, 0.0f, allocator);
    // Position 0, the identity rotation (w last) and scale 1 together mean an unmoved transform,
    // so values that nothing writes stay harmless to a pose.
    AllocateSlot(array->m_PositionValues, counts.positions, float4(0, 0, 0, 0), allocator);
    AllocateSlot(array->m_QuaternionValues, counts.quaternions, float4(0, 0, 0, 1), allocator);
    AllocateSlot(array->m_ScaleValues, counts.scales, float4(1, 1, 1, 1), allocator);
    return array;
}

void DestroyValueArray(ValueArray* array, memory::Allocator& allocator)
{
    if (array != nullptr)
        FreeSlots(array, allocator);
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    ValueArrayMask* mask = memory::New<ValueArrayMask>(allocator);
    if (mask == nullptr)
        return nullptr;
    // The flags start false, so a new mask can serve as the output mask of AccumulateValueArray
    // without being filled first.
    const ValueCounts counts = CountValues(constant);
    AllocateSlot(mask->m_IntValues, counts.ints, false, allocator);
    AllocateSlot(mask->m_FloatValues, counts.floats, false, allocator);
    AllocateSlot(mask->m_PositionValues, counts.positions, false, allocator);
    AllocateSlot(mask->m_QuaternionValues, counts.quaternions, false, allocator);
    AllocateSlot(mask->m_ScaleValues, counts.scales, false, allocator);
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (mask != nullptr)
        FreeSlots(mask, allocator);
}

ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    ValueArrayWeight* weights = memory::New<ValueArrayWeight>(allocator);
    if (weights == nullptr)
        return nullptr;
    // Like the mask, the weights have no bool slot, because bools are not blended by weight.
    const ValueCounts counts = CountValues(constant);
    AllocateSlot(weights->m_IntValues, counts.ints, 0.0f, allocator);
    AllocateSlot(weights->m_FloatValues, counts.floats, 0.0f, allocator);
    AllocateSlot(weights->m_PositionValues, counts.positions, 0.0f, allocator);
    AllocateSlot(weights->m_QuaternionValues, counts.quaternions, 0.0f, allocator);
    AllocateSlot(weights->m_ScaleValues, counts.scales, 0.0f, allocator);
    return weights;
}

void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator)
{
    if (weights != nullptr)
        FreeSlots(weights, allocator);
}

ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = memory::New<ValueArrayConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    ValueConstant* entries = memory::NewArray<ValueConstant>(allocator, count);
    for (uint32_t i = 0; entries != nullptr && i < count; ++i)
    {
        // The IDs keep their default of 0, and the slot index equals the entry's position: type 1
        // with count 3 gives float slots 0, 1 and 2.
        entries[i].m_Type = type;
        entries[i].m_Index = i;
    }
    constant->m_ValueArray.Set(entries, count);
    return constant;
}

ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant* source, uint32_t count,
                                           memory::Allocator& allocator)
{
    ValueArrayConstant* constant = memory::New<ValueArrayConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    // A null source counts as having no entries, and the copy is never longer than the source:
    // asking for 5 of 3 entries gives 3. Slot indices are copied unchanged, so the copy still
    // addresses arrays laid out for the source.
    const uint32_t available = source != nullptr ? source->m_ValueArray.size() : 0;
    const uint32_t n = count < available ? count : available;
    ValueConstant* entries = memory::NewArray<ValueConstant>(allocator, n);
    for (uint32_t i = 0; entries != nullptr && i < n; ++i)
        entries[i] = source->m_ValueArray[i];
    constant->m_ValueArray.Set(entries, n);
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The entries are freed before the record that holds the pointer to them.
    if (!constant->m_ValueArray.m_Data.IsNull())
        allocator.Deallocate(constant->m_ValueArray.data());
    allocator.Deallocate(constant);
}

bool ValueIndicesFit(const ValueArrayConstant& constant, const ValueArray& values)
{
    for (uint32_t i = 0; i < constant.m_ValueArray.size(); ++i)
    {
        const ValueConstant& entry = constant.m_ValueArray[i];
        // Kinds without a slot are passed over, because GetSlotCount gives 0 for them and any
        // index would fail. For the rest, an index equal to the count is already outside: with 4
        // floats, 3 fits and 4 does not.
        const bool hasSlot = entry.m_Type == kFloatType || entry.m_Type == kIntType || entry.m_Type == kBoolType ||
                             entry.m_Type == kTriggerType || entry.m_Type == kPositionType ||
                             entry.m_Type == kQuaternionType || entry.m_Type == kScaleType;
        if (hasSlot && entry.m_Index >= GetSlotCount(values, entry.m_Type))
            return false;
    }
    return true;
}

} // namespace quorvin
