/*
 * Delivers messages to script behaviours along two paths. Registry messages arrive in
 * HandleScriptMessage, which finds the method by message ID and builds its argument from the data
 * tag. Messages by name go from SendScriptingMessage to InvokeWithArgument, which converts a boxed
 * argument to the parameter's type or falls back to a managed helper. Both paths end by offering
 * the returned object to StartCoroutineFromMethod, unless the call threw.
 */
#include "engine/scripting/ScriptMessages.h"

#include "engine/core/Interfaces/IPhysics.h"
#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptCoroutines.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Type.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Scripting
{
namespace
{
// Message data tags.
constexpr int32_t kMessageInt = 100000;
constexpr int32_t kMessageBool = 100001;
constexpr int32_t kMessageFloat = 100002;
constexpr int32_t kMessageManagedObject = 100003;
constexpr int32_t kMessageCollision = 100004;
constexpr int32_t kMessageCollision2D = 100007;
// Message option: not delivered to disabled behaviours.
constexpr int32_t kMessageNotToDisabled = 4;

using Runtime::TypeKind;

// The class ID is compared for equality, so an object reporting a different ID gives null, just as
// a null receiver does. Both registry entry points rely on this as their null test.
Nuvra::MonoBehaviour* AsScriptBehaviour(Nuvra::Object* receiver)
{
    if (receiver == nullptr || receiver->GetClassID() != Nuvra::MonoBehaviour::kClassID)
        return nullptr;
    return static_cast<Nuvra::MonoBehaviour*>(receiver);
}

// Toward zero; values outside the int range saturate and NaN gives 0, as the device's
// conversion instruction does (a plain cast of those is undefined).
int32_t TruncateToInt32(double value)
{
    // NaN must be caught first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(value))
        return 0;
    // Both limits are exact as doubles, so what remains fits after truncation: 2147483646.9 gives
    // 2147483646 and -2.7 gives -2.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return int32_t(std::trunc(value));
}

// A range test on the enumerator values: it holds only while the primitive kinds lie together
// between Boolean and Double.
bool IsPrimitiveKind(TypeKind kind)
{
    return kind >= TypeKind::Boolean && kind <= TypeKind::Double;
}

void ReportCallFailure(Nuvra::MonoBehaviour& behaviour, ScriptingMethodPtr method, const std::string& reason)
{
    const std::string message = Format("Failed to call function %s of class %s\n", GetScriptingMethodName(method),
                                       behaviour.ScriptClassName().c_str()) +
                                reason;
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, behaviour.GetInstanceID());
}

// Value storage for a converted argument; lives through the call.
union ConvertedValue
{
    int32_t intValue;
    float floatValue;
    double doubleValue;
};

// Adds the argument as the parameter's type when a direct conversion exists.
bool AddConvertedArgument(ScriptingInvocation& call, ScriptingTypePtr parameterType, ScriptingObjectPtr argument,
                          ConvertedValue& converted)
{
    // p is the kind the parameter wants, a the kind the argument has. The argument must not be
    // null here, since its class is read; InvokeWithArgument has already turned null away for
    // methods with parameters.
    const TypeKind p = static_cast<TypeKind>(GetScriptingTypeKind(parameterType));
    const ScriptingClassPtr parameterClass = GetScriptingTypeClass(parameterType);
    const ScriptingClassPtr argumentClass = GetScriptingObjectClass(argument);
    const TypeKind a = static_cast<TypeKind>(GetScriptingTypeKind(GetScriptingClassType(argumentClass)));
    if (IsPrimitiveKind(p))
    {
        // Only a boxed value has data to unbox, so a reference object is refused before Unbox is
        // reached.
        if (!IsScriptingValueType(argumentClass))
            return false;
        void* data = Runtime::Unbox(argument);
        if (a == p)
        {
            // Equal kinds need no conversion: the call gets the address of the data inside the
            // box, so the box has to stay alive until the call is over.
            call.AddStruct(data);
            return true;
        }
        // The conversions offered are Int32 or Single to Double, Int32 or Double to Single, and
        // Single or Double to Int32. A boxed float 2.9 for an int parameter arrives as 2. Other
        // mixed pairs, such as an Int32 for an Int64 parameter, return false and take the caller's
        // fallback.
        if (p == TypeKind::Double && (a == TypeKind::Single || a == TypeKind::Int32))
            converted.doubleValue = a == TypeKind::Single ? double(*static_cast<float*>(data))
                                                           : double(*static_cast<int32_t*>(data));
        else if (p == TypeKind::Single && (a == TypeKind::Double || a == TypeKind::Int32))
            converted.floatValue = a == TypeKind::Double ? float(*static_cast<double*>(data))
                                                          : float(*static_cast<int32_t*>(data));
        else if (p == TypeKind::Int32 && a == TypeKind::Single)
            converted.intValue = TruncateToInt32(*static_cast<float*>(data));
        else if (p == TypeKind::Int32 && a == TypeKind::Double)
            converted.intValue = TruncateToInt32(*static_cast<double*>(data));
        else
            return false;
        // Union members share one address, so this is right whichever of them was written. The
        // list keeps only the address, which is why the storage belongs to the caller and not to
        // this function.
        call.AddStruct(&converted);
        return true;
    }
    switch (p)
    {
    case TypeKind::String:
        if (a != TypeKind::String)
            return false;
        call.AddObject(argument);
        return true;
    // The class must be identical, because the callee reads the raw data with its own structure
    // layout.
    case TypeKind::ValueType:
        if (argumentClass != parameterClass)
            return false;
        call.AddStruct(Runtime::Unbox(argument));
        return true;
    case TypeKind::Class:
        if (!IsScriptingSubclassOf(argumentClass, parameterClass))
            return false;
        call.AddObject(argument);
        return true;
    // A parameter of type object takes the argument as it is, boxed values included, so no test is
    // needed.
    case TypeKind::Object:
        call.AddObject(argument);
        return true;
    // Parameter kinds without a case above are left to the caller's fallback. As with the other
    // false results, nothing has been added to the call yet.
    default:
        return false;
    }
}
} // namespace

