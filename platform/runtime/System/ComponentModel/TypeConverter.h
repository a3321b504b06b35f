// System::ComponentModel: type converters, the conversions between a type and other types
// (text first of all) that a type registers. TypeConverter is the base: it converts to text
// with the value's text form and from nothing else. ComponentConverter and ReferenceConverter
// are the converters of components and references, which turn nothing into text. TypeDescriptor
// hands out the converter of a type: the one registered for it or its nearest base class, else
// the base TypeConverter. Converters are registered on the main thread before the registry is
// frozen and are read-only afterwards; any thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace Runtime
{
class Class;
}

namespace System
{
namespace Globalization
{
class CultureInfo;
}

namespace ComponentModel
{
class TypeConverter : public Object
{
public:
    virtual bool CanConvertTo(Runtime::Class* destinationType);
    virtual bool CanConvertFrom(Runtime::Class* sourceType);
    // The base: a string destination gives the value's ToString (null gives ""); others raise
    // NotSupportedException.
    virtual Object* ConvertTo(Globalization::CultureInfo* culture, Object* value, Runtime::Class* destinationType);
    // The base raises NotSupportedException.
    virtual Object* ConvertFrom(Globalization::CultureInfo* culture, Object* value);
};

class ReferenceConverter : public TypeConverter
{
public:
    bool CanConvertTo(Runtime::Class* destinationType) override;
};

class ComponentConverter final : public ReferenceConverter
{
};

class TypeDescriptor
{
public:
    // Never null: the registered converter of the type or of a base class, else the shared
    // base converter. A null type raises ArgumentNullException.
    static TypeConverter* GetConverter(const Runtime::Class* type);
    // Registers the converter of a type (before the registry is frozen).
    static void AddConverter(const Runtime::Class* type, TypeConverter* converter);
};
} // namespace ComponentModel
} // namespace System
