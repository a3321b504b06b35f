/*
 * Keeps two tables that are served by one pair of helpers. Both setters widen their value to 32
 * bits and go through StoreValue; both getters come back through FindValue and narrow the result.
 * The narrowing loses nothing, since the setters' parameter types limit what each table can hold.
 */
#include "game/windows/playervars/PairValueMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
using ValueTable = System::Collections::Generic::Dictionary<uint32_t, uint32_t>;

// Takes the pointer by reference, so that the table made on the first store lands in the caller's
// member.
void StoreValue(ValueTable*& table, uint32_t id, uint32_t value)
{
    if (table == nullptr)
        table = Runtime::New<ValueTable>();
    table->Set(id, value);
}

bool FindValue(const ValueTable* table, uint32_t id, uint32_t& value)
{
    // Covers the null table, where the short-circuit below skips TryGetValue.
    value = 0;
    return table != nullptr && table->TryGetValue(id, value);
}
} // namespace

void PairValueMgr::SetByteValue(uint32_t id, uint8_t value)
{
    StoreValue(byteValues, id, value);
}

void PairValueMgr::SetWordValue(uint32_t id, uint16_t value)
{
    StoreValue(wordValues, id, value);
}

bool PairValueMgr::TryGetByteValue(uint32_t id, uint8_t& value) const
{
    uint32_t stored = 0;
    const bool found = FindValue(byteValues, id, stored);
    value = static_cast<uint8_t>(stored);
    return found;
}

bool PairValueMgr::TryGetWordValue(uint32_t id, uint16_t& value) const
{
    uint32_t stored = 0;
    const bool found = FindValue(wordValues, id, stored);
    value = static_cast<uint16_t>(stored);
    return found;
}

void PairValueMgr::RegisterClass(Runtime::ClassBuilder<PairValueMgr>& builder)
{
    builder.Field("byteValues", &PairValueMgr::byteValues);
    builder.Field("wordValues", &PairValueMgr::wordValues);
}
