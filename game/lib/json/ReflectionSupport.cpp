/*
 * Answers questions about the annotations of types and members through three process-wide caches,
 * whose misses run the Create functions below. The caches build on one another: reading a
 * converter type asks the annotation cache, and filling an annotation entry for a type asks the
 * metadata-type cache. That chain ends at ReadMetadataTypeOf, which reads the attribute straight
 * from the runtime; sending it through AnnotationOf would make the look-up call itself.
 */
#include "game/lib/json/ReflectionSupport.h"

#include "game/lib/json/CopyOnWriteCache.h"
#include "game/lib/json/InvokeCallFactory.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/mapping/JsonValueConverter.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/System/ComponentModel/TypeConverter.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <atomic>
#include <optional>
#include <string>

namespace Json
{
namespace
{
using ConverterTypeCache = CopyOnWriteCache<AnnotationSource, System::Type*>;
using MetadataTypeCache = CopyOnWriteCache<System::Type*, System::Type*>;
using AnnotationCache = CopyOnWriteCache<AnnotationKey, System::Object*>;

// Where the metadata-type annotation class would live, and its property naming the type.
const char* const kMetadataAttributeNamespace = "System.ComponentModel.DataAnnotations";
const char* const kMetadataAttributeName = "MetadataTypeAttribute";
const char* const kMetadataTypeProperty = "MetadataClassType";

template <class Cache>
Cache* KeptCache(typename Cache::Creator creator)
{
    // The handle is dropped here and never freed, so the cache stays reachable for the life of the
    // process although just a static pointer refers to it.
    Cache* cache = Runtime::New<Cache>(creator);
    Runtime::GCHandle::New(cache);
    return cache;
}

System::Type* CreateConverterTypeEntry(const AnnotationSource& source)
{
    // The cache holds type objects, not runtime classes, so the class is converted here and
    // GetConverterType converts it back; null stands for no converter.
    Runtime::Class* type = ReflectionSupport::ReadConverterType(source);
    return type == nullptr ? nullptr : type->GetTypeObject();
}

System::Type* CreateMetadataTypeEntry(System::Type* const& type)
{
    Runtime::Class* found = ReflectionSupport::ReadMetadataTypeOf(System::Type::GetClassFromTypeObject(type));
    return found == nullptr ? nullptr : found->GetTypeObject();
}

System::Object* CreateAnnotationEntry(const AnnotationKey& key)
{
    if (const Runtime::Class* type = key.source.AsType())
    {
        // The metadata type is asked directly with GetAttribute, not through AnnotationOf, so a
        // metadata type of the metadata type is not followed. When it lacks the annotation, or the
        // element is a member, the element's own annotation below is the answer.
        if (Runtime::Class* metadata = ReflectionSupport::GetMetadataTypeOf(type))
            if (System::Object* annotation = metadata->GetAttribute(key.annotationClass))
                return annotation;
    }
    return key.source.ReadOwnAnnotation(key.annotationClass);
}

ConverterTypeCache* ConverterTypes()
{
    static ConverterTypeCache* const s_Cache = KeptCache<ConverterTypeCache>(&CreateConverterTypeEntry);
    return s_Cache;
}

MetadataTypeCache* MetadataTypes()
{
    static MetadataTypeCache* const s_Cache = KeptCache<MetadataTypeCache>(&CreateMetadataTypeEntry);
    return s_Cache;
}

AnnotationCache* Annotations()
{
    static AnnotationCache* const s_Cache = KeptCache<AnnotationCache>(&CreateAnnotationEntry);
    return s_Cache;
}

// Null means not found yet. Threads that race may repeat the search; the release store pairs with
// the acquire load, so a reader that sees the pointer also sees what was written before it.
std::atomic<Runtime::Class*> s_MetadataAttributeClass{nullptr};
std::atomic<const Runtime::Property*> s_MetadataTypeProperty{nullptr};
// Written once with the same value by whichever thread asks first.
std::atomic<int8_t> s_DynamicCode{-1};

int32_t HashOfPointer(const void* pointer)
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(pointer);
    // Folds the upper half of a 64-bit address into the lower: 0x0000000200000010 gives 0x10 ^ 0x2
    // = 0x12. Without it, addresses differing just in the upper half would collide.
    return static_cast<int32_t>(bits ^ (bits >> 32));
}

template <class A>
A* AnnotationOfClass(const AnnotationSource& source)
{
    // The cast is unchecked and relies on the look-up having been made for A's own class, so the
    // object is an A or derived from it; null passes through.
    return static_cast<A*>(ReflectionSupport::AnnotationOf(source, Runtime::ClassOf<A>()));
}
} // namespace

