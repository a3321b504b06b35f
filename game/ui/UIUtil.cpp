/*
 * Finds objects below a given one, builds name paths by walking up the parents, and edits
 * transforms. The single-axis setters share four helpers that read the current vector, replace one
 * component and write the whole vector back, so the other two components pass through each call.
 * Nothing is kept between calls; the transform itself is the only state.
 */
#include "game/ui/UIUtil.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using NuvraEngine::Component;
using NuvraEngine::GameObject;
using NuvraEngine::ObjectRef;
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

namespace
{
// Tests the direct children before going deeper, so a nearer match among them wins. With children
// A and B, where A holds an X and B is itself named X, the search for X returns B. The parent's
// own name is not tested.
GameObject* SearchChildren(Transform* parent, System::String* name)
{
    const int32_t count = parent->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        GameObject* child = parent->GetChild(i)->get_gameObject();
        if (System::String::Equals(child->get_name(), name))
            return child;
    }
    // Reached only when no direct child matched; each subtree is then searched to its full depth
    // before the next child's.
    for (int32_t i = 0; i < count; ++i)
    {
        if (GameObject* found = SearchChildren(parent->GetChild(i), name))
            return found;
    }
    return nullptr;
}

System::String* Separator()
{
    return System::String::NewUtf8(UIUtil::kPathSeparator);
}

enum Axis
{
    kX,
    kY,
    kZ
};

// The vector comes in by value, so the caller's copy stays untouched. The conditional picks the
// member itself, which is then assigned: (1, 2, 3) with kY and 9 gives (1, 9, 3).
Vector3 WithComponent(Vector3 value, Axis axis, float component)
{
    (axis == kX ? value.x : axis == kY ? value.y : value.z) = component;
    return value;
}

void SetLocalPositionAxis(Transform* transform, Axis axis, float value)
{
    ObjectRef<Transform> target(transform);
    target->set_localPosition(WithComponent(target->get_localPosition(), axis, value));
}

void SetLocalScaleAxis(Transform* transform, Axis axis, float value)
{
    ObjectRef<Transform> target(transform);
    target->set_localScale(WithComponent(target->get_localScale(), axis, value));
}

// The two other angles are read back from the transform, and the rotation is rebuilt from all
// three.
void SetLocalEulerAxis(Transform* transform, Axis axis, float degrees)
{
    ObjectRef<Transform> target(transform);
    target->set_localRotation(
        NuvraEngine::Quaternion::Euler(WithComponent(target->get_localEulerAngles(), axis, degrees)));
}

// Works in world space, so under a rotated parent a change on one axis can alter several local
// coordinates.
void SetPositionAxis(Transform* transform, Axis axis, float value)
{
    ObjectRef<Transform> target(transform);
    target->set_position(WithComponent(target->get_position(), axis, value));
}
} // namespace

GameObject* UIUtil::FindChildByName(GameObject* gameObject, System::String* name)
{
    return SearchChildren(ObjectRef<GameObject>(gameObject)->get_transform(), name);
}

// Returns the first object in the order of the component array whose name equals kMarkerName, or
// null when there is none.
GameObject* UIUtil::FindMarkedChild(GameObject* gameObject)
{
    System::ArrayOf<Transform*>* transforms = ObjectRef<GameObject>(gameObject)->GetComponentsInChildren<Transform>(false);
    if (transforms == nullptr)
        return nullptr;
    for (int32_t i = 0; i < transforms->GetLength(); ++i)
    {
        GameObject* candidate = transforms->At(i)->get_gameObject();
        if (candidate->get_name()->EqualsAscii(kMarkerName))
            return candidate;
    }
    return nullptr;
}

// Gives at most two names: for Icon under Panel under Root, Panel and Icon joined by the
// separator. An object without a parent gives its own name alone.
System::String* UIUtil::GetShortPath(GameObject* gameObject)
{
    ObjectRef<GameObject> object(gameObject);
    Transform* parent = object->get_transform()->get_parent();
    if (!NuvraEngine::Object::op_Implicit(parent))
        return object->get_name();
    return System::StringFormatter::Concat({parent->get_gameObject()->get_name(), Separator(), object->get_name()});
}

// Recurses up to the root, which ends the chain with its bare name; for Icon under Panel under
// Root the names join as Root, Panel, Icon. The depth of the recursion is the number of ancestors.
System::String* UIUtil::GetFullPath(GameObject* gameObject)
{
    ObjectRef<GameObject> object(gameObject);
    Transform* parent = object->get_transform()->get_parent();
    if (!NuvraEngine::Object::op_Implicit(parent))
        return object->get_name();
    return System::StringFormatter::Concat({GetFullPath(parent->get_gameObject()), Separator(), object->get_name()});
}

void UIUtil::SetLocalX(Transform* transform, float value) { SetLocalPositionAxis(transform, kX, value); }
void UIUtil::SetLocalY(Transform* transform, float value) { SetLocalPositionAxis(transform, kY, value); }
void UIUtil::SetLocalZ(Transform* transform, float value) { SetLocalPositionAxis(transform, kZ, value); }
void UIUtil::SetLocalScaleX(Transform* transform, float value) { SetLocalScaleAxis(transform, kX, value); }
void UIUtil::SetLocalScaleY(Transform* transform, float value) { SetLocalScaleAxis(transform, kY, value); }
void UIUtil::SetLocalScaleZ(Transform* transform, float value) { SetLocalScaleAxis(transform, kZ, value); }
void UIUtil::SetLocalEulerX(Transform* transform, float degrees) { SetLocalEulerAxis(transform, kX, degrees); }
void UIUtil::SetLocalEulerY(Transform* transform, float degrees) { SetLocalEulerAxis(transform, kY, degrees); }
void UIUtil::SetLocalEulerZ(Transform* transform, float degrees) { SetLocalEulerAxis(transform, kZ, degrees); }
void UIUtil::SetPositionX(Transform* transform, float value) { SetPositionAxis(transform, kX, value); }
void UIUtil::SetPositionY(Transform* transform, float value) { SetPositionAxis(transform, kY, value); }
void UIUtil::SetPositionZ(Transform* transform, float value) { SetPositionAxis(transform, kZ, value); }

// Replaces all three angles in one write without reading the old ones, unlike the single-axis
// setters.
void UIUtil::SetLocalEuler(Component* component, float x, float y, float z)
{
    ObjectRef<Component>(component)->get_transform()->set_localRotation(NuvraEngine::Quaternion::Euler(x, y, z));
}

// Places the transform at its parent's origin with no rotation of its own. The scale resets to
// one, since zero would collapse the object.
void UIUtil::ResetLocalTransform(Transform* transform)
{
    ObjectRef<Transform> target(transform);
    target->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
    target->set_localEulerAngles(Vector3{0.0f, 0.0f, 0.0f});
    target->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
}

// Copies values relative to each parent, so under different parents the two can still differ in
// world space.
void UIUtil::CopyLocalTransform(Transform* target, Component* source)
{
    Transform* from = ObjectRef<Component>(source)->get_transform();
    // All three vectors are read before the first write to the target.
    const Vector3 position = from->get_localPosition();
    const Vector3 scale = from->get_localScale();
    const Vector3 euler = from->get_localEulerAngles();
    SetLocalX(target, position.x);
    SetLocalY(target, position.y);
    SetLocalZ(target, position.z);
    SetLocalScaleX(target, scale.x);
    SetLocalScaleY(target, scale.y);
    SetLocalScaleZ(target, scale.z);
    SetLocalEulerX(target, euler.x);
    SetLocalEulerY(target, euler.y);
    SetLocalEulerZ(target, euler.z);
}
