#include "game/lib/json/schema/SchemaCheckModel.h"

#include "game/lib/json/TextKit.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Json
{
namespace
{
template <class T>
std::optional<T> SchemaSmallerOf(std::optional<T> a, std::optional<T> b)
{
    if (!a.has_value())
        return b;
    if (!b.has_value())
        return a;
    return std::min(*a, *b);
}

bool SchemaListHolds(SchemaList* schemas, SchemaDocument* schema)
{
    for (int32_t i = 0; i < schemas->GetCount(); ++i)
    {
        if (schemas->Get(i) == schema)
            return true;
    }
    return false;
}

template <class V>
System::Collections::Generic::Dictionary<System::String*, V>* CopySchemaNodeMap(System::Collections::Generic::Dictionary<System::String*, V>* map)
{
    auto* copy = Runtime::New<System::Collections::Generic::Dictionary<System::String*, V>>();
    System::ArrayOf<System::String*>* keys = map->GetKeys();
    System::ArrayOf<V>* values = map->GetValues();
    for (int32_t i = 0; i < keys->GetLength(); ++i)
        copy->Add(keys->Data()[i], values->Data()[i]);
    return copy;
}

void CombineIntoModel(SchemaCheckModel* m, SchemaDocument* s)
{
    m->Required = m->Required || s->GetRequired().value_or(false);
    m->Kinds = m->Kinds & s->GetTypeFlags().value_or(SchemaTypeFlags::Any);
    m->MinLength = NumberSupport::MaxOptional(m->MinLength, s->GetMinimumLength());
    m->MaxLength = SchemaSmallerOf(m->MaxLength, s->GetMaximumLength());
    m->Divisor = NumberSupport::MaxOptional(m->Divisor, s->GetDivisibleBy());
    m->Min = NumberSupport::MaxOptional(m->Min, s->GetMinimum());
    m->Max = SchemaSmallerOf(m->Max, s->GetMaximum());
    m->MinExclusive = m->MinExclusive || s->GetExclusiveMinimum().value_or(false);
    m->MaxExclusive = m->MaxExclusive || s->GetExclusiveMaximum().value_or(false);
    m->MinItems = NumberSupport::MaxOptional(m->MinItems, s->GetMinimumItems());
    m->MaxItems = SchemaSmallerOf(m->MaxItems, s->GetMaximumItems());
    m->AllowExtraMembers = m->AllowExtraMembers && s->GetAllowExtraMembers();
    if (TokenList* values = s->GetAllowedValues())
    {
        if (m->AllowedValues == nullptr)
            m->AllowedValues = Runtime::New<TokenList>();
        for (int32_t i = 0; i < values->GetCount(); ++i)
        {
            JsonToken* value = values->Get(i);
            bool present = false;
            for (int32_t j = 0; j < m->AllowedValues->GetCount() && !present; ++j)
                present = JsonToken::DeepEquals(m->AllowedValues->Get(j), value);
            if (!present)
                m->AllowedValues->Add(value);
        }
    }
    m->DisallowedKinds = m->DisallowedKinds | s->GetDisallowedTypes().value_or(SchemaTypeFlags::None);
    if (System::String* pattern = s->GetPattern())
    {
        if (m->Patterns == nullptr)
            m->Patterns = Runtime::New<TextList>();
        bool present = false;
        for (int32_t i = 0; i < m->Patterns->GetCount() && !present; ++i)
            present = System::String::CompareOrdinal(m->Patterns->Get(i), pattern) == 0;
        if (!present)
            m->Patterns->Add(pattern);
    }
}
} // namespace

SchemaCheckModel* SchemaCheckModel::Create(SchemaList* schemas)
{
    SchemaCheckModel* model = Runtime::New<SchemaCheckModel>();
    for (int32_t i = 0; i < schemas->GetCount(); ++i)
        Combine(model, schemas->Get(i));
    return model;
}

void SchemaCheckModel::Combine(SchemaCheckModel* model, SchemaDocument* schema)
{
    CombineIntoModel(model, schema);
}

SchemaMergeNode::SchemaMergeNode(SchemaDocument* schema)
    : m_Schemas(Runtime::New<SchemaList>()), m_MemberNodes(Runtime::New<MergeNodeMap>()),
      m_PatternMemberNodes(Runtime::New<MergeNodeMap>()), m_ItemNodes(Runtime::New<MergeNodeList>())
{
    m_Schemas->Add(schema);
    m_Id = NodeIdOf(m_Schemas);
}

SchemaMergeNode::SchemaMergeNode(SchemaMergeNode* node, SchemaDocument* schema)
    : m_Schemas(Runtime::New<SchemaList>()), m_MemberNodes(CopySchemaNodeMap(node->m_MemberNodes)),
      m_PatternMemberNodes(CopySchemaNodeMap(node->m_PatternMemberNodes)), m_ItemNodes(Runtime::New<MergeNodeList>()),
      m_ExtraMemberNode(node->m_ExtraMemberNode)
{
    for (int32_t i = 0; i < node->m_Schemas->GetCount(); ++i)
        m_Schemas->Add(node->m_Schemas->Get(i));
    if (!SchemaListHolds(m_Schemas, schema))
        m_Schemas->Add(schema);
    for (int32_t i = 0; i < node->m_ItemNodes->GetCount(); ++i)
        m_ItemNodes->Add(node->m_ItemNodes->Get(i));
    m_Id = NodeIdOf(m_Schemas);
}

SchemaMergeNode* SchemaMergeNode::Combine(SchemaDocument* schema)
{
    return Runtime::New<SchemaMergeNode>(this, schema);
}

System::String* SchemaMergeNode::NodeIdOf(SchemaList* schemas)
{
    std::vector<std::string> ids;
    for (int32_t i = 0; i < schemas->GetCount(); ++i)
        ids.push_back(System::String::ToUtf8(schemas->Get(i)->GetInternalId()));
    std::sort(ids.begin(), ids.end());
    std::string joined;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (i != 0)
            joined += '-';
        joined += ids[i];
    }
    return System::String::NewUtf8(joined.c_str());
}

