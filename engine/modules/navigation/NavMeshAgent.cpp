#include "engine/modules/navigation/NavMeshAgent.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/navigation/NavMeshAreas.h"
#include "engine/modules/navigation/NavigationManager.h"

#include <cmath>
#include <limits>

namespace Nuvra
{
namespace
{
// Written so that a NaN takes the replacement too.
float AtLeast(float value, float minimum)
{
    return value > minimum ? value : minimum;
}
} // namespace

NavMeshAgent::NavMeshAgent(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    Reset();
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Reset()
{
    Behaviour::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_CurrentYaw = std::numeric_limits<float>::infinity();
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    m_AvoidancePriority = 50;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
}

void NavMeshAgent::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_AvoidancePriority = m_AvoidancePriority < 0 ? 0 : (m_AvoidancePriority > 99 ? 99 : m_AvoidancePriority);
    m_Speed = m_Speed >= 0.0f ? (m_Speed > 1e15f ? 1e15f : m_Speed) : 0.0f;
    m_StoppingDistance = m_StoppingDistance > 0.0f ? m_StoppingDistance : 0.0f;
    m_Acceleration = m_Acceleration > 0.0f ? m_Acceleration : 0.0f;
    m_AngularSpeed = m_AngularSpeed > 0.0f ? m_AngularSpeed : 0.0f;
    m_Height = AtLeast(m_Height, 1e-5f);
    m_Radius = AtLeast(m_Radius, 1e-5f);
    // Infinite values stay finite for the crowd.
    m_StoppingDistance = std::isfinite(m_StoppingDistance) ? m_StoppingDistance : 0.0f;
    m_Acceleration = std::isfinite(m_Acceleration) ? m_Acceleration : 0.0f;
    m_AngularSpeed = std::isfinite(m_AngularSpeed) ? m_AngularSpeed : 0.0f;
    m_Height = std::isfinite(m_Height) ? m_Height : 1e-5f;
    m_Radius = std::isfinite(m_Radius) ? m_Radius : 1e-5f;
    if (!std::isfinite(m_BaseOffset))
        m_BaseOffset = 0.0f;
}

void NavMeshAgent::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    ApplyParameters();
}

void NavMeshAgent::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_Radius", m_Radius);
    TransferField(transfer, "m_Speed", m_Speed);
    TransferField(transfer, "m_Acceleration", m_Acceleration);
    TransferField(transfer, "avoidancePriority", m_AvoidancePriority);
    TransferField(transfer, "m_AngularSpeed", m_AngularSpeed);
    TransferField(transfer, "m_StoppingDistance", m_StoppingDistance);
    TransferField(transfer, "m_AutoTraverseOffMeshLink", m_AutoTraverseOffMeshLink);
    TransferField(transfer, "m_AutoBraking", m_AutoBraking);
    TransferField(transfer, "m_AutoRepath", m_AutoRepath);
    transfer.Align();
    TransferField(transfer, "m_Height", m_Height);
    TransferField(transfer, "m_BaseOffset", m_BaseOffset);
    TransferField(transfer, "m_WalkableMask", m_WalkableMask);
    TransferField(transfer, "m_ObstacleAvoidanceType", m_ObstacleAvoidanceType);
}

NavCrowdAgentParams NavMeshAgent::BuildCrowdParams(const Vector3f& s) const
{
    NavCrowdAgentParams params{};
    const float horizontal = std::fabs(s.x) > std::fabs(s.z) ? std::fabs(s.x) : std::fabs(s.z);
    params.radius = AtLeast(m_Radius * horizontal, 1e-5f);
    params.height = AtLeast(m_Height * std::fabs(s.y), 1e-5f);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    params.stoppingDistance = m_StoppingDistance;
    params.includeMask = m_WalkableMask;
    params.priority = static_cast<uint8_t>(99 - m_AvoidancePriority);
    params.behaviourFlags = static_cast<uint8_t>((m_ObstacleAvoidanceType != 0 ? 1 : 0) |
                                                 (m_AutoTraverseOffMeshLink ? 2 : 0) | (m_AutoBraking ? 4 : 0) |
                                                 (m_AutoRepath ? 8 : 0));
    params.avoidanceQuality = static_cast<uint8_t>(m_ObstacleAvoidanceType);
    return params;
}

void NavMeshAgent::ApplyParameters()
{
    CheckConsistency();
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return;
    manager->GetCrowd()->UpdateAgentParameters(m_CrowdSlot, BuildCrowdParams(GetTransform().GetWorldScaleLossy()));
}

void NavMeshAgent::AddToManager()
{
    if (NavigationManager* manager = GetNavigationManager())
    {
        manager->RegisterAgent(*this, m_ManagerIndex);
        CreateCrowdAgent();
    }
}

void NavMeshAgent::RemoveFromManager()
{
    DestroyCrowdAgent();
    if (NavigationManager* manager = GetNavigationManager())
        manager->UnregisterAgent(m_ManagerIndex);
}

void NavMeshAgent::CreateCrowdAgent()
{
    if (!IsWorldPlaying() || !GetEnabled() || m_CrowdSlot >= 0)
        return;
    NavigationManager* manager = GetNavigationManager();
    if (manager == nullptr || manager->GetQuery() == nullptr || manager->GetCrowd() == nullptr)
    {
        NUVRA_WARNING_MSG("Failed to create agent because there is no valid NavMesh");
        return;
    }
    CheckConsistency();
    const Vector3f position = GetTransform().TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
    const NavCrowdAgentParams params = BuildCrowdParams(GetTransform().GetWorldScaleLossy());
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
        !std::isfinite(params.radius) || !std::isfinite(params.height))
    {
        ReportEngineMessage("Failed to create agent because its position or size is not finite", 0, "", __LINE__,
                            kLogWarningWithFileLine, GetInstanceID());
        return;
    }
    NavCrowd& crowd = *manager->GetCrowd();
    if (!crowd.AddAgent(position, params, m_CrowdSlot))
    {
        ReportEngineMessage("Failed to create agent because it is not close enough to the NavMesh", 0, "", __LINE__,
                            kLogWarningWithFileLine, GetInstanceID());
        return;
    }
    m_CurrentYaw = std::numeric_limits<float>::infinity();
    float costs[NavMeshAreas::kAreaCount];
    const NavMeshAreas* areas = GetNavMeshAreas();
    for (int i = 0; i < NavMeshAreas::kAreaCount; ++i)
        costs[i] = areas != nullptr ? areas->GetAreaCost(static_cast<uint32_t>(i)) : 1.0f;
    crowd.SetAgentAreaCosts(m_CrowdSlot, costs, NavMeshAreas::kAreaCount);
}

void NavMeshAgent::DestroyCrowdAgent()
{
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot >= 0 && manager != nullptr && manager->GetCrowd() != nullptr)
        manager->GetCrowd()->RemoveAgent(m_CrowdSlot);
    m_CrowdSlot = -1;
}

void NavMeshAgent::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "NavMeshAgent",
                          static_cast<int32_t>(sizeof(NavMeshAgent)), &ProduceObjectOfClass<NavMeshAgent>, false);
}
} // namespace Nuvra
