// `PhysicsManager` (class 55 "PhysicsManager", base GlobalGameManager, manager-context slot 9):
// the project's 3D physics settings (gravity, default material, thresholds, solver iterations,
// whether queries hit triggers, the layer collision matrix) and the owner of the kit scene in
// which every collider and rigid body lives. Each fixed step (`SimulateStep`, the player loop's
// physics hook) it simulates the scene, writes body poses back into transforms parent before
// child and turns the kit's reports into "OnTriggerEnter/Stay/Exit" and "OnCollisionEnter/Stay/
// Exit" messages to the game objects of the bodies (or of the colliders without one). It answers
// ray, sphere, capsule and box queries against the scene.
//
// The scene is process-wide (made at kit start-up, `GetPhysicsScene`); the manager is the
// scene's event callback while installed. Main thread only; the scene changes only between steps.
#pragma once

#include "engine/core/Interfaces/IRaycast.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassMessageSwitch.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/modules/physics/Collision.h"
#include "platform/kits/physics/PhysicsKit.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace physkit
{
class Vehicle;
}

class Collider;
class Rigidbody;
class PhysicMaterial;
struct MessageIdentifier;


class PhysicsManager : public Nuvra::GlobalGameManager, public physkit::SimulationEventCallback
{
public:
    static constexpr int32_t kClassID = 55;
    // Every layer but the ignore-raycast layer 2.
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);

    PhysicsManager(MemLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Reset() override;
    // Version 2; the read clamps (solver iterations 1..100), the contact-offset check and the
    // version-1 trigger setting "m_RaycastsHitTriggers".
    void TransferFields(Transfer& transfer) override;

    // ---- Settings ----
    Vector3f GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    float GetBounceThreshold() const { return m_BounceThreshold; }
    float GetSleepThreshold() const { return m_SleepThreshold; }
    float GetDefaultContactOffset() const { return m_DefaultContactOffset; }
    // A value of 0 or less logs "The default contact offset must be greater than zero" and keeps
    // the old one.
    void SetDefaultContactOffset(float offset);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }
    int32_t GetDefaultMaterialID() const { return m_DefaultMaterial; }
    void SetDefaultMaterialID(int32_t materialID) { m_DefaultMaterial = materialID; }
    // Copies the default material's values into the kit's default material (0.6 / 0.6 / 0
    // without one).
    void ApplyDefaultMaterial();
    // Takes effect when the scene is next made anew (`RecreateSceneIfEmpty`).
    bool GetEnableAdaptiveForce() const { return m_EnableAdaptiveForce; }
    void SetEnableAdaptiveForce(bool on) { m_EnableAdaptiveForce = on; }
    // After a level load destroyed the previous level's objects: forgets the trigger pairs and,
    // when the scene holds no actor, makes it anew with the settings' adaptive force, the loaded
    // materials' kit materials and the settings pushed into it again. True when it was remade.
    bool RecreateSceneIfEmpty();
    // True when the two layers must not collide; out-of-range layers log an error and collide.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    // Whether collider A's ignore list holds collider B (colliders rebuilt from filter words).
    bool IgnoresColliderPair(const physkit::FilterData& a, const physkit::FilterData& b) const;
    // Joint debug drawing is never on in a player; joints pass it as their visualization flag.
    static bool IsJointVisualizationOn() { return false; }
    // Off while the step writes poses back: no collider class then receives "OnTransformChanged"
    // (the write-back is not a teleport of the colliders it moves).
    void SetCollidersReceiveTransformChanges(bool on);
    bool GetCollidersReceiveTransformChanges() const { return m_CollidersReceiveTransformChanges; }

    // ---- Step ----
    // One fixed step: simulate, write back, deliver the messages.
    void SimulateStep();
    void SimulateStep(float dt);
    double GetSimulationTime() const { return m_SimulationTime; }
    // Bodies are written back by transform depth (63 for deeper ones, after an error).
    void AddRigidbodyToDepthList(int depth, Rigidbody& body);
    // Bodies that interpolate or extrapolate between steps (newest first).
    void AddInterpolatedBody(Rigidbody& body);
    void RemoveInterpolatedBody(Rigidbody& body);
    // After the fixed steps of a frame: interpolated or extrapolated poses into the transforms.
    void InterpolateBodies();
    // At the first fixed step of a frame: the true poses back, without notifications.
    void RestoreBodyPoses();
    void RemoveRigidbodyFromDepthList(Rigidbody& body);
    void TrackTriggerStayForCollider(Collider& collider);
    void TrackTriggerStayForBody(Rigidbody& body);
    void ForgetTriggerPairsOfCollider(Collider& collider);
    void ForgetTriggerPairsOfBody(Rigidbody& body);
    // The deferred messages of mesh colliders: one per collider (a later one replaces its text),
    // logged at the start of the next step with the collider's context.
    void QueueColliderMessage(Collider& collider, const char* message);
    void ForgetColliderMessage(Collider& collider);

    // ---- Queries (unit directions; trigger mode 0 global setting, 1 ignore, 2 hit) ----
    bool Raycast(const Vector3f& origin, const Vector3f& direction, RaycastHit& hit, int32_t layerMask,
                 int triggerMode, float maxDistance) const;
    // Every hit, unsorted; valid until the next call.
    const std::vector<RaycastHit>& RaycastAll(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                                              int triggerMode, float maxDistance);
    bool RaycastTest(const Vector3f& origin, const Vector3f& direction, int32_t layerMask, int triggerMode,
                     float maxDistance) const;
    bool CheckSphere(const Vector3f& centre, float radius, int32_t layerMask, int triggerMode) const;
    bool CheckCapsule(const Vector3f& start, const Vector3f& end, float radius, int32_t layerMask,
                      int triggerMode) const;
    bool CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                     RaycastHit& hit, int32_t layerMask, int triggerMode, float maxDistance) const;
    bool SphereCast(const Vector3f& origin, float radius, const Vector3f& direction, RaycastHit& hit,
                    int32_t layerMask, int triggerMode, float maxDistance) const;
    bool BoxCast(const Vector3f& centre, const Vector3f& halfExtents, const Quaternionf& orientation,
                 const Vector3f& direction, RaycastHit& hit, int32_t layerMask, int triggerMode,
                 float maxDistance) const;
    // The nearest non-trigger hit of each segment, as `IRaycast::BatchIntersect`; reads only.
    int BatchIntersect(const std::vector<BatchSegment>& segments, BatchHit* out, int32_t layerMask, bool staticOnly,
                       int triggerMode) const;
    // The colliders overlapping the sphere (each once), in the scene's order.
    std::vector<Collider*> OverlapSphere(const Vector3f& centre, float radius, int32_t layerMask,
                                         int triggerMode) const;

    // ---- Kit callbacks ----
    void OnContact(const physkit::ContactPairHeader& header, const physkit::ContactPair* pairs,
                   uint32_t count) override;
    void OnTrigger(physkit::TriggerPair* pairs, uint32_t count) override;
    // ---- Vehicles (the wheel colliders' kit vehicles) ----
    // Registers a body's vehicle; its index stays until it is removed (slots are reused).
    int AddVehicle(physkit::Vehicle* vehicle, Rigidbody* body);
    void RemoveVehicle(physkit::Vehicle* vehicle, int index);
    // Queues a vehicle whose wheels changed; the next step refreshes its wheels' filter layers.
    void MarkVehicleChanged(int index);
    int GetVehicleCount() const;
    // Suspension raycasts and the vehicle update of every registered vehicle (before each step).
    void UpdateVehicles(float dt);
    // The collider's shape goes: wheels standing on it are in the air until the next step.
    void ForgetShapeInWheelResults(const Collider& collider);
    // The scene goes: every vehicle is freed and its body and wheels forget it.
    void ReleaseAllVehicles();

    // Queues the joints' instance IDs; the step sends "OnJointBreak" and destroys them.
    void OnConstraintBreak(physkit::Joint* const* joints, uint32_t count) override;

    static void RegisterClassRecord();
    // Kit start-up and shut-down.
    static void InitializeClass();
    static void CleanupClass();

