// Delivery of clip events to the script behaviours of the animated game object.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/modules/animation/Animation.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptCoroutines.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animation.h"
#include "platform/runtime/New.h"

#include <cstring>
#include <string>

namespace
{
// The namespace must match too, so a script's own class named Single or String is not taken for
// the system type; a null namespace gives false.
bool IsSystemClass(ScriptingClassPtr klass, const char* name)
{
    const char* space = GetScriptingClassNamespace(klass);
    return space != nullptr && std::strcmp(space, "System") == 0 && std::strcmp(GetScriptingClassName(klass), name) == 0;
}

// A class counts as derived from itself, and a null on either side gives false, so a class lookup
// that yields null matches nothing.
bool DerivesFrom(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass != nullptr && base != nullptr && (klass == base || IsScriptingSubclassOf(klass, base));
}

ScriptingClassPtr EngineClass(const char* name)
{
    return GetScriptingClass(OpenScriptingImage("NuvraEngine"), "NuvraEngine", name);
}

// The script record of the event as the handler sees it.
ScriptingObjectPtr NewScriptEvent(const AnimationEvent& event)
{
    auto* record = Runtime::New<NuvraEngine::AnimationEvent>();
    record->m_Time = event.time;
    record->m_FunctionName = CreateScriptingString(event.functionName);
    record->m_StringParameter = CreateScriptingString(event.stringParameter);
    record->m_ObjectReferenceParameter =
        reinterpret_cast<NuvraEngine::Object*>(Scripting::WrapperForInstanceID(event.objectReferenceParameter));
    record->m_FloatParameter = event.floatParameter;
    record->m_IntParameter = event.intParameter;
    record->m_MessageOptions = event.messageOptions;
    // A legacy sender wins over animator data; with neither pointer set the record says that it
    // has no source.
    record->m_Source = event.stateSender != nullptr       ? NuvraEngine::AnimationEvent::kSourceLegacy
                       : event.animatorClipInfo != nullptr ? NuvraEngine::AnimationEvent::kSourceAnimator
                                                           : NuvraEngine::AnimationEvent::kSourceNone;
    if (event.stateSender != nullptr)
        record->m_StateSender = reinterpret_cast<NuvraEngine::AnimationState*>(event.stateSender->GetScriptObject());
    // The size copied is that of the script record's field, so the caller's pointer must lead to
    // at least that many bytes in the same layout.
    if (event.animatorStateInfo != nullptr)
        std::memcpy(&record->m_AnimatorStateInfo, event.animatorStateInfo, sizeof(record->m_AnimatorStateInfo));
    if (event.animatorClipInfo != nullptr)
        std::memcpy(&record->m_AnimatorClipInfo, event.animatorClipInfo, sizeof(record->m_AnimatorClipInfo));
    return record;
}

// Adds the one argument for a parameter of class `klass`; false when that type takes none.
bool AddEventArgument(ScriptingInvocation& call, ScriptingClassPtr klass, const AnimationEvent& event)
{
    if (klass == nullptr)
        return false;
    // The three system types and AnimationEvent need an exact class match, while the reference
    // case accepts Object and classes derived from it. An enum takes the int parameter, so a
    // stored 2 arrives as the enum value 2.
    if (IsSystemClass(klass, "Single"))
        call.AddFloat(event.floatParameter);
    else if (IsSystemClass(klass, "Int32"))
        call.AddInt(event.intParameter);
    else if (IsSystemClass(klass, "String"))
        call.AddString(event.stringParameter.c_str());
    else if (klass == EngineClass("AnimationEvent"))
        call.AddObject(NewScriptEvent(event));
    else if (IsScriptingEnum(klass))
        call.AddEnum(event.intParameter);
    else if (DerivesFrom(klass, EngineClass("Object")))
    {
        // An empty reference (or one whose object is gone) hands over null.
        ScriptingObjectPtr referenced = Scripting::WrapperForInstanceID(event.objectReferenceParameter);
        // Null fits any Object parameter, but a live object of another class must be refused
        // before it is added to the call as an argument of the wrong type.
        if (referenced != nullptr && !DerivesFrom(GetScriptingObjectClass(referenced), klass))
            return false;
        call.AddObject(referenced);
    }
    else
        return false;
    return true;
}

void ClearRuntimeFields(AnimationEvent& event)
{
    event.stateSender = nullptr;
    event.animatorStateInfo = nullptr;
    event.animatorClipInfo = nullptr;
}
} // namespace

