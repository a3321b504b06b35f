// TypeFacts: the library's questions about types and members over the registry's reflection:
// creation and defaults, nullability, the generic interface or base a type closes, item, key and
// value types of collections, the declared type of a member, late-bound member reads and writes,
// and the listing of a type's fields and properties across its hierarchy (DataMembers). Types are
// registry classes, members Runtime::MemberInfo values. Binding flags are Runtime::BindingFlags
// (instance 4, static 8, public 16, non-public 32). Required arguments raise
// ArgumentNullException; other failures are the class library's exceptions named per operation.
// Stateless; any thread.
#pragma once

#include "platform/runtime/MemberInfo.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Runtime
{
class Class;
class Method;
} // namespace Runtime

namespace System
{
class Object;
class String;
} // namespace System

namespace Json
{
class TypeFacts
{
public:
    static Runtime::Class* TypeOfValue(System::Object* value);
    // Null: AcceptsNull(type); else the type is assignable from the value's class.
    static bool IsValueFor(System::Object* value, const Runtime::Class* type);
    // Style 1: the assembly-qualified name ("Ns.Name, Assembly"); style 0: the same with every
    // assembly part reduced to its simple name. Other styles raise ArgumentOutOfRangeException.
    static System::String* QualifiedName(const Runtime::Class* type, int32_t style);
    static System::String* StripAssemblyDetails(System::String* qualifiedName);
    // "Ns.Name, Assembly": the full name and the simple name of the type's assembly.
    static System::String* NameWithAssembly(const Runtime::Class* type);
    // Splits at the first comma outside brackets; both parts trimmed; no comma: (name, null).
    static void SplitTypeAndAssembly(System::String* qualifiedName, System::String*& typeName,
                                     System::String*& assemblyName);
    static std::optional<int32_t> AssemblySeparatorIndex(System::String* typeName);
    static int32_t ClearFlag(int32_t value, int32_t flag);

    // False for abstract classes, interfaces, arrays, generic definitions and void; else
    // whether a public parameterless constructor exists (value types always).
    static bool CanCreate(const Runtime::Class* type);
    static bool HasParameterlessCtor(const Runtime::Class* type, bool allowNonPublic = false);
    static const Runtime::Method* FindParameterlessCtor(const Runtime::Class* type, bool allowNonPublic = false);
    // Null for reference types, a zeroed box for value types; a generic definition raises
    // ArgumentException.
    static System::Object* DefaultOf(const Runtime::Class* type);
    // True for null; else whether the value equals the default of its own class.
    static bool IsDefaultOfItsType(System::Object* value);
    // A new instance made by the public constructor that accepts the arguments (value types
    // without arguments: a zeroed box). No such constructor: MissingMethodException.
    static System::Object* Create(const Runtime::Class* type, System::ArrayOf<System::Object*>* arguments);
    // The registered instance of a generic definition for the arguments; one that was never
    // instantiated by the program raises NotSupportedException.
    static Runtime::Class* CloseGeneric(const Runtime::Class* definition, const std::vector<Runtime::Class*>& arguments);
    // An instance of the closed type made by the creator (by default Create of the closed type).
    using ClosedTypeCreator = System::Object* (*)(Runtime::Class* closedType, System::ArrayOf<System::Object*>* arguments);
    static System::Object* NewOfClosedType(const Runtime::Class* definition, const std::vector<Runtime::Class*>& arguments,
                                           ClosedTypeCreator creator, System::ArrayOf<System::Object*>* constructorArguments);

    static bool AcceptsNull(const Runtime::Class* type);
    static bool IsNullableOf(const Runtime::Class* type);
    static Runtime::Class* StripNullable(Runtime::Class* type);
    // Every interface the type implements (directly, through bases or other interfaces), each
    // once, the type's own first.
    static std::vector<Runtime::Class*> InterfacesOf(const Runtime::Class* type);
    static bool FindGenericInterface(const Runtime::Class* type, const Runtime::Class* definition,
                                     Runtime::Class** found = nullptr);
    static bool FindGenericBase(const Runtime::Class* type, const Runtime::Class* definition,
                                Runtime::Class** found = nullptr);
    static bool MatchesTypeName(const Runtime::Class* type, const char* fullName, Runtime::Class** match = nullptr);
    // Arrays: the element; IEnumerable<T>: T; other enumerables: null; anything else raises
    // the class library's general exception.
    static Runtime::Class* ItemTypeOf(const Runtime::Class* type);
    // IDictionary<K, V>: K and V; other dictionaries: null and null; anything else raises.
    static void KeyValueTypesOf(const Runtime::Class* type, Runtime::Class*& keyType, Runtime::Class*& valueType);
    static bool IsEnumerableType(const Runtime::Class* type);
    static bool IsDictionaryType(const Runtime::Class* type);

    // Fields, properties and methods (return type); another kind raises ArgumentException.
    static Runtime::Class* DeclaredTypeOf(const Runtime::MemberInfo& member);
    static bool IsIndexer(const Runtime::MemberInfo& member);
    static bool HasIndexParameters(const Runtime::MemberInfo& property);
    static bool HasVirtualAccessor(const Runtime::MemberInfo& property);
    static System::Object* ReadMember(const Runtime::MemberInfo& member, System::Object* target);
    static void WriteMember(const Runtime::MemberInfo& member, System::Object* target, System::Object* value);
    static bool CanReadMember(const Runtime::MemberInfo& member, bool allowNonPublic);
    static bool CanWriteMember(const Runtime::MemberInfo& member, bool allowNonPublic, bool allowReadOnlyFields);

    // The type's fields (with the private fields of its bases when non-public members are
    // asked for), then its properties likewise; per name, a member inherited from a generic
    // base whose type there is the base's type parameter drops out when others share its name.
    static std::vector<Runtime::MemberInfo> DataMembers(const Runtime::Class* type, int32_t flags);
    static std::vector<Runtime::MemberInfo> FieldsWithBasePrivates(const Runtime::Class* type, int32_t flags);
    static std::vector<Runtime::MemberInfo> PropertiesWithBasePrivates(const Runtime::Class* type, int32_t flags);
    // The member of the target type (any access, instance or static) with the member's name and
    // kind (a property also with its type); null when none.
    static Runtime::MemberInfo MemberFromDeclaringType(const Runtime::Class* targetType, const Runtime::MemberInfo& member);
    static bool HidesGenericParameterMember(const Runtime::MemberInfo& member, int32_t flags);
};
} // namespace Json
