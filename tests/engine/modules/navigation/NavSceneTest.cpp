// Scenes with agents, obstacles and links as game objects, driven through the two frame hooks
// with a playing world and 1/30 s frames.
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavMeshCarving.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/modules/navigation/OffMeshLink.h"
#include "engine/modules/navigation/crowd/NavCrowd.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "tests/engine/modules/navigation/NavTestAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace Nuvra;

namespace
{
// A clock that moves only when a test advances it, so the length of a frame doesn't depend on how
// fast the machine runs.
struct SceneClock
{
    // Shared by all tests of the process and not set back between them: each SetUp resets a fresh
    // TimeManager against whatever value it has reached.
    static inline double now = 100.0;
    static double Now() { return now; }
};

// The room of 10 units with its pillar at 4..6 on both axes, as one surface.
void FillRoom(NavMeshData& asset)
{
    // The agents and obstacles in the tests are placed in the room's own coordinates, x and z from
    // 0 to 10, with the ground at y 0.
    asset.m_NavMeshParams = StandardBakeParams();
    asset.m_NavMeshTiles.push_back({WriteRoomWithPillarTile()});
}
} // namespace

// Each test gets its own time manager, navigation manager and objects. A test builds its scene
// with Make, Add and MakeLink, then calls Frame and looks at what the hooks did to the crowd, the
// mesh and the transforms.
class NavSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The scheduler is created before the managers and destroyed after them, so it is there
        // for as long as they are.
        CreateJobScheduler(2);
        m_Time = new TimeManager(kMemBaseObject, kCreateObjectDefault);
        // The time source is replaced before the resets, so that any real time they read comes
        // from SceneClock.
        m_Time->SetRealTimeSource(&SceneClock::Now);
        m_Time->Reset();
        m_Time->ResetTime(true);
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        Tick();
        Tick();
        SetIsWorldPlaying(true);
        CreateNavigationManager();
        // Borrowed: the pointer is good until TearDown destroys the manager.
        manager = GetNavigationManager();
    }
    void TearDown() override
    {
        // Last made, first destroyed: MakeLink needs its two ends beforehand, so a link goes
        // before the transforms it points to. The lookup by ID passes over objects that are
        // already gone. All this happens while the navigation manager still exists, so the
        // components can sign off from it.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        DestroyNavigationManager();
        SetIsWorldPlaying(false);
        // The context must let go of the time manager before it is deleted, or it would hold a
        // dangling pointer.
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        delete m_Time;
        DestroyJobScheduler();
    }
    void Tick()
    {
        SceneClock::now += 1.0 / 30.0;
        m_Time->Update();
    }
    // A frame with the time scale at 0: a time step of 0.
    void PausedTick()
    {
        m_Time->SetTimeScale(0.0f);
        Tick();
        // The scale goes back to 1 after the update, so the next Tick is a normal one, while the
        // delta time of this frame stays 0. The assertion below checks just that.
        m_Time->SetTimeScale(1.0f);
        ASSERT_EQ(m_Time->GetDeltaTime(), 0.0f);
    }
    // One frame: the time step, the pre-update hook, the post-update hook.
    void Frame()
    {
        // Time goes first, since the hooks work with the step of this frame.
        Tick();
        NavMeshPreUpdateHook();
        NavMeshPostUpdateHook();
    }
    GameObject& Make(const char* name, const Vector3f& position)
    {
        GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        // The object is created without components, so the Transform must be added before
        // GetTransform is used. The position is set before a test adds an agent or obstacle, which
        // therefore starts out in its place.
        AddComponentWithClassID(*go, Transform::kClassID, nullptr, nullptr, nullptr);
        go->GetTransform().SetPosition(position);
        // IDs rather than pointers, so that TearDown can tell whether an object still exists.
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    // T must be a component class whose kClassID is its own, as the static_cast relies on it.
    template <class T>
    T& Add(GameObject& go)
    {
        return *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    }
    // A link between the two objects, set up while its own object is inactive, then activated.
    OffMeshLink& MakeLink(GameObject& from, GameObject& to, const std::function<void(OffMeshLink&)>& setUp = {})
    {
        GameObject& go = Make("Link", Vector3f(0, 0, 0));
        // With the object inactive, adding the component doesn't enable it, so the link isn't seen
        // with its ends missing or its fields half set.
        go.Deactivate(kDeactivateNormal);
        OffMeshLink& link = Add<OffMeshLink>(go);
        link.m_Start = &from.GetTransform();
        link.m_End = &to.GetTransform();
        if (setUp)
            setUp(link);
        // The link becomes active here with both ends and all fields in place; registration is
        // then checked after the next Frame.
        go.Activate();
        return link;
    }
    // The bytes behind the surface's tile at grid cell 0, 0, or null if there is none. Comparing
    // the pointer with the asset's own data tells whether the mesh uses the baked tile or a carved
    // replacement.
    const uint8_t* LiveTileData(int32_t surface) const
    {
        const dtPolyHandle ref = tileRefAt(manager->GetMesh(), surface, 0, 0);
        return ref != 0 ? tileForRef(manager->GetMesh(), ref)->data : nullptr;
    }

    NavigationManager* manager = nullptr;
    // A member and not a local of the tests, because the live mesh points straight into the
    // asset's tile bytes: it must outlive the navigation manager, which TearDown destroys before
    // the members go.
    TestNavMeshData room;

private:
    TimeManager* m_Time = nullptr;
    // In order of creation, which TearDown walks backwards.
    std::vector<int32_t> m_Objects;
};

