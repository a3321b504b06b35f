// The attribute classes of the engine's API assembly ("NuvraEngine.dll") and the serialization
// callback interface. None has behaviour beyond its stored data:
//   - `SingleComponentAttribute`, `RequiredComponentsAttribute` (three component types) and
//     `EditModeAttribute`: read by `AttributeHelperEngine`;
//   - `ComponentMenuAttribute` (menu path, order), `ContextMenuAttribute` (one text),
//     `ExecutionOrderAttribute` (one int32, 1 by default), `DefaultArgumentAttribute` (a value
//     given as text, compared by value), `InferenceRuleAttribute` (a rule name);
//   - `FormerlySerializedAsAttribute` (NuvraEngine.Serialization), a former serialized name of
//     a field, which the scripting bridge knows by name;
//   - the markers `SerializeField`, `HideInInspector`, `NotConvertedAttribute`,
//     `NotRenamedAttribute`, `NotFlattenedAttribute`;
//   - `SharedBetweenAnimatorsAttribute`, the marker of a state-machine behaviour class whose one
//     instance serves every animator (the script cache and the animator read it, uncopied), and
//     `AssemblyIsEditorAssembly`, the marker of an editor-only assembly; the script manager
//     looks both up by name at start.
// `ISerializationCallbackReceiver` is the interface whose two methods the field serializer
// calls before writing and after reading an object. Registered by
// RegisterNuvraEngineEventClasses; read-only afterwards.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/String.h"

#include <cstdint>

namespace System
{
class String;
class Type;
} // namespace System

namespace NuvraEngine
{
class ISerializationCallbackReceiver
{
public:
    virtual ~ISerializationCallbackReceiver() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
    static void RegisterClass(Runtime::ClassBuilder<ISerializationCallbackReceiver>& builder);
};

class SingleComponentAttribute final : public System::Attribute
{
};

class EditModeAttribute final : public System::Attribute
{
};

class RequiredComponentsAttribute final : public System::Attribute
{
public:
    explicit RequiredComponentsAttribute(System::Type* requiredComponent) : m_Type0(requiredComponent) {}
    System::Type* m_Type0 = nullptr;
    System::Type* m_Type1 = nullptr;
    System::Type* m_Type2 = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<RequiredComponentsAttribute>& builder);
};

class ComponentMenuAttribute final : public System::Attribute
{
public:
    explicit ComponentMenuAttribute(System::String* menu) : m_AddComponentMenu(menu) {}
    ComponentMenuAttribute(System::String* menu, int32_t order) : m_AddComponentMenu(menu), m_Ordering(order) {}
    System::String* get_componentMenu() const { return m_AddComponentMenu; }
    int32_t get_componentOrder() const { return m_Ordering; }
    static void RegisterClass(Runtime::ClassBuilder<ComponentMenuAttribute>& builder);

private:
    System::String* m_AddComponentMenu = nullptr;
    int32_t m_Ordering = 0;
};

class ContextMenuAttribute final : public System::Attribute
{
public:
    explicit ContextMenuAttribute(System::String* itemName) : m_ItemName(itemName) {}
    System::String* m_ItemName = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<ContextMenuAttribute>& builder);
};

class ExecutionOrderAttribute final : public System::Attribute
{
public:
    int32_t m_Order = 1;
    static void RegisterClass(Runtime::ClassBuilder<ExecutionOrderAttribute>& builder);
};

class DefaultArgumentAttribute final : public System::Attribute
{
public:
    explicit DefaultArgumentAttribute(System::String* value) : m_Value(value) {}
    System::Object* get_Value() const { return m_Value; }
    bool Equals(System::Object* other) override;
    int32_t GetHashCode() override;
    static void RegisterClass(Runtime::ClassBuilder<DefaultArgumentAttribute>& builder);

private:
    System::Object* m_Value = nullptr;
};

class InferenceRuleAttribute final : public System::Attribute
{
public:
    explicit InferenceRuleAttribute(System::String* rule) : m_Rule(rule) {}
    System::String* ToString() override { return m_Rule; }
    static void RegisterClass(Runtime::ClassBuilder<InferenceRuleAttribute>& builder);

private:
    System::String* m_Rule = nullptr;
};

class FormerlySerializedAsAttribute final : public System::Attribute
{
public:
    explicit FormerlySerializedAsAttribute(System::String* oldName) : m_oldName(oldName) {}
    System::String* get_oldName() const { return m_oldName; }
    static void RegisterClass(Runtime::ClassBuilder<FormerlySerializedAsAttribute>& builder);

private:
    System::String* m_oldName = nullptr;
};

// Marker attributes.
class SerializeField final : public System::Attribute
{
};
class HideInInspector final : public System::Attribute
{
};
class NotConvertedAttribute final : public System::Attribute
{
};
class NotRenamedAttribute final : public System::Attribute
{
};
class NotFlattenedAttribute final : public System::Attribute
{
};
class SharedBetweenAnimatorsAttribute final : public System::Attribute
{
};
class AssemblyIsEditorAssembly final : public System::Attribute
{
};

// Registers the attribute classes and the callback interface (classes already registered under
// their names are kept).
void RegisterNuvraEngineAttributeClasses();
} // namespace NuvraEngine
