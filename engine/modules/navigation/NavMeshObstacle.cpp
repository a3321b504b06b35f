/*
 * Describes an obstacle to the navigation code and decides when its movement matters. Transform
 * messages only set change flags; `UpdateMotion` then compares the current pose with the last
 * snapshot and raises `m_ChangeCount` when the difference is large enough. `NavMeshCarving`
 * watches that count and fetches the new world shape through `FillCarveShape`. Loading, joining
 * the manager and fitting to a renderer each request a refresh.
 */
#include "engine/modules/navigation/NavMeshObstacle.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/modules/navigation/mesh/carving/ObstacleFootprints.h"

#include <cmath>

namespace Nuvra
{
namespace
{
// A NaN fails the comparison and so becomes the minimum as well.
float ObstacleAtLeast(float value, float minimum)
{
    return value > minimum ? value : minimum;
}

float ObstacleLengthSq(const Vector3f& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
} // namespace

NavMeshObstacle::NavMeshObstacle(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    Reset();
}

NavMeshObstacle::~NavMeshObstacle() = default;

// Extents are half sizes, so the default box is 1 wide, 2 high and 1 deep. The motion state and
// change count are not touched.
void NavMeshObstacle::Reset()
{
    Behaviour::Reset();
    m_Shape = kBox;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Extents = Vector3f(0.5f, 1.0f, 0.5f);
    m_Carve = false;
    m_CarveOnlyStationary = true;
    m_MoveThreshold = 0.1f;
    m_TimeToStationary = 0.5f;
}

void NavMeshObstacle::CheckConsistency()
{
    Behaviour::CheckConsistency();
    // Any stored value other than the box becomes a capsule, which lets the other methods test for
    // `kBox` alone.
    if (m_Shape != kBox)
        m_Shape = kCapsule;
    m_Extents = Vector3f(ObstacleAtLeast(m_Extents.x, 1e-5f), ObstacleAtLeast(m_Extents.y, 1e-5f), ObstacleAtLeast(m_Extents.z, 1e-5f));
    m_MoveThreshold = ObstacleAtLeast(m_MoveThreshold, 0.0f);
    m_TimeToStationary = ObstacleAtLeast(m_TimeToStationary, 0.0f);
}

void NavMeshObstacle::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    SetRefresh();
}

void NavMeshObstacle::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    if (transfer.IsRemapping())
        return;
    transfer.SetVersion(kTransferVersion);
    TransferField(transfer, "m_Shape", m_Shape);
    TransferVector3f(transfer, "m_Extents", m_Extents);
    TransferField(transfer, "m_MoveThreshold", m_MoveThreshold);
    TransferField(transfer, "m_Carve", m_Carve);
    TransferField(transfer, "m_CarveOnlyStationary", m_CarveOnlyStationary);
    transfer.Align();
    TransferVector3f(transfer, "m_Center", m_Center);
    TransferField(transfer, "m_TimeToStationary", m_TimeToStationary);
    // Data of version 3 or later is complete here; what follows translates older fields into
    // extents and centre.
    if (!transfer.IsReading() || !transfer.IsStoredVersionAtMost(2))
        return;
    // Older layouts: a capsule of radius and height (1), or a size (2).
    if (transfer.IsStoredVersionAtMost(1))
    {
        // A radius of 0.4 and a height of 2 become extents (0.4, 1, 0.4) with the centre at y 1,
        // so the capsule's lower end lies at the local origin.
        float radius = m_Extents.x, height = 2.0f * m_Extents.y;
        TransferField(transfer, "m_Radius", radius);
        TransferField(transfer, "m_Height", height);
        m_Extents = Vector3f(radius, height * 0.5f, radius);
        m_Center.y = height * 0.5f;
        m_Shape = kCapsule;
    }
    else
    {
        Vector3f size(m_Extents.x * 2.0f, m_Extents.y * 2.0f, m_Extents.z * 2.0f);
        TransferVector3f(transfer, "m_Size", size);
        // A box size is halved on all axes: (2, 4, 2) gives (1, 2, 1). For a capsule x and z
        // already are radii and only the height is halved: (0.5, 2, 0.5) gives (0.5, 1, 0.5), with
        // the centre raised to y 1.
        if (m_Shape == kBox)
            m_Extents = Vector3f(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
        else
        {
            m_Extents = Vector3f(size.x, size.y * 0.5f, size.z);
            m_Center.y = size.y * 0.5f;
        }
    }
    // Must follow the field transfers above, so that obstacles of both older versions carve while
    // moving too, whatever the member held before.
    m_CarveOnlyStationary = false;
}

namespace
{
// Translates the transform's mask into the obstacle's own flags. In this free function the
// unqualified names are the transform's bits and the qualified ones the obstacle's, and the two
// sets need not have equal values.
void OnObstacleTransformChanged(Object* receiver, int32_t, MessageData& data)
{
    const int32_t mask = data.intValue;
    static_cast<NavMeshObstacle*>(static_cast<Component*>(receiver))
        ->NoteTransformChange(((mask & kPositionChanged) != 0 ? NavMeshObstacle::kPositionChanged : 0u) |
                              ((mask & kRotationChanged) != 0 ? NavMeshObstacle::kRotationChanged : 0u) |
                              ((mask & kScaleChanged) != 0 ? NavMeshObstacle::kScaleChanged : 0u));
}

void OnObstacleVelocityChanged(Object* receiver, int32_t, MessageData& data)
{
    if (data.pointerValue != nullptr)
        static_cast<NavMeshObstacle*>(static_cast<Component*>(receiver))
            ->SetVelocity(*static_cast<const Vector3f*>(data.pointerValue));
}

// Rounds to the nearest thousandth: 1.2346 becomes 1234.6, plus 0.5 and floored 1235, so 1.235.
float RoundTo(float v)
{
    return std::floor(v / 0.001f + 0.5f) * 0.001f;
}
} // namespace

void NavMeshObstacle::InitializeClass()
{
    // The argument kind registered for each message must fit the member its handler reads:
    // `intValue` here, `pointerValue` for the velocity.
    RegisterMessage(kClassID, kOnTransformChanged, &OnObstacleTransformChanged, kMessageArgumentInt);
    RegisterMessage(kClassID, kOnDidVelocityChange, &OnObstacleVelocityChanged, kMessageArgumentVelocityChange);
}

void NavMeshObstacle::AddToManager()
{
    if (NavigationManager* manager = GetNavigationManager())
        manager->RegisterObstacle(*this, m_ManagerIndex);
    SetRefresh();
}

void NavMeshObstacle::RemoveFromManager()
{
    if (NavigationManager* manager = GetNavigationManager())
        manager->UnregisterObstacle(m_ManagerIndex);
}

void NavMeshObstacle::FitToRenderer()
{
    if (m_Shape != kCapsule && m_Shape != kBox)
    {
        ReportEngineMessage("Unknown NavMeshObstacle shape", 0, "", __LINE__, kLogErrorWithFileLine, GetInstanceID());
        return;
    }
    AABB box;
    const GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && CalculateRendererWorldAABB(*gameObject, box))
    {
        const Vector3f c(RoundTo(box.m_Center.x), RoundTo(box.m_Center.y), RoundTo(box.m_Center.z));
        const Vector3f e(RoundTo(box.m_Extent.x), RoundTo(box.m_Extent.y), RoundTo(box.m_Extent.z));
        m_Center = c;
        if (m_Shape == kBox)
            m_Extents = e;
        else
        {
            // A capsule is round, so the wider horizontal half size becomes its radius: (0.3, 1,
            // 0.5) gives (0.5, 1, 0.5).
            const float r = e.x > e.z ? e.x : e.z;
            m_Extents = Vector3f(r, e.y, r);
        }
    }
    else
    {
        m_Center = Vector3f(0.0f, 0.0f, 0.0f);
        // Nothing to measure: a box becomes a unit cube, a capsule gets radius 0.5 and height 2.
        m_Extents = m_Shape == kBox ? Vector3f(0.5f, 0.5f, 0.5f) : Vector3f(0.5f, 1.0f, 0.5f);
    }
    SetRefresh();
}