// The agent is added before the surface is loaded, so loading has to give it a crowd slot and
// unloading has to take it away again.
TEST_F(NavSceneTest, AgentTransformFollowsTheCrowdAroundThePillar)
{
    GameObject& go = Make("Walker", Vector3f(1, 0, 5));
    NavMeshAgent& agent = Add<NavMeshAgent>(go);
    EXPECT_EQ(agent.GetCrowdSlot(), -1); // no mesh yet
    FillRoom(room);
    const int32_t surface = manager->LoadSurface(room);
    ASSERT_EQ(surface, 1);
    ASSERT_GE(agent.GetCrowdSlot(), 0);
    // Start and goal both lie at z 5, in line with the middle of the pillar, so the straight way
    // is blocked and the agent has to go around.
    ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 5)));

    bool turned = false;
    int frames = 0;
    float yaw = 0.0f, fastest = 0.0f;
    for (; frames < 200; ++frames)
    {
        Frame();
        const Quaternionf q = go.GetTransform().GetRotation();
        // For a rotation about y alone, q.y is sin(yaw/2) and q.w is cos(yaw/2), so twice the
        // atan2 gives the yaw. Facing +x is a yaw of π/2 with q.y = sin(π/4), about 0.707, the
        // value looked for below.
        const float now = 2.0f * std::atan2(q.y, q.w);
        fastest = std::fmax(fastest, std::fabs(now - yaw));
        yaw = now;
        const Vector3f p = go.GetTransform().GetPosition();
        if (p.x > 3.0f && p.x < 7.0f)
            turned = turned || std::fabs(go.GetTransform().GetRotation().y - std::sin(0.25f * 3.14159265f)) < 0.2f;
        // The loop ends early only on arrival within a millimetre on both axes, so a count of 200
        // means that the agent never got there.
        if (std::fabs(p.x - 9.0f) < 1e-3f && std::fabs(p.z - 5.0f) < 1e-3f)
            break;
    }
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(turned); // heading along +x on the way
    // Angular speed 120: at most 2π/3 radians a second.
    EXPECT_LE(fastest, 2.0f * 3.14159265f / 3.0f / 30.0f + 1e-4f);
    // The bound above is 2.094 / 30, about 0.07 radians a frame, so a quarter turn needs at least
    // 23 frames. This line makes sure that the agent turned at all, without which the bound would
    // hold trivially.
    EXPECT_GT(fastest, 0.0f);
    // A standing agent keeps its yaw and loses pitch and roll; once in place, nothing changes.
    go.GetTransform().SetRotation(Quaternionf(0.1f, 0.0f, 0.0f, 0.995f));
    Frame();
    EXPECT_FLOAT_EQ(go.GetTransform().GetRotation().x, 0.0f);
    EXPECT_FLOAT_EQ(go.GetTransform().GetRotation().z, 0.0f);
    EXPECT_EQ(agent.UpdateTransform(1.0f / 30.0f), 0);

    // Moved by a script: the crowd agent follows, and the next frame puts it back on the mesh.
    go.GetTransform().SetPosition(Vector3f(2, 0.3f, 2));
    // Read with no Frame since the move: the change of the transform itself must have reached the
    // crowd, not the next update.
    const NavCrowdAgent& crowdAgent = manager->GetCrowd()->GetAgent(agent.GetCrowdSlot());
    EXPECT_FLOAT_EQ(crowdAgent.position.x, 2.0f);
    Frame();
    EXPECT_NEAR(go.GetTransform().GetPosition().x, 2.0f, 1e-4f);
    // The script lifted the agent to y 0.3; the frame brings it back down to the ground at 0.
    EXPECT_NEAR(go.GetTransform().GetPosition().y, 0.0f, 1e-4f);

    manager->UnloadSurface(surface);
    EXPECT_EQ(agent.GetCrowdSlot(), -1);
}

