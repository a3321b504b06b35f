// CatalogRules: rules that the readers of the slot-layout, guide and enumeration tables share
// over the rows DataMgr returns. Stateless; main thread (the guide resolution reads the guide
// pages).
#pragma once

#include "game/data/records/GuidePageRow.h"

#include <cstdint>

struct EnumEntryPart;
struct SlotLayoutEntry;

class CatalogRules
{
public:
    // The packed value of a layout slot: its first byte lowest, its fourth highest.
    static uint32_t SlotValue(const SlotLayoutEntry& slot);
    // The guide page that applies for a page id, a key and a step number: a page whose match
    // starts with 0 applies as it is, one matching (key, step) applies, one of that key and an
    // earlier step hands on to its next page; otherwise (or an absent page) a zeroed page. A
    // chain that comes back to a page already seen ends with a zeroed page.
    static GuidePageRow ResolveGuidePage(uint16_t pageId, uint16_t key, uint16_t step);
    // The amount an enumeration line shows for an item level: for kinds below 29 level *
    // value6 + value5, for rates floor(value5 * 0.1 + value6 * 0.1 * level) in single precision.
    static int32_t EnumEntryAmount(const EnumEntryPart& part, int32_t level);
};
