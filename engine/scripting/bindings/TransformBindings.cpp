// NuvraEngine.Transform and NuvraEngine.RectTransform internal calls.
#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/RectTransformAccess.h"
#include "engine/core/Objects/Transform.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace Scripting::Bindings
{
namespace
{
using ApiTransform = NuvraEngine::Transform;
using NuvraEngine::Quaternion;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

// One step above the single-precision value nearest to pi / 180.
constexpr float kDegreesToRadiansForEuler = 0.017453294f;
// Serves the reading direction, while the constant above serves the writing one. 1.5707964 radians
// times this is about 90 degrees.
constexpr float kRadiansToDegrees = 57.29578f;

// The In and Out overloads convert between script structs and engine math types, chosen by
// argument type. In the getters, Out's argument is computed before Out runs, so a raise in Self
// leaves the script's value untouched.
Vector3f In(const Vector3* value)
{
    return Vector3f(value->x, value->y, value->z);
}
void Out(Vector3* target, const Vector3f& value)
{
    *target = Vector3{value.x, value.y, value.z};
}
Quaternionf In(const Quaternion* value)
{
    return Quaternionf(value->x, value->y, value->z, value->w);
}
void Out(Quaternion* target, const Quaternionf& value)
{
    *target = Quaternion{value.x, value.y, value.z, value.w};
}

// RectTransform wrappers come through here too, by implicit conversion to the base class, so both
// families follow the same rule for null and destroyed receivers.
Nuvra::Transform& Self(ApiTransform* self)
{
    return NativeOrRaise<Nuvra::Transform>(self);
}

ApiTransform* WrapperOfTransform(Nuvra::Transform* transform)
{
    // The parent of a root arrives here as null and becomes a null reference in script.
    if (transform == nullptr)
        return nullptr;
    // A transform that already has a wrapper gets it back directly; only one without a cached
    // wrapper goes through WrapperForObject.
    if (void* cached = transform->GetCachedScriptingObject())
        return static_cast<ApiTransform*>(cached);
    return WrapperAs<ApiTransform>(transform);
}

void GetPosition(ApiTransform* self, Vector3* out)
{
    Out(out, Self(self).GetPosition());
}
void SetPosition(ApiTransform* self, Vector3* value)
{
    Self(self).SetPosition(In(value));
}
void GetLocalPosition(ApiTransform* self, Vector3* out)
{
    Out(out, Self(self).GetLocalPosition());
}
void SetLocalPosition(ApiTransform* self, Vector3* value)
{
    Self(self).SetLocalPosition(In(value));
}
void GetLocalEulerAngles(ApiTransform* self, Vector3* out)
{
    // Normalized first because extracting angles from a quaternion assumes unit length. The angles
    // come out in radians and are scaled to degrees on the next line.
    const Vector3f radians = QuaternionToEuler(NormalizeSafe(Self(self).GetLocalRotation()));
    Out(out, radians * kRadiansToDegrees);
}
void SetLocalEulerAngles(ApiTransform* self, Vector3* value)
{
    Nuvra::Transform& transform = Self(self);
    // Scaled to radians before conversion: a script value of (0, 90, 0) becomes about (0, 1.5708,
    // 0). The result is a local rotation, so the parent plays no part.
    transform.SetLocalRotation(EulerToQuaternion(In(value) * kDegreesToRadiansForEuler));
}
void GetRotation(ApiTransform* self, Quaternion* out)
{
    Out(out, Self(self).GetRotation());
}
void SetRotation(ApiTransform* self, Quaternion* value)
{
    Nuvra::Transform& transform = Self(self);
    const Quaternionf world = In(value);
    Nuvra::Transform* parent = transform.GetParent();
    // The rotation is stored relative to the parent, so the parent's world rotation is taken off
    // from the left. The conjugate stands in for the inverse, which holds for unit quaternions.
    // With the parent turned 30 degrees about y and a wanted world turn of 90 about y, the local
    // turn is 60. The factors can't be swapped, as quaternion products depend on order. A root
    // takes the world value as it is.
    const Quaternionf local = parent != nullptr ? Conjugate(parent->GetRotation()) * world : world;
    transform.SetLocalRotation(local);
}
void GetLocalRotation(ApiTransform* self, Quaternion* out)
{
    Out(out, Self(self).GetLocalRotation());
}
void SetLocalRotation(ApiTransform* self, Quaternion* value)
{
    // A quaternion shorter than 1e-5 becomes the identity (NormalizeSafe).
    Self(self).SetLocalRotation(In(value));
}
void GetLocalScale(ApiTransform* self, Vector3* out)
{
    Out(out, Self(self).GetLocalScale());
}
void SetLocalScale(ApiTransform* self, Vector3* value)
{
    Self(self).SetLocalScale(In(value));
}
// Three components can't hold the skew a rotated child gets under a non-uniformly scaled parent,
// so some transforms have no exact answer here. The table offers a getter for this and no setter.
void GetLossyScale(ApiTransform* self, Vector3* out)
{
    Out(out, Self(self).GetWorldScaleLossy());
}
void OutMatrix(NuvraEngine::Matrix4x4* target, const Matrix4x4f& value)
{
    // The copy takes sixteen floats as they lie in memory, with no transposing, so both matrix
    // types must keep the same element order. This assertion checks the size alone.
    static_assert(sizeof(NuvraEngine::Matrix4x4) == 16 * sizeof(float));
    std::memcpy(target, value.GetPtr(), sizeof(NuvraEngine::Matrix4x4));
}
void GetWorldToLocalMatrix(ApiTransform* self, NuvraEngine::Matrix4x4* out)
{
    OutMatrix(out, Self(self).GetWorldToLocalMatrix());
}
void GetLocalToWorldMatrix(ApiTransform* self, NuvraEngine::Matrix4x4* out)
{
    OutMatrix(out, Self(self).GetLocalToWorldMatrixCached());
}
// This and the two point calls return the struct by value, while the property getters above fill
// an out pointer. Script declarations depend on that difference.
Vector3 CallTransformDirection(ApiTransform* self, Vector3* direction)
{
    Vector3 result{};
    Out(&result, Self(self).TransformDirection(In(direction)));
    return result;
}
Vector3 CallTransformPoint(ApiTransform* self, Vector3* point)
{
    Vector3 result{};
    Out(&result, Self(self).TransformPoint(In(point)));
    return result;
}
Vector3 CallInverseTransformPoint(ApiTransform* self, Vector3* point)
{
    Vector3 result{};
    Out(&result, Self(self).InverseTransformPoint(In(point)));
    return result;
}

// First tries a rotation built from direction and up, then falls back to a plain turn of the +Z
// axis, and finally passes the world rotation to SetRotation, which makes it relative to the
// parent.
void CallLookAt(ApiTransform* self, Vector3* target, Vector3* up)
{
    Nuvra::Transform& transform = Self(self);
    // Points from this transform to the target in world space: from (1, 0, 0) to a target at (1,
    // 0, 5) it is (0, 0, 5). It isn't normalized here.
    const Vector3f direction = In(target) - transform.GetPosition();
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    // After a false result the value in rotation is not used: it is either replaced below or the
    // function returns.
    if (!LookRotationToQuaternion(direction, In(up), rotation))
    {
        const float length = Magnitude(direction);
        // A target at the transform's own position gives no direction, so the current rotation is
        // kept. This also keeps the division below away from a length near zero.
        if (length <= 1e-5f)
            return;
        // The up vector has no influence in this branch. A direction of (0, 5, 0) has length 5, so
        // +Z is turned onto (0, 1, 0).
        const Matrix3x3f matrix = FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), direction / length);
        rotation = MatrixToQuaternion(matrix);
    }
    // SetRotation takes the script struct, so the engine quaternion is converted to one before the
    // call.
    Quaternion world{};
    Out(&world, rotation);
    SetRotation(self, &world);
}

