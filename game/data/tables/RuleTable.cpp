/*
 * Packs the rule rows into a byte array ordered for lookup by key, and finds a row in it through
 * the same shared helpers. StoreRows and FindRuleRow must agree on the row type, since the array
 * itself only holds bytes.
 */
#include "game/data/tables/RuleTable.h"

#include "game/data/tables/TableFileRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

void RuleTable::StoreRows(const RuleRow* rules, int32_t count)
{
    // The lambda tells the packer which field is the key.
    rows = TableFileRows::PackByKey(rules, count, [](const RuleRow& row) { return row.key; });
}

RuleRow RuleTable::FindRuleRow(uint16_t key) const { return TableFileRows::FindByKey<RuleRow>(rows, key); }

void RuleTable::RegisterClass(Runtime::ClassBuilder<RuleTable>& builder) { builder.Field("rows", &RuleTable::rows); }

void RegisterRuleTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RuleTable, System::Object>(game, "", "RuleTable");
}
