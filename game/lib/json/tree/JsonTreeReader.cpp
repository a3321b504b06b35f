/*
 * Walks a token tree depth first and reports it as the series of reader tokens that equivalent
 * JSON text would give. Read emits the root first, then steps down into a container, sideways to a
 * sibling, or up to report a container's end. No stack is kept: the position is m_Current plus
 * m_Parent, and the way back up comes from the nodes' own parent links. Links are followed as each
 * step is taken, so changing the tree during a walk changes what is read. The typed reads advance
 * with Read and then convert the token they land on.
 */
#include "game/lib/json/tree/JsonTreeReader.h"

#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/ValueSupport.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/internal/TreeSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
[[noreturn]] void ThrowTreeKindOutOfRange(JsonTreeKind kind, const char* message)
{
    Runtime::Throw(ValueSupport::MakeArgumentOutOfRange("Type", Runtime::Box(static_cast<int32_t>(kind)), message));
}

// A property has no closing token in JSON, so it yields nullopt and the walk passes straight on.
// Kinds that are not containers raise.
std::optional<JsonTokenKind> EndKindFor(JsonToken* token)
{
    switch (token->Kind())
    {
    case JsonTreeKind::Object: return JsonTokenKind::EndObject;
    case JsonTreeKind::Array: return JsonTokenKind::EndArray;
    case JsonTreeKind::Constructor: return JsonTokenKind::EndConstructor;
    case JsonTreeKind::Property: return std::nullopt;
    default: ThrowTreeKindOutOfRange(token->Kind(), "Unexpected JsonToken type.");
    }
}

// A null value stays null here; it does not become an empty text.
System::Object* TextOrEmpty(System::Object* value)
{
    return value == nullptr ? nullptr : TreeSupport::ValueText(value);
}

[[noreturn]] void ThrowUnexpectedToken(const char* what, JsonTokenKind kind)
{
    const std::string message = std::string("Error reading ") + what + ". Unexpected token: " + TreeSupport::TokenKindName(kind) + ".";
    Runtime::Throw(Runtime::New<JsonReadError>(System::String::NewUtf8(message.c_str())));
}
} // namespace

// m_Parent starts null so that a container root does not look already closed on the second Read. A
// null token raises ArgumentNullException.
JsonTreeReader::JsonTreeReader(JsonToken* token) : m_Root(token), m_Parent(nullptr), m_Current(token)
{
    if (token == nullptr)
        Runtime::ThrowArgumentNull("token");
}

bool JsonTreeReader::Read()
{
    if (Stage() == ReaderStage::Start)
    {
        EmitTokenFor(m_Current);
        return true;
    }
    // A container equal to m_Parent has already had its end reported, so it is stepped over;
    // without this test its children would be read again.
    JsonContainerToken* container = Runtime::As<JsonContainerToken>(m_Current);
    if (container != nullptr && container != m_Parent)
        return ReadInto(container);
    return ReadOver(m_Current);
}

// An empty container goes directly from its start to its end token.
bool JsonTreeReader::ReadInto(JsonContainerToken* container)
{
    JsonToken* first = container->First();
    if (first == nullptr)
        return ReadEnd(container);
    EmitTokenFor(first);
    m_Parent = container;
    m_Current = first;
    return true;
}

// Reaching the root ends the walk even if the root has siblings or a parent, so a subtree can be
// read on its own.
bool JsonTreeReader::ReadOver(JsonToken* token)
{
    if (token == m_Root)
        return false;
    JsonToken* next = token->Next();
    if (next != nullptr && next != token && token != token->Parent()->Last())
    {
        // m_Parent is left as it is, because the tests here only compare it with m_Current. In
        // [[1],2], when 2 is reported m_Parent is still the closed inner array.
        m_Current = next;
        EmitTokenFor(next);
        return true;
    }
    if (token->Parent() == nullptr)
        return false;
    return ReadEnd(token->Parent());
}

bool JsonTreeReader::ReadEnd(JsonContainerToken* container)
{
    const std::optional<JsonTokenKind> end = EndKindFor(container);
    // For {"a":1}, the Read after 1 arrives here with the property, gets no end kind, and
    // continues through ReadOver to the object, whose EndObject is then reported.
    if (!end.has_value())
        return ReadOver(container);
    SetToken(*end);
    // Making both fields equal is what marks the container as closed, for Read as well as for
    // AtContainerEnd.
    m_Current = container;
    m_Parent = container;
    return true;
}

