/*
 * Sweeps an upright capsule through the scene with a kit controller and copies the outcome to the
 * transform. `CreateShape` builds the controller from the scaled settings, and the setters and
 * `TransformChanged` keep it in step with later changes. `SimpleMove` and the animator message add
 * gravity and both end in `Move`, the one place where the capsule is swept. Touches gather in a
 * queue shared by all controllers and go out as messages only after the kit has returned, because
 * a handler may move or destroy the controller. Collision flags, velocity and transform are
 * written after those messages.
 */
#include "engine/modules/physics/CharacterController.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/AnimatorMoveData.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "platform/kits/physics/CharacterControllerKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Floor for the scaled radius and cylinder height, so that a zero scale or a height below the
// diameter still leaves a capsule with positive dimensions.
constexpr float kMinDimension = 0.00001f;
CharacterController::HitConverter gHitConverter = nullptr;

// Queues the touches of the move in progress.
class ControllerHitQueue : public physkit::ControllerHitReport
{
public:
    void OnShapeHit(const physkit::ControllerShapeHit& hit) override
    {
        Queue(hit, hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr);
    }
    // The touched collider is the other controller's component.
    void OnControllerHit(const physkit::ControllerShapeHit& hit) override
    {
        Queue(hit, static_cast<CharacterController*>(hit.other->userData));
    }
    // Filled while the kit moves a controller and taken away by `CharacterController::Move`
    // directly afterwards.
    std::vector<ControllerHitRecord> records;

private:
    void Queue(const physkit::ControllerShapeHit& hit, Collider* collider)
    {
        // The pointer is the one `CreateShape` put into the descriptor's `userData`.
        auto* controller = static_cast<CharacterController*>(hit.controller->userData);
        // Asked while the touch is recorded, so touches that no component handles cost neither a
        // record nor a converted hit object.
        if (controller == nullptr || collider == nullptr || controller->GetGameObjectPtr() == nullptr ||
            !controller->GetGameObject().WillHandleMessage(kOnControllerColliderHit))
            return;
        records.push_back(ControllerHitRecord{collider, FromKit(hit.worldPosition), FromKit(hit.worldNormal),
                                              FromKit(hit.direction), hit.length});
    }
};

// One queue can serve every controller because `Move` empties it before sending the first message;
// a `Move` made inside a handler therefore starts with an empty queue.
ControllerHitQueue gHitQueue;

// Whether two controllers collide: the layer matrix on their game objects' layers, then the
// layers and ignore lists their capsules' filter words carry.
class ControllerPairFilter : public physkit::ControllerFilterCallback
{
public:
    // True lets the two controllers collide. Missing information also answers true, so a pair is
    // ignored only when a rule says so.
    bool Filter(const physkit::Controller& a, const physkit::Controller& b) override
    {
        auto* first = static_cast<const CharacterController*>(a.userData);
        auto* second = static_cast<const CharacterController*>(b.userData);
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager == nullptr || first == nullptr || second == nullptr)
            return true;
        if (first->GetGameObjectPtr() != nullptr && second->GetGameObjectPtr() != nullptr &&
            manager->GetIgnoreLayerCollision(int(first->GetGameObject().GetLayer()),
                                             int(second->GetGameObject().GetLayer())))
            return false;
        if (a.GetShape() == nullptr || b.GetShape() == nullptr)
            return true;
        const physkit::FilterData& dataA = a.GetShape()->GetQueryFilterData();
        const physkit::FilterData& dataB = b.GetShape()->GetQueryFilterData();
        return !(manager->GetIgnoreLayerCollision(int(dataA.word0 & 0xFF), int(dataB.word0 & 0xFF)) ||
                 manager->IgnoresColliderPair(dataA, dataB));
    }
};

ControllerPairFilter gControllerFilter;

