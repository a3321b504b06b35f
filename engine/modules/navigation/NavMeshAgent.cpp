/*
 * Keeps three things in step: the component's tuning fields, its agent in the navigation crowd,
 * and its transform. AddToManager registers the component and tries to claim a crowd slot; while
 * m_CrowdSlot is negative, the methods that talk to the crowd do nothing or return a neutral
 * value. Field changes reach the crowd through ApplyParameters, which clamps them first.
 * UpdateTransform carries the simulated position and heading to the transform, and
 * OnTransformChanged carries outside edits back to the crowd.
 */
#include "engine/modules/navigation/NavMeshAgent.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/Renderer.h"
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

// Restores the default fields only. The crowd slot is untouched and nothing is sent to the crowd,
// so a live agent keeps its old parameters until ApplyParameters runs.
void NavMeshAgent::Reset()
{
    Behaviour::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    // Infinity marks the heading as unknown; UpdateTransform then reads it from the transform
    // before turning.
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

// Brings each numeric setting it covers into a usable range. BuildCrowdParams relies on this
// having run, because it narrows the priority to an unsigned byte.
void NavMeshAgent::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_AvoidancePriority = m_AvoidancePriority < 0 ? 0 : (m_AvoidancePriority > 99 ? 99 : m_AvoidancePriority);
    // The comparison is false for NaN, which becomes 0, and infinity is cut to 1e15, so speed
    // needs no finite check further down.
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
    // The fields below are plain values without object references, so a remapping pass has nothing
    // to do here.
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
    // Realigns the stream after the three bools, before the next float. The names and the order of
    // these calls shape the stored data, so changing them affects what existing data loads as.
    transfer.Align();
    TransferField(transfer, "m_Height", m_Height);
    TransferField(transfer, "m_BaseOffset", m_BaseOffset);
    TransferField(transfer, "m_WalkableMask", m_WalkableMask);
    TransferField(transfer, "m_ObstacleAvoidanceType", m_ObstacleAvoidanceType);
}

// Turns the local settings into world-sized crowd parameters for scale s. The radius follows the
// larger horizontal axis: radius 0.5 under scale (2, 1, -3) gives 1.5. A zero scale still yields
// 1e-5.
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
    // The order is inverted for the crowd: setting 0 becomes 99, the default 50 becomes 49, and 99
    // becomes 0.
    params.priority = static_cast<uint8_t>(99 - m_AvoidancePriority);
    // With the default settings all four bits are set, giving 15.
    params.behaviourFlags = static_cast<uint8_t>((m_ObstacleAvoidanceType != 0 ? 1 : 0) |
                                                 (m_AutoTraverseOffMeshLink ? 2 : 0) | (m_AutoBraking ? 4 : 0) |
                                                 (m_AutoRepath ? 8 : 0));
    params.avoidanceQuality = static_cast<uint8_t>(m_ObstacleAvoidanceType);
    return params;
}

// Clamps the fields even when there is no crowd agent, then pushes them if there is one. A refused
// set is dropped whole.
void NavMeshAgent::ApplyParameters()
{
    CheckConsistency();
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return;
    NavCrowd& crowd = *manager->GetCrowd();
    const NavCrowdAgentParams params = BuildCrowdParams(GetTransform().GetWorldScaleLossy());
    if (const char* refused = crowd.CheckAgentParams(params))
    {
        NameRefusal(Format("Agent parameters refused because its %s is out of range; the agent keeps its last ones",
                           refused));
        return;
    }
    crowd.UpdateAgentParameters(m_CrowdSlot, params);
}

// Warns once while m_RefusalNamed is set, since scale changes can repeat the same refusal many
// times. Creation and update share the flag, so an update refused after a refused creation stays
// silent.
void NavMeshAgent::NameRefusal(const std::string& message)
{
    if (m_RefusalNamed)
        return;
    m_RefusalNamed = true;
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogWarningWithFileLine, GetInstanceID());
}

void NavMeshAgent::AddToManager()
{
    if (NavigationManager* manager = GetNavigationManager())
    {
        manager->RegisterAgent(*this, m_ManagerIndex);
        CreateCrowdAgent();
    }
}

// Works whether or not a crowd agent was ever created, because DestroyCrowdAgent accepts a
// negative slot.
void NavMeshAgent::RemoveFromManager()
{
    DestroyCrowdAgent();
    if (NavigationManager* manager = GetNavigationManager())
        manager->UnregisterAgent(m_ManagerIndex);
}

