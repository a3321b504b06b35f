// FeatureConfigRow: one row of the feature configuration table: its id, the tier row id it names
// (row 21, the timed gifts: the gift tier) and its parameter array (row 21: the final tier
// first). FeatureConfigTable holds the rows by id; Find answers a zeroed row (id 0, no
// parameters) for an id without one. ReadTable reads the table file: an int32 row count, then per
// row u16 id, u16 tier row id, a byte count and that many int32 parameters, little-endian,
// nothing after the last row; a count the bytes cannot hold, a short row, a repeated id or
// trailing bytes refuse the whole file (the rows are left as they were). Managed objects; main
// thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

class FeatureConfigRow final : public System::Object
{
public:
    FeatureConfigRow() {}

    uint16_t id = 0;
    uint16_t tierId = 0;
    System::ArrayOf<int32_t>* params = nullptr;

    // Element index of the parameters; 0 outside them.
    int32_t GetParam(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<FeatureConfigRow>& builder);
};

class FeatureConfigTable final : public System::Object
{
public:
    FeatureConfigTable();

    // A zeroed row when the id has none.
    FeatureConfigRow* Find(uint16_t id) const;
    int32_t GetCount() const;
    bool ReadTable(const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<FeatureConfigTable>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, FeatureConfigRow*>* rows = nullptr;
};
