// CatalogRules: rules that the readers of the slot-layout and enumeration tables share over the
// rows DataMgr returns (the guide's steps are followed by GuideMgr::FindStep). Stateless; main
// thread.
#pragma once

#include <cstdint>

struct EnumEntryPart;
struct SlotLayoutEntry;

class CatalogRules
{
public:
    // The packed value of a layout slot: its first byte lowest, its fourth highest.
    static uint32_t SlotValue(const SlotLayoutEntry& slot);
    // The amount an enumeration line shows for an item level: for kinds below 29 level *
    // value6 + value5, for rates floor(value5 * 0.1 + value6 * 0.1 * level) in single precision.
    static int32_t EnumEntryAmount(const EnumEntryPart& part, int32_t level);
};
