/*
 * Keeps a collider's Box2D fixtures in step with its fields, its transform and the rigid body it
 * belongs to. Most setters and relevant transform changes go through RecreateShapes, which
 * destroys the old fixtures and calls the concrete class's CreateShapes; that in turn uses
 * CalculateBodyMatrix and CreateFixtures. CreateFixtures also records the matrix and body scale it
 * built with, and HandleTransformChanged compares against them to skip needless rebuilds. A change
 * of the effector flag only refilters the existing fixtures. The effector pointer is cached at
 * load and kept current by the component messages.
 */
#include "engine/modules/physics2d/Collider2D.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/physics2d/CollisionListener2D.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/PhysicsMaterial2D.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <cmath>

namespace
{
// Matched by derivation, so each concrete effector class counts.
constexpr int32_t kEffector2DClassID = 248;

bool IsFiniteVector(Vector2f v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The taken rigid body for a game object: its own Rigidbody2D when it is not the ignored one,
// is active in the hierarchy and has a body.
Rigidbody2D* UsableRigidbody(Nuvra::GameObject& gameObject, Rigidbody2D* ignored)
{
    Rigidbody2D* body = static_cast<Rigidbody2D*>(gameObject.QueryComponentByClassID(Rigidbody2D::kClassID));
    if (body == nullptr || body == ignored || !gameObject.IsActiveInHierarchy() || body->GetBody() == nullptr)
        return nullptr;
    return body;
}

// The message handlers cast without a check; this holds because InitializeClass registers them
// under Collider2D's own class ID.
void OnColliderTransformChanged(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    static_cast<Collider2D*>(static_cast<Nuvra::Component*>(receiver))->HandleTransformChanged(data.intValue);
}

void OnLayersChangedMessage(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<Collider2D*>(static_cast<Nuvra::Component*>(receiver))->RefilterFixtures();
}

void OnDidAddComponentMessage(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    static_cast<Collider2D*>(static_cast<Nuvra::Component*>(receiver))
        ->OnDidAddComponent(static_cast<Nuvra::Component*>(static_cast<Nuvra::Object*>(data.pointerValue)));
}

void OnDidRemoveComponentMessage(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    static_cast<Collider2D*>(static_cast<Nuvra::Component*>(receiver))
        ->OnDidRemoveComponent(static_cast<Nuvra::Component*>(static_cast<Nuvra::Object*>(data.pointerValue)));
}
} // namespace

Vector2f MapColliderPoint(const Matrix4x4f& m, Vector2f p)
{
    return Vector2f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3), m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3));
}

// A quaternion and its negation are the same rotation, so forcing w to be non-negative keeps the
// angle within -pi to pi. For z = w = -0.7071 the flip gives pi/2 instead of -3pi/2.
float ZAngleOfRotation(float z, float w)
{
    if (w < 0)
    {
        z = -z;
        w = -w;
    }
    return 2.0f * std::atan2(z, w);
}

// The zero body scale differs from any ordinary scale, so HandleTransformChanged sees a difference
// until CreateFixtures has stored a real one.
Collider2D::Collider2D(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Material(0), m_IsTrigger(false), m_UsedByEffector(false), m_Offset(0, 0),
      m_BodyScale(0, 0, 0), m_Effector(nullptr)
{
    m_BodyMatrix.SetIdentity();
}

Collider2D::~Collider2D() = default;

// There is no producer function, because CreateShapes is pure virtual and the class cannot be
// instantiated.
void Collider2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord, "Collider2D",
                          int32_t(sizeof(Collider2D)), nullptr, true);
}

void Collider2D::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &OnColliderTransformChanged, kMessageArgumentInt);
    RegisterMessage(kClassID, kOnLayersChanged, &OnLayersChangedMessage, kMessageArgumentNone);
    RegisterMessage(kClassID, kOnDidAddComponent, &OnDidAddComponentMessage, Nuvra::Component::kClassID);
    RegisterMessage(kClassID, kOnDidRemoveComponent, &OnDidRemoveComponentMessage, Nuvra::Component::kClassID);
}

void Collider2D::SetColliderDefaults()
{
    m_Material = 0;
    m_IsTrigger = false;
    m_UsedByEffector = false;
    m_Offset = Vector2f(0, 0);
}

void Collider2D::Reset()
{
    Behaviour::Reset();
    SetColliderDefaults();
}

void Collider2D::CheckConsistency()
{
    Behaviour::CheckConsistency();
    if (!IsFiniteVector(m_Offset))
        m_Offset = Vector2f(0, 0);
}