void NavMeshObstacle::UpdateMotion()
{
    const Transform& transform = GetTransform();
    const NavObstaclePose pose{transform.GetPosition(), transform.GetRotation(), transform.GetWorldScaleLossy()};
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0, so changes are still noticed but the rest timer does
    // not advance.
    UpdateMotion(pose, time != nullptr ? time->GetDeltaTime() : 0.0f);
}

Vector3f NavMeshObstacle::ScaledExtents() const
{
    return ScaledExtents(GetTransform().GetWorldScaleLossy());
}

// The centre goes through the whole transform, scale included, while the axes are only rotated.
// Scale along the axes is carried by `ScaledExtents` instead.
void NavMeshObstacle::WorldShape(Vector3f& center, Vector3f& axisX, Vector3f& axisY, Vector3f& axisZ) const
{
    const Transform& transform = GetTransform();
    center = transform.TransformPoint(m_Center);
    const Quaternionf rotation = transform.GetRotation();
    axisX = RotateVectorByQuat(rotation, Vector3f(1.0f, 0.0f, 0.0f));
    axisY = RotateVectorByQuat(rotation, Vector3f(0.0f, 1.0f, 0.0f));
    axisZ = RotateVectorByQuat(rotation, Vector3f(0.0f, 0.0f, 1.0f));
}