AnnotationSource AnnotationSource::OfMember(const Runtime::MemberInfo& member)
{
    const void* element = member.AsField() != nullptr      ? static_cast<const void*>(member.AsField())
                          : member.AsProperty() != nullptr ? static_cast<const void*>(member.AsProperty())
                                                           : static_cast<const void*>(member.AsMethod());
    return AnnotationSource{element, static_cast<int32_t>(member.GetKind())};
}

Runtime::MemberInfo AnnotationSource::AsMember() const
{
    // The cases must cast to the pointer type OfMember stored for that kind; constructors share
    // the method pointer. Kind 0, a type, falls to the default and gives an empty MemberInfo.
    switch (static_cast<Runtime::MemberKind>(kind))
    {
    case Runtime::MemberKind::Field: return Runtime::MemberInfo(static_cast<const Runtime::Field*>(element));
    case Runtime::MemberKind::Property: return Runtime::MemberInfo(static_cast<const Runtime::Property*>(element));
    case Runtime::MemberKind::Method:
    case Runtime::MemberKind::Constructor: return Runtime::MemberInfo(static_cast<const Runtime::Method*>(element));
    default: return Runtime::MemberInfo();
    }
}

System::Object* AnnotationSource::ReadOwnAnnotation(const Runtime::Class* annotationClass) const
{
    if (const Runtime::Class* type = AsType())
        return type->GetAttribute(annotationClass);
    return AsMember().GetAttribute(annotationClass);
}

System::String* AnnotationSource::Describe() const
{
    if (const Runtime::Class* type = AsType())
        return System::String::NewUtf8(type->GetFullName().c_str());
    const Runtime::MemberInfo member = AsMember();
    const Runtime::Class* declaring = member.GetDeclaringClass();
    const std::string text = (declaring == nullptr ? std::string() : declaring->GetFullName() + ".") + member.GetName();
    return System::String::NewUtf8(text.c_str());
}

int32_t AnnotationSource::GetHashCode() const
{
    return HashOfPointer(element) ^ kind;
}

int32_t AnnotationKey::GetHashCode() const
{
    return source.GetHashCode() * 31 + HashOfPointer(annotationClass);
}

System::ComponentModel::TypeConverter* ReflectionSupport::GetTypeConverter(const Runtime::Class* type)
{
    return System::ComponentModel::TypeDescriptor::GetConverter(type);
}

Runtime::Class* ReflectionSupport::GetConverterType(const AnnotationSource& source)
{
    return System::Type::GetClassFromTypeObject(ConverterTypes()->Fetch(source));
}

Runtime::Class* ReflectionSupport::ReadConverterType(const AnnotationSource& source)
{
    if (source.element == nullptr)
        Runtime::ThrowNullReference();
    ConverterAnnotation* annotation = AnnotationOfClass<ConverterAnnotation>(source);
    return annotation == nullptr ? nullptr : annotation->GetConverterType();
}

Runtime::Class* ReflectionSupport::GetMetadataTypeOf(const Runtime::Class* type)
{
    // The type must not be null, since its type object is the cache key and is fetched before the
    // cache is asked.
    return System::Type::GetClassFromTypeObject(MetadataTypes()->Fetch(const_cast<Runtime::Class*>(type)->GetTypeObject()));
}

