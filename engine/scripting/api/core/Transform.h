// NuvraEngine.Transform: the script view of an object's place in the scene (world and local
// position, rotation and scale, parent, children in sibling order, space conversions, moves and
// turns). Value-type properties go through by-reference internal calls; Euler angles, directions,
// Translate, Rotate, LookAt, the warning on re-parenting a rectangle transform through `parent`
// and the child enumerator are managed code. NuvraEngine.RectTransform adds the rectangle layout
// fields. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

namespace NuvraEngine
{
namespace Events
{
template <class T0>
class EngineAction1;
}
class Transform;

// The slots of the position accessors, which the properties call inline.
extern InternalCall<void(Transform*, Vector3*)> g_TransformGetPosition;
extern InternalCall<void(Transform*, Vector3*)> g_TransformSetPosition;

// Relative-to values of Translate and Rotate.
enum class Space : int32_t
{
    World = 0,
    Self = 1,
};

class Transform : public Component
{
public:
    Vector3 get_position()
    {
        Vector3 value{};
        g_TransformGetPosition(this, &value);
        return value;
    }
    void set_position(Vector3 value) { g_TransformSetPosition(this, &value); }
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_lossyScale();
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();
    Vector3 get_eulerAngles();
    void set_eulerAngles(Vector3 value);
    Vector3 get_up();
    Vector3 get_forward();
    void set_forward(Vector3 value);

    Vector3 TransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
    Vector3 InverseTransformPoint(Vector3 position);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    // Nothing when the target fails the truth test.
    void LookAt(Transform* target, Vector3 worldUp);
    void LookAt(Transform* target);
    void LookAt(Vector3 worldPosition, Vector3 worldUp);
    void LookAt(Vector3 worldPosition);

    Transform* get_parent() { return get_parentInternal(); }
    // A rectangle transform logs a warning first (SetParent does not).
    void set_parent(Transform* parent);
    void SetParent(Transform* parent) { SetParent(parent, true); }
    void SetParent(Transform* parent, bool worldPositionStays);
    Transform* get_parentInternal();
    void set_parentInternal(Transform* parent);
    Transform* get_root();
    int32_t get_childCount();
    // NuvraException "Transform child out of bounds" outside 0 to childCount - 1.
    Transform* GetChild(int32_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int32_t index);
    int32_t GetSiblingIndex();
    Transform* Find(System::String* name);
    Transform* FindByName(System::String* name) { return Find(name); }
    bool IsChildOf(Transform* parent);
    // A new child enumerator over this transform.
    System::Collections::IEnumerator* GetEnumerator();

    // The extern bodies of the position accessors (they share the properties' cache slots).
    void INTERNAL_get_position(Vector3* value);
    void INTERNAL_set_position(Vector3* value);

    static void RegisterClass(Runtime::ClassBuilder<Transform>& builder);
};

// The layout arithmetic (offsets, corners, edge insets, sizing along an axis) is managed code
// over the five stored values. Edges: 0 left, 1 right, 2 top, 3 bottom (any other acts as left);
// axes: 0 horizontal, 1 vertical.
class RectTransform : public Transform
{
public:
    Vector2 get_sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 get_anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Rect get_rect();
    Vector2 get_anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 get_anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 get_pivot();
    void set_pivot(Vector2 value);
    Vector3 get_anchoredPosition3D();
    void set_anchoredPosition3D(Vector3 value);
    void set_offsetMin(Vector2 value);
    void set_offsetMax(Vector2 value);
    // Null or shorter than 4: an error is logged and nothing written.
    void GetLocalCorners(System::ArrayOf<Vector3>* corners);
    void GetWorldCorners(System::ArrayOf<Vector3>* corners);
    void SetInsetAndSizeFromParentEdge(int32_t edge, float inset, float size);
    // An axis other than 0 or 1 throws IndexOutOfRangeException before anything changes.
    void SetSizeWithCurrentAnchors(int32_t axis, float size);

    // The class-wide event raised for a rect whose driven values must be applied again (handlers
    // take the rect); adding and removing combine with and remove from the current delegate.
    static void add_reapplyDrivenProperties(Events::EngineAction1<RectTransform*>* handler);
    static void remove_reapplyDrivenProperties(Events::EngineAction1<RectTransform*>* handler);
    // Called by the engine by name: raises the event when anyone listens.
    static void SendReapplyDrivenProperties(RectTransform* driven);

    static void RegisterClass(Runtime::ClassBuilder<RectTransform>& builder);

private:
    // The parent's rect size when the parent is a live rect transform, else (0, 0).
    Vector2 GetParentSize();
};

// The children of a transform by index; the count is read afresh at every step.
class TransformChildEnumerator : public System::Object, public System::Collections::IEnumerator
{
public:
    TransformChildEnumerator() = default;
    explicit TransformChildEnumerator(Transform* outer) : m_Outer(outer) {}

    bool MoveNext() override;
    System::Object* get_Current() override;
    void Reset() override { m_CurrentIndex = -1; }

    static void RegisterClass(Runtime::ClassBuilder<TransformChildEnumerator>& builder);

private:
    Transform* m_Outer = nullptr;
    int32_t m_CurrentIndex = -1;
};
} // namespace NuvraEngine
