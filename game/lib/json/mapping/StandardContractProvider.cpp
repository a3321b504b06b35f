/*
 * Builds the contract that tells the mapper how to write, read and create a type. ContractFor asks
 * the cache, which on a miss goes through BuildFromCache to BuildContract; that picks the kind of
 * contract, and NewContract fills the part common to all kinds. Record contracts go further:
 * members are selected, turned into mappings, ordered and stored, and constructor parameters are
 * then matched against them, so that order of steps matters. Names pass through MapMemberName, for
 * which CamelCaseContractProvider supplies its own rule.
 */
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "game/lib/json/mapping/StandardConverters.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/CopyOnWriteCache.h"
#include "game/lib/json/InvokeCallFactory.h"
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/ReflectionSupport.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/mapping/MemberMapping.h"
#include "game/lib/json/mapping/ReferenceIds.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "game/lib/json/tree/JsonToken.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/ComponentModel/TypeConverter.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"
#include "platform/runtime/System/Serialization/SerializationInfo.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Json
{
namespace
{
using Runtime::MemberInfo;
using Runtime::MemberKind;
namespace Ser = System::Serialization;

// Literals of member discovery.
const char* const kWriteTestPrefix = "ShouldSerialize";
// Both literals are joined to the member's own name: for a member "Count" the write test is
// "ShouldSerializeCount" and the flag member is "CountSpecified".
const char* const kSpecifiedSuffix = "Specified";
// The entity types are recognised by name as text, so this code needs no reference to the library
// that defines them. The "`1" in the second name marks a generic definition with one type
// parameter.
const char* const kEntityObjectTypeName = "System.Data.Objects.DataClasses.EntityObject";
const char* const kEntityReferenceTypeName = "System.Data.Objects.DataClasses.EntityReference`1";

// Faulty callback and constructor declarations raise the class library's base exception, whereas
// clashing member names raise JsonMappingError in MemberMappingSet. A handler for one does not
// necessarily catch the other.
[[noreturn]] void ProviderThrowGeneral(const std::string& message)
{
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str())));
}

// A missing type becomes a null class, so the comparisons made with the result simply fail and
// need no check of their own.
Runtime::Class* ProviderClassOfType(const Runtime::Type* type)
{
    return type == nullptr ? nullptr : type->GetClass();
}

System::String* ProviderText(const char* text)
{
    return System::String::NewUtf8(text);
}

// The full name used in callback messages: namespace and name for a generic type that is not a
// definition but still holds open parameters, the registry's full name otherwise.
std::string CallbackTypeName(const Runtime::Class* type)
{
    bool open = false;
    for (int32_t i = 0; i < type->GetGenericArgumentCount(); ++i)
        open = open || type->GetGenericArgument(i)->IsOpenGeneric();
    if (type->IsGenericInstance() && open)
        return std::string(type->GetNamespace()) + "." + type->GetName();
    return type->GetFullName();
}

// The values index the candidate array in FindCallbacks, which kCallbackKindCount sizes, so the
// count has to stay last and the kinds have to run from 0 without gaps.
enum CallbackKind
{
    kBeforeWrite,
    kAfterWrite,
    kBeforeRead,
    kAfterRead,
    kOnError,
    kCallbackKindCount
};

// The default branch serves kOnError. A new kind added without its own case would be taken for the
// error callback.
const Runtime::Class* CallbackAnnotationClass(int kind)
{
    switch (kind)
    {
    case kBeforeWrite: return Runtime::ClassOf<Ser::OnSerializingAttribute>();
    case kAfterWrite: return Runtime::ClassOf<Ser::OnSerializedAttribute>();
    case kBeforeRead: return Runtime::ClassOf<Ser::OnDeserializingAttribute>();
    case kAfterRead: return Runtime::ClassOf<Ser::OnDeserializedAttribute>();
    default: return Runtime::ClassOf<ErrorCallbackAnnotation>();
    }
}

std::string MethodText(const Runtime::Method* method)
{
    return std::string(method->GetDeclaringClass()->GetName()) + "." + method->GetName();
}

