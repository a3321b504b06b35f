/*
 * Owns the process-wide physics record and drives each fixed step and each interpolation pass
 * through it. The free functions reach the world, ground body and listener through `gState` and do
 * nothing, or return null, while no record exists. The manager has a separate life: a start
 * callback creates it and a shutdown callback deletes it, and the record merely keeps a copy of
 * the pointer. Player-loop hooks lead from the engine into `FixedUpdate` and `InterpolatePoses`.
 * Both passes switch transform messages off around their own pose writes and on again afterwards.
 */
#include "engine/modules/physics2d/Physics2DManager.h"

#include "engine/core/Geometry/Ray.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/CollisionListener2D.h"
#include "engine/modules/physics2d/Effector2D.h"
#include "engine/modules/physics2d/Joint2D.h"
#include "engine/modules/physics2d/Physics2DClassRegistration.h"
#include "engine/modules/physics2d/Physics2DQueries.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

namespace
{
// The world is created with the address of `listener`, so this record has to stay in place and
// outlive the world.
struct Physics2DState
{
    // A copy of the published `IPhysics2D`, not owned; null until both the record and the manager
    // exist.
    IPhysics2D* manager = nullptr;
    b2World* world = nullptr;
    // Belongs to `world` and is replaced with it, so neither pointer should be kept across a scene
    // unload.
    b2Body* groundBody = nullptr;
    CollisionListener2D listener;
};

Physics2DState* gState = nullptr;

// Without a time manager a step lasts 0.02 s, that is 50 steps per second.
float FixedDeltaTime()
{
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
}

void Physics2DFixedStepHook()
{
    // The record can exist before the start callback has made a manager, and can outlast it after
    // shutdown, hence both tests.
    if (gState != nullptr && gState->manager != nullptr)
        gState->manager->FixedUpdate();
}

void Physics2DInterpolationHook()
{
    if (gState != nullptr && gState->manager != nullptr)
        gState->manager->InterpolatePoses();
}

void CreatePhysics2DManagerAtStart()
{
    // Publishing comes first, then the copy into the record. `InitializePhysics2D` makes the same
    // copy, so the two are linked whichever of them runs first.
    SetIPhysics2D(new Physics2DManager());
    if (gState != nullptr)
        gState->manager = GetIPhysics2D();
}

void DeletePhysics2DManagerAtShutdown()
{
    IPhysics2D* manager = GetIPhysics2D();
    // The record's copy is cleared before the delete, so the player-loop hooks find null and not a
    // deleted manager. A different manager held by the record is left alone.
    if (gState != nullptr && gState->manager == manager)
        gState->manager = nullptr;
    SetIPhysics2D(nullptr);
    delete manager;
}

// For nodes of the depth buckets and the interpolation list only. Effector nodes carry an
// `Effector2D` as owner, and the cast would not notice the difference.
Rigidbody2D* BodyOf(LinkNode2D* node)
{
    return static_cast<Rigidbody2D*>(node->owner);
}

// A value kept from the library, named once per component and value with its game object.
void ReportRefusedValue(void* userData, Physics2DBox2D::RefusedOwner owner, const char* value)
{
    Nuvra::Component* component = nullptr;
    // The pointer must be cast back to the class it was stored as before it is turned into a
    // `Component`, which is why the caller passes the kind of owner along.
    switch (owner)
    {
    case Physics2DBox2D::kRefusedBody:
        component = static_cast<Rigidbody2D*>(userData);
        break;
    case Physics2DBox2D::kRefusedFixture:
        component = static_cast<Collider2D*>(userData);
        break;
    case Physics2DBox2D::kRefusedJoint:
        component = static_cast<Joint2D*>(userData);
        break;
    }
    // Kept for the life of the process. A body that has the same value refused on every step is
    // logged once; a second value of that body, or the same value on another component, gets its
    // own message.
    static std::set<std::pair<int32_t, std::string>> named;
    if (component == nullptr || !named.emplace(component->GetInstanceID(), value).second)
        return;
    const Nuvra::GameObject* object = component->GetGameObjectPtr();
    const std::string message =
        Format("%s on '%s': its %s is not a value 2D physics can take; refused", GetClassNameOfObject(component),
               object != nullptr ? object->GetName() : "", value);
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, component->GetInstanceID());
}
} // namespace

