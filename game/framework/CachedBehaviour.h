// CachedBehaviour: the component base of the game's scripts. It fetches its own game object and
// transform from the engine on first use and keeps them, fetching again only when the kept one
// was destroyed (the engine's equality rule: a destroyed object counts as null). The transform
// shortcuts read through the kept transform. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

class CachedBehaviour : public NuvraEngine::MonoBehaviour
{
public:
    NuvraEngine::GameObject* get_CachedGameObject();
    NuvraEngine::Transform* get_CachedTransform();

    NuvraEngine::Vector3 get_LocalPosition();
    NuvraEngine::Vector3 get_Position();
    NuvraEngine::Vector3 get_LocalScale();
    NuvraEngine::Vector3 get_LossyScale();
    NuvraEngine::Quaternion get_LocalRotation();
    NuvraEngine::Quaternion get_Rotation();
    // The world rotation as Euler angles in degrees.
    NuvraEngine::Vector3 get_EulerAngles();

    static void RegisterClass(Runtime::ClassBuilder<CachedBehaviour>& builder);

private:
    NuvraEngine::GameObject* cachedGameObject;
    NuvraEngine::Transform* cachedTransform;
};