TEST_F(NavSceneTest, CarvingBoxReroutesAndMovingItRestoresTheBakedTile)
{
    FillRoom(room);
    const int32_t surface = manager->LoadSurface(room);
    ASSERT_EQ(surface, 1);
    // The address is kept, not a copy, as the test is about which buffer the live tile uses.
    const uint8_t* baked = room.m_NavMeshTiles[0].m_MeshData.data();
    ASSERT_EQ(LiveTileData(surface), baked);

    // A wall over the pillar's upper side, x 4..6 and z 6..10.
    GameObject& box = Make("Box", Vector3f(5, 0, 8));
    NavMeshObstacle& obstacle = Add<NavMeshObstacle>(box);
    // The component is already active when its fields are set; the next Frame works with the new
    // values.
    obstacle.m_Carve = true;
    obstacle.m_CarveOnlyStationary = false;
    // Half sizes: around the centre (5, 8) they give x 4 to 6 and z 6 to 10. Together with the
    // pillar this closes the room from z 4 up to its edge, leaving the way below the pillar.
    obstacle.m_Extents = Vector3f(1, 1, 2);
    Frame();
    // The job count is that of the latest frame: 1 when the new box makes the tile stale, 0 on the
    // next one.
    EXPECT_EQ(manager->GetCarving()->GetJobCount(), 1u);
    Frame();
    EXPECT_EQ(manager->GetCarving()->GetJobCount(), 0u); // unchanged: no second rebuild
    EXPECT_NE(LiveTileData(surface), baked);
    EXPECT_EQ(manager->GetObstacleEntry(0).crowdIndex, -1); // carving, not avoided

    GameObject& go = Make("Walker", Vector3f(1, 0, 5));
    NavMeshAgent& agent = Add<NavMeshAgent>(go);
    ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 5)));
    // The largest z seen while the agent is level with the pillar. It starts at 0, so a value
    // above 0 also shows that the agent crossed that strip.
    float highest = 0.0f;
    for (int frame = 0; frame < 200; ++frame)
    {
        Frame();
        const Vector3f p = go.GetTransform().GetPosition();
        if (p.x > 4.0f && p.x < 6.0f)
            highest = std::fmax(highest, p.z);
    }
    EXPECT_NEAR(go.GetTransform().GetPosition().x, 9.0f, 1e-3f);
    EXPECT_GT(highest, 0.0f);
    EXPECT_LT(highest, 4.0f); // around the lower side

    // Far outside the room, so the box no longer touches the tile and nothing is left to carve.
    box.GetTransform().SetPosition(Vector3f(50, 0, 50));
    Frame();
    Frame();
    const dtPolyHandle ref = tileRefAt(manager->GetMesh(), surface, 0, 0);
    ASSERT_NE(ref, 0u);
    const dtMeshTile* tile = tileForRef(manager->GetMesh(), ref);
    ASSERT_EQ(tile->dataSize, static_cast<int32_t>(room.m_NavMeshTiles[0].m_MeshData.size()));
    EXPECT_EQ(tile->data, baked);
    // The same address doesn't prove the same content, so the bytes are compared with a freshly
    // written tile: neither use nor carving may have changed the asset's data.
    EXPECT_EQ(std::memcmp(tile->data, WriteRoomWithPillarTile().data(), static_cast<size_t>(tile->dataSize)), 0);
}

