/*
 * Forwards calls straight to a body, a collider, the physics manager, the cooking functions or the
 * kit; the class declares no fields of its own. Kit meshes and height fields cross the interface
 * as untyped pointers and the casts back are unchecked, so a handle must return to the release
 * method of its own kind. `CreateHeightField` does real work itself: it validates the description
 * and converts the samples before the kit sees them.
 */
#include "engine/modules/physics/PhysicsModule.h"

#include "engine/modules/physics/Cloth.h"
#include "engine/modules/physics/MeshCollider.h"
#include "engine/modules/physics/MeshCooking.h"
#include "engine/modules/physics/PhysicsBindings.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "platform/kits/physics/PhysicsKit.h"

#include <cstring>
#include <vector>

void PhysicsModule::SetRigidbodyState(Rigidbody& body, const RigidbodyState& state)
{
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidbodyState(const Rigidbody& body, RigidbodyState& state)
{
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidbodyVelocity(const Rigidbody& body, const Vector3f&)
{
    return body.GetVelocity();
}

Vector3f PhysicsModule::GetGravity()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f(0, -9.81f, 0);
}

void PhysicsModule::SetCapsuleColliderHeight(CapsuleCollider& collider, float height)
{
    collider.SetHeight(height);
}

// `record` must point to a `Collision`; the cast cannot check it.
void* PhysicsModule::ConvertCollisionForScripts(const void* record)
{
    return ConvertCollisionRecordForScripts(static_cast<const Collision*>(record));
}

int32_t PhysicsModule::GetColliderMaterialID(const Collider& collider)
{
    return collider.GetMaterialReference();
}

int32_t PhysicsModule::GetMeshColliderMeshID(const MeshCollider& collider)
{
    return collider.GetSharedMeshID();
}

// Cooks the mesh in its own space: the identity matrix bakes no scale or rotation into the
// vertices. Any non-zero `convex` asks for a convex mesh.
void* PhysicsModule::CookMesh(Mesh& mesh, int convex)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    return ::CreateKitMeshFromMesh(mesh, convex != 0, identity, 0);
}

void* PhysicsModule::CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags)
{
    // The leading `::` picks the cooking function. Without it the name would find this method and
    // recurse without end.
    return ::CreateKitMeshFromMesh(mesh, convex, matrix, transformFlags);
}

void PhysicsModule::CookMeshForPlatform(Mesh& mesh, bool convex, int platform, std::vector<uint8_t>& bytes)
{
    ::CookMeshForPlatform(mesh, convex, platform, bytes);
}

void* PhysicsModule::CreateMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length)
{
    return CreateKitMeshFromCookedData(convex, bytes, length);
}

// For meshes made with `convex` false; convex ones go to `ReleaseConvexMesh`, as the bare pointer
// does not tell the two kinds apart.
void PhysicsModule::ReleaseTriangleMesh(void* handle)
{
    physkit::ReleaseTriangleMesh(static_cast<physkit::TriangleMesh*>(handle));
}

void PhysicsModule::ReleaseConvexMesh(void* handle)
{
    physkit::ReleaseConvexMesh(static_cast<physkit::ConvexMesh*>(handle));
}

void* PhysicsModule::CreateHeightField(const HeightFieldDescription& description)
{
    const uint32_t rows = description.rows, columns = description.columns;
    // Checked before any sample is read: a stride under 2 could not hold a 16-bit height, and
    // fewer than two rows or columns would enclose no cell.
    if (description.format != 0 || description.samples == nullptr || description.stride < 2 || rows < 2 ||
        columns < 2 || rows > 4097 || columns > 4097)
    {
        physkit::ReportError(physkit::kErrorInvalidParameter, "CreateHeightField: the description is not valid",
                             __FILE__, __LINE__);
        return nullptr;
    }
    std::vector<float> heights(size_t(rows) * columns);
    const auto* bytes = static_cast<const uint8_t*>(description.samples);
    // With 2 rows, 3 columns and a stride of 4, this reads six heights at byte offsets 0, 4, 8,
    // 12, 16 and 20.
    for (size_t i = 0; i < heights.size(); ++i)
    {
        int16_t height;
        // Copied bytewise because an odd stride puts samples at addresses not aligned for
        // `int16_t`.
        std::memcpy(&height, bytes + i * description.stride, sizeof(height));
        heights[i] = float(height);
    }
    // The tessellation flag (0x80 of the third byte) of the first sample holds for the whole field.
    const bool tessellated = description.stride >= 3 && (bytes[2] & 0x80) != 0;
    return physkit::CreateHeightField(heights.data(), rows, columns, tessellated);
}

void PhysicsModule::ReleaseHeightField(void* handle)
{
    physkit::ReleaseHeightField(static_cast<physkit::HeightField*>(handle));
}

// The exact class ID check is what makes the downcast valid; a component of another class is
// ignored without an error.
void PhysicsModule::FeedClothSkinning(Nuvra::Component& cloth, const uint8_t* positions, const uint8_t* normals,
                                      const uint8_t*, size_t stride, bool writeBackNow)
{
    // The tangents are not simulated: the cloth writes positions and normals only.
    if (cloth.GetClassID() == Cloth::kClassID)
        static_cast<Cloth&>(cloth).Feed(positions, normals, stride, writeBackNow);
}

PhysicsModule& GetPhysicsModule()
{
    // Made on the first call and kept until the process exits, so references to it stay valid
    // while the engine runs.
    static PhysicsModule module;
    return module;
}
