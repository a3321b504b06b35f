// The physics kit: a small rigid-body kit of our own over Bullet, with the interface the engine's
// physics module calls. A process-wide foundation takes the allocator and error callbacks;
// scenes hold static and dynamic actors, actors hold shapes (box, sphere, capsule, convex mesh,
// triangle mesh, height field) with materials and four 32-bit filter words for simulation and
// for queries. A scene runs its step as tasks on the caller's CPU dispatcher and reports, when
// the results are fetched, every touching shape pair whose filter asked for reports, and trigger
// pairs entering and leaving. Queries (ray, overlap, sweep) call a query filter per shape.
//
// The kit keeps names of its own where the engine's texts name the SDK's (`Px...`); one grep of
// an SDK name here finds what stands for it:
//   PxFoundation, PxCreateFoundation      CreateFoundation / ReleaseFoundation / FoundationExists
//   PxPhysics, PxCreatePhysics            the foundation (no object: `GetPxPhysics` answers it)
//   PxCooking, PxCreateCooking, GetPxCooking, PxCooking::cookTriangleMesh/cookConvexMesh
//                                         CookTriangleMesh / CookConvexMesh, Get/SetCookingParams
//   PxPhysics::createTriangleMesh/createConvexMesh/createHeightField
//                                         CreateTriangleMesh / CreateConvexMesh / CreateHeightField
//   PxTriangleMesh::getTrianglesRemap     GetTriangleRemap
//   PxAllocatorCallback, PxErrorCallback  AllocatorCallback, ErrorCallback (ReportError)
//   PxCpuDispatcher, PxBaseTask, PxLightCpuTask, PxTaskManager
//                                         CpuDispatcher, Task, LightCpuTask, TaskManager
//   PxScene, PxSceneDesc, createScene     Scene, SceneDesc, the Scene constructor
//   PxScene::simulate / fetchResults      Scene::Simulate / Scene::FetchResults
//   PxScene::addActor / removeActor, PxActor::release, getNbActors, getActors
//                                         Scene::CreateActor / ReleaseActor, GetActorCount, GetActors
//   PxSimulationEventCallback (onContact, onTrigger, onConstraintBreak)
//                                         SimulationEventCallback (OnContact, OnTrigger, OnConstraintBreak)
//   PxSimulationFilterShader, PxDefaultSimulationFilterShader, PxFilterData, PxPairFlag
//                                         FilterShader, FilterData, PairFlag (the cloth kit filters nothing)
//   PxRigidStatic, PxRigidDynamic, PxRigidActor, PxRigidBody
//                                         Actor of ActorType::kStatic / kDynamic
//   PxRigidBodyFlag, PxForceMode          BodyFlag, ForceMode
//   PxRigidBodyExt::setMassAndUpdateInertia  Actor::SetMassAndUpdateInertia
//   setMassSpaceInertiaTensor, setCMassLocalPose  Actor::SetMassSpaceInertia, Actor::SetCMassLocalPose
//   PxShape, PxShapeFlag, createShape, detachShape  Shape, ShapeFlag, Actor::CreateShape / DetachShape
//   PxGeometry (box, sphere, capsule, convex, triangle mesh, height field)  Geometry, GeometryType
//   PxMaterial, PxPhysics::createMaterial, getMaterials, PxCombineMode
//                                         Material (its combine fields: 0 average, 1 minimum,
//                                         2 multiply, 3 maximum), `new Material`, ReleaseMaterial,
//                                         the engine's `GetDefaultKitMaterial`
//   PxQueryFilterData, PxQueryFilterCallback, PxQueryFlag, PxQueryHitType, PxHitCallback
//                                         QueryFilter, QueryFilterCallback, QueryFlag, HitType, the
//                                         touch vectors of the queries
//   PxRaycastHit, PxSweepHit, PxOverlapHit  QueryHit
//   PxScene::raycast / sweep / overlap, PxBatchQuery, PxGeometryQuery::raycast
//                                         Scene::Raycast / Sweep / Overlap, ShapesInBox, RaycastShape
//   PxJoint, PxConstraint, PxConstraintFlag  Joint, ConstraintFlag (JointKit.h)
//   PxFixedJoint(Create), PxDistanceJoint(Create), PxRevoluteJoint(Create), PxD6Joint(Create)
//                                         Scene::CreateJoint with JointType::kFixed / kDistance /
//                                         kRevolute / kD6; PxDistanceJointFlag: DistanceFlag
//   PxControllerManager, PxController, PxCapsuleController(Desc), PxControllerCollisionFlag,
//   PxUserControllerHitReport, PxControllerFilterCallback
//                                         Controller (one per capsule, on its scene: no manager),
//                                         CapsuleControllerDesc, ControllerFlag, ControllerHitReport,
//                                         ControllerFilterCallback (CharacterControllerKit.h)
//   PxVehicleNoDrive, PxVehicleWheelsSimData/DynData, PxVehicleSuspensionRaycasts,
//   PxVehicleUpdates, PxWheelQueryResult, PxVehicleDrivableSurfaceToTireFrictionPairs
//                                         Vehicle, AllocateVehicle / FreeVehicle, UpdateVehicles,
//                                         WheelQueryResult, the tire-force shader (one surface type,
//                                         no friction table) (VehicleKit.h)
//   PxCloth, PxClothFabric, PxClothFabricCreate, createCloth, PxClothParticle,
//   PxClothParticleMotionConstraint, PxClothCollisionSphere, addCollisionCapsule
//                                         Cloth, ClothFabric, CreateClothFabric, ClothScene::CreateCloth,
//                                         ClothParticle, ClothSphere, Cloth::AddCollisionCapsule (ClothKit.h)
//
// Bullet's headers stay in this folder's sources. Scenes change only on one thread and never
// between `Simulate` and `FetchResults`; the filter shader and the allocator run on the
// dispatcher's threads during a step.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace physkit
{
struct Vec3
{
    float x = 0, y = 0, z = 0;
};
struct Quat
{
    float x = 0, y = 0, z = 0, w = 1;
};
struct Pose
{
    Quat q;
    Vec3 p;
};
struct FilterData
{
    uint32_t word0 = 0, word1 = 0, word2 = 0, word3 = 0;
};

// Error codes of `ErrorCallback::ReportError`.
enum ErrorCode : int
{
    kErrorDebugInfo = 1,
    kErrorDebugWarning = 2,
    kErrorInvalidParameter = 4,
    kErrorInvalidOperation = 8,
    kErrorOutOfMemory = 16,
    kErrorInternal = 32,
    kErrorAbort = 64,
    kErrorPerfWarning = 128,
};

class AllocatorCallback
{
public:
    virtual ~AllocatorCallback() = default;
    // Must return 16-byte aligned memory.
    virtual void* Allocate(size_t size, const char* typeName, const char* file, int line) = 0;
    virtual void Deallocate(void* pointer) = 0;
};

class ErrorCallback
{
public:
    virtual ~ErrorCallback() = default;
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
};

class TaskManager;

// A unit of work handed to a dispatcher: `Run`, then `Release`.
class Task
{
public:
    virtual ~Task() = default;
    virtual void Run() = 0;
    virtual const char* GetName() const = 0;
    virtual void Release() {}
};

// A counted task: submitted to the task manager's dispatcher when its count drops to 0;
// `Release` drops a reference from the continuation when there is one.
class LightCpuTask : public Task
{
public:
    void SetTaskManager(TaskManager* manager) { m_TaskManager = manager; }
    void SetContinuation(LightCpuTask* continuation) { m_Continuation = continuation; }
    LightCpuTask* GetContinuation() const { return m_Continuation; }
    void SetReference(int count) { m_References.store(count); }
    void AddReference() { m_References.fetch_add(1); }
    void RemoveReference();
    int GetReference() const { return m_References.load(); }
    void Release() override;

private:
    TaskManager* m_TaskManager = nullptr;
    LightCpuTask* m_Continuation = nullptr;
    std::atomic<int> m_References{0};
};

class CpuDispatcher
{
public:
    virtual ~CpuDispatcher() = default;
    virtual void SubmitTask(Task& task) = 0;
    virtual uint32_t GetWorkerCount() const = 0;
};

class TaskManager
{
public:
    explicit TaskManager(CpuDispatcher* dispatcher) : m_Dispatcher(dispatcher) {}
    CpuDispatcher* GetDispatcher() const { return m_Dispatcher; }

private:
    CpuDispatcher* m_Dispatcher;
};

class Foundation;
class Scene;
class Joint;
enum class JointType : uint16_t;
class Actor;
class Shape;

class Material
{
public:
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float restitution = 0;
    int frictionCombine = 0;
    int restitutionCombine = 0;
    void* userData = nullptr;
    // Reference count held by shapes and by the creator.
    int references = 1;
};

// Drops the caller's reference; the material goes when no shape holds it any more.
void ReleaseMaterial(Material* material);

// Cooked collision meshes. A triangle mesh keeps, for each cooked triangle, the triangle it came
// from (`remap`).
class TriangleMesh;
class ConvexMesh;
class HeightField;

struct TriangleMeshDesc
{
    const Vec3* points = nullptr;
    uint32_t pointCount = 0;
    const uint16_t* triangles = nullptr;
    uint32_t triangleCount = 0;
    bool flipNormals = false;
};
struct ConvexMeshDesc
{
    const Vec3* points = nullptr;
    uint32_t pointCount = 0;
    uint32_t vertexLimit = 256;
};

// Where cooking writes and creation reads: the caller's streams. `Write` answers the bytes taken,
// `Read` the bytes given (fewer at the end of the data).
class OutputStream
{
public:
    virtual ~OutputStream() = default;
    virtual uint32_t Write(const void* source, uint32_t count) = 0;
};
class InputStream
{
public:
    virtual ~InputStream() = default;
    virtual uint32_t Read(void* destination, uint32_t count) = 0;
};

// The cooking parameters. The cooked format is the same for every target platform: the target is
// kept for the caller and does not change the bytes.
struct CookingParams
{
    int targetPlatform = 0;
};
CookingParams GetCookingParams();
void SetCookingParams(const CookingParams& params);

// Cooked bytes: our own format (a tag, counts, the arrays), written field by field.
bool CookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& out);
bool CookConvexMesh(const ConvexMeshDesc& desc, OutputStream& out);
bool CookTriangleMesh(const TriangleMeshDesc& desc, std::vector<uint8_t>& out);
bool CookConvexMesh(const ConvexMeshDesc& desc, std::vector<uint8_t>& out);
// Null when the data is not a valid cooked mesh of that kind (reported as invalid parameter). A
// stream is read only as far as the counts at its start say; the byte forms must hold exactly one
// mesh.
TriangleMesh* CreateTriangleMesh(InputStream& in);
ConvexMesh* CreateConvexMesh(InputStream& in);
TriangleMesh* CreateTriangleMesh(const uint8_t* bytes, size_t length);
ConvexMesh* CreateConvexMesh(const uint8_t* bytes, size_t length);
void ReleaseTriangleMesh(TriangleMesh* mesh);
void ReleaseConvexMesh(ConvexMesh* mesh);
uint32_t GetTriangleCount(const TriangleMesh& mesh);
// The source triangle of a cooked triangle; the triangle itself when out of range.
uint32_t GetTriangleRemap(const TriangleMesh& mesh, uint32_t triangle);
// The three corner positions of a cooked triangle (for the tests of the winding).
void GetTriangle(const TriangleMesh& mesh, uint32_t triangle, Vec3 corners[3]);
uint32_t GetConvexVertexCount(const ConvexMesh& mesh);
// A height field of rows x columns heights (row-major, rows along the shape's x axis). A
// tessellated field splits every cell along the diagonal from (row, column) to (row + 1,
// column + 1), an untessellated one along the other diagonal.
HeightField* CreateHeightField(const float* heights, uint32_t rows, uint32_t columns, bool tessellated = false);
void ReleaseHeightField(HeightField* field);

