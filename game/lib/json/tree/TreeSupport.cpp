/*
 * Turns tree and token values into readable text and raises the token tree's errors. Messages are
 * assembled as UTF-8 std::string pieces, and the two throwing helpers convert them for the runtime
 * just before raising. No state is kept between calls apart from two constant name tables.
 */
#include "game/lib/json/tree/internal/TreeSupport.h"

#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace Json::TreeSupport
{
// Gives null the name "null", so an error message can describe a missing object without a check at
// the call site.
std::string ClassNameOf(const System::Object* object)
{
    return object == nullptr ? std::string("null") : object->GetClass()->GetFullName();
}

// Null becomes an empty string here, so the result can be appended to a message directly; a null
// text and an empty one look the same afterwards.
std::string TextOf(System::String* text)
{
    return text == nullptr ? std::string() : System::String::ToUtf8(text);
}

System::String* ValueText(System::Object* value)
{
    if (value == nullptr)
        return nullptr;
    // The class is compared exactly before unboxing, because Unbox reads the object's payload as
    // the named type. Other values fall through to the general conversion below.
    if (value->GetClass() == Runtime::ClassOf<System::Guid>())
        return Runtime::Unbox<System::Guid>(value).ToString();
    if (value->GetClass() == Runtime::ClassOf<System::TimeSpan>())
        return Runtime::Unbox<System::TimeSpan>(value).ToString();
    return System::Convert::ToString(value);
}

const char* TokenKindName(JsonTokenKind kind)
{
    // The position in the table is the enum's numeric value, so a new or moved enumerator needs
    // the same change here and in the bound below. Value 7 gives "Integer".
    static const char* const kNames[] = {"None",    "StartObject", "StartArray", "StartConstructor", "PropertyName",
                                         "Comment", "Raw",         "Integer",    "Float",            "String",
                                         "Boolean", "Null",        "Undefined",  "EndObject",        "EndArray",
                                         "EndConstructor", "Date", "Bytes"};
    const int32_t index = static_cast<int32_t>(kind);
    return index >= 0 && index < 18 ? kNames[index] : "Unknown";
}

const char* TreeKindName(JsonTreeKind kind)
{
    static const char* const kNames[] = {"None",    "Object", "Array",     "Constructor", "Property",
                                         "Comment", "Integer", "Float",    "String",      "Boolean",
                                         "Null",    "Undefined", "Date",   "Raw",         "Bytes",
                                         "Guid",    "Uri",    "TimeSpan",  "UniqueId"};
    const int32_t index = static_cast<int32_t>(kind);
    // The bound repeats the table's 19 names; values 0 to 18 are looked up, while a negative or
    // larger one gives "Unknown" instead of reading past the array.
    return index >= 0 && index < 19 ? kNames[index] : "Unknown";
}

void ThrowGeneral(const std::string& message)
{
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str())));
}

void ThrowBadKey(System::Object* key, const char* owner)
{
    // A key whose value text is null adds nothing, because TextOf makes it empty; the message then
    // ends in ": .".
    const std::string message = std::string("Accessed ") + owner + " values with invalid key value: " +
                                TextOf(ValueSupport::ToValueText(key)) + ".";
    Runtime::ThrowArgument(message.c_str());
}

bool StartReader(JsonReaderBase* reader)
{
    // The order of the operands matters: a reader already on a token returns true without Read
    // being called, so its current token is not skipped.
    return reader->TokenKind() != JsonTokenKind::None || reader->Read();
}
} // namespace Json::TreeSupport
