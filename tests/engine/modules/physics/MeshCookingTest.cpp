/*
 * Drives mesh cooking from both ends: straight through CookMesh and CreateKitMeshFromMesh, and
 * through MeshCollider components placed in a test scene. The direct tests build small meshes,
 * cook them and inspect the resulting kit mesh, or damage the input and expect a refusal. The
 * collider tests check when a collider reuses the mesh's cooked data, when it bakes its own copy,
 * and when it gets no shape at all. Log text is part of the contract here, so a LogCapture must
 * exist before the call whose message is checked. Meshes made by the tests are destroyed by them
 * at the end.
 */
#include "tests/engine/modules/physics/PhysicsTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/MeshCollider.h"
#include "engine/modules/physics/MeshCooking.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/physics/PhysicsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Returns a bare engine object that no scope cleans up; the caller passes it to
// DestroySingleObject once nothing in the test needs it.
Mesh& NewMesh()
{
    return *static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
}

// Compares the whole text, so a changed word or mesh name fails, but other messages captured
// alongside are ignored.
bool LoggedExactly(const LogCapture& capture, const std::string& text)
{
    for (const CapturedMessage& m : capture.Messages())
        if (m.text == text)
            return true;
    return false;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// The facing of a cooked triangle: +1 when its normal points along +y.
float FacingY(const physkit::TriangleMesh& mesh, uint32_t triangle)
{
    // The sign comes from the corner order: corners (0,0,0), (0,0,1), (1,0,0) give edges (0,0,1)
    // and (1,0,0), whose cross product has y = 1, so +1. Swapping the last two corners gives -1. A
    // triangle with no y component in its normal also yields -1.
    physkit::Vec3 c[3];
    physkit::GetTriangle(mesh, triangle, c);
    const Vector3f a(c[1].x - c[0].x, c[1].y - c[0].y, c[1].z - c[0].z);
    const Vector3f b(c[2].x - c[0].x, c[2].y - c[0].y, c[2].z - c[0].z);
    return Cross(a, b).y > 0 ? 1.0f : -1.0f;
}

TEST(MeshCookingTest, RefusedMeshesNameTheReasonAndTheMesh)
{
    // Tests that do not create a PhysicsTestScene call this before they produce a mesh.
    EnsurePhysicsTestEnvironment();
    Mesh& quads = NewMesh();
    BuildQuadCubeMesh(quads);
    Mesh& hidden = NewMesh();
    BuildCubeMesh(hidden);
    hidden.SetName("Hidden");
    // The geometry itself is a valid cube, so the refusal can come only from the readable flag.
    hidden.SetIsReadable(false);
    Mesh& outOfRange = NewMesh();
    BuildStripSquareMesh(outOfRange);
    outOfRange.SetName("Broken");
    // Data the mesh setters would refuse, as a damaged stored mesh may carry it.
    SharedMeshData& data = outOfRange.GetWritableSharedData();
    // The square has four vertices, so valid indices run from 0 to 3 and 9 is out of range.
    const uint16_t beyond = 9;
    std::memcpy(data.indexBuffer.data() + 2, &beyond, 2);

    // A readable mesh whose vertex count its data no longer backs.
    Mesh& hollow = NewMesh();
    BuildStripSquareMesh(hollow);
    hollow.SetName("Hollow");
    // The mesh still reports its vertex count and stays readable, so cooking has to compare that
    // count with the bytes really present.
    hollow.GetWritableSharedData().vertexData.ReleaseBytesKeepLayout();
    struct Case
    {
        Mesh* mesh;
        std::string message;
    };
    // The asset path is empty in the expected texts because these meshes are built in memory.
    const Case cases[] = {
        {&quads, "Failed to extract collision data: Submesh 0 uses unsupported primitive type \"Quads\". Please use "
                 "either \"TriangleStrip\" or \"Triangles\". Please make sure you have unchecked \"Keep Quads\" on "
                 "your model's Import Settings. Mesh asset path \"\" Mesh name \"QuadCube\""},
        {&hidden, "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible. Mesh "
                  "asset path \"\" Mesh name \"Hidden\""},
        {&outOfRange, "Failed to extract collision data: Submesh 0 has an index beyond the vertex count 4. Mesh asset "
                      "path \"\" Mesh name \"Broken\""},
        {&hollow, "Failed to extract collision data: the mesh's vertex data is shorter than its vertex count. Mesh "
                  "asset path \"\" Mesh name \"Hollow\""},
    };
    for (const Case& c : cases)
        for (const bool convex : {false, true})
        {
            // A fresh capture for each pass keeps the message of the triangle run from satisfying
            // the check of the convex run.
            LogCapture capture;
            // Starts non-empty so that the check below proves a failed cook clears the output
            // instead of leaving old bytes in it.
            std::vector<uint8_t> bytes{1, 2, 3};
            EXPECT_FALSE(CookMesh(*c.mesh, convex, Identity(), 0, bytes)) << c.mesh->GetName();
            EXPECT_TRUE(bytes.empty());
            EXPECT_TRUE(LoggedExactly(capture, c.message)) << c.message;
            EXPECT_EQ(CreateKitMeshFromMesh(*c.mesh, convex, Identity(), 0), nullptr);
        }
    DestroySingleObject(&quads);
    DestroySingleObject(&hidden);
    DestroySingleObject(&outOfRange);
    DestroySingleObject(&hollow);
}

TEST(MeshCookingTest, StripsCookAsTrianglesAndAMirroringTransformFlipsThem)
{
    EnsurePhysicsTestEnvironment();
    Mesh& strip = NewMesh();
    BuildStripSquareMesh(strip);
    auto* plain = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromMesh(strip, false, Identity(), 0));
    ASSERT_NE(plain, nullptr);
    // A strip of four vertices makes two triangles, the second of which needs its corner order
    // swapped to face the same way as the first.
    ASSERT_EQ(physkit::GetTriangleCount(*plain), 2u);
    EXPECT_EQ(FacingY(*plain, 0), 1.0f);
    EXPECT_EQ(FacingY(*plain, 1), 1.0f) << "the odd strip triangle keeps the winding";

    Matrix4x4f mirror = Identity();
    // Negating one axis makes the determinant -1, which reverses the winding of the transformed
    // triangles.
    mirror.Get(0, 0) = -1;
    auto* mirrored = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromMesh(strip, false, mirror, 4 | 2));
    ASSERT_NE(mirrored, nullptr);
    // Mirroring x alone would turn the faces down; the flip keeps them facing +y.
    EXPECT_EQ(FacingY(*mirrored, 0), 1.0f);
    EXPECT_EQ(FacingY(*mirrored, 1), 1.0f);
    physkit::Vec3 corners[3];
    physkit::GetTriangle(*mirrored, 0, corners);
    // Facing alone would also pass if the transform were ignored. Corners with x of 0, 0 and 1 sum
    // to 1 before mirroring and to -1 after.
    EXPECT_LE(corners[0].x + corners[1].x + corners[2].x, 0.0f) << "positions are mirrored";

    Mesh& mixed = NewMesh();
    BuildMixedSquareMesh(mixed);
    auto* both = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromMesh(mixed, false, Identity(), 0));
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(physkit::GetTriangleCount(*both), 2u);

    Mesh& cube = NewMesh();
    BuildCubeMesh(cube);
    auto* hull = static_cast<physkit::ConvexMesh*>(CreateKitMeshFromMesh(cube, true, Identity(), 0));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(physkit::GetConvexVertexCount(*hull), 8u) << "welded positions make the hull";

    // Kit meshes from CreateKitMeshFromMesh belong to the caller and are released by the function
    // matching their kind, separately from the source meshes.
    physkit::ReleaseTriangleMesh(plain);
    physkit::ReleaseTriangleMesh(mirrored);
    physkit::ReleaseTriangleMesh(both);
    physkit::ReleaseConvexMesh(hull);
    DestroySingleObject(&strip);
    DestroySingleObject(&mixed);
    DestroySingleObject(&cube);
}

