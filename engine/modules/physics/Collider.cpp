/*
 * Builds, updates and tears down the physics shape that stands for a collider. Creation ends in
 * `CreateActorAndShape`, which takes a subclass's geometry, finds the owning body or makes a
 * static actor, and fills in filter words, flags and pose. The actor's `userData` then steers
 * later work: it holds the `Rigidbody` on a body's actor and null on a collider's own static
 * actor, so removal, pose updates and mass refreshes branch on it. A new owner or enabled state
 * leads to removal followed by creation, while trigger, layer, material and pose changes are
 * patched into the existing shape.
 */
#include "engine/modules/physics/Collider.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

physkit::Vec3 ToKit(const Vector3f& v)
{
    return physkit::Vec3{v.x, v.y, v.z};
}

Vector3f FromKit(const physkit::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf FromKit(const physkit::Quat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

physkit::Pose ToKitPose(const Vector3f& position, const Quaternionf& rotation)
{
    physkit::Pose pose;
    pose.p = ToKit(position);
    pose.q = physkit::Quat{rotation.x, rotation.y, rotation.z, rotation.w};
    return pose;
}

namespace
{
// The casts are static and check nothing at run time, so the receiver must really be a `Collider`;
// the handlers below are registered under this class's ID.
Collider* AsCollider(Nuvra::Object* receiver)
{
    return static_cast<Collider*>(static_cast<Nuvra::Component*>(receiver));
}

// A single NaN or infinity among the seven numbers is enough to reject the pose.
bool FinitePose(const physkit::Pose& pose)
{
    return std::isfinite(pose.p.x) && std::isfinite(pose.p.y) && std::isfinite(pose.p.z) && std::isfinite(pose.q.x) &&
           std::isfinite(pose.q.y) && std::isfinite(pose.q.z) && std::isfinite(pose.q.w);
}
} // namespace

Collider::Collider(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Material(0), m_IsTrigger(false), m_Enabled(true), m_Shape(nullptr),
      m_StaticActor(nullptr), m_ContactOffset(0)
{
    // Without a manager the offset stays 0, and `CreateActorAndShape` then leaves the shape's own
    // contact offset alone.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        m_ContactOffset = manager->GetDefaultContactOffset();
}

Collider::~Collider() = default;

void Collider::CleanupBeforeDestroy()
{
    // `RemoveShape` is virtual, so calling it here still reaches a subclass's override; from the
    // base destructor it would not.
    RemoveShape();
    Component::CleanupBeforeDestroy();
}

void Collider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord, "Collider",
                          int32_t(sizeof(Collider)), nullptr, true);
}

void Collider::InitializeClass()
{
    RegisterMessage(
        kClassID, kOnLayersChanged, [](Nuvra::Object* o, int32_t, MessageData&) { AsCollider(o)->LayersChanged(); },
        kMessageArgumentNone);
    RegisterMessage(
        kClassID, kForceRecreateCollider,
        [](Nuvra::Object* o, int32_t, MessageData&) {
            Collider* collider = AsCollider(o);
            // An inactive or disabled collider must not gain a shape through this message, because
            // `CreateShape` is called directly here, without the checks in `CreateShapeIfNeeded`.
            if (collider->IsActive() && collider->GetEnabled())
                collider->CreateShape(nullptr);
        },
        kMessageArgumentNone);
    RegisterMessage(
        kClassID, kOnTransformChanged,
        [](Nuvra::Object* o, int32_t, MessageData& data) {
            // The step's own write-back of body poses is not a change the colliders follow.
            PhysicsManager* manager = GetPhysicsManagerPtr();
            if (manager != nullptr && !manager->GetCollidersReceiveTransformChanges())
                return;
            AsCollider(o)->TransformChanged(data.intValue);
        },
        kMessageArgumentInt);
}

void Collider::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    if (AllowsMaterial())
        TransferPPtr(transfer, "m_Material", "PPtr<PhysicMaterial>", m_Material, 2048);
    // A remapping pass visits just the material reference above; the flags hold no object
    // reference and are left out.
    if (transfer.IsRemapping())
        return;
    if (AllowsTrigger())
        TransferField(transfer, "m_IsTrigger", m_IsTrigger, 2048);
    TransferField(transfer, "m_Enabled", m_Enabled, 257);
    transfer.Align();
}

