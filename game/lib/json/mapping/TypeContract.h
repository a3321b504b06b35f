// Type contracts: how the mapper writes and reads the values of one type. TypeContract holds what
// every kind shares (the described and created types, the reference flag, the converters, the
// serialisation callbacks, the default creator); the kinds are RecordContract (named members),
// ListContract (items), MapContract (entries), ScalarContract, TextContract, TokenTreeContract
// and CustomSerializableContract (self-serialising types). The mapper tells the kinds apart by
// class. Contracts are filled completely by the contract provider before it publishes them and
// are read-only afterwards; any thread may read them.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/Serialization/StreamingContext.h"

#include <cstdint>
#include <optional>

namespace Runtime
{
class Class;
class Method;
} // namespace Runtime

namespace Json
{
class InstanceCreator;
class ListAdapter;
class MapAdapter;
class JsonValueConverter;
class MappingErrorInfo;
class MemberMappingSet;
class MethodCall;
class StandardContractProvider;

enum class MemberSelectionMode : int32_t;

// The context handed to serialisation callbacks and self-serialising types: the class
// library's streaming context (a state kind and an optional caller object).
using MappingContext = System::Serialization::StreamingContext;

class TypeContract : public System::Object
{
public:
    Runtime::Class* GetUnderlyingType() const { return m_UnderlyingType; }
    Runtime::Class* GetCreatedType() const { return m_CreatedType; }
    void SetCreatedType(Runtime::Class* type) { m_CreatedType = type; }
    std::optional<bool> GetIsReference() const { return m_IsReference; }
    void SetIsReference(std::optional<bool> value) { m_IsReference = value; }
    JsonValueConverter* GetConverter() const { return m_Converter; }
    void SetConverter(JsonValueConverter* converter) { m_Converter = converter; }
    JsonValueConverter* GetBuiltInConverter() const { return m_BuiltInConverter; }
    void SetBuiltInConverter(JsonValueConverter* converter) { m_BuiltInConverter = converter; }
    const Runtime::Method* GetAfterReadCallback() const { return m_AfterReadCallback; }
    void SetAfterReadCallback(const Runtime::Method* method) { m_AfterReadCallback = method; }
    const Runtime::Method* GetBeforeReadCallback() const { return m_BeforeReadCallback; }
    void SetBeforeReadCallback(const Runtime::Method* method) { m_BeforeReadCallback = method; }
    const Runtime::Method* GetAfterWriteCallback() const { return m_AfterWriteCallback; }
    void SetAfterWriteCallback(const Runtime::Method* method) { m_AfterWriteCallback = method; }
    const Runtime::Method* GetBeforeWriteCallback() const { return m_BeforeWriteCallback; }
    void SetBeforeWriteCallback(const Runtime::Method* method) { m_BeforeWriteCallback = method; }
    InstanceCreator* GetDefaultCreator() const { return m_DefaultCreator; }
    void SetDefaultCreator(InstanceCreator* creator) { m_DefaultCreator = creator; }
    bool GetCreatorIsNonPublic() const { return m_CreatorIsNonPublic; }
    void SetCreatorIsNonPublic(bool value) { m_CreatorIsNonPublic = value; }
    const Runtime::Method* GetErrorCallback() const { return m_ErrorCallback; }
    void SetErrorCallback(const Runtime::Method* method) { m_ErrorCallback = method; }

