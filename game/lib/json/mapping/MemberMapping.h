// MemberMapping: one field or property of a record type as the mapper writes and reads it (the
// JSON name, the member, its accessor, converters, flags, default value, requirement and the
// per-member policy overrides, unset meaning the mapper's own setting). MemberMappingSet: the
// ordered mappings of one type keyed by name (ordinal, case-sensitive); of several mappings
// that resolve to one name at most one non-ignored mapping is kept, two raise
// JsonMappingError. Filled by the contract provider, read-only once the contract is published.
#pragma once

#include "game/lib/json/mapping/MappingAnnotations.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <optional>

namespace Runtime
{
class Class;
}

namespace Json
{
class JsonValueConverter;
class MemberValueAccessor;
class MethodCall;

class MemberMapping final : public System::Object
{
public:
    System::String* GetName() const { return m_Name; }
    void SetName(System::String* name) { m_Name = name; }
    std::optional<int32_t> GetOrder() const { return m_Order; }
    void SetOrder(std::optional<int32_t> order) { m_Order = order; }
    System::String* GetMemberName() const { return m_MemberName; }
    void SetMemberName(System::String* name) { m_MemberName = name; }
    MemberValueAccessor* GetAccessor() const { return m_Accessor; }
    void SetAccessor(MemberValueAccessor* accessor) { m_Accessor = accessor; }
    Runtime::Class* GetMemberType() const { return m_MemberType; }
    void SetMemberType(Runtime::Class* type) { m_MemberType = type; }
    JsonValueConverter* GetConverter() const { return m_Converter; }
    void SetConverter(JsonValueConverter* converter) { m_Converter = converter; }
    JsonValueConverter* GetMemberConverter() const { return m_MemberConverter; }
    void SetMemberConverter(JsonValueConverter* converter) { m_MemberConverter = converter; }
    bool GetIgnored() const { return m_Ignored; }
    void SetIgnored(bool value) { m_Ignored = value; }
    bool GetReadable() const { return m_Readable; }
    void SetReadable(bool value) { m_Readable = value; }
    bool GetWritable() const { return m_Writable; }
    void SetWritable(bool value) { m_Writable = value; }
    System::Object* GetDefaultValue() const { return m_DefaultValue; }
    void SetDefaultValue(System::Object* value) { m_DefaultValue = value; }
    MemberRequirement GetRequirement() const { return m_Requirement; }
    void SetRequirement(MemberRequirement requirement) { m_Requirement = requirement; }
    std::optional<bool> GetIsReference() const { return m_IsReference; }
    void SetIsReference(std::optional<bool> value) { m_IsReference = value; }
    std::optional<int32_t> GetNullMemberPolicy() const { return m_NullMemberPolicy; }
    void SetNullMemberPolicy(std::optional<int32_t> value) { m_NullMemberPolicy = value; }
    std::optional<int32_t> GetDefaultMemberPolicy() const { return m_DefaultMemberPolicy; }
    void SetDefaultMemberPolicy(std::optional<int32_t> value) { m_DefaultMemberPolicy = value; }
    std::optional<int32_t> GetLoopPolicy() const { return m_LoopPolicy; }
    void SetLoopPolicy(std::optional<int32_t> value) { m_LoopPolicy = value; }
    std::optional<int32_t> GetCreationPolicy() const { return m_CreationPolicy; }
    void SetCreationPolicy(std::optional<int32_t> value) { m_CreationPolicy = value; }
    std::optional<int32_t> GetTypeNamePolicy() const { return m_TypeNamePolicy; }
    void SetTypeNamePolicy(std::optional<int32_t> value) { m_TypeNamePolicy = value; }
    // The write test: a public parameterless bool method called on the target.
    MethodCall* GetWriteTest() const { return m_WriteTest; }
    void SetWriteTest(MethodCall* test) { m_WriteTest = test; }
    // The companion specified-flag member, read (and, when it can be set, written).
    MemberValueAccessor* GetSpecifiedTest() const { return m_SpecifiedTest; }
    void SetSpecifiedTest(MemberValueAccessor* test) { m_SpecifiedTest = test; }
    MemberValueAccessor* GetSpecifiedSetter() const { return m_SpecifiedSetter; }
    void SetSpecifiedSetter(MemberValueAccessor* setter) { m_SpecifiedSetter = setter; }

    // True without a write test, else its answer (a non-bool answer raises
    // InvalidCastException).
    bool PassesWriteTest(System::Object* target) const;
    bool PassesSpecifiedTest(System::Object* target) const;

    System::String* ToString() override { return m_Name; }

private:
    System::String* m_Name = nullptr;
    std::optional<int32_t> m_Order;
    System::String* m_MemberName = nullptr;
    MemberValueAccessor* m_Accessor = nullptr;
    Runtime::Class* m_MemberType = nullptr;
    JsonValueConverter* m_Converter = nullptr;
    JsonValueConverter* m_MemberConverter = nullptr;
    bool m_Ignored = false;
    bool m_Readable = false;
    bool m_Writable = false;
    System::Object* m_DefaultValue = nullptr;
    MemberRequirement m_Requirement = MemberRequirement::Default;
    std::optional<bool> m_IsReference;
    std::optional<int32_t> m_NullMemberPolicy;
    std::optional<int32_t> m_DefaultMemberPolicy;
    std::optional<int32_t> m_LoopPolicy;
    std::optional<int32_t> m_CreationPolicy;
    std::optional<int32_t> m_TypeNamePolicy;
    MethodCall* m_WriteTest = nullptr;
    MemberValueAccessor* m_SpecifiedTest = nullptr;
    MemberValueAccessor* m_SpecifiedSetter = nullptr;
};

class MemberMappingSet final : public System::Object
{
public:
    // A null type raises ArgumentNullException.
    explicit MemberMappingSet(Runtime::Class* type);
    Runtime::Class* GetMappedType() const { return m_Type; }

    // Adds at the end; a mapping whose name is taken: an ignored one is dropped, one over an
    // ignored mapping replaces it, one over a non-ignored mapping raises JsonMappingError.
    void AddMember(MemberMapping* mapping);
    // The first mapping whose name equals the name ordinally (ignoring case when asked).
    MemberMapping* FindMember(System::String* name, bool ignoreCase) const;
    // Exact first, then ignoring case.
    MemberMapping* FindClosestMember(System::String* name) const;
    bool Contains(System::String* name) const { return FindMember(name, false) != nullptr; }
    bool Remove(System::String* name);
    int32_t GetCount() const { return m_Items->GetCount(); }
    MemberMapping* Get(int32_t index) const { return m_Items->Get(index); }
    System::Collections::Generic::List<MemberMapping*>* GetItems() const { return m_Items; }

private:
    Runtime::Class* m_Type;
    System::Collections::Generic::List<MemberMapping*>* m_Items;
};
} // namespace Json