// ---- Module record ----

void InitializePhysics2D()
{
    if (gState != nullptr)
        return;
    gState = new Physics2DState();
    gState->manager = GetIPhysics2D();
    // Installed before the world is made, so refusals are reported from the first body on.
    Physics2DBox2D::SetRefusalHook(&ReportRefusedValue);
    // Settings are not consulted at this point; the world starts with the default gravity.
    CreatePhysics2DWorld(Vector2f(0, -9.81f));
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physics2DFixedStep = &Physics2DFixedStepHook;
    hooks.physics2DAfterFixedSteps = &Physics2DInterpolationHook;
    CallbackArray::RegisterOnce(GetEngineCallbacks().sceneUnloaded(), &ResetEmptyPhysics2DWorld);
    // Static, so a cleanup followed by a new initialisation does not log the notice again.
    static bool warned = false;
    if (!warned)
    {
        warned = true;
        ReportEngineMessage(Physics2DTuningNotice().c_str(), 0, "", __LINE__, kLogWarningWithFileLine);
    }
}

std::string Physics2DTuningNotice()
{
    const Physics2DSolverTuning& tuning = GetPhysics2DSolverTuning();
    return Format("2D physics: of the solver tuning settings only the minimum penetration for penalty "
                  "(polygon skin radius) reaches the installed Box2D; the others are its built-in constants "
                  "(movement limit %g per step against the settings' %g, rotation limit %g against %g)",
                  double(Physics2DBox2D::GetBuiltInMaxTranslation()), double(tuning.maxTranslation),
                  double(Physics2DBox2D::GetBuiltInMaxRotation()), double(tuning.maxRotation));
}

void CleanupPhysics2D()
{
    if (gState == nullptr)
        return;
    // The world goes first: the call finds it through `gState`, and the listener it was created
    // with lives inside the record deleted below. The manager is not deleted here.
    DestroyPhysics2DWorld();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physics2DFixedStep = nullptr;
    hooks.physics2DAfterFixedSteps = nullptr;
    CallbackArray::Unregister(GetEngineCallbacks().sceneUnloaded(), &ResetEmptyPhysics2DWorld);
    delete gState;
    gState = nullptr;
}

void CreatePhysics2DWorld(Vector2f gravity)
{
    // An existing world is kept, and the gravity passed in is then ignored; call
    // `DestroyPhysics2DWorld` first to replace it.
    if (gState == nullptr || gState->world != nullptr)
        return;
    gState->world = Physics2DBox2D::CreateWorld(gravity, &gState->listener);
    gState->groundBody = Physics2DBox2D::CreateBody(gState->world, Physics2DBox2D::BodyDesc());
}

void DestroyPhysics2DWorld()
{
    if (gState == nullptr || gState->world == nullptr)
        return;
    Physics2DBox2D::DestroyBody(gState->world, gState->groundBody);
    Physics2DBox2D::DestroyWorld(gState->world);
    gState->groundBody = nullptr;
    gState->world = nullptr;
}

// Gives up the reset as soon as anything still lives in the world, because replacing it would
// leave bodies, fixtures or joints pointing into a destroyed one.
void ResetEmptyPhysics2DWorld()
{
    if (gState == nullptr || gState->world == nullptr)
        return;
    // The ground body counts as one, so an empty world reports 1 and a single remaining rigid body
    // makes it 2.
    if (Physics2DBox2D::GetBodyCount(gState->world) > 1 || Physics2DBox2D::GetJointCount(gState->world) != 0)
        return;
    // Colliders without a rigid body hang on the ground body and do not raise the body count, so
    // they need their own test.
    if (Physics2DBox2D::GetFixtureCount(gState->groundBody) != 0 ||
        Physics2DBox2D::GetBodyJointCount(gState->groundBody) != 0)
        return;
    DestroyPhysics2DWorld();
    const Physics2DSettings* settings = GetPhysics2DSettings();
    CreatePhysics2DWorld(settings != nullptr ? settings->m_Gravity : Vector2f(0, -9.81f));
}

