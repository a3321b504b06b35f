/*
 * Gives scripts their access to transforms by forwarding calls to engine functions that are looked
 * up by signature strings. Values travel through pointers: a getter hands over a local to be
 * filled and returns it, and a setter passes the address of its own parameter copy. World Euler
 * angles, axis vectors, moves, turns, rectangle offsets and corners have no call of their own here
 * and are worked out from the stored values. Those calculations are sequences of separate reads
 * and writes, so their order matters. The child enumerator walks the children by index through the
 * same accessors.
 */
#include "engine/scripting/api/core/Transform.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
using TransformVectorCall = InternalCall<void(Transform*, Vector3*)>;
using TransformRotationCall = InternalCall<void(Transform*, Quaternion*)>;
using TransformVectorMethod = InternalCall<Vector3(Transform*, Vector3*)>;

// Each slot pairs a C++ signature with a managed signature string, and the compiler cannot compare
// the two. A change to one must be made in the other: a managed `Vector3&` is a `Vector3*` here,
// and the instance is the first C++ argument although the string of an instance member does not
// list it.
TransformVectorCall s_TransformGetLocalPosition{
    "NuvraEngine.Transform::INTERNAL_get_localPosition(NuvraEngine.Vector3&)"};
TransformVectorCall s_TransformSetLocalPosition{
    "NuvraEngine.Transform::INTERNAL_set_localPosition(NuvraEngine.Vector3&)"};
TransformRotationCall s_TransformGetRotation{"NuvraEngine.Transform::INTERNAL_get_rotation(NuvraEngine.Quaternion&)"};
TransformRotationCall s_TransformSetRotation{"NuvraEngine.Transform::INTERNAL_set_rotation(NuvraEngine.Quaternion&)"};
TransformRotationCall s_TransformGetLocalRotation{
    "NuvraEngine.Transform::INTERNAL_get_localRotation(NuvraEngine.Quaternion&)"};
TransformRotationCall s_TransformSetLocalRotation{
    "NuvraEngine.Transform::INTERNAL_set_localRotation(NuvraEngine.Quaternion&)"};
TransformVectorCall s_TransformGetLocalEuler{
    "NuvraEngine.Transform::INTERNAL_get_localEulerAngles(NuvraEngine.Vector3&)"};
TransformVectorCall s_TransformSetLocalEuler{
    "NuvraEngine.Transform::INTERNAL_set_localEulerAngles(NuvraEngine.Vector3&)"};
TransformVectorCall s_TransformGetLocalScale{"NuvraEngine.Transform::INTERNAL_get_localScale(NuvraEngine.Vector3&)"};
TransformVectorCall s_TransformSetLocalScale{"NuvraEngine.Transform::INTERNAL_set_localScale(NuvraEngine.Vector3&)"};
TransformVectorCall s_TransformGetLossyScale{"NuvraEngine.Transform::INTERNAL_get_lossyScale(NuvraEngine.Vector3&)"};
InternalCall<void(Transform*, Matrix4x4*)> s_TransformWorldToLocal{
    "NuvraEngine.Transform::INTERNAL_get_worldToLocalMatrix(NuvraEngine.Matrix4x4&)"};
InternalCall<void(Transform*, Matrix4x4*)> s_TransformLocalToWorld{
    "NuvraEngine.Transform::INTERNAL_get_localToWorldMatrix(NuvraEngine.Matrix4x4&)"};
// These three take their input by pointer but return the result by value, unlike the property
// slots, which write the result through the pointer.
TransformVectorMethod s_TransformDirection{
    "NuvraEngine.Transform::INTERNAL_CALL_TransformDirection(NuvraEngine.Transform,NuvraEngine.Vector3&)"};
TransformVectorMethod s_TransformPoint{
    "NuvraEngine.Transform::INTERNAL_CALL_TransformPoint(NuvraEngine.Transform,NuvraEngine.Vector3&)"};
TransformVectorMethod s_TransformInversePoint{
    "NuvraEngine.Transform::INTERNAL_CALL_InverseTransformPoint(NuvraEngine.Transform,NuvraEngine.Vector3&)"};
