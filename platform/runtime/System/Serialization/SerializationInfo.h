// System::Serialization::SerializationInfo ("System.Runtime.Serialization.SerializationInfo"):
// the name/value bag a self-serialising type writes itself into and is rebuilt from: the type
// it describes, its members in the order they were added, and the converter that turns a stored
// value into the type a reader asks for. Names are compared ordinally. Not thread-safe.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace System::Serialization
{
class IFormatterConverter;

class SerializationInfo final : public Object
{
public:
    // A null type or converter raises ArgumentNullException.
    SerializationInfo(::Runtime::Class* type, IFormatterConverter* converter);

    ::Runtime::Class* GetObjectType() const { return m_Type; }
    IFormatterConverter* GetConverter() const { return m_Converter; }
    int32_t GetMemberCount() const;
    // Raise ArgumentOutOfRangeException outside the members.
    String* GetNameAt(int32_t index) const;
    Object* GetValueAt(int32_t index) const;

    // A null name raises ArgumentNullException; a name already present SerializationException.
    void AddValue(String* name, Object* value);
    // The stored value when it is of the type (or null), else the converter's conversion of it.
    // A missing name raises SerializationException ("Member '<name>' was not found.").
    Object* GetValue(String* name, ::Runtime::Class* type);
    bool GetBoolean(String* name);
    int32_t GetInt32(String* name);
    int64_t GetInt64(String* name);
    double GetDouble(String* name);
    String* GetString(String* name);

private:
    Object* Find(String* name) const;

    ::Runtime::Class* m_Type;
    IFormatterConverter* m_Converter;
    Collections::Generic::List<String*>* m_Names;
    Collections::Generic::List<Object*>* m_Values;
};
} // namespace System::Serialization
