/*
 * Keeps the unscaled dimensions and local centre of box, sphere and capsule colliders and derives
 * the kit geometry from them and the transform's world scale. Setters reject non-finite values,
 * store the new one, and touch the kit only while a shape exists; `CreateShape` later picks up
 * whatever was stored before. Size setters rewrite the shape's geometry and then refresh the
 * body's mass, while centre setters go through `TransformChanged` with the geometry bit. The
 * stored fields never contain the scale, so it can be applied afresh each time.
 */
#include "engine/modules/physics/PrimitiveColliders.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/Renderer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Floors for the scaled dimensions: a zero size or zero scale still gives the kit a geometry with
// positive measures.
constexpr float kMinHalfExtent = 1.1920929e-7f;
constexpr float kMinRadius = 1e-5f;
// The top bit of the change mask. It does not fit a positive `int32_t`, hence the unsigned
// constant and the casts at the calls.
constexpr uint32_t kGeometryChanged = 0x80000000u;

// A collider without a transform counts as unscaled, so the size calculations work before it is
// attached to an object.
Vector3f LossyScale(const Collider& collider)
{
    return collider.GetTransformPtr() != nullptr ? collider.GetTransform().GetWorldScaleLossy() : Vector3f(1, 1, 1);
}

bool FiniteVector(const Vector3f& v, const char* what)
{
    return physkit::CheckFinite(ToKit(v), what);
}

// The centre goes through the whole transform, scale included, but the pose carries rotation
// alone; the scale of the shape itself is already in its geometry. Needs a transform, unlike
// `LossyScale`.
void CentredPose(const Collider& collider, const Vector3f& center, Vector3f& position, Quaternionf& rotation)
{
    const Nuvra::Transform& transform = collider.GetTransform();
    position = transform.TransformPoint(center);
    rotation = transform.GetRotation();
}

// The kit's capsule lies along x, so direction 0 needs no turn. The other two are quarter turns
// that bring x onto the y or z line; they end on the negative side, which makes no difference to a
// symmetric capsule.
Quaternionf CapsuleAxisRotation(int32_t direction)
{
    if (direction == 1)
        return Quaternionf(0, 0, -0.70710677f, 0.70710677f);
    if (direction == 2)
        return Quaternionf(0, 0.70710677f, 0, 0.70710677f);
    return Quaternionf(0, 0, 0, 1);
}
} // namespace

// ---- Box ----

BoxCollider::BoxCollider(MemLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0, 0, 0), m_Size(1, 1, 1)
{
}

void BoxCollider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider::kClassID, &Collider::RegisterClassRecord, "BoxCollider",
                          int32_t(sizeof(BoxCollider)), &ProduceObjectOfClass<BoxCollider>, false);
}

void BoxCollider::Reset()
{
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Size = Vector3f(1, 1, 1);
}

// Fits the box to the renderer's bounds, or falls back to the unit box without a game object or
// bounds. `m_Extent` is a half size, hence the doubling: an extent of (1, 2, 0.5) gives a size of
// (2, 4, 1).
void BoxCollider::SmartReset()
{
    Collider::SmartReset();
    AABB box;
    if (GetGameObjectPtr() != nullptr && CalculateRendererWorldAABB(GetGameObject(), box))
    {
        SetSize(box.m_Extent * 2.0f);
        SetCenter(box.m_Center);
        return;
    }
    SetSize(Vector3f(1, 1, 1));
    SetCenter(Vector3f(0, 0, 0));
}

void BoxCollider::TransferFields(Transfer& transfer)
{
    Collider::TransferFields(transfer);
    transfer.SetVersion(2);
    // The box's own fields are plain numbers with no object references, so a remapping pass has
    // nothing to do here.
    if (transfer.IsRemapping())
        return;
    transfer.Align();
    // Version 1 stored half extents under another name. They are read and doubled, so a stored 0.5
    // becomes a size of 1. Starting from half the current size means that a value left untouched
    // by the transfer doubles back to the same size.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        Vector3f extents = m_Size * 0.5f;
        TransferVector3f(transfer, "m_Extents", extents, 0x200800);
        m_Size = extents * 2.0f;
    }
    else
        TransferVector3f(transfer, "m_Size", m_Size, 0x200800);
    TransferVector3f(transfer, "m_Center", m_Center, 0x200000);
}

void BoxCollider::OnAfterLoad(int mode)
{
    // An existing shape still has the geometry from before the load; `SetSize` recomputes it from
    // the loaded size. Without a shape there is nothing to update, as `CreateShape` reads the
    // fields.
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Collider::OnAfterLoad(mode);
}

