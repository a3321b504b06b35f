/*
 * Tests the byte stream used for cooked meshes and the IPhysics interface through which other code
 * reaches the physics module. The stream tests follow growth, reading and buffer ownership. The
 * interface tests cook meshes to bytes and rebuild kit meshes from them, pass body state in and
 * out, and create height fields. Kit objects come back as untyped pointers, so each must be
 * released through the call for its own kind. Cooking parameters and gravity are shared state, and
 * the tests that change them put them back.
 */
#include "tests/engine/modules/physics/PhysicsTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include "engine/core/Interfaces/IPhysics.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/MemoryStream.h"
#include "engine/modules/physics/MeshCollider.h"
#include "engine/modules/physics/MeshCooking.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/physics/PhysicsFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The caller owns the mesh and must pass it to DestroySingleObject; nothing else here releases it.
Mesh& ProduceMesh()
{
    return *static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
}

Matrix4x4f IdentityMatrix()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Growth happens when the write position plus the count reaches the capacity, not just when it
// passes it. The step is 4096 bytes for writes up to that size and twice the count above it.
TEST(MemoryStreamTest, WritesGrowByAPageOrTwiceTheWriteAndReadsStopAtTheEnd)
{
    struct Case
    {
        uint32_t capacity;
        std::vector<uint32_t> writes;
        uint32_t capacityAfter;
    };
    // The last row shows the limit of the page rule: 4000 bytes fit in 4096, then 4096 more end at
    // 8096, which one added page (8192) still holds. Doubling that write would have given 12288.
    const Case cases[] = {
        {0, {5000}, 10000},        // a large write grows by twice itself in one step
        {0, {10}, 4096},           // a small one by a page
        {100, {60}, 100},          // fits: no growth
        {100, {60, 40}, 4196},     // reaching the capacity exactly grows
        {4096, {4000, 4096}, 8192} // a page is always enough for a write of at most a page
    };
    for (const Case& c : cases)
    {
        MemoryStream stream(nullptr, c.capacity);
        std::vector<uint8_t> expected;
        uint8_t value = 1;
        for (uint32_t count : c.writes)
        {
            // Each write is filled with its own byte value, so bytes lost or misplaced when the
            // buffer moves show up in the comparison below.
            std::vector<uint8_t> bytes(count, value++);
            EXPECT_EQ(stream.Write(bytes.data(), count), count);
            expected.insert(expected.end(), bytes.begin(), bytes.end());
        }
        EXPECT_EQ(stream.GetCapacity(), c.capacityAfter) << c.capacity << " +" << c.writes.size();
        // The alignment must hold for the final buffer, including one that growth has replaced.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(stream.GetData()) % 16, 0u);
        ASSERT_EQ(stream.GetLength(), expected.size());
        // Reads give the written bytes, then nothing.
        std::vector<uint8_t> read(expected.size() + 50, 0);
        // Asks for 50 bytes more than were written. The result is cut to the length, and reading
        // begins at the first byte although writing has moved on, as the two positions are
        // separate.
        EXPECT_EQ(stream.Read(read.data(), uint32_t(read.size())), expected.size());
        EXPECT_EQ(std::memcmp(read.data(), expected.data(), expected.size()), 0);
        EXPECT_EQ(stream.Read(read.data(), 1), 0u);
    }
}

