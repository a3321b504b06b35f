// The terrain collider: rays meet the heightmap's height (also on a turned terrain), a sphere
// rolls to rest on it, tree cells, the height field's rebuild and the data's destruction, the
// trigger refusal, and the terrain physics module on a new terrain game object.
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/core/Objects/PlayerLoop.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/terrain/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Passed as the ray length, so a ray's start height alone never decides whether it reaches the
// ground.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// A 33 x 33 hilly terrain data, 64 by 96 units, 40 high, destroyed at the end.
struct HillsData
{
    // The scale is the spacing between samples: 32 intervals of 2 and 3 units give the 64 by 96
    // size.
    HillsData() : data(Nuvra::Tools::CreateTerrainData("Hills", 1, Vector3f(2, 40, 3), Nuvra::Tools::HillsHeight)) {}
    ~HillsData()
    {
        // Looked up by the stored id, not through data, which would dangle if a test had already
        // destroyed the object.
        if (Nuvra::Object::IDToPointer(id) != nullptr)
            DestroyObjectHighLevel(data, true);
    }
    Nuvra::TerrainData* data;
    // Must stay declared after data: members are initialised in declaration order, and this one
    // reads through data.
    int32_t id = data->GetInstanceID();
};

} // namespace

TEST(TerrainColliderTest, RaysMeetTheHeightmapAtItsPlaceWithoutItsRotation)
{
    PhysicsTestScene scene;
    HillsData hills;
    const Vector3f origin(5, 1, -7);
    Nuvra::GameObject& go = scene.MakeGameObject("Ground", origin);
    // A turn of 0.52 radians about y, since a quaternion holds the half angle. Had the collider
    // taken it over, q.w would be cos(0.26), about 0.966, and not 1.
    go.GetTransform().SetRotation(Quaternionf(0, std::sin(0.26f), 0, std::cos(0.26f)));
    TerrainCollider& collider = scene.Add<TerrainCollider>(go);
    EXPECT_EQ(collider.GetShape(), nullptr) << "no data yet";
    collider.SetTerrainData(hills.id);
    ASSERT_NE(collider.GetShape(), nullptr);
    const physkit::Pose pose = collider.GetShape()->GetActor()->GetGlobalPose();
    EXPECT_FLOAT_EQ(pose.q.w, 1) << "the terrain's rotation is not used";
    EXPECT_FLOAT_EQ(pose.p.x, origin.x);

    const Nuvra::Heightmap& heightmap = hills.data->GetHeightmap();
    const Vector3f size = heightmap.GetTerrainSize();
    // Fractions of the terrain's size. With 32 intervals a side, 0.5 falls right on sample 16,
    // while 0.713 gives 22.816, inside a cell, so interpolated heights are compared too.
    const float points[][2] = {{0.5f, 0.5f}, {0.1f, 0.9f}, {0.713f, 0.287f}};
    for (const auto& p : points)
    {
        RaycastHit hit;
        ASSERT_TRUE(scene.manager.Raycast(Vector3f(origin.x + p[0] * size.x, 200, origin.z + p[1] * size.z),
                                          Vector3f(0, -1, 0), hit, -1, 0, kUnlimited));
        EXPECT_EQ(hit.collider, &collider);
        // The heightmap's heights are relative to the terrain, so the object's own y of 1 is
        // added.
        EXPECT_NEAR(hit.point.y, origin.y + heightmap.SampleHeightInterpolated(p[0], p[1]), 1e-3f);
    }

    // A rebuilt height field gives a shape that rays meet as before (the old one's address may be
    // reused, so it is not compared); a trigger is refused.
    hills.data->GetHeightmap().RefreshPhysics();
    // No call was made on the collider since the refresh, so the new shape has to reach it from
    // the heightmap.
    ASSERT_NE(collider.GetShape(), nullptr);
    RaycastHit again;
    ASSERT_TRUE(scene.manager.Raycast(Vector3f(origin.x + 0.5f * size.x, 200, origin.z + 0.5f * size.z),
                                      Vector3f(0, -1, 0), again, -1, 0, kUnlimited));
    EXPECT_EQ(again.collider, &collider);
    EXPECT_NEAR(again.point.y, origin.y + heightmap.SampleHeightInterpolated(0.5f, 0.5f), 1e-3f);
    LogCapture capture;
    collider.SetIsTrigger(true);
    EXPECT_FALSE(collider.GetIsTrigger());
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(capture.Messages().empty());
    EXPECT_EQ(capture.Messages().back().text, "TerrainColliders can no longer act as triggers since Nuvra 5.0");
}