ApiTransform* GetParentInternal(ApiTransform* self)
{
    return WrapperOfTransform(Self(self).GetParent());
}
void SetParentInternal(ApiTransform* self, ApiTransform* parent)
{
    // The child must be alive, but a null or destroyed parent doesn't raise: it is passed on as
    // null, the same value GetParent gives for a root.
    Self(self).SetParent(NativeOrNull<Nuvra::Transform>(parent), kWorldPositionStays);
}
void SetParentKeeping(ApiTransform* self, ApiTransform* parent, int32_t worldPositionStays)
{
    // Zero selects kLocalPositionStays and any other value kWorldPositionStays; the property
    // setter above uses the latter in every case.
    Self(self).SetParent(NativeOrNull<Nuvra::Transform>(parent),
                         worldPositionStays != 0 ? kWorldPositionStays : kLocalPositionStays);
}
ApiTransform* GetRoot(ApiTransform* self)
{
    return WrapperOfTransform(&Self(self).GetRoot());
}
int32_t GetChildCount(ApiTransform* self)
{
    return Self(self).GetChildrenCount();
}
ApiTransform* GetChild(ApiTransform* self, int32_t index)
{
    Nuvra::Transform& transform = Self(self);
    // With three children, 0 to 2 are valid, and both -1 and 3 raise. The test has to precede
    // GetChild, which returns a reference and so can't report a missing child as null.
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseScriptingException("Transform child out of bounds");
    return WrapperOfTransform(&transform.GetChild(index));
}
void SetAsFirstSibling(ApiTransform* self)
{
    Self(self).SetSiblingIndex(0);
}
void SetAsLastSibling(ApiTransform* self)
{
    // Asks for the largest index instead of counting the siblings, which relies on SetSiblingIndex
    // bringing an index past the end back to the last place.
    Self(self).SetSiblingIndex(INT32_MAX);
}
void SetSiblingIndex(ApiTransform* self, int32_t index)
{
    Self(self).SetSiblingIndex(index);
}
int32_t GetSiblingIndex(ApiTransform* self)
{
    return Self(self).GetSiblingIndex();
}
ApiTransform* FindChild(ApiTransform* self, System::String* name)
{
    // The name is checked before the receiver, so if both are null the argument error is the one
    // raised.
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(name));
    Nuvra::Transform& transform = Self(self);
    // The temporary string lives until the end of the full expression, so its c_str() stays valid
    // throughout the search.
    return WrapperOfTransform(transform.FindByPath(ScriptingStringToCpp(name).c_str(), false));
}
int32_t IsChildOf(ApiTransform* self, ApiTransform* parent)
{
    Nuvra::Transform& transform = Self(self);
    // Unlike the parent setters, a null or destroyed parent raises here instead of counting as no
    // parent.
    return AsBoolean(transform.IsChildOf(NativeOrRaise<Nuvra::Transform>(parent)));
}

