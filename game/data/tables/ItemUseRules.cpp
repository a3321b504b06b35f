/*
 * Keeps item use rules by item id and effect groups by effect id, each as a packed byte array in
 * its own field. Both stores go through one packing template, which takes the key from an overload
 * chosen by row type. The getters search the matching array and return the row by value, so
 * callers never hold a pointer into the table.
 */
#include "game/data/tables/ItemUseRules.h"

#include "game/data/tables/TableFileRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
// Another row type needs its own overload here before PackUseRuleRows can take it.
uint16_t UseRuleKeyOf(const ItemUseRuleRecord& row) { return row.itemId; }
uint16_t UseRuleKeyOf(const EffectGroupRecord& row) { return row.effectId; }

template <class Row>
System::ArrayOf<uint8_t>* PackUseRuleRows(const Row* rows, int32_t count)
{
    return TableFileRows::PackByKey(rows, count, [](const Row& row) { return UseRuleKeyOf(row); });
}
} // namespace

// Packing builds a new array and the field is then pointed at it, so a store replaces the earlier
// rules and does not add to them.
void ItemUseRules::StoreRules(const ItemUseRuleRecord* rows, int32_t count) { rules = PackUseRuleRows(rows, count); }

void ItemUseRules::StoreEffectGroups(const EffectGroupRecord* rows, int32_t count)
{
    effectGroups = PackUseRuleRows(rows, count);
}

ItemUseRuleRecord ItemUseRules::GetRule(uint16_t itemId) const
{
    return TableFileRows::FindByKey<ItemUseRuleRecord>(rules, itemId);
}

EffectGroupRecord ItemUseRules::GetEffectGroup(uint16_t effectId) const
{
    return TableFileRows::FindByKey<EffectGroupRecord>(effectGroups, effectId);
}

void ItemUseRules::RegisterClass(Runtime::ClassBuilder<ItemUseRules>& builder)
{
    builder.Field("rules", &ItemUseRules::rules);
    builder.Field("effectGroups", &ItemUseRules::effectGroups);
}

void RegisterItemUseRuleClasses()
{
    // The flag makes repeated calls harmless, so the class is registered once.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemUseRules, System::Object>(game, "", "ItemUseRules");
}