// The scene queries of a move: not the controller's own hierarchy, not ignored layers or pairs.
class ControllerContactFilter : public physkit::QueryFilterCallback
{
public:
    explicit ControllerContactFilter(const CharacterController& owner) : m_Owner(owner) {}
    // `data` holds the filter words of the moving capsule, passed in by `Move`. `kHitNone` lets
    // the capsule pass through the shape, `kHitBlock` stops it.
    int PreFilter(const physkit::FilterData& data, const physkit::Shape& shape, const physkit::Actor&) override
    {
        // The capsule's own shape lies in the scene at the very place the sweep starts from and
        // would block each move.
        if (&shape == m_Owner.GetShape())
            return physkit::kHitNone;
        const physkit::FilterData& other = shape.GetQueryFilterData();
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            if (manager->GetIgnoreLayerCollision(int(data.word0 & 0xFF), int(other.word0 & 0xFF)) ||
                manager->IgnoresColliderPair(data, other))
                return physkit::kHitNone;
        // Climbs from the touched collider to the root. A collider on the character itself or on
        // any child, such as something carried in a hand, meets the owner's transform on the way
        // and is passed through.
        if (auto* collider = static_cast<Collider*>(shape.userData))
            for (const Nuvra::Transform* t = collider->GetTransformPtr(); t != nullptr; t = t->GetParent())
                if (t == m_Owner.GetTransformPtr())
                    return physkit::kHitNone;
        return physkit::kHitBlock;
    }
    // `Move` requests only the pre-filter, so the choice has already been made there.
    int PostFilter(const physkit::QueryHit&) override { return physkit::kHitBlock; }

private:
    const CharacterController& m_Owner;
};

float DeltaTime()
{
    const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0;
}

// Zero without a time manager, which makes the velocity derived in `Move` zero as well.
float InverseDeltaTime()
{
    const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetInvDeltaTime() : 0;
}

// Unchecked cast; it relies on the handler being registered under this class's ID, so that the
// receiver is a `CharacterController`.
CharacterController* AsController(Nuvra::Object* receiver)
{
    return static_cast<CharacterController*>(static_cast<Nuvra::Component*>(receiver));
}

} // namespace

// A last move time of 0 stands for "has not moved yet"; `Move` then passes an elapsed time of 0.
CharacterController::CharacterController(MemLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_Controller(nullptr), m_MinMoveDistance(0.001f), m_SkinWidth(0.08f), m_SlopeLimit(45),
      m_StepOffset(0.3f), m_Height(2), m_Radius(0.3f), m_Center(0, 0, 0), m_VerticalSpeed(0), m_Velocity(0, 0, 0),
      m_GroundedSpeed(0, 0, 0), m_LastCollisionFlags(0), m_LastMoveTime(0), m_WritingTransform(false)
{
}

CharacterController::~CharacterController() = default;

void CharacterController::ForgetShape()
{
    // The controller's actor went with the scene; the controller object itself is ours.
    if (m_Controller != nullptr)
        m_Controller->ForgetActor();
    delete m_Controller;
    m_Controller = nullptr;
    Collider::ForgetShape();
}

void CharacterController::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider::kClassID, &Collider::RegisterClassRecord, "CharacterController",
                          int32_t(sizeof(CharacterController)), &ProduceObjectOfClass<CharacterController>, false);
}

void CharacterController::InitializeClass()
{
    RegisterMessage(
        kClassID, kOnAnimatorMoveBuiltin,
        [](Nuvra::Object* o, int32_t, MessageData& data) {
            CharacterController* self = AsController(o);
            auto* move = static_cast<AnimatorMoveData*>(data.pointerValue);
            if (!self->GetEnabled() || move == nullptr)
                return;
            const float dt = DeltaTime();
            // The falling speed grows on each message, even at a gravity weight of 0, so raising
            // the weight later brings in the speed gathered so far.
            self->m_VerticalSpeed += dt * (GetPhysicsManagerPtr() != nullptr ? GetPhysicsManager().GetGravity().y : -9.81f);
            const float w = std::clamp(move->gravityWeight, 0.0f, 1.0f);
            // Blends two distances, the fall of this frame and the animation's own vertical step.
            // With dt 0.02, vertical speed -2, an animated step of 0.1 and weight 0.25 the result
            // is -0.01 + 0.075 = 0.065. The horizontal motion is the animation's, unweighted.
            self->Move(Vector3f(move->deltaPosition.x, dt * self->m_VerticalSpeed * w + move->deltaPosition.y * (1 - w),
                                move->deltaPosition.z));
            if (self->GetTransformPtr() != nullptr)
                self->GetTransform().SetRotation(move->rotation);
            // Set on this path only; a disabled controller returns earlier and leaves the motion
            // unclaimed.
            move->handled = true;
        },
        kOnAnimatorMoveBuiltin.parameterType);
}

void CharacterController::SetHitConverter(HitConverter converter)
{
    gHitConverter = converter;
}

// Restores the settings only. Vertical speed, velocity and the last collision flags keep their
// values.
void CharacterController::Reset()
{
    Collider::Reset();
    m_MinMoveDistance = 0.001f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45;
    m_StepOffset = 0.3f;
    m_Height = 2;
    m_Radius = 0.3f;
    m_Center = Vector3f(0, 0, 0);
}