TEST(TerrainColliderTest, ASphereRollsDownToRestInABowlOfTerrain)
{
    PhysicsTestScene scene;
    // Lowest in the middle, at 0.2, and rising to 0.2 + 0.8 * 0.5 = 0.6 in the corners.
    auto bowl = [](float u, float v) { return 0.2f + 0.8f * ((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)); };
    auto* data = Nuvra::Tools::CreateTerrainData("Bowl", 1, Vector3f(2, 20, 2), bowl);
    Nuvra::GameObject& ground = scene.MakeGameObject("Ground", Vector3f(0, 0, 0));
    scene.Add<TerrainCollider>(ground).SetTerrainData(data->GetInstanceID());
    const Nuvra::Heightmap& heightmap = data->GetHeightmap();
    // The terrain is 64 units a side, so 16 and 25.6 are the fractions 0.25 and 0.4 sampled for
    // the height. The centre starts 1 above the surface, which leaves a gap of about 0.5 under the
    // ball.
    Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(16, heightmap.SampleHeightInterpolated(0.25f, 0.4f) + 1, 25.6f));
    scene.Add<SphereCollider>(ball);
    Rigidbody& body = scene.Add<Rigidbody>(ball);
    // Both drags take energy out of the ball; without them it could still be swinging through the
    // bowl when the steps run out.
    body.SetDrag(1.5f);
    body.SetAngularDrag(3);
    scene.Step(1500);
    const Vector3f at = body.GetPosition();
    // It started 17 units from the bottom; friction and rolling drag hold it where the bowl is flat.
    EXPECT_LT(Magnitude(Vector3f(at.x - 32, 0, at.z - 32)), 5) << "near the bottom";
    // The radius is added straight up, not along the surface normal; so near the bottom the slope
    // is slight and the tolerance covers the difference.
    EXPECT_NEAR(at.y, heightmap.SampleHeightInterpolated(at.x / 64, at.z / 64) + 0.5f, 0.1f) << "on the surface";
    EXPECT_LT(Magnitude(body.GetVelocity()), 0.2f);
    DestroyObjectHighLevel(data, true);
}