TEST(MemoryStreamTest, AStreamOverLentBytesReadsToItsCapacityAndLeavesThemToTheirOwnerWhenItGrows)
{
    uint8_t lent[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    {
        // The stream is told of 6 of the 8 bytes, so the last two lie beyond its reach.
        MemoryStream stream(lent, 6);
        EXPECT_FALSE(stream.OwnsBuffer());
        uint8_t out[8] = {};
        EXPECT_EQ(stream.Read(out, 4), 4u);
        EXPECT_EQ(stream.Read(out + 4, 4), 2u) << "cut to the capacity";
        EXPECT_EQ(out[5], 6);
        const uint8_t more[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        // All 6 bytes have been read by now, yet the write starts at the front: reading does not
        // move the write position.
        EXPECT_EQ(stream.Write(more, 3), 3u);
        EXPECT_EQ(lent[0], 9) << "a write that fits goes into the lent bytes";
        // The write position is 3, and 3 + 10 goes past the capacity of 6, so the stream has to
        // move to a larger buffer. The length becomes 13.
        EXPECT_EQ(stream.Write(more, 10), 10u);
        EXPECT_TRUE(stream.OwnsBuffer()) << "growing moved the bytes into a buffer of the stream's own";
        EXPECT_EQ(stream.GetCapacity(), 6u + 4096u);
        EXPECT_EQ(stream.GetLength(), 13u);
    }
    // The lent bytes outlive the stream untouched past what was written into them (and the
    // stream freed only its own buffer: the sanitizer would see a free of this array).
    EXPECT_EQ(lent[3], 4);
}

TEST(PhysicsModuleTest, CookedBytesForAPlatformRoundTripAndLeaveTheCookingParametersAsTheyWere)
{
    EnsurePhysicsTestEnvironment();
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr) << "installed at kit start-up";
    Mesh& cube = ProduceMesh();
    BuildCubeMesh(cube);
    Mesh& quads = ProduceMesh();
    BuildQuadCubeMesh(quads);

    // A platform of 3 is set first, different from the 9 passed to the cooking call, so a failure
    // to restore the parameters is visible.
    physkit::CookingParams before;
    before.targetPlatform = 3;
    physkit::SetCookingParams(before);
    for (bool convex : {false, true})
    {
        std::vector<uint8_t> bytes = {1, 2, 3};
        physics->CookMeshForPlatform(cube, convex, 9, bytes);
        ASSERT_FALSE(bytes.empty()) << convex;
        EXPECT_EQ(physkit::GetCookingParams().targetPlatform, 3);
        void* created = physics->CreateMeshFromCookedData(convex, bytes.data(), bytes.size());
        ASSERT_NE(created, nullptr) << convex;
        // A second kit mesh is made straight from the engine mesh, skipping the byte form, to give
        // the rebuilt one something to be compared with.
        void* cooked = physics->CreateKitMeshFromMesh(cube, convex, IdentityMatrix(), 0);
        ASSERT_NE(cooked, nullptr);
        if (convex)
        {
            // The pointers carry no type, so the cast and the release call both have to follow the
            // convex flag.
            EXPECT_EQ(physkit::GetConvexVertexCount(*static_cast<physkit::ConvexMesh*>(created)),
                      physkit::GetConvexVertexCount(*static_cast<physkit::ConvexMesh*>(cooked)));
            physics->ReleaseConvexMesh(created);
            physics->ReleaseConvexMesh(cooked);
        }
        else
        {
            // A cube has six faces of two triangles each.
            EXPECT_EQ(physkit::GetTriangleCount(*static_cast<physkit::TriangleMesh*>(created)), 12u);
            EXPECT_EQ(physkit::GetTriangleCount(*static_cast<physkit::TriangleMesh*>(cooked)), 12u);
            physics->ReleaseTriangleMesh(created);
            physics->ReleaseTriangleMesh(cooked);
        }
    }
    LogCapture capture;
    // The vector starts with three bytes so that an empty result proves the refused cooking
    // cleared it, instead of merely adding nothing.
    std::vector<uint8_t> bytes = {1, 2, 3};
    physics->CookMeshForPlatform(quads, false, 9, bytes);
    EXPECT_TRUE(bytes.empty()) << "a refused mesh gives no bytes";
    EXPECT_EQ(physkit::GetCookingParams().targetPlatform, 3);
    EXPECT_EQ(physics->CreateMeshFromCookedData(false, nullptr, 0), nullptr);
    // Baked bytes are outside data: cut short, or counts far beyond the bytes that are there,
    // they are refused without sizing anything from the counts.
    physics->CookMeshForPlatform(cube, false, 0, bytes);
    // Guards the cuts and the copy below, which touch bytes 4 to 11 and so need more than 12 bytes
    // to be meaningful.
    ASSERT_GT(bytes.size(), 12u);
    for (size_t cut : {size_t(3), size_t(12), bytes.size() - 1})
        EXPECT_EQ(physics->CreateMeshFromCookedData(false, bytes.data(), cut), nullptr) << cut;
    std::vector<uint8_t> huge = bytes;
    const uint32_t counts[2] = {65536, 0xFFFFFFFFu};
    // Overwrites the two counts that start at byte 4. The total size stays the same, so the counts
    // now promise far more data than follows.
    std::memcpy(huge.data() + 4, counts, sizeof(counts));
    EXPECT_EQ(physics->CreateMeshFromCookedData(false, huge.data(), huge.size()), nullptr);
    physics->CookMeshForPlatform(cube, true, 0, bytes);
    // Ensures the size minus one below can't wrap around.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(physics->CreateMeshFromCookedData(true, bytes.data(), bytes.size() - 1), nullptr);
    EXPECT_EQ(physics->CreateMeshFromCookedData(false, bytes.data(), bytes.size()), nullptr) << "the wrong kind";
    // The parameters belong to the kit as a whole, so the defaults are put back for whatever cooks
    // next.
    physkit::SetCookingParams(physkit::CookingParams());
    DestroySingleObject(&cube);
    DestroySingleObject(&quads);
}

TEST(PhysicsModuleTest, BodyStateGravityAndComponentValuesThroughTheInterface)
{
    PhysicsTestScene scene;
    IPhysics& physics = *GetIPhysics();
    Nuvra::GameObject& go = scene.MakeGameObject("Body", Vector3f(0, 5, 0));
    scene.Add<BoxCollider>(go);
    Rigidbody& body = scene.Add<Rigidbody>(go);
    body.SetConstraints(2); // freeze the x position: x velocities are dropped

    RigidbodyState state;
    state.position = Vector3f(1, 2, 3);
    // A quarter turn about y: the sine and cosine of 45 degrees are both about 0.7071.
    state.rotation = Quaternionf(0, 0.70710677f, 0, 0.70710677f);
    state.velocity = Vector3f(4, 5, 6);
    state.angularVelocity = Vector3f(0, 1, 0);
    physics.SetRigidbodyState(body, state);
    RigidbodyState read;
    physics.GetRigidbodyState(body, read);
    EXPECT_EQ(read.position, Vector3f(1, 2, 3));
    EXPECT_NEAR(read.rotation.y, 0.70710677f, 1e-5f);
    // The x velocity of 4 is lost to the constraint set above, while y and z pass through.
    EXPECT_EQ(read.velocity, Vector3f(0, 5, 6));
    EXPECT_NEAR(read.angularVelocity.y, 1, 1e-5f);
    EXPECT_EQ(physics.GetRigidbodyVelocity(body, Vector3f(100, 0, 0)), Vector3f(0, 5, 6));

    // Non-finite state is refused piece by piece; the rest still arrives.
    LogCapture capture;
    state.position = Vector3f(NAN, 0, 0);
    state.velocity = Vector3f(0, 1, 0);
    physics.SetRigidbodyState(body, state);
    physics.GetRigidbodyState(body, read);
    EXPECT_EQ(read.position, Vector3f(1, 2, 3));
    EXPECT_EQ(read.velocity, Vector3f(0, 1, 0));

    // Gravity is saved and put back around the check, because it belongs to the manager and not to
    // one body.
    const Vector3f gravity = scene.manager.GetGravity();
    scene.manager.SetGravity(Vector3f(0, -3, 0));
    EXPECT_EQ(physics.GetGravity(), Vector3f(0, -3, 0));
    scene.manager.SetGravity(gravity);

    Nuvra::GameObject& other = scene.MakeGameObject("Other", Vector3f(5, 0, 0));
    CapsuleCollider& capsule = scene.Add<CapsuleCollider>(other);
    physics.SetCapsuleColliderHeight(capsule, 4);
    EXPECT_FLOAT_EQ(capsule.GetHeight(), 4);
    capsule.SetMaterial(1234);
    EXPECT_EQ(physics.GetColliderMaterialID(capsule), 1234);
    MeshCollider& meshCollider = scene.Add<MeshCollider>(scene.MakeGameObject("Mesh", Vector3f(9, 0, 0)));
    Mesh& mesh = ProduceMesh();
    BuildStripSquareMesh(mesh);
    // The collider refers to its mesh by instance ID, and that ID is what the interface gives
    // back.
    meshCollider.SetSharedMesh(mesh.GetInstanceID());
    EXPECT_EQ(physics.GetMeshColliderMeshID(meshCollider), mesh.GetInstanceID());
    EXPECT_EQ(physics.ConvertCollisionForScripts(nullptr), nullptr);
    DestroySingleObject(&mesh);
}

TEST(PhysicsModuleTest, HeightFieldsTakeSixteenBitSamplesAndRefuseBadDescriptions)
{
    EnsurePhysicsTestEnvironment();
    IPhysics& physics = *GetIPhysics();
    // 3 x 2 samples: a 16-bit height then two bytes of materials each.
    const uint8_t samples[] = {10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 1, 0, 0xFF, 0x7F, 0, 0, 0, 0x80, 0, 0, 5, 0, 0, 0};
    // Three rows of two samples at four bytes each account for the 24 bytes above. The format is
    // left at its default, which the accepted case relies on.
    HeightFieldDescription description;
    description.rows = 3;
    description.columns = 2;
    description.samples = samples;
    void* field = physics.CreateHeightField(description);
    ASSERT_NE(field, nullptr);
    physics.ReleaseHeightField(field);

    // Started after the valid field was made, so the three messages counted below belong to the
    // three refusals.
    LogCapture capture;
    // Each bad description is a copy of the accepted one with a single field changed, so the
    // refusal can be traced to that field.
    HeightFieldDescription wrongFormat = description;
    wrongFormat.format = 1;
    HeightFieldDescription oneRow = description;
    oneRow.rows = 1;
    HeightFieldDescription noSamples = description;
    noSamples.samples = nullptr;
    for (const HeightFieldDescription& bad : {wrongFormat, oneRow, noSamples})
        EXPECT_EQ(physics.CreateHeightField(bad), nullptr);
    EXPECT_EQ(capture.Messages().size(), 3u) << "each refusal is the kit's invalid-parameter report";
}
} // namespace
