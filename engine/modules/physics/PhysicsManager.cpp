/*
 * Holds the one physics scene and the manager that steps it, passes its events on to game objects
 * and answers queries against it. The player loop's hooks drive a frame: true poses are restored
 * before the first fixed step, each step simulates and delivers messages, and poses are
 * interpolated after the last one. Kit callbacks only queue what they are told during a step;
 * messages go out once the step's results are in and the transforms are written. Queries share one
 * filter, which applies triggers, layers and ignored pairs.
 */
#include "engine/modules/physics/PhysicsManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/Cloth.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/Joint.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/modules/physics/WheelCollider.h"
#include "platform/kits/physics/JointKit.h"
#include "platform/kits/physics/VehicleKit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
// The kit scene lives from CreatePhysicsScene to DestroyPhysicsScene and may be null outside that
// span, so the methods here test it before use.
std::unique_ptr<physkit::Scene> gScene;
CompletionTask gMainCompletion;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t kTouchFound = physkit::kPairNotifyTouchFound;
constexpr uint32_t kTouchLost = physkit::kPairNotifyTouchLost;

void SimulateHook()
{
    // The hooks look the manager up on each call instead of keeping a pointer, so they do nothing
    // while there is no manager and follow a replaced one.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SimulateStep();
}

void InterpolateHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->InterpolateBodies();
}

// Once per rendered frame, before the cameras: the cloth step.
void ClothStepHook()
{
    RunClothStep(Nuvra::GetTimeManager().GetDeltaTime());
}

void RestorePosesHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RestoreBodyPoses();
}

Nuvra::GameObject* GameObjectOfSide(Rigidbody* body, Collider* collider)
{
    // The body takes precedence: a collider on a child object reports to the object of the body it
    // belongs to, and to its own object only when it has no body.
    if (body != nullptr)
        return body->GetGameObjectPtr();
    return collider != nullptr ? collider->GetGameObjectPtr() : nullptr;
}

Nuvra::GameObject* BodyOrColliderObject(Collider& collider)
{
    return GameObjectOfSide(collider.GetAttachedRigidbody(), &collider);
}

// The query filter of the manager's queries.
class CastFilter : public physkit::QueryFilterCallback
{
public:
    // The hit type decides how a query goes on: with kHitBlock it looks for one hit, with
    // kHitTouch it gathers the shapes it meets.
    CastFilter(int hitType, int32_t layerMask, bool hitTriggers)
        : m_HitType(hitType), m_LayerMask(uint32_t(layerMask)), m_HitTriggers(hitTriggers)
    {
    }
    int PreFilter(const physkit::FilterData& queryData, const physkit::Shape& shape, const physkit::Actor& actor) override
    {
        // The cheap flag tests come before the lookup of ignored pairs. A null userData means that
        // the actor has no Rigidbody, so the collision switch of a body cannot apply to it.
        if ((shape.GetFlags() & physkit::kShapeTrigger) != 0 && !m_HitTriggers)
            return physkit::kHitNone;
        if (auto* body = static_cast<Rigidbody*>(actor.userData); body != nullptr && !body->GetDetectCollisions())
            return physkit::kHitNone;
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager != nullptr && manager->IgnoresColliderPair(queryData, shape.GetQueryFilterData()))
            return physkit::kHitNone;
        // The low byte of word0 is the shape's layer, which selects one bit of the mask: layer 8
        // gives 1 << 8 = 0x100, so a mask of 0x100 accepts layer 8 and nothing else.
        const uint32_t layer = shape.GetQueryFilterData().word0 & 0xFF;
        return (m_LayerMask & (1u << layer)) != 0 ? m_HitType : physkit::kHitNone;
    }
    // A hit at distance 0 is dropped, so a shape that the query already touches at its start is
    // not reported by way of this filter step.
    int PostFilter(const physkit::QueryHit& hit) override { return hit.distance > 0 ? m_HitType : physkit::kHitNone; }

private:
    int m_HitType;
    uint32_t m_LayerMask;
    bool m_HitTriggers;
};

physkit::QueryFilter MakeFilter(CastFilter& callback, uint32_t flags)
{
    physkit::QueryFilter filter;
    filter.flags = flags;
    // The filter keeps a bare pointer, so the callback object must live until the query returns;
    // the callers hold it as a local.
    filter.callback = &callback;
    return filter;
}

float RayDistance(float maxDistance)
{
    // Positive infinity becomes the largest finite float, which the ray queries pass to the kit;
    // other values, including negative ones, go through unchanged. The sweeps do not use this
    // helper.
    return std::isinf(maxDistance) && maxDistance > 0 ? std::numeric_limits<float>::max() : maxDistance;
}

void FillHit(const physkit::QueryHit& kit, RaycastHit& hit)
{
    hit.point = FromKit(kit.position);
    hit.normal = FromKit(kit.normal);
    hit.distance = kit.distance;
    hit.u = kit.u;
    hit.v = kit.v;
    hit.collider = kit.shape != nullptr ? static_cast<Collider*>(kit.shape->userData) : nullptr;
    // -1 stands for "no triangle". A triangle mesh hit with a valid face replaces it by the entry
    // that the mesh's remap table holds for the kit's own triangle number.
    hit.faceIndex = -1;
    if (kit.shape != nullptr && kit.shape->GetGeometry().type == physkit::GeometryType::kTriangleMesh &&
        kit.shape->GetGeometry().triangleMesh != nullptr && kit.faceIndex != 0xFFFFFFFFu)
        hit.faceIndex = int32_t(physkit::GetTriangleRemap(*kit.shape->GetGeometry().triangleMesh, kit.faceIndex));
}

// The capsule between two points: the kit's capsule lies along its x axis.
void CapsuleBetween(const Vector3f& p1, const Vector3f& p2, float radius, physkit::Geometry& geometry,
                    physkit::Pose& pose)
{
    // The two points are the centres of the end caps, so the half height is half their distance
    // and the radius comes on top. Points (0,0,0) and (0,2,0) with radius 0.5 give half height 1,
    // centre (0,1,0) and a total length of 3.
    const Vector3f d = p2 - p1;
    const float length = Magnitude(d);
    geometry.type = physkit::GeometryType::kCapsule;
    geometry.radius = radius;
    geometry.halfHeight = length * 0.5f;
    pose.p = ToKit((p1 + p2) * 0.5f);
    // Catches a direction along negative x, where the formula below would divide by a length near
    // zero; a half turn about z serves instead. Two equal points also land here, and with a half
    // height of 0 the capsule is a sphere, which SphereCast builds on.
    if (length + d.x < 1e-4f)
        pose.q = physkit::Quat{0, 0, 1, 0};
    else
    {
        // The shortest turn from the x axis to d: the cross product of the two as the vector part,
        // and length plus dot product as w. For d = (0,2,0) this is (0,0,2,2), normalised
        // (0,0,0.707,0.707), a quarter turn about z that takes x to y.
        Quaternionf q(0, -d.z, d.y, length + d.x);
        const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        pose.q = physkit::Quat{q.x / n, q.y / n, q.z / n, q.w / n};
    }
}
} // namespace

// ---- Scene ----

physkit::Scene* GetPhysicsScene()
{
    return gScene.get();
}

PhysicsManager* GetPhysicsManagerPtr()
{
    // Null while no manager is registered in the context. GetPhysicsManager dereferences the
    // result untested, so it is for callers that know the manager exists.
    return static_cast<PhysicsManager*>(GetManagerFromContext(ManagerContext::kPhysicsManager));
}

PhysicsManager& GetPhysicsManager()
{
    return *GetPhysicsManagerPtr();
}