void Collider2D::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferPPtr(transfer, "m_Material", "PPtr<PhysicsMaterial2D>", m_Material);
    TransferField(transfer, "m_IsTrigger", m_IsTrigger);
    TransferField(transfer, "m_UsedByEffector", m_UsedByEffector);
    // Padding after the two flags puts the vector at an aligned position; reading and writing
    // share this sequence, so the order of the fields must stay.
    transfer.Align();
    TransferVector2f(transfer, "m_Offset", m_Offset, 0x200000);
}

void Collider2D::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    if (GetGameObjectPtr() == nullptr)
        return;
    // Only bit 0x10 keeps the contact state across the rebuild; mode 0 and bit 0x04 rebuild with
    // it cleared, and other modes leave the fixtures alone.
    if (IsActive() && (mode == 0 || (mode & 0x04) != 0 || (mode & 0x10) != 0))
        RecreateShapes((mode & 0x10) != 0, nullptr);
    // Looked up even when nothing was rebuilt, so an inactive collider knows its effector too.
    m_Effector = GetGameObject().QueryComponentDerivedFrom(kEffector2DClassID);
}

void Collider2D::Deactivate(int operation)
{
    Behaviour::Deactivate(operation);
    DestroyFixtures(false);
    RemovePhysics2DColliderContacts(*this);
}

void Collider2D::AddToManager()
{
    // OnAfterLoad may already have built the fixtures, and CreateFixtures appends, so building
    // again here would double them.
    if (m_Fixtures.empty())
        CreateShapes(nullptr);
}

void Collider2D::RemoveFromManager()
{
    DestroyFixtures(false);
}

void Collider2D::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    // The sensor flag is copied into each fixture when it is built, so a new value needs new
    // fixtures.
    RecreateShapes(true, nullptr);
}

void Collider2D::SetUsedByEffector(bool used)
{
    m_UsedByEffector = used;
    RefilterFixtures();
}

void Collider2D::SetOffset(Vector2f offset)
{
    m_Offset = offset;
    RecreateShapes(true, nullptr);
}

void Collider2D::SetMaterial(int32_t materialID)
{
    m_Material = materialID;
    RecreateShapes(true, nullptr);
}

// Requires at least one fixture, since front() on an empty vector is undefined. CreateFixtures
// puts a whole batch on one body, so the first fixture speaks for the rest.
b2Body* Collider2D::GetFixtureBody() const
{
    return Physics2DBox2D::GetFixtureBody(m_Fixtures.front());
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    if (m_Fixtures.empty())
        return nullptr;
    b2Body* body = GetFixtureBody();
    if (Physics2DBox2D::GetBodyType(body) == Physics2DBox2D::kStaticBody)
        return nullptr;
    return static_cast<Rigidbody2D*>(Physics2DBox2D::GetBodyUserData(body));
}

// Searches the collider's own object first and then its ancestors, stopping at the first usable
// rigid body. Passing a body as ignored gives the answer as if it were absent. Only the body's
// position and its rotation about z are taken out, so world scale remains in the matrix and ends
// up in the shape points.
b2Body* Collider2D::CalculateBodyMatrix(Rigidbody2D* ignored, Matrix4x4f& bodyMatrix) const
{
    Nuvra::Transform& own = GetTransform();
    Rigidbody2D* taken = UsableRigidbody(GetGameObject(), ignored);
    const bool onSelf = taken != nullptr;
    for (Nuvra::Transform* parent = own.GetParent(); taken == nullptr && parent != nullptr; parent = parent->GetParent())
        if (parent->GetGameObjectPtr() != nullptr)
            taken = UsableRigidbody(parent->GetGameObject(), ignored);

    const Matrix4x4f localToWorld = own.GetLocalToWorldMatrixCached();
    if (taken == nullptr)
    {
        bodyMatrix = localToWorld;
        return GetPhysics2DGroundBody();
    }
    Nuvra::Transform& bodyTransform = taken->GetTransform();
    const Quaternionf q = bodyTransform.GetRotation();
    const float theta = ZAngleOfRotation(q.z, q.w);
    if (onSelf)
    {
        Matrix4x4f inverseRotation;
        inverseRotation.SetTR(Vector3f(0, 0, 0), Quaternionf(0, 0, -std::sin(theta * 0.5f), std::cos(theta * 0.5f)));
        Matrix4x4f cleared = localToWorld;
        // Collider and body share one transform here, so their offset is exactly zero. Clearing
        // the position avoids the rounding error of subtracting two large coordinates.
        cleared.SetPosition(Vector3f(0, 0, 0));
        MultiplyMatrices4x4(inverseRotation, cleared, bodyMatrix);
        return taken->GetBody();
    }
    // Inverse of the body's pose. With the body at (3, 0) turned by 90 degrees, the translation is
    // (0, 3); a collider at world (3, 2) rotates to (2, -3) and lands at (2, 0), two units along
    // the body's own x axis.
    const Vector3f p = bodyTransform.GetPosition();
    const float c = std::cos(theta), s = std::sin(theta);
    // -Rz(-theta)·p
    const Vector3f translation(-(c * p.x + s * p.y), -(-s * p.x + c * p.y), -p.z);
    Matrix4x4f inversePose;
    inversePose.SetTR(translation, Quaternionf(0, 0, -std::sin(theta * 0.5f), std::cos(theta * 0.5f)));
    MultiplyMatrices4x4(inversePose, localToWorld, bodyMatrix);
    return taken->GetBody();
}

