/*
 * Keeps three dictionaries that together lead from a hero template to its nodes and their details.
 * A reader takes the template's table id, uses it to get the node list, and looks up each node's
 * key for its detail. The three are stored independently and nothing checks one against another,
 * so a table id or node key may lead to no entry.
 */
#include "game/data/tables/CharacterNodeTable.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

void CharacterNode::RegisterClass(Runtime::ClassBuilder<CharacterNode>& builder)
{
    // The name and the member pointer are given separately, so renaming a member means changing
    // both.
    builder.Field("rowId", &CharacterNode::rowId);
    builder.Field("slot", &CharacterNode::slot);
    builder.Field("branch", &CharacterNode::branch);
    builder.Field("key", &CharacterNode::key);
    builder.Field("maxLevel", &CharacterNode::maxLevel);
    builder.Field("requiredLevel", &CharacterNode::requiredLevel);
    builder.Field("levelValues", &CharacterNode::levelValues);
}

void CharacterNodeDetail::RegisterClass(Runtime::ClassBuilder<CharacterNodeDetail>& builder)
{
    builder.Field("key", &CharacterNodeDetail::key);
    builder.Field("nameTextId", &CharacterNodeDetail::nameTextId);
    builder.Field("descriptionTextId", &CharacterNodeDetail::descriptionTextId);
    builder.Field("type", &CharacterNodeDetail::type);
    builder.Field("colorIndex", &CharacterNodeDetail::colorIndex);
    builder.Field("iconNumber", &CharacterNodeDetail::iconNumber);
}

CharacterNodeTable::CharacterNodeTable()
{
    // All three dictionaries are created here because the methods use them without a null test.
    lists = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, CharacterNodeList*>>();
    details = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, CharacterNodeDetail>>();
    templateTables = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, uint16_t>>();
}

void CharacterNodeTable::StoreNodeList(uint16_t tableId, CharacterNodeList* nodes)
{
    // An empty list is removed rather than stored, so GetNodeList answers null for it and readers
    // have one case to handle. A list that is kept is held by reference: later changes to the
    // caller's array show in the table.
    if (nodes == nullptr || nodes->GetLength() == 0)
        lists->Remove(tableId);
    else
        lists->Set(tableId, nodes);
}

CharacterNodeList* CharacterNodeTable::GetNodeList(uint16_t tableId) const
{
    CharacterNodeList* nodes = nullptr;
    return lists->TryGetValue(tableId, nodes) ? nodes : nullptr;
}

void CharacterNodeTable::StoreNodeDetails(System::ArrayOf<CharacterNodeDetail>* rows)
{
    // Starting from a new dictionary drops the keys of the previous store; null rows therefore
    // leave no details at all. When a key is repeated in the rows, the later row replaces the
    // earlier one.
    details = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, CharacterNodeDetail>>();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        details->Set(rows->At(i).key, rows->At(i));
}

CharacterNodeDetail CharacterNodeTable::GetNodeDetail(uint16_t key) const
{
    CharacterNodeDetail detail{};
    // A miss returns a fresh zeroed record, so the result does not depend on what the failed
    // lookup left in detail.
    return details->TryGetValue(key, detail) ? detail : CharacterNodeDetail{};
}

void CharacterNodeTable::SetTemplateNodeTable(uint16_t templateId, uint16_t tableId)
{
    templateTables->Set(templateId, tableId);
}

uint16_t CharacterNodeTable::GetTemplateNodeTable(uint16_t templateId) const
{
    uint16_t tableId = 0;
    // The answer 0 also comes back for a template stored with table id 0, so the two cases look
    // alike to the caller.
    return templateTables->TryGetValue(templateId, tableId) ? tableId : 0;
}

void CharacterNodeTable::RegisterClass(Runtime::ClassBuilder<CharacterNodeTable>& builder)
{
    builder.Field("lists", &CharacterNodeTable::lists);
    builder.Field("details", &CharacterNodeTable::details);
    builder.Field("templateTables", &CharacterNodeTable::templateTables);
}

void RegisterCharacterNodeTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<CharacterNode>(game, "", "CharacterNode");
    Runtime::RegisterValueType<CharacterNodeDetail>(game, "", "CharacterNodeDetail");
    Runtime::RegisterClass<CharacterNodeTable, System::Object>(game, "", "CharacterNodeTable");
}
