/*
 * Builds a collider's physics shape from a mesh and keeps it in step with the convex flag, the
 * mesh reference and the transform. CreateShape drops the old shape, gets a kit mesh and scale
 * from GetKitMesh, links the collider to the mesh as a user, and passes both to CreateWithKitMesh,
 * which makes the shape or queues a refusal. RefreshSize takes the same kit mesh but swaps it into
 * the living shape. GetKitMesh records in m_SharedKitMesh who owns its result and
 * ReleasePrivateMesh trusts that flag, so one result has to be settled before GetKitMesh runs
 * again.
 */
#include "engine/modules/physics/MeshCollider.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/MeshCooking.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/Rigidbody.h"

#include <cmath>

namespace
{
constexpr const char* kConcaveTrigger =
    "Non-convex MeshCollider cannot be used as a trigger in Nuvra 5.\nIf you want to use this mesh as a trigger you "
    "have to make the MeshCollider convex.";
constexpr const char* kConcaveDynamic =
    "Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported in Nuvra 5.\nIf you want to use a "
    "non-convex mesh either make the Rigidbody kinematic or remove the Rigidbody component.";
constexpr const char* kConcaveTriggerRefused = "Triggers on concave MeshColliders are not supported";

// Called through the user node the collider links into its mesh. Messages are told apart by the
// address of the identifier, not by its content. On deletion the shape goes first, because it may
// still point at the kit mesh that the engine mesh caches.
void MeshUserNotify(void* owner, const MessageIdentifier& message, Mesh&)
{
    if (&message == &kOnDidModifyMeshDelete)
        static_cast<MeshCollider*>(owner)->RemoveShape();
}

Mesh* ResolveMesh(int32_t id)
{
    // The cast gives null both for an ID that resolves to nothing and for one that resolves to
    // another class, so callers need only one test.
    return dynamic_cast<Mesh*>(Nuvra::Object::IDToPointer(id));
}
} // namespace

MeshCollider::MeshCollider(MemLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_Convex(false), m_SharedKitMesh(false), m_Mesh(0), m_MeshInUse(0)
{
    // The node holds a raw pointer back to this collider, so it must be unlinked before the
    // collider dies; CleanupBeforeDestroy does that.
    m_MeshUser.owner = this;
    m_MeshUser.notify = &MeshUserNotify;
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::CleanupBeforeDestroy()
{
    Collider::CleanupBeforeDestroy();
    Mesh::RemoveObjectUser(m_MeshUser);
}

void MeshCollider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider::kClassID, &Collider::RegisterClassRecord, "MeshCollider",
                          int32_t(sizeof(MeshCollider)), &ProduceObjectOfClass<MeshCollider>, false);
}

void MeshCollider::TransferFields(Transfer& transfer)
{
    Collider::TransferFields(transfer);
    transfer.SetVersion(2);
    // A remapping pass skips the flag, which holds no object reference, but still visits m_Mesh
    // below.
    if (!transfer.IsRemapping())
    {
        TransferField(transfer, "m_Convex", m_Convex);
        // The flag is a single byte; aligning here fixes where the mesh reference starts in the
        // stored data.
        transfer.Align();
    }
    TransferPPtr(transfer, "m_Mesh", "PPtr<Mesh>", m_Mesh, 0);
}

void MeshCollider::Reset()
{
    // The mesh reference is left as it was; only the base state and the convex flag go back to
    // defaults.
    Collider::Reset();
    m_Convex = false;
}

void MeshCollider::SetIsTrigger(bool trigger)
{
    // Together with the matching test in SetConvex this keeps the setters from producing a concave
    // trigger. Loaded data can still hold that pair, which is why OnAfterLoad and
    // CreateWithKitMesh test for it again.
    if (trigger && !m_Convex)
    {
        ReportEngineMessage(kConcaveTriggerRefused, 0, "", __LINE__, kLogError, GetInstanceID());
        return;
    }
    Collider::SetIsTrigger(trigger);
}