// Negative (mirroring) scales are made positive, since a half extent cannot be negative: scale -2
// with size 3 and multiplier 1 gives |-2 * 1 * 3 * 0.5| = 3. A zero scale ends at the floor.
Vector3f BoxCollider::GetScaledHalfExtents(const Vector3f& multiplier) const
{
    const Vector3f scale = LossyScale(*this);
    return Vector3f(std::max(std::fabs(scale.x * multiplier.x * m_Size.x * 0.5f), kMinHalfExtent),
                    std::max(std::fabs(scale.y * multiplier.y * m_Size.y * 0.5f), kMinHalfExtent),
                    std::max(std::fabs(scale.z * multiplier.z * m_Size.z * 0.5f), kMinHalfExtent));
}

// Has no early return for an equal size, unlike `SetCenter`: `OnAfterLoad` passes the field to
// itself and relies on the geometry being rebuilt.
void BoxCollider::SetSize(const Vector3f& size)
{
    if (!FiniteVector(size, "BoxCollider::SetSize"))
        return;
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    RefreshSize();
    // Comes after the new geometry is set, so that the mass properties are refreshed against the
    // new size.
    RefreshBodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    if (!FiniteVector(center, "BoxCollider::SetCenter"))
        return;
    if (center == m_Center)
        return;
    // Stored before the notification, because `ComputeWorldPose` reads the field to place the
    // shape.
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(int32_t(kGeometryChanged | 3));
}

void BoxCollider::CreateShape(Rigidbody* ignore)
{
    // The old shape goes first, so that the collider does not end up with two.
    RemoveShape();
    physkit::Geometry geometry;
    geometry.type = physkit::GeometryType::kBox;
    geometry.halfExtents = ToKit(GetScaledHalfExtents(Vector3f(1, 1, 1)));
    CreateActorAndShape(geometry, ignore);
}

void BoxCollider::RefreshSize()
{
    if (m_Shape == nullptr)
        return;
    // Starts from the shape's current geometry, so the type and other values stay and just the
    // half extents change.
    physkit::Geometry geometry = m_Shape->GetGeometry();
    geometry.halfExtents = ToKit(GetScaledHalfExtents(Vector3f(1, 1, 1)));
    m_Shape->SetGeometry(geometry);
}

void BoxCollider::ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    CentredPose(*this, m_Center, position, rotation);
}

void BoxCollider::TransformChanged(int32_t mask)
{
    Collider::TransformChanged(mask);
    ApplyTransformChange(mask);
}

// ---- Sphere ----

SphereCollider::SphereCollider(MemLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0, 0, 0), m_Radius(0.5f)
{
}

void SphereCollider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider::kClassID, &Collider::RegisterClassRecord, "SphereCollider",
                          int32_t(sizeof(SphereCollider)), &ProduceObjectOfClass<SphereCollider>, false);
}

void SphereCollider::Reset()
{
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 0.5f;
}

// Takes the largest half extent as the radius: (1, 2, 0.5) gives 2. The sphere reaches the
// farthest faces of the bounds but need not enclose their corners.
void SphereCollider::SmartReset()
{
    Collider::SmartReset();
    AABB box;
    if (GetGameObjectPtr() != nullptr && CalculateRendererWorldAABB(GetGameObject(), box))
    {
        SetRadius(std::max(std::max(box.m_Extent.x, box.m_Extent.y), box.m_Extent.z));
        SetCenter(box.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f(0, 0, 0));
}

void SphereCollider::TransferFields(Transfer& transfer)
{
    Collider::TransferFields(transfer);
    transfer.SetVersion(2);
    if (transfer.IsRemapping())
        return;
    transfer.Align();
    TransferField(transfer, "m_Radius", m_Radius, 2048);
    TransferVector3f(transfer, "m_Center", m_Center, 0x200000);
}

void SphereCollider::OnAfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Collider::OnAfterLoad(mode);
}

// A sphere cannot stretch unevenly, so the axis with the largest absolute scale decides: radius
// 0.5 under scale (1, -3, 2) becomes 1.5. The outer `fabs` covers a negative stored radius, which
// `SetRadius` accepts.
float SphereCollider::GetScaledRadius(const Vector3f& multiplier) const
{
    const Vector3f s = LossyScale(*this);
    const float largest =
        std::max({std::fabs(s.x * multiplier.x), std::fabs(s.y * multiplier.y), std::fabs(s.z * multiplier.z)});
    return std::max(std::fabs(m_Radius * largest), kMinRadius);
}

