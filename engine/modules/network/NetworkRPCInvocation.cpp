/*
 * Lets a network message run a method on a script: the method is looked up by name, its arguments
 * are read from the call's bit stream in the order the method declares them, and it is then
 * invoked. `InstallNetworkRPCInvocation` hands `HasRPCMethod` and `InvokeRPCOnScripts` to the
 * networking module, and both search through `FindRPCMethod`. `InvokeOnNetworkInstantiate` does
 * its own lookup but shares the decoding step, `DecodeAndInvokeRPC`. Nothing is kept between
 * calls, so a call depends only on its arguments and the current state of the game object and the
 * managers.
 */
#include "engine/modules/network/NetworkRPCInvocation.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"
#include "engine/modules/network/StatePacker.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptCoroutines.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/runtime/Type.h"

#include <cstring>
#include <deque>
#include <string>

namespace
{
// A null view gives instance ID 0, which happens for "OnNetworkInstantiate" because it is decoded
// without a view.
int32_t InstanceIDOf(const Nuvra::NetworkView* view) { return view != nullptr ? view->GetInstanceID() : 0; }

void LogError(const std::string& text, const Nuvra::NetworkView* view)
{
    ReportEngineMessage(text.c_str(), 0, "", 0, kLogError, InstanceIDOf(view));
}

// Has three outcomes that callers must tell apart. `kFound` sets `method`; `kNotHere` is silent,
// because another script on the object may have the method; `kRefused` has already logged its
// reason and ends the caller's search. Test the result and not `method`, which is also non-null
// when the attribute is missing.
RPCMethodSearch FindRPCMethod(Nuvra::Component& script, const char* name, Nuvra::NetworkView* view,
                              ScriptingMethodPtr& method)
{
    // Must come before the `static_cast` below, which does no check of its own.
    if (!IsObjectDerivedFrom(&script, Nuvra::MonoBehaviour::kClassID))
    {
        LogError("RPC call failed because the observed object is not a script.", view);
        return RPCMethodSearch::kRefused;
    }
    auto& behaviour = static_cast<Nuvra::MonoBehaviour&>(script);
    method = nullptr;
    // Without a script instance the class stays null, the lookup is skipped and the function ends
    // in the "couldn't be loaded" refusal.
    ScriptingClassPtr klass = behaviour.GetInstance() != nullptr ? behaviour.GetScriptClass() : nullptr;
    if (klass != nullptr)
        method = FindScriptingMethod(klass, name, -1, 0);
    if (method != nullptr)
    {
        ScriptingManager* manager = GetScriptingManagerPtr();
        ScriptingClassPtr rpc = manager != nullptr ? manager->GetCommonClass(kCommonClass_RPC) : nullptr;
        // Only methods marked with the attribute can be started by a remote call. If the attribute
        // class cannot be obtained, the call is refused as well.
        if (rpc != nullptr && ScriptingMethodHasAttribute(method, rpc))
            return RPCMethodSearch::kFound;
        LogError(Format("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You "
                        "need to add the RPC attribute in front of the function declaration",
                        name, GetScriptingClassName(klass)),
                 view);
        return RPCMethodSearch::kRefused;
    }
    if (klass != nullptr)
        return RPCMethodSearch::kNotHere;
    LogError(Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name), view);
    return RPCMethodSearch::kRefused;
}

// The wire size of an array element of the class: bool and byte 1, int, float and NetworkPlayer 4,
// NetworkViewID and Vector3 12, Quaternion 16; strings -1 (each element in the kit's string form);
// 0 for element types a call cannot carry.
int32_t RPCArrayElementSize(ScriptingClassPtr element)
{
    if (element == nullptr)
        return 0;
    switch (Runtime::TypeKind(GetScriptingTypeKind(GetScriptingClassType(element))))
    {
    case Runtime::TypeKind::Boolean:
    case Runtime::TypeKind::UInt8: return 1;
    case Runtime::TypeKind::Int32:
    case Runtime::TypeKind::Single: return 4;
    case Runtime::TypeKind::String: return -1;
    // Every struct has this one kind, so the supported ones are told apart by class name.
    case Runtime::TypeKind::ValueType: {
        const char* name = GetScriptingClassName(element);
        if (std::strcmp(name, "NetworkPlayer") == 0)
            return 4;
        if (std::strcmp(name, "NetworkViewID") == 0 || std::strcmp(name, "Vector3") == 0)
            return 12;
        if (std::strcmp(name, "Quaternion") == 0)
            return 16;
        return 0;
    }
    default: return 0;
    }
}