// Whether the method is accepted for the kind; raises the general exception for an invalid
// declaration.
bool CheckCallback(const Runtime::Method* method, int kind, const Runtime::Method* candidate, int& acceptedKind)
{
    const Runtime::Class* annotation = CallbackAnnotationClass(kind);
    if (method->GetAttribute(annotation) == nullptr)
        return false;
    const std::string typeName = CallbackTypeName(method->GetDeclaringClass());
    const std::string annotationName = annotation->GetName();
    // The candidate is the method already accepted for this kind in the same class. A base class
    // and a derived class may each have one, since FindCallbacks starts with empty candidates for
    // each class.
    if (candidate != nullptr)
        ProviderThrowGeneral("Invalid attribute. Both '" + MethodText(method) + "' and '" + MethodText(candidate) +
                             "' in type '" + typeName + "' have '" + annotationName + "'.");
    // One method may serve a single kind. With annotations for kBeforeWrite and kAfterRead it is
    // accepted at the first, which sets acceptedKind to 0, and rejected when the loop reaches the
    // second.
    if (acceptedKind >= 0)
        ProviderThrowGeneral("Invalid Callback. Method '" + MethodText(method) + "' in type '" + typeName +
                             "' has both '" + CallbackAnnotationClass(acceptedKind)->GetName() + "' and '" +
                             annotationName + "'.");
    if (Runtime::Reflection::IsVirtual(method))
        ProviderThrowGeneral("Virtual Method " + MethodText(method) + " of type '" + typeName + "' is marked with '" +
                             annotationName + "' attribute.");
    if (ProviderClassOfType(method->GetReturnType()) != Runtime::ClassOf<void>())
        ProviderThrowGeneral("Serialization Callback '" + MethodText(method) + "' in type '" + typeName +
                             "' must return void.");
    // Parameter types must be exactly these classes; a base class of MappingContext does not fit.
    // The error callback takes the error record as its second parameter, the other four kinds take
    // the context alone.
    bool parametersFit;
    if (kind == kOnError)
        parametersFit = method->GetParameterCount() == 2 &&
                        ProviderClassOfType(method->GetParameterType(0)) == Runtime::ClassOf<MappingContext>() &&
                        ProviderClassOfType(method->GetParameterType(1)) == Runtime::ClassOf<MappingErrorInfo>();
    else
        parametersFit = method->GetParameterCount() == 1 &&
                        ProviderClassOfType(method->GetParameterType(0)) == Runtime::ClassOf<MappingContext>();
    if (!parametersFit)
        ProviderThrowGeneral("Serialization Callback '" + MethodText(method) + "' in type '" + typeName +
                             (kind == kOnError ? "' must have two parameters of type 'MappingContext' and 'MappingErrorInfo'."
                                               : "' must have a single parameter of type 'MappingContext'."));
    // Set after the last check, so a non-negative value means the method was accepted in full for
    // that kind.
    acceptedKind = kind;
    return true;
}

bool IsPublicMethod(const Runtime::Method* method)
{
    return Runtime::Reflection::IsPublic(method);
}

bool IsIndexedProperty(const MemberInfo& member)
{
    return TypeFacts::IsIndexer(member);
}

bool ContainsMember(const std::vector<MemberInfo>& members, const MemberInfo& member)
{
    return std::find(members.begin(), members.end(), member) != members.end();
}
} // namespace

int32_t ContractKeyPair::GetHashCode() const
{
    const auto hashOf = [](const Runtime::Class* type) {
        const uintptr_t bits = reinterpret_cast<uintptr_t>(type);
        return static_cast<int32_t>(bits ^ (bits >> 32));
    };
    // The combination ignores order, so (A, B) and (B, A) share a hash, and a pair of one class
    // with itself gives 0. That costs collisions but does not affect correctness, provided
    // equality compares both classes.
    return hashOf(first) ^ hashOf(second);
}

StandardContractProvider::StandardContractProvider(bool shareCache)
{
    (void)shareCache;
    // The cache belongs to this provider, so names produced by one provider's MapMemberName do not
    // show up in the contracts of another. The provider is handed over as the owner that
    // BuildFromCache receives.
    m_ContractCache = Runtime::New<CopyOnWriteCache<ContractTypeKey, TypeContract*>>(&BuildFromCache, this);
}

TypeContract* StandardContractProvider::BuildFromCache(System::Object* owner, const ContractTypeKey& key)
{
    // The cast relies on the constructor, which registers this function together with the provider
    // itself as owner.
    return static_cast<StandardContractProvider*>(owner)->BuildContract(key.type);
}

StandardContractProvider* StandardContractProvider::GetShared()
{
    // Built once, on first use; the handle keeps the provider, and with it the cached contracts,
    // alive for the collector.
    static StandardContractProvider* const s_Shared = [] {
        StandardContractProvider* provider = Runtime::New<StandardContractProvider>();
        Runtime::GCHandle::New(provider);
        return provider;
    }();
    return s_Shared;
}

ConverterList* StandardContractProvider::GetBuiltInConverters()
{
    // One list serves all providers. Its order is significant, because InitContract takes the
    // first converter that accepts a type and stops.
    static ConverterList* const s_Converters = [] {
        ConverterList* list = Runtime::New<ConverterList>();
        list->Add(Runtime::New<KeyValueEntryConverter>());
        list->Add(Runtime::New<BsonObjectIdentifierConverter>());
        Runtime::GCHandle::New(list);
        return list;
    }();
    return s_Converters;
}