// An equal radius is applied again on purpose of the load path, where `OnAfterLoad` hands in the
// field itself.
void SphereCollider::SetRadius(float radius)
{
    if (!physkit::CheckFinite(radius, "SphereCollider::SetRadius"))
        return;
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    RefreshSize();
    RefreshBodyMass();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    if (!FiniteVector(center, "SphereCollider::SetCenter") || center == m_Center)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(int32_t(kGeometryChanged | 3));
}

void SphereCollider::CreateShape(Rigidbody* ignore)
{
    RemoveShape();
    physkit::Geometry geometry;
    geometry.type = physkit::GeometryType::kSphere;
    geometry.radius = GetScaledRadius(Vector3f(1, 1, 1));
    CreateActorAndShape(geometry, ignore);
}

void SphereCollider::RefreshSize()
{
    if (m_Shape == nullptr)
        return;
    physkit::Geometry geometry = m_Shape->GetGeometry();
    geometry.radius = GetScaledRadius(Vector3f(1, 1, 1));
    m_Shape->SetGeometry(geometry);
}

void SphereCollider::ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    CentredPose(*this, m_Center, position, rotation);
}

void SphereCollider::TransformChanged(int32_t mask)
{
    Collider::TransformChanged(mask);
    ApplyTransformChange(mask);
}

// With a shape, the bounds follow from the centre and scaled radius alone, since rotation does not
// change a sphere's extents. Without one the base class answers.
void SphereCollider::GetWorldBounds(Vector3f& centre, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetWorldBounds(centre, extents);
        return;
    }
    centre = GetTransform().TransformPoint(m_Center);
    const float r = GetScaledRadius(Vector3f(1, 1, 1));
    extents = Vector3f(r, r, r);
}

// ---- Capsule ----

CapsuleCollider::CapsuleCollider(MemLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0, 0, 0), m_Radius(0.5f), m_Height(1), m_Direction(1)
{
}

void CapsuleCollider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider::kClassID, &Collider::RegisterClassRecord, "CapsuleCollider",
                          int32_t(sizeof(CapsuleCollider)), &ProduceObjectOfClass<CapsuleCollider>, false);
}

void CapsuleCollider::Reset()
{
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 0.5f;
    m_Height = 1;
    m_Direction = 1;
}

// Fits an upright capsule: the wider horizontal half extent becomes the radius and the full
// vertical size the height, caps included. An extent of (0.5, 1, 0.3) gives radius 0.5 and height
// 2.
void CapsuleCollider::SmartReset()
{
    Collider::SmartReset();
    AABB box;
    if (GetGameObjectPtr() != nullptr && CalculateRendererWorldAABB(GetGameObject(), box))
    {
        SetRadius(std::max(box.m_Extent.x, box.m_Extent.z));
        SetHeight(2 * box.m_Extent.y);
        SetCenter(box.m_Center);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1);
        SetCenter(Vector3f(0, 0, 0));
    }
    // The setters above still measured along the previous axis, so the geometry change is
    // announced once more after the axis is set to y.
    m_Direction = 1;
    TransformChanged(int32_t(kGeometryChanged));
}

void CapsuleCollider::TransferFields(Transfer& transfer)
{
    Collider::TransferFields(transfer);
    if (transfer.IsRemapping())
        return;
    transfer.Align();
    TransferField(transfer, "m_Radius", m_Radius, 2048);
    TransferField(transfer, "m_Height", m_Height, 2048);
    TransferField(transfer, "m_Direction", m_Direction);
    TransferVector3f(transfer, "m_Center", m_Center, 0x200000);
    // `m_Direction` picks an axis by number, so a stored value outside 0 to 2, such as 7, becomes
    // 1 (y) on reading.
    if (transfer.IsReading() && (m_Direction < 0 || m_Direction > 2))
        m_Direction = 1;
}

void CapsuleCollider::OnAfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        // Radius before height: the half height that `SetHeight` writes is computed from both. The
        // direction passes through no setter here, so the last call announces the geometry change
        // itself.
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(int32_t(kGeometryChanged));
    }
    Collider::OnAfterLoad(mode);
}

// Splits the total height into the straight part and the two round caps, as the kit measures them.
// The length scales along the capsule's own axis, the radius by the larger of the other two.
// Radius 0.5, height 3, direction 1 and scale (2, 3, 1): the radius is 0.5 * 2 = 1 and the
// cylinder 3 * 3 - 2 * 1 = 7.
void CapsuleCollider::GetScaledDimensions(const Vector3f& multiplier, float& radius, float& cylinderHeight) const
{
    const Vector3f lossy = LossyScale(*this);
    const float s[3] = {lossy.x * multiplier.x, lossy.y * multiplier.y, lossy.z * multiplier.z};
    // Keeps the index into `s` within 0 to 2 whatever the field holds; the modulo below then finds
    // the two cross axes, z and x for direction 1.
    const int d = m_Direction >= 0 && m_Direction <= 2 ? m_Direction : 1;
    const float r0 = m_Radius * std::max(std::fabs(s[(d + 1) % 3]), std::fabs(s[(d + 2) % 3]));
    radius = std::max(r0, kMinRadius);
    // A height shorter than the two caps would go negative: height 0.5 with radius 0.5 gives 0.5 -
    // 1 = -0.5. The floor turns that into a capsule that is practically a sphere.
    cylinderHeight = std::max(std::max(std::fabs(m_Height * s[d]), kMinRadius) - 2 * r0, kMinRadius);
}

