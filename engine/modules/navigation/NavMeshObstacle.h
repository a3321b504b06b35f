// `Nuvra::NavMeshObstacle` (class 208 "NavMeshObstacle", base Behaviour): a box or capsule that
// agents keep out of. It tracks how far its transform moved since it last handed its shape over,
// decides whether it is moving or has stood still long enough to count as stationary (for
// obstacles that carve only while stationary), and counts every change that needs its carved
// shape rebuilt. Main thread only.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/modules/navigation/mesh/carving/CarveHulls.h"

#include <cstdint>

namespace Nuvra
{
// A transform's world pose as the obstacle samples it.
struct NavObstaclePose
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

class NavMeshObstacle : public Behaviour
{
public:
    static constexpr int32_t kClassID = 208;
    static constexpr int32_t kTransferVersion = 3;
    enum Shape : int32_t
    {
        kCapsule = 0,
        kBox = 1
    };
    enum ChangeFlags : uint32_t
    {
        kPositionChanged = 1,
        kRotationChanged = 2,
        kScaleChanged = 4,
        kRefresh = 8,
    };

    NavMeshObstacle(MemLabel label, ObjectCreationMode mode);
    ~NavMeshObstacle() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // A shape other than box becomes capsule; extents not above 1e-5 become 1e-5; move threshold
    // and time to stationary not above 0 become 0 (NaN included).
    void CheckConsistency() override;
    void OnAfterLoad(int mode) override;
    // "m_Shape", "m_Extents", "m_MoveThreshold", "m_Carve", "m_CarveOnlyStationary" (aligned),
    // "m_Center", "m_TimeToStationary".
    void TransferFields(Transfer& transfer) override;
    // 32: the physics sends "OnDidVelocityChange".
    uint32_t GetSupportedMessages() override { return 32; }
    // Registers with the navigation manager (which warns when an agent is active on the same
    // object) and sets the refresh flag; removal leaves carving and the crowd.
    void AddToManager() override;
    void RemoveFromManager() override;
    // Shape and centre from the renderer's world bounds (rounded to 0.001), or the defaults.
    void FitToRenderer();

    // Extents times the lossy scale (a capsule's radius by the larger horizontal scale).
    Vector3f ScaledExtents(const Vector3f& scale) const;
    // The transform changes the obstacle was told of ("OnTransformChanged").
    void NoteTransformChange(uint32_t flags) { m_ChangeFlags |= flags & 7u; }
    void SetRefresh() { m_ChangeFlags |= kRefresh; }
    // One frame of motion tracking against the pose the transform has now.
    void UpdateMotion(const NavObstaclePose& pose, float dt);
    // The same against the transform, with the frame's delta time.
    void UpdateMotion();
    // World centre and the world directions of the local axes.
    void WorldShape(Vector3f& center, Vector3f& axisX, Vector3f& axisY, Vector3f& axisZ) const;
    Vector3f ScaledExtents() const;
    void FillCarveShape(ObstacleCarveShape& shape) const;
    const Vector3f& Velocity() const { return m_Velocity; }
    void SetVelocity(const Vector3f& velocity) { m_Velocity = velocity; }
    int32_t& ManagerIndex() { return m_ManagerIndex; }
    static void InitializeClass();

    int32_t ChangeCount() const { return m_ChangeCount; }
    bool IsMoving() const { return m_Moving != 0; }
    float GetStillTime() const { return m_StillTime; }

    static void RegisterClassRecord();

    int32_t m_Shape;
    Vector3f m_Center{};
    Vector3f m_Extents{};
    bool m_Carve;
    bool m_CarveOnlyStationary;
    float m_MoveThreshold;
    float m_TimeToStationary;

private:
    bool Changed(const NavObstaclePose& pose, float threshold) const;
    void Snapshot(const NavObstaclePose& pose);

    int32_t m_ManagerIndex = -1;
    Vector3f m_Velocity{};
    NavObstaclePose m_Snapshot{};
    float m_SquaredSize = 0.0f;
    uint32_t m_ChangeFlags = kRefresh;
    int32_t m_Moving = 0;
    float m_StillTime = 0.0f;
    int32_t m_ChangeCount = 0;
};
} // namespace Nuvra