TypeContract* StandardContractProvider::ContractFor(Runtime::Class* type)
{
    if (type == nullptr)
        Runtime::ThrowArgumentNull("type");
    // The type is used as the key just as it was passed in. A nullable type therefore has an entry
    // apart from its underlying type, although both contracts describe the underlying type.
    return m_ContractCache->Fetch(ContractTypeKey{type});
}

bool StandardContractProvider::ConvertsToText(Runtime::Class* type)
{
    System::ComponentModel::TypeConverter* converter = ReflectionSupport::GetTypeConverter(type);
    // The base TypeConverter is what a type without a converter of its own gets, and it can
    // convert to a string; ReferenceConverter is just as general. Without these exclusions
    // ordinary classes would become text instead of records.
    if (converter != nullptr && converter->GetClass() != Runtime::ClassOf<System::ComponentModel::TypeConverter>() &&
        Runtime::As<System::ComponentModel::ReferenceConverter>(converter) == nullptr &&
        converter->CanConvertTo(Runtime::ClassOf<System::String>()))
        return true;
    // Type objects are text even when no suitable converter is found for them.
    return type == Runtime::ClassOf<System::Type>() || type->IsSubclassOf(Runtime::ClassOf<System::Type>(), false);
}

TypeContract* StandardContractProvider::BuildContract(Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    // The tests look at the underlying type, while the factories receive the original one and
    // strip it again in NewContract.
    Runtime::Class* t = TypeFacts::StripNullable(type);
    if (JsonCodec::IsPrimitiveType(t))
        return CreateScalarContract(type);
    // The first matching test wins, so the annotations come before the tests on shape. An
    // enumerable class with the object annotation becomes a record; without it, the class would
    // reach the enumerable test below and become a list.
    if (ReflectionSupport::ObjectAnnotationOf(t) != nullptr)
        return CreateRecordContract(type);
    if (ReflectionSupport::ArrayAnnotationOf(t) != nullptr)
        return CreateListContract(type);
    if (t == Runtime::ClassOf<JsonToken>() || t->IsSubclassOf(Runtime::ClassOf<JsonToken>(), false))
        return CreateTokenTreeContract(type);
    // Has to come before the enumerable test: dictionaries can be enumerated too and would
    // otherwise become lists of entries.
    if (TypeFacts::IsDictionaryType(t))
        return CreateMapContract(type);
    if (TypeFacts::IsEnumerableType(t))
        return CreateListContract(type);
    if (ConvertsToText(t))
        return CreateTextContract(type);
    // Reached after the collection and text tests, so a list that also implements ISerializable
    // still gets a list contract. Whatever matches none of the tests is a record.
    if (Runtime::Reflection::IsAssignableFrom(Runtime::ClassOf<Ser::ISerializable>(), t))
        return CreateCustomSerializableContract(type);
    return CreateRecordContract(type);
}

// Contracts describe the underlying type of a nullable type.
template <class C>
C* StandardContractProvider::NewContract(Runtime::Class* type)
{
    C* contract = Runtime::New<C>(TypeFacts::StripNullable(type));
    // Runs before the factory adds its own settings. CreateRecordContract depends on this, as it
    // reads the default creator that is set here.
    InitContract(contract);
    return contract;
}

ScalarContract* StandardContractProvider::CreateScalarContract(Runtime::Class* type)
{
    return NewContract<ScalarContract>(type);
}

TokenTreeContract* StandardContractProvider::CreateTokenTreeContract(Runtime::Class* type)
{
    return NewContract<TokenTreeContract>(type);
}

TextContract* StandardContractProvider::CreateTextContract(Runtime::Class* type)
{
    return NewContract<TextContract>(type);
}

ListContract* StandardContractProvider::CreateListContract(Runtime::Class* type)
{
    return NewContract<ListContract>(type);
}

MapContract* StandardContractProvider::CreateMapContract(Runtime::Class* type)
{
    MapContract* contract = NewContract<MapContract>(type);
    // The contract refers back to the provider that built it, so key names are resolved by that
    // provider's rules and not by the shared one's.
    contract->SetKeyNameResolver(this);
    return contract;
}

CustomSerializableContract* StandardContractProvider::CreateCustomSerializableContract(Runtime::Class* type)
{
    CustomSerializableContract* contract = NewContract<CustomSerializableContract>(type);
    // The constructor sought takes exactly (SerializationInfo, MappingContext) and may be
    // non-public. If the type has none, the creator stays unset and no error is raised at this
    // point.
    const Runtime::Type* parameters[2] = {Runtime::ClassOf<Ser::SerializationInfo>()->GetType(),
                                          Runtime::ClassOf<MappingContext>()->GetType()};
    const Runtime::Method* constructor = Runtime::Reflection::GetConstructor(
        contract->GetUnderlyingType(), Runtime::kBindInstance | Runtime::kBindPublic | Runtime::kBindNonPublic, parameters, 2);
    if (constructor != nullptr)
        contract->SetSerializableCreator(ReflectionSupport::GetCallFactory()->MakeCall(constructor));
    return contract;
}

