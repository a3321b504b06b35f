// Converters: JsonValueConverter is the base of every converter that takes over writing and
// reading the values of the types it claims; ConverterAnnotation names the converter class of a
// type or member in the type registry; ConverterList is the ordered converter collection of the
// mapper and its settings (duplicates and empty entries allowed).
#pragma once

#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

namespace Runtime
{
class Class;
}

namespace Json
{
class JsonMapper;
class JsonReaderBase;
class JsonWriterBase;
class SchemaDocument;

class JsonValueConverter : public System::Object
{
public:
    virtual void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) = 0;
    virtual System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                            JsonMapper* mapper) = 0;
    virtual bool CanConvert(Runtime::Class* type) = 0;
    virtual SchemaDocument* Schema() { return nullptr; }
    virtual bool CanRead() { return true; }
    virtual bool CanWrite() { return true; }
};

class ConverterAnnotation final : public System::Attribute
{
public:
    // A null type raises ArgumentNullException.
    explicit ConverterAnnotation(Runtime::Class* converterType);
    Runtime::Class* GetConverterType() const { return m_ConverterType; }

    // A new converter of the class made with its parameterless constructor; any failure (no
    // such constructor, an abstract class, a failing constructor, a class that is no
    // converter) raises the class library's general exception naming the class, with the
    // failure as its inner exception.
    static JsonValueConverter* CreateConverter(Runtime::Class* converterType);

private:
    Runtime::Class* m_ConverterType;
};

// The class library's list is sealed, so the converter collection is that list itself.
using ConverterList = System::Collections::Generic::List<JsonValueConverter*>;
} // namespace Json
