#include "engine/modules/navigation/NavMeshObstacle.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

#include <cmath>

namespace Nuvra
{
namespace
{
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
}

Vector3f NavMeshObstacle::ScaledExtents(const Vector3f& s) const
{
    if (m_Shape == kBox)
        return Vector3f(m_Extents.x * std::fabs(s.x), m_Extents.y * std::fabs(s.y), m_Extents.z * std::fabs(s.z));
    const float m = std::fabs(s.x) > std::fabs(s.z) ? std::fabs(s.x) : std::fabs(s.z);
    return Vector3f(m_Extents.x * m, m_Extents.y * std::fabs(s.y), m_Extents.x * m);
}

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
        float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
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

void NavMeshObstacle::Snapshot(const NavObstaclePose& pose)
{
    m_Snapshot = pose;
    m_SquaredSize = ObstacleLengthSq(ScaledExtents(pose.scale));
    m_ChangeFlags = 0;
}

void NavMeshObstacle::UpdateMotion(const NavObstaclePose& pose, float dt)
{
    const float threshold = ObstacleAtLeast(m_MoveThreshold, 1e-5f);
    if ((m_ChangeFlags & kRefresh) != 0)
    {
        ++m_ChangeCount;
        Snapshot(pose);
    }
    if (m_CarveOnlyStationary && m_Moving != 0)
    {
        if (!Changed(pose, ObstacleAtLeast(0.1f * m_MoveThreshold, 1e-5f)))
        {
            m_StillTime += dt;
            if (m_StillTime > m_TimeToStationary)
            {
                m_Moving = 0;
                ++m_ChangeCount;
            }
        }
        else
        {
            m_StillTime = 0.0f;
            Snapshot(pose);
        }
    }
    else if (m_CarveOnlyStationary)
    {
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
