// Value arrays: the animated quantities of an evaluation and the parameters of a controller.
// A `ValueArrayConstant` is the layout (one `ValueConstant` per value: its name ID, kind and slot);
// a `ValueArray` holds the values, one array per kind; a `ValueArrayMask` marks the values a node
// wrote; a `ValueArrayWeight` holds one weight per value. Records follow the runtime's create and
// destroy convention (Memory.h); the constants are read-only after they are read.
#pragma once

#include "engine/modules/animation/runtime/ConstantTransfer.h"

#include <cstdint>

namespace quorvin
{

// `ValueConstant::m_Type`.
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kNoneType = 10,
};

struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = kNoneType;
    uint32_t m_Index = 0;

    static constexpr const char* kTypeName = "ValueConstant";
    static constexpr size_t kMinimumStoredBytes = 16;
    void Transfer(ConstantTransfer& t);
};

struct ValueArrayConstant
{
    BlobArray<ValueConstant> m_ValueArray;

    static constexpr const char* kTypeName = "ValueArrayConstant";
    static constexpr size_t kMinimumStoredBytes = 4;
    void Transfer(ConstantTransfer& t);
};

struct ValueArray
{
    BlobArray<bool> m_BoolValues;
    BlobArray<int32_t> m_IntValues;
    BlobArray<float> m_FloatValues;
    BlobArray<float4> m_PositionValues;
    BlobArray<float4> m_QuaternionValues;
    BlobArray<float4> m_ScaleValues;

    static constexpr const char* kTypeName = "ValueArray";
    static constexpr size_t kMinimumStoredBytes = 24;
    void Transfer(ConstantTransfer& t);
};

// One byte (true = present) per value of the int, float, position, rotation and scale slots; the
// bool slot is always empty.
struct ValueArrayMask
{
    BlobArray<bool> m_BoolValues;
    BlobArray<bool> m_IntValues;
    BlobArray<bool> m_FloatValues;
    BlobArray<bool> m_PositionValues;
    BlobArray<bool> m_QuaternionValues;
    BlobArray<bool> m_ScaleValues;
};

struct ValueArrayWeight
{
    BlobArray<float> m_BoolValues;
    BlobArray<float> m_IntValues;
    BlobArray<float> m_FloatValues;
    BlobArray<float> m_PositionValues;
    BlobArray<float> m_QuaternionValues;
    BlobArray<float> m_ScaleValues;
};

// The slot counts a constant's entries give (types 4 and 9 count as bools; others no slot).
struct ValueCounts
{
    uint32_t bools = 0;
    uint32_t ints = 0;
    uint32_t floats = 0;
    uint32_t positions = 0;
    uint32_t quaternions = 0;
    uint32_t scales = 0;
};
ValueCounts CountValues(const ValueArrayConstant* constant);
// The slot count of `array` for kind `type` (0 for kinds without a slot).
uint32_t GetSlotCount(const ValueArray& array, uint32_t type);

ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* array, memory::Allocator& allocator);
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator);
// `count` entries {0, 0, type, i}.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant* source, uint32_t count,
                                           memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);

// Value constants and arrays hold no index of their own that a read could check.
inline const char* FindBadIndex(const ValueArrayConstant&)
{
    return nullptr;
}
inline const char* FindBadIndex(const ValueArray&)
{
    return nullptr;
}

// Whether every entry's slot index lies inside `values` (for a constant read with its values).
bool ValueIndicesFit(const ValueArrayConstant& constant, const ValueArray& values);

} // namespace quorvin
