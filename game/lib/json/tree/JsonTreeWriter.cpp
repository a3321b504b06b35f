/*
 * Each write goes to JsonWriterBase first and to the tree second, so an exception from the base
 * leaves the tree as it was. m_Parent is the container that takes the next token: opening a
 * container moves it down and closing moves it back up. A member name also opens a container,
 * because its property token waits for a value. Scalars run through AddPlainValue into
 * AddValueToken, which steps out of the property once the value is in.
 */
#include "game/lib/json/tree/JsonTreeWriter.h"

#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Uri.h"

namespace Json
{
JsonTreeWriter::JsonTreeWriter() : m_Root(nullptr), m_Parent(nullptr), m_TopValue(nullptr) {}

// Root and parent start on the same container, so Result gives back that container even when
// nothing has been written.
JsonTreeWriter::JsonTreeWriter(JsonContainerToken* container) : m_Root(container), m_Parent(container), m_TopValue(nullptr)
{
    if (container == nullptr)
        Runtime::ThrowArgumentNull("container");
}

JsonToken* JsonTreeWriter::Result() const
{
    // The root wins: a value written after the outer container has closed is kept in m_TopValue
    // but not returned.
    if (m_Root != nullptr)
        return m_Root;
    return m_TopValue;
}

void JsonTreeWriter::OpenContainerToken(JsonContainerToken* container)
{
    // With no container open, the new one becomes the root and takes the place of a root closed
    // earlier.
    if (m_Parent != nullptr)
        m_Parent->Add(container);
    else
        m_Root = container;
    m_Parent = container;
}

void JsonTreeWriter::CloseContainerToken()
{
    // A write refused by the tree (a repeated member name) leaves the writer's own container
    // stack one level ahead of the tree; closing after such a failure has nothing left to close.
    if (m_Parent == nullptr)
        return;
    // In {"a":[1]}, closing the array leads to the property, which already has its value, so a
    // second step goes on to the object, where the next name belongs. Closing that object leaves
    // m_Parent null.
    m_Parent = m_Parent->Parent();
    if (m_Parent != nullptr && m_Parent->Kind() == JsonTreeKind::Property)
        m_Parent = m_Parent->Parent();
}

void JsonTreeWriter::AddValueToken(JsonToken* token)
{
    if (m_Parent != nullptr)
    {
        m_Parent->Add(token);
        // A property takes one value, so the next token must go to the object around it.
        if (m_Parent->Kind() == JsonTreeKind::Property)
            m_Parent = m_Parent->Parent();
        return;
    }
    m_TopValue = Runtime::As<JsonValueToken>(token);
}

void JsonTreeWriter::AddPlainValue(System::Object* value)
{
    AddValueToken(Runtime::New<JsonValueToken>(value));
}

void JsonTreeWriter::OpenObject()
{
    JsonWriterBase::OpenObject();
    OpenContainerToken(Runtime::New<JsonObjectToken>());
}

void JsonTreeWriter::OpenArray()
{
    JsonWriterBase::OpenArray();
    OpenContainerToken(Runtime::New<JsonArrayToken>());
}

void JsonTreeWriter::OpenConstructor(System::String* name)
{
    JsonWriterBase::OpenConstructor(name);
    OpenContainerToken(Runtime::New<JsonConstructorToken>(name));
}

void JsonTreeWriter::WriteMemberName(System::String* name)
{
    JsonWriterBase::WriteMemberName(name);
    OpenContainerToken(Runtime::New<JsonPropertyToken>(name));
}

void JsonTreeWriter::EmitClosing(JsonTokenKind endKind)
{
    JsonWriterBase::EmitClosing(endKind);
    CloseContainerToken();
}

void JsonTreeWriter::WriteNull()
{
    JsonWriterBase::WriteNull();
    AddValueToken(nullptr);
}

void JsonTreeWriter::WriteUndefined()
{
    JsonWriterBase::WriteUndefined();
    // The same null pointer as in WriteNull, so Add can't tell the two apart.
    AddValueToken(nullptr);
}

void JsonTreeWriter::WriteRaw(System::String* text)
{
    JsonWriterBase::WriteRaw(text);
    AddValueToken(Runtime::New<JsonRawToken>(text));
}

void JsonTreeWriter::WriteComment(System::String* text)
{
    JsonWriterBase::WriteComment(text);
    AddValueToken(JsonValueToken::CreateComment(text));
}

void JsonTreeWriter::WriteValue(System::String* value)
{
    JsonWriterBase::WriteValue(value);
    // A null string is replaced by a string object, because InferKind would give a null value the
    // kind Null instead of String.
    AddPlainValue(value == nullptr ? System::String::NewUtf8("") : value);
}

void JsonTreeWriter::WriteValue(char16_t value)
{
    JsonWriterBase::WriteValue(value);
    // Stored as a one-character string: InferKind has no case for a boxed char and would raise.
    AddPlainValue(System::String::NewUtf16(&value, 1));
}

// Box keeps the exact type of the argument, and InferKind later picks the token kind from that
// type.
#define NUVRA_TREE_WRITER_BOXED_FORM(Type)            \
    void JsonTreeWriter::WriteValue(Type value)        \
    {                                                  \
        JsonWriterBase::WriteValue(value);             \
        AddPlainValue(Runtime::Box(value));            \
    }
NUVRA_TREE_WRITER_BOXED_FORM(int32_t)
NUVRA_TREE_WRITER_BOXED_FORM(uint32_t)
NUVRA_TREE_WRITER_BOXED_FORM(int64_t)
NUVRA_TREE_WRITER_BOXED_FORM(uint64_t)
NUVRA_TREE_WRITER_BOXED_FORM(float)
NUVRA_TREE_WRITER_BOXED_FORM(double)
NUVRA_TREE_WRITER_BOXED_FORM(bool)
NUVRA_TREE_WRITER_BOXED_FORM(int16_t)
NUVRA_TREE_WRITER_BOXED_FORM(uint16_t)
NUVRA_TREE_WRITER_BOXED_FORM(uint8_t)
NUVRA_TREE_WRITER_BOXED_FORM(int8_t)
NUVRA_TREE_WRITER_BOXED_FORM(const System::Decimal&)
NUVRA_TREE_WRITER_BOXED_FORM(System::DateTime)
NUVRA_TREE_WRITER_BOXED_FORM(const System::DateTimeOffset&)
NUVRA_TREE_WRITER_BOXED_FORM(const System::Guid&)
NUVRA_TREE_WRITER_BOXED_FORM(System::TimeSpan)
#undef NUVRA_TREE_WRITER_BOXED_FORM

void JsonTreeWriter::WriteValue(JsonUniqueId* value)
{
    JsonWriterBase::WriteValue(value);
    AddPlainValue(value);
}

void JsonTreeWriter::WriteValue(System::ArrayOf<uint8_t>* value)
{
    JsonWriterBase::WriteValue(value);
    // For a null array only the base call above acts; no token is added here.
    if (value != nullptr)
        AddPlainValue(value);
}

void JsonTreeWriter::WriteValue(System::Uri* value)
{
    JsonWriterBase::WriteValue(value);
    if (value != nullptr)
        AddPlainValue(value);
}
} // namespace Json