void CreatePhysicsScene(bool adaptiveForce)
{
    // These are starting values, since the kit comes up in a class hook before any manager has
    // loaded. OnAfterLoad later replaces the gravity, the bounce threshold and the default
    // material with the manager's settings.
    physkit::SceneDesc desc;
    desc.gravity = physkit::Vec3{0, -9.81f, 0};
    desc.filterShader = &PhysicsSimulationFilterShader;
    desc.dispatcher = &GetPhysicsDispatcher();
    // Adaptive force is fixed when the scene is made: the flags are 4 without it and 20 with it. A
    // changed setting therefore takes effect when RecreateSceneIfEmpty builds the next scene.
    desc.flags = 4 | (adaptiveForce ? 0x10u : 0u);
    desc.bounceThresholdVelocity = 2;
    gScene = std::make_unique<physkit::Scene>(desc);
    if (physkit::Material* material = GetDefaultKitMaterial())
    {
        material->staticFriction = 1;
        material->dynamicFriction = 1;
        material->restitution = 0.01f;
    }
    GetPlayerLoopHooks().physicsFixedStep = &SimulateHook;
    GetPlayerLoopHooks().physicsAfterFixedSteps = &InterpolateHook;
    GetPlayerLoopHooks().physicsBeforeFirstFixedStep = &RestorePosesHook;
    GetPlayerLoopHooks().physicsBeforeRender = &ClothStepHook;
}

void DestroyPhysicsScene()
{
    // The hooks are cleared even when there is no scene, and before anything is released, so the
    // player loop cannot step a scene that is being taken down.
    GetPlayerLoopHooks().physicsFixedStep = nullptr;
    GetPlayerLoopHooks().physicsAfterFixedSteps = nullptr;
    GetPlayerLoopHooks().physicsBeforeFirstFixedStep = nullptr;
    GetPlayerLoopHooks().physicsBeforeRender = nullptr;
    if (gScene == nullptr)
        return;
    // Cloth and vehicles go while the scene still exists. ReleaseAllVehicles also makes the wheels
    // and bodies drop their vehicle pointers.
    DestroyClothScene();
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ReleaseAllVehicles();
    // Components still alive lose their kit objects with the scene.
    for (physkit::Actor* actor : gScene->GetActors())
    {
        // Shapes, actors and joints point back to their components through userData. Each
        // component has to drop its kit pointer before the reset below, or it would keep the
        // address of a freed object.
        for (uint32_t i = 0; i < actor->GetShapeCount(); ++i)
            if (auto* collider = static_cast<Collider*>(actor->GetShape(i)->userData))
                collider->ForgetShape();
        if (auto* body = static_cast<Rigidbody*>(actor->userData))
            body->ForgetActor();
    }
    for (physkit::Joint* kitJoint : gScene->GetJoints())
        if (auto* joint = static_cast<Joint*>(kitJoint->userData))
            joint->ForgetKitJoint();
    gScene.reset();
}

uint32_t PhysicsSimulationFilterShader(uint32_t attributes0, const physkit::FilterData& data0, uint32_t attributes1,
                                       const physkit::FilterData& data1, uint32_t& pairFlags)
{
    // Called by the kit for a pair of shapes to decide whether they interact and which events they
    // raise. The filter words carry all it needs: word0 the layer and requested flags, word1 and
    // word3 the collider's address, word2 further bits.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool layersIgnored =
        manager != nullptr && manager->GetIgnoreLayerCollision(int(data0.word0 & 0xFF), int(data1.word0 & 0xFF));
    const bool pairIgnored = manager != nullptr && manager->IgnoresColliderPair(data0, data1);
    // Suppression wins over every flag requested below: bit 16 in word2 of either shape, an
    // ignored pair of layers or an ignored pair of colliders is enough on its own.
    if ((data0.word2 & 16) != 0 || layersIgnored || pairIgnored || (data1.word2 & 16) != 0)
        return physkit::kFilterSuppress;
    // The 16 bits above the layer byte are the pair flags a shape asks for, and one side's wish is
    // enough for both. A word0 of 0x140A means layer 10 and requested flags 0x14.
    const uint32_t requested = ((data0.word0 | data1.word0) >> 8) & 0xFFFF;
    const bool trigger = ((attributes0 | attributes1) & physkit::kFilterAttributeTrigger) != 0;
    pairFlags = trigger ? requested | 20 : requested | 1025;
    // Tests whether a bit on one side meets the bit two places higher on the other, in either
    // direction. With word2 values 4 and 1, 4 >> 2 = 1 matches the 1 and the flags are added; with
    // 4 and 4 nothing matches. The mask leaves bits 2 and 3 of the result out.
    if ((((data0.word2 >> 2) & data1.word2) | ((data1.word2 >> 2) & data0.word2)) & 0x3FF3)
        pairFlags |= 2049;
    return 0;
}

// ---- Manager ----

PhysicsManager::PhysicsManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Gravity(0, -9.81f, 0), m_DefaultMaterial(0), m_BounceThreshold(2),
      m_SleepThreshold(0.005f), m_DefaultContactOffset(0.01f), m_SolverIterationCount(6), m_QueriesHitTriggers(true),
      m_EnableAdaptiveForce(false), m_LayerCollisionMatrix(32, kAllLayers)
{
    // Room for 128 hits up front, so that usual RaycastAll calls need not grow the vector.
    m_RaycastAllHits.reserve(128);
}

PhysicsManager::~PhysicsManager()
{
    // Another manager may have taken over as the scene's callback by now, so the callback is
    // cleared only if it is still this object.
    if (gScene != nullptr && gScene->GetSimulationEventCallback() == this)
        gScene->SetSimulationEventCallback(nullptr);
}

void PhysicsManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::GlobalGameManager::kClassID, &Nuvra::GlobalGameManager::RegisterClassRecord,
                          "PhysicsManager", int32_t(sizeof(PhysicsManager)), &ProduceObjectOfClass<PhysicsManager>,
                          false);
}

void PhysicsManager::InitializeClass()
{
    InitializePhysicsKit();
}

void PhysicsManager::CleanupClass()
{
    CleanupPhysicsKit();
}

