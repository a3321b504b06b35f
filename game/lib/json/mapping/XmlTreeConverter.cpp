#include "game/lib/json/mapping/XmlTreeConverter.h"

#include "game/lib/json/JsonErrors.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

namespace Json
{
XmlNode::XmlNode() : m_ChildNodes(Runtime::New<System::Collections::Generic::List<XmlNode*>>()) {}

void XmlNode::RegisterClass(Runtime::ClassBuilder<XmlNode>& builder)
{
    builder.Field("Name", &XmlNode::Name, Runtime::kFieldPublic);
    builder.Field("Value", &XmlNode::Value, Runtime::kFieldPublic);
    builder.Property<&XmlNode::GetChildNodes>("ChildNodes");
}

XmlTreeConverter::XmlTreeConverter() : m_RootElementName(System::String::NewUtf8("")) {}

bool XmlTreeConverter::CanConvert(Runtime::Class* type)
{
    (void)type;
    return false;
}

void XmlTreeConverter::ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper)
{
    (void)writer;
    (void)value;
    (void)mapper;
    Runtime::ThrowArgument("The XML tree converter writes no value.", "value");
}

System::Object* XmlTreeConverter::ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType,
                                                  System::Object* existingValue, JsonMapper* mapper)
{
    (void)reader;
    (void)existingValue;
    (void)mapper;
    ThrowMappingError("The XML tree converter reads no value: {0}",
                      {System::String::NewUtf8(targetType == nullptr ? "" : targetType->GetFullName().c_str())});
}
} // namespace Json
