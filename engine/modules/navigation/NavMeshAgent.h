// `Nuvra::NavMeshAgent` (class 195 "NavMeshAgent", base Behaviour): puts its game object into the
// navigation crowd. While enabled in a playing world with a navigation mesh loaded it owns one
// crowd slot and hands the crowd its size (scaled by the transform's lossy scale), speeds,
// priority and avoidance settings. Stored values are clamped by `CheckConsistency` before they
// reach the crowd; values that are not finite are replaced like out-of-range ones, and an agent
// whose position or scaled size is still not finite is not added (with a warning).
// Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/modules/navigation/crowd/NavCrowd.h"

#include <cstdint>
#include <string>

namespace Nuvra
{
class NavMeshAgent : public Behaviour
{
public:
    static constexpr int32_t kClassID = 195;

    NavMeshAgent(MemLabel label, ObjectCreationMode mode);
    ~NavMeshAgent() override;

    int32_t GetClassID() const override { return kClassID; }
    // The defaults (the crowd slot and registry index stay).
    void Reset() override;
    // Priority 0..99, speed 0..1e15, stopping distance, acceleration and angular speed not above 0
    // become 0, radius and height not above 1e-5 become 1e-5.
    void CheckConsistency() override;
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The crowd's parameters for a world scale.
    NavCrowdAgentParams BuildCrowdParams(const Vector3f& worldScale) const;
    void ApplyParameters();
    void CreateCrowdAgent();
    void DestroyCrowdAgent();
    // Asks the crowd to walk to `target`; false without a crowd slot or a polygon near it.
    bool SetDestination(const Vector3f& target);
    // Follows the crowd agent: the transform's feet point onto its position, its rotation to the
    // turned yaw. Returns the change mask (bit 0 position, bit 1 rotation). Job-safe: it touches
    // only this agent's transform and reads only its crowd record.
    int32_t UpdateTransform(float dt);
    // Moved, rotated or scaled by anyone else.
    void OnTransformChanged(int32_t mask);
    // Size and base offset from the renderer's world bounds, or the defaults.
    void FitToRenderer();
    void SetBaseOffset(float offset);
    dtPolyHandle CurrentLinkRef() const;
    void SetCurrentLinkRef(dtPolyHandle ref);

    int32_t& ManagerIndex() { return m_ManagerIndex; }
    int32_t GetCrowdSlot() const { return m_CrowdSlot; }

    static void RegisterClassRecord();
    static void InitializeClass();

    float m_Radius;
    float m_Height;
    float m_BaseOffset;
    float m_Speed;
    float m_AngularSpeed;
    float m_CurrentYaw;
    float m_Acceleration;
    float m_StoppingDistance;
    int32_t m_ObstacleAvoidanceType;
    uint32_t m_WalkableMask;
    int32_t m_AvoidancePriority;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoBraking;
    bool m_AutoRepath;

private:
    // Logs a refusal of the crowd with this component as context, the first time only.
    void NameRefusal(const std::string& message);

    int32_t m_CrowdSlot = -1;
    int32_t m_ManagerIndex = -1;
    bool m_RefusalNamed = false;
};
} // namespace Nuvra