void PhysicsManager::OnAfterLoad(int mode)
{
    GlobalGameManager::OnAfterLoad(mode);
    // Pushes the loaded settings into the scene. It also runs at the end of RecreateSceneIfEmpty,
    // because a new scene starts with the built-in values again.
    if (!GetPxPhysics() || gScene == nullptr)
        return;
    gScene->SetSimulationEventCallback(this);
    gScene->SetGravity(ToKit(m_Gravity));
    gScene->SetBounceThresholdVelocity(m_BounceThreshold);
    // The default material is shared by the whole kit, so a manager that is not the registered one
    // must leave it alone.
    if (GetPhysicsManagerPtr() == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::SetCollidersReceiveTransformChanges(bool on)
{
    // Switched off around the manager's own pose writes in InterpolateBodies and SimulateStep.
    // Those poses come from the kit, so they must not return to the colliders as if the game had
    // moved the objects. Each switch-off needs its matching switch-on.
    m_ColliderTransformMessages.Set(kOnTransformChanged.messageID, on);
    m_CollidersReceiveTransformChanges = on;
}

bool PhysicsManager::RecreateSceneIfEmpty()
{
    if (!GetPxPhysics() || gScene == nullptr)
        return false;
    // The pairs are keyed by shape addresses, which mean nothing in another scene. They are
    // dropped before the actor count is looked at, so this happens even when the scene is kept.
    m_StayPairs.clear();
    m_InsidePairs.clear();
    gScene->FetchResults(true);
    // One dynamic or static actor is enough to keep the scene, because replacing it would take
    // away the kit objects of live components.
    if (gScene->GetActorCount(physkit::ActorType::kDynamic) != 0 ||
        gScene->GetActorCount(physkit::ActorType::kStatic) != 0)
        return false;
    DynamicArray<Nuvra::Object*> materials(kMemTempAlloc);
    FindObjectsOfClass(PhysicMaterial::kClassID, materials, true);
    // The materials let go of their kit objects before the old scene goes and make new ones
    // through OnAfterLoad once the new scene stands. The order release, destroy, create, reload
    // matters.
    for (Nuvra::Object* material : materials)
        static_cast<PhysicMaterial*>(material)->ReleaseKitMaterial();
    gScene->SetSimulationEventCallback(nullptr);
    DestroyPhysicsScene();
    CreatePhysicsScene(m_EnableAdaptiveForce);
    gScene->SetSimulationEventCallback(this);
    for (Nuvra::Object* material : materials)
        material->OnAfterLoad(0);
    OnAfterLoad(0);
    return true;
}

void PhysicsManager::Reset()
{
    GlobalGameManager::Reset();
    if (!GetPxPhysics())
        return;
    // Without the kit the method has returned above, so the settings then stay as they are.
    m_Gravity = Vector3f(0, -9.81f, 0);
    m_BounceThreshold = 2;
    m_LayerCollisionMatrix.assign(32, kAllLayers);
    m_SolverIterationCount = 6;
    m_StayPairs.clear();
    m_InsidePairs.clear();
}

void PhysicsManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferVector3f(transfer, "m_Gravity", m_Gravity, 0x800);
    TransferPPtr(transfer, "m_DefaultMaterial", "PPtr<PhysicMaterial>", m_DefaultMaterial, 0x800);
    // A remapping pass deals with object references alone, so it can end after the material
    // pointer; the plain values below hold no reference.
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_BounceThreshold", m_BounceThreshold, 0x800);
    // The next three values pass through locals, so that what is read can be checked before it
    // reaches the members.
    float sleep = m_SleepThreshold;
    TransferField(transfer, "m_SleepThreshold", sleep);
    float offset = m_DefaultContactOffset;
    TransferField(transfer, "m_DefaultContactOffset", offset);
    int32_t iterations = m_SolverIterationCount;
    TransferField(transfer, "m_SolverIterationCount", iterations);
    // Data of version 1 or older stores this setting under its earlier name. The old name is used
    // only when reading, so writing uses the new one.
    const char* triggersName =
        transfer.IsReading() && transfer.IsStoredVersionAtMost(1) ? "m_RaycastsHitTriggers" : "m_QueriesHitTriggers";
    TransferField(transfer, triggersName, m_QueriesHitTriggers);
    TransferField(transfer, "m_EnableAdaptiveForce", m_EnableAdaptiveForce);
    // The bools leave the stream at an odd offset; the alignment brings it back to a boundary
    // before the array.
    transfer.Align();
    TransferArrayField(transfer, "m_LayerCollisionMatrix", m_LayerCollisionMatrix, 1);
    if (!transfer.IsReading())
        return;
    if (GetPxPhysics())
    {
        m_SleepThreshold = sleep;
        // Stored counts are forced into 1 to 100: a stored 0 becomes 1 and 250 becomes 100.
        m_SolverIterationCount = std::clamp(iterations, 1, 100);
    }
    // Goes through the setter, so a stored offset of zero or less is reported and the old one
    // stays. An unchanged offset skips the call.
    if (offset != m_DefaultContactOffset)
        SetDefaultContactOffset(offset);
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    // A NaN or infinite component is refused before either the member or the scene changes, so the
    // two stay in step.
    if (!physkit::CheckFinite(ToKit(gravity), "PhysicsManager::SetGravity"))
        return;
    m_Gravity = gravity;
    if (gScene != nullptr)
        gScene->SetGravity(ToKit(gravity));
}

void PhysicsManager::SetDefaultContactOffset(float offset)
{
    if (!GetPxPhysics())
        return;
    // Written as a negated comparison so that NaN is refused too; `offset <= 0` would let it
    // through.
    if (!(offset > 0))
    {
        NUVRA_ERROR_MSG("The default contact offset must be greater than zero");
        return;
    }
    m_DefaultContactOffset = offset;
}

void PhysicsManager::ApplyDefaultMaterial()
{
    physkit::Material* kit = GetDefaultKitMaterial();
    if (kit == nullptr)
        return;
    // The ID may name no object or one of another class, and the cast then gives null. In that
    // case the shared material gets the built-in friction of 0.6 and no bounce.
    if (auto* material = dynamic_cast<PhysicMaterial*>(Nuvra::Object::IDToPointer(m_DefaultMaterial)))
    {
        material->ApplyToDefaultKitMaterial();
        return;
    }
    kit->dynamicFriction = 0.6f;
    kit->staticFriction = 0.6f;
    kit->restitution = 0;
}

bool PhysicsManager::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
    {
        NUVRA_ERROR_MSG(Format("layer numbers must be between 0 and %d", 31).c_str());
        return false;
    }
    // A matrix loaded from data can have fewer than 32 rows. A missing row counts as "collides
    // with everything", which is also what IgnoreLayerCollision fills in.
    if (size_t(layerA) >= m_LayerCollisionMatrix.size())
        return false;
    // A set bit means that the two layers collide, so a clear bit means ignored.
    return (m_LayerCollisionMatrix[size_t(layerA)] & (1u << layerB)) == 0;
}