bool CanHandleScriptMessage(Nuvra::Object* receiver, int32_t messageID, MessageData&)
{
    Nuvra::MonoBehaviour* behaviour = AsScriptBehaviour(receiver);
    // The method table starts with kScriptMethodFixedCount fixed entries, followed by the entries
    // for messages in ID order; message 5 is at kScriptMethodFixedCount + 5. HandleScriptMessage
    // uses the same index, so the two must change together.
    return behaviour != nullptr && behaviour->GetInstance() != nullptr &&
           behaviour->GetMethod(kScriptMethodFixedCount + messageID) != nullptr;
}

void HandleScriptMessage(Nuvra::Object* receiver, int32_t messageID, MessageData& data)
{
    Nuvra::MonoBehaviour* behaviour = AsScriptBehaviour(receiver);
    if (behaviour == nullptr || behaviour->IsTemplate() || behaviour->GetInstance() == nullptr)
        return;
    const ScriptingMethodPtr method = behaviour->GetMethod(kScriptMethodFixedCount + messageID);
    if (method == nullptr)
        return;
    // A disabled behaviour still gets messages whose options lack this bit: options 3 are
    // delivered, options 6 (4 + 2) are not.
    if (!behaviour->GetEnabled() && (GetMessageIdentifier(messageID).options & kMessageNotToDisabled) != 0)
        return;

    ScriptingInvocation call(method);
    call.object = behaviour->GetInstance();
    call.objectInstanceIDContextForException = behaviour->GetInstanceID();
    // Invoke is asked to log the exception here, so the code after the call only tests it.
    // InvokeWithArgument does the reverse: it passes 0 and logs the exception itself. Doing both
    // would report one failure twice.
    call.logException = 1;
    switch (data.type)
    {
    case 0:
        break;
    case kMessageInt:
        call.AddInt(data.intValue);
        break;
    case kMessageBool:
        call.AddBoolean(data.boolValue);
        break;
    case kMessageFloat:
        call.AddFloat(data.floatValue);
        break;
    case kMessageManagedObject:
    {
        ScriptingObjectPtr argument = static_cast<ScriptingObjectPtr>(data.pointerValue);
        // A null argument has no class to compare, and a parameterless method has no parameter
        // type to read, so both skip the test.
        if (argument != nullptr && GetScriptingMethodParameterCount(method) > 0)
        {
            const ScriptingClassPtr expected = GetScriptingTypeClass(GetScriptingMethodParameterType(method, 0));
            const ScriptingClassPtr given = GetScriptingObjectClass(argument);
            // The argument is handed over as a bare pointer, so its class is checked before the
            // call; on a mismatch the method is not run at all.
            if (!IsScriptingSubclassOf(given, expected))
            {
                const std::string message =
                    Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                           GetScriptingMethodName(method), GetScriptingClassName(expected), GetScriptingClassName(given));
                ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, behaviour->GetInstanceID());
                return;
            }
        }
        call.AddObject(argument);
        break;
    }
    case kMessageCollision2D:
    {
        // The 2D physics module makes the managed record; without it the method receives null.
        IPhysics2D* physics2D = GetIPhysics2D();
        call.AddObject(physics2D != nullptr ? static_cast<ScriptingObjectPtr>(physics2D->CreateCollision2D(data.pointerValue))
                                            : nullptr);
        break;
    }
    case kMessageCollision:
    {
        // The 3D physics module makes the managed record; without it the method receives null.
        IPhysics* physics = GetIPhysics();
        call.AddObject(physics != nullptr
                           ? static_cast<ScriptingObjectPtr>(physics->ConvertCollisionForScripts(data.pointerValue))
                           : nullptr);
        break;
    }
    // Any other tag is taken to carry an engine object, which is passed as its managed wrapper. A
    // new tag with a different payload needs its own case, or its pointer would be cast to
    // Nuvra::Object.
    default:
        call.AddObject(Scripting::WrapperForObject(static_cast<Nuvra::Object*>(data.pointerValue)));
        break;
    }
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr returned = call.Invoke(&exception);
    // Any returned object may be passed on, because StartCoroutineFromMethod itself checks the
    // method's declared return type.
    if (returned != nullptr && exception == nullptr)
        StartCoroutineFromMethod(*behaviour, method, returned);
}