enum class GeometryType : int
{
    kSphere = 0,
    kCapsule = 2,
    kBox = 3,
    kConvexMesh = 4,
    kTriangleMesh = 5,
    kHeightField = 6,
};

// Capsules lie along their local x axis.
struct Geometry
{
    GeometryType type = GeometryType::kSphere;
    float radius = 0.5f;
    float halfHeight = 0;
    Vec3 halfExtents;
    Vec3 scale{1, 1, 1};
    TriangleMesh* triangleMesh = nullptr;
    ConvexMesh* convexMesh = nullptr;
    HeightField* heightField = nullptr;
    Vec3 heightFieldScale{1, 1, 1};
};

// Shape flags.
enum ShapeFlag : uint32_t
{
    kShapeSimulation = 1,
    kShapeSceneQuery = 2,
    kShapeTrigger = 4,
};

// Attribute bit the filter shader sees for a trigger.
constexpr uint32_t kFilterAttributeTrigger = 0x20;
// Pair flags: what the pair reports.
enum PairFlag : uint32_t
{
    kPairSolveContact = 1,
    kPairDetectDiscrete = 1024,
    kPairDetectContinuous = 2048,
    kPairNotifyTouchFound = 4,
    kPairNotifyTouchPersists = 8,
    kPairNotifyTouchLost = 16,
    kPairNotifyContactPoints = 512,
};
// Filter flags: 2 suppresses the pair.
constexpr uint32_t kFilterSuppress = 2;

