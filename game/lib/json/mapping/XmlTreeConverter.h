// XmlTreeConverter: the converter the XML entry points hand to the mapper. It claims no type,
// so a mapper holding it maps every value as one without converters; its conversions refuse
// every direct call. It only stores its three options. XmlNode and XmlDocument are the XML
// objects of those entry points, mapped as plain records (a name, a text value and the child
// nodes); nothing here parses or writes XML markup.
#pragma once

#include "game/lib/json/mapping/JsonValueConverter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace System
{
class String;
}

namespace Json
{
class XmlNode : public System::Object
{
public:
    XmlNode();
    System::String* Name = nullptr;
    System::String* Value = nullptr;
    System::Collections::Generic::List<XmlNode*>* GetChildNodes() const { return m_ChildNodes; }
    static void RegisterClass(Runtime::ClassBuilder<XmlNode>& builder);

private:
    System::Collections::Generic::List<XmlNode*>* m_ChildNodes;
};

class XmlDocument final : public XmlNode
{
public:
    static void RegisterClass(Runtime::ClassBuilder<XmlDocument>& builder) { (void)builder; }
};

class XmlTreeConverter final : public JsonValueConverter
{
public:
    XmlTreeConverter();
    System::String* GetRootElementName() const { return m_RootElementName; }
    void SetRootElementName(System::String* name) { m_RootElementName = name; }
    bool GetWriteArrayAttribute() const { return m_WriteArrayAttribute; }
    void SetWriteArrayAttribute(bool value) { m_WriteArrayAttribute = value; }
    bool GetOmitRootObject() const { return m_OmitRootObject; }
    void SetOmitRootObject(bool value) { m_OmitRootObject = value; }

    // False for every type.
    bool CanConvert(Runtime::Class* type) override;
    // ArgumentException for every value.
    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override;
    // JsonMappingError naming the requested type for every call.
    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    JsonMapper* mapper) override;

private:
    System::String* m_RootElementName;
    bool m_WriteArrayAttribute = false;
    bool m_OmitRootObject = false;
};
} // namespace Json