void GetSizeDelta(NuvraEngine::RectTransform* self, Vector2* out)
{
    // Zeroed beforehand, so the script reads (0, 0) should the accessor leave the value unwritten.
    // The other RectTransform getters do the same.
    Vector2f value(0.0f, 0.0f);
    GetRectTransformSizeDelta(Self(self), value);
    *out = Vector2{value.x, value.y};
}
void SetSizeDelta(NuvraEngine::RectTransform* self, Vector2* value)
{
    SetRectTransformSizeDelta(Self(self), Vector2f(value->x, value->y));
}
void GetAnchoredPosition(NuvraEngine::RectTransform* self, Vector2* out)
{
    Vector2f value(0.0f, 0.0f);
    GetRectTransformAnchoredPosition(Self(self), value);
    *out = Vector2{value.x, value.y};
}
void SetAnchoredPosition(NuvraEngine::RectTransform* self, Vector2* value)
{
    SetRectTransformAnchoredPosition(Self(self), Vector2f(value->x, value->y));
}
// One body serves both anchors and the pivot. With the field as a template argument, each
// instantiation is a function of its own whose address fits in the table, and no field number has
// to come from script.
template <RectTransformField kField>
void GetRectField(NuvraEngine::RectTransform* self, Vector2* out)
{
    Vector2f value(0.0f, 0.0f);
    GetRectTransformField(Self(self), kField, value);
    *out = Vector2{value.x, value.y};
}
template <RectTransformField kField>
void SetRectField(NuvraEngine::RectTransform* self, Vector2* value)
{
    SetRectTransformField(Self(self), kField, Vector2f(value->x, value->y));
}
void GetRect(NuvraEngine::RectTransform* self, NuvraEngine::Rect* out)
{
    // The four values are handed on by position, so they have to arrive in the order of Rect's own
    // fields.
    float r[4] = {0, 0, 0, 0};
    GetRectTransformRect(Self(self), r);
    *out = NuvraEngine::Rect{r[0], r[1], r[2], r[3]};
}
} // namespace

