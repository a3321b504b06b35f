/*
 * Reads attributes from script classes, calls script methods by name and defines small helper
 * types that are registered with the runtime. The attribute queries share one walk, which goes
 * from a class through its bases and stops before MonoBehaviour, looking at each class's own
 * attributes. The coroutine helpers turn an optional single value into an argument array and call
 * through reflection. The registration function at the end adds the types to the engine image,
 * skipping those already there.
 */
#include "engine/scripting/api/events/AttributeHelperEngine.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/events/EngineStack.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <string>

namespace NuvraEngine
{
namespace
{
// Both sets include non-public methods, so a script's private methods can be called by name. They
// differ only in whether instance or static methods are searched.
constexpr int32_t kInvokeInstanceFlags = System::kBindingInvokeMethod | System::kBindingPublic |
                                         System::kBindingNonPublic | System::kBindingInstance;
constexpr int32_t kInvokeStaticFlags = System::kBindingInvokeMethod | System::kBindingPublic |
                                       System::kBindingNonPublic | System::kBindingStatic;

// The next class of a script class's chain, or null past its end.
System::Type* NextInScriptChain(System::Type* type)
{
    System::Type* base = type->GetBaseType();
    // The walk tests the base and not the type itself, so MonoBehaviour is never returned. A class
    // that does not derive from it is followed up to its root, where the base is null.
    if (base == nullptr || base->GetRuntimeClass() == Runtime::ClassOf<MonoBehaviour>())
        return nullptr;
    return base;
}

// Checks the starting type, which NextInScriptChain does not do. Null or MonoBehaviour itself then
// gives an empty walk.
bool EndsScriptChain(System::Type* type)
{
    return type == nullptr || type->GetRuntimeClass() == Runtime::ClassOf<MonoBehaviour>();
}

// The false argument leaves inherited attributes out. The callers visit each base themselves, so
// including them would report a base's attribute again for every class derived from it.
System::Array* AttributesOf(System::Type* type, Runtime::Class* attributeClass)
{
    return type->GetCustomAttributes(System::Type::Of(attributeClass), false);
}

// A null value means a call without arguments, not a call with one null argument, so a null cannot
// be passed to a one-parameter method this way.
System::ArrayOf<System::Object*>* InvokeArgumentsOf(System::Object* variable)
{
    if (variable == nullptr)
        return nullptr;
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = variable;
    return args;
}
} // namespace

// Returns the class nearest to MonoBehaviour that carries the attribute. The walk pushes derived
// classes first, so popping visits the bases first. If C derives from B and B from A, and both A
// and B are marked, a query for C returns A. Null means no class in the chain is marked.
System::Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(System::Type* type)
{
    auto* chain = Runtime::New<System::Collections::Generic::Stack<System::Type*>>();
    for (System::Type* current = EndsScriptChain(type) ? nullptr : type; current != nullptr;
         current = NextInScriptChain(current))
        chain->Push(current);
    Runtime::Class* single = Runtime::ClassOf<SingleComponentAttribute>();
    while (chain->GetCount() > 0)
    {
        System::Type* candidate = chain->Pop();
        if (AttributesOf(candidate, single)->GetLength() != 0)
            return candidate;
    }
    return nullptr;
}

// Gathers required types from the most derived class towards the base, keeping duplicates. The
// result has two shapes: the direct case below returns exactly three entries, some of which may be
// null, while the list case holds only non-null types. Callers must therefore accept null entries.
// A null result means no attribute was found.
System::ArrayOf<System::Type*>* AttributeHelperEngine::GetRequiredComponents(System::Type* type)
{
    using TypeList = System::Collections::Generic::List<System::Type*>;
    TypeList* result = nullptr;
    Runtime::Class* required = Runtime::ClassOf<RequiredComponentsAttribute>();
    for (System::Type* current = EndsScriptChain(type) ? nullptr : type; current != nullptr;
         current = NextInScriptChain(current))
    {
        System::Array* found = AttributesOf(current, required);
        // The lookup returns an untyped array, so its real type is checked before the static_cast,
        // which checks nothing at run time.
        if (!Runtime::IsInstanceOf(found, Runtime::ClassOf<System::ArrayOf<RequiredComponentsAttribute*>>()))
            Runtime::ThrowInvalidCast();
        auto* attributes = static_cast<System::ArrayOf<RequiredComponentsAttribute*>*>(found);
        const int32_t count = attributes->GetLength();
        for (int32_t i = 0; i < count; ++i)
        {
            RequiredComponentsAttribute* attribute = attributes->At(i);
            System::Type* base = current->GetBaseType();
            // This short cut applies only to a single attribute on the last class before
            // MonoBehaviour, with nothing collected yet. Without the test on result, returning
            // here would drop the types already gathered from derived classes.
            if (result == nullptr && count == 1 && base != nullptr &&
                base->GetRuntimeClass() == Runtime::ClassOf<MonoBehaviour>())
            {
                auto* all = System::ArrayOf<System::Type*>::New(3);
                all->At(0) = attribute->m_Type0;
                all->At(1) = attribute->m_Type1;
                all->At(2) = attribute->m_Type2;
                return all;
            }
            // The list is created even if all three types are null, so such an attribute yields an
            // empty array and not null.
            if (result == nullptr)
                result = Runtime::New<TypeList>();
            for (System::Type* entry : {attribute->m_Type0, attribute->m_Type1, attribute->m_Type2})
            {
                if (entry != nullptr)
                    result->Add(entry);
            }
        }
    }
    if (result == nullptr)
        return nullptr;
    auto* array = System::ArrayOf<System::Type*>::New(result->GetCount());
    for (int32_t i = 0; i < result->GetCount(); ++i)
        array->At(i) = result->Get(i);
    return array;
}

// One marked class anywhere in the chain is enough, so a script also counts when only its base
// carries the attribute.
bool AttributeHelperEngine::CheckIsEditorScript(System::Type* type)
{
    for (System::Type* current = EndsScriptChain(type) ? nullptr : type; current != nullptr;
         current = NextInScriptChain(current))
    {
        if (AttributesOf(current, Runtime::ClassOf<EditModeAttribute>())->GetLength() != 0)
            return true;
    }
    return false;
}

void AttributeHelperEngine::RegisterClass(Runtime::ClassBuilder<AttributeHelperEngine>& builder)
{
    builder.Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>(
        "GetParentTypeDisallowingMultipleInclusion", Runtime::kMethodPrivate);
    builder.Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents", Runtime::kMethodPrivate);
    builder.Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript", Runtime::kMethodPrivate);
}

System::Object* SetupCoroutine::InvokeMember(System::Object* behaviour, System::String* name, System::Object* variable)
{
    if (behaviour == nullptr)
        Runtime::ThrowNullReference();
    // The search starts from the object's run-time class, so methods declared by the actual script
    // class are found. The method's own result is handed back to the caller.
    return System::Type::Of(behaviour->GetClass())
        ->InvokeMember(name, kInvokeInstanceFlags, behaviour, InvokeArgumentsOf(variable));
}

System::Object* SetupCoroutine::InvokeStatic(System::Type* klass, System::String* name, System::Object* variable)
{
    // A static method has no instance, so the target is null and the class must be given by the
    // caller.
    return Runtime::Ref<System::Type>(klass)->InvokeMember(name, kInvokeStaticFlags, nullptr,
                                                           InvokeArgumentsOf(variable));
}

void SetupCoroutine::RegisterClass(Runtime::ClassBuilder<SetupCoroutine>& builder)
{
    builder.Method<&SetupCoroutine::InvokeMember>("InvokeMember");
    builder.Method<&SetupCoroutine::InvokeStatic>("InvokeStatic");
}

// A width of 1920, height of 1080 and rate of 60 give "1920 x 1080 @ 60Hz".
System::String* Resolution::ToString() const
{
    const std::string text = std::to_string(m_Width) + " x " + std::to_string(m_Height) + " @ " +
                             std::to_string(m_RefreshRate) + "Hz";
    return System::String::NewUtf8(text.c_str());
}

void Resolution::RegisterClass(Runtime::ClassBuilder<Resolution>& builder)
{
    builder.Field("m_Width", &Resolution::m_Width);
    builder.Field("m_Height", &Resolution::m_Height);
    builder.Field("m_RefreshRate", &Resolution::m_RefreshRate);
    builder.Property<&Resolution::get_width, &Resolution::set_width>("width");
    builder.Property<&Resolution::get_height, &Resolution::set_height>("height");
    builder.Property<&Resolution::get_refreshRate, &Resolution::set_refreshRate>("refreshRate");
}

void MouseHitInfo::SendMessage(System::String* name) const
{
    // Sends no argument, and the option makes a target without a matching method acceptable.
    Runtime::Ref<GameObject>(target)->SendMessage(name, nullptr, SendMessageOptions::DontRequireReceiver);
}

// Two hits are equal only if both target and camera match; the same object seen through another
// camera is a different hit.
bool MouseHitInfo::Compare(const MouseHitInfo& a, const MouseHitInfo& b)
{
    return Object::CompareObjects(a.target, b.target) && Object::CompareObjects(a.camera, b.camera);
}

// A hit counts as present only while both objects pass the engine's truth test, so losing either
// one makes it false.
bool MouseHitInfo::op_Implicit(const MouseHitInfo& info)
{
    return Object::op_Implicit(info.target) && Object::op_Implicit(info.camera);
}

void MouseHitInfo::RegisterClass(Runtime::ClassBuilder<MouseHitInfo>& builder)
{
    builder.Field("target", &MouseHitInfo::target);
    builder.Field("camera", &MouseHitInfo::camera);
    builder.Method<&MouseHitInfo::SendMessage>("SendMessage");
    builder.Method<&MouseHitInfo::Compare>("Compare");
    builder.Method<&MouseHitInfo::op_Implicit>("op_Implicit");
}

// Each type is looked up before it is registered, so a repeated call leaves existing entries
// alone. A new type needs the same guard. Resolution and MouseHitInfo are registered as value
// types and therefore name no base class, unlike the others.
void RegisterNuvraEngineHelperClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "AttributeHelperEngine") == nullptr)
        Runtime::RegisterClass<AttributeHelperEngine, System::Object>(engine, "NuvraEngine", "AttributeHelperEngine");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "SetupCoroutine") == nullptr)
        Runtime::RegisterClass<SetupCoroutine, System::Object>(engine, "NuvraEngine", "SetupCoroutine");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Resolution") == nullptr)
        Runtime::RegisterValueType<Resolution>(engine, "NuvraEngine", "Resolution");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "MouseHitInfo") == nullptr)
        Runtime::RegisterValueType<MouseHitInfo>(engine, "NuvraEngine", "MouseHitInfo");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "EngineStack") == nullptr)
        Runtime::RegisterClass<EngineStack, System::Collections::Stack>(engine, "NuvraEngine", "EngineStack");
}
} // namespace NuvraEngine