RecordContract* StandardContractProvider::CreateRecordContract(Runtime::Class* type)
{
    RecordContract* contract = NewContract<RecordContract>(type);
    Runtime::Class* t = contract->GetUnderlyingType();
    contract->SetMemberSelection(ReflectionSupport::MemberSelectionOf(t));
    System::Collections::Generic::List<MemberMapping*>* members = BuildMembers(t, contract->GetMemberSelection());
    // Names are already unique here, because BuildMembers has put the mappings through a set of
    // its own; this loop just carries the sorted order into the contract.
    for (int32_t i = 0; i < members->GetCount(); ++i)
        contract->GetMembers()->AddMember(members->Get(i));

    // Non-public constructors are included so that an annotation can select a private one. The
    // fallback further down considers public constructors alone.
    const std::vector<const Runtime::Method*> constructors = Runtime::Reflection::GetConstructors(
        t, Runtime::kBindInstance | Runtime::kBindPublic | Runtime::kBindNonPublic);
    const Runtime::Class* annotationClass = Runtime::ClassOf<ConstructorMappingAnnotation>();
    const Runtime::Method* chosen = nullptr;
    if (std::any_of(constructors.begin(), constructors.end(),
                    [&](const Runtime::Method* c) { return c->GetAttribute(annotationClass) != nullptr; }))
    {
        for (const Runtime::Method* constructor : constructors)
            if (constructor->GetAttribute(annotationClass) != nullptr)
            {
                // A second annotated constructor is an error, since nothing would decide between
                // the two.
                if (chosen != nullptr)
                    ProviderThrowGeneral("Multiple constructors with the ConstructorMappingAnnotation.");
                chosen = constructor;
            }
        contract->SetAnnotatedConstructor(chosen);
    }
    else
    {
        // A public parameterless constructor, or a value type, needs no constructor parameters. A
        // non-public default creator does not end the search: a class with a private T() and one
        // public T(a, b) goes on to use the public one.
        if (contract->GetDefaultCreator() != nullptr && !contract->GetCreatorIsNonPublic())
            return contract;
        const std::vector<const Runtime::Method*> publicConstructors =
            Runtime::Reflection::GetConstructors(t, Runtime::kBindInstance | Runtime::kBindPublic);
        // With no public constructor, or with several, no choice is made and the contract keeps
        // whatever default creator it has.
        if (publicConstructors.size() != 1)
            return contract;
        chosen = publicConstructors.front();
        contract->SetParameterConstructor(chosen);
    }
    // Matching reads the contract's members, so they have to be in place by now. Both the
    // annotated and the sole public constructor end up here.
    MemberMappingSet* parameters = CreateParameterMappings(chosen, contract->GetMembers());
    for (int32_t i = 0; i < parameters->GetCount(); ++i)
        contract->GetCreatorParameters()->AddMember(parameters->Get(i));
    return contract;
}

MemberMappingSet* StandardContractProvider::CreateParameterMappings(const Runtime::Method* constructor,
                                                                    MemberMappingSet* members)
{
    MemberMappingSet* set = Runtime::New<MemberMappingSet>(constructor->GetDeclaringClass());
    for (int32_t i = 0; i < constructor->GetParameterCount(); ++i)
    {
        System::String* name = ProviderText(constructor->GetParameterName(i));
        // The search is by JSON name, not by member name. A parameter "count" finds a member
        // "Count", but not one that an annotation has renamed to "n".
        MemberMapping* match = members->FindClosestMember(name);
        // The types must be identical. On a mismatch the parameter still gets a mapping, just
        // without the settings of the member.
        if (match != nullptr && match->GetMemberType() != ProviderClassOfType(constructor->GetParameterType(i)))
            match = nullptr;
        if (MemberMapping* mapping = CreateParameterMapping(match, constructor, i))
            set->AddMember(mapping);
    }
    return set;
}