void PhysicsManager::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
    {
        NUVRA_ERROR_MSG(Format("layer numbers must be between 0 and %d", 31).c_str());
        return;
    }
    // Brings a short matrix to 32 rows first, so that both row indices below are valid. New rows
    // have all bits set and ignore nothing.
    m_LayerCollisionMatrix.resize(32, kAllLayers);
    // Both halves of the matrix are written, since GetIgnoreLayerCollision reads only the row of
    // its first layer. Ignoring layers 3 and 8 clears bit 8 in row 3 (0xFFFFFEFF) and bit 3 in row
    // 8 (0xFFFFFFF7).
    auto set = [&](int row, int bit) {
        if (ignore)
            m_LayerCollisionMatrix[size_t(row)] &= ~(1u << bit);
        else
            m_LayerCollisionMatrix[size_t(row)] |= 1u << bit;
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool PhysicsManager::IgnoresColliderPair(const physkit::FilterData& a, const physkit::FilterData& b) const
{
    // A collider's address is split over two 32-bit words of the filter data. If either side has
    // no collider the pair is not ignored; otherwise the first collider is asked about the second.
    const Collider* first = Collider::JoinPointer(a.word1, a.word3);
    const Collider* second = Collider::JoinPointer(b.word1, b.word3);
    return first != nullptr && second != nullptr && first->IgnoresCollider(second);
}

// ---- Step ----

void PhysicsManager::AddRigidbodyToDepthList(int depth, Rigidbody& body)
{
    // The lists run from 0 to 63: a depth of 70 is reported and stored at 63, and a negative depth
    // goes to 0.
    if (depth >= 63)
    {
        NUVRA_ERROR_MSG("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = 63;
    }
    // Removing first keeps a body in one list at most, even when its depth changed. The removal
    // searches all lists, so the caller need not know the old depth.
    RemoveRigidbodyFromDepthList(body);
    m_DepthLists[std::max(depth, 0)].push_back(&body);
}

void PhysicsManager::RemoveRigidbodyFromDepthList(Rigidbody& body)
{
    for (std::vector<Rigidbody*>& list : m_DepthLists)
        list.erase(std::remove(list.begin(), list.end(), &body), list.end());
}

void PhysicsManager::AddInterpolatedBody(Rigidbody& body)
{
    // A body is listed once at most, so repeated calls do no harm; otherwise it would be
    // interpolated twice a frame.
    if (std::find(m_InterpolatedBodies.begin(), m_InterpolatedBodies.end(), &body) == m_InterpolatedBodies.end())
        m_InterpolatedBodies.insert(m_InterpolatedBodies.begin(), &body);
}

void PhysicsManager::RemoveInterpolatedBody(Rigidbody& body)
{
    m_InterpolatedBodies.erase(std::remove(m_InterpolatedBodies.begin(), m_InterpolatedBodies.end(), &body),
                               m_InterpolatedBodies.end());
}

void PhysicsManager::RestoreBodyPoses()
{
    // Interpolation leaves transforms at poses between two steps. Before the next fixed step they
    // return to the kit's poses, so that game code in the step sees the simulated state. The
    // silent setter is used because nothing has really moved.
    for (Rigidbody* body : m_InterpolatedBodies)
    {
        physkit::Actor* actor = body->GetActor();
        if (actor == nullptr || actor->IsSleeping() || body->GetTransformPtr() == nullptr)
            continue;
        const physkit::Pose pose = actor->GetGlobalPose();
        body->GetTransform().SetPositionAndRotationSilently(FromKit(pose.p), FromKit(pose.q));
    }
}

void PhysicsManager::InterpolateBodies()
{
    const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    if (time == nullptr || m_InterpolatedBodies.empty())
        return;
    // The time since the last fixed step as a share of the step. With a step of 0.02, a current
    // time of 1.03 and a fixed time of 1.02, elapsed is 0.01 and the factor 0.5. A step of 0 gives
    // factor 1, the newest pose.
    const float elapsed = float(time->GetCurTime()) - float(time->GetFixedTime().m_CurFrameTime);
    const float step = time->GetFixedDeltaTime();
    const float factor = step > 0 ? std::clamp(elapsed / step, 0.0f, 1.0f) : 1.0f;
    SetCollidersReceiveTransformChanges(false);
    for (Rigidbody* body : m_InterpolatedBodies)
    {
        Rigidbody::InterpolationRecord* record = body->GetInterpolationRecord();
        physkit::Actor* actor = body->GetActor();
        // Sleeping bodies keep the pose they have. A record marked skip holds its body out until
        // SimulateStep clears the mark.
        if (record == nullptr || record->skip || actor == nullptr || actor->IsSleeping() ||
            body->GetTransformPtr() == nullptr)
            continue;
        const physkit::Pose pose = actor->GetGlobalPose();
        const Vector3f position = FromKit(pose.p);
        const Quaternionf rotation = FromKit(pose.q);
        // Mode 2 looks ahead from the newest pose using the body's velocities; other modes blend
        // from the pose saved before the step to the newest one and so show the body slightly
        // late.
        if (body->GetInterpolation() == 2)
        {
            const Vector3f omega = FromKit(actor->GetAngularVelocity());
            const float speed = Magnitude(omega);
            Quaternionf delta(0, 0, 0, 1);
            if (speed > 1e-5f)
            {
                // A quaternion takes half the angle. At 2 radians per second over 0.01 seconds the
                // body turns 0.02, so half is 0.01. Speeds of 1e-5 or less keep the identity,
                // which avoids dividing by almost zero.
                const float half = elapsed * speed * 0.5f;
                const Vector3f axis = omega / speed * std::sin(half);
                delta = NormalizeSafe(Quaternionf(axis.x, axis.y, axis.z, std::cos(half)));
            }
            body->GetTransform().SetPositionAndRotation(position + FromKit(actor->GetLinearVelocity()) * elapsed,
                                                        NormalizeSafe(delta * rotation));
        }
        else
            body->GetTransform().SetPositionAndRotation(position * factor + record->previousPosition * (1 - factor),
                                                        Slerp(record->previousRotation, rotation, factor));
    }
    SetCollidersReceiveTransformChanges(true);
}

void PhysicsManager::TrackTriggerStayForCollider(Collider& collider)
{
    // Copies pairs that are already overlapping into the stay map, so that a receiver which starts
    // to want stay messages gets them without leaving and entering again. The inside entry
    // remains, and an exit erases the key from both maps.
    for (const auto& [key, value] : m_InsidePairs)
        if (value.trigger == &collider || value.other == &collider)
            m_StayPairs[key] = TriggerPairValue{1, value.trigger, value.other};
}

void PhysicsManager::TrackTriggerStayForBody(Rigidbody& body)
{
    for (const auto& [key, value] : m_InsidePairs)
        if (value.trigger->GetAttachedRigidbody() == &body || value.other->GetAttachedRigidbody() == &body)
            m_StayPairs[key] = TriggerPairValue{1, value.trigger, value.other};
}

void PhysicsManager::ForgetTriggerPairsOfCollider(Collider& collider)
{
    // Taking the iterator that erase returns keeps the loop valid, as the erased one may not be
    // advanced.
    for (auto it = m_InsidePairs.begin(); it != m_InsidePairs.end();)
        it = it->second.trigger == &collider || it->second.other == &collider ? m_InsidePairs.erase(it) : ++it;
}

void PhysicsManager::ForgetTriggerPairsOfBody(Rigidbody& body)
{
    for (auto it = m_InsidePairs.begin(); it != m_InsidePairs.end();)
        it = it->second.trigger->GetAttachedRigidbody() == &body || it->second.other->GetAttachedRigidbody() == &body
                 ? m_InsidePairs.erase(it)
                 : ++it;
}

void PhysicsManager::OnTrigger(physkit::TriggerPair* pairs, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const physkit::TriggerPair& pair = pairs[i];
        const ShapeKey key(pair.triggerShape, pair.otherShape);
        // Such a pair is forgotten at once and queues no event, so no exit message follows. It
        // must not reach the queue below, which stores collider pointers.
        if ((pair.flags & 3) != 0)
        {
            m_StayPairs.erase(key);
            m_InsidePairs.erase(key);
            continue;
        }
        // Only queued here: receivers could change the scene, and this runs inside the kit's
        // callback. DeliverTriggerEvents sends the messages after the bodies are written back.
        m_TriggerEvents.push_back(TriggerEvent{pair.status, static_cast<Collider*>(pair.triggerShape->userData),
                                               static_cast<Collider*>(pair.otherShape->userData)});
    }
}

void PhysicsManager::OnContact(const physkit::ContactPairHeader& header, const physkit::ContactPair* pairs,
                               uint32_t count)
{
    // The flags of the header speak for both actors, so the whole report is dropped; the same test
    // on a single pair drops just that pair.
    if ((header.flags & 3) != 0 || count == 0)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        const physkit::ContactPair& pair = pairs[i];
        if ((pair.flags & 3) != 0)
            continue;
        Collision& record = m_Collisions.emplace_back();
        record.events = int32_t(pair.events);
        record.bodyA = header.actors[0] != nullptr ? static_cast<Rigidbody*>(header.actors[0]->userData) : nullptr;
        record.bodyB = header.actors[1] != nullptr ? static_cast<Rigidbody*>(header.actors[1]->userData) : nullptr;
        record.colliderA = pair.shapes[0] != nullptr ? static_cast<Collider*>(pair.shapes[0]->userData) : nullptr;
        record.colliderB = pair.shapes[1] != nullptr ? static_cast<Collider*>(pair.shapes[1]->userData) : nullptr;
        // A fixed buffer limits the contacts of a record. The impulse is the sum over the points
        // taken out here, so points beyond the limit do not count in it.
        physkit::ContactPoint points[Collision::kMaxContactPoints];
        const uint32_t extracted = pair.ExtractContacts(points, Collision::kMaxContactPoints);
        for (uint32_t p = 0; p < extracted; ++p)
        {
            record.contacts.push_back(ContactPointRecord{record.colliderA, record.colliderB,
                                                         FromKit(points[p].position), FromKit(points[p].normal)});
            record.impulse += FromKit(points[p].impulse);
        }
        // Actors that are missing or not dynamic count as standing still. The result is A minus B:
        // A at (3,0,0) against a static B gives (3,0,0), and against a B at (-1,0,0) it gives
        // (4,0,0).
        auto velocity = [](physkit::Actor* actor) {
            return actor != nullptr && actor->GetType() == physkit::ActorType::kDynamic
                       ? FromKit(actor->GetLinearVelocity())
                       : Vector3f(0, 0, 0);
        };
        record.relativeVelocity = velocity(header.actors[0]) - velocity(header.actors[1]);
    }
}

