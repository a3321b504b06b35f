/*
 * Checks what happens to physics values the engine can't use as given: they are clamped, refused
 * with a log message, or converted from an older stored form. Values take one of two routes.
 * Setters are called on components in a PhysicsTestScene, while stored values are written as
 * record bytes, patched or renamed on the way, and read back into a fresh object. The expected
 * result is then read from the kit's shape or material where the clamp shows only there, and
 * otherwise from the component's getter. Objects made outside a scene are destroyed by hand at the
 * end of their test.
 */
#include "tests/engine/modules/physics/PhysicsTestSupport.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tools/physics/PhysicsFixtures.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <functional>

namespace
{
// Searches for a substring, so a test can name just the stable part of a message. Severity is not
// looked at, and one matching message among many is enough.
bool Logged(const LogCapture& capture, const std::string& text)
{
    for (const CapturedMessage& m : capture.Messages())
        if (m.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Stored values pass through the stored form of each class and come back clamped.
TEST(PhysicsClampsTest, StoredAndSetValuesAreClampedAsTheyReachTheEngine)
{
    PhysicsTestScene scene;
    struct Case
    {
        const char* name;
        std::function<float()> value;
        float expected;
    };
    Nuvra::GameObject& go = scene.MakeGameObject("Shapes", Vector3f(0, 0, 0));
    // The scale is set before the colliders are added and its y is negative, so the half extents
    // checked below also show that the sign is dropped.
    go.GetTransform().SetLocalScale(Vector3f(2, -3, 1));
    BoxCollider& box = scene.Add<BoxCollider>(go);
    SphereCollider& sphere = scene.Add<SphereCollider>(go);
    Rigidbody& body = scene.Add<Rigidbody>(go);
    // The material is produced directly instead of through the scene, which is why the test
    // destroys it itself at the end.
    auto* material = static_cast<PhysicMaterial*>(
        Nuvra::Object::Produce(PhysicMaterial::kClassID, 0, kMemDefault, kCreateObjectDefault));

    // The lambdas run in the loop below, in table order, and share the same components. Two
    // entries depend on that: the x half extent reads the shape left by the y entry, and the last
    // bounciness entry reads the -0.2 written just before it. Reordering the rows breaks them.
    const Case cases[] = {
        {"mass 0", [&] { body.SetMass(0); return body.GetMass(); }, 1e-7f},
        {"mass 1e10", [&] { body.SetMass(1e10f); return body.GetMass(); }, 1e9f},
        {"box size 0", [&] { box.SetSize(Vector3f(0, 0, 0)); return box.GetShape()->GetGeometry().halfExtents.y; },
         1.1920929e-7f},
        {"box under scale (2, -3, 1), y", [&] {
             // Half of (1, 2, 4) is (0.5, 1, 2). Multiplied by the scale without its sign, (2, 3,
             // 1), that gives (1, 3, 2), hence 3 for y here and 1 for x in the next entry.
             box.SetSize(Vector3f(1, 2, 4));
             return box.GetShape()->GetGeometry().halfExtents.y;
         }, 3.0f},
        {"box under scale (2, -3, 1), x", [&] { return box.GetShape()->GetGeometry().halfExtents.x; }, 1.0f},
        {"sphere radius 0", [&] { sphere.SetRadius(0); return sphere.GetShape()->GetGeometry().radius; }, 1e-5f},
        {"bounciness 1.5", [&] {
             // The field is written directly, so the kit's material learns of it through
             // OnAfterLoad. The clamp to 1 applies to the kit's restitution; the field itself
             // keeps what was written.
             material->bounciness = 1.5f;
             material->OnAfterLoad(0);
             return material->GetKitMaterial()->restitution;
         }, 1.0f},
        {"bounciness -0.2", [&] {
             material->bounciness = -0.2f;
             material->OnAfterLoad(0);
             return material->GetKitMaterial()->restitution;
         }, 0.0f},
        {"bounciness stored as given", [&] { return material->bounciness; }, -0.2f},
    };
    // EXPECT keeps the loop going after a mismatch, so the later entries that rely on earlier side
    // effects still run.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.value(), c.expected) << c.name;
    DestroySingleObject(material);
}

TEST(PhysicsClampsTest, ManagerRecordsClampSolverIterationsAndRefuseAZeroContactOffset)
{
    EnsurePhysicsTestEnvironment();
    struct Case
    {
        int32_t stored;
        int32_t expected;
    };
    // Each stored value is read with and without type trees, because the clamp has to hold on both
    // reading paths. That makes eight records. Values outside 1 to 100 go to the nearer end: 250
    // becomes 100, and both 0 and -5 become 1.
    for (const bool typeTrees : {true, false})
        for (const Case c : {Case{0, 1}, Case{250, 100}, Case{6, 6}, Case{-5, 1}})
        {
            SCOPED_TRACE(c.stored);
            auto* source = Produce<PhysicsManager>();
            // The count is patched into the written bytes at its offset. The out-of-range number
            // therefore never passes through the source object, and the clamp seen afterwards
            // belongs to loading.
            PhysicsManager* copy = ReadRecordBytes<PhysicsManager>(
                WritePhysicsRecord(*source, typeTrees, {PatchInt(kManagerSolverIterationsOffset, c.stored)}));
            // Must be an ASSERT, as the next lines dereference the copy.
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetSolverIterationCount(), c.expected);
            DestroySingleObject(copy);
            DestroySingleObject(source);
        }

    auto* source = Produce<PhysicsManager>();
    // The capture starts before the read, since the refusal is logged while the record loads.
    LogCapture capture;
    PhysicsManager* copy =
        ReadRecordBytes<PhysicsManager>(WritePhysicsRecord(*source, true, {PatchFloat(kManagerContactOffsetOffset, 0)}));
    ASSERT_NE(copy, nullptr);
    // Unlike the iteration count, a bad offset is not moved to the nearest legal value: the stored
    // 0 is dropped and the object keeps the 0.01 it already had.
    EXPECT_FLOAT_EQ(copy->GetDefaultContactOffset(), 0.01f) << "the old offset stays";
    EXPECT_TRUE(Logged(capture, "The default contact offset must be greater than zero"));
    DestroySingleObject(copy);
    DestroySingleObject(source);
}

TEST(PhysicsClampsTest, FormerFieldNamesLoadIntoTheCurrentFields)
{
    EnsurePhysicsTestEnvironment();
    auto* material = Produce<PhysicMaterial>();
    material->bounciness = 0.75f;
    // The rename pair writes the field "bounciness" under the name "bouncyness". Type trees are on
    // because the names travel in them, and the reader needs the stored name to match the value to
    // its present field.
    PhysicMaterial* copy =
        ReadRecordBytes<PhysicMaterial>(WritePhysicsRecord(*material, true, {}, {{"bounciness", "bouncyness"}}));
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->bounciness, 0.75f);
    DestroySingleObject(copy);
    DestroySingleObject(material);
}

// Records of older versions, written by the physics writer under the stored names they used.
TEST(PhysicsClampsTest, OlderStoredFormsLoadIntoTheCurrentFields)
{
    EnsurePhysicsTestEnvironment();
    // Builds a version 1 record holding just three fields. The flag is captured by value, so each
    // call gives a record with its own trigger setting.
    auto manager = [](bool queries) {
        return WriteStoredPhysicsRecord(PhysicsManager::kClassID, 1, false, [queries](Transfer& t) {
            Vector3f gravity(0, -3, 0);
            TransferVector3f(t, "m_Gravity", gravity, 0x800);
            float bounce = 7;
            TransferField(t, "m_BounceTreshold", bounce, 0x800);
            bool hits = queries;
            TransferField(t, "m_RaycastsHitTriggers", hits);
        });
    };
    // Both flag values are tried, as one of them equals whatever the object starts with and would
    // pass even if the field were never read.
    for (const bool queries : {false, true})
    {
        PhysicsManager* copy = ReadRecordBytes<PhysicsManager>(manager(queries));
        ASSERT_NE(copy, nullptr);
        EXPECT_FLOAT_EQ(copy->GetBounceThreshold(), 7) << "\"m_BounceTreshold\" fills the bounce threshold";
        EXPECT_EQ(copy->GetQueriesHitTriggers(), queries) << "version 1 names the trigger setting differently";
        EXPECT_FLOAT_EQ(copy->GetGravity().y, -3);
        DestroySingleObject(copy);
    }

    // The single old flag turns into three constraint bits, 112 = 16 + 32 + 64, and a cleared flag
    // gives no bits at all.
    for (const bool freeze : {false, true})
    {
        Rigidbody* body = ReadRecordBytes<Rigidbody>(
            WriteStoredPhysicsRecord(Rigidbody::kClassID, 1, true, [freeze](Transfer& t) {
                // A mass of 0 is stored so that the same record also shows the lower limit being
                // applied on this older loading path.
                float mass = 0;
                TransferField(t, "m_Mass", mass, 2048);
                bool value = freeze;
                TransferField(t, "m_FreezeRotation", value);
            }));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetConstraints(), freeze ? 112 : 0);
        EXPECT_FLOAT_EQ(body->GetMass(), Rigidbody::kMinMass) << "a stored mass of 0 is raised";
        DestroySingleObject(body);
    }