Runtime::Class* ReflectionSupport::ReadMetadataTypeOf(const Runtime::Class* type)
{
    if (type == nullptr)
        Runtime::ThrowNullReference();
    Runtime::Class* attributeClass = GetMetadataAttributeClass();
    // Without the attribute class no type can carry the attribute, so the answer is none rather
    // than an error.
    if (attributeClass == nullptr)
        return nullptr;
    System::Object* attribute = Runtime::Reflection::GetAttribute(type, attributeClass, true);
    if (attribute == nullptr)
        return nullptr;
    const Runtime::Property* property = s_MetadataTypeProperty.load(std::memory_order_acquire);
    if (property == nullptr)
    {
        property = Runtime::Reflection::GetProperty(attribute->GetClass(), kMetadataTypeProperty,
                                                    Runtime::kBindInstance | Runtime::kBindPublic);
        s_MetadataTypeProperty.store(property, std::memory_order_release);
    }
    System::Object* value = TypeFacts::ReadMember(Runtime::MemberInfo(property), attribute);
    return System::Type::GetClassFromTypeObject(Runtime::Cast<System::Type>(value));
}

Runtime::Class* ReflectionSupport::GetMetadataAttributeClass()
{
    Runtime::Class* found = s_MetadataAttributeClass.load(std::memory_order_acquire);
    if (found != nullptr)
        return found;
    if (Runtime::Image* own = Runtime::MetadataRegistry::OpenImage("GameFirstPass.dll"))
        found = Runtime::MetadataRegistry::FindClass(own, kMetadataAttributeNamespace, kMetadataAttributeName);
    // The condition on found skips the whole scan when the first image had the class and otherwise
    // stops it at the first hit, so image order decides between classes of the same name.
    for (int32_t i = 0; found == nullptr && i < Runtime::MetadataRegistry::GetImageCount(); ++i)
        found = Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::GetImageAt(i), kMetadataAttributeNamespace,
                                                     kMetadataAttributeName);
    if (found != nullptr)
        s_MetadataAttributeClass.store(found, std::memory_order_release);
    return found;
}

bool ReflectionSupport::IsDynamicCodeAllowed()
{
    int8_t allowed = s_DynamicCode.load(std::memory_order_acquire);
    if (allowed < 0)
    {
        allowed = 0;
        s_DynamicCode.store(allowed, std::memory_order_release);
    }
    return allowed != 0;
}

CallFactoryBase* ReflectionSupport::GetCallFactory()
{
    // Code generation is never available: the reflection factory serves every call.
    (void)IsDynamicCodeAllowed();
    return InvokeCallFactory::GetInstance();
}

System::Object* ReflectionSupport::AnnotationOf(const AnnotationSource& source, const Runtime::Class* annotationClass)
{
    return Annotations()->Fetch(AnnotationKey{source, annotationClass});
}

ContainerMappingAnnotation* ReflectionSupport::ContainerAnnotationOf(const Runtime::Class* type)
{
    return AnnotationOfClass<ContainerMappingAnnotation>(AnnotationSource::OfType(type));
}

ObjectMappingAnnotation* ReflectionSupport::ObjectAnnotationOf(const Runtime::Class* type)
{
    ContainerMappingAnnotation* annotation = ContainerAnnotationOf(type);
    // ContainerAnnotationOf may give another kind of container annotation, so the class is
    // compared before the cast. The match is exact: an array annotation, or one of a class derived
    // from ObjectMappingAnnotation, gives null here.
    return annotation != nullptr && annotation->GetClass() == Runtime::ClassOf<ObjectMappingAnnotation>()
               ? static_cast<ObjectMappingAnnotation*>(annotation)
               : nullptr;
}

