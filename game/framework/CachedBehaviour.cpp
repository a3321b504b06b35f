/*
 * Lazily fetches and keeps a script's own game object and transform; the position, rotation and
 * scale getters all go through the transform getter, so they share one kept pointer.
 */
#include "game/framework/CachedBehaviour.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Ref.h"

NuvraEngine::GameObject* CachedBehaviour::get_CachedGameObject()
{
    // This is the engine's liveness test, not a plain pointer compare: a pointer that is set but
    // whose object was destroyed also fails it and is fetched again.
    if (!NuvraEngine::Object::op_Implicit(cachedGameObject))
        cachedGameObject = get_gameObject();
    return cachedGameObject;
}

NuvraEngine::Transform* CachedBehaviour::get_CachedTransform()
{
    if (!NuvraEngine::Object::op_Implicit(cachedTransform))
        cachedTransform = get_transform();
    return cachedTransform;
}

NuvraEngine::Vector3 CachedBehaviour::get_LocalPosition()
{
    // Going through the getter rather than the field means the first read fills the cache and a
    // later one replaces a dead transform.
    return Runtime::Ref<NuvraEngine::Transform>(get_CachedTransform())->get_localPosition();
}

NuvraEngine::Vector3 CachedBehaviour::get_Position()
{
    return Runtime::Ref<NuvraEngine::Transform>(get_CachedTransform())->get_position();
}

NuvraEngine::Vector3 CachedBehaviour::get_LocalScale()
{
    return Runtime::Ref<NuvraEngine::Transform>(get_CachedTransform())->get_localScale();
}

NuvraEngine::Vector3 CachedBehaviour::get_LossyScale()
{
    return Runtime::Ref<NuvraEngine::Transform>(get_CachedTransform())->get_lossyScale();
}

NuvraEngine::Quaternion CachedBehaviour::get_LocalRotation()
{
    return Runtime::Ref<NuvraEngine::Transform>(get_CachedTransform())->get_localRotation();
}

NuvraEngine::Quaternion CachedBehaviour::get_Rotation()
{
    return Runtime::Ref<NuvraEngine::Transform>(get_CachedTransform())->get_rotation();
}

NuvraEngine::Vector3 CachedBehaviour::get_EulerAngles()
{
    // Converted from the rotation on each call; nothing is kept.
    return get_Rotation().eulerAngles();
}

void CachedBehaviour::RegisterClass(Runtime::ClassBuilder<CachedBehaviour>& builder)
{
    builder.Field("cachedGameObject", &CachedBehaviour::cachedGameObject);
    builder.Field("cachedTransform", &CachedBehaviour::cachedTransform);
}