// Claims a crowd slot if the world is playing, the component is enabled and no slot is held yet;
// otherwise it returns silently. Every failure after that leaves a warning, subject to
// NameRefusal's limit, and the component stays registered without an agent.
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
    // The crowd tracks the foot point, which lies m_BaseOffset below the pivot in local space.
    const Vector3f position = GetTransform().TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
    const NavCrowdAgentParams params = BuildCrowdParams(GetTransform().GetWorldScaleLossy());
    NavCrowd& crowd = *manager->GetCrowd();
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    {
        NameRefusal("Failed to create agent because its position is not finite");
        return;
    }
    if (const char* refused = crowd.CheckAgentParams(params))
    {
        NameRefusal(Format("Failed to create agent because its %s is out of range", refused));
        return;
    }
    if (!crowd.AddAgent(position, params, m_CrowdSlot))
    {
        ReportEngineMessage("Failed to create agent because it is not close enough to the NavMesh", 0, "", __LINE__,
                            kLogWarningWithFileLine, GetInstanceID());
        return;
    }
    // A new agent must take its heading from the transform, not from an earlier run.
    m_CurrentYaw = std::numeric_limits<float>::infinity();
    float costs[NavMeshAreas::kAreaCount];
    const NavMeshAreas* areas = GetNavMeshAreas();
    // Without area settings every area costs 1, so none is preferred over another.
    for (int i = 0; i < NavMeshAreas::kAreaCount; ++i)
        costs[i] = areas != nullptr ? areas->GetAreaCost(static_cast<uint32_t>(i)) : 1.0f;
    crowd.SetAgentAreaCosts(m_CrowdSlot, costs, NavMeshAreas::kAreaCount);
}

void NavMeshAgent::DestroyCrowdAgent()
{
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot >= 0 && manager != nullptr && manager->GetCrowd() != nullptr)
        manager->GetCrowd()->RemoveAgent(m_CrowdSlot);
    // The slot is forgotten even if the manager or crowd is already gone; a stale number would
    // block CreateCrowdAgent and could address an agent in another crowd.
    m_CrowdSlot = -1;
}

namespace
{
constexpr float kTwoPi = 6.28318530718f;

void OnAgentTransformChanged(Object* receiver, int32_t, MessageData& data)
{
    static_cast<NavMeshAgent*>(static_cast<Component*>(receiver))->OnTransformChanged(data.intValue);
}
} // namespace

void NavMeshAgent::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &OnAgentTransformChanged, kMessageArgumentInt);
}

// Returns false without an active agent or for a non-finite target; otherwise the result is the
// crowd's answer to the request.
bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return false;
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
        return false;
    return manager->GetCrowd()->RequestMoveTarget(m_CrowdSlot, target);
}

// Writes the simulated pose to the transform and returns the mask of what changed, 0 if nothing
// did.
int32_t NavMeshAgent::UpdateTransform(float dt)
{
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return 0;
    const NavCrowdAgent& agent = manager->GetCrowd()->GetAgent(m_CrowdSlot);
    Transform& transform = GetTransform();
    const Vector3f current = transform.GetPosition();
    const Vector3f feet = transform.TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
    const Vector3f& p = agent.position;
    // Keeps the pivot's distance from the feet. With the pivot at y 3, the feet at 2 and the agent
    // at 2.5, the pivot moves to 3.5.
    const Vector3f moved(p.x - (feet.x - current.x), p.y - (feet.y - current.y), p.z - (feet.z - current.z));
    int32_t mask = 0;
    if (!(moved == current))
    {
        transform.SetPositionSilently(moved);
        mask |= kPositionChanged;
    }
    if (!std::isfinite(m_CurrentYaw))
    {
        float yaw = QuaternionToEuler(transform.GetRotation()).y;
        // Wraps the angle into one positive turn: -90 degrees becomes 270.
        yaw -= std::floor(yaw / kTwoPi) * kTwoPi;
        m_CurrentYaw = yaw;
    }
    const float vx = agent.velocity.x, vz = agent.velocity.z;
    // Below about 0.03 units per second the direction of travel is too unsteady to steer by, so
    // the heading holds.
    if (vx * vx + vz * vz > 0.001f)
    {
        // Heading 0 faces +z and grows towards +x. The wrapping below picks the shorter way round:
        // from 350 to 10 degrees gives -340, then +20; from 10 to 350 gives 340, then -20.
        float d = std::atan2(vx, vz) - m_CurrentYaw;
        d -= std::floor(d / kTwoPi) * kTwoPi;
        if (d > kTwoPi * 0.5f)
            d -= kTwoPi;
        const float magnitude = std::fabs(d);
        // The turn slows as the remaining angle shrinks and is capped by the angular speed. With
        // 90 degrees left at speed 3.5, the rate of about 7.07 radians per second is cut to 2.09
        // for a setting of 120 degrees.
        const float rate = magnitude * (std::sqrt(vx * vx + vz * vz) + 1.0f);
        const float limit = m_AngularSpeed * kTwoPi / 360.0f;
        float turn = (rate < limit ? rate : limit) * dt;
        // Stops a long frame from turning past the target heading.
        turn = turn < magnitude ? turn : magnitude;
        m_CurrentYaw += d < 0.0f ? -turn : turn;
    }
    // This rotation is about y alone, so pitch or roll on the transform is replaced even while the
    // agent stands still.
    const Quaternionf yaw(0.0f, std::sin(m_CurrentYaw * 0.5f), 0.0f, std::cos(m_CurrentYaw * 0.5f));
    const Quaternionf rotation = transform.GetRotation();
    if (rotation.x != yaw.x || rotation.y != yaw.y || rotation.z != yaw.z || rotation.w != yaw.w)
    {
        transform.SetRotationSilently(yaw);
        mask |= kRotationChanged;
    }
    return mask;
}

