// ExchangeRules: an exchange entry's requirements are met when the player owns at least amount
// of each of the four requirement items whose itemId is not 0, and, for kind 88 with a non-zero
// extraItemId, at least extraAmount of that item too (other kinds ignore the extra item). An
// entry without a tested condition is met. FindSingleByFirstItem answers the one exchange whose
// first requirement is the item (0 when none or several match). Static; main thread.
#pragma once

#include <cstdint>

class DataMgr;
struct ExchangeRow;

class ExchangeRules
{
public:
    static constexpr uint8_t kExtraItemKind = 88;

    static bool RequirementsMet(const ExchangeRow& row);
    static uint16_t FindSingleByFirstItem(const DataMgr& data, uint16_t itemId);
};
