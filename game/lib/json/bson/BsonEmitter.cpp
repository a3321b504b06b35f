/*
 * Turns token calls into a tree of BSON nodes and passes the finished tree to the encoder when the
 * root closes, since a BSON container starts with its byte size, which is unknown until its
 * content is complete. Accepted values first update the state of JsonWriterBase and are then
 * attached as nodes. m_CurrentParent is the innermost open container, and m_PendingName carries a
 * member name from its own call to the next attached node.
 */
#include "game/lib/json/bson/BsonEmitter.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/bson/BsonDocumentEncoder.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Uri.h"

namespace Json
{
BsonEmitter::BsonEmitter(System::IO::Stream* stream)
    : m_Encoder(nullptr), m_Root(nullptr), m_CurrentParent(nullptr), m_PendingName(nullptr)
{
    ArgGuard::RequireObject(stream, "stream");
    m_Encoder = Runtime::New<BsonDocumentEncoder>(stream);
}

int32_t BsonEmitter::GetDateKindHandling() const
{
    return m_Encoder->GetDateKindHandling();
}

// Dates stay unconverted in the tree, so the value in force when the root closes applies to every
// date of that document, including those written earlier.
void BsonEmitter::SetDateKindHandling(int32_t value)
{
    m_Encoder->SetDateKindHandling(value);
}

// Nodes of a document that is still open stay in the tree; a flush does not write them.
void BsonEmitter::Flush()
{
    m_Encoder->Flush();
}

void BsonEmitter::Close()
{
    // Must come before the encoder closes, because a document is encoded only when its root
    // container closes.
    CloseAll();
    if (GetClosesSink())
        m_Encoder->Close();
}

// Adds the node to the open container, or starts a new tree if none is open. The cast to
// BsonArrayNode holds because only documents and arrays ever become m_CurrentParent.
void BsonEmitter::Attach(BsonNode* node)
{
    if (m_CurrentParent != nullptr && m_CurrentParent->ElementType() == BsonElementType::Document)
    {
        static_cast<BsonDocumentNode*>(m_CurrentParent)->Add(m_PendingName, node);
        // A name serves one member only; clearing it keeps it from reaching the next one.
        m_PendingName = nullptr;
    }
    else if (m_CurrentParent != nullptr)
        static_cast<BsonArrayNode*>(m_CurrentParent)->Add(node);
    else
    {
        // Reached only for a root. An Int32 scalar, for example, is refused with 16 in the
        // message.
        if (node->ElementType() != BsonElementType::Document && node->ElementType() != BsonElementType::Array)
            ThrowWriterError("Error writing {0} value. BSON must start with an Object or Array.",
                             {Runtime::Box(static_cast<int32_t>(node->ElementType()))});
        m_Root = node;
        m_CurrentParent = node;
    }
}

void BsonEmitter::AttachContainer(BsonNode* node)
{
    // Taken before Attach, which itself makes a root the current parent; a nested container still
    // has to be made current below.
    const bool atTop = m_CurrentParent == nullptr;
    Attach(node);
    if (!atTop)
        m_CurrentParent = node;
}

void BsonEmitter::AttachScalar(System::Object* value, BsonElementType type)
{
    Attach(Runtime::New<BsonScalarNode>(value, type));
}

void BsonEmitter::AttachText(System::String* text)
{
    // Text values are flagged to include their length, unlike member names and regex parts, which
    // pass false.
    Attach(Runtime::New<BsonTextNode>(text, true));
}

void BsonEmitter::OpenObject()
{
    JsonWriterBase::OpenObject();
    AttachContainer(Runtime::New<BsonDocumentNode>());
}

void BsonEmitter::OpenArray()
{
    JsonWriterBase::OpenArray();
    AttachContainer(Runtime::New<BsonArrayNode>());
}

void BsonEmitter::OpenConstructor(System::String*)
{
    ThrowWriterError("Cannot write JavaScript constructors to BSON.", {});
}

void BsonEmitter::WriteMemberName(System::String* name)
{
    JsonWriterBase::WriteMemberName(name);
    m_PendingName = name;
}

// Steps back to the enclosing container and encodes the tree once none is open. With an array
// inside the root object, closing the array returns to the object at level 1 and writes nothing;
// closing the object reaches level 0 and writes the document.
void BsonEmitter::EmitClosing(JsonTokenKind)
{
    m_CurrentParent = m_CurrentParent->GetParent();
    if (Level() == 0)
        m_Encoder->WriteDocument(m_Root);
}

void BsonEmitter::WriteNull()
{
    JsonWriterBase::WriteNull();
    AttachScalar(nullptr, BsonElementType::Null);
}

void BsonEmitter::WriteUndefined()
{
    JsonWriterBase::WriteUndefined();
    AttachScalar(nullptr, BsonElementType::Undefined);
}

void BsonEmitter::WriteRaw(System::String*)
{
    ThrowWriterError("Cannot write raw JSON as BSON.", {});
}

void BsonEmitter::WriteRawJson(System::String*)
{
    ThrowWriterError("Cannot write raw JSON as BSON.", {});
}

void BsonEmitter::WriteComment(System::String*)
{
    ThrowWriterError("Cannot write JSON comment as BSON.", {});
}

// Null is attached here as a Null element, whereas the byte array and Uri overloads attach nothing
// themselves for null.
void BsonEmitter::WriteValue(System::String* value)
{
    JsonWriterBase::WriteValue(value);
    if (value == nullptr)
        AttachScalar(nullptr, BsonElementType::Null);
    else
        AttachText(value);
}

void BsonEmitter::WriteValue(int32_t value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int32);
}