void CharacterController::SmartReset()
{
    Collider::SmartReset();
    AABB box;
    if (GetGameObjectPtr() != nullptr && CalculateRendererWorldAABB(GetGameObject(), box))
    {
        // The wider horizontal extent is used so the capsule covers the box both ways: extents
        // (0.4, 0.9, 0.3) give radius 0.4 and height 1.8.
        SetRadius(std::max(box.m_Extent.x, box.m_Extent.z));
        SetHeight(2 * box.m_Extent.y);
        return;
    }
    SetRadius(0.5f);
    SetHeight(2);
}

void CharacterController::TransferFields(Transfer& transfer)
{
    Collider::TransferFields(transfer);
    transfer.SetVersion(2);
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_Height", m_Height, 2048);
    TransferField(transfer, "m_Radius", m_Radius, 2048);
    TransferField(transfer, "m_SlopeLimit", m_SlopeLimit, 2048);
    TransferField(transfer, "m_StepOffset", m_StepOffset, 2048);
    TransferField(transfer, "m_SkinWidth", m_SkinWidth, 2048);
    TransferField(transfer, "m_MinMoveDistance", m_MinMoveDistance);
    TransferVector3f(transfer, "m_Center", m_Center, 0x200000);
    // Applies to old data only: a stored limit of 60 becomes 45 when it comes from version 1 and
    // stays 60 in version 2.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        m_SlopeLimit = std::min(m_SlopeLimit, 45.0f);
}

void CharacterController::OnAfterLoad(int mode)
{
    // The controller is made before the base class does its own work after loading. An inactive
    // object gets none here.
    if (GetGameObjectPtr() != nullptr && IsActive())
        CreateShape(nullptr);
    Collider::OnAfterLoad(mode);
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        ReportEngineMessage("A Character Controller cannot be a trigger.", 0, "", 711, kLogError, GetInstanceID());
    // Cleared whatever was asked for, so a flag that was set by other means is dropped too.
    m_IsTrigger = false;
}

// The radius follows the larger horizontal scale, and the caps are taken off the height. Radius
// 0.3, height 2 and scale (2, 1, 1) give radius 0.6 and cylinder height 2 - 1.2 = 0.8. A height
// below the diameter leaves almost a sphere. Absolute values make mirrored scales work.
void CharacterController::GetScaledDimensions(float& radius, float& cylinderHeight) const
{
    const Vector3f s = GetTransformPtr() != nullptr ? GetTransform().GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float r0 = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float h0 = std::max(std::fabs(m_Height * s.y), kMinDimension);
    cylinderHeight = std::max(h0 - 2 * r0, kMinDimension);
    radius = std::max(r0, kMinDimension);
}

// 45 degrees gives about 0.707 and 0 degrees gives 1, so a steeper limit means a smaller value.
// Beyond 90 degrees the cosine turns negative and 0 is returned.
float CharacterController::KitSlopeLimit(float degrees)
{
    const float cosine = std::cos(degrees / 360.0f * 2.0f * 3.14159265358979f);
    return cosine < 0 ? 0 : cosine;
}

// Words the reasons after `CreateShape` has refused the settings, and returns whether it logged
// any. The slope messages appear only on that occasion, since the slope's range is no ground for
// refusal.
bool CharacterController::Validate(float radius, float cylinderHeight) const
{
    bool found = false;
    auto report = [&](const std::string& text, int mode, int line) {
        ReportEngineMessage(text.c_str(), 0, "", line, mode, GetInstanceID());
        found = true;
    };
    if (m_SlopeLimit > 90)
        report("Slope Limit must be smaller than 90 degrees.", kLogError, 618);
    if (m_SlopeLimit < 0)
        report("Slope Limit should be positive or zero, clamping to zero.", 512, 623);
    // The negated form also reports a NaN width.
    if (!(m_SkinWidth > 0))
        report("Skin Width must be positive.", kLogError, 628);
    if (!(m_StepOffset > 0))
        report("Step Offset must be positive.", kLogError, 633);
    if (m_StepOffset > cylinderHeight + radius * 2)
        report(Format("Step Offset must be less or equal to %g + %g * 2", cylinderHeight, radius), kLogError, 641);
    return found;
}