// The obstacle is either in the carving or in the crowd, with -1 for the one it isn't in. It goes
// from carving to the crowd when moved, and leaves the crowd once it has stood still long enough.
TEST_F(NavSceneTest, StationaryCarverLeavesTheCrowdWhileMovingObstaclesJoinIt)
{
    FillRoom(room);
    ASSERT_EQ(manager->LoadSurface(room), 1);
    GameObject& go = Make("Crate", Vector3f(2, 0, 2));
    NavMeshObstacle& obstacle = Add<NavMeshObstacle>(go);
    obstacle.m_Carve = true; // carves only once stationary
    Frame();
    EXPECT_EQ(manager->GetObstacleEntry(0).carveIndex, 0);
    EXPECT_EQ(manager->GetObstacleEntry(0).crowdIndex, -1);
    // Half a unit in one frame is enough to count as moving, which takes the obstacle out of the
    // carving in the same frame.
    go.GetTransform().SetPosition(Vector3f(2.5f, 0, 2));
    Frame();
    EXPECT_TRUE(obstacle.IsMoving());
    EXPECT_EQ(manager->GetObstacleEntry(0).carveIndex, -1);
    ASSERT_GE(manager->GetObstacleEntry(0).crowdIndex, 0);
    const NavCrowdObstacle& record = manager->GetCrowd()->GetObstacle(manager->GetObstacleEntry(0).crowdIndex);
    // The crowd's number for a box; a capsule is 1 there, as in the velocity test further down.
    EXPECT_EQ(record.shape, 2);
    EXPECT_FLOAT_EQ(record.position.x, 2.5f);
    // Twenty frames are two thirds of a second, enough without movement for the obstacle to count
    // as stationary again.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_FALSE(obstacle.IsMoving());
    EXPECT_EQ(manager->GetObstacleEntry(0).crowdIndex, -1);
}

