// ReflectionSupport: what the contract code learns of types by reflection, each look-up cached
// for the process: the type converter of a type, the converter type a ConverterAnnotation names,
// the associated metadata type of a type, and the mapping annotations of types and members with
// their precedence (the library's own annotation, then the data-contract annotations, then the
// default). Dynamic code is never allowed, so the call factory is always InvokeCallFactory and
// members are always read through MemberValueAccessor. Caches are copy-on-write (lock-free
// reads); any attached thread.
#pragma once

#include "game/lib/json/mapping/MappingAnnotations.h"
#include "platform/runtime/MemberInfo.h"

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System
{
class Object;
namespace ComponentModel
{
class TypeConverter;
}
namespace Serialization
{
class DataContractAttribute;
class DataMemberAttribute;
} // namespace Serialization
} // namespace System

namespace Json
{
class CallFactoryBase;
class JsonValueConverter;

// An element that carries annotations: a type or a member, compared by identity.
struct AnnotationSource
{
    const void* element;
    // 0 for a type, else the Runtime::MemberKind of the member.
    int32_t kind;

    static AnnotationSource OfType(const Runtime::Class* type) { return AnnotationSource{type, 0}; }
    static AnnotationSource OfMember(const Runtime::MemberInfo& member);
    const Runtime::Class* AsType() const { return kind == 0 ? static_cast<const Runtime::Class*>(element) : nullptr; }
    Runtime::MemberInfo AsMember() const;
    // The element's own first annotation of that class (or a subclass); null when none.
    System::Object* ReadOwnAnnotation(const Runtime::Class* annotationClass) const;
    // For messages: the type's full name, or "Type.member".
    System::String* Describe() const;

    bool Equals(const AnnotationSource& other) const { return element == other.element && kind == other.kind; }
    int32_t GetHashCode() const;
};

// The key of the annotation cache: an element and an annotation class.
struct AnnotationKey
{
    AnnotationSource source;
    const Runtime::Class* annotationClass;
    bool Equals(const AnnotationKey& other) const
    {
        return source.Equals(other.source) && annotationClass == other.annotationClass;
    }
    int32_t GetHashCode() const;
};

class ReflectionSupport
{
public:
    // The class library's converter of the type (never null for a type); a null type raises
    // ArgumentNullException.
    static System::ComponentModel::TypeConverter* GetTypeConverter(const Runtime::Class* type);
    static Runtime::Class* GetConverterType(const AnnotationSource& source);
    static Runtime::Class* ReadConverterType(const AnnotationSource& source);
    static Runtime::Class* GetMetadataTypeOf(const Runtime::Class* type);
    static Runtime::Class* ReadMetadataTypeOf(const Runtime::Class* type);
    // The registered metadata-type annotation class, or null (looked up again while absent).
    static Runtime::Class* GetMetadataAttributeClass();
    static bool IsDynamicCodeAllowed();
    static CallFactoryBase* GetCallFactory();

    // The cached annotation of that class on the element (for a type, its metadata type's
    // annotation comes first); null when none.
    static System::Object* AnnotationOf(const AnnotationSource& source, const Runtime::Class* annotationClass);
    static ContainerMappingAnnotation* ContainerAnnotationOf(const Runtime::Class* type);
    static ObjectMappingAnnotation* ObjectAnnotationOf(const Runtime::Class* type);
    static ArrayMappingAnnotation* ArrayAnnotationOf(const Runtime::Class* type);
    // On the type or its nearest base that has one.
    static System::Serialization::DataContractAttribute* DataContractAnnotationOf(const Runtime::Class* type);
    // A field's own; a property's own, else (when it is virtual) that of the property it
    // overrides in the nearest base.
    static System::Serialization::DataMemberAttribute* DataMemberAnnotationOf(const Runtime::MemberInfo& member);
    static MemberSelectionMode MemberSelectionOf(const Runtime::Class* type);
    // A new converter of the class the element's ConverterAnnotation names, or null. A
    // converter that does not accept the member type raises JsonMappingError.
    static JsonValueConverter* MemberConverterOf(const AnnotationSource& source, Runtime::Class* memberType);
};
} // namespace Json