// Also serves as the rebuild: the old controller is deleted first, so every early return leaves
// the component with neither controller nor shape. The rigidbody argument is not used.
void CharacterController::CreateShape(Rigidbody*)
{
    float radius, cylinderHeight;
    GetScaledDimensions(radius, cylinderHeight);
    delete m_Controller;
    m_Controller = nullptr;
    m_Shape = nullptr;
    physkit::Scene* scene = GetPhysicsScene();
    physkit::Material* material = GetDefaultKitMaterial();
    const bool finite = std::isfinite(m_SkinWidth) && std::isfinite(m_StepOffset) && std::isfinite(m_SlopeLimit) &&
                        std::isfinite(radius) && std::isfinite(cylinderHeight) && std::isfinite(m_MinMoveDistance);
    if (scene == nullptr || GetTransformPtr() == nullptr)
        return;
    // The step may be at most the full capsule height: radius 0.3 and cylinder height 1.4 allow
    // steps up to 2.0.
    if (!(finite && radius > 0 && material != nullptr && m_SkinWidth > 0 && m_StepOffset >= 0 && cylinderHeight > 0 &&
          m_StepOffset <= 2 * radius + cylinderHeight))
    {
        // Reached for refusals that `Validate` has no text for, for example a NaN slope limit,
        // which passes both of its slope comparisons.
        if (!Validate(radius, cylinderHeight))
            ReportEngineMessage("Uncaught error", 0, "", 389, kLogError, GetInstanceID());
        return;
    }
    physkit::CapsuleControllerDesc desc;
    desc.position = ToKit(GetTransform().TransformPoint(m_Center));
    desc.slopeLimit = KitSlopeLimit(m_SlopeLimit);
    desc.contactOffset = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.radius = radius;
    desc.height = cylinderHeight;
    desc.material = material;
    desc.reportCallback = &gHitQueue;
    desc.userData = this;
    m_Controller = new physkit::Controller(*scene, desc);
    // The kit may fail to make the capsule. Dropping the controller keeps the rule that a
    // controller always comes with a shape, on which `Move` relies.
    if (m_Controller->GetShape() == nullptr)
    {
        delete m_Controller;
        m_Controller = nullptr;
        return;
    }
    // Borrowed from the controller, which owns it; `RemoveShape` therefore clears this pointer
    // without freeing it.
    m_Shape = m_Controller->GetShape();
    m_Shape->userData = this;
    LayersChanged();
    SetCollisionsDisabledBit(false);
}

void CharacterController::RemoveShape()
{
    delete m_Controller;
    m_Controller = nullptr;
    m_Shape = nullptr;
}

// Resizes the live controller in place. Without one the stored values simply wait for the next
// `CreateShape`.
void CharacterController::RefreshSize()
{
    if (m_Controller == nullptr)
        return;
    float radius, cylinderHeight;
    GetScaledDimensions(radius, cylinderHeight);
    m_Controller->SetRadius(radius);
    m_Controller->SetHeight(cylinderHeight);
}

void CharacterController::SetRadius(float radius)
{
    // Refused before storing, so the old radius survives a NaN or infinite argument.
    if (!physkit::CheckFinite(radius, "CharacterController::SetRadius"))
        return;
    m_Radius = radius;
    RefreshSize();
}

void CharacterController::SetHeight(float height)
{
    if (!physkit::CheckFinite(height, "CharacterController::SetHeight"))
        return;
    m_Height = height;
    RefreshSize();
}

void CharacterController::SetCenter(const Vector3f& center)
{
    if (!physkit::CheckFinite(ToKit(center), "CharacterController::SetCenter"))
        return;
    m_Center = center;
    // A new centre goes through a full rebuild, which places the capsule from `m_Center` again.
    if (m_Controller != nullptr)
        CreateShape(nullptr);
}

void CharacterController::TransformChanged(int32_t mask)
{
    // `Move` raises `m_WritingTransform` around its own write. Without this test each move would
    // come back as a teleport and wipe the falling speed.
    if (m_Controller == nullptr || m_WritingTransform)
        return;
    if ((mask & 8) != 0)
        RefreshSize();
    if ((mask & 1) != 0)
    {
        // Places the capsule directly, without a sweep, so obstacles in between do not stop it.
        // The fall starts over at the new place.
        m_Controller->SetPosition(ToKit(GetTransform().TransformPoint(m_Center)));
        m_VerticalSpeed = 0;
    }
}

void CharacterController::GetWorldBounds(Vector3f& centre, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetWorldBounds(centre, extents);
        return;
    }
    float radius, cylinderHeight;
    GetScaledDimensions(radius, cylinderHeight);
    centre = GetTransform().TransformPoint(m_Center);
    // Half the full height: radius 0.3 and cylinder height 1.4 give 1.0. The transform's rotation
    // does not enter.
    extents = Vector3f(radius, radius + cylinderHeight * 0.5f, radius);
}

