// UIUtil: the hierarchy and transform helpers the game's windows and scene code use everywhere.
// Hierarchy: FindChildByName looks at the direct children first (ordinal names), then searches
// each child's subtree in turn (depth first, child by child); FindMarkedChild finds the first
// active object named kMarkerName in hierarchy order, the object itself first; the paths join
// names with kPathSeparator. Transforms: the one-component setters read the value, replace one
// component and write it back (the Euler setters go through Quaternion::Euler of the local Euler
// angles read back); CopyLocalTransform copies position, scale, then rotation, x, y, z each.
// Null arguments raise NullReferenceException. Stateless; main thread.
#pragma once

namespace System
{
class String;
}

namespace NuvraEngine
{
class Component;
class GameObject;
class Transform;
} // namespace NuvraEngine

class UIUtil
{
public:
    static constexpr const char* kMarkerName = "UIMarker";
    static constexpr const char* kPathSeparator = "/";

    static NuvraEngine::GameObject* FindChildByName(NuvraEngine::GameObject* gameObject, System::String* name);
    static NuvraEngine::GameObject* FindMarkedChild(NuvraEngine::GameObject* gameObject);
    static System::String* GetShortPath(NuvraEngine::GameObject* gameObject);
    static System::String* GetFullPath(NuvraEngine::GameObject* gameObject);

    static void SetLocalX(NuvraEngine::Transform* transform, float value);
    static void SetLocalY(NuvraEngine::Transform* transform, float value);
    static void SetLocalZ(NuvraEngine::Transform* transform, float value);
    static void SetLocalScaleX(NuvraEngine::Transform* transform, float value);
    static void SetLocalScaleY(NuvraEngine::Transform* transform, float value);
    static void SetLocalScaleZ(NuvraEngine::Transform* transform, float value);
    static void SetLocalEulerX(NuvraEngine::Transform* transform, float degrees);
    static void SetLocalEulerY(NuvraEngine::Transform* transform, float degrees);
    static void SetLocalEulerZ(NuvraEngine::Transform* transform, float degrees);
    static void SetPositionX(NuvraEngine::Transform* transform, float value);
    static void SetPositionY(NuvraEngine::Transform* transform, float value);
    static void SetPositionZ(NuvraEngine::Transform* transform, float value);
    static void SetLocalEuler(NuvraEngine::Component* component, float x, float y, float z);
    static void ResetLocalTransform(NuvraEngine::Transform* transform);
    static void CopyLocalTransform(NuvraEngine::Transform* target, NuvraEngine::Component* source);
};