MemberMapping* StandardContractProvider::CreateParameterMapping(MemberMapping* match, const Runtime::Method* constructor,
                                                                int32_t parameterIndex)
{
    MemberMapping* mapping = Runtime::New<MemberMapping>();
    mapping->SetMemberType(ProviderClassOfType(constructor->GetParameterType(parameterIndex)));
    System::String* rawName = ProviderText(constructor->GetParameterName(parameterIndex));
    bool allowNonPublic = false;
    bool explicitAnnotation = false;
    // With a null member no annotations are read: the call sets the names, leaves the requirement
    // at its default and, because the mode is OptOut, does not mark the mapping as ignored.
    ApplyMemberAnnotations(mapping, nullptr, rawName, constructor->GetDeclaringClass(), MemberSelectionMode::OptOut,
                           allowNonPublic, explicitAnnotation);
    // A constructor argument is supplied while reading and has no value to read back, whatever the
    // matching member allows.
    mapping->SetReadable(false);
    mapping->SetWritable(true);
    if (match == nullptr)
        return mapping;
    // An unchanged name means the naming rule had nothing to do, so the member's JSON name is
    // used, which keeps parameter and member under one name. A name the rule has changed is kept.
    if (System::String::Equals(mapping->GetName(), rawName))
        mapping->SetName(match->GetName());
    // From here on the member fills in what the parameter leaves unset, so a required member is
    // also required as a parameter. Order, accessor, write test and specified hooks are not
    // carried over.
    if (mapping->GetConverter() == nullptr)
        mapping->SetConverter(match->GetConverter());
    if (mapping->GetMemberConverter() == nullptr)
        mapping->SetMemberConverter(match->GetMemberConverter());
    if (mapping->GetDefaultValue() == nullptr)
        mapping->SetDefaultValue(match->GetDefaultValue());
    if (mapping->GetRequirement() == MemberRequirement::Default)
        mapping->SetRequirement(match->GetRequirement());
    if (!mapping->GetIsReference())
        mapping->SetIsReference(match->GetIsReference());
    if (!mapping->GetNullMemberPolicy())
        mapping->SetNullMemberPolicy(match->GetNullMemberPolicy());
    if (!mapping->GetDefaultMemberPolicy())
        mapping->SetDefaultMemberPolicy(match->GetDefaultMemberPolicy());
    if (!mapping->GetLoopPolicy())
        mapping->SetLoopPolicy(match->GetLoopPolicy());
    if (!mapping->GetCreationPolicy())
        mapping->SetCreationPolicy(match->GetCreationPolicy());
    if (!mapping->GetTypeNamePolicy())
        mapping->SetTypeNamePolicy(match->GetTypeNamePolicy());
    return mapping;
}

JsonValueConverter* StandardContractProvider::ConverterForType(Runtime::Class* type)
{
    return ReflectionSupport::MemberConverterOf(AnnotationSource::OfType(type), type);
}

void StandardContractProvider::InitContract(TypeContract* contract)
{
    Runtime::Class* type = contract->GetUnderlyingType();
    // The container annotation wins outright: if it is present but leaves its reference setting
    // unset, the data contract is still not consulted.
    if (ContainerMappingAnnotation* container = ReflectionSupport::ContainerAnnotationOf(type))
        contract->SetIsReference(container->OptionalIsReference());
    else if (Ser::DataContractAttribute* dataContract = ReflectionSupport::DataContractAnnotationOf(type))
    {
        // A false here leaves the contract's setting unset, which is different from setting it to
        // false.
        if (dataContract->GetIsReference())
            contract->SetIsReference(true);
    }
    // The converter declared on the type and the built-in one are stored separately, so finding
    // the first does not stop the search for the second.
    contract->SetConverter(ConverterForType(type));
    ConverterList* builtIn = GetBuiltInConverters();
    for (int32_t i = 0; i < builtIn->GetCount(); ++i)
    {
        JsonValueConverter* converter = builtIn->Get(i);
        if (converter != nullptr && converter->CanConvert(type))
        {
            contract->SetBuiltInConverter(converter);
            break;
        }
    }
    Runtime::Class* created = contract->GetCreatedType();
    // Value types can be created without a declared constructor. For classes the true argument
    // admits non-public constructors, and the second query, with false, then tells whether the one
    // found is public.
    if (created->IsValueType() || TypeFacts::HasParameterlessCtor(created, true))
    {
        contract->SetDefaultCreator(ReflectionSupport::GetCallFactory()->MakeDefaultCreator(created));
        contract->SetCreatorIsNonPublic(!created->IsValueType() && !TypeFacts::HasParameterlessCtor(created, false));
    }
    FindCallbacks(contract, type);
}