TEST_F(NavSceneTest, OffMeshLinkRegistration)
{
    FillRoom(room);
    ASSERT_EQ(manager->LoadSurface(room), 1);
    GameObject& from = Make("From", Vector3f(1, 0, 1));
    GameObject& to = Make("To", Vector3f(9, 0, 9));
    struct Case
    {
        const char* name;
        uint32_t area;
        bool activated;
        bool registered;
        // Expected polygon flags, compared only for links that are registered.
        uint32_t flags;
    };
    // The last two differ: area 1 keeps a link out of the mesh altogether, while a deactivated one
    // is in the mesh with flags of 0.
    const Case cases[] = {
        {"walkable", 0, true, true, 1},
        {"area 1 never", 1, true, false, 0},
        {"deactivated", 3, false, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OffMeshLink& link = MakeLink(from, to, [&](OffMeshLink& l) {
            l.m_AreaIndex = c.area;
            l.m_Activated = c.activated;
        });
        Frame();
        EXPECT_EQ(link.LinkReference() != 0, c.registered);
        if (c.registered)
        {
            EXPECT_EQ(polyFlagsOf(manager->GetMesh(), link.LinkReference()), c.flags);
            int32_t user = 0;
            // The link's polygon carries the component's instance ID, which leads from the mesh
            // back to the component.
            offMeshUserIdOf(manager->GetMesh(), link.LinkReference(), &user);
            EXPECT_EQ(user, link.GetInstanceID());
        }
        // The registration goes at once, without a Frame. This also clears the mesh for the next
        // case, as the object itself stays until TearDown.
        link.GetGameObjectPtr()->Deactivate(kDeactivateNormal);
        EXPECT_EQ(link.LinkReference(), 0u);
    }

    // Following its ends: within the snap radius the registration stays.
    OffMeshLink& link = MakeLink(from, to, [](OffMeshLink& l) { l.m_AutoUpdatePositions = true; });
    Frame();
    // A new registration gives a different reference, so comparing references shows whether the
    // link was registered again.
    const dtPolyHandle first = link.LinkReference();
    ASSERT_NE(first, 0u);
    // 0.3 from the registered end at z 9, which is tolerated; the later move to z 8 is a whole
    // unit away from it and isn't.
    to.GetTransform().SetPosition(Vector3f(9, 0, 8.7f));
    Frame();
    EXPECT_EQ(link.LinkReference(), first);
    to.GetTransform().SetPosition(Vector3f(9, 0, 8));
    Frame();
    EXPECT_NE(link.LinkReference(), first);
    EXPECT_FLOAT_EQ(link.GetRegisteredEnd().z, 8.0f);
}

TEST_F(NavSceneTest, ZeroTimeStepMovesNothingButLinksAndCarvingRun)
{
    FillRoom(room);
    ASSERT_EQ(manager->LoadSurface(room), 1);
    GameObject& go = Make("Walker", Vector3f(1, 0, 1));
    NavMeshAgent& agent = Add<NavMeshAgent>(go);
    ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 1)));
    // The agent must already be under way, or standing still in the paused frame would prove
    // nothing.
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    const Vector3f before = go.GetTransform().GetPosition();
    EXPECT_GT(before.x, 1.0f);

    // The link and the box are made after the last normal frame, so the paused one is the first
    // that can register or carve them.
    GameObject& from = Make("From", Vector3f(1, 0, 9));
    GameObject& to = Make("To", Vector3f(3, 0, 9));
    OffMeshLink& link = MakeLink(from, to);
    GameObject& box = Make("Box", Vector3f(7, 0, 7));
    NavMeshObstacle& obstacle = Add<NavMeshObstacle>(box);
    obstacle.m_Carve = true;
    obstacle.m_CarveOnlyStationary = false;

    // The hooks are called by hand, because Frame would first take a normal time step of its own.
    PausedTick();
    NavMeshPreUpdateHook();
    NavMeshPostUpdateHook();
    EXPECT_EQ(go.GetTransform().GetPosition(), before);
    EXPECT_NE(link.LinkReference(), 0u);
    EXPECT_EQ(manager->GetCarving()->GetJobCount(), 1u);
}

TEST_F(NavSceneTest, AgentAndObstacleOnOneObjectWarnEachTimeBothAreActive)
{
    constexpr const char* kWarning = "NavMeshAgent and NavMeshObstacle components are active at the same time. "
                                     "This can lead to errorneous behavior.";
    // No surface is loaded in this test: the warning and the two counts don't depend on a mesh.
    GameObject& go = Make("Both", Vector3f(1, 0, 1));
    ConsoleCapture capture;
    Add<NavMeshObstacle>(go);
    NavMeshAgent& agent = Add<NavMeshAgent>(go);
    EXPECT_EQ(CountMessages(capture, kWarning), 1);
    // Switching off warns of nothing; switching on makes both active again and brings the second
    // message.
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    EXPECT_EQ(CountMessages(capture, kWarning), 2);
    // Enabling again must not enter the agent a second time.
    EXPECT_EQ(manager->GetAgentCount(), 1u);
    EXPECT_EQ(manager->GetObstacleCount(), 1u);
}