void MeshCollider::SetSharedMesh(int32_t meshID)
{
    // The same ID is skipped only while a shape exists. Without one, assigning it again is a fresh
    // attempt to build the shape.
    if (meshID == m_Mesh && m_Shape != nullptr)
        return;
    m_Mesh = meshID;
    if (GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
        CreateShape(nullptr);
}

void MeshCollider::SetConvex(bool convex)
{
    if (convex == m_Convex)
        return;
    // Turning convex off on a trigger is refused before the field changes, so flag and shape stay
    // as they were.
    if (!convex && m_IsTrigger)
    {
        ReportEngineMessage(kConcaveTriggerRefused, 0, "", __LINE__, kLogError, GetInstanceID());
        return;
    }
    m_Convex = convex;
    if (GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
        CreateShape(nullptr);
}

// Decides whether a per-axis mesh scale can express the world scale. A matrix with diagonal (2, 3,
// 1) and nothing beside it can, so the result is false; an off-diagonal value of 0.05 means skew
// and a diagonal value of -1 means mirroring, and either gives true.
bool MeshCollider::NeedsBakedScale() const
{
    if (GetTransformPtr() == nullptr)
        return false;
    Matrix4x4f matrix;
    const int kind = GetTransform().GetWorldScaleMatrix(matrix);
    if ((kind & kNonUniformScaleTransform) == 0 && (kind & kOddNegativeScaleTransform) == 0)
        return false;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const float value = matrix.Get(row, column);
            // The 0.01 tolerance keeps rounding noise from a rotated hierarchy from forcing a
            // private cook.
            if (row != column && std::fabs(value) > 0.01f)
                return true;
            if (row == column && value < 0)
                return true;
        }
    return false;
}

// Returns null when there is no mesh, no vertices, no primitives or no transform. Besides its
// result it sets m_SharedKitMesh, and a caller that gets a private mesh must pass it to
// ReleasePrivateMesh.
void* MeshCollider::GetKitMesh(Vector3f& scale)
{
    Mesh* mesh = ResolveMesh(m_Mesh);
    if (mesh == nullptr || mesh->GetVertexCount() == 0 || mesh->CountPrimitives() == 0 || GetTransformPtr() == nullptr)
        return nullptr;
    Matrix4x4f matrix;
    const int kind = GetTransform().GetWorldScaleMatrix(matrix);
    if (NeedsBakedScale())
    {
        m_SharedKitMesh = false;
        // The cooked vertices already carry the scale, so the shape must not apply it a second
        // time.
        scale = Vector3f(1, 1, 1);
        return CreateKitMeshFromMesh(*mesh, m_Convex, matrix, kind);
    }
    scale = Vector3f(matrix.Get(0, 0), matrix.Get(1, 1), matrix.Get(2, 2));
    m_SharedKitMesh = true;
    return m_Convex ? mesh->GetConvexCollisionMesh() : mesh->GetTriangleCollisionMesh();
}

void MeshCollider::CreateShape(Rigidbody* ignore)
{
    RemoveShape();
    // Remembered even if no shape results; OnAfterLoad compares it with m_Mesh to notice that
    // loading changed the reference.
    m_MeshInUse = m_Mesh;
    Vector3f scale;
    void* kitMesh = GetKitMesh(scale);
    if (kitMesh == nullptr)
        return;
    // Linked before the shape is made, because the refusal path in CreateWithKitMesh unlinks it
    // again.
    if (Mesh* mesh = ResolveMesh(m_Mesh))
        mesh->AddObjectUser(m_MeshUser);
    CreateWithKitMesh(kitMesh, ignore, scale);
}

// Gives up the cooking's reference to a private mesh. A shared one belongs to the engine mesh and
// is left alone.
void MeshCollider::ReleasePrivateMesh(void* kitMesh, physkit::GeometryType type)
{
    if (m_SharedKitMesh || kitMesh == nullptr)
        return;
    if (type == physkit::GeometryType::kConvexMesh)
        physkit::ReleaseConvexMesh(static_cast<physkit::ConvexMesh*>(kitMesh));
    else
        physkit::ReleaseTriangleMesh(static_cast<physkit::TriangleMesh*>(kitMesh));
}

void MeshCollider::CreateWithKitMesh(void* kitMesh, Rigidbody* ignore, const Vector3f& scale)
{
    // A refusal still queued from an earlier attempt is withdrawn first, so the manager does not
    // report a problem that this attempt may have solved.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr)
        manager->ForgetColliderMessage(*this);
    physkit::Geometry geometry;
    geometry.scale = ToKit(scale);
    if (m_Convex)
    {
        geometry.type = physkit::GeometryType::kConvexMesh;
        geometry.convexMesh = static_cast<physkit::ConvexMesh*>(kitMesh);
    }
    else
    {
        geometry.type = physkit::GeometryType::kTriangleMesh;
        geometry.triangleMesh = static_cast<physkit::TriangleMesh*>(kitMesh);
        Rigidbody* body = FindOwningRigidbody(ignore);
        const char* refusal = nullptr;
        // The body is tested first, so a concave trigger on a non-kinematic body is reported for
        // the body alone.
        if (body != nullptr && !body->GetIsKinematic())
            refusal = kConcaveDynamic;
        else if (m_IsTrigger)
            refusal = kConcaveTrigger;
        if (refusal != nullptr)
        {
            if (manager != nullptr)
                manager->QueueColliderMessage(*this, refusal);
            // No shape will take over the kit mesh or need the deletion notice, so both are given
            // up here.
            ReleasePrivateMesh(kitMesh, geometry.type);
            Mesh::RemoveObjectUser(m_MeshUser);
            return;
        }
    }
    CreateActorAndShape(geometry, ignore);
    // The shape holds its own reference to a private mesh: drop the cooking's.
    ReleasePrivateMesh(kitMesh, geometry.type);
}

void MeshCollider::RefreshSize()
{
    if (m_Shape == nullptr)
        return;
    Vector3f scale;
    void* kitMesh = GetKitMesh(scale);
    if (kitMesh == nullptr)
    {
        // The shape keeps its previous geometry when no kit mesh can be made for the new scale.
        ReportEngineMessage("Setting scale failed, ignoring request. Please check all scaling axes are non-zero.", 0,
                            "", __LINE__, 512, GetInstanceID());
        return;
    }
    // Starting from the current geometry keeps its type; only the scale and the mesh pointer
    // change.
    physkit::Geometry geometry = m_Shape->GetGeometry();
    geometry.scale = ToKit(scale);
    if (m_Convex)
        geometry.convexMesh = static_cast<physkit::ConvexMesh*>(kitMesh);
    else
        geometry.triangleMesh = static_cast<physkit::TriangleMesh*>(kitMesh);
    m_Shape->SetGeometry(geometry);
    // Must follow SetGeometry: by then the shape holds its own reference, so dropping this one
    // does not destroy the mesh.
    ReleasePrivateMesh(kitMesh, geometry.type);
}

void MeshCollider::RemoveShape()
{
    Mesh::RemoveObjectUser(m_MeshUser);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetColliderMessage(*this);
    // The shape holds the only reference the collider keeps to a private mesh.
    Collider::RemoveShape();
}

void MeshCollider::TransformChanged(int32_t mask)
{
    Collider::TransformChanged(mask);
    // A collider left without a shape by an earlier failure or refusal gets another try whenever
    // its transform changes.
    if (m_Shape == nullptr)
    {
        if (GetGameObjectPtr() != nullptr && IsActive() && m_Enabled)
            CreateShape(nullptr);
        return;
    }
    ApplyTransformChange(mask & ~int32_t(0x80000000u));
}

void MeshCollider::OnAfterLoad(int mode)
{
    if (m_Shape != nullptr)
    {
        const bool shapeConvex = m_Shape->GetGeometry().type == physkit::GeometryType::kConvexMesh;
        // Compares the loaded flag with the kind of shape that exists. A rebuild here also updates
        // m_MeshInUse, so the mesh test below does not build a second time.
        if (m_Convex != shapeConvex)
        {
            if (!m_Convex && GetIsTrigger())
                ReportEngineMessage(kConcaveTriggerRefused, 0, "", __LINE__, kLogError, GetInstanceID());
            else if (IsActive())
                CreateShape(nullptr);
        }
        if (m_Shape != nullptr && m_Mesh != m_MeshInUse && IsActive())
            CreateShape(nullptr);
    }
    Collider::OnAfterLoad(mode);
}

std::string MeshCollider::GetContextText() const
{
    std::string text = Collider::GetContextText();
    if (Mesh* mesh = ResolveMesh(m_Mesh))
    {
        const std::string meshText = MeshContextText(*mesh);
        text = text.empty() ? meshText : text + ", " + meshText;
    }
    return text;
}