void NavMeshObstacle::FillCarveShape(ObstacleCarveShape& shape) const
{
    shape.kind = m_Shape == kBox ? kCarveBox : kCarveCapsule;
    // Centre, axes and extents have to be filled first, because the bounds are computed from them.
    // The bounds become the footprint that `NavMeshCarving` tests against tiles.
    WorldShape(shape.center, shape.axisX, shape.axisY, shape.axisZ);
    shape.extents = ScaledExtents();
    const Vector3f half = m_Shape == kBox ? CalcBoxWorldExtents(shape.extents, shape.axisX, shape.axisY, shape.axisZ)
                                          : CalcCapsuleWorldExtents(shape.extents, shape.axisY);
    shape.bounds = MinMaxAABB(Vector3f(shape.center.x - half.x, shape.center.y - half.y, shape.center.z - half.z),
                              Vector3f(shape.center.x + half.x, shape.center.y + half.y, shape.center.z + half.z));
}

// Absolute values keep extents positive under a mirroring scale. With extents (0.5, 1, 0.5) and
// scale (2, 1, -3) a box gives (1, 1, 1.5); a capsule takes the larger horizontal factor, 3, and
// gives (1.5, 1, 1.5).
Vector3f NavMeshObstacle::ScaledExtents(const Vector3f& s) const
{
    if (m_Shape == kBox)
        return Vector3f(m_Extents.x * std::fabs(s.x), m_Extents.y * std::fabs(s.y), m_Extents.z * std::fabs(s.z));
    const float m = std::fabs(s.x) > std::fabs(s.z) ? std::fabs(s.x) : std::fabs(s.z);
    return Vector3f(m_Extents.x * m, m_Extents.y * std::fabs(s.y), m_Extents.x * m);
}