void PhysicsManager::SimulateStep()
{
    if (const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr())
        SimulateStep(time->GetFixedDeltaTime());
}

void PhysicsManager::QueueColliderMessage(Collider& collider, const char* message)
{
    // A collider has one waiting message at most, and a new one replaces the old. The instance ID
    // is kept, not the pointer, so the collider may be destroyed before the report.
    ForgetColliderMessage(collider);
    m_ColliderMessages.insert(m_ColliderMessages.begin(), {collider.GetInstanceID(), message});
}

void PhysicsManager::ForgetColliderMessage(Collider& collider)
{
    const int32_t id = collider.GetInstanceID();
    m_ColliderMessages.erase(std::remove_if(m_ColliderMessages.begin(), m_ColliderMessages.end(),
                                            [id](const auto& entry) { return entry.first == id; }),
                             m_ColliderMessages.end());
}

void PhysicsManager::ReportQueuedColliderMessages()
{
    // The list is moved out before reporting, so a message queued meanwhile waits for the next
    // step and cannot disturb the loop. The clear gives the moved-from vector a known state.
    std::vector<std::pair<int32_t, std::string>> messages = std::move(m_ColliderMessages);
    m_ColliderMessages.clear();
    for (const auto& [id, text] : messages)
    {
        auto* collider = dynamic_cast<Collider*>(Nuvra::Object::IDToPointer(id));
        if (collider == nullptr)
            continue;
        const std::string message = text + " " + collider->GetContextText();
        ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, collider->GetGameObjectInstanceID());
    }
}

void PhysicsManager::SimulateStep(float dt)
{
    // Runs before the tests below, so waiting messages are reported even when there is no scene to
    // step or dt is 0.
    ReportQueuedColliderMessages();
    // The negated comparison refuses zero, negative and NaN times alike.
    if (!GetPxPhysics() || gScene == nullptr || !(dt > 0))
        return;
    gScene->SetSimulationEventCallback(this);
    // Saves the pose each mode 1 body has before the step; InterpolateBodies blends from it to the
    // pose after the step. Clearing skip lets bodies that were held out take part again.
    for (Rigidbody* body : m_InterpolatedBodies)
        if (Rigidbody::InterpolationRecord* record = body->GetInterpolationRecord())
        {
            record->skip = false;
            if (body->GetInterpolation() == 1 && body->GetActor() != nullptr)
            {
                const physkit::Pose pose = body->GetActor()->GetGlobalPose();
                record->previousPosition = FromKit(pose.p);
                record->previousRotation = FromKit(pose.q);
            }
        }
    // Vehicles come first, so that what they do to their bodies enters this step and not the next
    // one.
    UpdateVehicles(dt);
    SimulateAndWait(*gScene, dt, gMainCompletion);
    m_SimulationTime += dt;
    // The transforms are written before any message goes out, so receivers see the positions after
    // the step.
    SetCollidersReceiveTransformChanges(false);
    WriteBackBodies();
    SetCollidersReceiveTransformChanges(true);
    // Handlers may destroy what they were told about only at the end of the frame.
    const bool disallowed = IsImmediateDestroyDisallowed();
    // The delivery methods hold raw pointers to colliders and bodies, which an immediate destroy
    // would leave dangling. The earlier setting is restored afterwards, in case the caller had
    // already forbidden it.
    SetImmediateDestroyDisallowed(true);
    // Enter and exit come before stay, so a pair that is put in the stay map now gets its first
    // stay message in the same step as its enter.
    DeliverTriggerEvents();
    DeliverTriggerStays();
    DeliverCollisions();
    DeliverJointBreaks();
    SetImmediateDestroyDisallowed(disallowed);
}

void PhysicsManager::ForgetShapeInWheelResults(const Collider& collider)
{
    const physkit::Shape* shape = collider.GetShape();
    if (shape == nullptr)
        return;
    for (const auto& [vehicle, body] : m_Vehicles)
    {
        if (vehicle == nullptr || body == nullptr)
            continue;
        // The wheel results outlive the query that filled them. Without this the wheels would
        // still point to a shape about to vanish; marking them as in the air makes the result
        // agree with having no hit.
        for (physkit::WheelQueryResult& result : body->GetWheelQueryResults())
            if (result.hitShape == shape)
            {
                result.hitShape = nullptr;
                result.hitActor = nullptr;
                result.isInAir = true;
            }
    }
}

int PhysicsManager::AddVehicle(physkit::Vehicle* vehicle, Rigidbody* body)
{
    // The index returned is the vehicle's handle until its removal, so entries never move. The
    // first empty slot is reused: with slots 0 and 2 taken, the new vehicle gets 1.
    for (size_t i = 0; i < m_Vehicles.size(); ++i)
        if (m_Vehicles[i].first == nullptr)
        {
            m_Vehicles[i] = {vehicle, body};
            return int(i);
        }
    m_Vehicles.emplace_back(vehicle, body);
    return int(m_Vehicles.size() - 1);
}

void PhysicsManager::RemoveVehicle(physkit::Vehicle* vehicle, int index)
{
    // The slot is cleared only if it still holds this vehicle, so an outdated index cannot remove
    // another one.
    if (index >= 0 && size_t(index) < m_Vehicles.size() && m_Vehicles[size_t(index)].first == vehicle)
        m_Vehicles[size_t(index)] = {nullptr, nullptr};
    // UpdateVehicles uses the indices in this list without a range test, so the index has to leave
    // it before the tail is cut off below.
    m_ChangedVehicles.erase(std::remove(m_ChangedVehicles.begin(), m_ChangedVehicles.end(), index),
                            m_ChangedVehicles.end());
    // Only empty slots at the end are cut, because the indices of the rest must hold. With slot 1
    // already empty, removing the vehicle in slot 2 leaves slot 0 alone.
    while (!m_Vehicles.empty() && m_Vehicles.back().first == nullptr)
        m_Vehicles.pop_back();
}

void PhysicsManager::MarkVehicleChanged(int index)
{
    // An index outside the list is ignored and a repeated one is kept once, so the wheels are
    // refreshed once per step.
    if (index >= 0 && size_t(index) < m_Vehicles.size() &&
        std::find(m_ChangedVehicles.begin(), m_ChangedVehicles.end(), index) == m_ChangedVehicles.end())
        m_ChangedVehicles.push_back(index);
}

int PhysicsManager::GetVehicleCount() const
{
    return int(std::count_if(m_Vehicles.begin(), m_Vehicles.end(), [](const auto& v) { return v.first != nullptr; }));
}

void PhysicsManager::UpdateVehicles(float dt)
{
    // Wheels of changed vehicles refresh their layers before the wheel queries below make use of
    // them.
    for (int index : m_ChangedVehicles)
        if (physkit::Vehicle* vehicle = m_Vehicles[size_t(index)].first)
            for (uint32_t i = 0; i < vehicle->GetWheelCount(); ++i)
                if (auto* wheel = static_cast<WheelCollider*>(vehicle->GetWheelUserData(i)))
                    wheel->LayersChanged();
    m_ChangedVehicles.clear();
    if (gScene == nullptr)
        return;
    std::vector<physkit::Vehicle*> vehicles;
    std::vector<physkit::WheelQueryResult*> results;
    // The two arrays run in parallel, one result pointer per vehicle. A body whose result array is
    // shorter than the wheel count is left out, since the kit gets no size with which to check it.
    for (const auto& [vehicle, body] : m_Vehicles)
        if (vehicle != nullptr && body != nullptr && body->GetWheelQueryResults().size() >= vehicle->GetWheelCount())
        {
            vehicles.push_back(vehicle);
            results.push_back(body->GetWheelQueryResults().data());
        }
    if (!vehicles.empty())
        physkit::UpdateVehicles(*gScene, dt, vehicles.data(), results.data(), uint32_t(vehicles.size()));
}