void Collider::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    // Loaded data may have switched the collider off, so a shape left from before the load has to
    // go.
    if (GetGameObjectPtr() == nullptr || !IsActive() || !m_Enabled)
    {
        RemoveShape();
        return;
    }
    // A surviving shape still carries the old material and flags. The setters are called with the
    // members' own values to push the loaded state into it.
    if (m_Shape != nullptr)
    {
        if (AllowsMaterial())
            SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateShapeIfNeeded();
    RefreshBodyMass();
}

void Collider::Deactivate(int operation)
{
    // The shape goes first, while the ignore list and the manager's trigger pairs are still in
    // place.
    RemoveShape();
    // Ignoring is recorded on both sides, so this collider's address is taken out of each
    // partner's list before its own list is cleared; otherwise partners would keep a dangling
    // pointer. The lists are sorted by address, which the binary search relies on, and the
    // equality test covers a partner that has no such entry.
    for (Collider* other : m_IgnoreList)
    {
        auto& list = other->m_IgnoreList;
        auto found = std::lower_bound(list.begin(), list.end(), this);
        if (found != list.end() && *found == this)
            list.erase(found);
    }
    m_IgnoreList.clear();
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetTriggerPairsOfCollider(*this);
    Component::Deactivate(operation);
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // The flag is stored before the shape calls because `CreateShapeIfNeeded` reads it: on
    // disabling, the removal takes effect and the creation does nothing.
    m_Enabled = enabled;
    RemoveShape();
    CreateShapeIfNeeded();
}

void Collider::SetIsTrigger(bool trigger)
{
    // Stored even without a shape, so a later creation picks it up, and stored before
    // `ComputeShapeFlags`, which reads it.
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetFlags(ComputeShapeFlags(m_Shape->GetGeometry().type, *m_Shape->GetActor()));
    RefreshBodyMass();
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    if (m_Shape == nullptr || m_Shape->GetActor() == nullptr)
        return nullptr;
    // A static actor's `userData` is null, so the cast gives null there and callers can tell the
    // two cases apart.
    return static_cast<Rigidbody*>(m_Shape->GetActor()->userData);
}

void Collider::GetWorldBounds(Vector3f& centre, Vector3f& extents) const
{
    if (m_Shape != nullptr)
    {
        physkit::Vec3 min, max;
        m_Shape->GetWorldBounds(min, max);
        // Half the sum and half the difference of the corners: min (0, 0, 0) and max (2, 4, 6)
        // give centre (1, 2, 3) and extents (1, 2, 3).
        centre = (FromKit(min) + FromKit(max)) * 0.5f;
        extents = (FromKit(max) - FromKit(min)) * 0.5f;
        return;
    }
    // Without a shape the bounds shrink to a point at the transform's position, or at the origin
    // if there is no transform.
    centre = GetTransformPtr() != nullptr ? GetTransform().GetPosition() : Vector3f(0, 0, 0);
    extents = Vector3f(0, 0, 0);
}

void Collider::RemoveShape()
{
    if (m_Shape == nullptr)
        return;
    // Wheel results are told to forget the shape while `m_Shape` is still set and the shape still
    // exists.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetShapeInWheelResults(*this);
    physkit::Actor* actor = m_Shape->GetActor();
    // A body's actor outlives this collider and may carry other shapes, so only this shape is
    // detached. A static actor was made for this collider alone and is released whole.
    if (actor != nullptr && actor->userData != nullptr)
        actor->DetachShape(*m_Shape);
    else if (actor != nullptr && actor->GetScene() != nullptr)
        actor->GetScene()->ReleaseActor(actor);
    m_Shape = nullptr;
    m_StaticActor = nullptr;
}

void Collider::RebuildShape()
{
    // A collider without a shape stays without one, so a rebuild never switches on a disabled
    // collider.
    if (m_Shape == nullptr)
        return;
    RemoveShape();
    CreateShape(nullptr);
}

void Collider::CreateShapeIfNeeded()
{
    if (m_Shape == nullptr && GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
        CreateShape(nullptr);
}

void Collider::ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    GetTransform().GetPositionAndRotation(position, rotation);
}

void Collider::TransformChanged(int32_t mask)
{
    // Reparenting alone does not force a rebuild: the shape is remade only if the nearest active
    // body differs from the one now carrying it, including a change to or from no body.
    if ((mask & 0x20) != 0 && m_Shape != nullptr && GetAttachedRigidbody() != FindOwningRigidbody(nullptr))
        RebuildShape();
}