b2World* GetPhysics2DWorld()
{
    return gState != nullptr ? gState->world : nullptr;
}

b2Body* GetPhysics2DGroundBody()
{
    return gState != nullptr ? gState->groundBody : nullptr;
}

Physics2DManager* GetPhysics2DManager()
{
    // The cast is unchecked and relies on the published `IPhysics2D` being the type that
    // `CreatePhysics2DManagerAtStart` makes.
    return gState != nullptr ? static_cast<Physics2DManager*>(gState->manager) : nullptr;
}

CollisionListener2D* GetPhysics2DListener()
{
    return gState != nullptr ? &gState->listener : nullptr;
}

void SetPhysics2DContactState(Collider2D& collider, int state)
{
    if (gState != nullptr)
        gState->listener.SetContactState(collider, state);
}

void RemovePhysics2DColliderContacts(Collider2D& collider)
{
    if (gState != nullptr)
        gState->listener.RemoveCollider(collider);
}

void RemovePhysics2DRigidbodyContacts(Rigidbody2D& body)
{
    if (gState != nullptr)
        gState->listener.RemoveRigidbody(body);
}

bool ShouldCollide2D(b2Fixture* a, b2Fixture* b)
{
    using namespace Physics2DBox2D;
    if (GetBodyType(GetFixtureBody(a)) != kDynamicBody && GetBodyType(GetFixtureBody(b)) != kDynamicBody &&
        !IsSensor(a) && !IsSensor(b))
        return false;
    Collider2D* colliderA = static_cast<Collider2D*>(GetFixtureUserData(a));
    Collider2D* colliderB = static_cast<Collider2D*>(GetFixtureUserData(b));
    if (colliderA == nullptr || colliderB == nullptr || !colliderA->GetEnabled() || !colliderB->GetEnabled())
        return false;
    // A pair governed by an effector's collider mask does not look at the layer matrix.
    for (Collider2D* governing : {colliderA, colliderB})
    {
        // Collider A is asked first, and the first effector found with a collider mask decides
        // alone. If both colliders have one, B's mask is not consulted.
        Effector2D* effector = governing->GetUsedByEffector() ? Effector2D::EffectorOf(governing) : nullptr;
        if (effector != nullptr && effector->GetUseColliderMask())
            return effector->ShouldCollide(*colliderA, *colliderB);
    }
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Without settings or a game object there is no layer to look up, and the pair collides.
    if (settings == nullptr || colliderA->GetGameObjectPtr() == nullptr || colliderB->GetGameObjectPtr() == nullptr)
        return true;
    return !GetIgnoreLayerCollision(*settings, int32_t(colliderA->GetGameObject().GetLayer()),
                                    int32_t(colliderB->GetGameObject().GetLayer()));
}

// ---- Manager ----

Physics2DManager::Physics2DManager() : m_ColliderMessages(true), m_InterpolationDirty(true) {}

Physics2DManager::~Physics2DManager() = default;

void Physics2DManager::SetColliderTransformMessages(bool on)
{
    // A plain switch, not a counter. `FixedUpdate` and `InterpolatePoses` end by turning it on
    // whatever it was before, so an outer caller cannot hold it off across them.
    m_ColliderTransformMessages.Set(kOnTransformChanged.messageID, on);
    m_ColliderMessages = on;
}

void Physics2DManager::AddRigidbody(Rigidbody2D& body)
{
    // The depth is read at this call only, so a body whose place in the hierarchy changes has to
    // be added again. Depth 5 goes to bucket 5, depth 70 to bucket 63, and a body without a
    // transform to bucket 0.
    int depth = 0;
    if (Nuvra::Transform* transform = body.GetTransformPtr())
        depth = transform->GetDepth();
    LinkNode2D& link = body.GetDepthLink();
    link.owner = &body;
    m_DepthBuckets[std::clamp(depth, 0, kDepthBucketCount - 1)].PushBack(link);
    m_InterpolationDirty = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body)
{
    body.GetDepthLink().Unlink();
    // The body leaves the interpolation list at once. Waiting for the rebuild in the next fixed
    // step would let `InterpolatePoses` reach a body that is gone.
    body.GetPoseRecord().link.Unlink();
    m_InterpolationDirty = true;
}