InternalCall<void(Transform*, Vector3*, Vector3*)> s_TransformLookAt{
    "NuvraEngine.Transform::INTERNAL_CALL_LookAt(NuvraEngine.Transform,NuvraEngine.Vector3&,NuvraEngine.Vector3&)"};
InternalCall<Transform*(Transform*)> s_TransformGetParent{"NuvraEngine.Transform::get_parentInternal()"};
InternalCall<void(Transform*, Transform*)> s_TransformSetParentInternal{
    "NuvraEngine.Transform::set_parentInternal(NuvraEngine.Transform)"};
// The managed Boolean crosses as an int32_t holding 0 or 1, so callers convert it explicitly.
InternalCall<void(Transform*, Transform*, int32_t)> s_TransformSetParent{
    "NuvraEngine.Transform::SetParent(NuvraEngine.Transform,System.Boolean)"};
InternalCall<Transform*(Transform*)> s_TransformGetRoot{"NuvraEngine.Transform::get_root()"};
InternalCall<int32_t(Transform*)> s_TransformChildCount{"NuvraEngine.Transform::get_childCount()"};
InternalCall<Transform*(Transform*, int32_t)> s_TransformGetChild{"NuvraEngine.Transform::GetChild(System.Int32)"};
InternalCall<void(Transform*)> s_TransformFirstSibling{"NuvraEngine.Transform::SetAsFirstSibling()"};
InternalCall<void(Transform*)> s_TransformLastSibling{"NuvraEngine.Transform::SetAsLastSibling()"};
InternalCall<void(Transform*, int32_t)> s_TransformSetSibling{"NuvraEngine.Transform::SetSiblingIndex(System.Int32)"};
InternalCall<int32_t(Transform*)> s_TransformGetSibling{"NuvraEngine.Transform::GetSiblingIndex()"};
InternalCall<Transform*(Transform*, System::String*)> s_TransformFind{"NuvraEngine.Transform::Find(System.String)"};
InternalCall<int32_t(Transform*, Transform*)> s_TransformIsChildOf{
    "NuvraEngine.Transform::IsChildOf(NuvraEngine.Transform)"};
InternalCall<void(RectTransform*, Rect*)> s_RectGetRect{"NuvraEngine.RectTransform::INTERNAL_get_rect(NuvraEngine.Rect&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectGetAnchorMin{
    "NuvraEngine.RectTransform::INTERNAL_get_anchorMin(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectSetAnchorMin{
    "NuvraEngine.RectTransform::INTERNAL_set_anchorMin(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectGetAnchorMax{
    "NuvraEngine.RectTransform::INTERNAL_get_anchorMax(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectSetAnchorMax{
    "NuvraEngine.RectTransform::INTERNAL_set_anchorMax(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectGetPivot{
    "NuvraEngine.RectTransform::INTERNAL_get_pivot(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectSetPivot{
    "NuvraEngine.RectTransform::INTERNAL_set_pivot(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectGetSizeDelta{
    "NuvraEngine.RectTransform::INTERNAL_get_sizeDelta(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectSetSizeDelta{
    "NuvraEngine.RectTransform::INTERNAL_set_sizeDelta(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectGetAnchoredPosition{
    "NuvraEngine.RectTransform::INTERNAL_get_anchoredPosition(NuvraEngine.Vector2&)"};
InternalCall<void(RectTransform*, Vector2*)> s_RectSetAnchoredPosition{
    "NuvraEngine.RectTransform::INTERNAL_set_anchoredPosition(NuvraEngine.Vector2&)"};

// Hands the slot a value-initialised local to fill, so the result never holds indeterminate data.
// The slot is taken by reference so that the call goes through the shared static object and not a
// copy.
Vector3 ReadVector(TransformVectorCall& call, Transform* transform)
{
    Vector3 value{};
    call(transform, &value);
    return value;
}

Quaternion ReadRotation(TransformRotationCall& call, Transform* transform)
{
    Quaternion value{};
    call(transform, &value);
    return value;
}
} // namespace

// These two stand outside the unnamed namespace because the inline position accessors in the
// header refer to them from other translation units.
InternalCall<void(Transform*, Vector3*)> g_TransformGetPosition{
    "NuvraEngine.Transform::INTERNAL_get_position(NuvraEngine.Vector3&)"};