using FilterShader = uint32_t (*)(uint32_t attributes0, const FilterData& data0, uint32_t attributes1,
                                  const FilterData& data1, uint32_t& pairFlags);

struct ContactPoint
{
    Vec3 position;
    Vec3 normal;
    Vec3 impulse;
    float separation = 0;
};

// One reported shape pair of `SimulationEventCallback::OnContact`.
struct ContactPair
{
    Shape* shapes[2] = {nullptr, nullptr};
    // Pair bits 0 / 1: shape 0 / 1 removed.
    uint32_t flags = 0;
    // kPairNotifyTouchFound, ...Persists, ...Lost.
    uint32_t events = 0;
    uint32_t pointCount = 0;
    const ContactPoint* points = nullptr;
    // At most `capacity` points are copied.
    uint32_t ExtractContacts(ContactPoint* out, uint32_t capacity) const;
};
struct ContactPairHeader
{
    Actor* actors[2] = {nullptr, nullptr};
    // Bits 0 / 1: actor removed.
    uint32_t flags = 0;
};
struct TriggerPair
{
    Shape* triggerShape = nullptr;
    Shape* otherShape = nullptr;
    // kPairNotifyTouchFound or kPairNotifyTouchLost.
    uint32_t status = 0;
    // Bits 0 / 1: trigger / other shape removed.
    uint32_t flags = 0;
};