void PhysicsManager::ReleaseAllVehicles()
{
    // The list is emptied first, so that any call back into the manager from the wheels or bodies
    // finds no vehicle to remove a second time.
    std::vector<std::pair<physkit::Vehicle*, Rigidbody*>> vehicles = std::move(m_Vehicles);
    m_Vehicles.clear();
    m_ChangedVehicles.clear();
    for (const auto& [vehicle, body] : vehicles)
    {
        if (vehicle == nullptr)
            continue;
        for (uint32_t i = 0; i < vehicle->GetWheelCount(); ++i)
            if (auto* wheel = static_cast<WheelCollider*>(vehicle->GetWheelUserData(i)))
                wheel->ForgetWheel();
        if (body != nullptr)
            body->SetVehicle(nullptr, -1);
        // Freed last, because the wheels are reached through the vehicle's own user data.
        physkit::FreeVehicle(vehicle);
    }
}

void PhysicsManager::OnConstraintBreak(physkit::Joint* const* joints, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (auto* joint = static_cast<Joint*>(joints[i]->userData))
            if (Nuvra::Object::IDToPointer(joint->GetInstanceID()) == joint)
                m_BrokenJoints.push_back(joint->GetInstanceID());
}

void PhysicsManager::DeliverJointBreaks()
{
    std::vector<int32_t> broken = std::move(m_BrokenJoints);
    m_BrokenJoints.clear();
    for (int32_t id : broken)
    {
        auto* joint = dynamic_cast<Joint*>(Nuvra::Object::IDToPointer(id));
        if (joint == nullptr || joint->GetGameObjectPtr() == nullptr)
            continue;
        if (joint->GetGameObject().IsActiveInHierarchy())
        {
            Vector3f linear, angular;
            joint->GetConstraintForce(linear, angular);
            // The message carries the size of the linear force alone: (3,4,0) arrives as 5, and
            // the torque is not passed on.
            MessageData data = MessageData::FromFloat(kMessageArgumentFloat, Magnitude(linear));
            joint->GetGameObject().SendMessage(kOnJointBreak, data);
        }
        // A receiver may have destroyed the joint already.
        joint = dynamic_cast<Joint*>(Nuvra::Object::IDToPointer(id));
        // The joint goes even if its object is inactive and got no message. The ban on immediate
        // destruction that SimulateStep set is lifted for this one call and then put back for the
        // receivers still to come.
        if (joint != nullptr && joint->GetGameObjectPtr() != nullptr)
        {
            // The broken joint itself goes at once.
            SetImmediateDestroyDisallowed(false);
            DestroyObjectHighLevel(joint, true);
            SetImmediateDestroyDisallowed(true);
        }
    }
}

void PhysicsManager::WriteBackBodies()
{
    // Each body's write-back walks several objects of its own (the component, its actor and the
    // actor's body, the game object, the transform), which lie apart in memory: the bodies a few
    // places ahead are asked for in stages, each stage reading only what an earlier one fetched.
    constexpr size_t kFetchBody = 12, kFetchActor = 8, kFetchNative = 5, kFetchPose = 2;
    // Shallow bodies come before deep ones. Moving a parent's transform carries its children
    // along, so a nested body must be written after its parent to end at its own pose.
    for (std::vector<Rigidbody*>& list : m_DepthLists)
        for (size_t i = 0; i < list.size(); ++i)
        {
            const size_t count = list.size();
            // While body 0 is handled, body 12 is fetched, then the objects that body 8 points to,
            // and so on to body 2. The range tests drop these hints near the end of a list.
            if (i + kFetchBody < count)
                __builtin_prefetch(list[i + kFetchBody]);
            if (i + kFetchActor < count)
            {
                const Rigidbody* ahead = list[i + kFetchActor];
                __builtin_prefetch(ahead->GetActor());
                __builtin_prefetch(ahead->GetGameObjectPtr());
            }
            if (i + kFetchNative < count)
            {
                const Rigidbody* ahead = list[i + kFetchNative];
                if (const physkit::Actor* actor = ahead->GetActor())
                    actor->PrefetchNative();
                if (const Nuvra::GameObject* gameObject = ahead->GetGameObjectPtr())
                    __builtin_prefetch(gameObject->GetTransformPtr());
            }
            if (i + kFetchPose < count)
                if (const physkit::Actor* actor = list[i + kFetchPose]->GetActor())
                    actor->PrefetchBody();
            Rigidbody* body = list[i];
            physkit::Actor* actor = body->GetActor();
            // A sleeping body has not moved, so its transform is left untouched and no change is
            // signalled.
            if (actor == nullptr || actor->IsSleeping())
                continue;
            // Constraints are applied before the pose is read, so the transform gets the
            // constrained pose. Bodies driven by their transform need this too, which is why their
            // test comes after it.
            if (body->GetConstraints() != 0)
                body->ApplyConstraints();
            if (body->IsTransformDriven() || body->GetTransformPtr() == nullptr)
                continue;
            const physkit::Pose pose = actor->GetGlobalPose();
            body->GetTransform().SetPositionAndRotation(FromKit(pose.p), FromKit(pose.q));
            Nuvra::GameObject* gameObject = body->GetGameObjectPtr();
            // The message is built only for objects whose supported messages contain bit 0x20. The
            // data points to a local variable, so a receiver may use it only during the call.
            if (gameObject != nullptr && (gameObject->GetSupportedMessages() & 0x20) != 0)
            {
                Vector3f velocity = FromKit(actor->GetLinearVelocity());
                MessageData data = MessageData::FromPointer(kMessageArgumentVelocityChange, &velocity);
                gameObject->SendMessage(kOnDidVelocityChange, data);
            }
        }
}

void PhysicsManager::SendTriggerMessage(const MessageIdentifier& message, Collider& trigger, Collider& other)
{
    const int32_t triggerID = trigger.GetInstanceID();
    const int32_t otherID = other.GetInstanceID();
    // Receivers run game code, so before each send both colliders are looked up again by ID; once
    // either is gone, the remaining sends are skipped.
    auto alive = [&] {
        return Nuvra::Object::IDToPointer(triggerID) != nullptr && Nuvra::Object::IDToPointer(otherID) != nullptr;
    };
    auto send = [&](Nuvra::GameObject* target, Collider& argument) {
        if (target == nullptr || !alive())
            return;
        MessageData data = MessageData::FromPointer(Collider::kClassID, &argument);
        target->SendMessage(message, data);
    };
    // All targets are worked out before the first send, because a receiver may detach a collider
    // or change its body, and that must not alter who hears about this event.
    Nuvra::GameObject* triggerObject = trigger.GetGameObjectPtr();
    Nuvra::GameObject* otherTarget = BodyOrColliderObject(other);
    Nuvra::GameObject* otherOwn = other.GetGameObjectPtr();
    Rigidbody* triggerBody = trigger.GetAttachedRigidbody();
    Nuvra::GameObject* triggerBodyObject = triggerBody != nullptr ? triggerBody->GetGameObjectPtr() : nullptr;
    const bool otherIsTrigger = other.GetIsTrigger();
    send(triggerObject, other);
    send(otherTarget, trigger);
    // The extra sends reach objects that the first two missed, without telling one object twice.
    // For a trigger on child T of body object B and a lone collider C, T hears of C, C hears of T,
    // and B hears of C. The other collider's own object is told separately only if that collider
    // is a trigger too.
    if (otherTarget != otherOwn && otherIsTrigger)
        send(otherOwn, trigger);
    if (triggerBodyObject != nullptr && triggerBodyObject != triggerObject)
        send(triggerBodyObject, other);
}