InternalCall<void(Transform*, Vector3*)> g_TransformSetPosition{
    "NuvraEngine.Transform::INTERNAL_set_position(NuvraEngine.Vector3&)"};

void Transform::INTERNAL_get_position(Vector3* value)
{
    g_TransformGetPosition(this, value);
}

void Transform::INTERNAL_set_position(Vector3* value)
{
    g_TransformSetPosition(this, value);
}

Vector3 Transform::get_localPosition()
{
    return ReadVector(s_TransformGetLocalPosition, this);
}

// The parameter is this call's own copy, so its address is valid only until the setter returns.
void Transform::set_localPosition(Vector3 value)
{
    s_TransformSetLocalPosition(this, &value);
}

Quaternion Transform::get_rotation()
{
    return ReadRotation(s_TransformGetRotation, this);
}

void Transform::set_rotation(Quaternion value)
{
    s_TransformSetRotation(this, &value);
}

Quaternion Transform::get_localRotation()
{
    return ReadRotation(s_TransformGetLocalRotation, this);
}

void Transform::set_localRotation(Quaternion value)
{
    s_TransformSetLocalRotation(this, &value);
}

// Local Euler angles have their own engine calls, whereas the world angles below are converted to
// and from a quaternion in this code.
Vector3 Transform::get_localEulerAngles()
{
    return ReadVector(s_TransformGetLocalEuler, this);
}

void Transform::set_localEulerAngles(Vector3 value)
{
    s_TransformSetLocalEuler(this, &value);
}

Vector3 Transform::get_localScale()
{
    return ReadVector(s_TransformGetLocalScale, this);
}

void Transform::set_localScale(Vector3 value)
{
    s_TransformSetLocalScale(this, &value);
}

Vector3 Transform::get_lossyScale()
{
    return ReadVector(s_TransformGetLossyScale, this);
}

// The matrix is returned by value as a snapshot; moving the transform later does not change a copy
// already taken.
Matrix4x4 Transform::get_worldToLocalMatrix()
{
    Matrix4x4 value{};
    s_TransformWorldToLocal(this, &value);
    return value;
}

Matrix4x4 Transform::get_localToWorldMatrix()
{
    Matrix4x4 value{};
    s_TransformLocalToWorld(this, &value);
    return value;
}

// The angles are derived from the world rotation at each call. A quaternion does not record whole
// extra turns, so angles written through the setter can read back as a different set that
// describes the same orientation.
Vector3 Transform::get_eulerAngles()
{
    return get_rotation().eulerAngles();
}

void Transform::set_eulerAngles(Vector3 value)
{
    set_rotation(Quaternion::Euler(value));
}

// Turns the constant up axis by the world rotation. Scale plays no part in the calculation.
Vector3 Transform::get_up()
{
    return get_rotation() * Vector3::up();
}

Vector3 Transform::get_forward()
{
    return get_rotation() * Vector3::forward();
}

// Builds a complete new rotation from the direction and the world up axis, so any roll the
// transform had about its forward axis is replaced.
void Transform::set_forward(Vector3 value)
{
    set_rotation(Quaternion::LookRotation(value, Vector3::up()));
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    return s_TransformDirection(this, &direction);
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    return s_TransformPoint(this, &position);
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    return s_TransformInversePoint(this, &position);
}

// Any value other than World is handled as Self, which first turns the offset from the transform's
// own axes into world axes. The sum is then made in world space: from (1, 2, 3), a World offset of
// (0, 0, 5) ends at (1, 2, 8).
void Transform::Translate(Vector3 translation, Space relativeTo)
{
    const Vector3 start = get_position();
    if (relativeTo != Space::World)
        translation = TransformDirection(translation);
    set_position(start + translation);
}

// Self appends the turn on the right of the local rotation, so it happens about the transform's
// own axes. Any other value takes the world path, while Translate sends any value but World down
// its Self path.
void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self)
    {
        set_localRotation(get_localRotation() * turn);
        return;
    }
    // For a unit quaternion the current rotation and its inverse cancel, leaving turn * current.
    // The turn therefore ends up on the left, which applies it about the world axes.
    const Quaternion current = get_rotation();
    set_rotation(current * (Quaternion::Inverse(current) * turn * current));
}