void StandardContractProvider::FindCallbacks(TypeContract* contract, Runtime::Class* type)
{
    // Base classes come first, so a derived class overwrites what its base has set. If the base
    // has an after-write callback A and the derived class has B, the contract ends up with B.
    if (type->GetParent() != nullptr)
        FindCallbacks(contract, type->GetParent());
    const Runtime::Method* candidates[kCallbackKindCount] = {};
    // Restricted to methods declared in this class. Inherited ones were handled by the recursion,
    // and seeing them again would report a base and a derived callback of the same kind as
    // duplicates.
    for (const Runtime::Method* method : Runtime::Reflection::GetMethods(
             type, Runtime::kBindInstance | Runtime::kBindPublic | Runtime::kBindNonPublic | Runtime::kBindDeclaredOnly))
    {
        // A generic definition cannot be called without type arguments, so it is passed over
        // before its annotations are looked at.
        if (method->IsGenericDefinition())
            continue;
        // Reset for each method, as it detects two kinds on the same method; the candidates array
        // detects two methods of the same kind.
        int acceptedKind = -1;
        for (int kind = 0; kind < kCallbackKindCount; ++kind)
            if (CheckCallback(method, kind, candidates[kind], acceptedKind))
                candidates[kind] = method;
    }
    // The null checks let an inherited callback stand when this class declares none of that kind.
    if (candidates[kBeforeWrite] != nullptr)
        contract->SetBeforeWriteCallback(candidates[kBeforeWrite]);
    if (candidates[kAfterWrite] != nullptr)
        contract->SetAfterWriteCallback(candidates[kAfterWrite]);
    if (candidates[kBeforeRead] != nullptr)
        contract->SetBeforeReadCallback(candidates[kBeforeRead]);
    if (candidates[kAfterRead] != nullptr)
        contract->SetAfterReadCallback(candidates[kAfterRead]);
    if (candidates[kOnError] != nullptr)
        contract->SetErrorCallback(candidates[kOnError]);
}

std::vector<MemberInfo> StandardContractProvider::SelectMembers(Runtime::Class* type)
{
    const bool dataContract = ReflectionSupport::DataContractAnnotationOf(type) != nullptr;
    std::vector<MemberInfo> defaults;
    // These are the members the provider's search flags admit without any annotation. The second
    // pass goes over members of all visibilities and adds those that ask to be mapped.
    for (const MemberInfo& member : TypeFacts::DataMembers(type, m_MemberSearchFlags))
        if (!IsIndexedProperty(member))
            defaults.push_back(member);
    std::vector<MemberInfo> taken;
    const Runtime::Class* compilerGenerated = Runtime::ClassOf<System::CompilerServices::CompilerGeneratedAttribute>();
    for (const MemberInfo& member : TypeFacts::DataMembers(type, Runtime::kBindAll))
    {
        if (IsIndexedProperty(member))
            continue;
        // Tested before the annotations, so a compiler-generated member is left out even if it
        // carries one, unless the provider is set to include such members.
        if (!m_IncludeCompilerGenerated && member.GetAttribute(compilerGenerated) != nullptr)
            continue;
        // With flags for public members, a private field is taken if it has a
        // MemberMappingAnnotation, or a data member attribute on a type that is a data contract.
        // Otherwise it is skipped.
        if (ContainsMember(defaults, member) ||
            ReflectionSupport::AnnotationOf(AnnotationSource::OfMember(member), Runtime::ClassOf<MemberMappingAnnotation>()) !=
                nullptr ||
            (dataContract && ReflectionSupport::DataMemberAnnotationOf(member) != nullptr))
            taken.push_back(member);
    }
    if (TypeFacts::MatchesTypeName(type, kEntityObjectTypeName))
        taken.erase(std::remove_if(taken.begin(), taken.end(), [](const MemberInfo& m) { return !KeepEntityMember(m); }),
                    taken.end());
    return taken;
}

bool StandardContractProvider::KeepEntityMember(const MemberInfo& member)
{
    const Runtime::Property* property = member.AsProperty();
    // Fields are kept whatever their type; the rule below concerns properties.
    if (property == nullptr)
        return true;
    const Runtime::Class* type = ProviderClassOfType(property->GetType());
    // Comparing the generic definition covers EntityReference of any element type, since a closed
    // type's own full name would differ for each.
    return !(type != nullptr && type->IsGenericInstance() &&
             type->GetGenericDefinition()->GetFullName() == kEntityReferenceTypeName);
}

System::Collections::Generic::List<MemberMapping*>* StandardContractProvider::BuildMembers(Runtime::Class* type,
                                                                                          MemberSelectionMode mode)
{
    const std::vector<MemberInfo> members = SelectMembers(type);
    // The set settles duplicate names before sorting. Ignored mappings stay in it unless a
    // non-ignored one of the same name takes over, so the result can contain ignored members.
    MemberMappingSet* set = Runtime::New<MemberMappingSet>(type);
    for (const MemberInfo& member : members)
        if (MemberMapping* mapping = CreateMemberMapping(member, mode))
            set->AddMember(mapping);
    // Stable insertion by order, an unset order counting as -1.
    auto* sorted = Runtime::New<System::Collections::Generic::List<MemberMapping*>>(set->GetCount());
    for (int32_t i = 0; i < set->GetCount(); ++i)
    {
        MemberMapping* mapping = set->Get(i);
        const int32_t order = mapping->GetOrder().value_or(-1);
        int32_t at = sorted->GetCount();
        // The strict comparison keeps equal orders in their original sequence. Members A (unset),
        // B (2), C (unset) and D (1) come out as A, C, D, B. An explicit order below -1 goes ahead
        // of the unset ones.
        while (at > 0 && sorted->Get(at - 1)->GetOrder().value_or(-1) > order)
            --at;
        sorted->Insert(at, mapping);
    }
    return sorted;
}