ArrayMappingAnnotation* ReflectionSupport::ArrayAnnotationOf(const Runtime::Class* type)
{
    // Uses the same cache entry as ObjectAnnotationOf, as both ask for the container class; at
    // most one of the two gives non-null for a type.
    ContainerMappingAnnotation* annotation = ContainerAnnotationOf(type);
    return annotation != nullptr && annotation->GetClass() == Runtime::ClassOf<ArrayMappingAnnotation>()
               ? static_cast<ArrayMappingAnnotation*>(annotation)
               : nullptr;
}

System::Serialization::DataContractAttribute* ReflectionSupport::DataContractAnnotationOf(const Runtime::Class* type)
{
    // Goes from the type up to its root, so the nearest annotation wins; at each class the
    // annotation cache consults that class's metadata type first. A null type gives null.
    for (const Runtime::Class* klass = type; klass != nullptr; klass = klass->GetParent())
        if (auto* annotation = AnnotationOfClass<System::Serialization::DataContractAttribute>(AnnotationSource::OfType(klass)))
            return annotation;
    return nullptr;
}

System::Serialization::DataMemberAttribute* ReflectionSupport::DataMemberAnnotationOf(const Runtime::MemberInfo& member)
{
    using System::Serialization::DataMemberAttribute;
    if (member.AsField() != nullptr)
        return AnnotationOfClass<DataMemberAttribute>(AnnotationSource::OfMember(member));
    if (member.AsProperty() == nullptr)
        return nullptr;
    if (auto* own = AnnotationOfClass<DataMemberAttribute>(AnnotationSource::OfMember(member)))
        return own;
    // A property that is not virtual overrides nothing, so the base classes are not searched for
    // it.
    if (!TypeFacts::HasVirtualAccessor(member))
        return nullptr;
    // The walk starts at the declaring class itself, where the own annotation is already known to
    // be missing, and goes on to the bases. If Derived overrides Base's virtual Name and just Base
    // annotates it, the round for Base finds it.
    for (const Runtime::Class* klass = member.GetDeclaringClass(); klass != nullptr; klass = klass->GetParent())
    {
        const Runtime::MemberInfo base = TypeFacts::MemberFromDeclaringType(klass, member);
        // A matching member without a virtual accessor is skipped, since the property cannot be
        // overriding it; the walk still goes on to further bases.
        if (base && TypeFacts::HasVirtualAccessor(base))
            if (auto* annotation = AnnotationOfClass<DataMemberAttribute>(AnnotationSource::OfMember(base)))
                return annotation;
    }
    return nullptr;
}

MemberSelectionMode ReflectionSupport::MemberSelectionOf(const Runtime::Class* type)
{
    // An object annotation decides even when a data contract is present: a type with both takes
    // the mode the annotation gives, one with just the contract gives OptIn, and one with neither
    // gives OptOut.
    if (ObjectMappingAnnotation* annotation = ObjectAnnotationOf(type))
        return annotation->GetMemberSelection();
    return DataContractAnnotationOf(type) != nullptr ? MemberSelectionMode::OptIn : MemberSelectionMode::OptOut;
}

JsonValueConverter* ReflectionSupport::MemberConverterOf(const AnnotationSource& source, Runtime::Class* memberType)
{
    Runtime::Class* converterType = GetConverterType(source);
    if (converterType == nullptr)
        return nullptr;
    JsonValueConverter* converter = ConverterAnnotation::CreateConverter(converterType);
    // The check is made here, where converter and member type are first brought together, so a
    // mismatch is reported with the names of both before the converter is returned.
    if (!converter->CanConvert(memberType))
        ThrowMappingError("JsonConverter {0} on {1} is not compatible with member type {2}.",
                          {System::String::NewUtf8(converterType->GetName()), source.Describe(),
                           System::String::NewUtf8(memberType == nullptr ? "{null}" : memberType->GetName())});
    return converter;
}
} // namespace Json