void Physics2DManager::AddEffector(LinkNode2D& effectorNode)
{
    m_Effectors.PushBack(effectorNode);
}

void Physics2DManager::RemoveEffector(LinkNode2D& effectorNode)
{
    effectorNode.Unlink();
}

// The order matters: effectors and the saving of old poses come before the step, pose writes after
// it, and contact messages last, when the transforms already show the new poses.
void Physics2DManager::FixedUpdate()
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    const float dt = FixedDeltaTime();

    for (LinkNode2D* node = m_Effectors.First(); node != nullptr; node = m_Effectors.Next(node))
    {
        Effector2D* effector = static_cast<Effector2D*>(node->owner);
        // Effectors work on the contacts tracked before this step. The next node is read after the
        // update, so an effector must still be linked when `UpdateContacts` returns.
        if (!effector->GetTrackedContacts().empty())
            effector->UpdateContacts(dt);
    }

    for (LinkNode2D* node = m_Interpolated.First(); node != nullptr; node = m_Interpolated.Next(node))
    {
        Rigidbody2D* body = BodyOf(node);
        if (!body->IsBodyActive())
            continue;
        // The pose reached by the last step becomes the starting point of the blend. The list may
        // still hold a body whose interpolation was switched off since the last rebuild;
        // invalidating its record makes `InterpolatePoses` skip it.
        if (body->GetInterpolate() != kInterpolateNone)
            body->GetPoseRecord().ShiftCurrentToPrevious();
        else
            body->GetPoseRecord().Invalidate();
    }

    const Physics2DSettings* settings = GetPhysics2DSettings();
    Physics2DBox2D::Step(world, dt, settings != nullptr ? settings->m_VelocityIterations : 8,
                         settings != nullptr ? settings->m_PositionIterations : 3);

    SetColliderTransformMessages(false);
    // A rebuild walks the buckets from 0 upwards, so the interpolation list inherits the
    // parents-first order and `InterpolatePoses` can write in list order.
    const bool rebuild = m_InterpolationDirty;
    if (rebuild)
        m_Interpolated.Clear();
    for (LinkList2D& bucket : m_DepthBuckets)
    {
        for (LinkNode2D* node = bucket.First(); node != nullptr;)
        {
            // A write may move a later body to another bucket; take the next one first.
            LinkNode2D* next = bucket.Next(node);
            Rigidbody2D* body = BodyOf(node);
            if (body->IsBodyActive())
            {
                // Done for sleeping bodies too, and before the pose is written. Sleep holds back
                // the write below, not the entry in the interpolation list.
                body->EndRotationTarget();
                if (rebuild && body->GetInterpolate() != kInterpolateNone)
                {
                    // The pose record has a link of its own, so a body can be in a depth bucket
                    // and in this list together. `BodyOf` reads the owner set here.
                    body->GetPoseRecord().link.owner = body;
                    m_Interpolated.PushBack(body->GetPoseRecord().link);
                }
                if (!body->IsSleeping())
                    body->WritePoseBack();
            }
            node = next;
        }
    }
    m_InterpolationDirty = false;
    SetColliderTransformMessages(true);

    // Handlers may not destroy objects on the spot while the listener is walking its contacts. The
    // earlier value is restored, not a plain false, so a ban set by a caller survives. Messages
    // are already on again, so transforms moved by a handler reach their colliders.
    const bool disallowed = IsImmediateDestroyDisallowed();
    SetImmediateDestroyDisallowed(true);
    if (CollisionListener2D* listener = GetPhysics2DListener())
        listener->DispatchMessages();
    SetImmediateDestroyDisallowed(disallowed);
}

