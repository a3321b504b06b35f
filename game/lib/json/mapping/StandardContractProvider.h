// StandardContractProvider: the mapper's default contract provider. ContractFor answers the
// contract of a type from the provider's own cache (copy-on-write: lock-free hits, contracts
// built outside the lock, the first stored one wins), building it on a miss: a nullable type is
// described by its underlying type, then the first rule that holds picks the kind (JSON
// primitive: scalar; object annotation: record; array annotation: list; token-tree token: token
// tree; dictionary: map; enumerable: list; text converter: text; self-serialising: custom;
// otherwise record). Record members are the type's fields and properties found with
// MemberSearchFlags (default instance and public) plus the annotated ones, mapped through the
// member annotations and ordered by their order (unset first). CamelCaseContractProvider maps
// member names to camel case. Errors: JsonMappingError for duplicate member names and
// incompatible converters, the general exception for bad callback declarations; a failed build
// caches nothing. Any thread may ask for contracts.
#pragma once

#include "game/lib/json/mapping/JsonValueConverter.h"
#include "game/lib/json/mapping/MappingAnnotations.h"
#include "platform/runtime/MemberInfo.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <vector>

namespace Runtime
{
class Class;
class Method;
} // namespace Runtime

namespace System
{
class String;
class Type;
} // namespace System

namespace Json
{
class CustomSerializableContract;
class ListContract;
class MapContract;
class MemberMapping;
class MemberMappingSet;
class MemberValueAccessor;
class MethodCall;
class RecordContract;
class ScalarContract;
class TextContract;
class TokenTreeContract;
class TypeContract;
template <class K, class V>
class CopyOnWriteCache;

class ContractProvider : public System::Object
{
public:
    virtual TypeContract* ContractFor(Runtime::Class* type) = 0;
};

// A pair of types with value equality (the key of caches keyed by two types).
struct ContractKeyPair
{
    Runtime::Class* first;
    Runtime::Class* second;
    bool Equals(const ContractKeyPair& other) const { return first == other.first && second == other.second; }
    int32_t GetHashCode() const;
};

// The key of the contract cache: a type by identity, hashed inline.
struct ContractTypeKey
{
    Runtime::Class* type;
    bool Equals(const ContractTypeKey& other) const { return type == other.type; }
    int32_t GetHashCode() const
    {
        const uintptr_t bits = reinterpret_cast<uintptr_t>(type);
        return static_cast<int32_t>((bits >> 4) ^ (bits >> 32));
    }
};

class StandardContractProvider : public ContractProvider
{
public:
    // The flag of a shared cache has no effect: every provider keeps its own cache.
    explicit StandardContractProvider(bool shareCache = false);

    static StandardContractProvider* GetShared();
    // The converters every contract is matched against, in order.
    static ConverterList* GetBuiltInConverters();

    int32_t GetMemberSearchFlags() const { return m_MemberSearchFlags; }
    void SetMemberSearchFlags(int32_t flags) { m_MemberSearchFlags = flags; }
    bool GetIncludeCompilerGenerated() const { return m_IncludeCompilerGenerated; }
    void SetIncludeCompilerGenerated(bool value) { m_IncludeCompilerGenerated = value; }

    // A null type raises ArgumentNullException.
    TypeContract* ContractFor(Runtime::Class* type) override;
    virtual std::vector<Runtime::MemberInfo> SelectMembers(Runtime::Class* type);
    virtual RecordContract* CreateRecordContract(Runtime::Class* type);
    virtual MemberMappingSet* CreateParameterMappings(const Runtime::Method* constructor, MemberMappingSet* members);
    virtual MemberMapping* CreateParameterMapping(MemberMapping* matchingMember, const Runtime::Method* constructor,
                                                  int32_t parameterIndex);
    virtual JsonValueConverter* ConverterForType(Runtime::Class* type);
    virtual MapContract* CreateMapContract(Runtime::Class* type);
    virtual ListContract* CreateListContract(Runtime::Class* type);
    virtual ScalarContract* CreateScalarContract(Runtime::Class* type);
    virtual TokenTreeContract* CreateTokenTreeContract(Runtime::Class* type);
    virtual CustomSerializableContract* CreateCustomSerializableContract(Runtime::Class* type);
    virtual TextContract* CreateTextContract(Runtime::Class* type);
    // Classifies and creates the contract; does not cache it.
    virtual TypeContract* BuildContract(Runtime::Class* type);
    // The mappings of the selected members, in order (unset orders first, stable).
    virtual System::Collections::Generic::List<MemberMapping*>* BuildMembers(Runtime::Class* type, MemberSelectionMode mode);
    virtual MemberValueAccessor* CreateAccessor(const Runtime::MemberInfo& member);
    virtual MemberMapping* CreateMemberMapping(const Runtime::MemberInfo& member, MemberSelectionMode mode);
    virtual System::String* MapMemberName(System::String* name);

    // True for a type with a text converter of its own, and for type objects.
    static bool ConvertsToText(Runtime::Class* type);

private:
    // A contract of kind C for the type's underlying type, initialised.
    template <class C>
    C* NewContract(Runtime::Class* type);
    void InitContract(TypeContract* contract);
    void FindCallbacks(TypeContract* contract, Runtime::Class* type);
    // The annotations of a member (or, with member null, of a constructor parameter, which the
    // registry keeps none for); answers whether non-public access is allowed and whether the
    // member is explicitly annotated.
    void ApplyMemberAnnotations(MemberMapping* mapping, const Runtime::MemberInfo* member, System::String* name,
                                Runtime::Class* declaringType, MemberSelectionMode mode, bool& allowNonPublic,
                                bool& hasExplicitAnnotation);
    void SetSpecifiedHooks(MemberMapping* mapping, const Runtime::MemberInfo& member, bool allowNonPublic);
    static MethodCall* CreateWriteTest(const Runtime::MemberInfo& member);
    static bool KeepEntityMember(const Runtime::MemberInfo& member);
    static TypeContract* BuildFromCache(System::Object* owner, const ContractTypeKey& key);

    CopyOnWriteCache<ContractTypeKey, TypeContract*>* m_ContractCache;
    int32_t m_MemberSearchFlags = 20;
    bool m_IncludeCompilerGenerated = false;
};

class CamelCaseContractProvider final : public StandardContractProvider
{
public:
    CamelCaseContractProvider() : StandardContractProvider(true) {}
    System::String* MapMemberName(System::String* name) override;
};
} // namespace Json