TEST(TerrainColliderTest, TreesGetTheirPrefabsCollidersInCellsOfAboutSixtyFour)
{
    PhysicsTestScene scene;
    WorldPlaying playing;
    HillsData hills;
    // Far outside the 64 by 96 terrain, so the prefab's own capsule can't be what the ray below
    // hits.
    Nuvra::GameObject& prefab = scene.MakeGameObject("Tree", Vector3f(1000, 0, 1000));
    CapsuleCollider& trunk = scene.Add<CapsuleCollider>(prefab);
    trunk.SetCenter(Vector3f(0, 1, 0));
    trunk.SetRadius(0.3f);
    trunk.SetHeight(2);
    hills.data->GetTreeDatabase().GetPrototypes().push_back({prefab.GetInstanceID(), 1});
    struct Case
    {
        int trees;
        size_t wantCells;
    };
    // Either side of the limit: 64 trees still share one cell, one more splits the terrain into
    // four.
    const Case cases[] = {{64, 1}, {65, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trees);
        std::vector<Nuvra::TreeInstance>& trees = hills.data->GetTreeDatabase().GetInstances();
        // Replaces the last round's trees; the prototype added above stays for both rounds.
        trees.assign(size_t(c.trees), Nuvra::TreeInstance{});
        for (int i = 0; i < c.trees; ++i)
        {
            // A tight cluster near the first corner: x runs from 0.1 to 0.19 and z to at most
            // 0.13. With four cells these trees all share the first one.
            trees[size_t(i)].position = Vector3f(0.1f + 0.01f * float(i % 10), 0.2f, 0.1f + 0.005f * float(i / 10));
            trees[size_t(i)].widthScale = trees[size_t(i)].heightScale = 1;
        }
        // Past the far edge: the last cell; before the near edge: the first.
        trees[0].position = Vector3f(1, 0, 1);
        trees[1].position = Vector3f(-0.5f, 0, -0.5f);
        Nuvra::GameObject& go = scene.MakeGameObject("Forest", Vector3f(0, 0, 0));
        TerrainCollider& collider = scene.Add<TerrainCollider>(go);
        // The trees have to be in place before this call, as nothing later in the round asks for
        // their colliders to be built.
        collider.SetTerrainData(hills.id);
        // A reference to the collider's own list, which is emptied further down when tree
        // colliders are switched off.
        const std::vector<physkit::Actor*>& cells = collider.GetTreeActors();
        ASSERT_EQ(cells.size(), c.wantCells);
        ASSERT_NE(cells.back(), nullptr);
        ASSERT_NE(cells.front(), nullptr);
        size_t shapes = 0;
        // With four cells, only the first and the last hold trees, so an entry between them may be
        // null and counts as zero.
        for (const physkit::Actor* cell : cells)
            shapes += cell != nullptr ? cell->GetShapeCount() : 0;
        EXPECT_EQ(shapes, size_t(c.trees)) << "one capsule a tree";
        // A ray down onto the tree at (1, 0, 1) of the terrain hits its capsule at the trunk's top.
        const Vector3f size = hills.data->GetHeightmap().GetTerrainSize();
        RaycastHit hit;
        ASSERT_TRUE(scene.manager.Raycast(Vector3f(size.x * 1, 300, size.z * 1), Vector3f(0, -1, 0), hit, -1, 0, kUnlimited));
        EXPECT_NEAR(hit.point.y, 2, 1e-3f) << "the trunk's top: centre 1, half its height 1";
        collider.SetEnableTreeColliders(false);
        EXPECT_TRUE(collider.GetTreeActors().empty());
        // Otherwise the first round's terrain would still lie in the same place when the second
        // casts its ray.
        DestroyObjectHighLevel(&go, true);
    }
}

TEST(TerrainColliderTest, ANewTerrainObjectGetsACollidersThatGoesWithItsData)
{
    PhysicsTestScene scene;
    TerrainPhysicsModule module;
    // Has to be set before the terrain object is created, since that is when the collider is
    // added.
    SetITerrainPhysics(&module);
    auto* data = Nuvra::Tools::CreateTerrainData("Hills", 1, Vector3f(2, 40, 3), Nuvra::Tools::HillsHeight);
    Nuvra::GameObject* go = Nuvra::TerrainManager::CreateTerrainGameObject(data->GetInstanceID());
    // Reset before the first ASSERT, which may leave the test early and would otherwise keep a
    // global pointer to the local module.
    SetITerrainPhysics(nullptr);
    ASSERT_NE(go, nullptr);
    EXPECT_STREQ(go->GetName(), "Terrain");
    auto* collider = static_cast<TerrainCollider*>(go->QueryComponentByClassID(TerrainCollider::kClassID));
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->GetTerrainData(), data->GetInstanceID());
    EXPECT_NE(collider->GetShape(), nullptr);
    // The data goes first, while the collider still exists, so the collider can be seen to drop
    // its shape.
    DestroyObjectHighLevel(data, true);
    EXPECT_EQ(collider->GetShape(), nullptr) << "the destroyed data takes the shape with it";
    // The terrain manager made this object, not the scene's MakeGameObject, so the test destroys
    // it itself.
    DestroyObjectHighLevel(go, true);
}