// The truth test comes before the target's position is read, so a null target is never
// dereferenced. The position is read once: the transform does not go on following the target.
void Transform::LookAt(Transform* target, Vector3 worldUp)
{
    if (Object::op_Implicit(target))
        LookAt(target->get_position(), worldUp);
}

// Goes through the overload with an up vector so that the same truth test covers this form too.
void Transform::LookAt(Transform* target)
{
    LookAt(target, Vector3::up());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    s_TransformLookAt(this, &worldPosition, &worldUp);
}

void Transform::LookAt(Vector3 worldPosition)
{
    // The slot needs an address, so the up axis is first stored in a named local.
    Vector3 up = Vector3::up();
    s_TransformLookAt(this, &worldPosition, &up);
}

// The warning does not block the change; the parent is set either way. The cast yields null for a
// transform that is not a RectTransform, and those skip the message.
void Transform::set_parent(Transform* parent)
{
    if (Runtime::As<RectTransform>(this) != nullptr)
        Debug::LogWarning(System::String::NewUtf8("The parent of a RectTransform set through the parent "
                                                  "property keeps its world pose; SetParent(parent, false) "
                                                  "keeps its local layout."),
                          this);
    set_parentInternal(parent);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    s_TransformSetParent(this, parent, worldPositionStays ? 1 : 0);
}

Transform* Transform::get_parentInternal()
{
    return s_TransformGetParent(this);
}

void Transform::set_parentInternal(Transform* parent)
{
    s_TransformSetParentInternal(this, parent);
}

Transform* Transform::get_root()
{
    return s_TransformGetRoot(this);
}

int32_t Transform::get_childCount()
{
    return s_TransformChildCount(this);
}

Transform* Transform::GetChild(int32_t index)
{
    return s_TransformGetChild(this, index);
}

void Transform::SetAsFirstSibling()
{
    s_TransformFirstSibling(this);
}

void Transform::SetAsLastSibling()
{
    s_TransformLastSibling(this);
}

void Transform::SetSiblingIndex(int32_t index)
{
    s_TransformSetSibling(this, index);
}

int32_t Transform::GetSiblingIndex()
{
    return s_TransformGetSibling(this);
}

Transform* Transform::Find(System::String* name)
{
    return s_TransformFind(this, name);
}

// The engine answers with an int32_t, and any non-zero value counts as true.
bool Transform::IsChildOf(Transform* parent)
{
    return s_TransformIsChildOf(this, parent) != 0;
}

// Each call makes a separate enumerator that starts before the first child, so nested loops over
// one transform do not disturb each other.
System::Collections::IEnumerator* Transform::GetEnumerator()
{
    return Runtime::New<TransformChildEnumerator>(this);
}

void Transform::RegisterClass(Runtime::ClassBuilder<Transform>&)
{
}

Vector2 RectTransform::get_sizeDelta()
{
    Vector2 value{};
    s_RectGetSizeDelta(this, &value);
    return value;
}

void RectTransform::set_sizeDelta(Vector2 value)
{
    s_RectSetSizeDelta(this, &value);
}

Vector2 RectTransform::get_anchoredPosition()
{
    Vector2 value{};
    s_RectGetAnchoredPosition(this, &value);
    return value;
}

void RectTransform::set_anchoredPosition(Vector2 value)
{
    s_RectSetAnchoredPosition(this, &value);
}

Rect RectTransform::get_rect()
{
    Rect value{};
    s_RectGetRect(this, &value);
    return value;
}

Vector2 RectTransform::get_anchorMin()
{
    Vector2 value{};
    s_RectGetAnchorMin(this, &value);
    return value;
}

void RectTransform::set_anchorMin(Vector2 value)
{
    s_RectSetAnchorMin(this, &value);
}

Vector2 RectTransform::get_anchorMax()
{
    Vector2 value{};
    s_RectGetAnchorMax(this, &value);
    return value;
}

void RectTransform::set_anchorMax(Vector2 value)
{
    s_RectSetAnchorMax(this, &value);
}

Vector2 RectTransform::get_pivot()
{
    Vector2 value{};
    s_RectGetPivot(this, &value);
    return value;
}

