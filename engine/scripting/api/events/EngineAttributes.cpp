/*
 * Describes the engine's attribute classes and the serialization callback interface to the managed
 * runtime, so that reflection can find them by name. RegisterNuvraEngineAttributeClasses is the
 * entry point: it obtains the engine image and registers the types that the image does not hold
 * yet. The RegisterClass functions supply the members of each type through a typed builder. The
 * strings they pass are the managed names, which need not equal the C++ ones. Only
 * DefaultArgumentAttribute has logic here, comparing and hashing by its stored value.
 */
#include "engine/scripting/api/events/EngineAttributes.h"

#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

namespace NuvraEngine
{
void ISerializationCallbackReceiver::RegisterClass(Runtime::ClassBuilder<ISerializationCallbackReceiver>& builder)
{
    // Virtual and abstract together mark both methods as slots without a body, to be filled by the
    // implementing class, as EngineEventBase does.
    const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
    builder.Method<&ISerializationCallbackReceiver::OnBeforeSerialize>("OnBeforeSerialize", flags);
    builder.Method<&ISerializationCallbackReceiver::OnAfterDeserialize>("OnAfterDeserialize", flags);
}

void RequiredComponentsAttribute::RegisterClass(Runtime::ClassBuilder<RequiredComponentsAttribute>& builder)
{
    // The three fields are public because the only constructor sets just the first; the second and
    // third stay null unless they are written directly.
    builder.Field("m_Type0", &RequiredComponentsAttribute::m_Type0, Runtime::kFieldPublic);
    builder.Field("m_Type1", &RequiredComponentsAttribute::m_Type1, Runtime::kFieldPublic);
    builder.Field("m_Type2", &RequiredComponentsAttribute::m_Type2, Runtime::kFieldPublic);
    builder.Constructor<System::Type*>();
}

void ComponentMenuAttribute::RegisterClass(Runtime::ClassBuilder<ComponentMenuAttribute>& builder)
{
    builder.Field("m_AddComponentMenu", &ComponentMenuAttribute::m_AddComponentMenu);
    builder.Field("m_Ordering", &ComponentMenuAttribute::m_Ordering);
    builder.Constructor<System::String*>();
    // The two constructors differ only in the order value: the shorter one leaves m_Ordering at 0.
    builder.Constructor<System::String*, int32_t>();
    builder.Property<&ComponentMenuAttribute::get_componentMenu>("componentMenu");
    builder.Property<&ComponentMenuAttribute::get_componentOrder>("componentOrder");
}

void ContextMenuAttribute::RegisterClass(Runtime::ClassBuilder<ContextMenuAttribute>& builder)
{
    builder.Field("m_ItemName", &ContextMenuAttribute::m_ItemName, Runtime::kFieldPublic);
    builder.Constructor<System::String*>();
}

void ExecutionOrderAttribute::RegisterClass(Runtime::ClassBuilder<ExecutionOrderAttribute>& builder)
{
    // No constructor is described, so the order is reached through this public field, which starts
    // at 1.
    builder.Field("m_Order", &ExecutionOrderAttribute::m_Order, Runtime::kFieldPublic);
}

// Two attributes are equal when their values are equal, whatever objects hold them. Another
// attribute type, or null, is never equal.
bool DefaultArgumentAttribute::Equals(System::Object* other)
{
    auto* attribute = Runtime::As<DefaultArgumentAttribute>(other);
    if (attribute == nullptr)
        return false;
    // A null value has no object to ask, so it is settled here: it matches only another null
    // value. Past this point m_Value can be dereferenced.
    if (m_Value == nullptr)
        return attribute->m_Value == nullptr;
    return m_Value->Equals(attribute->m_Value);
}

int32_t DefaultArgumentAttribute::GetHashCode()
{
    // A stored value supplies the hash, so attributes holding equal text hash alike, in step with
    // Equals.
    return m_Value == nullptr ? System::Object::GetHashCode() : m_Value->GetHashCode();
}

void DefaultArgumentAttribute::RegisterClass(Runtime::ClassBuilder<DefaultArgumentAttribute>& builder)
{
    // The managed field name differs from the C++ member; lookups by name have to use
    // argumentDefaultValue.
    builder.Field("argumentDefaultValue", &DefaultArgumentAttribute::m_Value);
    builder.Constructor<System::String*>();
    builder.Property<&DefaultArgumentAttribute::get_Value>("Value");
}

void InferenceRuleAttribute::RegisterClass(Runtime::ClassBuilder<InferenceRuleAttribute>& builder)
{
    builder.Field("m_Rule", &InferenceRuleAttribute::m_Rule);
    builder.Constructor<System::String*>();
}

void FormerlySerializedAsAttribute::RegisterClass(Runtime::ClassBuilder<FormerlySerializedAsAttribute>& builder)
{
    // The field is left without the public flag; managed code reads it through the oldName
    // property.
    builder.Field("m_oldName", &FormerlySerializedAsAttribute::m_oldName);
    builder.Constructor<System::String*>();
    builder.Property<&FormerlySerializedAsAttribute::get_oldName>("oldName");
}

namespace
{
// T is registered as a public sealed class deriving from Base. The check goes by namespace and
// name, not by C++ type, so whatever was registered first under that pair stays and a repeated
// call changes nothing.
template <class T, class Base>
void RegisterAttributeClassOnce(Runtime::Image* engine, const char* nameSpace, const char* name)
{
    if (Runtime::MetadataRegistry::FindClass(engine, nameSpace, name) == nullptr)
        Runtime::RegisterClass<T, Base>(engine, nameSpace, name, Runtime::kClassPublic | Runtime::kClassSealed);
}
} // namespace

void RegisterNuvraEngineAttributeClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // The interface needs the same check written out, since the helper registers sealed classes
    // with a base and an interface is neither.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "ISerializationCallbackReceiver") == nullptr)
        Runtime::RegisterInterface<ISerializationCallbackReceiver>(engine, "NuvraEngine", "ISerializationCallbackReceiver");
    // This class and EditModeAttribute declare no RegisterClass of their own and add no members;
    // their presence on a script class is the whole information.
    RegisterAttributeClassOnce<SingleComponentAttribute, System::Attribute>(engine, "NuvraEngine", "SingleComponentAttribute");
    RegisterAttributeClassOnce<EditModeAttribute, System::Attribute>(engine, "NuvraEngine", "EditModeAttribute");
    RegisterAttributeClassOnce<RequiredComponentsAttribute, System::Attribute>(engine, "NuvraEngine", "RequiredComponentsAttribute");
    RegisterAttributeClassOnce<ComponentMenuAttribute, System::Attribute>(engine, "NuvraEngine", "ComponentMenuAttribute");
    RegisterAttributeClassOnce<ContextMenuAttribute, System::Attribute>(engine, "NuvraEngine", "ContextMenuAttribute");
    RegisterAttributeClassOnce<ExecutionOrderAttribute, System::Attribute>(engine, "NuvraEngine", "ExecutionOrderAttribute");
    // This one lives in NuvraEngine.Internal, so a lookup under plain NuvraEngine does not find
    // it.
    RegisterAttributeClassOnce<DefaultArgumentAttribute, System::Attribute>(engine, "NuvraEngine.Internal", "DefaultArgumentAttribute");
    RegisterAttributeClassOnce<InferenceRuleAttribute, System::Attribute>(engine, "NuvraEngine", "InferenceRuleAttribute");
    RegisterAttributeClassOnce<FormerlySerializedAsAttribute, System::Attribute>(engine, "NuvraEngine.Serialization",
                                                                                "FormerlySerializedAsAttribute");
    // From here on the classes are pure markers without members, found by name alone, so renaming
    // one of these strings breaks whoever looks it up.
    RegisterAttributeClassOnce<SerializeField, System::Attribute>(engine, "NuvraEngine", "SerializeField");
    RegisterAttributeClassOnce<HideInInspector, System::Attribute>(engine, "NuvraEngine", "HideInInspector");
    RegisterAttributeClassOnce<NotConvertedAttribute, System::Attribute>(engine, "NuvraEngine", "NotConvertedAttribute");
    RegisterAttributeClassOnce<NotRenamedAttribute, System::Attribute>(engine, "NuvraEngine", "NotRenamedAttribute");
    RegisterAttributeClassOnce<NotFlattenedAttribute, System::Attribute>(engine, "NuvraEngine", "NotFlattenedAttribute");
    RegisterAttributeClassOnce<SharedBetweenAnimatorsAttribute, System::Attribute>(engine, "NuvraEngine",
                                                                                  "SharedBetweenAnimatorsAttribute");
    RegisterAttributeClassOnce<AssemblyIsEditorAssembly, System::Attribute>(engine, "NuvraEngine",
                                                                           "AssemblyIsEditorAssembly");
}
} // namespace NuvraEngine