void Collider::ApplyTransformChange(int32_t mask)
{
    if (m_Shape == nullptr)
        return;
    // A scale change goes to the subclass first, since the pose steps below work on position and
    // rotation and carry no scale.
    if ((mask & 8) != 0)
        RefreshSize();
    Rigidbody* body = GetAttachedRigidbody();
    if (body == nullptr)
        PlaceStaticActor();
    else
    {
        physkit::Pose pose;
        if (ComputePoseRelativeToBody(*body, pose))
            ApplyShapeLocalPose(pose);
    }
    // Mass depends on the shape's size and its place relative to the body. On the body's own game
    // object a plain move leaves that relative pose unchanged, so the recompute is skipped; on a
    // child object the same move shifts the shape within the body.
    if ((mask & 8) != 0 || (mask & int32_t(0x80000000u)) != 0 ||
        (body != nullptr && body->GetGameObjectPtr() != GetGameObjectPtr()))
        RefreshBodyMass();
}

void Collider::PlaceStaticActor()
{
    if (m_Shape == nullptr || m_Shape->GetActor() == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    ComputeWorldPose(position, rotation);
    m_Shape->GetActor()->SetGlobalPose(ToKitPose(position, rotation), true);
}

void Collider::SetMaterial(int32_t materialID)
{
    // The message does not end the call: the reference is stored and applied to the shape either
    // way.
    if (!AllowsMaterial())
        ReportEngineMessage(Format("Setting the Material property is not supported for Colliders of type %s.",
                                   GetClassName(GetClassID()))
                                .c_str(),
                            0, "", __LINE__, kLogError, GetInstanceID());
    m_Material = materialID;
    if (m_Shape != nullptr)
        m_Shape->SetMaterial(ChooseKitMaterial());
}

physkit::Material* Collider::ChooseKitMaterial() const
{
    // An ID that resolves to nothing, or to an object of another type, fails the cast and falls
    // through to the default material, as does a material that has no kit material yet.
    if (auto* material = dynamic_cast<PhysicMaterial*>(Nuvra::Object::IDToPointer(m_Material)))
        if (material->GetKitMaterial() != nullptr)
            return material->GetKitMaterial();
    return GetDefaultKitMaterial();
}

Rigidbody* Collider::FindOwningRigidbody(Rigidbody* ignore) const
{
    // The walk starts at the collider's own game object, so a body there wins over one on a
    // parent. Inactive objects and the `ignore` body are passed over without ending the search.
    for (Nuvra::Transform* t = GetTransformPtr(); t != nullptr; t = t->GetParent())
    {
        Nuvra::GameObject* gameObject = t->GetGameObjectPtr();
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
            continue;
        auto* body = gameObject->QueryComponentExact<Rigidbody>();
        if (body != nullptr && body != ignore)
            return body;
    }
    return nullptr;
}

bool Collider::IgnoresCollider(const Collider* other) const
{
    // Needs the list sorted by address. The const is cast away just to match the element type; the
    // collider is not modified.
    return std::binary_search(m_IgnoreList.begin(), m_IgnoreList.end(), const_cast<Collider*>(other));
}

uint32_t Collider::ReportBitsForMask(uint32_t mask)
{
    // Bit 1 is tested first and wins: masks 1 and 3 both give 0x21C00, mask 2 gives 0x21400, and a
    // mask with neither bit gives 0.
    if ((mask & 1) != 0)
        return 0x21C00;
    if ((mask & 2) != 0)
        return 0x21400;
    return 0;
}

void Collider::SplitPointer(const void* pointer, uint32_t& low, uint32_t& high)
{
    const uint64_t value = uint64_t(reinterpret_cast<uintptr_t>(pointer));
    // The narrowing cast keeps the lower 32 bits: address 0x123456789 splits into low 0x23456789
    // and high 0x1, and `JoinPointer` puts them together again.
    low = uint32_t(value);
    high = uint32_t(value >> 32);
}

Collider* Collider::JoinPointer(uint32_t low, uint32_t high)
{
    return reinterpret_cast<Collider*>(uintptr_t((uint64_t(high) << 32) | low));
}

uint32_t Collider::ComputeShapeFlags(physkit::GeometryType type, const physkit::Actor& actor) const
{
    // The trigger case comes first, so it applies whatever the geometry or actor; without the
    // simulation flag the shape causes no physical response.
    if (m_IsTrigger)
        return physkit::kShapeTrigger | physkit::kShapeSceneQuery;
    const bool dynamic = actor.GetType() == physkit::ActorType::kDynamic;
    const bool kinematic = (actor.GetBodyFlags() & physkit::kBodyKinematic) != 0;
    const bool concave = type == physkit::GeometryType::kTriangleMesh || type == physkit::GeometryType::kHeightField;
    // A triangle mesh or height field on a moving, non-kinematic body is left out of simulation
    // but can still be found by queries. The same geometry on a static or kinematic actor gets
    // both flags.
    if (dynamic && concave && !kinematic)
        return physkit::kShapeSceneQuery;
    return physkit::kShapeSimulation | physkit::kShapeSceneQuery;
}

void Collider::SetCollisionsDisabledBit(bool disabled)
{
    if (m_Shape == nullptr)
        return;
    physkit::FilterData data = m_Shape->GetSimulationFilterData();
    // Bit 16 is the one `CreateActorAndShape` sets for a body that does not detect collisions. The
    // other bits survive: 6 becomes 22 when disabled and 6 again when enabled.
    data.word2 = disabled ? data.word2 | 16 : data.word2 & ~16u;
    m_Shape->SetSimulationFilterData(data);
}

void Collider::RefreshBodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->RecomputeMassProperties();
}