void CapsuleCollider::SetRadius(float radius)
{
    if (!physkit::CheckFinite(radius, "CapsuleCollider::SetRadius"))
        return;
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    float r, h;
    GetScaledDimensions(Vector3f(1, 1, 1), r, h);
    physkit::Geometry geometry = m_Shape->GetGeometry();
    geometry.radius = r;
    m_Shape->SetGeometry(geometry);
    RefreshBodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    if (!physkit::CheckFinite(height, "CapsuleCollider::SetHeight"))
        return;
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    float r, h;
    GetScaledDimensions(Vector3f(1, 1, 1), r, h);
    physkit::Geometry geometry = m_Shape->GetGeometry();
    // The kit takes half the straight part, without the caps: height 2 and radius 0.5 leave a
    // cylinder of 1, so 0.5 is written.
    geometry.halfHeight = h * 0.5f;
    m_Shape->SetGeometry(geometry);
    RefreshBodyMass();
}

// An invalid or unchanged direction is ignored without a message.
void CapsuleCollider::SetDirection(int32_t direction)
{
    if (direction < 0 || direction > 2 || direction == m_Direction)
        return;
    m_Direction = direction;
    if (m_Shape != nullptr)
    {
        // Another axis changes which scales apply to the radius and the length, so the size is
        // redone; the notification after it is for the pose, which `ComputeWorldPose` turns by the
        // new direction.
        RefreshSize();
        TransformChanged(int32_t(kGeometryChanged | 3));
    }
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    if (!FiniteVector(center, "CapsuleCollider::SetCenter") || center == m_Center)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(int32_t(kGeometryChanged | 3));
}

void CapsuleCollider::CreateShape(Rigidbody* ignore)
{
    RemoveShape();
    physkit::Geometry geometry;
    geometry.type = physkit::GeometryType::kCapsule;
    float r, h;
    GetScaledDimensions(Vector3f(1, 1, 1), r, h);
    geometry.radius = r;
    geometry.halfHeight = h * 0.5f;
    CreateActorAndShape(geometry, ignore);
}

void CapsuleCollider::RefreshSize()
{
    if (m_Shape == nullptr)
        return;
    // Both values are written together, since a scale change can alter the radius and with it the
    // straight part left between the caps.
    float r, h;
    GetScaledDimensions(Vector3f(1, 1, 1), r, h);
    physkit::Geometry geometry = m_Shape->GetGeometry();
    geometry.radius = r;
    geometry.halfHeight = h * 0.5f;
    m_Shape->SetGeometry(geometry);
}

void CapsuleCollider::ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    CentredPose(*this, m_Center, position, rotation);
    // Multiplied on the right, so the kit's x axis is first turned onto the capsule's local axis
    // and then rotated with the transform. The other order would turn it about world axes.
    rotation = rotation * CapsuleAxisRotation(m_Direction);
}

void CapsuleCollider::TransformChanged(int32_t mask)
{
    Collider::TransformChanged(mask);
    ApplyTransformChange(mask);
}

// Bounds the capsule as a segment swollen by the radius: the rotated half segment's absolute
// components plus `r` on each axis. An unrotated upright capsule with `r` 0.5 and `h` 2 gives
// (0.5, 1.5, 0.5).
void CapsuleCollider::GetWorldBounds(Vector3f& centre, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetWorldBounds(centre, extents);
        return;
    }
    centre = GetTransform().TransformPoint(m_Center);
    float r, h;
    GetScaledDimensions(Vector3f(1, 1, 1), r, h);
    // Half the straight part along the local axis. `h` already contains the scale, so what remains
    // is to turn it into world space.
    Vector3f axis(0, 0, 0);
    (m_Direction == 0 ? axis.x : m_Direction == 2 ? axis.z : axis.y) = h * 0.5f;
    const Vector3f v = GetTransform().TransformDirection(axis);
    extents = Vector3f(r + std::fabs(v.x), r + std::fabs(v.y), r + std::fabs(v.z));
}
