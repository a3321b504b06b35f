// Messages to script behaviours: engine messages from the message registry delivered to the
// method entries a script cache found for them (the class-114 message handler and its can-handle
// test), and messages by name sent to every script behaviour of a game object with at most one
// argument, converted to the method's parameter type. A message method returning
// System.Collections.IEnumerator runs as a coroutine.
//
// Managed exceptions never escape: each is logged against the receiving behaviour and ends only
// that call. Main thread only; messages go through the engine log with an empty file name.
#pragma once

#include "engine/core/Objects/MessageData.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

namespace Nuvra
{
class GameObject;
class MonoBehaviour;
class Object;
} // namespace Nuvra

namespace Scripting
{
// The message handler for class 114 (register with RegisterAllMessagesHandler).
void HandleScriptMessage(Nuvra::Object* receiver, int32_t messageID, MessageData& data);
// A behaviour with an instance whose method table has an entry for the message.
bool CanHandleScriptMessage(Nuvra::Object* receiver, int32_t messageID, MessageData& data);

// To every script behaviour (enabled or not) of an active game object that has an instance
// method of that name: whether any received it. Stops with true when a receiver destroyed the
// game object. False for an inactive game object or one without components.
bool SendScriptingMessage(Nuvra::GameObject& gameObject, const char* name, ScriptingObjectPtr argument);
bool SendScriptingMessage(Nuvra::GameObject& gameObject, const EngineString& name, ScriptingObjectPtr argument);

// Calls `method` on the behaviour's instance with the argument converted to its parameter (a
// parameterless method ignores the argument); through SetupCoroutine.InvokeMember when no
// direct conversion exists. Parameter-count mismatches are logged and nothing is called.
void InvokeWithArgument(Nuvra::MonoBehaviour& behaviour, ScriptingMethodPtr method, ScriptingObjectPtr argument);
} // namespace Scripting