void RectTransform::set_pivot(Vector2 value)
{
    s_RectSetPivot(this, &value);
}

// Combines two sources: x and y come from the anchored position, z from the local position.
Vector3 RectTransform::get_anchoredPosition3D()
{
    const Vector2 a = get_anchoredPosition();
    return Vector3{a.x, a.y, get_localPosition().z};
}

// The local position must be read after the anchored position is written. Read earlier, it would
// carry the old x and y, and writing it back with the new z would undo the move.
void RectTransform::set_anchoredPosition3D(Vector3 value)
{
    set_anchoredPosition(Vector2{value.x, value.y});
    const Vector3 local = get_localPosition();
    set_localPosition(Vector3{local.x, local.y, value.z});
}

// Moves the minimum corner and leaves the maximum corner in place. On one axis with position 10,
// size 100 and pivot 0.5, the minimum is 10 - 50 = -40. Setting -30 gives d = 10, size 90 and
// position 10 + 10 * 0.5 = 15, so the minimum is 15 - 45 = -30 and the maximum stays 60.
void RectTransform::set_offsetMin(Vector2 value)
{
    const Vector2 a = get_anchoredPosition(), s = get_sizeDelta(), p = get_pivot();
    const Vector2 d{value.x - (a.x - s.x * p.x), value.y - (a.y - s.y * p.y)};
    set_sizeDelta(Vector2{s.x - d.x, s.y - d.y});
    // Position and pivot are read again after the size is written, so the shift is added to what
    // is stored at that point.
    const Vector2 a2 = get_anchoredPosition(), p2 = get_pivot();
    set_anchoredPosition(Vector2{a2.x + d.x * (1.0f - p2.x), a2.y + d.y * (1.0f - p2.y)});
}

// The mirror case: the maximum corner moves and the minimum stays. With position 10, size 100 and
// pivot 0.5 the maximum is 60. Setting 80 gives d = 20, size 120 and position 20, so the maximum
// is 20 + 60 = 80 and the minimum is still -40.
void RectTransform::set_offsetMax(Vector2 value)
{
    const Vector2 a = get_anchoredPosition(), s = get_sizeDelta(), p = get_pivot();
    const Vector2 d{value.x - (a.x + s.x * (1.0f - p.x)), value.y - (a.y + s.y * (1.0f - p.y))};
    set_sizeDelta(Vector2{s.x + d.x, s.y + d.y});
    const Vector2 a2 = get_anchoredPosition(), p2 = get_pivot();
    set_anchoredPosition(Vector2{a2.x + d.x * p2.x, a2.y + d.y * p2.y});
}

