/*
 * Makes, compares, hashes and writes two tree nodes that hold a list of children: arrays, and
 * constructors, which add a name. Loading runs through StartListLoad, which brings the reader onto
 * the opening token; the node then takes its line position and FillFrom reads the children. Access
 * by key goes through ItemIndexOf, which turns a boxed index into a position for ChildAt or
 * SetChild.
 */
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/internal/TreeSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
// The index of an item key: only a boxed 32-bit signed integer selects a child.
int32_t ItemIndexOf(System::Object* key, const char* owner)
{
    if (key == nullptr)
        Runtime::ThrowArgumentNull("key");
    // The class must match exactly: a boxed 64-bit 2 is refused just as the text "2" is, because
    // the Unbox below takes the box to hold 32 bits.
    if (key->GetClass() != Runtime::ClassOf<int32_t>())
        TreeSupport::ThrowBadKey(key, owner);
    return Runtime::Unbox<int32_t>(key);
}

// When this returns, the reader stands on the expected opening token and none of the children have
// been read by the code here, so both Load methods can still take the line position and value of
// that token. The what text only completes the messages, as in "Error reading an array from the
// reader."
void StartListLoad(JsonReaderBase* reader, JsonTokenKind expected, const char* what)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    if (!TreeSupport::StartReader(reader))
        TreeSupport::ThrowGeneral(std::string("Error reading ") + what + " from the reader.");
    if (reader->TokenKind() != expected)
        TreeSupport::ThrowGeneral(std::string("Error reading ") + what + " from the reader: the current token is " +
                                  TreeSupport::TokenKindName(reader->TokenKind()) + ".");
}
} // namespace

JsonArrayToken::JsonArrayToken() : m_LockObject(nullptr) {}

JsonArrayToken::JsonArrayToken(JsonArrayToken* other) : JsonArrayToken()
{
    CopyChildrenOf(other);
}

JsonArrayToken::JsonArrayToken(System::Object* content) : JsonArrayToken()
{
    Add(content);
}

JsonArrayToken* JsonArrayToken::Load(JsonReaderBase* reader)
{
    StartListLoad(reader, JsonTokenKind::StartArray, "an array");
    JsonArrayToken* array = Runtime::New<JsonArrayToken>();
    // The position has to be taken before FillFrom, which moves the reader on to the children.
    array->SetLineInfo(reader);
    array->FillFrom(reader);
    return array;
}

JsonArrayToken* JsonArrayToken::Parse(System::String* text)
{
    return Load(Runtime::New<JsonTextParser>(Runtime::New<System::IO::StringReader>(text)));
}

JsonToken* JsonArrayToken::Clone()
{
    // The static type of this selects the copying constructor; passed as a System::Object* it
    // would go to the content constructor instead.
    return Runtime::New<JsonArrayToken>(this);
}

bool JsonArrayToken::DeepEquals(JsonToken* other)
{
    JsonArrayToken* array = Runtime::As<JsonArrayToken>(other);
    return array != nullptr && SameChildren(array);
}

void JsonArrayToken::WriteTo(JsonWriterBase* writer)
{
    writer->OpenArray();
    WriteChildren(writer);
    writer->CloseArray();
}

JsonToken* JsonArrayToken::ChildByKey(System::Object* key)
{
    return ChildAt(ItemIndexOf(key, "JsonArrayToken"));
}

void JsonArrayToken::SetChildByKey(System::Object* key, JsonToken* value)
{
    SetChild(ItemIndexOf(key, "JsonArrayToken"), value);
}

// ---- constructors ----

JsonConstructorToken::JsonConstructorToken() : m_Name(nullptr), m_LockObject(nullptr) {}

JsonConstructorToken::JsonConstructorToken(JsonConstructorToken* other) : JsonConstructorToken()
{
    CopyChildrenOf(other);
    // The name text is shared, not copied. Setting the field directly goes past the checks of the
    // name constructor, so a constructor node without a name can be copied too.
    m_Name = other->m_Name;
}

JsonConstructorToken::JsonConstructorToken(System::String* name) : JsonConstructorToken()
{
    if (name == nullptr)
        Runtime::ThrowArgumentNull("name");
    if (name->GetLength() == 0)
        Runtime::ThrowArgument("'name' cannot be empty.", "name");
    m_Name = name;
}

// The name is checked by the constructor this one delegates to, before any content is added.
JsonConstructorToken::JsonConstructorToken(System::String* name, System::Object* content) : JsonConstructorToken(name)
{
    Add(content);
}

JsonConstructorToken* JsonConstructorToken::Load(JsonReaderBase* reader)
{
    StartListLoad(reader, JsonTokenKind::StartConstructor, "a constructor");
    // The value of the opening token is the constructor's name. An empty one is refused by the
    // JsonConstructorToken constructor before the arguments are read.
    JsonConstructorToken* constructor = Runtime::New<JsonConstructorToken>(Runtime::Cast<System::String>(reader->Value()));
    constructor->SetLineInfo(reader);
    constructor->FillFrom(reader);
    return constructor;
}

JsonToken* JsonConstructorToken::Clone()
{
    return Runtime::New<JsonConstructorToken>(this);
}

bool JsonConstructorToken::DeepEquals(JsonToken* other)
{
    JsonConstructorToken* constructor = Runtime::As<JsonConstructorToken>(other);
    // CompareOrdinal treats two null names as equal, so two nameless constructors are compared by
    // their arguments alone. The comparison is case-sensitive: "Date" and "date" differ.
    return constructor != nullptr && System::String::CompareOrdinal(m_Name, constructor->m_Name) == 0 &&
           SameChildren(constructor);
}

int32_t JsonConstructorToken::DeepHash()
{
    // A constructor without a name hashes its arguments alone.
    const int32_t nameHash = m_Name == nullptr ? 0 : m_Name->GetHashCode();
    // Uses the same two parts as DeepEquals, the name and the children. A part added to one must
    // be added to the other, or equal constructors could hash differently.
    return nameHash ^ ChildrenHash();
}

void JsonConstructorToken::WriteTo(JsonWriterBase* writer)
{
    writer->OpenConstructor(m_Name);
    WriteChildren(writer);
    writer->CloseConstructor();
}

JsonToken* JsonConstructorToken::ChildByKey(System::Object* key)
{
    return ChildAt(ItemIndexOf(key, "JsonConstructorToken"));
}

void JsonConstructorToken::SetChildByKey(System::Object* key, JsonToken* value)
{
    SetChild(ItemIndexOf(key, "JsonConstructorToken"), value);
}
} // namespace Json
