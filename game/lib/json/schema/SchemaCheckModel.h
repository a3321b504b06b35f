// The flattened form of a schema graph used for checking. SchemaCheckModelBuilder merges every
// schema that applies at one place of a document (a schema and the schemas it extends, member
// schemas of the same name from several schemas) into one SchemaMergeNode, identified by the
// sorted internal ids of its schemas so that a cycle comes back to a node already built, and
// turns each node into one SchemaCheckModel. One thread at a time.
#pragma once

#include "game/lib/json/schema/SchemaDocument.h"

namespace Json
{
class SchemaCheckModel;
class SchemaMergeNode;

using CheckModelList = System::Collections::Generic::List<SchemaCheckModel*>;
using CheckModelMap = System::Collections::Generic::Dictionary<System::String*, SchemaCheckModel*>;
using MergeNodeList = System::Collections::Generic::List<SchemaMergeNode*>;
using MergeNodeMap = System::Collections::Generic::Dictionary<System::String*, SchemaMergeNode*>;

class SchemaCheckModel final : public System::Object
{
public:
    bool Required = false;
    SchemaTypeFlags Kinds = SchemaTypeFlags::Any;
    std::optional<int32_t> MinLength;
    std::optional<int32_t> MaxLength;
    std::optional<double> Divisor;
    std::optional<double> Min;
    std::optional<double> Max;
    bool MinExclusive = false;
    bool MaxExclusive = false;
    std::optional<int32_t> MinItems;
    std::optional<int32_t> MaxItems;
    TextList* Patterns = nullptr;
    CheckModelList* Items = nullptr;
    CheckModelMap* MemberModels = nullptr;
    CheckModelMap* PatternMemberModels = nullptr;
    SchemaCheckModel* ExtraMemberModel = nullptr;
    bool AllowExtraMembers = true;
    TokenList* AllowedValues = nullptr;
    SchemaTypeFlags DisallowedKinds = SchemaTypeFlags::None;

    static SchemaCheckModel* Create(SchemaList* schemas);
    static void Combine(SchemaCheckModel* model, SchemaDocument* schema);
};

class SchemaMergeNode final : public System::Object
{
public:
    explicit SchemaMergeNode(SchemaDocument* schema);
    SchemaMergeNode(SchemaMergeNode* node, SchemaDocument* schema);

    System::String* Id() const { return m_Id; }
    SchemaList* Schemas() const { return m_Schemas; }
    MergeNodeMap* MemberNodes() const { return m_MemberNodes; }
    MergeNodeMap* PatternMemberNodes() const { return m_PatternMemberNodes; }
    MergeNodeList* ItemNodes() const { return m_ItemNodes; }
    SchemaMergeNode* ExtraMemberNode() const { return m_ExtraMemberNode; }
    void SetExtraMemberNode(SchemaMergeNode* node) { m_ExtraMemberNode = node; }
    SchemaMergeNode* Combine(SchemaDocument* schema);

    // The internal ids sorted ordinally and joined.
    static System::String* NodeIdOf(SchemaList* schemas);

private:
    System::String* m_Id;
    SchemaList* m_Schemas;
    MergeNodeMap* m_MemberNodes;
    MergeNodeMap* m_PatternMemberNodes;
    MergeNodeList* m_ItemNodes;
    SchemaMergeNode* m_ExtraMemberNode = nullptr;
};

class SchemaCheckModelBuilder final : public System::Object
{
public:
    SchemaCheckModelBuilder();
    // The model of the schema's root place; a null schema gives a model that allows anything.
    SchemaCheckModel* Build(SchemaDocument* schema);
    SchemaMergeNode* RootNode() const { return m_RootNode; }
    int32_t NodeCount() const { return m_Nodes->GetCount(); }

private:
    SchemaMergeNode* AddSchema(SchemaMergeNode* existing, SchemaDocument* schema);
    SchemaCheckModel* ModelOf(SchemaMergeNode* node);

    MergeNodeMap* m_Nodes;
    System::Collections::Generic::Dictionary<SchemaMergeNode*, SchemaCheckModel*>* m_NodeModels;
    SchemaMergeNode* m_RootNode = nullptr;
};
} // namespace Json