// Values the crowd cannot take stay out of it and are named once each, however often the crowd
// is asked again: an obstacle whose centre is not a number (it would cover the whole proximity
// grid), an agent scaled past any finite radius; the crowd goes on with the rest.
TEST_F(NavSceneTest, RefusedAgentsAndObstaclesAreNamedOnce)
{
    constexpr const char* kObstacle = "NavMeshObstacle left out of the crowd: its position, size or velocity is not finite";
    constexpr const char* kAgent = "Failed to create agent because its radius is out of range";
    FillRoom(room);
    ASSERT_EQ(manager->LoadSurface(room), 1);
    ConsoleCapture capture;
    GameObject& crate = Make("Crate", Vector3f(2, 0, 2));
    NavMeshObstacle& obstacle = Add<NavMeshObstacle>(crate);
    obstacle.m_Center = Vector3f(std::nanf(""), 0, 0);
    GameObject& giant = Make("Giant", Vector3f(8, 0, 8));
    giant.GetTransform().SetLocalScale(Vector3f(1e38f, 1, 1));
    NavMeshAgent& refused = Add<NavMeshAgent>(giant);
    refused.m_Radius = 10.0f; // 1e39 across
    // The radius was set after the agent was added, so it is switched off and on to be created
    // anew with it. The product 1e38 * 10 is beyond the largest float, about 3.4e38, and becomes
    // infinite.
    refused.SetEnabled(false);
    refused.SetEnabled(true);
    GameObject& walker = Make("Walker", Vector3f(1, 0, 1));
    NavMeshAgent& agent = Add<NavMeshAgent>(walker);
    ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 9)));
    // Several frames, so that the refused obstacle is offered to the crowd again and again and a
    // repeated message would show in the count.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(manager->GetObstacleEntry(0).crowdIndex, -1);
    EXPECT_EQ(refused.GetCrowdSlot(), -1);
    EXPECT_EQ(CountMessages(capture, kObstacle), 1);
    EXPECT_EQ(CountMessages(capture, kAgent), 1);
    EXPECT_EQ(manager->GetCrowd()->GetActiveAgentCount(), 1);
    // The walker started at x 1; having moved, it shows that the crowd still steps with the
    // refused ones left out.
    EXPECT_GT(walker.GetTransform().GetPosition().x, 1.01f);

    // The walker scaled past range keeps its last parameters, named once.
    walker.GetTransform().SetLocalScale(Vector3f(std::numeric_limits<float>::max(), 1, 1));
    agent.ApplyParameters();
    // Taken before the refused values, to compare with what remains after them. Both 10 and 20
    // times the largest float overflow, so there are two refusals but one message.
    const float last = manager->GetCrowd()->GetAgent(agent.GetCrowdSlot()).params.radius;
    agent.m_Radius = 10.0f;
    agent.ApplyParameters();
    agent.m_Radius = 20.0f;
    agent.ApplyParameters();
    EXPECT_EQ(CountMessages(capture,
                            "Agent parameters refused because its radius is out of range; the agent keeps its last ones"),
              1);
    EXPECT_EQ(manager->GetCrowd()->GetAgent(agent.GetCrowdSlot()).params.radius, last);
}

TEST_F(NavSceneTest, FitToRendererWithoutARendererTakesTheDefaults)
{
    GameObject& go = Make("Plain", Vector3f(0, 0, 0));
    NavMeshObstacle& obstacle = Add<NavMeshObstacle>(go);
    // Moved off zero, so that the reset of the centre can be seen.
    obstacle.m_Center = Vector3f(1, 2, 3);
    obstacle.FitToRenderer();
    EXPECT_EQ(obstacle.m_Extents, Vector3f(0.5f, 0.5f, 0.5f)); // a box
    EXPECT_EQ(obstacle.m_Center, Vector3f(0, 0, 0));
    obstacle.m_Shape = NavMeshObstacle::kCapsule;
    obstacle.FitToRenderer();
    // Extents are half sizes: a capsule of radius 0.5 and height 2, where the box was a unit cube.
    EXPECT_EQ(obstacle.m_Extents, Vector3f(0.5f, 1.0f, 0.5f));
    {
        ConsoleCapture capture;
        // A value that is no known shape: it is reported, and the extents keep those of the
        // capsule.
        obstacle.m_Shape = 7;
        obstacle.FitToRenderer();
        EXPECT_EQ(CountMessages(capture, "Unknown NavMeshObstacle shape"), 1);
        EXPECT_EQ(obstacle.m_Extents, Vector3f(0.5f, 1.0f, 0.5f));
    }
    GameObject& other = Make("Walker", Vector3f(0, 0, 0));
    NavMeshAgent& agent = Add<NavMeshAgent>(other);
    agent.m_Radius = 3.0f;
    agent.m_BaseOffset = 1.0f;
    agent.FitToRenderer();
    EXPECT_EQ(agent.m_Radius, 0.5f);
    // The agent holds its full height, unlike the obstacle's half size above, so the same capsule
    // reads 2 here.
    EXPECT_EQ(agent.m_Height, 2.0f);
    EXPECT_EQ(agent.m_BaseOffset, 0.0f);
}