private:
    struct TriggerEvent
    {
        uint32_t status;
        Collider* trigger;
        Collider* other;
    };
    struct TriggerPairValue
    {
        uint8_t state;
        Collider* trigger;
        Collider* other;
    };
    using ShapeKey = std::pair<physkit::Shape*, physkit::Shape*>;

    void ReportQueuedColliderMessages();
    void DeliverTriggerEvents();
    void DeliverTriggerStays();
    void DeliverCollisions();
    void DeliverJointBreaks();
    void WriteBackBodies();
    void SendTriggerMessage(const MessageIdentifier& message, Collider& trigger, Collider& other);
    bool ResolveHitTriggers(int triggerMode) const;

    Vector3f m_Gravity;
    int32_t m_DefaultMaterial;
    float m_BounceThreshold;
    float m_SleepThreshold;
    float m_DefaultContactOffset;
    int32_t m_SolverIterationCount;
    bool m_QueriesHitTriggers;
    bool m_EnableAdaptiveForce;
    std::vector<uint32_t> m_LayerCollisionMatrix;

    bool m_CollidersReceiveTransformChanges = true;
    // The collider classes' "OnTransformChanged" bits.
    ClassMessageSwitch m_ColliderTransformMessages{56}; // Collider's class ID
    double m_SimulationTime = 0;
    std::vector<TriggerEvent> m_TriggerEvents;
    std::vector<Collision> m_Collisions;
    std::vector<int32_t> m_BrokenJoints;
    std::vector<std::pair<physkit::Vehicle*, Rigidbody*>> m_Vehicles;
    std::vector<int> m_ChangedVehicles;
    std::map<ShapeKey, TriggerPairValue> m_StayPairs;
    std::map<ShapeKey, TriggerPairValue> m_InsidePairs;
    std::vector<Rigidbody*> m_DepthLists[64];
    std::vector<Rigidbody*> m_InterpolatedBodies;
    std::vector<std::pair<int32_t, std::string>> m_ColliderMessages;
    std::vector<RaycastHit> m_RaycastAllHits;
    std::vector<physkit::QueryHit> m_Touches;
};

// The manager in slot 9, or null while none is installed.
PhysicsManager* GetPhysicsManagerPtr();
PhysicsManager& GetPhysicsManager();
// The process-wide kit scene, null before kit start-up.
physkit::Scene* GetPhysicsScene();
// The engine's scene filter over the collider filter words.
uint32_t PhysicsSimulationFilterShader(uint32_t attributes0, const physkit::FilterData& data0, uint32_t attributes1,
                                       const physkit::FilterData& data1, uint32_t& pairFlags);
void CreatePhysicsScene(bool adaptiveForce);
void DestroyPhysicsScene();