    // Version 1 keeps half sizes. Loading doubles them, so (0.5, 1, 2) becomes the size (1, 2, 4).
    BoxCollider* box = ReadRecordBytes<BoxCollider>(WriteStoredPhysicsRecord(BoxCollider::kClassID, 1, true, [](Transfer& t) {
        Vector3f extents(0.5f, 1, 2);
        TransferVector3f(t, "m_Extents", extents, 0x200800);
    }));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSize(), Vector3f(1, 2, 4));
    DestroySingleObject(box);

    CharacterController* controller = ReadRecordBytes<CharacterController>(
        WriteStoredPhysicsRecord(CharacterController::kClassID, 1, true, [](Transfer& t) {
            // The stored 60 does not survive: the loaded controller reports a slope limit of 45.
            float slope = 60;
            TransferField(t, "m_SlopeLimit", slope, 2048);
        }));
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->GetSlopeLimit(), 45);
    DestroySingleObject(controller);
}

TEST(PhysicsClampsTest, LayerTestsOutsideTheRangeLogAndCollide)
{
    PhysicsManager& manager = EnsurePhysicsTestEnvironment();
    LogCapture capture;
    // Layer 40 is out of range, so the question is answered with false, meaning the pair is not
    // ignored, and a message is logged.
    EXPECT_FALSE(manager.GetIgnoreLayerCollision(3, 40));
    EXPECT_TRUE(Logged(capture, "layer numbers must be between 0 and 31"));
    // Setting the pair (3, 4) must also answer for (4, 3), as the order of two colliding layers
    // carries no meaning.
    manager.IgnoreLayerCollision(3, 4, true);
    EXPECT_TRUE(manager.GetIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(manager.GetIgnoreLayerCollision(4, 3));
    // The manager comes from the test environment, not from this test, so the pair is switched
    // back to colliding before leaving.
    manager.IgnoreLayerCollision(3, 4, false);
    EXPECT_FALSE(manager.GetIgnoreLayerCollision(3, 4));
}

TEST(PhysicsClampsTest, ForceModesReachTheKitScaledByTheMass)
{
    struct Case
    {
        int mode;
        physkit::ForceMode kitMode;
        float scale;
    };
    // With a mass of 2, modes 2 and 5 multiply the vector by the mass, so (1, 2, 3) becomes (2, 4,
    // 6), and the kit gets a plain impulse or force. Modes 0, 1, 3 and 4 pass it unchanged, and an
    // unknown mode such as 9 is treated as a force.
    const Case cases[] = {
        {0, physkit::ForceMode::kForce, 1},   {1, physkit::ForceMode::kImpulse, 1},
        {2, physkit::ForceMode::kImpulse, 2}, {3, physkit::ForceMode::kForce, 1},
        {4, physkit::ForceMode::kForce, 1},   {5, physkit::ForceMode::kForce, 2},
        {9, physkit::ForceMode::kForce, 1},
    };
    for (const Case& c : cases)
    {
        // Left unset on purpose of the call below, which fills it through the reference before it
        // is compared.
        physkit::ForceMode kitMode;
        const Vector3f converted = Rigidbody::ConvertForce(Vector3f(1, 2, 3), c.mode, 2.0f, kitMode);
        EXPECT_EQ(kitMode, c.kitMode) << c.mode;
        EXPECT_EQ(converted, Vector3f(1, 2, 3) * c.scale) << c.mode;
    }
    // KitForceMode maps mode 5 without scaling by the mass, so the kit's own acceleration mode is
    // kept where ConvertForce gives kForce.
    EXPECT_EQ(Rigidbody::KitForceMode(5), physkit::ForceMode::kAcceleration) << "torques keep acceleration";
}

TEST(PhysicsClampsTest, NonFiniteScriptValuesAreRefusedAndChangeNothing)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Body", Vector3f(0, 5, 0));
    BoxCollider& box = scene.Add<BoxCollider>(go);
    Rigidbody& body = scene.Add<Rigidbody>(go);
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // Five bad calls follow, one per setter or force, and exactly five error reports are counted
    // further down. Adding a call here means changing that count.
    LogCapture capture;
    body.AddForce(Vector3f(nan, 0, 0), 0);
    body.SetVelocity(Vector3f(0, inf, 0));
    body.SetPosition(Vector3f(0, 0, nan));
    body.SetMass(nan);
    box.SetSize(Vector3f(inf, 1, 1));
    // The expected values are those from before the bad calls: no velocity, the starting position,
    // a mass of 1 and a unit box.
    EXPECT_EQ(body.GetVelocity(), Vector3f(0, 0, 0));
    EXPECT_EQ(body.GetPosition(), Vector3f(0, 5, 0));
    EXPECT_FLOAT_EQ(body.GetMass(), 1);
    EXPECT_EQ(box.GetSize(), Vector3f(1, 1, 1));
    // The condition is a bool added as 0 or 1, so only messages that both mention the text and
    // carry the error flag count.
    size_t reports = 0;
    for (const CapturedMessage& m : capture.Messages())
        reports += m.text.find("not finite") != std::string::npos && (m.mode & kLogError) != 0;
    EXPECT_EQ(reports, 5u);
    // A NaN or infinity that had slipped through to the kit would spread into the position during
    // a step, even if the getters looked right.
    scene.Step(1);
    EXPECT_TRUE(std::isfinite(go.GetTransform().GetPosition().y));
}
// Added at run time, colliders fit the renderer's world box (a unit cube scaled (2, 4, 6) at
// (1, 2, 3): extents (1, 2, 3)), or take their reset values without a renderer.
TEST(PhysicsClampsTest, CollidersAddedAtRunTimeFitTheRenderersBounds)
{
    PhysicsTestScene scene;
    auto* cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildCubeMesh(*cube);
    struct Fit
    {
        Vector3f boxSize, boxCenter;
        float sphereRadius;
        Vector3f sphereCenter;
        float capsuleRadius, capsuleHeight;
        float controllerRadius, controllerHeight;
    };
    // The sphere takes the largest extent, 3. The capsule and the controller take the larger of
    // the x and z extents, 3, as radius and twice the y extent, 4, as height.
    const Fit withRenderer{Vector3f(2, 4, 6), Vector3f(1, 2, 3), 3, Vector3f(1, 2, 3), 3, 4, 3, 4};
    // The reset values differ in one place: the controller is 2 high and the capsule 1.
    const Fit without{Vector3f(1, 1, 1), Vector3f(0, 0, 0), 0.5f, Vector3f(0, 0, 0), 0.5f, 1, 0.5f, 2};
    for (bool rendered : {true, false})
    {
        const Fit& expected = rendered ? withRenderer : without;
        // Makes a new object for each collider, so that no collider shares an object with another.
        // The mesh components go on before the caller adds the collider, because the fit is made
        // during that add.
        auto make = [&](const char* name) -> Nuvra::GameObject& {
            Nuvra::GameObject& go = scene.MakeGameObject(name, Vector3f(1, 2, 3), nullptr, false);
            go.GetTransform().SetLocalScale(Vector3f(2, 4, 6));
            if (rendered)
            {
                scene.Add<MeshFilter>(go).SetSharedMesh(cube);
                scene.Add<MeshRenderer>(go).SetSharedMesh(cube->GetInstanceID());
            }
            return go;
        };
        SCOPED_TRACE(rendered ? "with a renderer" : "without one");
        BoxCollider& box = scene.Add<BoxCollider>(make("Box"));
        EXPECT_EQ(box.GetSize(), expected.boxSize);
        EXPECT_EQ(box.GetCenter(), expected.boxCenter);
        SphereCollider& sphere = scene.Add<SphereCollider>(make("Sphere"));
        EXPECT_FLOAT_EQ(sphere.GetRadius(), expected.sphereRadius);
        EXPECT_EQ(sphere.GetCenter(), expected.sphereCenter);
        CapsuleCollider& capsule = scene.Add<CapsuleCollider>(make("Capsule"));
        EXPECT_FLOAT_EQ(capsule.GetRadius(), expected.capsuleRadius);
        EXPECT_FLOAT_EQ(capsule.GetHeight(), expected.capsuleHeight);
        EXPECT_EQ(capsule.GetDirection(), 1);
        ASSERT_NE(capsule.GetShape(), nullptr);
        CharacterController& controller = scene.Add<CharacterController>(make("Controller"));
        EXPECT_FLOAT_EQ(controller.GetRadius(), expected.controllerRadius);
        EXPECT_FLOAT_EQ(controller.GetHeight(), expected.controllerHeight);
        EXPECT_EQ(controller.GetCenter(), Vector3f(0, 0, 0)) << "the controller keeps its centre";
    }
    // The mesh was produced outside the scene, so it is released here, after both passes.
    DestroySingleObject(cube);
}
} // namespace
