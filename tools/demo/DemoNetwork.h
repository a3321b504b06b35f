// The demo's legacy network game: with `-netServer <port>` the player hosts a game on that UDP port
// (127.0.0.1 or any address), with `-netConnect <host:port>` it joins one; without either nothing
// happens and no socket is opened.
//
// At scene start (`StartDemoNetwork`) script code makes "Demo Network Cube", a game object whose
// network view (scene view ID 1, reliable delta-compressed) observes its transform, and "Demo
// Network" with a `Demo::NetworkDemo`. The host moves the cube along x every frame; the network
// manager sends its position to every player at its send rate. A joining player logs once, through
// the engine's log, "Demo network: synced cube at (x, y, z)" when the host's position has reached
// its cube. When the player data carries no network manager the demo makes one for the run.
// `RegisterDemoNetworkScripts` registers the behaviour in the demo assembly.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

extern const char* const kDemoNetworkClassName;

namespace Demo
{
class NetworkDemo : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<NetworkDemo>& builder);

private:
    int32_t m_Frames = 0;
    bool m_Reported = false;
};
} // namespace Demo

void RegisterDemoNetworkScripts();
// The scene-start hook; false (with the reason) when the options are malformed or the host's port
// cannot be bound.
bool StartDemoNetwork(std::string& error);