TEST(MeshCookingTest, NonFiniteVerticesAndDamagedCookedBytesAreRefused)
{
    EnsurePhysicsTestEnvironment();
    Mesh& mesh = NewMesh();
    BuildStripSquareMesh(mesh);
    // One NaN coordinate among otherwise finite corners is enough to refuse the whole mesh.
    const Vector3f bad[] = {Vector3f(0, 0, 0), Vector3f(NAN, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1)};
    mesh.SetVertices(bad, 4);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(CookMesh(mesh, false, Identity(), 0, bytes));

    // Rebuilding the same mesh with finite positions shows that the refusal above came from the
    // vertex data.
    BuildStripSquareMesh(mesh);
    // Must succeed before going on, since the cuts below use the size of these bytes minus one.
    ASSERT_TRUE(CookMesh(mesh, false, Identity(), 0, bytes));
    // Covers no data at all, a few leading bytes, and a stream missing only its last byte.
    for (size_t cut : {size_t(0), size_t(5), bytes.size() - 1})
        EXPECT_EQ(physkit::CreateTriangleMesh(bytes.data(), cut), nullptr) << cut;
    // Damages a copy, because the intact bytes are needed below to show that the convex loader
    // rejects them for their kind alone.
    std::vector<uint8_t> damaged = bytes;
    damaged[damaged.size() - 12] = 0xFF; // an index far beyond the points
    EXPECT_EQ(physkit::CreateTriangleMesh(damaged.data(), damaged.size()), nullptr);
    EXPECT_EQ(physkit::CreateConvexMesh(bytes.data(), bytes.size()), nullptr) << "the wrong kind";
    DestroySingleObject(&mesh);
}