// Changes only the reported token, not the position; callers set m_Current and m_Parent
// themselves. A node whose kind calls for a value must be a JsonValueToken, or the cast raises.
void JsonTreeReader::EmitTokenFor(JsonToken* token)
{
    auto valueOf = [token] { return Runtime::Cast<JsonValueToken>(token)->Value(); };
    // A number or boolean is reported as the token's own value object (boxed once, then kept by
    // the token), so that the reader's value and the token's are one object.
    auto scalar = [this, token](JsonTokenKind kind) { SetToken(kind, Runtime::Cast<JsonValueToken>(token)->Value()); };
    switch (token->Kind())
    {
    case JsonTreeKind::Object: SetToken(JsonTokenKind::StartObject); return;
    case JsonTreeKind::Array: SetToken(JsonTokenKind::StartArray); return;
    case JsonTreeKind::Constructor: SetToken(JsonTokenKind::StartConstructor); return;
    case JsonTreeKind::Property: SetToken(JsonTokenKind::PropertyName, static_cast<JsonPropertyToken*>(token)->Name()); return;
    case JsonTreeKind::Comment: SetToken(JsonTokenKind::Comment, valueOf()); return;
    case JsonTreeKind::Integer: scalar(JsonTokenKind::Integer); return;
    case JsonTreeKind::Float: scalar(JsonTokenKind::Float); return;
    case JsonTreeKind::String: SetToken(JsonTokenKind::String, valueOf()); return;
    case JsonTreeKind::Boolean: scalar(JsonTokenKind::Boolean); return;
    case JsonTreeKind::Null: SetToken(JsonTokenKind::Null, valueOf()); return;
    case JsonTreeKind::Undefined: SetToken(JsonTokenKind::Undefined, valueOf()); return;
    case JsonTreeKind::Date: SetToken(JsonTokenKind::Date, valueOf()); return;
    case JsonTreeKind::Raw: SetToken(JsonTokenKind::Raw, valueOf()); return;
    case JsonTreeKind::Bytes: SetToken(JsonTokenKind::Bytes, valueOf()); return;
    // These kinds have no reader token of their own, so they are reported as strings carrying the
    // value's text.
    case JsonTreeKind::Guid:
    case JsonTreeKind::Uri:
    case JsonTreeKind::TimeSpan: SetToken(JsonTokenKind::String, TextOrEmpty(valueOf())); return;
    default: ThrowTreeKindOutOfRange(token->Kind(), "Unexpected JsonToken type in the tree.");
    }
}

bool JsonTreeReader::AtContainerEnd() const
{
    return m_Current != nullptr && m_Current == m_Parent;
}

// At an end token m_Current is the container again, the same node that answered for the start
// token, so no position is given rather than the start's. Nothing is given before the first Read
// either.
bool JsonTreeReader::ShowsLineInfo() const
{
    return Stage() != ReaderStage::Start && m_Current != nullptr && !AtContainerEnd();
}

bool JsonTreeReader::HasLineInfo() const
{
    return ShowsLineInfo() && m_Current->HasLineInfo();
}

int32_t JsonTreeReader::LineNumber() const
{
    return ShowsLineInfo() ? m_Current->LineNumber() : 0;
}

int32_t JsonTreeReader::LinePosition() const
{
    return ShowsLineInfo() ? m_Current->LinePosition() : 0;
}

System::ArrayOf<uint8_t>* JsonTreeReader::ReadBytes()
{
    Read();
    if (TokenKind() == JsonTokenKind::String)
    {
        // A null or empty text gives a zero-length array, not null. The token is changed to Bytes,
        // so the Bytes test below returns the array just stored.
        System::String* text = Runtime::Cast<System::String>(Value());
        System::ArrayOf<uint8_t>* bytes = text == nullptr || text->GetLength() == 0
                                              ? System::ArrayOf<uint8_t>::New(0)
                                              : System::Convert::FromBase64String(text);
        SetToken(JsonTokenKind::Bytes, bytes);
    }
    if (TokenKind() == JsonTokenKind::Null)
        return nullptr;
    if (TokenKind() == JsonTokenKind::Bytes)
        return Runtime::Cast<System::ArrayOf<uint8_t>>(Value());
    ThrowUnexpectedToken("bytes", TokenKind());
}

std::optional<System::Decimal> JsonTreeReader::ReadDecimal()
{
    Read();
    if (TokenKind() == JsonTokenKind::Null)
        return std::nullopt;
    if (TokenKind() == JsonTokenKind::Integer || TokenKind() == JsonTokenKind::Float)
    {
        // The reported token becomes a Float holding the decimal, so Value agrees with the result:
        // an Integer 5 is afterwards seen as a Float with decimal 5. The tree's node keeps its own
        // value. Strings are not parsed; they raise JsonReadError.
        const System::Decimal value = System::Convert::ToDecimal(Value());
        SetToken(JsonTokenKind::Float, Runtime::Box(value));
        return value;
    }
    ThrowUnexpectedToken("decimal", TokenKind());
}

std::optional<System::DateTimeOffset> JsonTreeReader::ReadDateWithOffset()
{
    Read();
    if (TokenKind() == JsonTokenKind::Null)
        return std::nullopt;
    if (TokenKind() == JsonTokenKind::Date)
    {
        const System::DateTimeOffset value = System::DateTimeOffset::FromDateTime(Runtime::Unbox<System::DateTime>(Value()));
        // Replaces the reported DateTime with the converted value, so a later Value call returns
        // the same type as this method.
        SetToken(JsonTokenKind::Date, Runtime::Box(value));
        return value;
    }
    ThrowUnexpectedToken("date with offset", TokenKind());
}
} // namespace Json