// A body without an owning Rigidbody2D, or whose owner has no transform, counts as unscaled.
Vector3f Collider2D::CurrentBodyScale(b2Body* body) const
{
    Rigidbody2D* owner = static_cast<Rigidbody2D*>(Physics2DBox2D::GetBodyUserData(body));
    if (owner == nullptr || owner->GetTransformPtr() == nullptr)
        return Vector3f(1, 1, 1);
    return owner->GetTransform().GetLocalScale();
}

// On false the outputs are not written, so callers must not read them.
bool Collider2D::GetRendererWorldBox(Vector3f& center, Vector3f& extents) const
{
    AABB box;
    if (GetGameObjectPtr() == nullptr || !CalculateRendererWorldAABB(GetGameObject(), box))
        return false;
    center = box.m_Center;
    extents = box.m_Extent;
    return true;
}

void Collider2D::GetFrictionAndBounciness(float& friction, float& bounciness) const
{
    PhysicsMaterial2D* material = PPtr<PhysicsMaterial2D>(m_Material).Get();
    // The settings object may be missing as well, hence the constants as a last resort.
    if (material == nullptr)
        if (const Physics2DSettings* settings = GetPhysics2DSettings())
            material = settings->GetDefaultMaterial();
    friction = material != nullptr ? material->GetFriction() : 0.4f;
    bounciness = material != nullptr ? material->GetBounciness() : 0.0f;
}

// Appends to m_Fixtures without clearing it, so old fixtures must be destroyed first.
void Collider2D::CreateFixtures(const Matrix4x4f& bodyMatrix, b2Body* body, const ColliderShape2D* shapes, int count)
{
    // The enabled test matters here because AddToManager calls CreateShapes directly, and the box
    // and circle versions only test for an active object.
    if (GetGameObjectPtr() == nullptr || !IsActive() || !GetEnabled() || body == nullptr)
        return;
    Physics2DBox2D::FixtureDesc desc;
    GetFrictionAndBounciness(desc.friction, desc.restitution);
    desc.density = 1.0f;
    desc.userData = this;
    desc.sensor = m_IsTrigger;
    const float skin = GetPhysics2DSolverTuning().polygonRadius;
    for (int i = 0; i < count; ++i)
    {
        const ColliderShape2D& shape = shapes[i];
        b2Fixture* fixture = nullptr;
        switch (shape.kind)
        {
        case ColliderShape2D::kPolygon:
            fixture = Physics2DBox2D::CreatePolygonFixture(body, desc, shape.points, shape.count, skin);
            break;
        case ColliderShape2D::kCircle:
            fixture = Physics2DBox2D::CreateCircleFixture(body, desc, shape.points[0], shape.radius);
            break;
        case ColliderShape2D::kEdge:
            fixture = Physics2DBox2D::CreateEdgeFixture(body, desc, shape.points[0], shape.points[1], skin);
            break;
        }
        // A failed creation leaves no null entry, so the other methods can use each element
        // unchecked.
        if (fixture != nullptr)
            m_Fixtures.push_back(fixture);
    }
    // Snapshot for HandleTransformChanged, stored even when no fixture could be made.
    m_BodyMatrix = bodyMatrix;
    m_BodyScale = CurrentBodyScale(body);
}

