// The game's serialize, deserialize and fill entry points of JsonCodec.
#include "game/lib/json/JsonCodec.h"

#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/mapping/XmlTreeConverter.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
// Gives null for a null or empty array, so the mapper is then created just as if the caller had
// passed no settings. Otherwise the converters are added one by one, unfiltered and in array
// order, to a list of their own, so replacing an element of the array later does not change the
// settings.
JsonMapperSettings* SettingsFromConverters(System::ArrayOf<JsonValueConverter*>* converters)
{
    if (converters == nullptr || converters->GetLength() == 0)
        return nullptr;
    JsonMapperSettings* settings = Runtime::New<JsonMapperSettings>();
    ConverterList* list = Runtime::New<ConverterList>();
    for (int32_t i = 0; i < converters->GetLength(); ++i)
        list->Add(converters->At(i));
    settings->SetConverters(list);
    return settings;
}

// Puts a single converter into the array form that the converter entry points take. The length of
// 1 matters: SettingsFromConverters drops an empty array.
System::ArrayOf<JsonValueConverter*>* OneConverter(JsonValueConverter* converter)
{
    auto* converters = System::ArrayOf<JsonValueConverter*>::New(1);
    converters->At(0) = converter;
    return converters;
}

// Runs the read, checks that only a comment may follow the value and releases the parser on
// every path.
template <class Read>
void ReadWithParser(System::String* text, JsonMapperSettings* settings, Read&& read)
{
    auto* source = Runtime::New<System::IO::StringReader>(text);
    JsonMapper* mapper = JsonMapper::Create(settings);
    JsonTextParser* parser = Runtime::New<JsonTextParser>(source);
    try
    {
        read(mapper, parser);
        if (parser->Read() && parser->TokenKind() != JsonTokenKind::Comment)
            ThrowMappingError("Additional text found in JSON string after finishing deserializing object.", {});
    }
    catch (System::Exception* error)
    {
        // Release comes before the throw, since nothing after Runtime::Throw would run. The same
        // error object is passed on, so the caller sees the original type and message.
        parser->Dispose();
        Runtime::Throw(error);
    }
    // Kept outside the try so that an error raised by this Dispose does not enter the handler and
    // dispose the parser a second time.
    parser->Dispose();
}
} // namespace

System::String* JsonCodec::Serialize(System::Object* value)
{
    return SerializeWithSettings(value, WriterFormatting::Compact, nullptr);
}

System::String* JsonCodec::SerializeFormatted(System::Object* value, WriterFormatting formatting)
{
    return SerializeWithSettings(value, formatting, nullptr);
}

System::String* JsonCodec::SerializeWithConverters(System::Object* value, System::ArrayOf<JsonValueConverter*>* converters)
{
    return SerializeFormattedWithConverters(value, WriterFormatting::Compact, converters);
}

System::String* JsonCodec::SerializeFormattedWithConverters(System::Object* value, WriterFormatting formatting,
                                                            System::ArrayOf<JsonValueConverter*>* converters)
{
    return SerializeWithSettings(value, formatting, SettingsFromConverters(converters));
}

// Every serializing entry point, the XML ones included, ends here. The settings reach only the
// mapper, while the layout comes from the formatting argument and is set on the emitter before
// anything is written.
System::String* JsonCodec::SerializeWithSettings(System::Object* value, WriterFormatting formatting,
                                                 JsonMapperSettings* settings)
{
    JsonMapper* mapper = JsonMapper::Create(settings);
    System::IO::StringWriter* sink = TextKit::NewInvariantWriter(128);
    JsonTextEmitter* emitter = Runtime::New<JsonTextEmitter>(sink);
    emitter->SetFormatting(formatting);
    try
    {
        mapper->SerializeCore(emitter, value);
    }
    catch (System::Exception* error)
    {
        emitter->Dispose();
        Runtime::Throw(error);
    }
    // The emitter is closed before the text is taken, so whatever it still writes while closing is
    // part of the result. The sink must therefore be able to give its text after the emitter is
    // disposed.
    emitter->Dispose();
    return sink->ToString();
}