void RegisterTransformInternalCalls()
{
    // Getter and setter are registered under separate names, so a writable property needs two
    // rows. Read-only ones such as lossyScale, the two matrices and rect have a getter row alone.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Transform::INTERNAL_get_position", reinterpret_cast<const void*>(&GetPosition)},
        {"NuvraEngine.Transform::INTERNAL_set_position", reinterpret_cast<const void*>(&SetPosition)},
        {"NuvraEngine.Transform::INTERNAL_get_localPosition", reinterpret_cast<const void*>(&GetLocalPosition)},
        {"NuvraEngine.Transform::INTERNAL_set_localPosition", reinterpret_cast<const void*>(&SetLocalPosition)},
        {"NuvraEngine.Transform::INTERNAL_get_localEulerAngles", reinterpret_cast<const void*>(&GetLocalEulerAngles)},
        {"NuvraEngine.Transform::INTERNAL_set_localEulerAngles", reinterpret_cast<const void*>(&SetLocalEulerAngles)},
        {"NuvraEngine.Transform::INTERNAL_get_rotation", reinterpret_cast<const void*>(&GetRotation)},
        {"NuvraEngine.Transform::INTERNAL_set_rotation", reinterpret_cast<const void*>(&SetRotation)},
        {"NuvraEngine.Transform::INTERNAL_get_localRotation", reinterpret_cast<const void*>(&GetLocalRotation)},
        {"NuvraEngine.Transform::INTERNAL_set_localRotation", reinterpret_cast<const void*>(&SetLocalRotation)},
        {"NuvraEngine.Transform::INTERNAL_get_localScale", reinterpret_cast<const void*>(&GetLocalScale)},
        {"NuvraEngine.Transform::INTERNAL_set_localScale", reinterpret_cast<const void*>(&SetLocalScale)},
        {"NuvraEngine.Transform::INTERNAL_get_lossyScale", reinterpret_cast<const void*>(&GetLossyScale)},
        {"NuvraEngine.Transform::INTERNAL_get_worldToLocalMatrix", reinterpret_cast<const void*>(&GetWorldToLocalMatrix)},
        {"NuvraEngine.Transform::INTERNAL_get_localToWorldMatrix", reinterpret_cast<const void*>(&GetLocalToWorldMatrix)},
        {"NuvraEngine.Transform::INTERNAL_CALL_TransformDirection",
         reinterpret_cast<const void*>(&CallTransformDirection)},
        {"NuvraEngine.Transform::INTERNAL_CALL_TransformPoint", reinterpret_cast<const void*>(&CallTransformPoint)},
        {"NuvraEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
         reinterpret_cast<const void*>(&CallInverseTransformPoint)},
        {"NuvraEngine.Transform::INTERNAL_CALL_LookAt", reinterpret_cast<const void*>(&CallLookAt)},
        {"NuvraEngine.Transform::get_parentInternal", reinterpret_cast<const void*>(&GetParentInternal)},
        {"NuvraEngine.Transform::set_parentInternal", reinterpret_cast<const void*>(&SetParentInternal)},
        {"NuvraEngine.Transform::SetParent", reinterpret_cast<const void*>(&SetParentKeeping)},
        {"NuvraEngine.Transform::get_root", reinterpret_cast<const void*>(&GetRoot)},
        {"NuvraEngine.Transform::get_childCount", reinterpret_cast<const void*>(&GetChildCount)},
        {"NuvraEngine.Transform::GetChild", reinterpret_cast<const void*>(&GetChild)},
        {"NuvraEngine.Transform::SetAsFirstSibling", reinterpret_cast<const void*>(&SetAsFirstSibling)},
        {"NuvraEngine.Transform::SetAsLastSibling", reinterpret_cast<const void*>(&SetAsLastSibling)},
        {"NuvraEngine.Transform::SetSiblingIndex", reinterpret_cast<const void*>(&SetSiblingIndex)},
        {"NuvraEngine.Transform::GetSiblingIndex", reinterpret_cast<const void*>(&GetSiblingIndex)},
        {"NuvraEngine.Transform::Find", reinterpret_cast<const void*>(&FindChild)},
        {"NuvraEngine.Transform::IsChildOf", reinterpret_cast<const void*>(&IsChildOf)},
        {"NuvraEngine.RectTransform::INTERNAL_get_rect", reinterpret_cast<const void*>(&GetRect)},
        {"NuvraEngine.RectTransform::INTERNAL_get_anchorMin",
         reinterpret_cast<const void*>(&GetRectField<RectTransformField::kAnchorMin>)},
        {"NuvraEngine.RectTransform::INTERNAL_set_anchorMin",
         reinterpret_cast<const void*>(&SetRectField<RectTransformField::kAnchorMin>)},
        {"NuvraEngine.RectTransform::INTERNAL_get_anchorMax",
         reinterpret_cast<const void*>(&GetRectField<RectTransformField::kAnchorMax>)},
        {"NuvraEngine.RectTransform::INTERNAL_set_anchorMax",
         reinterpret_cast<const void*>(&SetRectField<RectTransformField::kAnchorMax>)},
        {"NuvraEngine.RectTransform::INTERNAL_get_pivot",
         reinterpret_cast<const void*>(&GetRectField<RectTransformField::kPivot>)},
        {"NuvraEngine.RectTransform::INTERNAL_set_pivot",
         reinterpret_cast<const void*>(&SetRectField<RectTransformField::kPivot>)},
        {"NuvraEngine.RectTransform::INTERNAL_get_sizeDelta", reinterpret_cast<const void*>(&GetSizeDelta)},
        {"NuvraEngine.RectTransform::INTERNAL_set_sizeDelta", reinterpret_cast<const void*>(&SetSizeDelta)},
        {"NuvraEngine.RectTransform::INTERNAL_get_anchoredPosition",
         reinterpret_cast<const void*>(&GetAnchoredPosition)},
        {"NuvraEngine.RectTransform::INTERNAL_set_anchoredPosition",
         reinterpret_cast<const void*>(&SetAnchoredPosition)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