void Collider::LayersChanged()
{
    if (m_Shape == nullptr || GetGameObjectPtr() == nullptr)
        return;
    physkit::FilterData simulation = m_Shape->GetSimulationFilterData();
    physkit::FilterData query = m_Shape->GetQueryFilterData();
    // Only the low byte is the layer; the report bits above it are kept, so 0x21C08 moved to layer
    // 3 becomes 0x21C03.
    const uint32_t word0 = (simulation.word0 & ~0xFFu) | (GetGameObject().GetLayer() & 0xFF);
    simulation.word0 = word0;
    query.word0 = word0;
    SplitPointer(this, simulation.word1, simulation.word3);
    SplitPointer(this, query.word1, query.word3);
    m_Shape->SetSimulationFilterData(simulation);
    m_Shape->SetQueryFilterData(query);
}

void Collider::SupportedMessagesDidChange(uint32_t mask)
{
    Component::SupportedMessagesDidChange(mask);
    // On a body, word 0 was built from the messages of both game objects; rewriting it from this
    // object's mask alone would drop reports the body's object wants.
    if (m_Shape == nullptr || GetAttachedRigidbody() != nullptr)
        return;
    if ((mask & 0x200) != 0)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->TrackTriggerStayForCollider(*this);
    physkit::FilterData data = m_Shape->GetSimulationFilterData();
    // The report bits are replaced and the layer byte is carried over.
    data.word0 = ReportBitsForMask(mask) | (data.word0 & 0xFF);
    m_Shape->SetSimulationFilterData(data);
}

