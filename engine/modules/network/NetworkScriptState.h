// The state of a script observed by a network view: its "OnSerializeNetworkView" method writes or
// reads it through a managed `BitStream` whose native pointer is the message's packer for the
// duration of the call (cleared afterwards). Only when the script's game object is active in the
// hierarchy, its instance exists and its class has the method; a two-parameter method also gets
// the message information. An exception is logged by the scripting layer. Main thread.
#pragma once

class StatePacker;

namespace Nuvra
{
class MonoBehaviour;
struct NetworkMessageInfo;

void SerializeScriptState(MonoBehaviour& script, StatePacker& packer, const NetworkMessageInfo& info);
} // namespace Nuvra