class SimulationEventCallback
{
public:
    virtual ~SimulationEventCallback() = default;
    virtual void OnContact(const ContactPairHeader& header, const ContactPair* pairs, uint32_t count) = 0;
    virtual void OnTrigger(TriggerPair* pairs, uint32_t count) = 0;
    // The joints that broke in the step (JointKit.h), each reported once.
    virtual void OnConstraintBreak(Joint* const* joints, uint32_t count)
    {
        (void)joints;
        (void)count;
    }
};

// Query hits.
struct QueryHit
{
    Shape* shape = nullptr;
    Actor* actor = nullptr;
    Vec3 position;
    Vec3 normal;
    float distance = 0;
    float u = 0, v = 0;
    // The cooked triangle for triangle meshes, else 0xFFFFFFFF.
    uint32_t faceIndex = 0xFFFFFFFFu;
};

// Query filter flags.
enum QueryFlag : uint32_t
{
    kQueryStatic = 1,
    kQueryDynamic = 2,
    kQueryPreFilter = 4,
    kQueryPostFilter = 8,
    kQueryAnyHit = 16,
    kQueryNoBlock = 32,
};
// Hit types a query filter answers.
enum HitType : int
{
    kHitNone = 0,
    kHitTouch = 1,
    kHitBlock = 2,
};

class QueryFilterCallback
{
public:
    virtual ~QueryFilterCallback() = default;
    virtual int PreFilter(const FilterData& queryData, const Shape& shape, const Actor& actor) = 0;
    virtual int PostFilter(const QueryHit& hit) = 0;
};

struct QueryFilter
{
    FilterData data;
    uint32_t flags = kQueryStatic | kQueryDynamic;
    QueryFilterCallback* callback = nullptr;
};