// Goes through the script behaviours in component order and calls the method on those that have
// it. False means only that there was no active game object to deliver to; a missing method, a
// wrong signature or an exception in the handler still gives true.
bool FireAnimationEvent(AnimationEvent& event, Nuvra::Component& component, AnimationState* state,
                        const void* animatorStateInfo, const void* animatorClipInfo)
{
    Nuvra::GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    bool received = false;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != Nuvra::MonoBehaviour::kClassID)
            continue;
        auto& behaviour = static_cast<Nuvra::MonoBehaviour&>(gameObject->GetComponentAtIndex(i));
        ScriptingObjectPtr instance = behaviour.GetInstance();
        if (instance == nullptr)
            continue;
        ScriptingMethodPtr method = behaviour.LookupMessageMethod(event.functionName.c_str());
        if (method == nullptr)
            continue;
        // Set before the signature is checked, so a method with unsupported parameters logs its
        // own error below and not the missing-method warning as well.
        received = true;
        // The sender fields must be in place before the argument is built, as NewScriptEvent
        // copies them into the script record.
        event.stateSender = state;
        event.animatorStateInfo = animatorStateInfo;
        event.animatorClipInfo = animatorClipInfo;
        ScriptingInvocation call(method);
        call.object = instance;
        call.objectInstanceIDContextForException = behaviour.GetInstanceID();
        const int32_t parameters = GetScriptingMethodParameterCount(method);
        // Without parameters the method is called as it is and AddEventArgument does not run; two
        // or more parameters fail both tests and end in the error.
        const bool supported =
            parameters == 0 ||
            (parameters == 1 &&
             AddEventArgument(call, GetScriptingTypeClass(GetScriptingMethodParameterType(method, 0)), event));
        if (!supported)
        {
            const std::string message = Format(
                "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the "
                "parameter can only be: string, float, int, enum, Object and AnimationEvent.",
                event.functionName.c_str(), behaviour.ScriptClassName().c_str());
            ReportEngineMessage(message.c_str(), 0, "", 0, kLogError, behaviour.GetInstanceID());
            ClearRuntimeFields(event);
            continue;
        }
        // The earlier setting is saved and put back, so a delivery started inside another handler
        // does not lift the outer ban. The ban matters because the loop goes on using the
        // behaviour and the game object after the call.
        const bool wasDisallowed = IsImmediateDestroyDisallowed();
        SetImmediateDestroyDisallowed(true);
        ScriptingExceptionPtr exception = nullptr;
        ScriptingObjectPtr returned = call.Invoke(&exception);
        SetImmediateDestroyDisallowed(wasDisallowed);
        // A returned object is handed on as a possible coroutine, but not when the handler threw.
        if (exception == nullptr && returned != nullptr)
            Scripting::StartCoroutineFromMethod(behaviour, method, returned);
        ClearRuntimeFields(event);
        // A handler may deactivate the object; the behaviours after it then get no call.
        if (!gameObject->IsActiveInHierarchy())
            break;
    }
    if (!received && !event.reportedWithoutReceiver)
    {
        // Once per event, not once per frame: a clip's events come from downloaded data.
        event.reportedWithoutReceiver = true;
        const std::string message = Format("The animation event '%s' finds no script method of that name on '%s'.",
                                           event.functionName.c_str(), gameObject->GetName());
        ReportEngineMessage(message.c_str(), 0, "", 0, kLogWarningWithFileLine, component.GetInstanceID());
    }
    return true;
}