// A one-dimensional array: a 32-bit count, then the elements' bytes as the sender holds them in
// memory (strings: each in the kit's string form). The count is bounded by the bits left before
// the array is made. Null when the elements cannot be carried or the stream is short.
ScriptingArrayPtr DecodeRPCArray(ScriptingClassPtr arrayClass, NetworkBitStream& parameters)
{
    ScriptingClassPtr element = GetScriptingClassElementClass(arrayClass);
    const int32_t size = RPCArrayElementSize(element);
    int32_t count = 0;
    // Size 0 is rejected first, before any bits are read and before the division below. A negative
    // count must stop here too, as the cast to `size_t` would turn it into a huge number.
    if (size == 0 || !parameters.ReadInt32(count) || count < 0)
        return nullptr;
    const size_t unreadBytes = parameters.GetUnreadBits() / 8;
    // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 20 bytes
    // left, a Vector3 array may have 20 / 12 = 1 element, so a count of 2 is refused. Strings are
    // reckoned at two bytes or more each, so the same 20 bytes allow at most 10.
    if (size > 0 ? size_t(count) > unreadBytes / size_t(size) : size_t(count) > unreadBytes / 2)
        return nullptr;
    // The elements are copied straight into the array's memory below, so the runtime's element
    // size has to equal the wire size; otherwise the copy would not line up with the elements.
    if (size > 0 && GetScriptingElementSize(element) != uint32_t(size))
        return nullptr;
    ScriptingArrayPtr array = CreateScriptingArray(element, size, count);
    if (array == nullptr)
        return nullptr;
    if (size > 0)
    {
        // With a count of 0 there is no first element to take the address of. The empty array is
        // still returned non-null, so the caller sees a match.
        if (count > 0 && !parameters.ReadBytes(static_cast<uint8_t*>(GetScriptingArrayElementAddress(array, 0, size)),
                                               size_t(count) * size_t(size)))
            return nullptr;
        return array;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::string text;
        if (!parameters.ReadString(text))
            return nullptr;
        SetScriptingArrayElement(array, i, CreateScriptingString(text.c_str(), int32_t(text.size())));
    }
    return array;
}