TEST(MeshCookingTest, MeshCollidersShareTheMeshOrCookAMirroredOneAndRefuseConcaveTriggers)
{
    PhysicsTestScene scene;
    Mesh& mesh = NewMesh();
    BuildStripSquareMesh(mesh);

    Nuvra::GameObject& scaled = scene.MakeGameObject("Scaled", Vector3f(0, 0, 0));
    // A positive scale, even a non-uniform one, can be carried by the shape's geometry, so the
    // cooked mesh is shared unchanged.
    scaled.GetTransform().SetLocalScale(Vector3f(1, 2, 3));
    MeshCollider& shared = scene.Add<MeshCollider>(scaled);
    shared.SetSharedMesh(mesh.GetInstanceID());
    ASSERT_NE(shared.GetShape(), nullptr);
    EXPECT_TRUE(shared.UsesSharedKitMesh());
    EXPECT_FLOAT_EQ(shared.GetShape()->GetGeometry().scale.z, 3.0f);

    Nuvra::GameObject& mirrored = scene.MakeGameObject("Mirrored", Vector3f(5, 0, 0));
    mirrored.GetTransform().SetLocalScale(Vector3f(-1, 1, 1));
    MeshCollider& baked = scene.Add<MeshCollider>(mirrored);
    baked.SetSharedMesh(mesh.GetInstanceID());
    ASSERT_NE(baked.GetShape(), nullptr);
    EXPECT_FALSE(baked.UsesSharedKitMesh()) << "a private mesh with the mirror baked in";
    // The mirror already sits in the baked vertices; a scale of -1 here would apply it a second
    // time.
    EXPECT_FLOAT_EQ(baked.GetShape()->GetGeometry().scale.x, 1.0f);
    const physkit::TriangleMesh* private_ = baked.GetShape()->GetGeometry().triangleMesh;
    EXPECT_EQ(FacingY(*private_, 0), 1.0f) << "mirrored faces still face up";

    // Rays from above hit both surfaces.
    RaycastHit hit;
    EXPECT_TRUE(scene.manager.Raycast(Vector3f(0.5f, 5, 0.5f), Vector3f(0, -1, 0), hit, -1, 0, INFINITY));
    EXPECT_EQ(hit.collider, &shared);
    // Local x 0.5 mirrored about the object at x = 5 lands at 4.5, so an unmirrored surface would
    // be missed here.
    EXPECT_TRUE(scene.manager.Raycast(Vector3f(4.5f, 5, 0.5f), Vector3f(0, -1, 0), hit, -1, 0, INFINITY));
    EXPECT_EQ(hit.collider, &baked);
    EXPECT_GE(hit.faceIndex, 0);

    LogCapture capture;
    shared.SetIsTrigger(true);
    // The refused setter leaves the flag as it was, besides logging the message.
    EXPECT_FALSE(shared.GetIsTrigger());
    EXPECT_TRUE(LoggedExactly(capture, "Triggers on concave MeshColliders are not supported"));
    DestroySingleObject(&mesh);
}

TEST(MeshCookingTest, AConcaveTriggerOrDynamicMeshColliderGetsNoShapeAndAMessageAtTheNextStep)
{
    PhysicsTestScene scene;
    Mesh& mesh = NewMesh();
    BuildStripSquareMesh(mesh);
    mesh.SetName("Floor");

    Nuvra::GameObject& trigger = scene.MakeGameObject("ConcaveTrigger", Vector3f(0, 0, 0));
    auto* loaded = static_cast<MeshCollider*>(
        Nuvra::Object::Produce(MeshCollider::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // As loaded: the stored trigger flag is set before the component wakes.
    loaded->Collider::SetIsTrigger(true);
    loaded->SetSharedMesh(mesh.GetInstanceID());
    trigger.AddComponentInternal(*loaded);
    EXPECT_EQ(loaded->GetShape(), nullptr);

    Nuvra::GameObject& body = scene.MakeGameObject("Body", Vector3f(5, 0, 0));
    Rigidbody& rigidbody = scene.Add<Rigidbody>(body);
    MeshCollider& onBody = scene.Add<MeshCollider>(body);
    onBody.SetSharedMesh(mesh.GetInstanceID());
    EXPECT_EQ(onBody.GetShape(), nullptr);

    // Created after both colliders are set up, so the messages counted below are those logged
    // during the step.
    LogCapture capture;
    scene.Step(1);
    int reports = 0;
    for (const CapturedMessage& m : capture.Messages())
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test that tolerates the varying tail.
        if (m.text.rfind("Non-convex MeshCollider cannot be used as a trigger in Nuvra 5.", 0) == 0)
        {
            ++reports;
            EXPECT_NE(m.text.find("Scene hierarchy path \"ConcaveTrigger\", Mesh asset path \"\" Mesh name \"Floor\""),
                      std::string::npos)
                << m.text;
            // The message is tied to the GameObject, not to the collider component.
            EXPECT_EQ(m.instanceID, trigger.GetInstanceID());
        }
        if (m.text.rfind("Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported", 0) == 0)
            ++reports;
    }
    EXPECT_EQ(reports, 2);

    // Switching the body's kinematic state creates or drops the collider's shape at once, with no
    // step in between.
    rigidbody.SetIsKinematic(true);
    EXPECT_NE(onBody.GetShape(), nullptr) << "a kinematic body may carry the triangle mesh";
    rigidbody.SetIsKinematic(false);
    EXPECT_EQ(onBody.GetShape(), nullptr);
    DestroySingleObject(&mesh);
}
} // namespace
