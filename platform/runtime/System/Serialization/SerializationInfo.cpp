/*
 * Stores named members in two parallel lists: index i holds a member's name in one and its value
 * in the other. Writers fill them through AddValue, which keeps names unique. The typed getters go
 * through Find and hand the value to the converter, except where GetValue and GetString can answer
 * without it. Lookups are linear scans.
 */
#include "platform/runtime/System/Serialization/SerializationInfo.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Serialization/IFormatterConverter.h"
#include "platform/runtime/System/Serialization/SerializationException.h"
#include "platform/runtime/System/String.h"

namespace System::Serialization
{
SerializationInfo::SerializationInfo(::Runtime::Class* type, IFormatterConverter* converter)
    : m_Type(type), m_Converter(converter), m_Names(::Runtime::New<Collections::Generic::List<String*>>()),
      m_Values(::Runtime::New<Collections::Generic::List<Object*>>())
{
    if (type == nullptr)
        ::Runtime::ThrowArgumentNull("type");
    if (converter == nullptr)
        ::Runtime::ThrowArgumentNull("converter");
}

int32_t SerializationInfo::GetMemberCount() const
{
    return m_Names->GetCount();
}

String* SerializationInfo::GetNameAt(int32_t index) const
{
    return m_Names->Get(index);
}

Object* SerializationInfo::GetValueAt(int32_t index) const
{
    return m_Values->Get(index);
}

// A null value is accepted and stored; just the name is checked. The scan runs before either list
// changes, so a duplicate leaves the bag as it was.
void SerializationInfo::AddValue(String* name, Object* value)
{
    if (name == nullptr)
        ::Runtime::ThrowArgumentNull("name");
    for (int32_t i = 0; i < m_Names->GetCount(); ++i)
    {
        if (String::Equals(m_Names->Get(i), name))
            ::Runtime::Throw(::Runtime::New<SerializationException>(
                String::NewUtf8("Cannot add the same member twice to a SerializationInfo object.")));
    }
    // Both lists grow together; adding to one alone would pair later names with the wrong values.
    m_Names->Add(name);
    m_Values->Add(value);
}

// A null result means a member stored as null; a missing name throws instead.
Object* SerializationInfo::Find(String* name) const
{
    if (name == nullptr)
        ::Runtime::ThrowArgumentNull("name");
    for (int32_t i = 0; i < m_Names->GetCount(); ++i)
    {
        if (String::Equals(m_Names->Get(i), name))
            return m_Values->Get(i);
    }
    ::Runtime::Throw(::Runtime::New<SerializationException>(
        String::NewUtf8(("Member '" + name->ToUtf8() + "' was not found.").c_str())));
}

Object* SerializationInfo::GetValue(String* name, ::Runtime::Class* type)
{
    if (type == nullptr)
        ::Runtime::ThrowArgumentNull("type");
    Object* value = Find(name);
    // A stored null is returned for any type without reaching the converter.
    if (value == nullptr || ::Runtime::GetObjectClass(value) == type ||
        ::Runtime::GetObjectClass(value)->IsSubclassOf(type, true))
        return value;
    return m_Converter->ConvertTo(value, type);
}

// A stored null goes on to the converter, whose contract is to raise ArgumentNullException for it.
bool SerializationInfo::GetBoolean(String* name)
{
    return m_Converter->ToBoolean(Find(name));
}

int32_t SerializationInfo::GetInt32(String* name)
{
    return m_Converter->ToInt32(Find(name));
}

int64_t SerializationInfo::GetInt64(String* name)
{
    return m_Converter->ToInt64(Find(name));
}

double SerializationInfo::GetDouble(String* name)
{
    return m_Converter->ToDouble(Find(name));
}

// Unlike the numeric getters, this answers null for a member stored as null.
String* SerializationInfo::GetString(String* name)
{
    Object* value = Find(name);
    if (value == nullptr)
        return nullptr;
    if (auto* text = ::Runtime::As<String>(value))
        return text;
    return m_Converter->ToText(value);
}
} // namespace System::Serialization
