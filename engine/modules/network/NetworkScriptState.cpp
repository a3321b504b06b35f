/*
 * Lets a script read or write its own part of a view's state message. Everything the call needs is
 * collected and checked first; then the packer is wrapped in a new managed stream, the method is
 * invoked, and the stream is detached again. Direction is not handled here: it belongs to the
 * packer.
 */
#include "engine/modules/network/NetworkScriptState.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/web/BitStream.h"
#include "engine/scripting/api/web/NetworkPlayer.h"

namespace Nuvra
{
void SerializeScriptState(MonoBehaviour& script, StatePacker& packer, const NetworkMessageInfo& info)
{
    const GameObject* gameObject = script.GetGameObjectPtr();
    ScriptingObjectPtr instance = script.GetInstance();
    ScriptingMethodPtr method = script.GetMethod(kScriptMethodOnSerializeNetworkView);
    ScriptingManager* scripting = GetScriptingManagerPtr();
    ScriptingClassPtr streamClass = scripting != nullptr ? scripting->GetCommonClass(kCommonClass_BitStream) : nullptr;
    // Leaving here touches nothing in the packer, so the script adds no state to the message.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || instance == nullptr || method == nullptr ||
        streamClass == nullptr)
        return;
    auto* stream = static_cast<NuvraEngine::BitStream*>(CreateScriptingObject(streamClass));
    if (stream == nullptr)
        return;
    stream->SetNativePtr(&packer);
    NuvraEngine::NetworkMessageInfo managed{
        info.timestamp, NuvraEngine::NetworkPlayer{info.sender},
        NuvraEngine::NetworkViewID{info.viewID.m_LevelPrefix, info.viewID.m_ID, info.viewID.m_Type}};
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.objectInstanceIDContextForException = script.GetInstanceID();
    invocation.AddObject(stream);
    // Exactly two parameters are needed to get the information; any other count is called with the
    // stream alone.
    if (GetScriptingMethodParameterCount(method) == 2)
        invocation.AddStruct(&managed);
    // Receiving the exception here lets the function go on to the detaching below.
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    // A script may keep the stream in a field, while the packer lives only as long as the message;
    // without this the stream would point at a dead packer.
    stream->SetNativePtr(nullptr);
}
} // namespace Nuvra