void Physics2DManager::InterpolatePoses()
{
    if (m_Interpolated.IsEmpty())
        return;
    SetColliderTransformMessages(false);
    // Bodies are silenced as well as colliders; otherwise the in-between poses would come back to
    // them as transform changes.
    GetGameObjectMessageRegistry().EnableMessageForClass(Rigidbody2D::kClassID, kOnTransformChanged.messageID, false);
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    const float dt = FixedDeltaTime();
    float elapsed = 0;
    if (time != nullptr)
        elapsed = float(time->GetCurTime()) - float(time->GetFixedTime().m_CurFrameTime);
    // With the last fixed step at 1.000 s, the current time at 1.005 s and a step of 0.02 s, the
    // factor is 0.25. It is held between 0 and 1, while `elapsed` is handed on as it is. Without a
    // time manager both are 0.
    const float ratio = elapsed / dt;
    const float factor = ratio < 0 ? 0.0f : (ratio > 1 ? 1.0f : ratio);
    for (LinkNode2D* node = m_Interpolated.First(); node != nullptr; node = m_Interpolated.Next(node))
    {
        Rigidbody2D* body = BodyOf(node);
        // `valid` is false after `Invalidate`, so there is no earlier pose to blend from.
        if (!body->IsBodyActive() || body->GetInterpolate() == kInterpolateNone || !body->GetPoseRecord().valid ||
            body->IsSleeping())
            continue;
        body->InterpolatePose(factor, elapsed);
    }
    GetGameObjectMessageRegistry().EnableMessageForClass(Rigidbody2D::kClassID, kOnTransformChanged.messageID, true);
    SetColliderTransformMessages(true);
}

void* Physics2DManager::CreateCollision2D(const void* record)
{
    // The pointer must be a `ContactRecord2D`; the interface passes it untyped, and nothing here
    // can check it.
    CollisionListener2D* listener = GetPhysics2DListener();
    if (listener == nullptr || record == nullptr)
        return nullptr;
    return listener->CreateCollision2D(*static_cast<const ContactRecord2D*>(record));
}

bool Physics2DManager::RaycastRay3D(const Ray& ray, int32_t layerMask, Physics2DHit& hit, float distance)
{
    std::vector<Physics2DHit> hits;
    if (RaycastRay3DAll2D(ray, layerMask, hits, distance) == 0)
        return false;
    // The list is ordered along the ray's travel in z, so the first entry is what the ray meets
    // first. On a miss `hit` keeps its old content.
    hit = hits.front();
    return true;
}

Nuvra::GameObject* Physics2DManager::GetHitGameObject(const Physics2DHit& hit)
{
    Collider2D* collider = static_cast<Collider2D*>(hit.collider);
    if (collider == nullptr)
        return nullptr;
    // A collider on a child object that is attached to a parent's body yields the parent's object.
    if (Rigidbody2D* body = collider->GetAttachedRigidbody())
        return body->GetGameObjectPtr();
    return collider->GetGameObjectPtr();
}

// Counts past `capacity` without writing: five bodies and a capacity of 3 fill three entries and
// return 5, which tells the caller how much room is needed. A bucket number out of range is
// clamped to the nearest one.
int Physics2DManager::GetBucketBodies(int bucket, Rigidbody2D** out, int capacity)
{
    int count = 0;
    LinkList2D& list = m_DepthBuckets[std::clamp(bucket, 0, kDepthBucketCount - 1)];
    for (LinkNode2D* node = list.First(); node != nullptr; node = list.Next(node), ++count)
        if (count < capacity)
            out[count] = BodyOf(node);
    return count;
}

int Physics2DManager::GetInterpolatedBodies(Rigidbody2D** out, int capacity)
{
    int count = 0;
    for (LinkNode2D* node = m_Interpolated.First(); node != nullptr; node = m_Interpolated.Next(node), ++count)
        if (count < capacity)
            out[count] = BodyOf(node);
    return count;
}

void RegisterPhysics2DModule()
{
    RegisterPhysics2DClasses();
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    CallbackArray::RegisterOnce(callbacks.moduleStart, &CreatePhysics2DManagerAtStart);
    CallbackArray::RegisterOnce(callbacks.moduleStop, &DeletePhysics2DManagerAtShutdown);
}