MemberValueAccessor* StandardContractProvider::CreateAccessor(const MemberInfo& member)
{
    // Code generation is never available; the reflection accessor serves every member.
    (void)ReflectionSupport::IsDynamicCodeAllowed();
    return Runtime::New<MemberValueAccessor>(member);
}

MemberMapping* StandardContractProvider::CreateMemberMapping(const MemberInfo& member, MemberSelectionMode mode)
{
    MemberMapping* mapping = Runtime::New<MemberMapping>();
    // Has to precede ApplyMemberAnnotations, which reads the member type back from the mapping
    // when it looks up converters.
    mapping->SetMemberType(TypeFacts::DeclaredTypeOf(member));
    mapping->SetAccessor(CreateAccessor(member));
    bool allowNonPublic = false;
    bool explicitAnnotation = false;
    ApplyMemberAnnotations(mapping, &member, ProviderText(member.GetName()), member.GetDeclaringClass(), mode,
                           allowNonPublic, explicitAnnotation);
    if (const Runtime::Property* property = member.AsProperty())
    {
        // Getter and setter are judged separately: a public getter with a private setter gives a
        // readable member that is not writable, unless an annotation or the search flags allow
        // non-public access.
        mapping->SetReadable(property->GetGetter() != nullptr && (allowNonPublic || IsPublicMethod(property->GetGetter())));
        mapping->SetWritable(property->GetSetter() != nullptr && (allowNonPublic || IsPublicMethod(property->GetSetter())));
    }
    else if (const Runtime::Field* field = member.AsField())
    {
        mapping->SetReadable(allowNonPublic || field->IsPublic());
        // An init-only field is writable only when annotated explicitly. A plain public one is
        // therefore written to JSON but not assigned when reading.
        const bool assignable = !Runtime::Reflection::IsInitOnly(field) || explicitAnnotation;
        mapping->SetWritable(assignable && (allowNonPublic || field->IsPublic()));
    }
    mapping->SetWriteTest(CreateWriteTest(member));
    SetSpecifiedHooks(mapping, member, allowNonPublic);
    return mapping;
}

void StandardContractProvider::ApplyMemberAnnotations(MemberMapping* mapping, const MemberInfo* member,
                                                      System::String* name, Runtime::Class* declaringType,
                                                      MemberSelectionMode mode, bool& allowNonPublic,
                                                      bool& hasExplicitAnnotation)
{
    Ser::DataMemberAttribute* dataMember = nullptr;
    MemberMappingAnnotation* annotation = nullptr;
    bool ignore = false;
    // Constructor parameters come with a null member, so both annotation pointers stay null and
    // just the name handling and the defaults below take effect.
    if (member != nullptr)
    {
        const AnnotationSource source = AnnotationSource::OfMember(*member);
        // Data member attributes count only when the declaring type is a data contract; on other
        // types they are disregarded.
        if (ReflectionSupport::DataContractAnnotationOf(declaringType) != nullptr)
            dataMember = ReflectionSupport::DataMemberAnnotationOf(*member);
        annotation = static_cast<MemberMappingAnnotation*>(
            ReflectionSupport::AnnotationOf(source, Runtime::ClassOf<MemberMappingAnnotation>()));
        ignore = ReflectionSupport::AnnotationOf(source, Runtime::ClassOf<IgnoreMappingAnnotation>()) != nullptr;
    }
    hasExplicitAnnotation = annotation != nullptr;
    System::String* mappedName = name;
    // The name comes from the mapping annotation, then from the data member attribute, then from
    // the member itself. An annotation without a name does not block the attribute's name.
    if (annotation != nullptr && annotation->GetName() != nullptr)
        mappedName = annotation->GetName();
    else if (dataMember != nullptr && dataMember->GetName() != nullptr)
        mappedName = dataMember->GetName();
    // Explicit names go through MapMemberName too, so a naming rule also changes a name given in
    // an annotation. The member name stored next keeps its original form.
    mapping->SetName(MapMemberName(mappedName));
    mapping->SetMemberName(name);
    // The mapping annotation decides requirement and order alone. When both are present, the data
    // member's required flag and order are not used, even where the annotation leaves its order
    // unset.
    if (annotation != nullptr)
    {
        mapping->SetRequirement(annotation->GetRequirement());
        mapping->SetOrder(annotation->OptionalOrder());
    }
    else if (dataMember != nullptr)
    {
        mapping->SetRequirement(dataMember->GetIsRequired() ? MemberRequirement::MustBePresent : MemberRequirement::Default);
        // The attribute reports -1 for an order that was not given, so the mapping's order then
        // stays unset.
        if (dataMember->GetOrder() != -1)
            mapping->SetOrder(dataMember->GetOrder());
    }
    else
        mapping->SetRequirement(MemberRequirement::Default);
    // An ignore annotation wins over any other. In OptIn mode a member with neither annotation is
    // ignored too, but it still gets a mapping, so its name remains known to the contract.
    mapping->SetIgnored(ignore || (mode == MemberSelectionMode::OptIn && annotation == nullptr && dataMember == nullptr));
    if (member != nullptr)
    {
        const AnnotationSource source = AnnotationSource::OfMember(*member);
        mapping->SetConverter(ReflectionSupport::MemberConverterOf(source, mapping->GetMemberType()));
        mapping->SetMemberConverter(ReflectionSupport::MemberConverterOf(source, mapping->GetMemberType()));
        if (auto* defaultValue = static_cast<System::ComponentModel::DefaultValueAttribute*>(
                member->GetAttribute(Runtime::ClassOf<System::ComponentModel::DefaultValueAttribute>())))
            mapping->SetDefaultValue(defaultValue->GetValue());
    }
    if (annotation != nullptr)
    {
        mapping->SetNullMemberPolicy(annotation->OptionalNullMemberPolicy());
        mapping->SetDefaultMemberPolicy(annotation->OptionalDefaultMemberPolicy());
        mapping->SetLoopPolicy(annotation->OptionalLoopPolicy());
        mapping->SetCreationPolicy(annotation->OptionalCreationPolicy());
        mapping->SetTypeNamePolicy(annotation->OptionalTypeNamePolicy());
        mapping->SetIsReference(annotation->OptionalIsReference());
    }
    // Annotating a member opens it to non-public access even when the search flags do not, which
    // is how an annotated private field becomes readable and writable.
    allowNonPublic = (m_MemberSearchFlags & Runtime::kBindNonPublic) != 0 || annotation != nullptr || dataMember != nullptr;
    // Counted only after the annotation branches above, so that a data member attribute also lets
    // an init-only field be written.
    if (dataMember != nullptr)
        hasExplicitAnnotation = true;
}