// Decodes the arguments and runs the method; true when it ran without an exception.
bool DecodeAndInvokeRPC(Nuvra::MonoBehaviour& script, ScriptingMethodPtr method, NetworkBitStream& parameters,
                        const SystemAddress& sender, const NetworkViewID& id, uint64_t timestampMS,
                        Nuvra::NetworkView* view)
{
    ScriptingInvocation invocation(method);
    invocation.object = script.GetInstance();
    invocation.objectInstanceIDContextForException = script.GetInstanceID();
    // The packer and the direct string and array reads share one stream, so each argument starts
    // where the previous one ended.
    StatePacker packer(parameters, true);
    // Value-type arguments live here until the call returns (a deque keeps their addresses).
    std::deque<Vector3f> vectors;
    std::deque<Quaternionf> rotations;
    std::deque<int32_t> players;
    std::deque<NuvraEngine::NetworkViewID> ids;
    std::deque<NuvraEngine::NetworkMessageInfo> infos;
    bool matches = true;
    const int32_t count = GetScriptingMethodParameterCount(method);
    // The declared parameter types alone decide how the bits are read. Bits left over after the
    // last parameter are not treated as a mismatch.
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptingTypePtr type = GetScriptingMethodParameterType(method, i);
        switch (Runtime::TypeKind(GetScriptingTypeKind(type)))
        {
        case Runtime::TypeKind::Boolean: {
            bool value = false;
            packer.Serialize(value);
            invocation.AddBoolean(value);
            break;
        }
        case Runtime::TypeKind::Int32: {
            int32_t value = 0;
            packer.Serialize(value);
            invocation.AddInt(value);
            break;
        }
        case Runtime::TypeKind::Single: {
            float value = 0.0f;
            packer.Serialize(value, 0.0f);
            invocation.AddFloat(value);
            break;
        }
        case Runtime::TypeKind::String: {
            std::string text;
            // A string that cannot be read is passed as null and does not itself clear `matches`,
            // unlike an array.
            if (parameters.ReadString(text))
                invocation.AddString(text.c_str());
            else
                invocation.AddObject(nullptr);
            break;
        }
        case Runtime::TypeKind::SZArray: {
            ScriptingArrayPtr array = DecodeRPCArray(GetScriptingTypeClass(type), parameters);
            // Once false, `matches` stays false. The null array added next never reaches the
            // method, because the check after the loop returns first.
            matches = matches && array != nullptr;
            invocation.AddObject(array);
            break;
        }
        case Runtime::TypeKind::ValueType: {
            const char* className = GetScriptingClassName(GetScriptingTypeClass(type));
            if (std::strcmp(className, "Vector3") == 0)
            {
                vectors.emplace_back(0.0f, 0.0f, 0.0f);
                packer.Serialize(vectors.back(), 0.0f);
                invocation.AddStruct(&vectors.back());
            }
            else if (std::strcmp(className, "Quaternion") == 0)
            {
                rotations.emplace_back(0.0f, 0.0f, 0.0f, 1.0f);
                packer.Serialize(rotations.back(), 0.0f);
                invocation.AddStruct(&rotations.back());
            }
            else if (std::strcmp(className, "NetworkPlayer") == 0)
            {
                players.push_back(0);
                packer.Serialize(players.back());
                invocation.AddStruct(&players.back());
            }
            else if (std::strcmp(className, "NetworkViewID") == 0)
            {
                ::NetworkViewID read;
                // Read in the networking kit's own type, then copied field by field into the
                // script-side struct that the method receives.
                packer.Serialize(read);
                ids.push_back({read.m_LevelPrefix, read.m_ID, read.m_Type});
                invocation.AddStruct(&ids.back());
            }
            else if (std::strcmp(className, "NetworkMessageInfo") == 0)
            {
                // Filled here: it takes no bits of the call.
                Nuvra::NetworkManager* manager = Nuvra::GetNetworkManagerPtr();
                // The player is -1 when there is no manager.
                const int32_t player = manager != nullptr ? manager->GetPlayerIDByAddress(sender) : -1;
                // Milliseconds become seconds, and converting to double before dividing keeps the
                // fraction: 2500 gives 2.5.
                infos.push_back({double(timestampMS) / 1000.0, NuvraEngine::NetworkPlayer{player},
                                 NuvraEngine::NetworkViewID{id.m_LevelPrefix, id.m_ID, id.m_Type}});
                invocation.AddStruct(&infos.back());
            }
            else
                matches = false;
            break;
        }
        default:
            matches = false;
            break;
        }
    }
    // Tested once after all parameters, so the method never starts with only some of its arguments
    // decoded. `Ok` covers the packer's reads, `matches` the arrays and unsupported types.
    if (!matches || !packer.Ok())
    {
        LogError(Format("Failed to invoke arriving RPC method because the parameters didn't match the function "
                        "declaration. '%s' of '%s'.",
                        GetScriptingMethodName(method), GetScriptingClassName(script.GetScriptClass())),
                 view);
        return false;
    }
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr returned = invocation.Invoke(&exception);
    // An exception counts as failure, so `InvokeRPCOnScripts` goes on to the next script that has
    // the method.
    if (exception != nullptr)
        return false;
    // Any non-null result is handed on to be started as a coroutine; the call counts as successful
    // either way.
    if (returned != nullptr)
        Scripting::StartCoroutineFromMethod(script, method, returned);
    return true;
}
} // namespace