    // Each calls its callback on the target with the boxed context, when it is set.
    void InvokeBeforeWrite(System::Object* target, const MappingContext& context) const;
    void InvokeAfterWrite(System::Object* target, const MappingContext& context) const;
    void InvokeBeforeRead(System::Object* target, const MappingContext& context) const;
    void InvokeAfterRead(System::Object* target, const MappingContext& context) const;
    void InvokeError(System::Object* target, const MappingContext& context, MappingErrorInfo* errorInfo) const;

protected:
    // A null type raises ArgumentNullException.
    explicit TypeContract(Runtime::Class* underlyingType);

private:
    Runtime::Class* m_UnderlyingType;
    Runtime::Class* m_CreatedType;
    std::optional<bool> m_IsReference;
    JsonValueConverter* m_Converter = nullptr;
    JsonValueConverter* m_BuiltInConverter = nullptr;
    const Runtime::Method* m_AfterReadCallback = nullptr;
    const Runtime::Method* m_BeforeReadCallback = nullptr;
    const Runtime::Method* m_AfterWriteCallback = nullptr;
    const Runtime::Method* m_BeforeWriteCallback = nullptr;
    InstanceCreator* m_DefaultCreator = nullptr;
    bool m_CreatorIsNonPublic = false;
    const Runtime::Method* m_ErrorCallback = nullptr;
};

class RecordContract final : public TypeContract
{
public:
    explicit RecordContract(Runtime::Class* underlyingType);
    MemberSelectionMode GetMemberSelection() const { return m_MemberSelection; }
    void SetMemberSelection(MemberSelectionMode mode) { m_MemberSelection = mode; }
    MemberMappingSet* GetMembers() const { return m_Members; }
    MemberMappingSet* GetCreatorParameters() const { return m_CreatorParameters; }
    const Runtime::Method* GetAnnotatedConstructor() const { return m_AnnotatedConstructor; }
    void SetAnnotatedConstructor(const Runtime::Method* constructor) { m_AnnotatedConstructor = constructor; }
    const Runtime::Method* GetParameterConstructor() const { return m_ParameterConstructor; }
    void SetParameterConstructor(const Runtime::Method* constructor) { m_ParameterConstructor = constructor; }

private:
    MemberSelectionMode m_MemberSelection;
    MemberMappingSet* m_Members;
    MemberMappingSet* m_CreatorParameters;
    const Runtime::Method* m_AnnotatedConstructor = nullptr;
    const Runtime::Method* m_ParameterConstructor = nullptr;
};

class ListContract final : public TypeContract
{
public:
    // Finds the generic collection interface and the item type; interface list types are
    // created as List<item>.
    explicit ListContract(Runtime::Class* underlyingType);
    bool GetItemTypeIsNullable() const { return m_ItemTypeIsNullable; }
    Runtime::Class* GetGenericCollectionInterface() const { return m_GenericCollectionInterface; }
    Runtime::Class* GetAdapterType() const { return m_AdapterType; }
    MethodCall* GetAdapterCreator() const { return m_AdapterCreator; }
    Runtime::Class* GetItemType() const { return m_ItemType; }
    // The collection as a list of objects (a non-generic list or an array as it is, a list of
    // the generic collection interface with the item type, any other list copied).
    ListAdapter* CreateAdapter(System::Object* collection) const;

private:
    bool m_ItemTypeIsNullable = false;
    Runtime::Class* m_GenericCollectionInterface = nullptr;
    Runtime::Class* m_AdapterType = nullptr;
    MethodCall* m_AdapterCreator = nullptr;
    Runtime::Class* m_ItemType = nullptr;
};

class MapContract final : public TypeContract
{
public:
    explicit MapContract(Runtime::Class* underlyingType);
    bool GetValueTypeIsNullable() const { return m_ValueTypeIsNullable; }
    Runtime::Class* GetGenericDictionaryInterface() const { return m_GenericDictionaryInterface; }
    Runtime::Class* GetAdapterType() const { return m_AdapterType; }
    MethodCall* GetAdapterCreator() const { return m_AdapterCreator; }
    // Maps a key with the resolving provider's MapMemberName; the key itself without one.
    System::String* ResolveKeyName(System::String* key) const;
    StandardContractProvider* GetKeyNameResolver() const { return m_KeyNameResolver; }
    void SetKeyNameResolver(StandardContractProvider* provider) { m_KeyNameResolver = provider; }
    Runtime::Class* GetKeyType() const { return m_KeyType; }
    Runtime::Class* GetValueType() const { return m_ValueType; }
    // The dictionary as a dictionary of objects with the contract's key and value types.
    MapAdapter* CreateAdapter(System::Object* dictionary) const;

private:
    bool m_ValueTypeIsNullable = false;
    Runtime::Class* m_GenericDictionaryInterface = nullptr;
    Runtime::Class* m_AdapterType = nullptr;
    MethodCall* m_AdapterCreator = nullptr;
    StandardContractProvider* m_KeyNameResolver = nullptr;
    Runtime::Class* m_KeyType = nullptr;
    Runtime::Class* m_ValueType = nullptr;
};

class ScalarContract final : public TypeContract
{
public:
    explicit ScalarContract(Runtime::Class* underlyingType) : TypeContract(underlyingType) {}
};

class TextContract final : public TypeContract
{
public:
    explicit TextContract(Runtime::Class* underlyingType) : TypeContract(underlyingType) {}
};

class TokenTreeContract final : public TypeContract
{
public:
    explicit TokenTreeContract(Runtime::Class* underlyingType) : TypeContract(underlyingType) {}
};

class CustomSerializableContract final : public TypeContract
{
public:
    explicit CustomSerializableContract(Runtime::Class* underlyingType) : TypeContract(underlyingType) {}
    MethodCall* GetSerializableCreator() const { return m_SerializableCreator; }
    void SetSerializableCreator(MethodCall* creator) { m_SerializableCreator = creator; }

private:
    MethodCall* m_SerializableCreator = nullptr;
};
} // namespace Json
