/*
 * Sets up the class library's reflection side and answers the look-ups that depend on it.
 * RegisterReflectionClassLibrary fills the file-level definition tables first, then registers the
 * remaining classes, interfaces and value types in the given image. NullableSupport and
 * CollectionInterfaces afterwards just read those tables, so their getters return null until
 * registration has run. Type converters are kept apart from this, in a lock-guarded registry that
 * AddConverter fills and GetConverter searches up the parent chain of a type. Objects held by
 * static storage here, the DBNull value and the converters, each get a GCHandle when they are
 * stored.
 */
#include "platform/runtime/System/ReflectionClassLibrary.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/DescriptiveAttributes.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/ComponentModel/TypeConverter.h"
#include "platform/runtime/System/DBNull.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/System/Serialization/FormatterConverter.h"
#include "platform/runtime/System/Serialization/IFormatterConverter.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"
#include "platform/runtime/System/Serialization/SerializationException.h"
#include "platform/runtime/System/Serialization/SerializationInfo.h"
#include "platform/runtime/System/Serialization/StreamingContext.h"
#include "platform/runtime/System/String.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace System
{
namespace
{
// Written during registration and read without a lock, so registration has to be finished before
// other threads ask for definitions. The two tables below follow the same rule.
Runtime::Class* s_NullableDefinition = nullptr;
Runtime::Class* s_CollectionDefinitions[static_cast<int>(Collections::CollectionInterface::Count)] = {};
// Holds the non-generic counterpart for each entry of s_CollectionDefinitions, under the same
// index.
Runtime::Class* s_CollectionNonGeneric[static_cast<int>(Collections::CollectionInterface::Count)] = {};

struct ConverterRegistry
{
    // Look-ups share the lock; registrations take it alone.
    std::shared_mutex lock;
    // Keyed by the exact class. Inheritance is not stored here; GetConverter handles it by walking
    // the parents.
    std::unordered_map<const Runtime::Class*, ComponentModel::TypeConverter*> converters;
    // The fallback for types with no registered converter in their parent chain. Stays null until
    // GetConverter first needs it.
    ComponentModel::TypeConverter* base = nullptr;
};

// The registry is built on the first call, so it does not depend on the order in which static
// objects are constructed, and the language makes that first construction thread-safe.
ConverterRegistry& Converters()
{
    static ConverterRegistry s_Registry;
    return s_Registry;
}
} // namespace

Runtime::Class* NullableSupport::GetDefinition()
{
    return s_NullableDefinition;
}

// Returns T for a constructed Nullable of T and null for everything else: Nullable of Int32 gives
// Int32, while Int32 itself gives null.
Runtime::Class* NullableSupport::GetUnderlyingType(const Runtime::Class* type)
{
    // The test for an unset definition matters: before registration, a type whose generic
    // definition is null would otherwise compare equal to the null pointer and be taken for a
    // nullable.
    if (type == nullptr || s_NullableDefinition == nullptr || type->GetGenericDefinition() != s_NullableDefinition)
        return nullptr;
    return type->GetGenericArgument(0);
}

// Does nothing once the definition is set, so a repeated call keeps the first one.
// System.ValueType is looked up by name in core to serve as the parent, so it has to be registered
// there earlier.
void NullableSupport::RegisterDefinition(Runtime::Image* core)
{
    if (s_NullableDefinition == nullptr)
        s_NullableDefinition = Runtime::MetadataRegistry::RegisterGenericDefinition(
            core, "System", "Nullable`1", 1, Runtime::MetadataRegistry::FindClass(core, "System", "ValueType"),
            Runtime::kClassPublic | Runtime::kClassSealed | Runtime::kClassSerializable);
}

namespace Collections
{
// The enumerator is used directly as the index, so Count itself is not a valid argument.
Runtime::Class* CollectionInterfaces::GetDefinition(CollectionInterface which)
{
    return s_CollectionDefinitions[static_cast<int>(which)];
}

// Enumerable and Collection both give IEnumerable here, because Register stores the same class in
// both slots.
Runtime::Class* CollectionInterfaces::GetNonGeneric(CollectionInterface which)
{
    return s_CollectionNonGeneric[static_cast<int>(which)];
}

// Reflection sees the two fields as private and under underscored names, whatever the C++ members
// are called.
void DictionaryEntry::RegisterClass(Runtime::ClassBuilder<DictionaryEntry>& builder)
{
    builder.Field("_key", &DictionaryEntry::key, Runtime::kFieldPrivate);
    builder.Field("_value", &DictionaryEntry::value, Runtime::kFieldPrivate);
}

void CollectionInterfaces::Register(Runtime::Image* core)
{
    // Slot 0 is the first one the loop fills, so it tells whether an earlier call already
    // registered the interfaces.
    if (s_CollectionDefinitions[0] != nullptr)
        return;
    const uint32_t kInterface = Runtime::kClassPublic | Runtime::kClassInterface | Runtime::kClassAbstract;
    // Indexed by the enumerator's value, so the order of the names has to match
    // CollectionInterface, and a new enumerator needs a name here. Index 3, the dictionary, takes
    // two type parameters (key and value); the others take one.
    const char* names[] = {"IEnumerable`1", "ICollection`1", "IList`1", "IDictionary`2"};
    for (int i = 0; i < static_cast<int>(CollectionInterface::Count); ++i)
        s_CollectionDefinitions[i] = Runtime::MetadataRegistry::RegisterGenericDefinition(
            core, "System.Collections.Generic", names[i], i == 3 ? 2 : 1, nullptr, kInterface);
    Runtime::Class* enumerable = Runtime::RegisterInterface<IEnumerable>(core, "System.Collections", "IEnumerable");
    Runtime::Class* list = Runtime::RegisterInterface<IList>(core, "System.Collections", "IList");
    Runtime::Class* dictionary = Runtime::RegisterInterface<IDictionary>(core, "System.Collections", "IDictionary");
    Runtime::RegisterValueType<DictionaryEntry>(core, "System.Collections", "DictionaryEntry");
    s_CollectionNonGeneric[static_cast<int>(CollectionInterface::Enumerable)] = enumerable;
    // No ICollection is registered among the non-generic interfaces here, so Collection shares the
    // IEnumerable class.
    s_CollectionNonGeneric[static_cast<int>(CollectionInterface::Collection)] = enumerable;
    s_CollectionNonGeneric[static_cast<int>(CollectionInterface::List)] = list;
    s_CollectionNonGeneric[static_cast<int>(CollectionInterface::Dictionary)] = dictionary;
}
} // namespace Collections

// Every call returns the same object, so callers can compare against it by pointer. The static
// initializer runs once even when several threads arrive together, and the handle is taken before
// the pointer is published.
DBNull* DBNull::GetValue()
{
    static DBNull* const s_Value = [] {
        DBNull* value = Runtime::New<DBNull>();
        Runtime::GCHandle::New(value);
        return value;
    }();
    return s_Value;
}

String* DBNull::ToString()
{
    return String::GetEmpty();
}

namespace ComponentModel
{
bool TypeConverter::CanConvertTo(Runtime::Class* destinationType)
{
    return destinationType == Runtime::ClassOf<String>();
}

// The base converter accepts no source type, which agrees with ConvertFrom below raising for every
// value.
bool TypeConverter::CanConvertFrom(Runtime::Class* sourceType)
{
    (void)sourceType;
    return false;
}

// String is the one destination handled. A null value becomes the empty string rather than an
// error, whereas a null destination raises ArgumentNullException. The culture has no effect on the
// result.
Object* TypeConverter::ConvertTo(Globalization::CultureInfo* culture, Object* value, Runtime::Class* destinationType)
{
    (void)culture;
    if (destinationType == nullptr)
        Runtime::ThrowArgumentNull("destinationType");
    if (destinationType != Runtime::ClassOf<String>())
        Runtime::ThrowNotSupported("The converter cannot convert to the destination type.");
    return value == nullptr ? String::GetEmpty() : value->ToString();
}

Object* TypeConverter::ConvertFrom(Globalization::CultureInfo* culture, Object* value)
{
    (void)culture;
    (void)value;
    Runtime::ThrowNotSupported("The converter cannot convert from the value's type.");
}

// Narrows the base answer: even String, which TypeConverter accepts, is refused here.
bool ReferenceConverter::CanConvertTo(Runtime::Class* destinationType)
{
    (void)destinationType;
    return false;
}

// Finds the converter of the type or of its nearest registered ancestor. If B derives from A and
// only A has a converter, asking for B gives A's; once B gets its own, that one wins. A type with
// no match shares a single plain TypeConverter, so this never returns null.
TypeConverter* TypeDescriptor::GetConverter(const Runtime::Class* type)
{
    if (type == nullptr)
        Runtime::ThrowArgumentNull("type");
    ConverterRegistry& registry = Converters();
    {
        // Held just for this block. A shared_mutex cannot be upgraded, so the shared lock has to
        // be released before the exclusive one is requested below, or the thread would block
        // itself.
        std::shared_lock<std::shared_mutex> lock(registry.lock);
        for (const Runtime::Class* klass = type; klass != nullptr; klass = klass->GetParent())
        {
            auto found = registry.converters.find(klass);
            if (found != registry.converters.end())
                return found->second;
        }
        if (registry.base != nullptr)
            return registry.base;
    }
    std::unique_lock<std::shared_mutex> lock(registry.lock);
    // Checked again because another thread may have created the fallback between the release of
    // the shared lock and this point.
    if (registry.base == nullptr)
    {
        registry.base = Runtime::New<TypeConverter>();
        Runtime::GCHandle::New(registry.base);
    }
    return registry.base;
}

// Registering a type a second time replaces its converter for later look-ups. Derived types
// without their own entry pick up the change too, since GetConverter searches at each call.
void TypeDescriptor::AddConverter(const Runtime::Class* type, TypeConverter* converter)
{
    if (type == nullptr)
        Runtime::ThrowArgumentNull("type");
    if (converter == nullptr)
        Runtime::ThrowArgumentNull("converter");
    ConverterRegistry& registry = Converters();
    std::unique_lock<std::shared_mutex> lock(registry.lock);
    // The map is native memory, so a handle is taken to keep the converter alive for as long as
    // the entry refers to it.
    Runtime::GCHandle::New(converter);
    registry.converters[type] = converter;
}
} // namespace ComponentModel

// The interface adds nothing to the builder, so no fields or methods are recorded for it.
void Serialization::ISerializable::RegisterClass(::Runtime::ClassBuilder<ISerializable>& builder)
{
    (void)builder;
}

// Bases come before the classes derived from them, as with TypeConverter, ReferenceConverter and
// ComponentConverter; keep that order when adding a class.
void RegisterReflectionClassLibrary(Runtime::Image* core)
{
    NullableSupport::RegisterDefinition(core);
    Collections::CollectionInterfaces::Register(core);
    Runtime::RegisterClass<DBNull, Object>(core, "System", "DBNull", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<ComponentModel::TypeConverter, Object>(core, "System.ComponentModel", "TypeConverter");
    Runtime::RegisterClass<ComponentModel::ReferenceConverter, ComponentModel::TypeConverter>(
        core, "System.ComponentModel", "ReferenceConverter");
    Runtime::RegisterClass<ComponentModel::ComponentConverter, ComponentModel::ReferenceConverter>(
        core, "System.ComponentModel", "ComponentConverter");
    Runtime::RegisterClass<ComponentModel::DefaultValueAttribute, Attribute>(core, "System.ComponentModel",
                                                                             "DefaultValueAttribute");
    // The registered name differs from the C++ namespace: System::Serialization appears to
    // reflection as System.Runtime.Serialization. CompilerServices below is mapped in the same
    // way.
    const char* serialization = "System.Runtime.Serialization";
    const uint32_t kSealed = Runtime::kClassPublic | Runtime::kClassSealed;
    Runtime::RegisterClass<Serialization::DataContractAttribute, Attribute>(core, serialization, "DataContractAttribute", kSealed);
    Runtime::RegisterClass<Serialization::DataMemberAttribute, Attribute>(core, serialization, "DataMemberAttribute", kSealed);
    Runtime::RegisterClass<Serialization::OnSerializingAttribute, Attribute>(core, serialization, "OnSerializingAttribute", kSealed);
    Runtime::RegisterClass<Serialization::OnSerializedAttribute, Attribute>(core, serialization, "OnSerializedAttribute", kSealed);
    Runtime::RegisterClass<Serialization::OnDeserializingAttribute, Attribute>(core, serialization, "OnDeserializingAttribute", kSealed);
    Runtime::RegisterClass<Serialization::OnDeserializedAttribute, Attribute>(core, serialization, "OnDeserializedAttribute", kSealed);
    Runtime::RegisterClass<Serialization::SerializationInfo, Object>(core, serialization, "SerializationInfo", kSealed);
    Runtime::RegisterInterface<Serialization::ISerializable>(core, serialization, "ISerializable");
    Runtime::RegisterInterface<Serialization::IFormatterConverter>(core, serialization, "IFormatterConverter");
    Runtime::RegisterClass<Serialization::FormatterConverter, Object>(core, serialization, "FormatterConverter", kSealed);
    Runtime::RegisterValueType<Serialization::StreamingContext>(core, serialization, "StreamingContext");
    Runtime::RegisterClass<Serialization::SerializationException, SystemException>(core, serialization,
                                                                                  "SerializationException");
    Runtime::RegisterClass<CompilerServices::CompilerGeneratedAttribute, Attribute>(
        core, "System.Runtime.CompilerServices", "CompilerGeneratedAttribute", kSealed);
    Runtime::RegisterClass<FlagsAttribute, Attribute>(core, "System", "FlagsAttribute", kSealed);
    Runtime::RegisterClass<ComponentModel::DescriptionAttribute, Attribute>(core, "System.ComponentModel",
                                                                            "DescriptionAttribute");
}
} // namespace System