bool SendScriptingMessage(Nuvra::GameObject& gameObject, const char* name, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActiveInHierarchy() || gameObject.GetComponentCount() == 0)
        return false;
    // The ID is taken up front because a receiver may destroy the game object, after which the
    // reference can no longer be used.
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    // A receiver may add or remove components: the list is re-read at every step.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (gameObject.GetComponentClassIDAtIndex(index) != Nuvra::MonoBehaviour::kClassID)
            continue;
        Nuvra::MonoBehaviour& behaviour = static_cast<Nuvra::MonoBehaviour&>(gameObject.GetComponentAtIndex(index));
        if (behaviour.GetInstance() == nullptr)
            continue;
        const ScriptingMethodPtr method = behaviour.LookupMessageMethod(name);
        if (method == nullptr)
            continue;
        InvokeWithArgument(behaviour, method, argument);
        // This test must come straight after the call: even the loop condition reads the game
        // object. The method just called counts as a receiver, hence true.
        if (Nuvra::Object::IDToPointer(gameObjectID) == nullptr)
            return true;
        // Set even when InvokeWithArgument refused the call over its parameter count or the method
        // threw; what counts is that a method of that name was found.
        received = true;
    }
    return received;
}

bool SendScriptingMessage(Nuvra::GameObject& gameObject, const EngineString& name, ScriptingObjectPtr argument)
{
    return SendScriptingMessage(gameObject, name.c_str(), argument);
}

void InvokeWithArgument(Nuvra::MonoBehaviour& behaviour, ScriptingMethodPtr method, ScriptingObjectPtr argument)
{
    const int32_t parameterCount = GetScriptingMethodParameterCount(method);
    // Null stands for "no argument", so passing null on purpose to a method with one parameter is
    // also reported here. A method with two parameters is reported here for null, and by the next
    // test for a real argument.
    if (parameterCount != 0 && argument == nullptr)
    {
        ReportCallFailure(behaviour, method,
                          Format("Calling function %s with no parameters but the function requires %d.",
                                 GetScriptingMethodName(method), parameterCount));
        return;
    }
    if (parameterCount > 1)
    {
        ReportCallFailure(behaviour, method,
                          Format("Calling function %s with 1 parameter but the function requires %d.",
                                 GetScriptingMethodName(method), parameterCount));
        return;
    }

    ScriptingInvocation call(method);
    call.object = behaviour.GetInstance();
    call.objectInstanceIDContextForException = behaviour.GetInstanceID();
    call.logException = 0;
    // Declared in this function so that a converted number stays in place until Invoke has
    // returned.
    ConvertedValue converted{};
    // With no parameters the argument is not even looked at, and the call goes out with an empty
    // list.
    if (parameterCount == 1 &&
        !AddConvertedArgument(call, GetScriptingMethodParameterType(method, 0), argument, converted))
    {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        // Fallback: the same call record is redirected to a static managed helper, so it has no
        // target object and the instance, method name and original argument become its three
        // arguments. This relies on AddConvertedArgument adding nothing when it returns false;
        // otherwise these three would be shifted.
        call.method = manager != nullptr ? manager->GetCommonMethod(kCommonMethod_SetupCoroutine_InvokeMember) : nullptr;
        call.object = nullptr;
        call.AddObject(behaviour.GetInstance());
        call.AddObject(CreateScriptingString(GetScriptingMethodName(method)));
        call.AddObject(argument);
        // Without the manager or the helper method, the message is dropped without a log entry.
        if (call.method == nullptr)
            return;
    }
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr returned = call.Invoke(&exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, behaviour.GetInstanceID(), "");
        return;
    }
    // `method` is still the behaviour's own method, even after the fallback replaced call.method,
    // so the return type examined is the script's and not the helper's.
    if (returned != nullptr)
        StartCoroutineFromMethod(behaviour, method, returned);
}
} // namespace Scripting
