/*
 * Parses the feature configuration table from raw bytes and answers lookups by row id. ReadTable
 * builds a complete new dictionary and swaps it in as its last step, while Find and GetParam fall
 * back to zeroes for what is not there.
 */
#include "game/features/gifts/FeatureConfigRow.h"

#include "game/features/trackers/TableBytes.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
// The fixed part of a configuration row: id, tier row id, parameter count.
constexpr size_t kConfigRowHead = 5;
} // namespace

int32_t FeatureConfigRow::GetParam(int32_t index) const
{
    return params != nullptr && index >= 0 && index < params->GetLength() ? params->Data()[index] : 0;
}

void FeatureConfigRow::RegisterClass(Runtime::ClassBuilder<FeatureConfigRow>& builder)
{
    builder.Field("id", &FeatureConfigRow::id, Runtime::kFieldPublic);
    builder.Field("tierId", &FeatureConfigRow::tierId, Runtime::kFieldPublic);
    builder.Field("params", &FeatureConfigRow::params, Runtime::kFieldPublic);
}

FeatureConfigTable::FeatureConfigTable()
{
    rows = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, FeatureConfigRow*>>();
}

FeatureConfigRow* FeatureConfigTable::Find(uint16_t id) const
{
    FeatureConfigRow* row = nullptr;
    // The zeroed row is made anew for each miss and is not stored, so GetCount stays the same and
    // writing to it changes no table row.
    if (!rows->TryGetValue(id, row))
        row = Runtime::New<FeatureConfigRow>();
    return row;
}

int32_t FeatureConfigTable::GetCount() const
{
    return rows->GetCount();
}

bool FeatureConfigTable::ReadTable(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr)
        return false;
    TableBytes reader(bytes, length);
    if (!reader.Has(4))
        return false;
    const int32_t count = static_cast<int32_t>(reader.U32());
    // Dividing the bytes left avoids a product that could overflow and bounds the loop beforehand.
    // With 23 bytes left at most 4 heads fit, so a count of 5 is refused.
    if (count < 0 || static_cast<size_t>(count) > reader.Left() / kConfigRowHead)
        return false;
    auto* read = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, FeatureConfigRow*>>();
    for (int32_t i = 0; i < count; ++i)
    {
        // Tested again for each row, since the parameters of earlier rows use up bytes that the
        // count test took as free.
        if (!reader.Has(kConfigRowHead))
            return false;
        auto* row = Runtime::New<FeatureConfigRow>();
        row->id = reader.U16();
        row->tierId = reader.U16();
        const uint8_t params = reader.U8();
        // Three parameters need 12 bytes. A repeated id is caught here because Dictionary's Add
        // throws on a key it already holds.
        if (!reader.Has(static_cast<size_t>(params) * 4) || read->ContainsKey(row->id))
            return false;
        row->params = System::ArrayOf<int32_t>::New(params);
        for (uint8_t p = 0; p < params; ++p)
            row->params->Data()[p] = static_cast<int32_t>(reader.U32());
        read->Add(row->id, row);
    }
    if (reader.Left() != 0)
        return false;
    rows = read;
    return true;
}

void FeatureConfigTable::RegisterClass(Runtime::ClassBuilder<FeatureConfigTable>& builder)
{
    builder.Field("rows", &FeatureConfigTable::rows);
}