class Shape
{
public:
    Actor* GetActor() const { return m_Actor; }
    const Geometry& GetGeometry() const { return m_Geometry; }
    // Rebuilds the shape's collision geometry.
    void SetGeometry(const Geometry& geometry);
    const Pose& GetLocalPose() const { return m_LocalPose; }
    void SetLocalPose(const Pose& pose);
    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags);
    const FilterData& GetSimulationFilterData() const { return m_SimulationFilter; }
    void SetSimulationFilterData(const FilterData& data);
    const FilterData& GetQueryFilterData() const { return m_QueryFilter; }
    void SetQueryFilterData(const FilterData& data) { m_QueryFilter = data; }
    Material* GetMaterial() const { return m_Material; }
    void SetMaterial(Material* material);
    void SetContactOffset(float offset);
    float GetContactOffset() const { return m_ContactOffset; }
    Pose GetWorldPose() const;
    // The world-space bounding box of the shape at its actor's pose.
    void GetWorldBounds(Vec3& min, Vec3& max) const;

    void* userData = nullptr;

    // Internal.
    struct Native;
    Native* m_Native = nullptr;
    Actor* m_Actor = nullptr;
    Geometry m_Geometry;
    Pose m_LocalPose;
    // Whether m_LocalPose is the identity (kept with it; the queries read it for every shape).
    bool m_LocalPoseIdentity = true;
    uint32_t m_Flags = kShapeSimulation | kShapeSceneQuery;
    FilterData m_SimulationFilter;
    FilterData m_QueryFilter;
    Material* m_Material = nullptr;
    float m_ContactOffset = 0.02f;
};

enum class ActorType : int
{
    kStatic = 4,
    kDynamic = 5,
};

enum BodyFlag : uint32_t
{
    kBodyKinematic = 1,
    kBodyCcd = 4,
};

enum class ForceMode : int
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kAcceleration = 3,
};

class Actor
{
public:
    ~Actor();
    ActorType GetType() const { return m_Type; }
    Scene* GetScene() const { return m_Scene; }
    Pose GetGlobalPose() const;
    void SetGlobalPose(const Pose& pose, bool wake = true);
    // Shapes are created on and owned by their actor.
    Shape* CreateShape(const Geometry& geometry, Material& material, uint32_t flags);
    void DetachShape(Shape& shape);
    uint32_t GetShapeCount() const { return uint32_t(m_Shapes.size()); }
    Shape* GetShape(uint32_t index) const { return m_Shapes[index]; }

    // Dynamic actors only (others ignore them).
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetMassSpaceInertia(const Vec3& inertia);
    Vec3 GetMassSpaceInertia() const { return m_Inertia; }
    // The centre of mass and the principal axes of the inertia in the actor's frame (dynamic
    // actors; identity at creation). The actor's pose and its shapes stay where they are.
    void SetCMassLocalPose(const Pose& pose);
    // Mass, centre of mass and principal inertia from the simulation shapes (not triggers, not
    // triangle meshes or height fields) as solids of one density; false, changing nothing, when
    // no shape counts.
    bool SetMassAndUpdateInertia(float mass);
    const Pose& GetCMassLocalPose() const { return m_CMassPose; }
    void SetLinearVelocity(const Vec3& velocity);
    Vec3 GetLinearVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 GetAngularVelocity() const;
    void AddForce(const Vec3& force, ForceMode mode);
    void AddTorque(const Vec3& torque, ForceMode mode);
    void SetLinearDamping(float damping);
    void SetAngularDamping(float damping);
    void SetGravityEnabled(bool enabled);
    bool IsGravityEnabled() const { return m_Gravity; }
    void SetBodyFlags(uint32_t flags);
    uint32_t GetBodyFlags() const { return m_BodyFlags; }
    void SetKinematicTarget(const Pose& pose);
    void SetSleepThreshold(float threshold);
    void SetSolverIterations(uint32_t positions, uint32_t velocities);
    uint32_t GetSolverPositionIterations() const { return m_SolverPositionIterations; }
    bool IsSleeping() const;
    // Cache hints for loops over many actors (no effect on the actor): the first asks for the
    // actor's native record, the second, once that record is at hand, for its body's pose and
    // state.
    void PrefetchNative() const;
    void PrefetchBody() const;
    void WakeUp();
    void PutToSleep();
    // Locks linear (bits 0-2) and angular (bits 3-5) axes.
    void SetAxisLocks(uint32_t locks);

    void* userData = nullptr;

    // Internal.
    struct Native;
    Native* m_Native = nullptr;
    Scene* m_Scene = nullptr;
    ActorType m_Type = ActorType::kStatic;
    std::vector<Shape*> m_Shapes;
    Pose m_Pose;
    float m_Mass = 1;
    Vec3 m_Inertia{1, 1, 1};
    Pose m_CMassPose;
    // Whether m_CMassPose is the identity (kept with it; the queries read it for every actor).
    bool m_CMassPoseIdentity = true;
    bool m_Gravity = true;
    uint32_t m_BodyFlags = 0;
    uint32_t m_SolverPositionIterations = 4;
};