int32_t CharacterController::Move(const Vector3f& motion)
{
    if (m_Controller == nullptr || !physkit::CheckFinite(ToKit(motion), "CharacterController::Move"))
        return 0;
    const Vector3f before = FromKit(m_Controller->GetPosition());
    // The surroundings may have changed since the last move, so geometry the kit remembered must
    // not be used again.
    m_Controller->InvalidateCache();
    ControllerContactFilter contactFilter(*this);
    physkit::QueryFilter filter;
    filter.data = m_Shape->GetQueryFilterData();
    filter.flags = physkit::kQueryStatic | physkit::kQueryDynamic | physkit::kQueryPreFilter;
    filter.callback = &contactFilter;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const double now = manager != nullptr ? manager->GetSimulationTime() : 0;
    // Simulation time between moves; 0 on the first move, and again for a second move at the same
    // simulation time.
    const float elapsed = m_LastMoveTime > 0 ? float(now - m_LastMoveTime) : 0;
    m_LastMoveTime = now;
    const uint32_t flags = m_Controller->Move(ToKit(motion), m_MinMoveDistance, elapsed, filter, &gControllerFilter);

    // Moved into a local so that handlers can call `Move` and fill the queue again without
    // disturbing this loop. The `clear` matters because a moved-from vector has no guaranteed
    // content.
    std::vector<ControllerHitRecord> records = std::move(gHitQueue.records);
    gHitQueue.records.clear();
    const int32_t selfID = GetInstanceID();
    for (const ControllerHitRecord& record : records)
    {
        if (GetGameObjectPtr() == nullptr)
            break;
        MessageData data = MessageData::FromPointer(kMessageArgumentScriptObject,
                                                    gHitConverter != nullptr ? gHitConverter(*this, record) : nullptr);
        GetGameObject().SendMessage(kOnControllerColliderHit, data);
        // The ID lookup has to come first, since reading `m_Controller` of a destroyed object
        // would be invalid. The return uses only the local `flags` and touches no member.
        if (Nuvra::Object::IDToPointer(selfID) == nullptr || m_Controller == nullptr)
            return int32_t(flags);
    }
    // Stored after the messages, so a handler that asks `IsGrounded` sees the state of the move
    // before this one.
    m_LastCollisionFlags = uint8_t(flags);
    // Landing ends the fall; otherwise the speed would go on growing while the character stands.
    if ((flags & 4) != 0 && m_VerticalSpeed < 0)
        m_VerticalSpeed = 0;
    const Vector3f after = FromKit(m_Controller->GetPosition());
    // Derived from the distance really covered: a motion of 0.1 stopped by a wall after 0.04 gives
    // 2 units a second at a time step of 0.02.
    m_Velocity = (after - before) * InverseDeltaTime();
    if (GetTransformPtr() != nullptr)
    {
        Nuvra::Transform& transform = GetTransform();
        m_WritingTransform = true;
        // Shifts the pivot by as much as the centre moved. With centre (0, 1, 0), no rotation or
        // scale, old pivot (4, 0, 0) and new capsule position (5, 1, 0), the pivot becomes (5, 0,
        // 0).
        transform.SetPosition(after - transform.TransformPoint(m_Center) + transform.GetPosition());
        m_WritingTransform = false;
    }
    return int32_t(flags);
}

bool CharacterController::SimpleMove(const Vector3f& speed)
{
    if (!physkit::CheckFinite(ToKit(speed), "CharacterController::SimpleMove"))
        return IsGrounded();
    const float dt = DeltaTime();
    const float gravity = GetPhysicsManagerPtr() != nullptr ? GetPhysicsManager().GetGravity().y : -9.81f;
    // Applied on the ground too. At a time step of 0.02 and gravity -9.81 it pushes the capsule
    // down by about 0.004, enough contact for the move to report the floor again.
    m_VerticalSpeed += dt * gravity;
    Vector3f moveSpeed;
    if (IsGrounded())
    {
        // The vertical part of `speed` is ignored. The horizontal part is remembered, and once in
        // the air the character keeps drifting with it whatever `speed` says.
        moveSpeed = Vector3f(speed.x, m_VerticalSpeed, speed.z);
        m_GroundedSpeed = moveSpeed;
    }
    else
        moveSpeed = Vector3f(m_GroundedSpeed.x, m_VerticalSpeed, m_GroundedSpeed.z);
    Move(moveSpeed * dt);
    // Tells the state after this move, while the branch above used that of the previous one.
    return IsGrounded();
}
