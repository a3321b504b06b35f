// The walking demo: the demo's main actor on the walkable grid of the demo scene. At scene start
// the grid the demo data ships ("Data/Raw/walk.graph": the 8 x 8 unit cells of the plane, the
// cells of the two cubes blocked) becomes the pathfinding kit's active graph, an actor body (an
// assembled avatar with its aura, DemoAvatar.h, moving at 4 units a second) is put in the plane's near left
// corner as the scene actor manager's main actor, the scene's "Main Camera" gets the main-camera
// tag, and the player's movement controller takes the taps: a tap on the plane sends the actor there along the kit's path, round the cube.
// `Demo::MainActorReporter` runs the kit's update every frame and logs "Main actor at (x, z)"
// once a second of game time, and "Demo avatar: model 901 shown, aura 4038" once the actor's
// character model is ready and its aura shows (DemoAvatar.h: the actor drawn as an assembled avatar).
// Without the grid file nothing of this is made.
//
// `RegisterDemoWalkScripts` registers the classes (with the other demo scripts);
// `StartDemoWalk` is a scene-start hook. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

extern const char* const kDemoWalkGraphName;

namespace Demo
{
class MainActorReporter : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<MainActorReporter>& builder);

private:
    float m_Elapsed = 0.0f;
    bool m_AvatarReported = false;
};
} // namespace Demo

void RegisterDemoWalkScripts();
bool StartDemoWalk(std::string& error);