bool Collider::ComputePoseRelativeToBody(const Rigidbody& body, physkit::Pose& pose) const
{
    Vector3f bodyPosition, position;
    Quaternionf bodyRotation, rotation;
    body.GetTransform().GetPositionAndRotation(bodyPosition, bodyRotation);
    ComputeWorldPose(position, rotation);
    // For a unit quaternion the conjugate is the inverse. With an unrotated body at (10, 0, 0) and
    // the collider at (12, 1, 0), the local position is (2, 1, 0).
    const Quaternionf inverse = Conjugate(bodyRotation);
    const Vector3f local = RotateVectorByQuat(inverse, position - bodyPosition);
    pose = ToKitPose(local, NormalizeSafe(inverse * rotation));
    // `pose` has already been written at this point, so callers must check the result before using
    // it.
    if (!FinitePose(pose))
    {
        ReportEngineMessage("Infinity or NaN floating point numbers appear when calculating the transform matrix for a "
                            "Collider.",
                            0, "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    return true;
}

void Collider::ApplyShapeLocalPose(const physkit::Pose& pose)
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLocalPose(pose);
    physkit::Actor* actor = m_Shape->GetActor();
    // A sleeping body would not react to its shape having moved. Static and kinematic actors are
    // not woken.
    if (actor != nullptr && actor->GetType() == physkit::ActorType::kDynamic &&
        (actor->GetBodyFlags() & physkit::kBodyKinematic) == 0)
        actor->WakeUp();
}

// Expects any earlier shape to be gone already, since `m_Shape` is overwritten without being
// released. On each early return no new shape is attached and `m_Shape` keeps its value.
void Collider::CreateActorAndShape(const physkit::Geometry& geometry, Rigidbody* ignore)
{
    physkit::Scene* scene = GetPhysicsScene();
    if (!GetPxPhysics() || scene == nullptr || GetGameObjectPtr() == nullptr)
        return;
    physkit::Material* material = ChooseKitMaterial();
    if (material == nullptr)
        return;
    Rigidbody* body = FindOwningRigidbody(ignore);
    physkit::Actor* actor = nullptr;
    int mode = 0;
    bool disabled = false;
    if (body != nullptr)
    {
        // The body may not have an actor yet, so it is asked to create one before `GetActor` is
        // read.
        body->CreateActor(true);
        actor = body->GetActor();
        if (actor == nullptr)
        {
            ReportEngineMessage("Could not create actor. Maybe you are using too many colliders or rigidbodies in your "
                                "scene?",
                                0, "", __LINE__, kLogError, GetInstanceID());
            return;
        }
        mode = body->GetCollisionDetectionMode();
        disabled = !body->GetDetectCollisions();
    }
    else
    {
        actor = scene->CreateActor(physkit::ActorType::kStatic, physkit::Pose{});
        if (actor == nullptr)
        {
            ReportEngineMessage("Could not create actor. Maybe you are using too many colliders or rigidbodies in your "
                                "scene?",
                                0, "", __LINE__, kLogError, GetInstanceID());
            return;
        }
        // The null marks the actor as the collider's own; `RemoveShape` and `GetAttachedRigidbody`
        // depend on it.
        actor->userData = nullptr;
    }
    physkit::Shape* shape = actor->CreateShape(geometry, *material, physkit::kShapeSimulation | physkit::kShapeSceneQuery);
    if (shape == nullptr)
    {
        // A static actor made above would otherwise stay in the scene with no shape and no owner.
        // A body's actor is not this collider's to release.
        if (body == nullptr)
            scene->ReleaseActor(actor);
        return;
    }
    // Set before the steps below, because `PlaceStaticActor` and `SupportedMessagesDidChange`
    // return at once while `m_Shape` is null.
    m_Shape = shape;
    shape->userData = this;

    // Contacts are reported if either the collider's object or the body's object handles the
    // messages.
    uint32_t mask = GetGameObject().GetSupportedMessages();
    if (body != nullptr && body->GetGameObjectPtr() != nullptr)
        mask |= body->GetGameObject().GetSupportedMessages();
    physkit::FilterData data;
    data.word0 = ReportBitsForMask(mask) | (GetGameObject().GetLayer() & 0xFF);
    SplitPointer(this, data.word1, data.word3);
    // Static gives 1 and a body 2, then the collision detection mode and disabled bits are added:
    // a body in mode 2 with detection off gives 2 + 12 + 16 = 30. Queries get 0 here.
    data.word2 = (body != nullptr ? 2u : 1u) | (mode == 1 ? 4u : mode == 2 ? 12u : 0u) | (disabled ? 16u : 0u);
    physkit::FilterData query = data;
    query.word2 = 0;
    shape->SetSimulationFilterData(data);
    shape->SetQueryFilterData(query);
    // Replaces the provisional flags passed at creation, now that the geometry type and actor can
    // be weighed together.
    shape->SetFlags(ComputeShapeFlags(geometry.type, *actor));
    if (m_ContactOffset > 0)
        shape->SetContactOffset(m_ContactOffset);

    if (body != nullptr)
    {
        physkit::Pose pose;
        // If the pose is not finite, the shape keeps the local pose it was created with, and the
        // body's mass is still recomputed.
        if (ComputePoseRelativeToBody(*body, pose))
            shape->SetLocalPose(pose);
        body->RecomputeMassProperties();
    }
    else
    {
        m_StaticActor = actor;
        PlaceStaticActor();
        // Registers the new shape for trigger-stay tracking when the object's mask asks for it.
        // The call must follow the `m_Shape` assignment, and it does nothing for shapes on a body.
        SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
    }
}

std::string Collider::GetContextText() const
{
    std::string path;
    // Each step up puts the parent's name in front: "Wheel" under "Car" grows from "Wheel" to
    // "Car/Wheel". No transform gives an empty path and so an empty result.
    for (const Nuvra::Transform* t = GetTransformPtr(); t != nullptr; t = t->GetParent())
        path = t->GetName() + std::string(path.empty() ? "" : "/") + path;
    return path.empty() ? std::string() : "Scene hierarchy path \"" + path + "\"";
}