void Collider2D::RecreateShapes(bool keepContacts, Rigidbody2D* ignored)
{
    // Has to precede DestroyFixtures, because GetFixtureBody needs a fixture to find the body.
    if (!m_Fixtures.empty())
        Physics2DBox2D::WakeTouchingBodies(GetFixtureBody());
    if (GetGameObjectPtr() == nullptr || !IsActive())
    {
        DestroyFixtures(false);
        return;
    }
    // A disabled collider gets no new fixtures, so there is nothing to carry its contacts over to
    // and the request to keep them is dropped.
    DestroyFixtures(keepContacts && GetEnabled());
    if (GetEnabled())
        CreateShapes(ignored);
}

void Collider2D::DestroyFixtures(bool keepContacts)
{
    if (!m_Fixtures.empty())
    {
        // Must be set before the first fixture goes, since Box2D reports the end of touching
        // contacts while a fixture is being destroyed.
        SetPhysics2DContactState(*this, keepContacts ? kContactRecreating : kContactNone);
        // Fetched before the swap, which empties the list GetFixtureBody reads.
        b2Body* body = GetFixtureBody();
        // Fixtures leave their body newest first so that the library's list stays cheap to walk.
        std::vector<b2Fixture*> fixtures;
        // From here on the collider already appears to have no fixtures, so code reached during
        // the destruction cannot pick up a dangling pointer from m_Fixtures.
        fixtures.swap(m_Fixtures);
        for (b2Fixture* fixture : fixtures)
            Physics2DBox2D::DestroyFixture(body, fixture);
    }
    // Runs without fixtures too; m_BodyScale keeps its last value.
    m_BodyMatrix.SetIdentity();
}

void Collider2D::RefilterFixtures()
{
    for (b2Fixture* fixture : m_Fixtures)
        Physics2DBox2D::Refilter(fixture);
    if (!m_Fixtures.empty())
        Physics2DBox2D::SetAwake(GetFixtureBody(), true);
}

// A disabled collider has an empty fixture list and so answers false without a test of its own.
bool Collider2D::OverlapPoint(Vector2f point) const
{
    if (GetGameObjectPtr() == nullptr || !IsActive())
        return false;
    for (b2Fixture* fixture : m_Fixtures)
        if (Physics2DBox2D::TestPoint(fixture, point))
            return true;
    return false;
}

void Collider2D::HandleTransformChanged(int32_t flags)
{
    Physics2DManager* manager = GetPhysics2DManager();
    // A missing manager does not suppress the message; only an existing one with these messages
    // switched off does.
    if (!IsAddedToManagers() || (manager != nullptr && !manager->GetColliderTransformMessages()))
        return;
    if ((flags & 0x20) != 0)
    {
        Rigidbody2D* current = GetAttachedRigidbody();
        // A change of parent can put another rigid body nearest while the matrix stays equal, so
        // the owner is compared first and a mismatch rebuilds at once.
        if (current != Rigidbody2D::FindAttachedRigidbody(GetGameObject(), nullptr))
        {
            RecreateShapes(true, nullptr);
            return;
        }
    }
    // The matrix is relative to the body, so moving a body together with its collider changes
    // nothing here: a child two units away stays two units away. A collider without a rigid body
    // has its world matrix compared, so moving it does rebuild.
    Matrix4x4f matrix;
    b2Body* body = CalculateBodyMatrix(nullptr, matrix);
    const Vector3f scale = body != nullptr ? CurrentBodyScale(body) : Vector3f(1, 1, 1);
    bool same = Magnitude(scale - m_BodyScale) <= 1e-5f;
    for (int i = 0; same && i < 16; ++i)
        same = std::fabs(matrix[i] - m_BodyMatrix[i]) <= 1e-5f;
    // The snapshot is not refreshed on this path, so small moves add up instead of being lost:
    // with steps of 4e-6 the third reaches 1.2e-5 and passes the 1e-5 limit.
    if (same)
        return;
    // Even a real difference rebuilds only when one of these bits is set.
    if ((flags & (1 | 2 | 8)) != 0)
        RecreateShapes(true, nullptr);
}

// With several effectors, the one added last is cached.
void Collider2D::OnDidAddComponent(Nuvra::Component* component)
{
    if (component != nullptr && IsDerivedFrom(component->GetClassID(), kEffector2DClassID))
        m_Effector = component;
}

// The cached pointer does not own the component, so it has to be dropped here or GetCachedEffector
// would go on returning a removed one.
void Collider2D::OnDidRemoveComponent(Nuvra::Component* component)
{
    if (m_Effector != nullptr && component != nullptr && IsDerivedFrom(component->GetClassID(), kEffector2DClassID))
        m_Effector = nullptr;
}