SchemaCheckModelBuilder::SchemaCheckModelBuilder()
    : m_Nodes(Runtime::New<MergeNodeMap>()),
      m_NodeModels(Runtime::New<System::Collections::Generic::Dictionary<SchemaMergeNode*, SchemaCheckModel*>>())
{
}

SchemaCheckModel* SchemaCheckModelBuilder::Build(SchemaDocument* schema)
{
    m_Nodes = Runtime::New<MergeNodeMap>();
    m_NodeModels = Runtime::New<System::Collections::Generic::Dictionary<SchemaMergeNode*, SchemaCheckModel*>>();
    if (schema == nullptr)
    {
        m_RootNode = nullptr;
        return Runtime::New<SchemaCheckModel>();
    }
    m_RootNode = AddSchema(nullptr, schema);
    return ModelOf(m_RootNode);
}

SchemaMergeNode* SchemaCheckModelBuilder::AddSchema(SchemaMergeNode* existing, SchemaDocument* schema)
{
    for (;;)
    {
        System::String* id;
        if (existing != nullptr)
        {
            if (SchemaListHolds(existing->Schemas(), schema))
                return existing;
            SchemaList* united = Runtime::New<SchemaList>();
            for (int32_t i = 0; i < existing->Schemas()->GetCount(); ++i)
                united->Add(existing->Schemas()->Get(i));
            united->Add(schema);
            id = SchemaMergeNode::NodeIdOf(united);
        }
        else
        {
            SchemaList* single = Runtime::New<SchemaList>();
            single->Add(schema);
            id = SchemaMergeNode::NodeIdOf(single);
        }
        SchemaMergeNode* found = nullptr;
        if (m_Nodes->TryGetValue(id, found))
            return found;

        SchemaMergeNode* current = existing != nullptr ? existing->Combine(schema) : Runtime::New<SchemaMergeNode>(schema);
        m_Nodes->Add(current->Id(), current);

        for (MergeNodeMap* nodes : {current->MemberNodes(), current->PatternMemberNodes()})
        {
            SchemaMap* schemas = nodes == current->MemberNodes() ? schema->GetMemberSchemas() : schema->GetPatternMemberSchemas();
            if (schemas == nullptr)
                continue;
            System::ArrayOf<System::String*>* names = schemas->GetKeys();
            System::ArrayOf<SchemaDocument*>* children = schemas->GetValues();
            for (int32_t i = 0; i < names->GetLength(); ++i)
            {
                SchemaMergeNode* present = nullptr;
                nodes->TryGetValue(names->Data()[i], present);
                nodes->Set(names->Data()[i], AddSchema(present, children->Data()[i]));
            }
        }
        if (SchemaList* items = schema->GetItems())
        {
            MergeNodeList* itemNodes = current->ItemNodes();
            for (int32_t i = 0; i < items->GetCount(); ++i)
            {
                SchemaMergeNode* present = i < itemNodes->GetCount() ? itemNodes->Get(i) : nullptr;
                SchemaMergeNode* added = AddSchema(present, items->Get(i));
                if (i < itemNodes->GetCount())
                    itemNodes->Set(i, added);
                else
                    itemNodes->Add(added);
            }
        }
        if (SchemaDocument* extra = schema->GetExtraMemberSchema())
            current->SetExtraMemberNode(AddSchema(current->ExtraMemberNode(), extra));
        if (schema->GetExtends() == nullptr)
            return current;
        existing = current;
        schema = schema->GetExtends();
    }
}

SchemaCheckModel* SchemaCheckModelBuilder::ModelOf(SchemaMergeNode* node)
{
    SchemaCheckModel* model = nullptr;
    if (m_NodeModels->TryGetValue(node, model))
        return model;
    model = SchemaCheckModel::Create(node->Schemas());
    m_NodeModels->Add(node, model);
    for (int pass = 0; pass < 2; ++pass)
    {
        MergeNodeMap* nodes = pass == 0 ? node->MemberNodes() : node->PatternMemberNodes();
        System::ArrayOf<System::String*>* names = nodes->GetKeys();
        System::ArrayOf<SchemaMergeNode*>* children = nodes->GetValues();
        for (int32_t i = 0; i < names->GetLength(); ++i)
        {
            CheckModelMap*& map = pass == 0 ? model->MemberModels : model->PatternMemberModels;
            if (map == nullptr)
                map = Runtime::New<CheckModelMap>();
            map->Set(names->Data()[i], ModelOf(children->Data()[i]));
        }
    }
    for (int32_t i = 0; i < node->ItemNodes()->GetCount(); ++i)
    {
        if (model->Items == nullptr)
            model->Items = Runtime::New<CheckModelList>();
        model->Items->Add(ModelOf(node->ItemNodes()->Get(i)));
    }
    if (node->ExtraMemberNode() != nullptr)
        model->ExtraMemberModel = ModelOf(node->ExtraMemberNode());
    return model;
}
} // namespace Json
