// The test scripts of the physics API tests ("PhysicsApiTests.dll", namespace "Tests"): a probe
// that logs the Collision and ControllerColliderHit arguments its messages receive. Registered
// once by the test program's main.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/physics/Physics.h"

#include <string>
#include <vector>

class CollisionProbe : public NuvraEngine::MonoBehaviour
{
public:
    void OnCollisionEnter(NuvraEngine::Collision* collision);
    void OnControllerColliderHit(NuvraEngine::ControllerColliderHit* hit);
    static void RegisterClass(Runtime::ClassBuilder<CollisionProbe>& builder);

    // "enter <other collider's object> contacts <n> this <own collider's object>", "hit <collider's object>".
    static std::vector<std::string>& Log();
};

void RegisterPhysicsApiScripts();
