// FactoryConverter<T>: a converter for objects of class T (or a subclass) that the derived class
// creates and the mapper then fills member by member; the existing value is ignored. It only
// reads: CanWrite is false, so the mapper writes such objects itself, and a direct write raises
// NotSupportedException. A JSON null reads as null without creating anything; a factory that
// creates nothing raises JsonMappingError.
#pragma once

#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/mapping/JsonValueConverter.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Throw.h"

namespace Json
{
template <class T>
class FactoryConverter : public JsonValueConverter
{
public:
    virtual T* MakeInstance(Runtime::Class* objectType) = 0;

    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override
    {
        (void)writer;
        (void)value;
        (void)mapper;
        Runtime::ThrowNotSupported("This converter only reads; the mapper writes these objects itself.");
    }

    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* objectType, System::Object* existingValue,
                                    JsonMapper* mapper) override
    {
        (void)existingValue;
        if (reader->TokenKind() == JsonTokenKind::Null)
            return nullptr;
        T* made = MakeInstance(objectType);
        if (made == nullptr)
            ThrowMappingError("No object created.", {});
        mapper->PopulateCore(reader, made);
        return made;
    }

    // True when an object of the type can be held as a T.
    bool CanConvert(Runtime::Class* type) override
    {
        return Runtime::Reflection::IsAssignableFrom(Runtime::ClassOf<T>(), type);
    }
    bool CanWrite() override { return false; }
};
} // namespace Json