void PhysicsManager::DeliverTriggerEvents()
{
    // Moving the queue out leaves an empty one for events that arrive while receivers run.
    std::vector<TriggerEvent> events = std::move(m_TriggerEvents);
    m_TriggerEvents.clear();
    for (const TriggerEvent& event : events)
    {
        // A collider that lost its shape since the event was queued is passed over, as the key
        // below needs both shapes.
        if (event.trigger == nullptr || event.other == nullptr || event.trigger->GetShape() == nullptr ||
            event.other->GetShape() == nullptr)
            continue;
        const ShapeKey key(event.trigger->GetShape(), event.other->GetShape());
        if (event.status == kTouchLost)
        {
            // The maps are changed before the message goes out, so a receiver already finds the
            // new state.
            m_StayPairs.erase(key);
            m_InsidePairs.erase(key);
            SendTriggerMessage(kOnTriggerExit, *event.trigger, *event.other);
            continue;
        }
        if (event.status != kTouchFound)
            continue;
        auto wantsStay = [](Nuvra::GameObject* gameObject) {
            return gameObject != nullptr && (gameObject->GetSupportedMessages() & 0x200) != 0;
        };
        const TriggerPairValue value{1, event.trigger, event.other};
        // A pair goes to the stay map when either side's object supports the message with bit
        // 0x200. Otherwise it waits in the inside map, from which the TrackTriggerStay methods can
        // copy it later.
        if (wantsStay(BodyOrColliderObject(*event.other)) || wantsStay(BodyOrColliderObject(*event.trigger)))
            m_StayPairs[key] = value;
        else
            m_InsidePairs[key] = value;
        SendTriggerMessage(kOnTriggerEnter, *event.trigger, *event.other);
    }
}

void PhysicsManager::DeliverTriggerStays()
{
    for (auto it = m_StayPairs.begin(); it != m_StayPairs.end();)
    {
        TriggerPairValue& value = it->second;
        value.state = 0;
        // The key holds the shapes of the time of entry. If a collider has since got another shape
        // or lost it, the pair is out of date and is erased without a message.
        if (value.trigger->GetShape() == it->first.first && value.other->GetShape() == it->first.second)
        {
            // The key is copied because the receiver may erase this entry. Searching for the next
            // greater key then works whether or not the entry still exists.
            const ShapeKey key = it->first;
            SendTriggerMessage(kOnTriggerStay, *value.trigger, *value.other);
            // A receiver may have changed the map.
            it = m_StayPairs.upper_bound(key);
        }
        else
            it = m_StayPairs.erase(it);
    }
}

void PhysicsManager::DeliverCollisions()
{
    std::vector<Collision> records = std::move(m_Collisions);
    m_Collisions.clear();
    struct Message
    {
        int32_t bit;
        const MessageIdentifier* message;
    };
    // The order is that of delivery for one record: a record with events 12 (4 + 8) sends enter to
    // both sides and then stay to both sides.
    const Message messages[] = {{4, &kOnCollisionEnter}, {16, &kOnCollisionExit}, {8, &kOnCollisionStay}};
    for (Collision& record : records)
        for (const Message& entry : messages)
        {
            if ((record.events & entry.bit) == 0)
                continue;
            for (uint8_t side = 0; side < 2; ++side)
            {
                // Both sides get the same record; flipped tells the reader which one it is seen
                // from, 0 for A and 1 for B. It must therefore be set before each send, and the
                // pointer is good only during the call.
                record.flipped = side;
                Rigidbody* body = side == 0 ? record.bodyA : record.bodyB;
                Collider* collider = side == 0 ? record.colliderA : record.colliderB;
                const int32_t id = body != nullptr ? body->GetInstanceID() : collider != nullptr ? collider->GetInstanceID() : 0;
                // Each side is checked just before its message, as an earlier receiver may have
                // destroyed the body or collider.
                if (id == 0 || Nuvra::Object::IDToPointer(id) == nullptr)
                    continue;
                Nuvra::GameObject* target = GameObjectOfSide(body, collider);
                if (target == nullptr)
                    continue;
                MessageData data = MessageData::FromPointer(kMessageArgumentCollision, &record);
                target->SendMessage(*entry.message, data);
            }
        }
}

// ---- Queries ----

bool PhysicsManager::ResolveHitTriggers(int triggerMode) const
{
    // 2 forces triggers in, 1 forces them out, and any other value leaves it to the manager's own
    // setting.
    return triggerMode == 2 ? true : triggerMode == 1 ? false : m_QueriesHitTriggers;
}

bool PhysicsManager::Raycast(const Vector3f& origin, const Vector3f& direction, RaycastHit& hit, int32_t layerMask,
                             int triggerMode, float maxDistance) const
{
    if (gScene == nullptr)
        return false;
    CastFilter callback(physkit::kHitBlock, layerMask, ResolveHitTriggers(triggerMode));
    physkit::QueryHit kit;
    if (!gScene->Raycast(ToKit(origin), ToKit(direction), RayDistance(maxDistance), MakeFilter(callback, 15), kit))
        return false;
    // The hit is filled only on success; after a miss the caller's record keeps its old contents.
    FillHit(kit, hit);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Vector3f& origin, const Vector3f& direction,
                                                          int32_t layerMask, int triggerMode, float maxDistance)
{
    // Both vectors are members, so their memory is reused. The returned reference is valid until
    // the next RaycastAll, which overwrites the hits, so a caller that keeps them has to copy.
    m_RaycastAllHits.clear();
    m_Touches.clear();
    if (gScene == nullptr)
        return m_RaycastAllHits;
    // As touches do not stop the ray, every accepted shape along it ends up in m_Touches and the
    // blocking hit stays unused. The hits keep the kit's order; no sorting is done here.
    CastFilter callback(physkit::kHitTouch, layerMask, ResolveHitTriggers(triggerMode));
    physkit::QueryHit block;
    gScene->Raycast(ToKit(origin), ToKit(direction), RayDistance(maxDistance), MakeFilter(callback, 15), block,
                    &m_Touches);
    m_RaycastAllHits.reserve(m_Touches.size());
    for (const physkit::QueryHit& touch : m_Touches)
        FillHit(touch, m_RaycastAllHits.emplace_back());
    return m_RaycastAllHits;
}

bool PhysicsManager::RaycastTest(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                                 int triggerMode, float maxDistance) const
{
    if (gScene == nullptr)
        return false;
    CastFilter callback(physkit::kHitBlock, layerMask, ResolveHitTriggers(triggerMode));
    physkit::QueryHit kit;
    return gScene->Raycast(ToKit(origin), ToKit(direction), RayDistance(maxDistance), MakeFilter(callback, 31), kit);
}

bool PhysicsManager::CheckSphere(const Vector3f& centre, float radius, int32_t layerMask, int triggerMode) const
{
    if (gScene == nullptr)
        return false;
    CastFilter callback(physkit::kHitBlock, layerMask, ResolveHitTriggers(triggerMode));
    physkit::Geometry sphere;
    sphere.type = physkit::GeometryType::kSphere;
    sphere.radius = radius;
    physkit::Pose pose;
    pose.p = ToKit(centre);
    return gScene->Overlap(sphere, pose, MakeFilter(callback, 55));
}

