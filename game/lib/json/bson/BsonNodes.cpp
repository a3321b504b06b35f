/*
 * Builds the node tree that the emitter fills: adding a node to a container also sets its parent,
 * the link the emitter follows back up when that container closes. Member names and regex parts
 * are wrapped in text nodes without a length, since BSON stores them as zero-terminated strings.
 */
#include "game/lib/json/bson/BsonNodes.h"

#include "game/lib/json/ArgGuard.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace Json
{
BsonTextNode::BsonTextNode(System::String* text, bool includeLength)
    : BsonScalarNode(text, BsonElementType::String), m_IncludeLength(includeLength), m_ByteCount(0)
{
}

// The cast holds because the constructor accepts only a String as the value.
System::String* BsonTextNode::GetText() const
{
    return static_cast<System::String*>(GetValue());
}

BsonDocumentNode::BsonDocumentNode() : m_Members(Runtime::New<System::Collections::Generic::List<BsonMember*>>()) {}

// Members keep the order of the calls, and a repeated name adds a second member.
void BsonDocumentNode::Add(System::String* name, BsonNode* node)
{
    m_Members->Add(Runtime::New<BsonMember>(Runtime::New<BsonTextNode>(name, false), node));
    // A null node is still stored in the list; it just has no parent to set.
    if (node != nullptr)
        node->SetParent(this);
}

BsonArrayNode::BsonArrayNode() : m_Items(Runtime::New<System::Collections::Generic::List<BsonNode*>>()) {}

void BsonArrayNode::Add(BsonNode* node)
{
    m_Items->Add(node);
    if (node != nullptr)
        node->SetParent(this);
}

BsonRegexNode::BsonRegexNode(System::String* pattern, System::String* options)
    : m_Pattern(Runtime::New<BsonTextNode>(pattern, false)), m_Options(Runtime::New<BsonTextNode>(options, false))
{
}

BsonObjectIdentifier::BsonObjectIdentifier(System::ArrayOf<uint8_t>* bytes) : m_Bytes(bytes)
{
    ArgGuard::RequireObject(bytes, "value");
    if (bytes->GetLength() != 12)
        Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8("An ObjectId must be 12 bytes")));
}
} // namespace Json