// Writes the corners in a fixed order that starts at (x, y), goes along the height first and then
// round the rectangle, with z at 0. Elements after the fourth are left as they were.
void RectTransform::GetLocalCorners(System::ArrayOf<Vector3>* corners)
{
    if (corners == nullptr || corners->GetLength() < 4)
    {
        Debug::LogError(System::String::NewUtf8("Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    const Rect r = get_rect();
    corners->At(0) = Vector3{r.x, r.y, 0.0f};
    corners->At(1) = Vector3{r.x, r.y + r.height, 0.0f};
    corners->At(2) = Vector3{r.x + r.width, r.y + r.height, 0.0f};
    corners->At(3) = Vector3{r.x + r.width, r.y, 0.0f};
}

// Repeats the array check so that the logged message names this method, and so that the conversion
// below is not reached with an unusable array.
void RectTransform::GetWorldCorners(System::ArrayOf<Vector3>* corners)
{
    if (corners == nullptr || corners->GetLength() < 4)
    {
        Debug::LogError(System::String::NewUtf8("Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    // The caller's array serves as the work space: it holds local corners first, and each one is
    // then replaced by its world position in the same order.
    GetLocalCorners(corners);
    for (int32_t i = 0; i < 4; ++i)
        corners->At(i) = TransformPoint(corners->At(i));
}

// Pins both anchors to one parent edge on the chosen axis and places the rectangle by its pivot.
// With size 100, inset 10 and pivot 0.5, edge 0 gives position 10 + 50 = 60, so the near side lies
// at 10. Edge 1 gives -10 - 50 = -60, so the far side lies at -10.
void RectTransform::SetInsetAndSizeFromParentEdge(int32_t edge, float inset, float size)
{
    const int32_t axis = edge == 2 || edge == 3 ? 1 : 0;
    const bool end = edge == 1 || edge == 2;
    const float anchor = end ? 1.0f : 0.0f;
    // Each vector is read whole, changed on one axis and written back, which keeps the other axis
    // as it was.
    Vector2 anchorMin = get_anchorMin();
    anchorMin.Set(axis, anchor);
    set_anchorMin(anchorMin);
    Vector2 anchorMax = get_anchorMax();
    anchorMax.Set(axis, anchor);
    set_anchorMax(anchorMax);
    // With both anchors at the same point the parent's size adds nothing, so the size delta is the
    // wanted size itself.
    Vector2 sizeDelta = get_sizeDelta();
    sizeDelta.Set(axis, size);
    set_sizeDelta(sizeDelta);
    Vector2 position = get_anchoredPosition();
    const float pivot = get_pivot().Get(axis);
    position.Set(axis, end ? -inset - (1.0f - pivot) * size : inset + size * pivot);
    set_anchoredPosition(position);
}

// The real size is the size delta plus the part of the parent that the anchors span, so that part
// is subtracted. With a parent of 400, anchors at 0.25 and 0.75 and a wanted size of 300, the
// delta is 300 - 400 * 0.5 = 100. The one write comes last, after every access by axis.
void RectTransform::SetSizeWithCurrentAnchors(int32_t axis, float size)
{
    Vector2 sizeDelta = get_sizeDelta();
    const Vector2 parent = GetParentSize();
    const Vector2 anchorMax = get_anchorMax();
    const Vector2 anchorMin = get_anchorMin();
    sizeDelta.Set(axis, size - parent.Get(axis) * (anchorMax.Get(axis) - anchorMin.Get(axis)));
    set_sizeDelta(sizeDelta);
}

// The zero result makes the span term in SetSizeWithCurrentAnchors vanish, so without a rectangle
// parent the requested size is stored as the delta unchanged.
Vector2 RectTransform::GetParentSize()
{
    auto* parent = Runtime::As<RectTransform>(get_parent());
    if (!Object::op_Implicit(parent))
        return Vector2{0.0f, 0.0f};
    const Rect r = parent->get_rect();
    return Vector2{r.width, r.height};
}

void RectTransform::RegisterClass(Runtime::ClassBuilder<RectTransform>& builder)
{
    // The engine looks this method up by the string, so the text must stay the same even if the
    // C++ member is renamed.
    builder.Method<&RectTransform::SendReapplyDrivenProperties>("SendReapplyDrivenProperties");
}

// Steps first and tests afterwards, which is why the index starts at -1. With two children the
// index becomes 0 and 1 with true, then 2 with false. Removing the current child during a walk
// moves the next one into its index, so the following step passes over it.
bool TransformChildEnumerator::MoveNext()
{
    const int32_t count = Runtime::Ref<Transform>(m_Outer)->get_childCount();
    ++m_CurrentIndex;
    return m_CurrentIndex < count;
}

// Valid only after a MoveNext that returned true. Before the first step the index is -1 and after
// the last it equals the count, and GetChild throws for both.
System::Object* TransformChildEnumerator::get_Current()
{
    return Runtime::Ref<Transform>(m_Outer)->GetChild(m_CurrentIndex);
}

void TransformChildEnumerator::RegisterClass(Runtime::ClassBuilder<TransformChildEnumerator>& builder)
{
    builder.Field("outer", &TransformChildEnumerator::m_Outer);
    builder.Field("currentIndex", &TransformChildEnumerator::m_CurrentIndex);
    builder.Implements<System::Collections::IEnumerator>();
    // The three methods implement the enumerator interface, so they are registered as virtual as
    // well as public.
    const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual;
    builder.Method<&TransformChildEnumerator::MoveNext>("MoveNext", flags);
    builder.Method<&TransformChildEnumerator::get_Current>("get_Current", flags);
    builder.Method<&TransformChildEnumerator::Reset>("Reset", flags);
}
} // namespace NuvraEngine