struct SceneDesc
{
    Vec3 gravity{0, -9.81f, 0};
    FilterShader filterShader = nullptr;
    CpuDispatcher* dispatcher = nullptr;
    uint32_t flags = 0;
    float bounceThresholdVelocity = 2;
};

// Contact points kept per reported pair.
constexpr uint32_t kMaxContactPointsPerPair = 32;

class Scene
{
public:
    explicit Scene(const SceneDesc& desc);
    ~Scene();

    Actor* CreateActor(ActorType type, const Pose& pose);
    // Detaches its shapes (reporting lost touches at the next fetch) and destroys it. Its joints
    // stay but hold nothing until they are given actors again.
    void ReleaseActor(Actor* actor);
    // A joint (JointKit.h) between actor 0 and actor 1 of this scene (none: the world), with the
    // two frames; null when both are none.
    Joint* CreateJoint(JointType type, Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1);
    void ReleaseJoint(Joint* joint);
    // Every joint of the scene, in creation order.
    const std::vector<Joint*>& GetJoints() const { return m_Joints; }
    uint32_t GetActorCount(ActorType type) const;
    // Every actor of the scene, in creation order.
    const std::vector<Actor*>& GetActors() const;
    void SetGravity(const Vec3& gravity);
    Vec3 GetGravity() const { return m_Gravity; }
    void SetBounceThresholdVelocity(float velocity) { m_BounceThreshold = velocity; }
    float GetBounceThresholdVelocity() const { return m_BounceThreshold; }
    void SetSimulationEventCallback(SimulationEventCallback* callback) { m_Callback = callback; }
    SimulationEventCallback* GetSimulationEventCallback() const { return m_Callback; }
    TaskManager* GetTaskManager() { return &m_TaskManager; }
    uint32_t GetFlags() const { return m_Flags; }

    // Starts a step of `dt` on the dispatcher; `completion`, when given, gains a reference and
    // becomes the continuation of the step's task. False while a step is running.
    bool Simulate(float dt, LightCpuTask* completion);
    // Ends the step (waiting when `block`), then calls the event callback. False when no step
    // had finished.
    bool FetchResults(bool block);

    // Queries. The closest block hit, or every touch in `touches` (unsorted). False when none.
    bool Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, const QueryFilter& filter,
                 QueryHit& block, std::vector<QueryHit>* touches = nullptr) const;
    bool Overlap(const Geometry& geometry, const Pose& pose, const QueryFilter& filter,
                 std::vector<QueryHit>* touches = nullptr) const;
    bool Sweep(const Geometry& geometry, const Pose& pose, const Vec3& unitDirection, float distance,
               const QueryFilter& filter, QueryHit& block) const;
    // The shapes whose world bounds touch the box and that the filter accepts, at most
    // `capacity`. Reads only: any thread, several at once.
    uint32_t ShapesInBox(const Vec3& min, const Vec3& max, const QueryFilter& filter, Shape** out,
                         uint32_t capacity) const;
    // A ray against one shape alone. Reads only: any thread, several at once.
    bool RaycastShape(const Shape& shape, const Vec3& origin, const Vec3& unitDirection, float distance,
                      QueryHit& hit) const;

    // Internal.
    struct Native;
    Native* m_Native = nullptr;
    void StepNow(float dt);
    void ShapeRemoved(Shape& shape);
    std::vector<Joint*> m_Joints;
    std::vector<Joint*> m_BrokenJoints;

private:
    TaskManager m_TaskManager;
    SimulationEventCallback* m_Callback = nullptr;
    Vec3 m_Gravity;
    float m_BounceThreshold;
    uint32_t m_Flags;
};

// The process-wide foundation: the allocator and error callbacks every kit object uses. False
// when one exists already.
bool CreateFoundation(AllocatorCallback& allocator, ErrorCallback& errors);
void ReleaseFoundation();
bool FoundationExists();
// Reports through the foundation's error callback (nothing without one).
void ReportError(int code, const char* message, const char* file, int line);
// True when every component is finite; else reports an invalid parameter naming `what`.
bool CheckFinite(const Vec3& value, const char* what);
bool CheckFinite(float value, const char* what);
} // namespace physkit