void BsonEmitter::WriteValue(uint32_t value)
{
    // Checked before the base call, so a refused value leaves the writer state unchanged:
    // 2147483647 passes, 2147483648 throws.
    if (value > 2147483647u)
        ThrowWriterError("Value is too large to fit in a signed 32 bit integer. BSON does not support unsigned values.", {});
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int32);
}

void BsonEmitter::WriteValue(int64_t value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int64);
}

void BsonEmitter::WriteValue(uint64_t value)
{
    if (value > 9223372036854775807ull)
        ThrowWriterError("Value is too large to fit in a signed 64 bit integer. BSON does not support unsigned values.", {});
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int64);
}

void BsonEmitter::WriteValue(float value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Double);
}

void BsonEmitter::WriteValue(double value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Double);
}

void BsonEmitter::WriteValue(bool value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Boolean);
}

// BSON has no integer type below 32 bits, so the narrow overloads share the Int32 tag while the
// box keeps the narrow type.
void BsonEmitter::WriteValue(int16_t value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int32);
}

void BsonEmitter::WriteValue(uint16_t value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int32);
}

void BsonEmitter::WriteValue(char16_t value)
{
    JsonWriterBase::WriteValue(value);
    AttachText(System::String::NewUtf16(&value, 1));
}

void BsonEmitter::WriteValue(uint8_t value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int32);
}

void BsonEmitter::WriteValue(int8_t value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Int32);
}

// Tagged Double, which holds about 15 to 17 significant digits, so a longer decimal cannot keep
// all of its digits.
void BsonEmitter::WriteValue(const System::Decimal& value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::Double);
}

void BsonEmitter::WriteValue(System::DateTime value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::DateTime);
}

void BsonEmitter::WriteValue(const System::DateTimeOffset& value)
{
    JsonWriterBase::WriteValue(value);
    AttachScalar(Runtime::Box(value), BsonElementType::DateTime);
}

void BsonEmitter::WriteValue(const System::Guid& value)
{
    JsonWriterBase::WriteValue(value);
    AttachText(value.ToString());
}

void BsonEmitter::WriteValue(JsonUniqueId* value)
{
    JsonWriterBase::WriteValue(value);
    AttachText(value->ToString());
}

void BsonEmitter::WriteValue(System::TimeSpan value)
{
    JsonWriterBase::WriteValue(value);
    AttachText(value.ToString());
}

// The node refers to the caller's array, which is encoded only when the root closes, so its
// content must not change before then.
void BsonEmitter::WriteValue(System::ArrayOf<uint8_t>* value)
{
    JsonWriterBase::WriteValue(value);
    if (value != nullptr)
        AttachScalar(value, BsonElementType::Binary);
}

void BsonEmitter::WriteValue(System::Uri* value)
{
    JsonWriterBase::WriteValue(value);
    if (value != nullptr)
        AttachText(value->ToString());
}

void BsonEmitter::WriteObjectIdentifier(System::ArrayOf<uint8_t>* bytes)
{
    ArgGuard::RequireObject(bytes, "value");
    if (bytes->GetLength() != 12)
        Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8("An object id must be 12 bytes")));
    // Both checks are done by now, so a refused array leaves the state unchanged. The base state
    // advances with the Undefined kind, while the node carries the real element type.
    AdvanceState(JsonTokenKind::Undefined);
    AttachScalar(bytes, BsonElementType::ObjectId);
}

void BsonEmitter::WriteRegex(System::String* pattern, System::String* options)
{
    ArgGuard::RequireObject(pattern, "pattern");
    AdvanceState(JsonTokenKind::Undefined);
    Attach(Runtime::New<BsonRegexNode>(pattern, options));
}
} // namespace Json