bool PhysicsManager::CheckCapsule(const Vector3f& start, const Vector3f& end, float radius, int32_t layerMask,
                                  int triggerMode) const
{
    if (gScene == nullptr)
        return false;
    CastFilter callback(physkit::kHitBlock, layerMask, ResolveHitTriggers(triggerMode));
    physkit::Geometry capsule;
    physkit::Pose pose;
    CapsuleBetween(start, end, radius, capsule, pose);
    return gScene->Overlap(capsule, pose, MakeFilter(callback, 55));
}

bool PhysicsManager::CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius,
                                 const Vector3f& direction, RaycastHit& hit, int32_t layerMask, int triggerMode,
                                 float maxDistance) const
{
    if (gScene == nullptr)
        return false;
    CastFilter callback(physkit::kHitBlock, layerMask, ResolveHitTriggers(triggerMode));
    physkit::Geometry capsule;
    physkit::Pose pose;
    CapsuleBetween(point1, point2, radius, capsule, pose);
    physkit::QueryHit kit;
    if (!gScene->Sweep(capsule, pose, ToKit(direction), maxDistance, MakeFilter(callback, 15), kit))
        return false;
    FillHit(kit, hit);
    // A sweep's contact has no surface coordinates to offer, so u and v are set to 0 in place of
    // what FillHit copied.
    hit.u = hit.v = 0;
    return true;
}

bool PhysicsManager::SphereCast(const Vector3f& origin, float radius, const Vector3f& direction, RaycastHit& hit,
                                int32_t layerMask, int triggerMode, float maxDistance) const
{
    // Two equal points make a capsule of half height 0, which sweeps exactly like a sphere.
    return CapsuleCast(origin, origin, radius, direction, hit, layerMask, triggerMode, maxDistance);
}

bool PhysicsManager::BoxCast(const Vector3f& centre, const Vector3f& halfExtents, const Quaternionf& orientation,
                             const Vector3f& direction, RaycastHit& hit, int32_t layerMask, int triggerMode,
                             float maxDistance) const
{
    if (gScene == nullptr)
        return false;
    CastFilter callback(physkit::kHitBlock, layerMask, ResolveHitTriggers(triggerMode));
    physkit::Geometry box;
    box.type = physkit::GeometryType::kBox;
    // Half sizes, as the name says: a box of 2 by 2 by 2 is passed as (1,1,1).
    box.halfExtents = ToKit(halfExtents);
    physkit::QueryHit kit;
    if (!gScene->Sweep(box, ToKitPose(centre, orientation), ToKit(direction), maxDistance, MakeFilter(callback, 15),
                       kit))
        return false;
    FillHit(kit, hit);
    hit.u = hit.v = 0;
    return true;
}

int PhysicsManager::BatchIntersect(const std::vector<BatchSegment>& segments, BatchHit* out, int32_t layerMask,
                                   bool staticOnly, int triggerMode) const
{
    // The output needs room for one entry per segment, since each segment writes one hit at most.
    if (gScene == nullptr || segments.empty() || out == nullptr)
        return 0;
    // One box around all segments lets the scene be searched once instead of once per segment. At
    // most 256 shapes are taken from it, and the loop below looks at no others.
    Vector3f low = segments[0].start, high = segments[0].start;
    for (const BatchSegment& segment : segments)
        for (const Vector3f& p : {segment.start, segment.end})
        {
            low = Vector3f(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = Vector3f(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    // Segments along an axis give a box without thickness, so the box grows by 1e-5 on each side
    // and still finds shapes that lie exactly on it.
    const Vector3f grow(1e-5f, 1e-5f, 1e-5f);
    CastFilter callback(physkit::kHitTouch, layerMask, ResolveHitTriggers(triggerMode));
    physkit::Shape* shapes[256];
    const uint32_t shapeCount = gScene->ShapesInBox(ToKit(low - grow), ToKit(high + grow),
                                                    MakeFilter(callback, staticOnly ? 5 : 7), shapes, 256);
    int written = 0;
    for (size_t index = 0; index < segments.size(); ++index)
    {
        const BatchSegment& segment = segments[index];
        const Vector3f delta = segment.end - segment.start;
        const float length = Magnitude(delta);
        // Skips segments too short to have a direction, and those with NaN or infinite ends. They
        // write no entry.
        if (!(length > 1e-6f) || !std::isfinite(length))
            continue;
        const Vector3f direction = delta / length;
        const Vector3f segmentLow(std::min(segment.start.x, segment.end.x), std::min(segment.start.y, segment.end.y),
                                  std::min(segment.start.z, segment.end.z));
        const Vector3f segmentHigh(std::max(segment.start.x, segment.end.x), std::max(segment.start.y, segment.end.y),
                                   std::max(segment.start.z, segment.end.z));
        bool found = false;
        physkit::QueryHit best;
        float bestSquared = 0;
        for (uint32_t i = 0; i < shapeCount; ++i)
        {
            physkit::Vec3 min, max;
            shapes[i]->GetWorldBounds(min, max);
            // Rejects shapes whose world bounds miss the segment's own box, which is far cheaper
            // than the exact ray test that follows.
            if (max.x + 1e-5f < segmentLow.x || min.x - 1e-5f > segmentHigh.x || max.y + 1e-5f < segmentLow.y ||
                min.y - 1e-5f > segmentHigh.y || max.z + 1e-5f < segmentLow.z || min.z - 1e-5f > segmentHigh.z)
                continue;
            physkit::QueryHit hit;
            if (!gScene->RaycastShape(*shapes[i], ToKit(segment.start), ToKit(direction), length, hit) ||
                !(hit.distance > 0))
                continue;
            auto* collider = static_cast<Collider*>(shapes[i]->userData);
            // Triggers never count as hits here, whatever the trigger mode let through the search
            // above.
            if (collider == nullptr || (collider->AllowsTrigger() && collider->GetIsTrigger()))
                continue;
            // Squared distances order the hits just as true ones do and save the square root. On a
            // tie the shape found first stays.
            const float squared = SqrMagnitude(FromKit(hit.position) - segment.start);
            if (!found || squared < bestSquared)
            {
                best = hit;
                bestSquared = squared;
                found = true;
            }
        }
        if (!found)
            continue;
        auto* collider = static_cast<Collider*>(best.shape->userData);
        Rigidbody* body = collider->GetAttachedRigidbody();
        // Entries are packed, so each carries its segment's index: with hits on segments 0 and 3
        // alone, out[0] has index 0, out[1] has index 3 and the result is 2. Without a body, the
        // collider's ID fills both ID fields.
        out[written++] = BatchHit{int32_t(index), FromKit(best.position), FromKit(best.normal), collider->GetInstanceID(),
                                  body != nullptr ? body->GetInstanceID() : collider->GetInstanceID()};
    }
    return written;
}

std::vector<Collider*> PhysicsManager::OverlapSphere(const Vector3f& centre, float radius, int32_t layerMask,
                                                     int triggerMode) const
{
    std::vector<Collider*> colliders;
    if (gScene == nullptr)
        return colliders;
    CastFilter callback(physkit::kHitTouch, layerMask, ResolveHitTriggers(triggerMode));
    physkit::Geometry sphere;
    sphere.type = physkit::GeometryType::kSphere;
    sphere.radius = radius;
    physkit::Pose pose;
    pose.p = ToKit(centre);
    std::vector<physkit::QueryHit> touches;
    // Touch hits together with the no-block flag make the kit gather every overlapping shape
    // instead of stopping at the first.
    gScene->Overlap(sphere, pose, MakeFilter(callback, 7 | physkit::kQueryNoBlock), &touches);
    for (const physkit::QueryHit& touch : touches)
        if (auto* collider = static_cast<Collider*>(touch.shape->userData))
            colliders.push_back(collider);
    return colliders;
}