// Compares with the last snapshot, not with the previous call, so slow drift adds up: at 0.04 per
// call and a threshold of 0.1 the third call, at 0.12, reports a change. Position, rotation and
// scale are tested separately, each only if its flag is set.
bool NavMeshObstacle::Changed(const NavObstaclePose& pose, float t) const
{
    if (m_ChangeFlags == 0)
        return false;
    if ((m_ChangeFlags & kRefresh) != 0)
        return true;
    const float t2 = t * t;
    if ((m_ChangeFlags & kPositionChanged) != 0)
    {
        const Vector3f d(pose.position.x - m_Snapshot.position.x, pose.position.y - m_Snapshot.position.y,
                         pose.position.z - m_Snapshot.position.z);
        if (ObstacleLengthSq(d) > t2)
            return true;
    }
    const float scale2 = ObstacleLengthSq(m_Snapshot.scale);
    if ((m_ChangeFlags & kRotationChanged) != 0)
    {
        const Quaternionf& a = m_Snapshot.rotation;
        const Quaternionf& b = pose.rotation;
        // A quaternion and its negative are the same rotation, so the sign of the product is
        // dropped.
        float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        // Rounding can push the product slightly above 1, where `acos` gives NaN.
        dot = dot < 1.0f ? dot : 1.0f;
        const float angle = 2.0f * std::acos(dot);
        if (t2 < angle * angle * m_SquaredSize * scale2)
            return true;
    }
    if ((m_ChangeFlags & kScaleChanged) != 0)
    {
        const Vector3f d(m_Snapshot.scale.x - pose.scale.x, m_Snapshot.scale.y - pose.scale.y,
                         m_Snapshot.scale.z - pose.scale.z);
        if (t2 < m_SquaredSize * ObstacleLengthSq(d))
            return true;
    }
    return false;
}

// Clearing the flags makes `Changed` return false at once until a new message or refresh arrives.
// The squared size is stored here so that it belongs to the same pose.
void NavMeshObstacle::Snapshot(const NavObstaclePose& pose)
{
    m_Snapshot = pose;
    m_SquaredSize = ObstacleLengthSq(ScaledExtents(pose.scale));
    m_ChangeFlags = 0;
}

void NavMeshObstacle::UpdateMotion(const NavObstaclePose& pose, float dt)
{
    // With a threshold of 0 this floor still filters out differences of rounding size.
    const float threshold = ObstacleAtLeast(m_MoveThreshold, 1e-5f);
    // A refresh counts as a change however small the difference. The snapshot clears the flags, so
    // the branches below do not count it a second time.
    if ((m_ChangeFlags & kRefresh) != 0)
    {
        ++m_ChangeCount;
        Snapshot(pose);
    }
    if (m_CarveOnlyStationary && m_Moving != 0)
    {
        // Coming to rest is judged by a tenth of the move threshold, 0.01 for the default 0.1, so
        // an obstacle that is merely slow does not pass as still.
        if (!Changed(pose, ObstacleAtLeast(0.1f * m_MoveThreshold, 1e-5f)))
        {
            m_StillTime += dt;
            // With the default 0.5 and steps of 0.2 the timer reads 0.2, 0.4, 0.6, and the third
            // quiet call ends the movement. The count then rises so that the resting place is
            // noticed.
            if (m_StillTime > m_TimeToStationary)
            {
                m_Moving = 0;
                ++m_ChangeCount;
            }
        }
        else
        {
            // Still moving: the timer starts over and the snapshot follows the obstacle, but the
            // count stays, so a long movement raises it only at its start and its end.
            m_StillTime = 0.0f;
            Snapshot(pose);
        }
    }
    else if (m_CarveOnlyStationary)
    {
        // At rest the full threshold applies, and crossing it starts a movement.
        if (Changed(pose, threshold))
        {
            m_Moving = 1;
            m_StillTime = 0.0f;
            ++m_ChangeCount;
            Snapshot(pose);
        }
    }
    else
    {
        if (Changed(pose, threshold))
        {
            ++m_ChangeCount;
            Snapshot(pose);
        }
        // Kept at rest values, so turning `m_CarveOnlyStationary` on later starts from the resting
        // state and not from an old movement.
        m_Moving = 0;
        m_StillTime = 0.0f;
    }
}

void NavMeshObstacle::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "NavMeshObstacle",
                          static_cast<int32_t>(sizeof(NavMeshObstacle)), &ProduceObjectOfClass<NavMeshObstacle>,
                          false);
}
} // namespace Nuvra