System::Object* JsonCodec::Deserialize(System::String* text)
{
    return DeserializeWithSettings(text, nullptr, nullptr);
}

System::Object* JsonCodec::DeserializeUsingSettings(System::String* text, JsonMapperSettings* settings)
{
    return DeserializeWithSettings(text, nullptr, settings);
}

System::Object* JsonCodec::DeserializeAs(System::String* text, Runtime::Class* type)
{
    return DeserializeWithSettings(text, type, nullptr);
}

System::Object* JsonCodec::DeserializeWithConverters(System::String* text, Runtime::Class* type,
                                                     System::ArrayOf<JsonValueConverter*>* converters)
{
    return DeserializeWithSettings(text, type, SettingsFromConverters(converters));
}

// Every deserializing entry point ends here. A null type means that the caller named no target
// type, and it is handed to DeserializeCore unchanged.
System::Object* JsonCodec::DeserializeWithSettings(System::String* text, Runtime::Class* type, JsonMapperSettings* settings)
{
    System::Object* result = nullptr;
    // The lambda runs before ReadWithParser returns, so capturing the local result by reference is
    // valid. If text follows the value, the call throws and the finished object is not returned.
    ReadWithParser(text, settings,
                   [&](JsonMapper* mapper, JsonTextParser* parser) { result = mapper->DeserializeCore(parser, type); });
    return result;
}

void JsonCodec::FillObject(System::String* text, System::Object* target)
{
    FillObjectWithSettings(text, target, nullptr);
}

// The check for trailing text runs after PopulateCore, so an error does not mean that the target
// is untouched: members may already have been filled.
void JsonCodec::FillObjectWithSettings(System::String* text, System::Object* target, JsonMapperSettings* settings)
{
    ReadWithParser(text, settings, [&](JsonMapper* mapper, JsonTextParser* parser) { mapper->PopulateCore(parser, target); });
}

System::String* JsonCodec::XmlNodeToText(System::Object* node)
{
    return XmlNodeToTextFormatted(node, WriterFormatting::Compact);
}

System::String* JsonCodec::XmlNodeToTextFormatted(System::Object* node, WriterFormatting formatting)
{
    return SerializeFormattedWithConverters(node, formatting, OneConverter(Runtime::New<XmlTreeConverter>()));
}

System::String* JsonCodec::XmlNodeToTextOmitRoot(System::Object* node, WriterFormatting formatting, bool omitRootObject)
{
    XmlTreeConverter* converter = Runtime::New<XmlTreeConverter>();
    converter->SetOmitRootObject(omitRootObject);
    return SerializeFormattedWithConverters(node, formatting, OneConverter(converter));
}

System::Object* JsonCodec::TextToXmlDocument(System::String* text)
{
    return TextToXmlDocumentNamed(text, nullptr);
}

System::Object* JsonCodec::TextToXmlDocumentNamed(System::String* text, System::String* rootElementName)
{
    return TextToXmlDocumentFlagged(text, rootElementName, false);
}

// The shorter overloads arrive here with a null root name and a false array flag. Both are stored
// on a converter made for this one call, so they cannot carry over into another conversion.
System::Object* JsonCodec::TextToXmlDocumentFlagged(System::String* text, System::String* rootElementName,
                                                    bool writeArrayAttribute)
{
    XmlTreeConverter* converter = Runtime::New<XmlTreeConverter>();
    converter->SetRootElementName(rootElementName);
    converter->SetWriteArrayAttribute(writeArrayAttribute);
    // The class requested from the mapper and the type given to Unbox must agree, so change them
    // together.
    return Runtime::Unbox<XmlDocument*>(
        DeserializeWithConverters(text, Runtime::ClassOf<XmlDocument>(), OneConverter(converter)));
}
} // namespace Json
