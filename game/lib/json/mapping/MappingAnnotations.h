// The annotations by which game types steer the mapper: the container annotations of a type
// (object or array form), the member annotation of a field, property or constructor parameter,
// the ignore, constructor and error-callback marks. They only store options. An optional option keeps whether
// it was set: its getter answers the type's zero while it is absent, and the Optional* getters
// hand the option itself to the contract provider, so absent stays absent there.
#pragma once

#include "platform/runtime/System/Attribute.h"

#include <cstdint>
#include <optional>

namespace System
{
class String;
}

namespace Json
{
enum class MemberSelectionMode : int32_t
{
    OptOut = 0,
    OptIn = 1,
};

enum class MemberRequirement : int32_t
{
    Default = 0,
    MustBePresent = 1,
    Always = 2,
};

class ContainerMappingAnnotation : public System::Attribute
{
public:
    bool GetIsReference() const { return m_IsReference.value_or(false); }
    std::optional<bool> OptionalIsReference() const { return m_IsReference; }
    void SetIsReference(bool value) { m_IsReference = value; }
    System::String* GetId() const { return m_Id; }
    void SetId(System::String* id) { m_Id = id; }
    System::String* GetTitle() const { return m_Title; }
    void SetTitle(System::String* title) { m_Title = title; }
    System::String* GetDescription() const { return m_Description; }
    void SetDescription(System::String* description) { m_Description = description; }

protected:
    ContainerMappingAnnotation() : m_Id(nullptr), m_Title(nullptr), m_Description(nullptr) {}
    explicit ContainerMappingAnnotation(System::String* id) : m_Id(id), m_Title(nullptr), m_Description(nullptr) {}

private:
    std::optional<bool> m_IsReference;
    System::String* m_Id;
    System::String* m_Title;
    System::String* m_Description;
};

// Marks a type to be mapped as a list.
class ArrayMappingAnnotation final : public ContainerMappingAnnotation
{
public:
    ArrayMappingAnnotation() : m_AllowNullItems(false) {}
    explicit ArrayMappingAnnotation(bool allowNullItems) : m_AllowNullItems(allowNullItems) {}
    explicit ArrayMappingAnnotation(System::String* id) : ContainerMappingAnnotation(id), m_AllowNullItems(false) {}
    bool GetAllowNullItems() const { return m_AllowNullItems; }
    void SetAllowNullItems(bool value) { m_AllowNullItems = value; }

private:
    bool m_AllowNullItems;
};

// Marks a type to be mapped as a record.
class ObjectMappingAnnotation final : public ContainerMappingAnnotation
{
public:
    ObjectMappingAnnotation() : m_MemberSelection(MemberSelectionMode::OptOut) {}
    explicit ObjectMappingAnnotation(MemberSelectionMode selection) : m_MemberSelection(selection) {}
    explicit ObjectMappingAnnotation(System::String* id) : ContainerMappingAnnotation(id), m_MemberSelection(MemberSelectionMode::OptOut) {}
    MemberSelectionMode GetMemberSelection() const { return m_MemberSelection; }
    void SetMemberSelection(MemberSelectionMode selection) { m_MemberSelection = selection; }

private:
    MemberSelectionMode m_MemberSelection;
};

// Marks the constructor the mapper creates the record with.
class ConstructorMappingAnnotation final : public System::Attribute
{
};

// Marks the instance method the mapper calls when mapping a value of the type fails.
class ErrorCallbackAnnotation final : public System::Attribute
{
};

// Marks a member that is never written and never read.
class IgnoreMappingAnnotation final : public System::Attribute
{
};

// The mapping options of one field, property or constructor parameter. The five policies are
// the mapper's plain 32-bit policy values.
class MemberMappingAnnotation final : public System::Attribute
{
public:
    MemberMappingAnnotation() : m_Name(nullptr), m_Requirement(MemberRequirement::Default) {}
    explicit MemberMappingAnnotation(System::String* name) : m_Name(name), m_Requirement(MemberRequirement::Default) {}

    int32_t GetNullMemberPolicy() const { return m_NullMemberPolicy.value_or(0); }
    std::optional<int32_t> OptionalNullMemberPolicy() const { return m_NullMemberPolicy; }
    void SetNullMemberPolicy(int32_t value) { m_NullMemberPolicy = value; }
    int32_t GetDefaultMemberPolicy() const { return m_DefaultMemberPolicy.value_or(0); }
    std::optional<int32_t> OptionalDefaultMemberPolicy() const { return m_DefaultMemberPolicy; }
    void SetDefaultMemberPolicy(int32_t value) { m_DefaultMemberPolicy = value; }
    int32_t GetLoopPolicy() const { return m_LoopPolicy.value_or(0); }
    std::optional<int32_t> OptionalLoopPolicy() const { return m_LoopPolicy; }
    void SetLoopPolicy(int32_t value) { m_LoopPolicy = value; }
    int32_t GetCreationPolicy() const { return m_CreationPolicy.value_or(0); }
    std::optional<int32_t> OptionalCreationPolicy() const { return m_CreationPolicy; }
    void SetCreationPolicy(int32_t value) { m_CreationPolicy = value; }
    int32_t GetTypeNamePolicy() const { return m_TypeNamePolicy.value_or(0); }
    std::optional<int32_t> OptionalTypeNamePolicy() const { return m_TypeNamePolicy; }
    void SetTypeNamePolicy(int32_t value) { m_TypeNamePolicy = value; }
    bool GetIsReference() const { return m_IsReference.value_or(false); }
    std::optional<bool> OptionalIsReference() const { return m_IsReference; }
    void SetIsReference(bool value) { m_IsReference = value; }
    int32_t GetOrder() const { return m_Order.value_or(0); }
    std::optional<int32_t> OptionalOrder() const { return m_Order; }
    void SetOrder(int32_t value) { m_Order = value; }
    System::String* GetName() const { return m_Name; }
    void SetName(System::String* name) { m_Name = name; }
    MemberRequirement GetRequirement() const { return m_Requirement; }
    void SetRequirement(MemberRequirement requirement) { m_Requirement = requirement; }

private:
    std::optional<int32_t> m_NullMemberPolicy;
    std::optional<int32_t> m_DefaultMemberPolicy;
    std::optional<int32_t> m_LoopPolicy;
    std::optional<int32_t> m_CreationPolicy;
    std::optional<int32_t> m_TypeNamePolicy;
    std::optional<bool> m_IsReference;
    std::optional<int32_t> m_Order;
    System::String* m_Name;
    MemberRequirement m_Requirement;
};
} // namespace Json