MethodCall* StandardContractProvider::CreateWriteTest(const MemberInfo& member)
{
    const std::string name = std::string(kWriteTestPrefix) + member.GetName();
    // The lookup uses the member's own name, not its JSON name, and accepts a public instance
    // method without parameters.
    const Runtime::Method* method = Runtime::Reflection::GetMethod(
        member.GetDeclaringClass(), name.c_str(), Runtime::kBindInstance | Runtime::kBindPublic, nullptr, 0);
    // A method with another return type is treated as absent, so no error is raised and the
    // mapping carries no write test.
    if (method == nullptr || ProviderClassOfType(method->GetReturnType()) != Runtime::ClassOf<bool>())
        return nullptr;
    return ReflectionSupport::GetCallFactory()->MakeCall(method);
}

void StandardContractProvider::SetSpecifiedHooks(MemberMapping* mapping, const MemberInfo& member, bool allowNonPublic)
{
    const std::string name = std::string(member.GetName()) + kSpecifiedSuffix;
    const int32_t flags = Runtime::kBindInstance | Runtime::kBindPublic;
    MemberInfo specified(Runtime::Reflection::GetProperty(member.GetDeclaringClass(), name.c_str(), flags));
    // A property is preferred and a public field is tried only when there is none, so a property
    // of the wrong type also keeps a field from being considered.
    if (!specified)
        for (const Runtime::Field* field : Runtime::Reflection::GetFields(member.GetDeclaringClass(), flags))
            if (name == field->GetName())
            {
                specified = MemberInfo(field);
                break;
            }
    if (!specified || TypeFacts::DeclaredTypeOf(specified) != Runtime::ClassOf<bool>())
        return;
    mapping->SetSpecifiedTest(ReflectionSupport::GetCallFactory()->MakeGetter(specified));
    // The flag can be tested without being settable: a read-only "CountSpecified" property gives a
    // test but no setter. Where non-public access is allowed for the member, that permission
    // applies to its flag as well.
    if (TypeFacts::CanWriteMember(specified, allowNonPublic, false))
        mapping->SetSpecifiedSetter(ReflectionSupport::GetCallFactory()->MakeSetter(specified));
}

System::String* StandardContractProvider::MapMemberName(System::String* name)
{
    // The default rule leaves names as declared, which makes the equality test in
    // CreateParameterMapping succeed for all parameters.
    return name;
}

System::String* CamelCaseContractProvider::MapMemberName(System::String* name)
{
    // Applies to explicit names as well as declared ones, because ApplyMemberAnnotations sends
    // both through this method.
    return TextKit::LowerFirst(name);
}
} // namespace Json
