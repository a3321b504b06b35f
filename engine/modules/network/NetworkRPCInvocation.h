// The invocation of arriving remote procedure calls on the scripts of a network view's game object.
// The first script behaviour (class 114, in component order) whose class has a method of the call's
// name marked with the "RPC" attribute, and whose parameters decode from the call's stream, runs
// it; a method of that name without the mark refuses the call and ends the search. Parameters are
// decoded by their managed types: bool (1 bit), int (32 bits), float (32 bits), string (the kit's
// string form), and the value types NetworkPlayer (its index, 32 bits), Vector3 (3 floats),
// Quaternion (4 floats), NetworkViewID (compressed) and NetworkMessageInfo (no bits: the remote time
// in seconds, the sending player and the view), and one-dimensional arrays of bool, byte, int,
// float, string, NetworkPlayer, NetworkViewID, Vector3 and Quaternion (a 32-bit count, then the
// elements' bytes in the sender's memory order; strings each in the kit's string form; the count
// is bounded by the bits left); any other parameter type makes the method not match. A method
// returning an enumerator continues as a coroutine. Main thread.
#pragma once

#include <cstdint>

class NetworkBitStream;
struct NetworkViewID;
struct SystemAddress;

namespace Nuvra
{
class GameObject;
class MonoBehaviour;
class NetworkView;
} // namespace Nuvra

enum class RPCMethodSearch
{
    kFound,
    kNotHere,
    kRefused,
};

// Runs the call on the game object's scripts (see above); logs when no script has the method.
void InvokeRPCOnScripts(Nuvra::GameObject& gameObject, const char* name, NetworkBitStream& parameters,
                        const SystemAddress& sender, const NetworkViewID& id, uint64_t timestampMS,
                        Nuvra::NetworkView* view);
// Whether a script of the game object has a method of that name marked "RPC" (the first script
// that has a method of that name decides; refusals are logged).
bool HasRPCMethod(Nuvra::GameObject& gameObject, const char* name, Nuvra::NetworkView* view);
// "OnNetworkInstantiate" on every script behaviour of the game object whose script has it, decoded
// from an empty stream (a NetworkMessageInfo parameter gets {remote time, the sender's player, no
// view}); a behaviour without its script instance logs "Network instantiated object, %s, has a
// missing script component attached".
void InvokeOnNetworkInstantiate(Nuvra::GameObject& gameObject, uint64_t timestampMS, const SystemAddress& sender);
// Installs both as the network views' call invoker.
void InstallNetworkRPCInvocation();