// Tries the scripts in component order and stops at the first that runs the method without an
// exception, so at most one completes the call. If two scripts have it and the first one's
// parameters don't match, the second is tried; a refusal ends the whole search.
void InvokeRPCOnScripts(Nuvra::GameObject& gameObject, const char* name, NetworkBitStream& parameters,
                        const SystemAddress& sender, const NetworkViewID& id, uint64_t timestampMS,
                        Nuvra::NetworkView* view)
{
    bool found = false;
    bool failed = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Nuvra::Component& component = gameObject.GetComponentAtIndex(i);
        // Other components must be skipped here: `FindRPCMethod` would refuse them, and that would
        // end the search before later scripts were reached.
        if (component.GetClassID() != Nuvra::MonoBehaviour::kClassID)
            continue;
        ScriptingMethodPtr method = nullptr;
        const RPCMethodSearch search = FindRPCMethod(component, name, view, method);
        if (search == RPCMethodSearch::kRefused)
            return;
        if (search == RPCMethodSearch::kNotHere)
            continue;
        found = true;
        // Each script reads the arguments from where the head ended.
        NetworkBitStream fromStart = parameters;
        if (DecodeAndInvokeRPC(static_cast<Nuvra::MonoBehaviour&>(component), method, fromStart, sender, id,
                               timestampMS, view))
            return;
        failed = true;
    }
    // Reached with `found` set when each script having the method failed; saying that the function
    // does not exist would then be untrue.
    if (!found && !failed)
        LogError(Format("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
                        gameObject.GetName()),
                 view);
}

// Runs the same search without touching any arguments. The first script that does not answer
// `kNotHere` decides, so a refusal gives false, and is logged, even if a later script has a usable
// method. When no script has the method, the result is false with no log line.
bool HasRPCMethod(Nuvra::GameObject& gameObject, const char* name, Nuvra::NetworkView* view)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Nuvra::Component& component = gameObject.GetComponentAtIndex(i);
        if (component.GetClassID() != Nuvra::MonoBehaviour::kClassID)
            continue;
        ScriptingMethodPtr method = nullptr;
        const RPCMethodSearch search = FindRPCMethod(component, name, view, method);
        if (search != RPCMethodSearch::kNotHere)
            return search == RPCMethodSearch::kFound;
    }
    return false;
}

// Unlike a remote call, this reaches every script on the object that has the method, and the RPC
// attribute is not required. Children are not visited.
void InvokeOnNetworkInstantiate(Nuvra::GameObject& gameObject, uint64_t timestampMS, const SystemAddress& sender)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Nuvra::Component& component = gameObject.GetComponentAtIndex(i);
        if (!IsObjectDerivedFrom(&component, Nuvra::MonoBehaviour::kClassID))
            continue;
        auto& behaviour = static_cast<Nuvra::MonoBehaviour&>(component);
        // A missing script is logged and skipped, so the remaining scripts still get their call.
        if (behaviour.GetInstance() == nullptr)
        {
            ReportEngineMessage(Format("Network instantiated object, %s, has a missing script component attached",
                                       gameObject.GetName())
                                    .c_str(),
                                0, "", 0, kLogError, gameObject.GetInstanceID());
            continue;
        }
        ScriptingMethodPtr method = FindScriptingMethod(behaviour.GetScriptClass(), "OnNetworkInstantiate", -1, 0);
        if (method == nullptr)
            continue;
        // An empty stream is enough for a method that takes just a `NetworkMessageInfo`, since
        // that is filled in from the sender and timestamp. The result is ignored, so one failing
        // script does not keep the others from being called.
        NetworkBitStream empty;
        DecodeAndInvokeRPC(behaviour, method, empty, sender, NetworkViewID{}, timestampMS, nullptr);
    }
}

void InstallNetworkRPCInvocation()
{
    // The initialiser is positional: the test for a method comes first, the invocation second.
    Nuvra::SetNetworkRPCInvoker(Nuvra::NetworkRPCInvoker{&HasRPCMethod, &InvokeRPCOnScripts});
}