void NavMeshAgent::OnTransformChanged(int32_t mask)
{
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return;
    if ((mask & kPositionChanged) != 0)
    {
        const Vector3f feet = GetTransform().TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
        if (std::isfinite(feet.x) && std::isfinite(feet.y) && std::isfinite(feet.z))
            manager->GetCrowd()->MoveAgent(m_CrowdSlot, feet);
    }
    // Drops the cached heading so that the next UpdateTransform starts from the new rotation
    // instead of overwriting it.
    if ((mask & kRotationChanged) != 0)
        m_CurrentYaw = std::numeric_limits<float>::infinity();
    // The crowd's radius and height are derived from the world scale, so they must be rebuilt.
    if ((mask & kScaleChanged) != 0)
        ApplyParameters();
}

void NavMeshAgent::FitToRenderer()
{
    AABB box;
    const GameObject* gameObject = GetGameObjectPtr();
    // These sizes stay in use when there is no game object or no renderer bounds; they match the
    // defaults in Reset.
    float radius = 0.5f, height = 2.0f, offset = 0.0f;
    if (gameObject != nullptr && CalculateRendererWorldAABB(*gameObject, box))
    {
        const float top = box.m_Center.y + box.m_Extent.y;
        const float rx = box.m_Center.x + box.m_Extent.x, rz = box.m_Center.z + box.m_Extent.z;
        radius = rx > rz ? rx : rz;
        height = 2.0f * top;
        offset = top;
    }
    m_Radius = radius;
    ApplyParameters();
    m_Height = height;
    ApplyParameters();
    SetBaseOffset(offset);
}

// Moves the transform, not the agent: the new foot point is placed on the agent's position. For an
// upright, unscaled agent at y 0, an offset of 1 puts the pivot at y 1.
void NavMeshAgent::SetBaseOffset(float offset)
{
    m_BaseOffset = std::isfinite(offset) ? offset : 0.0f;
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return;
    const Vector3f& p = manager->GetCrowd()->GetAgent(m_CrowdSlot).position;
    GetTransform().SetPositionOfLocalPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f), p);
}

// Returns 0 when there is no active crowd agent.
dtPolyHandle NavMeshAgent::CurrentLinkRef() const
{
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return 0;
    return manager->GetCrowd()->GetLinkState(m_CrowdSlot).linkRef;
}

void NavMeshAgent::SetCurrentLinkRef(dtPolyHandle ref)
{
    NavigationManager* manager = GetNavigationManager();
    if (m_CrowdSlot >= 0 && manager != nullptr && manager->GetCrowd() != nullptr)
        manager->GetCrowd()->SetAgentLinkRef(m_CrowdSlot, ref);
}

void NavMeshAgent::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "NavMeshAgent",
                          static_cast<int32_t>(sizeof(NavMeshAgent)), &ProduceObjectOfClass<NavMeshAgent>, false);
}
} // namespace Nuvra