TEST_F(NavSceneTest, AgentOnALinkFollowsItsNewRegistration)
{
    FillRoom(room);
    NavGridTileSpec island;
    // Cell 1 stays empty between the room and the island, so the link is the only way from x 9 to
    // the goal at x 25.
    island.cellX = 2;
    room.m_NavMeshTiles.push_back({MakeGridTile(island).Write()});
    ASSERT_EQ(manager->LoadSurface(room), 1);
    GameObject& from = Make("From", Vector3f(9, 0, 5));
    GameObject& to = Make("To", Vector3f(21, 0, 5));
    OffMeshLink& link = MakeLink(from, to, [](OffMeshLink& l) { l.m_AutoUpdatePositions = true; });
    Frame();
    ASSERT_NE(link.LinkReference(), 0u);

    GameObject& go = Make("Walker", Vector3f(7, 0, 5));
    NavMeshAgent& agent = Add<NavMeshAgent>(go);
    agent.m_AutoTraverseOffMeshLink = false; // stays on the link once there
    agent.ApplyParameters();
    ASSERT_TRUE(agent.SetDestination(Vector3f(25, 0, 5)));
    // At most two seconds for the two units to the start of the link; the assertion below catches
    // an agent that didn't make it.
    for (int frame = 0; frame < 60 && agent.CurrentLinkRef() == 0; ++frame)
        Frame();
    const dtPolyHandle first = link.LinkReference();
    ASSERT_EQ(agent.CurrentLinkRef(), first);

    // One unit away, beyond what a registration tolerates, so the link is registered anew while
    // the agent is on it.
    to.GetTransform().SetPosition(Vector3f(21, 0, 6));
    Frame();
    EXPECT_NE(link.LinkReference(), first);
    // The old reference is gone from the mesh, so the agent has to take over the new one to stay
    // on its link.
    EXPECT_EQ(agent.CurrentLinkRef(), link.LinkReference());
    EXPECT_TRUE(manager->GetCrowd()->IsLinkInUse(link.LinkReference()));
}

TEST_F(NavSceneTest, MovingObstacleTakesTheVelocityThePhysicsReports)
{
    FillRoom(room);
    ASSERT_EQ(manager->LoadSurface(room), 1);
    GameObject& go = Make("Ball", Vector3f(2, 0, 2));
    NavMeshObstacle& obstacle = Add<NavMeshObstacle>(go);
    obstacle.m_Shape = NavMeshObstacle::kCapsule;
    Vector3f velocity(1.5f, 0.0f, -0.5f);
    // The message carries a pointer to the local variable, which has to live until SendMessage
    // returns.
    MessageData data = MessageData::FromPointer(kMessageArgumentVelocityChange, &velocity);
    // Sent by hand in place of the physics. The object itself doesn't move, so the velocity can
    // come only from the message.
    go.SendMessage(kOnDidVelocityChange, data);
    EXPECT_EQ(obstacle.Velocity(), velocity);
    Frame();
    ASSERT_GE(manager->GetObstacleEntry(0).crowdIndex, 0);
    const NavCrowdObstacle& record = manager->GetCrowd()->GetObstacle(manager->GetObstacleEntry(0).crowdIndex);
    EXPECT_EQ(record.shape, 1);
    EXPECT_EQ(record.velocity, velocity);
    EXPECT_FLOAT_EQ(record.halfExtents.y, 1.0f);
}
