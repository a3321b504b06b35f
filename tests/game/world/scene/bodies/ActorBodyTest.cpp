// The actor body's movement on a floor of the physics module with a 20 x 20 grid graph (a wall
// along x = 10 up to z = 15): straight moves and their refusals, arrival, the one-second repeat
// rule, paths round the wall (the points listed by hand from the maze), path errors, late answers
// after ClearPath, reuse and destruction, steering for one frame, turning, jumping, the ground
// snap of a fast fall, placement and target orders; the collider set-up from the info; and the
// scene actor's speed bonus and server moves over its body, through the manager; the main actor
// tracker; batches of actor records loaded through the manager's body loader; the body pool
// (bodies handed out, reset and handed out again, the reserved body left alone).
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ActorViewPool.h"

#include "engine/modules/physics/PhysicsManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/TagTriggerReporter.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/world/actors/IntroStaging.h"
#include "game/framework/CoroutineMgr.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/ActorRow.h"
#include "game/data/tables/TextTable.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/features/account/AccountStore.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/scene/SceneTeamRegistry.h"
#include "game/features/events/GameEventHub.h"
#include "game/world/scene/BodyLoader.h"
#include "game/world/scene/BodyWatch.h"
#include "game/world/scene/Follower.h"
#include "game/world/scene/FollowerMgr.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/SequencePlayer.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/script/StagedSteps.h"
#include "game/world/scene/SceneScriptActions.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/String.h"
#include "game/script/PlayerScriptOps.h"
#include "game/world/scene/FollowerMgr.h"
#include "game/data/records/TitleRow.h"
#include "game/world/scene/HeadLabel.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "game/net/Packet.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"
#include "game/world/scene/MainActorTracker.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/MapMarkers.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/pathfinding/MazeGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <algorithm>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// Draws the grid as text, one line of 20 cells for each z from 0 up: ten open cells, the cell at x
// = 10, then nine open ones. That cell is a wall for z = 0 to 15 and open for 16 to 19, so the
// only way from one side to the other leads over the wall's end, through row 16 or higher.
std::string WallMaze()
{
    std::string maze;
    for (int z = 0; z < 20; ++z)
        maze += std::string(10, '.') + (z <= 15 ? "#" : ".") + std::string(9, '.') + "\n";
    return maze;
}

// Holds 1 for an arrival and 0 for an order that ended without one. The list is a function-local
// static because Report is a free function with no way to reach the fixture; the fixture's
// constructor empties it, so a test sees only its own reports.
std::vector<int>& Reports()
{
    static std::vector<int> reports;
    return reports;
}

void Report(bool arrived)
{
    Reports().push_back(arrived ? 1 : 0);
}

// The delegate has a null target because Report is not a member of an object.
ArrivalCallback* ReportCallback()
{
    return static_cast<ArrivalCallback*>(System::Delegate::Of<&Report>(Runtime::ClassOf<ArrivalCallback>(), nullptr));
}

// Height is left out because a body rests slightly above the floor while targets are given at y =
// 0: (2, 0.1, 2) and (7, 0, 2) count as exactly 5 apart.
float PlanarDistance(Vector3 a, Vector3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Gives a test all that a body needs to move: a physics module, a floor whose top is at y = 0, the
// maze as the active path graph, a body pool and one body at (2, 0, 2) that walks at 8 units a
// second. A test gives the body orders, runs frames with Step and reads the outcome from the
// transform, the waypoint queue and the path state. The later fixtures in the file build on this
// one.
class ActorBodyTest : public SceneTest
{
protected:
    ActorBodyTest()
    {
        Reports().clear();
        // The physics manager has to be in the manager context before the floor's collider and the
        // body's controller are created further down, since they belong to its scene.
        m_Physics = static_cast<PhysicsManager*>(
            Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kPhysicsManager, m_Physics);
        m_Physics->OnAfterLoad(0);
        // The test's own body pool, gone with the test's objects.
        ActorViewPool::ResetStatics();
        pool = ActorViewPool::Attach(NewObject("Bodies"));
        NuvraEngine::GameObject* floor = NewObject("Floor");
        floor->set_layer(30);
        // The box is 1 high with its centre at -0.5, which puts its top at y = 0. Around (10, 10)
        // it reaches from -90 to 110 on both axes, far past the 20 x 20 grid, so a body that
        // leaves the graph still has ground under it.
        floor->get_transform()->set_position(Vector3{10, -0.5f, 10});
        floor->AddComponent<NuvraEngine::BoxCollider>()->set_size(Vector3{200, 1, 200});

        // The maze text is turned into saved graph bytes and read back as a stored graph would be.
        // Only after that does the instance become the active one, which is the one path orders go
        // to.
        const std::vector<uint8_t> bytes = MazeGraph::BytesFromText(WallMaze());
        m_Astar.get_data().DeserializeGraphs(bytes.data(), static_cast<int32_t>(bytes.size()));
        AstarPath::set_active(&m_Astar);

        NuvraEngine::GameObject* object = Track(ActorBody::CreateObject());
        body = object->GetComponent<ActorBody>();
        info = Runtime::New<ActorInfo>();
        info->BodyHeight = 2.0f;
        // The info goes in first because SetCollider takes the body's radius from it and
        // ApplySpeed its speed. The object becomes active only when all of this is set, and is
        // then placed on the floor.
        body->SetInfo(info);
        body->SetCollider(true, info->BodyHeight);
        body->ApplySpeed();
        object->SetActive(true);
        PlaceBody(Vector3{2, 0, 2});
    }
    ~ActorBodyTest() override
    {
        // The order of the teardown matters. Requests still out are answered while the path
        // instance is active and the bodies exist; then the active pointer is cleared, because the
        // instance is a member of this fixture. The test's objects go before the physics manager
        // that holds their colliders, with one simulation step in between, and only then does the
        // manager leave the context and get destroyed. The map id is process-wide and goes back to
        // 0.
        AstarPath::UpdatePaths();
        AstarPath::set_active(nullptr);
        DestroyTestObjects();
        m_Physics->SimulateStep(0.02f);
        SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
        DestroySingleObject(m_Physics);
        PlayerDataMgr::get_Instance()->SetMapId(0);
    }

    // Places the body with facing 0 and runs three frames, so that a test measures from a body
    // that has settled on the floor and not from one still coming down.
    void PlaceBody(Vector3 position)
    {
        body->PlaceAt(0, 0, position);
        Step(3);
    }
    // Frames as the game runs them: the behaviours' update pass, then the pathfinding kit's.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // A frame lasts 0.02 s, so 50 frames make a second; the frame counts in the tests rest
            // on this. As the kit runs after the behaviours, a path requested in a frame is
            // answered at the end of that same frame and first walked in the next.
            Frame(0.02);
            AstarPath::UpdatePaths();
        }
    }
    // Steps until the body stands (at most the frames given); the frames taken.
    int WalkUntilStill(int frames)
    {
        for (int i = 1; i <= frames; ++i)
        {
            Step();
            // All three conditions are needed: a body waiting for its path neither moves nor has
            // waypoints yet, and one that has just got its path has waypoints but does not move.
            // Without the path state the loop would end before such a walk began.
            if (!body->IsMoving() && body->GetWaypointCount() == 0 && body->GetPathState() == 0)
                return i;
        }
        // The limit ran out with the body still busy. Callers check for a result above 0, so -1
        // reads as a failure and not as a frame count.
        return -1;
    }
    // Copies the points still to be walked, next one first, so that a whole path can be compared
    // at once.
    std::vector<Vector3> Waypoints()
    {
        std::vector<Vector3> points;
        for (int32_t i = 0; i < body->GetWaypointCount(); ++i)
            points.push_back(body->GetWaypoint(i));
        return points;
    }
    Vector3 Position() { return body->get_Position(); }
    float Yaw() { return body->get_CachedTransform()->get_eulerAngles().y; }

    ActorBody* body = nullptr;
    ActorInfo* info = nullptr;
    ActorViewPool* pool = nullptr;

private:
    // Created and destroyed by this fixture; the manager context only points to it in between.
    PhysicsManager* m_Physics = nullptr;
    // A plain member, destroyed after the body of the destructor has run, which is why the
    // destructor has to clear the active pointer to it first.
    AstarPath m_Astar;
};
} // namespace

// With false as its first argument MoveTo queues the target itself as the one waypoint and asks
// the pathfinding kit for nothing. A target that is too near is refused unless the second argument
// forces it.
TEST_F(ActorBodyTest, StraightMovesTheirRefusalsAndArrival)
{
    const Vector3 start = Position();
    EXPECT_NEAR(start.y, 0.0f, 0.12f) << "resting on the floor (its skin above it)";

    struct Case
    {
        const char* what;
        Vector3 offset;
        bool force;
        bool accepted;
    };
    // Squared horizontal distance 0.16 is short of 0.2.
    const Case cases[] = {
        {"0.4 away", {0.4f, 0, 0}, false, false},
        {"0.4 away, forced", {0, 0, 0.4f}, true, true},
        {"0.4 away in z only counts x and z", {0, 3, 0.4f}, false, false},
        {"0.5 away", {-0.5f, 0, 0}, false, true},
    };
    // Stop empties the queue before each case, so the count tells of this order alone. The height
    // of 3 in the third case adds nothing: 0.4 in z still gives 0.16. A step of 0.5 gives 0.25,
    // which is above 0.2 and is taken.
    for (const Case& each : cases)
    {
        body->Stop();
        body->MoveTo(false, each.force, start + each.offset);
        EXPECT_EQ(body->GetWaypointCount(), each.accepted ? 1 : 0) << each.what;
    }

    body->Stop();
    const Vector3 target{7, 0, 2};
    body->MoveTo(false, false, target);
    const int frames = WalkUntilStill(200);
    ASSERT_GT(frames, 0) << "never stopped";
    // A waypoint counts as reached inside a radius of 0.4, so the body stops a little short. Of
    // the 5 units from x = 2 to x = 7 it covers at least about 4.6, which is why the next check
    // asks for more than 4.5.
    EXPECT_LT(PlanarDistance(Position(), target), 0.4f + 1e-3f) << "arrived within the waypoint radius";
    EXPECT_GT(PlanarDistance(Position(), start), 4.5f);
    // 5 units at 8 a second (slowing inside the last unit): about 0.7 s.
    EXPECT_LT(frames, 50);
    EXPECT_NEAR(Position().y, start.y, 0.02f);
    EXPECT_NEAR(Yaw(), 90.0f, 1.0f) << "turned to the walk along +x";
}

// The body remembers its last accepted target and when it took it, and ClearPath empties the queue
// without forgetting that. (2, 0, 8) is therefore refused when repeated; once (2, 0, 9) has been
// accepted it is the remembered one, and (2, 0, 8) is taken again within the same second.
TEST_F(ActorBodyTest, TheSameTargetIsNotTakenAgainWithinASecond)
{
    const Vector3 target{2, 0, 8};
    body->MoveTo(false, false, target);
    ASSERT_EQ(body->GetWaypointCount(), 1);
    body->ClearPath();
    body->MoveTo(false, false, target);
    EXPECT_EQ(body->GetWaypointCount(), 0) << "a repeat within 1 s";
    body->MoveTo(false, false, Vector3{2, 0, 9});
    EXPECT_EQ(body->GetWaypointCount(), 1) << "another target is taken";
    body->ClearPath();
    body->MoveTo(false, false, target);
    EXPECT_EQ(body->GetWaypointCount(), 1) << "the last target is now the other one";

    body->ClearPath();
    body->MoveTo(false, false, target);
    EXPECT_EQ(body->GetWaypointCount(), 0);
    // 51 frames of 0.02 s are 1.02 s, just past the limit of one second.
    Step(51);
    body->MoveTo(false, false, target);
    EXPECT_EQ(body->GetWaypointCount(), 1) << "after a second the same target is taken again";
}

// With true as its first argument MoveTo asks the pathfinding kit. Start and target lie in row 14,
// in the cells on either side of the wall at x = 10: only 2 units apart in a straight line, but
// joined only by the way over the wall's end.
TEST_F(ActorBodyTest, APathRoundTheWallFromTheKitsAnswer)
{
    PlaceBody(Vector3{9.5f, 0, 14.5f});
    const Vector3 target{11.5f, 0, 14.5f};
    body->MoveTo(true, false, target);
    EXPECT_EQ(body->GetPathState(), ActorBody::kPathRequested);
    EXPECT_EQ(body->GetWaypointCount(), 0) << "answered on a later frame";
    // This order leaves no trace: the queue compared below holds the kit's path alone, so an order
    // given while a request is out is not made up for later.
    body->MoveTo(false, false, Vector3{3, 0, 3});
    EXPECT_EQ(body->GetWaypointCount(), 0) << "orders wait while a request is out";

    // The kit is run by itself, without a frame of the behaviours, so that the full list of points
    // can be read before the body has walked past the first of them.
    AstarPath::UpdatePaths();
    EXPECT_EQ(body->GetPathState(), 0);
    // Up beside the wall, over its end at z = 16 and down the other side, through cell centres.
    const std::vector<Vector3> expected = {{9.5f, 0, 14.5f},  {9.5f, 0, 15.5f},  {9.5f, 0, 16.5f}, {10.5f, 0, 16.5f},
                                           {11.5f, 0, 16.5f}, {11.5f, 0, 15.5f}, {11.5f, 0, 14.5f}};
    EXPECT_EQ(Waypoints(), expected);

    for (int i = 0; i < 120 && (body->IsMoving() || body->GetWaypointCount() > 0); ++i)
    {
        Step();
        const Vector3 at = Position();
        // The wall's cells cover x from 10 to 11 and z up to 16. Since a waypoint counts as
        // reached within 0.4, the body cuts the corner from about (9.5, 16.1) toward (10.5, 16.5)
        // and crosses x = 10 at about z = 16.3, still clear of the wall.
        EXPECT_FALSE(at.x > 10.0f && at.x < 11.0f && at.z < 16.0f) << "inside the wall at " << at.x << ", " << at.z;
    }
    EXPECT_LT(PlanarDistance(Position(), target), 0.41f);
    EXPECT_FALSE(body->IsMoving());
}

// A path order can end without a walk in four ways, taken in turn here: an error from the kit, a
// cancelled request, a body reset while it waits, and no active path instance. In none of them may
// the body move or keep waypoints.
TEST_F(ActorBodyTest, PathErrorsAndAnswersAfterClearPathLeaveTheBodyStanding)
{
    const Vector3 start = Position();
    // A target outside the graph: the error flag, an empty queue.
    body->MoveTo(true, false, Vector3{30, 0, 5});
    Step(20);
    EXPECT_EQ(body->GetPathState(), 0);
    EXPECT_EQ(body->GetWaypointCount(), 0);
    EXPECT_LT(PlanarDistance(Position(), start), 1e-3f);

    // ClearPath while the request is out: the late answer is dropped, orders wait for it.
    body->MoveTo(true, false, Vector3{8, 0, 8});
    // ClearPath cannot call the request back, so the state becomes cancelled and not 0. If it went
    // to 0 at once, a new order could be accepted and the old answer then be taken for the new
    // one's. The state returns to 0 when the late answer has come in and been dropped.
    body->ClearPath();
    EXPECT_EQ(body->GetPathState(), ActorBody::kPathCancelled);
    body->MoveTo(false, false, Vector3{5, 0, 5});
    EXPECT_EQ(body->GetWaypointCount(), 0);
    AstarPath::UpdatePaths();
    EXPECT_EQ(body->GetPathState(), 0);
    EXPECT_EQ(body->GetWaypointCount(), 0) << "the answer was dropped";

    // The same for a body reset for reuse while its request was out.
    body->MoveTo(true, false, Vector3{6, 0, 2});
    // The reset does not wait for the request either; a body handed to its next user must not
    // start walking to the last one's target when the answer arrives.
    body->ResetForReuse();
    AstarPath::UpdatePaths();
    EXPECT_EQ(body->GetWaypointCount(), 0);
    Step(10);
    EXPECT_LT(PlanarDistance(Position(), start), 1e-3f);

    // No active instance: a path order does nothing.
    AstarPath::set_active(nullptr);
    body->MoveTo(true, false, Vector3{6, 0, 6});
    EXPECT_EQ(body->GetPathState(), 0);
    Step(5);
    EXPECT_LT(PlanarDistance(Position(), start), 1e-3f);
}

// The request outlives the body that made it. The kit still answers it, which the returned count
// of 1 shows, and the receiving side has to notice that its body is gone before it touches it.
TEST_F(ActorBodyTest, AnAnswerForADestroyedBodyIsDropped)
{
    body->MoveTo(true, false, Vector3{8, 0, 8});
    NuvraEngine::Object::DestroyImmediate(body->get_CachedGameObject());
    EXPECT_EQ(AstarPath::UpdatePaths(), 1);
    // The managed object still exists after its destruction, so comparing the pointer with null
    // would not tell; op_Implicit asks whether the engine's object behind it is alive.
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(body));
}

TEST_F(ActorBodyTest, SteeringLastsOneFrameAndTurningBlends)
{
    const Vector3 start = Position();
    // A steering direction holds for a single frame: one step covers 8 x 0.02 = 0.16 toward -z,
    // the move target is then zero again, and three more frames add nothing. A caller that wants
    // to keep moving has to set the direction before each frame, as the loop further down does.
    body->SetMoveDirection(Vector3{0, 0, -1});
    Step();
    const Vector3 moved = Position();
    EXPECT_NEAR(start.z - moved.z, 8.0f * 0.02f, 0.01f) << "one frame at full speed";
    EXPECT_EQ(body->get_MoveTarget(), Vector3::zero());
    Step(3);
    EXPECT_NEAR(Position().z, moved.z, 1e-4f) << "the steering is not renewed";
    EXPECT_FALSE(body->IsMoving());

    // Turning: each frame blends by turnRate x frame time (0.4) toward the walk.
    body->SetFacing(0);
    body->SetMoveDirection(Vector3{1, 0, 0});
    Step();
    // Four tenths of the quarter turn from 0 to 90 is about 36 degrees after the first frame. The
    // bounds of 10 and 80 leave room for the way the rotation is blended, but rule out both no
    // turn and a full one.
    const float first = Yaw();
    EXPECT_GT(first, 10.0f);
    EXPECT_LT(first, 80.0f) << "a blend, not a snap";
    // What is left of the turn shrinks to 0.6 of itself in each frame. After 21 frames, 90 x
    // 0.6^21 is about 0.002 degrees, well inside the tolerance.
    for (int i = 0; i < 20; ++i)
    {
        body->SetMoveDirection(Vector3{1, 0, 0});
        Step();
    }
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);

    // Facing and placement.
    body->SetFacing(400);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f) << "out of range: unchanged";
    // PlaceAt takes its facing in thousandths of a degree, so 180000 is 180, while SetFacing takes
    // whole degrees. The height of 3 is not kept, because the ground under the point decides.
    body->PlaceAt(0, 180000, Vector3{4, 3, 6});
    EXPECT_NEAR(Yaw(), 180.0f, 0.5f);
    EXPECT_NEAR(Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 0.1f, 1e-3f) << "put on the ground under the point (0.1 above it)";
    EXPECT_NEAR(Position().z, 6.0f, 1e-4f);
    // A facing with all bits set means that none is given. From (4, 6) to (4, 9) the way leads
    // toward +z, so the body must turn off the 180 it had.
    body->PlaceAt(0, 0xFFFFFFFFu, Vector3{4, 0, 9});
    Step();
    const float toward = Yaw();
    EXPECT_TRUE(toward < 180.0f - 1.0f || toward > 180.0f + 1.0f) << "no facing: turns toward the point";
}

// The first half follows one jump from take-off to landing, the second a fall that becomes fast
// enough for the ground snap.
TEST_F(ActorBodyTest, JumpsAndTheGroundSnapOfAFastFall)
{
    body->Jump();
    Step();
    // The take-off speed is the one that just reaches the jump height under gravity: sqrt(2 x 4 x
    // 20) is about 12.65. The tolerance of 0.5 covers the 20 x 0.02 = 0.4 that gravity may already
    // have taken off in the first frame.
    EXPECT_NEAR(body->GetVerticalSpeed(), std::sqrt(2.0f * 4.0f * 20.0f), 0.5f);
    // Up and down again at 20 units per second squared: about 1.3 s.
    float highest = 0;
    // 90 frames are 1.8 s and outlast the flight of 2 x 12.65 / 20 = 1.26 s, so the height read
    // after the loop is that of a body that has landed.
    for (int i = 0; i < 90; ++i)
    {
        Step();
        highest = std::max(highest, Position().y);
    }
    EXPECT_NEAR(highest, 4.0f, 0.3f) << "a jump reaches 4 above where it started";
    EXPECT_NEAR(Position().y, 0.0f, 0.12f) << "and lands";

    // A fall faster than 20 a second is put on the ground at once.
    body->get_CachedTransform()->set_position(Vector3{2, 60, 2});
    float fastest = 0;
    bool snapped = false;
    // Without the snap 80 frames, or 1.6 s, would take the body down by only about 25.6 units and
    // leave it above 34. A height below 1 inside this loop can therefore only come from being put
    // on the ground. The speed passes 20 after about one second, with some 50 units still to go.
    for (int i = 0; i < 80 && !snapped; ++i)
    {
        Step();
        fastest = std::min(fastest, body->GetVerticalSpeed());
        snapped = Position().y < 1.0f;
    }
    ASSERT_TRUE(snapped);
    EXPECT_GT(Position().y, -0.05f);
    // One frame adds 0.4 to the falling speed, so it can pass 20 by at most that much before the
    // snap ends the fall; 20.5 allows for this.
    EXPECT_GT(fastest, -20.5f) << "never faster than the snap allows";
    EXPECT_EQ(body->GetVerticalSpeed(), 0.0f);
}

// MoveToTarget takes the map, the callback, the point and the radius in which the point counts as
// reached. The fixture's map is 0. In the first order the point is 0.5 away and the radius 1, so
// the report is already there when the call returns.
TEST_F(ActorBodyTest, TargetOrdersReportArrival)
{
    // Already there: reported at once, no watch.
    body->MoveToTarget(0, ReportCallback(), Position() + Vector3{0.5f, 0, 0}, 1.0f);
    EXPECT_EQ(Reports(), (std::vector<int>{1}));
    EXPECT_EQ(body->GetArrivalWatch(), nullptr);
    EXPECT_FALSE(body->get_MovingToTarget());

    Reports().clear();
    // A cell centre: the path ends there.
    const Vector3 target{2.5f, 0, 9.5f};
    // Out of the radius the body walks and an arrival watch is kept, which makes the report later.
    // The watch and the moving flag belong together: both are set by the order and both are gone
    // once the arrival has been reported.
    body->MoveToTarget(0, ReportCallback(), target, 0.5f);
    EXPECT_NE(body->GetArrivalWatch(), nullptr);
    EXPECT_TRUE(body->get_MovingToTarget());
    // Some 7.5 units at 8 a second take about one second; the limit of 200 frames is 4 s and only
    // keeps a walk that fails from running on for ever.
    for (int i = 0; i < 200 && Reports().empty(); ++i)
        Step();
    EXPECT_EQ(Reports(), (std::vector<int>{1})) << "path state " << int(body->GetPathState()) << " waypoints "
                                                << body->GetWaypointCount() << " watch "
                                                << (body->GetArrivalWatch() != nullptr && body->GetArrivalWatch()->get_IsRunning())
                                                << " map " << PlayerDataMgr::get_Instance()->GetMapId();
    EXPECT_LT(PlanarDistance(Position(), target), 0.5f);
    EXPECT_FALSE(body->get_MovingToTarget());
    EXPECT_EQ(body->GetArrivalWatch(), nullptr);

    // An order on another map is never there; Stop ends it without a report.
    Reports().clear();
    body->MoveToTarget(7, ReportCallback(), Position(), 5.0f);
    // The body stands on the very point and the radius is 5, so only the map, 7 against the
    // current 0, keeps this order from being reported at once.
    EXPECT_TRUE(body->get_MovingToTarget());
    body->Stop();
    Step(20);
    EXPECT_TRUE(Reports().empty());
}

// A target on another map is approached through the link point of the route toward that map.
TEST_F(ActorBodyTest, AnotherMapsTargetIsTheLinkPointOfTheRouteTowardIt)
{
    // The tables are dropped first, so that the lookup can be seen without a route table before
    // one is stored.
    DataMgr::DestroyInstance();
    const Vector3 point{3, 0, 4};
    EXPECT_EQ(ActorBody::SameMapPoint(5, 5, point), point);
    EXPECT_EQ(ActorBody::SameMapPoint(5, 6, point), Vector3{}) << "no route table yet";
    DataMgr* data = DataMgr::get_Instance();
    // Row 5's list names the arrival toward each row in table order (rows 5 and 6).
    auto* routes = System::ArrayOf<MapRouteRow>::New(2);
    // An entry's place in a row's list stands for the table row it leads to. Map 5 is row 0 and
    // map 6 is row 1, so entry 1 of map 5 is the arrival point toward map 6, and entry 0 of map 6
    // the one toward map 5.
    routes->At(0) = MapRouteRow{5, System::ArrayOf<uint16_t>::New(2)};
    routes->At(0).arrivalIds->At(1) = 12;
    routes->At(1) = MapRouteRow{6, System::ArrayOf<uint16_t>::New(2)};
    routes->At(1).arrivalIds->At(0) = 13;
    data->StoreMapRouteRows(routes);
    auto* links = System::ArrayOf<ArrivalPointRow>::New(1);
    // Arrival points are stored in thousandths, so 1500 and -2500 become 1.5 and -2.5. Only point
    // 12 is stored: the route from 6 to 5 names 13, which is not there, and the answer falls back
    // to the zero vector.
    links->At(0) = ArrivalPointRow{12, 0, 6, 1500, -2500, 0, 0, 0, 0, 0, 0};
    data->StoreArrivalPointRows(links);
    EXPECT_EQ(ActorBody::SameMapPoint(5, 6, point), (Vector3{1.5f, 0, -2.5f}));
    EXPECT_EQ(ActorBody::SameMapPoint(6, 5, point), Vector3{}) << "a route to an absent arrival point";
    EXPECT_EQ(ActorBody::SameMapPoint(5, 7, point), Vector3{}) << "no route toward map 7";
    DataMgr::DestroyInstance();
}

// Following has three bands of distance: near the target the body stays, farther off it walks part
// of the way, and at 10 or more it is placed at the target. The target is moved through the bands
// one after another.
TEST_F(ActorBodyTest, FollowingJumpsWalksOrStays)
{
    NuvraEngine::GameObject* leader = NewObject("Leader");
    body->SetFollowTarget(leader->get_transform());
    body->set_Following(true);
    struct Case
    {
        float distance;
        float expectedWaypointX;
        bool teleported;
    };
    leader->get_transform()->set_position(Position() + Vector3{1.5f, 0, 0});
    Step();
    EXPECT_EQ(body->GetPathState(), 0);
    EXPECT_EQ(body->GetWaypointCount(), 0) << "1.5 away: stays";

    const Vector3 from = Position();
    leader->get_transform()->set_position(from + Vector3{5, 0, 0});
    Step();
    // The walk goes to 0.7 of the way (3.5 units) along the kit's path.
    ASSERT_GT(body->GetWaypointCount(), 0);
    const std::vector<Vector3> points = Waypoints();
    // The kit ends a path at the centre of the cell that the point falls in. From x = 2 the point
    // is at 2 + 0.7 x 5 = 5.5, in cell 5, whose centre is 5.5; the formula does the same for a
    // start that is not exact.
    EXPECT_NEAR(points.back().x, std::floor(from.x + 3.5f) + 0.5f, 1e-4f);

    leader->get_transform()->set_position(Vector3{15, 0, 18});
    // The walk toward the target's old place is dropped, so that the jump to (15, 18), some 20
    // units away, does not start with waypoints still in the queue.
    body->ClearPath();
    Step(2);
    EXPECT_LT(PlanarDistance(Position(), Vector3{15, 0, 18}), 1e-3f) << "10 away or more: placed there";

    NuvraEngine::Object::DestroyImmediate(leader);
    Step();
    EXPECT_FALSE(body->get_Following()) << "a destroyed target ends following";
}

// Here the Follower component drives the body, not the body's own follow target. It needs both
// Init and a leader: without a leader it does nothing, and even the body's speed stays at 8.
TEST_F(ActorBodyTest, AFollowerIsPlacedWalksOrWaitsByItsDistanceToTheLeader)
{
    NuvraEngine::GameObject* leaderObject = Track(ActorBody::CreateObject());
    auto* leader = leaderObject->GetComponent<ActorBody>();
    leaderObject->SetActive(true);
    leader->set_MoveSpeed(5.0f);
    auto* follower = body->get_CachedGameObject()->AddComponent<Follower>();
    follower->Init(0, body, -1);
    EXPECT_EQ(follower->GetRelationOwner(), body) << "value -1: the body itself";
    Step();
    EXPECT_FLOAT_EQ(body->get_MoveSpeed(), 8.0f) << "no leader: nothing";
    // From here on the component works on the body each frame. It also takes over the leader's
    // speed, so the 5 set above shows up on the body below.
    follower->SetLeader(leader);

    // More than 8 away: put there at once, at the leader's speed.
    const Vector3 from = Position();
    leader->get_CachedTransform()->set_position(from + Vector3{0, 0, 8.5f});
    Step(2);
    EXPECT_LT(PlanarDistance(Position(), from + Vector3{0, 0, 8.5f}), 1e-3f);
    EXPECT_FLOAT_EQ(body->get_MoveSpeed(), 5.0f);
    // 5 away: walks toward it.
    const Vector3 near = Position();
    leader->get_CachedTransform()->set_position(near + Vector3{0, 0, -5});
    // At 5 units a second three frames cover 0.3 at most, so the checks ask only that some way was
    // made in the right direction, not that the follower arrived.
    Step(3);
    const float walked = PlanarDistance(Position(), near);
    EXPECT_GT(walked, 0.05f);
    EXPECT_LT(PlanarDistance(Position(), near + Vector3{0, 0, -5}), 5.0f);
    // 1.5 away from a standing leader: stays.
    leader->get_CachedTransform()->set_position(Position() + Vector3{0, 0, -1.5f});
    // Two frames use up what is left of the last walk; only then is the position read that the
    // next three frames must not change.
    Step(2);
    const Vector3 still = Position();
    Step(3);
    EXPECT_LT(PlanarDistance(Position(), still), 1e-3f);
    follower->SetValue(0);
    EXPECT_EQ(follower->GetRelationOwner(), nullptr) << "another value: the owner data";
}

// Pins the edges of the bands: exactly 8 away still walks, 8.5 is placed, and exactly 2 from a
// leader that stands still does nothing.
TEST_F(ActorBodyTest, AFollowerWalksAtEightIsPlacedBeyondAndForgetsADestroyedLeader)
{
    NuvraEngine::GameObject* leaderObject = Track(ActorBody::CreateObject());
    auto* leader = leaderObject->GetComponent<ActorBody>();
    leaderObject->SetActive(true);
    leader->set_MoveSpeed(5.0f);
    auto* follower = body->get_CachedGameObject()->AddComponent<Follower>();
    follower->Init(0, body, -1);
    follower->SetLeader(leader);
    struct Case
    {
        float distance;
        bool placed;
    } cases[] = {{8.0f, false}, {8.5f, true}, {6.0f, false}};
    for (const Case& c : cases)
    {
        // The leader is put ahead of where the body is now, so the distance is exact in each case
        // whatever the case before has left behind.
        const Vector3 target = Position() + Vector3{0, 0, c.distance};
        leader->get_CachedTransform()->set_position(target);
        Step(3);
        EXPECT_EQ(PlanarDistance(Position(), target) < 1e-3f, c.placed) << c.distance;
        EXPECT_LT(PlanarDistance(Position(), target), c.distance) << c.distance << ": it came closer";
    }
    // Exactly 2 away from a standing leader: nothing.
    follower->SetLeader(nullptr);
    // With the leader taken away the body comes to rest. The leader is then set again at exactly
    // 2, so that no walk left over from the loop can be mistaken for a reaction to the new
    // distance.
    Step(3);
    leader->get_CachedTransform()->set_position(Position() + Vector3{2, 0, 0});
    follower->SetLeader(leader);
    const Vector3 still = Position();
    Step(3);
    EXPECT_LT(PlanarDistance(Position(), still), 1e-3f);

    NuvraEngine::Object::DestroyImmediate(leaderObject);
    Step(1);
    EXPECT_EQ(follower->GetLeader(), nullptr) << "a destroyed leader is forgotten";
}

TEST(ActorBodyBaseTest, WithoutAnInfoTheReadsAreFixed)
{
    // A plain component object: the base's reads need no scene.
    auto* base = Runtime::New<ActorBody>();
    // Without an info the reads give fixed answers: speed 8, radius and height 0, an empty name
    // and id 0.
    EXPECT_FLOAT_EQ(base->GetMoveSpeed(), 8.0f);
    EXPECT_FLOAT_EQ(base->GetBodyRadius(), 0.0f);
    EXPECT_FLOAT_EQ(base->GetBodyHeight(), 0.0f);
    EXPECT_EQ(System::String::ToUtf8(base->GetName()), "");
    EXPECT_EQ(base->GetInfoId(), 0);
    base->SetMoveSpeed(3.0f);
    EXPECT_FLOAT_EQ(base->GetMoveSpeed(), 8.0f) << "no info: no effect";
    // The ids form a set: 7 added twice and 9 once count as two, and a single RemoveId takes 7 out
    // altogether.
    base->AddId(7);
    base->AddId(7);
    base->AddId(9);
    EXPECT_EQ(base->GetIdCount(), 2);
    base->RemoveId(7);
    EXPECT_FALSE(base->HasId(7));
    // ApplySpeed copies what GetMoveSpeed answers into the speed the body walks with, here the
    // fixed 8.
    base->ApplySpeed();
    EXPECT_FLOAT_EQ(base->get_MoveSpeed(), 8.0f);
}

// While the mover does not drive the body, the frame's step leaves the transform where others
// put it (in the air here: no fall, no ground snap, no walk) and a target order waits, unreported;
// driving again, the body goes on from there (no jump back) and carries the order out.
TEST_F(ActorBodyTest, WithoutTheMoverTheTransformStaysAndOrdersWaitUntilItDrivesAgain)
{
    EXPECT_TRUE(body->IsMoverDriving()) << "driven by default";
    body->SetMoverDrives(false);
    // The height of 1.5 is what makes the test tell: in the 30 frames, or 0.6 s, that follow, a
    // body under gravity would fall 3.6 units and so be on the floor long before the end.
    const Vector3 placed{4, 1.5f, 6};
    body->get_CachedTransform()->set_position(placed);
    const Vector3 target{7.5f, 0, 2.5f};
    body->MoveToTarget(0, ReportCallback(), target, 0.5f);
    Step(30);
    EXPECT_LT(Vector3::Distance(Position(), placed), 1e-4f) << "the transform stays where it was put";
    EXPECT_GT(body->GetWaypointCount(), 0) << "the order's path is kept";
    EXPECT_TRUE(body->get_MovingToTarget());
    EXPECT_FALSE(body->IsMoving());
    EXPECT_TRUE(Reports().empty()) << "a body held still has not stopped short";

    body->SetMoverDrives(true);
    Step();
    // One frame at 8 a second covers 0.16, so 0.3 allows a first step. Going back to where the
    // mover last had the body, at (2, 0, 2), would be a jump of more than 4.
    EXPECT_LT(PlanarDistance(Position(), placed), 0.3f) << "goes on from where it stands";
    for (int i = 0; i < 200 && Reports().empty(); ++i)
        Step();
    EXPECT_EQ(Reports(), std::vector<int>{1});
    EXPECT_LT(PlanarDistance(Position(), target), 0.5f);
    EXPECT_NEAR(Position().y, 0.0f, 0.12f) << "back on the floor";
}

// Follows the controller's size through the ways it can be set; the info's radius is changed
// between the calls to show which of them read it.
TEST_F(ActorBodyTest, TheColliderIsSizedFromTheInfo)
{
    NuvraEngine::CharacterController* controller = body->GetController();
    info->BodyRadius = 1.5f;
    body->SetCollider(true, 2.0f);
    // The radius is held to half the height, so the info's 1.5 becomes 1.0 at height 2, and the
    // centre sits half the height up. The avoidance radius does not follow that limit here: 1.7 is
    // 0.2 more than the 1.5 in the info.
    EXPECT_FLOAT_EQ(controller->get_height(), 2.0f);
    EXPECT_FLOAT_EQ(controller->get_radius(), 1.0f);
    EXPECT_EQ(controller->get_center(), (Vector3{0, 1.0f, 0}));
    EXPECT_FLOAT_EQ(body->GetAvoidanceRadius(), 1.7f);

    // The step offset is the least height the controller takes. The assertion makes sure that the
    // 0.1 asked for next really lies below it; otherwise the case would show nothing.
    const float step = controller->get_stepOffset();
    ASSERT_GT(step, 0.1f);
    body->SetCollider(true, 0.1f);
    EXPECT_FLOAT_EQ(controller->get_height(), step) << "at least the step offset";
    EXPECT_EQ(controller->get_center(), (Vector3{0, step * 0.5f, 0}));

    body->SetCollider(true, 1.0f);
    info->BodyRadius = 0.8f;
    // Passing 0 asks for the info's radius: 0.8, held to 0.5 by the height of 1. This time the
    // avoidance radius is 0.2 more than the limited value, which gives 0.7.
    body->SetRadius(0.0f);
    EXPECT_FLOAT_EQ(controller->get_radius(), 0.5f) << "min(info radius, height / 2)";
    EXPECT_FLOAT_EQ(body->GetAvoidanceRadius(), 0.7f);
    body->SitOnRadius(true);
    EXPECT_FLOAT_EQ(controller->get_center().y, 0.5f);

    // When the collider is switched off its centre still gets a height: 0.8, the radius in the
    // info, where half the height would give 0.5.
    body->SetCollider(false, 1.0f);
    EXPECT_FALSE(controller->get_enabled());
    EXPECT_FLOAT_EQ(controller->get_center().y, 0.8f);

    // The head anchor sits 0.2 above the collider's height, times the size value: (2 + 0.2) x 2 =
    // 4.4. A later change of the collider moves an anchor that already exists, to (3 + 0.2) x 2 =
    // 6.4.
    info->SizeValue = 2.0f;
    body->SetCollider(true, 2.0f);
    body->CreateHeadAnchor();
    ASSERT_NE(body->GetHeadAnchor(), nullptr);
    EXPECT_EQ(body->GetHeadAnchor()->get_transform()->get_localPosition(), (Vector3{0, 2.2f * 2.0f, 0}));
    body->SetCollider(true, 3.0f);
    EXPECT_EQ(body->GetHeadAnchor()->get_transform()->get_localPosition(), (Vector3{0, 3.2f * 2.0f, 0}));
}

TEST_F(ActorBodyTest, TheHeadLabelFollowsTalksAndGoesBackToItsPool)
{
    body->Talk(SceneText("unheard"), 1, 2.0f);
    ASSERT_EQ(body->GetHeadLabel(), nullptr) << "no label: nothing";
    // Name and title are in the info before the label is made, because the label takes its texts
    // from there when it is created.
    info->Name = SceneText("Ayla");
    info->Title = SceneText("");
    body->CreateHeadAnchor();
    body->CreateHeadLabel(true, 2);
    HeadLabel* label = body->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetOwner(), body);
    EXPECT_EQ(label->GetKind(), 2);
    EXPECT_EQ(Utf8Name(label->get_gameObject()), HeadLabelMgr::kLabelName);
    EXPECT_EQ(label->get_CachedTransform()->get_localScale(), (Vector3{0.02f, 0.02f, 0.02f}));
    EXPECT_EQ(System::String::ToUtf8(label->GetName()), "Ayla");
    EXPECT_FALSE(label->IsTitleShown()) << "an empty title is hidden";
    body->SetTitle(SceneText("Guard"));
    EXPECT_TRUE(label->IsTitleShown());
    EXPECT_EQ(System::String::ToUtf8(label->GetTitle()), "Guard");
    // The new name goes to the info and to the label, so a label made again later would show it
    // too.
    body->SetName(SceneText("Ryn"));
    EXPECT_EQ(System::String::ToUtf8(info->Name), "Ryn");
    EXPECT_EQ(System::String::ToUtf8(label->GetName()), "Ryn");
    // The table holds id 1 only, so the lookup of 44 finds no row; the id must still reach both
    // the info and the label.
    auto* titles = System::ArrayOf<TitleRow>::New(1); // no title 44
    titles->At(0) = TitleRow{};
    titles->At(0).id = 1;
    DataMgr::get_Instance()->StoreTitleRows(titles);
    body->SetTitleId(44);
    EXPECT_EQ(info->TitleId, 44);
    EXPECT_EQ(label->GetTitleId(), 44);

    // At the end of each frame the label sits at the head anchor.
    Step(1);
    EXPECT_EQ(label->get_CachedTransform()->get_position(), body->GetHeadAnchor()->get_transform()->get_position());
    body->SetLabelHidden(true);
    // The body is moved while its label is hidden. If hidden labels were still updated, the label
    // would be found at the new anchor position.
    body->PlaceAt(0, 0, Vector3{8, 0, 8});
    Step(1);
    EXPECT_NE(label->get_CachedTransform()->get_position(), body->GetHeadAnchor()->get_transform()->get_position())
        << "a hidden label stays";
    body->SetLabelHidden(false);

    // Speech lasts its seconds.
    body->Talk(SceneText("Hello"), 126, 0.05f);
    EXPECT_TRUE(label->IsSpeaking());
    EXPECT_EQ(label->GetSpeechKind(), 126);
    EXPECT_EQ(System::String::ToUtf8(label->GetSpeech()), "Hello");
    // Three frames are 0.06 s, just longer than the 0.05 s given to the speech.
    Step(3);
    EXPECT_FALSE(label->IsSpeaking());
    EXPECT_EQ(label->GetSpeech(), nullptr);

    // Reset before the body's reuse: the label goes back, forgetting its owner, and comes out again.
    const int32_t kept = HeadLabelMgr::GetKeptCount();
    body->ResetForReuse();
    EXPECT_EQ(body->GetHeadLabel(), nullptr);
    // The count is compared with the one before the reset because the label pool is shared by the
    // whole process and may hold labels from earlier tests.
    EXPECT_EQ(HeadLabelMgr::GetKeptCount(), kept + 1);
    EXPECT_EQ(label->GetOwner(), nullptr);
    EXPECT_FALSE(label->get_gameObject()->get_activeSelf());
    body->CreateHeadLabel(false, 0);
    EXPECT_EQ(body->GetHeadLabel(), label) << "the last one given back";
    EXPECT_FALSE(label->get_gameObject()->get_activeSelf()) << "hidden as asked";
}

// Follows one body out of the pool, through a stretch of use and back. The pool keeps a number of
// ready bodies and beside them a reserved one, which is not counted among them.
TEST_F(ActorBodyTest, ThePoolHandsOutReleasedBodiesResetAndLeavesItsReservedBodyAlone)
{
    GameObjectPool<ActorBody>* bodies = pool->get_Pool();
    ActorBody* reserved = pool->GetReservedBody();
    ASSERT_NE(reserved, nullptr);
    EXPECT_FALSE(reserved->get_gameObject()->get_activeSelf());
    EXPECT_EQ(bodies->GetKeptCount(), ActorViewPool::kKeptBodies);

    ActorBody* handed = pool->Spawn();
    ASSERT_NE(handed, nullptr);
    EXPECT_NE(handed, reserved);
    EXPECT_TRUE(handed->get_gameObject()->get_activeSelf());
    EXPECT_EQ(bodies->GetKeptCount(), ActorViewPool::kKeptBodies - 1);
    // A copy works on its own controller and seeker.
    NuvraEngine::CharacterController* controller = handed->GetController();
    // A copied body that still pointed at the reserved body's controller or seeker would move or
    // search for the wrong object, so both references are compared with the reserved body's as
    // well as with the copy's own.
    EXPECT_EQ(controller, handed->get_gameObject()->GetComponent<NuvraEngine::CharacterController>());
    EXPECT_NE(controller, reserved->GetController());
    ASSERT_NE(handed->GetSeeker(), nullptr);
    EXPECT_NE(handed->GetSeeker(), reserved->GetSeeker());

    // Loaded as the body loader does, walking.
    auto* own = Runtime::New<ActorInfo>();
    own->Id = 31;
    own->Name = SceneText("Ayla");
    own->BodyHeight = 2.0f;
    handed->SetInfo(own);
    handed->SetCollider(true, own->BodyHeight);
    handed->CreateHeadAnchor();
    handed->CreateHeadLabel(true, 0);
    handed->PlaceAt(0, 0, Vector3{4, 0, 4});
    // The body is given back in the middle of a walk and with a label on it, so that the release
    // has something to clear.
    handed->MoveTo(false, false, Vector3{6, 0, 4});
    ASSERT_GT(handed->GetWaypointCount(), 0);
    HeadLabel* label = handed->GetHeadLabel();
    NuvraEngine::GameObject* anchor = handed->GetHeadAnchor();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(anchor, nullptr);
    // It was the main actor's: the player tag the triggers look for must not go on with it.
    handed->get_gameObject()->set_tag(System::String::NewUtf8(WorldCellTrigger::kPlayerColliderTag));

    // Release resets the body, puts it under the pool's own object and switches it off. The checks
    // below cover what must go, which are the tag, label, id and waypoints, and what stays, which
    // are the head anchor and the body's own controller.
    pool->Release(handed);
    EXPECT_EQ(System::String::ToUtf8(handed->get_gameObject()->get_tag()), SceneActorMgr::kUntaggedTag);
    EXPECT_EQ(bodies->GetKeptCount(), ActorViewPool::kKeptBodies);
    EXPECT_FALSE(handed->get_gameObject()->get_activeSelf());
    EXPECT_EQ(handed->get_CachedTransform()->get_parent(), pool->get_CachedTransform());
    EXPECT_EQ(handed->GetHeadLabel(), nullptr);
    EXPECT_EQ(label->GetOwner(), nullptr) << "the label went back to its pool";
    EXPECT_EQ(handed->GetActorId(), 0);
    // The info object itself is emptied, not just the body's reference to it. Whoever holds on to
    // an info after its body was released finds the fields cleared.
    EXPECT_EQ(own->Id, 0) << "the info is cleared";
    EXPECT_EQ(handed->GetWaypointCount(), 0);
    EXPECT_EQ(handed->GetHeadAnchor(), anchor) << "the head anchor stays";
    EXPECT_EQ(handed->GetController(), controller);
    EXPECT_EQ(pool->Spawn(), handed) << "the last one given back comes out again";

    // The reserved body and a null one are left alone; the reserved body is never handed out.
    pool->Release(reserved);
    pool->Release(nullptr);
    // The count is one short because the body just spawned is out; neither of the two releases has
    // added anything to it.
    EXPECT_EQ(bodies->GetKeptCount(), ActorViewPool::kKeptBodies - 1);
    EXPECT_FALSE(reserved->get_gameObject()->get_activeSelf());
    // This asks for more bodies than are kept, so the pool runs empty on the way and has to come
    // up with further ones. Even then the reserved body must not be used.
    for (int32_t i = 0; i < ActorViewPool::kKeptBodies + 1; ++i)
        EXPECT_NE(pool->Spawn(), reserved);
}

namespace
{
// The stand-in of the character model (and of the afterimage): what the body asked of it.
class TestBodyModel final : public CachedBehaviour
{
public:
    TestBodyModel() {}
    int32_t loads = 0;
    int32_t releases = 0;
    int32_t stops = 0;
    // Starts at -1, a value that neither setting of the trigger flag gives, so an argument that
    // was really passed can be told from none.
    int32_t loadArg = -1;
    bool visible = false;
    ActorInfo* loaded = nullptr;
    // Set by the test: the object the model claims to be drawn with. The parts table below hands
    // it out only while an info is loaded.
    NuvraEngine::GameObject* shown = nullptr;
    // Starts at -1, so that the 0 of a stopped body can be told from a speed that was not set at
    // all.
    float speedParam = -1.0f;
    int32_t idles = 0;
    // A load of it has ended (a model that loads has none to show meanwhile).
    bool ready = false;
    static void RegisterClass(Runtime::ClassBuilder<TestBodyModel>& builder)
    {
        builder.Field("loads", &TestBodyModel::loads);
        builder.Field("releases", &TestBodyModel::releases);
        builder.Field("stops", &TestBodyModel::stops);
        builder.Field("loadArg", &TestBodyModel::loadArg);
        builder.Field("visible", &TestBodyModel::visible);
        builder.Field("loaded", &TestBodyModel::loaded);
        builder.Field("shown", &TestBodyModel::shown);
        builder.Field("speedParam", &TestBodyModel::speedParam);
        builder.Field("idles", &TestBodyModel::idles);
    }
};

// A model load that takes three frames.
class TestBodyModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    TestBodyModelLoad() {}
    explicit TestBodyModelLoad(TestBodyModel* loading) : model(loading) {}
    bool MoveNext() override
    {
        // The first three calls ask for another frame; the fourth marks the model as ready and
        // ends the routine. A load that is stopped earlier leaves the model not ready, which is
        // how an unfinished load can be told from a complete one.
        if (++steps <= 3)
            return true;
        model->ready = true;
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<TestBodyModelLoad>& builder)
    {
        builder.Field("steps", &TestBodyModelLoad::steps);
        builder.Field("model", &TestBodyModelLoad::model);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&TestBodyModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&TestBodyModelLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    int32_t steps = 0;
    TestBodyModel* model = nullptr;
};

// The bodies the loader handed on.
std::vector<ActorBody*>& Delivered()
{
    static std::vector<ActorBody*> bodies;
    return bodies;
}
// Receives the results the loader hands on. The list is a function-local static for the same
// reason as Reports, and the fixture empties it before and after a test.
void HearBody(BodyLoadResult* result)
{
    Delivered().push_back(result->Body);
}

// The test's model and afterimage parts, installed for one test.
class BodyPartsTest : public ActorBodyTest
{
protected:
    BodyPartsTest()
    {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("BodiesTests.dll");
        // Both classes are registered together, so asking for one of them is enough to know about
        // the other.
        if (!Runtime::ClassOf<TestBodyModel>()->IsRegistered())
        {
            Runtime::RegisterClass<TestBodyModel, CachedBehaviour>(image, "Tests", "TestBodyModel");
            Runtime::RegisterClass<TestBodyModelLoad, System::Object>(image, "Tests", "TestBodyModelLoad");
        }
        RefreshClassTables();
        // The body reaches its model only through this table of functions, so a table of the
        // test's own replaces the real character model. The functions capture nothing and get at
        // their state through the component they are given.
        ActorBody::ModelParts parts{};
        // A model that is already on the object is used again, so attaching twice does not give a
        // body two models; find below only looks and adds nothing.
        parts.attach = [](NuvraEngine::GameObject* object) -> CachedBehaviour* {
            auto* model = object->GetComponent<TestBodyModel>();
            return NuvraEngine::Object::op_Implicit(model) ? model : object->AddComponent<TestBodyModel>();
        };
        parts.find = [](NuvraEngine::GameObject* object) -> CachedBehaviour* {
            auto* model = object->GetComponent<TestBodyModel>();
            return NuvraEngine::Object::op_Implicit(model) ? model : nullptr;
        };
        // The arguments are recorded when the load is asked for, before its routine takes a step.
        // The loads count therefore tells of loads started, and ready of loads finished.
        parts.load = [](CachedBehaviour* model, NuvraEngine::Transform* parent, ActorInfo* loaded, int32_t arg, bool,
                        bool visible) -> System::Collections::IEnumerator* {
            auto* test = Runtime::As<TestBodyModel>(model);
            EXPECT_EQ(parent, model->get_transform()) << "the model loads under its body";
            ++test->loads;
            test->loaded = loaded;
            test->loadArg = arg;
            test->visible = visible;
            test->ready = false;
            return Runtime::New<TestBodyModelLoad>(test);
        };
        // Without a loaded info there is no object to show, which matches a model that has been
        // released.
        parts.rendererObject = [](CachedBehaviour* model) -> NuvraEngine::GameObject* {
            auto* test = Runtime::As<TestBodyModel>(model);
            return test->loaded != nullptr ? test->shown : nullptr;
        };
        parts.moveSpeedParam = [](CachedBehaviour* model, float speed) { Runtime::As<TestBodyModel>(model)->speedParam = speed; };
        parts.idle = [](CachedBehaviour* model) { ++Runtime::As<TestBodyModel>(model)->idles; };
        parts.release = [](CachedBehaviour* model) {
            auto* test = Runtime::As<TestBodyModel>(model);
            ++test->releases;
            test->loaded = nullptr;
            test->ready = false;
        };

        ActorBody::SetModelParts(&parts);
        ActorBody::AfterimageParts images{};
        // An afterimage that exists is handed back, so repeated placements share one; only the
        // first makes an object. The three times must arrive as 1.0, 0.2 and 0.8.
        images.prepare = [](ActorBody*, CachedBehaviour* current, float interval, float hold, float fade) -> CachedBehaviour* {
            EXPECT_EQ((std::vector<float>{interval, hold, fade}), (std::vector<float>{1.0f, 0.2f, 0.8f}));
            // Destroyed with the body's reset.
            return current != nullptr ? current : Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Afterimage"))->AddComponent<TestBodyModel>();
        };
        images.stop = [](CachedBehaviour* shown) { ++Runtime::As<TestBodyModel>(shown)->stops; };
        ActorBody::SetAfterimageParts(&images);
        Delivered().clear();
    }
    ~BodyPartsTest() override
    {
        // The tables are shared by all bodies, so they are taken out again. A derived destructor
        // runs before that of its base, so the fixture's own objects are destroyed with no parts
        // installed.
        ActorBody::SetModelParts(nullptr);
        ActorBody::SetAfterimageParts(nullptr);
        Delivered().clear();
    }
    static TestBodyModel* ModelOf(ActorBody* of) { return Runtime::As<TestBodyModel>(of->GetModel()); }
};
} // namespace

// The pool's body loads its model as a routine: the collider at once, the head label and the
// move speed once the model is in; the loader hands the body on only then. A body given back
// meanwhile takes nothing of the load, and one given back after it carries nothing of its actor.
TEST_F(BodyPartsTest, TheModelLoadIsARoutineAndAReusedBodyKeepsNothingOfItsActor)
{
    ActorBody* handed = pool->Spawn();
    ASSERT_NE(ModelOf(handed), nullptr) << "a copy takes a model of its own";
    EXPECT_NE(ModelOf(handed), ModelOf(pool->GetReservedBody()));
    EXPECT_EQ(ModelOf(handed)->get_gameObject(), handed->get_gameObject());
    auto* own = Runtime::New<ActorInfo>();
    own->Id = 31;
    own->BodyHeight = 2.5f;
    own->MoveSpeed = 5.0f;
    handed->SetInfo(own);
    handed->SetTriggerFlag(true);
    // The speed is set to 0 first, so that the 5 seen after the load can only have come from the
    // end of the load.
    handed->set_MoveSpeed(0.0f);
    // StartRoutine runs the first step before it returns. The model load has then been started and
    // the collider sized, while the label and the speed still wait for the model's three frames.
    CoroutineMgr::StartRoutine(handed->LoadModel(true, 0));
    TestBodyModel* model = ModelOf(handed);
    EXPECT_EQ(model->loads, 1);
    EXPECT_EQ(model->loaded, own);
    EXPECT_EQ(model->loadArg, 1) << "the trigger flag is the load argument";
    EXPECT_TRUE(model->visible);
    EXPECT_FLOAT_EQ(handed->GetController()->get_height(), 2.5f);
    EXPECT_EQ(handed->GetHeadLabel(), nullptr) << "the label waits for the model";
    EXPECT_FLOAT_EQ(handed->get_MoveSpeed(), 0.0f);
    // Eight frames outlast the three that the model takes, with some to spare for the routines
    // waiting on it. The same count is used for the other loads in this fixture.
    Step(8);
    EXPECT_NE(handed->GetHeadLabel(), nullptr);
    EXPECT_FLOAT_EQ(handed->get_MoveSpeed(), 5.0f);
    // A new info reloads the model for it, not waited for, and the label takes its name.
    auto* renamed = Runtime::New<ActorInfo>();
    renamed->Id = 31;
    renamed->Name = SceneText("Brin");
    handed->SetInfo(renamed);
    // SetInfo on a body that already has a model starts the second load by itself, without
    // LoadModel being called again.
    EXPECT_EQ(model->loads, 2);
    EXPECT_EQ(model->loaded, renamed);
    EXPECT_EQ(System::String::ToUtf8(handed->GetHeadLabel()->GetName()), "Brin");
    // The loaded model's renderer object: the actor layer and its watch on this body.
    model->shown = NewObject("Skin");
    auto* watch = model->shown->AddComponent<BodyWatch>();
    handed->PrepareModel();
    EXPECT_EQ(model->shown->get_layer(), ActorBody::kModelLayer);
    EXPECT_EQ(handed->GetBodyWatch(), watch);
    EXPECT_FALSE(watch->IsBodyMissing());
    // The animator's speed: the move speed while walking, 0 once stopped; Idle ends idle.
    handed->PlaceAt(0, 0, Vector3{2, 0, 2});
    handed->MoveTo(false, false, Vector3{8, 0, 2});
    Step();
    EXPECT_FLOAT_EQ(model->speedParam, 5.0f);
    handed->Idle();
    EXPECT_FLOAT_EQ(model->speedParam, 0.0f);
    EXPECT_EQ(model->idles, 1);

    // Placement mode 1 makes the afterimage, then restarts it; every placement stops it.
    handed->PlaceAt(1, 0, Vector3{3, 0, 3});
    auto* image = Runtime::As<TestBodyModel>(handed->GetAfterimage());
    ASSERT_NE(image, nullptr);
    handed->PlaceAt(1, 0, Vector3{4, 0, 3});
    handed->PlaceAt(0, 0, Vector3{5, 0, 3});
    EXPECT_EQ(handed->GetAfterimage(), image);
    // Three placements and three stops, so the placement that made the afterimage has stopped it
    // as well.
    EXPECT_EQ(image->stops, 3);

    // What the actor left on the body.
    NuvraEngine::GameObject* extra = NewObject("Extra");
    // From here to the release the body is loaded with things that belong to its actor: an object,
    // a component on an object of its own, a bound follower, a mark and a pending load. Each of
    // them has a check after the release, because whatever stayed would show up on the next actor.
    handed->SetExtraObject(extra);
    NuvraEngine::GameObject* holder = NewObject("ExtraHolder");
    handed->SetExtraComponent(holder->AddComponent<NuvraEngine::BoxCollider>());
    NuvraEngine::GameObject* other = Track(ActorBody::CreateObject());
    auto* follower = other->AddComponent<ActorFollower>();
    follower->Init(other->GetComponent<ActorBody>(), ActorFollower::kFollowerKind, 1);
    // While a follower is bound, the shown body is the follower's and not the one asked; after the
    // release the body answers with itself again.
    handed->SetBoundObject(follower);
    EXPECT_EQ(handed->GetShownBody(), other->GetComponent<ActorBody>());
    handed->SetMarkValue(7);
    handed->SetLoadPending(1);
    pool->Release(handed);
    // Destroyed objects go at the end of the frame, so a frame has to pass before the checks can
    // find them gone.
    Frame();
    EXPECT_EQ(handed->GetBodyWatch(), nullptr) << "the old model's watch";
    EXPECT_EQ(handed->GetLoadPending(), 0);
    EXPECT_FALSE(handed->GetTriggerFlag());
    EXPECT_EQ(model->releases, 1) << "the model is released";
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(extra));
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(holder)) << "the extra component's object";
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(image)) << "the afterimage's object";
    EXPECT_EQ(handed->GetAfterimage(), nullptr);
    EXPECT_EQ(handed->GetExtraComponent(), nullptr);
    EXPECT_EQ(handed->GetShownBody(), handed);
    EXPECT_EQ(handed->GetMarkValue(), 0);

    // The loader: the result waits for the load; a reset gives back a body still loading, and
    // that load then leaves it alone.
    auto* loader = Runtime::New<BodyLoader>(static_cast<BodyLoadedCallback*>(
        System::Delegate::Of<&HearBody>(Runtime::ClassOf<BodyLoadedCallback>(), nullptr)));
    auto* next = Runtime::New<ActorInfo>();
    next->Id = 32;
    loader->Request(1, next, true, 0, false, 32, Vector3{6, 0, 6}, NuvraEngine::Quaternion{0, 0, 0, 1});
    // The request is taken up in Step: the body is out of the pool and counted as loading, but the
    // callback has to wait until the model is in.
    loader->Step();
    EXPECT_EQ(loader->GetLoadingCount(), 1);
    EXPECT_TRUE(Delivered().empty());
    Step(8);
    ASSERT_EQ(Delivered().size(), 1u);
    ActorBody* delivered = Delivered()[0];
    EXPECT_EQ(delivered, handed) << "the last one given back";
    EXPECT_NE(delivered->GetHeadLabel(), nullptr);
    pool->Release(delivered);
    loader->Request(1, next, true, 0, false, 32, Vector3{6, 0, 6}, NuvraEngine::Quaternion{0, 0, 0, 1});
    loader->Step();
    // The body goes back to the pool while the routine that loads its model is still running. The
    // eight frames below give that routine time to finish, and it must notice that the body is no
    // longer the one it was started for: no delivery and no label.
    loader->Reset();
    EXPECT_EQ(loader->GetLoadingCount(), 0);
    EXPECT_FALSE(handed->get_gameObject()->get_activeSelf()) << "back in the pool";
    Step(8);
    EXPECT_EQ(Delivered().size(), 1u);
    EXPECT_EQ(handed->GetHeadLabel(), nullptr) << "the old load made no label";
}

// An info change while the model reloads for the one before still reaches the label, and the
// model loads for the newest info.
TEST_F(BodyPartsTest, AnInfoChangeDuringAReloadIsNotDropped)
{
    ActorBody* handed = pool->Spawn();
    handed->SetInfo(Runtime::New<ActorInfo>());
    CoroutineMgr::StartRoutine(handed->LoadModel(true, 0));
    // The first load runs to its end, so that the label exists and the model is ready. Only then
    // does the next info cause a reload that a further one can interrupt.
    Step(8);
    TestBodyModel* model = ModelOf(handed);
    ASSERT_TRUE(model->ready);
    auto* first = Runtime::New<ActorInfo>();
    first->Name = SceneText("Ama");
    handed->SetInfo(first);
    auto* second = Runtime::New<ActorInfo>();
    second->Name = SceneText("Brin");
    second->Title = SceneText("Warden");
    // This comes with no frame since the change before it, so the reload for the first info has
    // not finished. The newest info must win in both places, the model and the label.
    handed->SetInfo(second);
    EXPECT_EQ(model->loaded, second);
    // One load from LoadModel and one for each of the two infos.
    EXPECT_EQ(model->loads, 3);
    ASSERT_NE(handed->GetHeadLabel(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(handed->GetHeadLabel()->GetName()), "Brin");
    EXPECT_EQ(System::String::ToUtf8(handed->GetHeadLabel()->GetTitle()), "Warden");
    Step(8);
    pool->Release(handed);
}

// A load stopped before it completed (the routines stopped on a disconnect) hands nothing on:
// its body goes back to the pool and the results after it are still handed on in order.
TEST_F(BodyPartsTest, AStoppedLoadIsNotHandedOnAsLoaded)
{
    auto* loader = Runtime::New<BodyLoader>(static_cast<BodyLoadedCallback*>(
        System::Delegate::Of<&HearBody>(Runtime::ClassOf<BodyLoadedCallback>(), nullptr)));
    auto* first = Runtime::New<ActorInfo>();
    first->Id = 51;
    loader->Request(1, first, true, 0, false, 51, Vector3{6, 0, 6}, NuvraEngine::Quaternion{0, 0, 0, 1});
    // Without an info there is nothing to load: this one ends at once and waits for the first.
    loader->Request(1, nullptr, true, 0, false, 52, Vector3{7, 0, 6}, NuvraEngine::Quaternion{0, 0, 0, 1});
    loader->Step();
    // The second request has nothing to load, but it still counts as loading: results are handed
    // on in the order of the requests, and the first is not done.
    ASSERT_EQ(loader->GetLoadingCount(), 2);
    EXPECT_TRUE(Delivered().empty());
    // This ends the first body's routine without its last step. The loader must see that the load
    // has not completed, give that body back to the pool and go on to the result behind it.
    CoroutineMgr::StopAll();
    Step(8);
    EXPECT_EQ(loader->GetLoadingCount(), 0);
    ASSERT_EQ(Delivered().size(), 1u) << "only the one that completed";
    ActorBody* second = Delivered()[0];
    // Id 0 shows which result was delivered: it is the one requested without an info.
    EXPECT_EQ(second->GetActorId(), 0);
    EXPECT_TRUE(second->get_gameObject()->get_activeSelf());
    EXPECT_EQ(pool->get_Pool()->GetKeptCount(), ActorViewPool::kKeptBodies - 1) << "the stopped one's body is back";
    pool->Release(second);
}

// A body handed out again stands on the ground its new actor's size finds: placed with the
// collider of the actor before, a wide one, it would stand on the ledge beside it.
TEST_F(BodyPartsTest, AReusedBodyIsPlacedWithItsNewActorsSize)
{
    NuvraEngine::GameObject* ledge = NewObject("Ledge");
    ledge->set_layer(30);
    // The ledge covers x and z from 19 to 21, and its top is at y = 1.
    ledge->get_transform()->set_position(Vector3{20, 0.5f, 20});
    ledge->AddComponent<NuvraEngine::BoxCollider>()->set_size(Vector3{2, 1, 2});
    Frame();
    auto* loader = Runtime::New<BodyLoader>(static_cast<BodyLoadedCallback*>(
        System::Delegate::Of<&HearBody>(Runtime::ClassOf<BodyLoadedCallback>(), nullptr)));
    auto* wide = Runtime::New<ActorInfo>();
    wide->BodyRadius = 2.0f;
    wide->BodyHeight = 4.0f;
    loader->Request(1, wide, true, 0, false, 61, Vector3{10, 0, 10}, NuvraEngine::Quaternion{0, 0, 0, 1});
    loader->Step();
    Step(8);
    ASSERT_EQ(Delivered().size(), 1u);
    ActorBody* reused = Delivered()[0];
    // The first actor leaves the collider with its widest radius, min(2, 4 / 2) = 2. The assertion
    // makes sure of it, since the rest of the test only means something if the body comes back
    // from a wide actor.
    ASSERT_FLOAT_EQ(reused->GetController()->get_radius(), 2.0f);
    pool->Release(reused);
    auto* slim = Runtime::New<ActorInfo>();
    slim->BodyRadius = 0.3f;
    slim->BodyHeight = 1.8f;
    // At x = 17.5 the ledge begins 1.5 away. The old radius of 2 would reach to 19.5 and find the
    // ledge's top, while the new one of 0.3 ends at 17.8. The new size therefore has to be set
    // before the body is placed.
    loader->Request(1, slim, true, 0, false, 62, Vector3{17.5f, 0, 20}, NuvraEngine::Quaternion{0, 0, 0, 1});
    loader->Step();
    // The height is checked while the body is still loading, because it is placed when the request
    // is taken up and not when the model is in.
    ASSERT_EQ(loader->GetLoadingCount(), 1);
    EXPECT_NEAR(reused->get_Position().y, 0.1f, 1e-4f) << "on the floor, not on the ledge";
    Step(8);
    ASSERT_EQ(Delivered().size(), 2u);
    EXPECT_EQ(Delivered()[1], reused);
    pool->Release(reused);
}

namespace
{
// A scene actor over the fixture's body, kept by the scene actor manager under id 42.
class SceneActorTest : public ActorBodyTest
{
protected:
    SceneActorTest()
    {
        manager = SceneActorMgr::Attach(NewObject("Actors"));
        // The actor is made without a body of its own and is given the fixture's, so what a test
        // does to the actor can be read from the body and the other way round.
        actor = Runtime::New<SceneActor>(42, nullptr);
        actor->SetBody(body);
        manager->KeepActor(actor);
    }
    // The manager goes first; the base fixture's destructor then takes down the objects and the
    // physics module.
    ~SceneActorTest() override { SceneActorMgr::DestroyInstance(); }

    SceneActorMgr* manager = nullptr;
    SceneActor* actor = nullptr;
};
} // namespace

TEST_F(SceneActorTest, SpeedBonusesAreClampedAndBodylessActorsAnswerNeutralValues)
{
    struct Case
    {
        float percent;
        float speed;
    };
    // The speed is 8 x (1 + percent / 100), with the percentage held between -50 and 50. So 25
    // gives 10 and -40 gives 4.8, while -60 and -100 both end at 4 and 100 at 12.
    const Case cases[] = {{-100, 4}, {100, 12}, {0, 8}, {25, 10}, {-60, 4}, {-40, 4.8f}};
    for (const Case& each : cases)
    {
        actor->SetSpeedBonus(each.percent);
        EXPECT_FLOAT_EQ(actor->GetMoveSpeed(), each.speed) << each.percent;
        EXPECT_FLOAT_EQ(body->get_MoveSpeed(), each.speed);
    }

    // An actor whose body has not arrived must still answer questions; it gives fixed values, and
    // the bonus of 50 does not show in its speed.
    auto* bodyless = Runtime::New<SceneActor>(7, nullptr);
    bodyless->SetSpeedBonus(50);
    EXPECT_FLOAT_EQ(bodyless->GetMoveSpeed(), 8.0f);
    EXPECT_FLOAT_EQ(bodyless->GetSizeValue(), 0.5f);
    EXPECT_EQ(bodyless->GetPosition(), Vector3::zero());
    EXPECT_FALSE(bodyless->HasModel());
    EXPECT_EQ(bodyless->GetState(), SceneActor::kCreated);
    EXPECT_FALSE(SceneActor::HasBodyRow(0x05030000u)) << "low 16 bits 0: no body";
    // The row is in the low 16 bits of the code, here row 1; what the upper bits hold does not
    // count for this question.
    EXPECT_TRUE(SceneActor::HasBodyRow(0x00010001u));
    EXPECT_FLOAT_EQ(actor->GetSizeValue(), info->BodyRadius);

    bodyless->Dispose();
    // A body may still be asked for or delivered after the actor was disposed of. The state must
    // not leave disposed then, or the actor would be treated as live again.
    bodyless->SetState(SceneActor::kBodyRequested);
    EXPECT_EQ(bodyless->GetState(), SceneActor::kDisposed) << "a disposal wins";
}

TEST_F(SceneActorTest, ForwardsReachTheBodyAndTheScriptsWalksAndHeadingsMoveIt)
{
    PlaceBody(Vector3{2, 0, 2});
    info->TitleId = 612;
    EXPECT_EQ(actor->GetInfo(), info);
    EXPECT_EQ(actor->GetTitleId(), 612);
    EXPECT_EQ(actor->GetBodyTransform(), body->get_CachedTransform());
    actor->SetFacing(90);
    EXPECT_NEAR(actor->GetEulerAngles().y, 90.0f, 0.5f);
    actor->SetFacing(400);
    EXPECT_NEAR(actor->GetEulerAngles().y, 90.0f, 0.5f) << "out of range: ignored";
    actor->SetHeading(180);
    EXPECT_EQ(actor->GetHeading(), 180);
    EXPECT_NEAR(Yaw(), 180.0f, 0.5f);

    // A script's walk is the body's target order.
    actor->WalkTo(12.5f, 0, 2.5f, 0.5f);
    EXPECT_EQ(actor->GetWalkCount(), 1);
    EXPECT_TRUE(actor->IsMovingToTarget());
    EXPECT_EQ(body->GetPathState(), ActorBody::kPathRequested);
    AstarPath::UpdatePaths();
    // The answer just taken in has filled the queue with the way round the wall. The 0 that
    // follows shows that refreshing the model also drops the walk.
    actor->RefreshModel();
    EXPECT_EQ(body->GetWaypointCount(), 0);
    actor->ClearMovingToTarget();
    EXPECT_FALSE(actor->IsMovingToTarget());

    // A body without a model object of its own is placed, never a null model.
    actor->PlaceAt(6.5f, 7.5f);
    EXPECT_LT(PlanarDistance(Position(), Vector3{6.5f, 0, 7.5f}), 1e-4f);
    EXPECT_NEAR(Position().y, 0.1f, 0.01f) << "on the floor";

    auto* other = Runtime::New<SceneActor>(43, nullptr);
    manager->KeepActor(other);
    manager->SetMainActor(actor);
    // The first argument is whether to show, the second whether the main actor is included. Actor
    // 43 has no body and has to be passed over without trouble.
    manager->SetShownAll(false, false);
    EXPECT_TRUE(actor->IsBodyActive()) << "the main actor is skipped";
    manager->SetShownAll(false, true);
    EXPECT_FALSE(actor->IsBodyActive());
    actor->SetShown(true);
    EXPECT_TRUE(manager->SetActorTitleId(42, 77));
    EXPECT_EQ(actor->GetTitleId(), 77);
    // The calls that take an id answer false for one the manager does not keep, and change
    // nothing.
    EXPECT_FALSE(manager->SetActorTitleId(44, 1));
    EXPECT_TRUE(manager->SetActorFacing(42, 270));
    EXPECT_NEAR(Yaw(), 270.0f, 0.5f);
    EXPECT_FALSE(manager->SetActorFacing(44, 0));

    // Without a body every forward does nothing.
    other->SetShown(false);
    other->SetFacing(10);
    other->WalkTo(1, 0, 1, 0.5f);
    other->RefreshModel();
    EXPECT_EQ(other->GetInfo(), nullptr);
    EXPECT_EQ(other->GetEulerAngles(), Vector3::zero());
    // The order was counted although there was no body to carry it out.
    EXPECT_EQ(other->GetWalkCount(), 1);
}

// MoveTo takes two switches before the point. The first makes it an approach that stops short of
// the target; the second makes it direct, without the pathfinding kit.
TEST_F(SceneActorTest, ServerMovesApproachPlaceOrWalk)
{
    PlaceBody(Vector3{5.5f, 0, 2.5f});
    // Approach: 2 units away is close enough already.
    actor->MoveTo(true, false, 7.5f, 2.5f);
    EXPECT_EQ(body->GetPathState(), 0);
    EXPECT_EQ(body->GetWaypointCount(), 0);
    // 10 away: a path to 0.8 of the way.
    actor->MoveTo(true, false, 5.5f, 12.5f);
    EXPECT_EQ(body->GetPathState(), ActorBody::kPathRequested);
    // The distance is 10 and the walk covers 0.8 of it, so the target is z = 2.5 + 8 = 10.5 and
    // not the 12.5 that was given.
    EXPECT_NEAR(body->get_MoveTarget().z, 2.5f + 8.0f, 1e-4f);
    // The answer is taken in before Stop, because an order given while the request is still out
    // would be refused and the next case would fail for that reason.
    AstarPath::UpdatePaths();
    body->Stop();

    // Direct within 100: straight, forced, no path.
    actor->MoveTo(false, true, 15.5f, 2.5f);
    EXPECT_EQ(body->GetPathState(), 0);
    // The straight line from x = 5.5 to 15.5 leads through the wall at x = 10, and the single
    // waypoint shows that a direct move takes no notice of the graph.
    EXPECT_EQ(Waypoints(), (std::vector<Vector3>{{15.5f, 0, 2.5f}}));
    body->Stop();
    // Direct beyond 100: placed at once.
    actor->MoveTo(false, true, 150.0f, 2.5f);
    // The way is 144.5, past the limit of 100. The floor ends at x = 110, so there is no ground
    // under this point and only x is compared.
    EXPECT_NEAR(Position().x, 150.0f, 1e-4f);
    EXPECT_EQ(body->GetWaypointCount(), 0);

    // An inactive body is put at the point.
    body->get_CachedGameObject()->SetActive(false);
    actor->MoveTo(false, false, 3.0f, 4.0f);
    // The position is compared exactly: an inactive body is put on the point as given, without the
    // 0.1 it gets above the ground when it is placed.
    EXPECT_EQ(Position(), (Vector3{3, 0, 4}));
}

TEST_F(SceneActorTest, TheManagerRefusesPositionsThatAreNotFinite)
{
    PlaceBody(Vector3{4.5f, 0, 4.5f});
    const Vector3 start = Position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // After the approach switch the third argument is the speed bonus, then come the direct switch
    // and the point. One value that is not finite refuses the whole order, so the checks below
    // look at the speed as well as the position.
    EXPECT_FALSE(manager->MoveActor(42, false, 0, true, nan, 3));
    EXPECT_FALSE(manager->MoveActor(42, false, 0, true, 3, -inf));
    EXPECT_FALSE(manager->MoveActor(42, false, nan, true, 3, 3));
    EXPECT_FALSE(manager->PlaceActor(42, 0, 0, inf, 3));
    EXPECT_FALSE(manager->MoveActor(43, false, 0, true, 3, 3)) << "an absent id";
    Step(5);
    EXPECT_EQ(Position(), start);
    EXPECT_FLOAT_EQ(body->get_MoveSpeed(), 8.0f);

    // The same call with finite values goes through: the bonus of 50 gives 8 x 1.5 = 12 and the
    // point becomes a waypoint.
    EXPECT_TRUE(manager->MoveActor(42, false, 50, true, 6.5f, 4.5f));
    EXPECT_FLOAT_EQ(body->get_MoveSpeed(), 12.0f);
    EXPECT_EQ(body->GetWaypointCount(), 1);
    EXPECT_TRUE(manager->PlaceActor(42, 90000, 0, 9.5f, 9.5f));
    EXPECT_NEAR(Position().x, 9.5f, 1e-4f);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);

    // Until a main actor is set, the default one (id 0, no body) stands in; it comes back when
    // the main actor is removed.
    SceneActor* standIn = manager->GetMainActor();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn, manager->GetDefaultMainActor());
    EXPECT_EQ(standIn->GetId(), 0);
    EXPECT_FALSE(standIn->HasModel());
    // GetMainActor answers with the default actor even if no main actor is set, so a null check on
    // it tells nothing; HasMainActor is the question to ask.
    EXPECT_FALSE(manager->HasMainActor());
    manager->SetMainActor(actor);
    EXPECT_EQ(manager->GetMainActor(), actor);
    // Removing the actor disposes of it and takes its body away at once, but the body object lives
    // until the end of the frame. This body did not come out of the pool, so it is destroyed and
    // not kept.
    EXPECT_TRUE(manager->RemoveActor(42));
    EXPECT_EQ(manager->GetMainActor(), standIn);
    EXPECT_EQ(manager->GetActor(42), nullptr);
    EXPECT_EQ(actor->GetState(), SceneActor::kDisposed);
    EXPECT_EQ(actor->GetBody(), nullptr);
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(body)) << "the body went with its actor";
    EXPECT_FALSE(manager->RemoveActor(42));
}

TEST_F(SceneActorTest, TheMainActorTrackerFollowsEventFourAndMoves)
{
    PlaceBody(Vector3{3.5f, 0, 4.5f});
    // Both instances are dropped and the main actor is set before the tracker is first asked for,
    // because a new tracker starts from the main actor's position at that moment.
    GameEventHub::DestroyInstance();
    MainActorTracker::DestroyInstance();
    manager->SetMainActor(actor);
    MainActorTracker* tracker = MainActorTracker::get_Instance();
    EXPECT_TRUE(tracker->GetActive());
    // The tracker keeps a flat position: its y is the z of the world, so (3.5, 0, 4.5) reads as
    // 3.5 and 4.5.
    EXPECT_FLOAT_EQ(tracker->GetPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(tracker->GetPosition().y, 4.5f);
    EXPECT_EQ(tracker->GetScaleVector(), (Vector3{1, 1, 1}));

    body->SetFacing(90);
    body->get_CachedTransform()->set_position(Vector3{6, 0, 7});
    GameEventHub::get_Instance()->RaiseSceneEvent(3);
    EXPECT_FLOAT_EQ(tracker->GetPosition().x, 3.5f) << "kinds other than 4 change nothing";
    GameEventHub::get_Instance()->RaiseSceneEvent(4);
    EXPECT_FLOAT_EQ(tracker->GetPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(tracker->GetPosition().y, 7.0f);
    EXPECT_NEAR(tracker->GetHeading(), -90.0f, 1e-3f) << "yaw 90 gives heading -90";

    auto* record = Runtime::New<PlayerMovedRecord>();
    record->NewPosition = Vector3{11, 0, 12};
    // The position comes from the record and not from the body, which is still at (6, 0, 7).
    GameEventHub::get_Instance()->NotifyPlayerMoved(record);
    EXPECT_FLOAT_EQ(tracker->GetPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(tracker->GetPosition().y, 12.0f);

    // A main actor without a model: event 4 changes nothing.
    auto* bodyless = Runtime::New<SceneActor>(5, nullptr);
    manager->SetMainActor(bodyless);
    GameEventHub::get_Instance()->RaiseSceneEvent(4);
    EXPECT_FLOAT_EQ(tracker->GetPosition().x, 11.0f);

    MainActorTracker::DestroyInstance();
    // Raising both events once more would reach a tracker that was still listening, or bring back
    // one that a listener asked for; neither may happen.
    GameEventHub::get_Instance()->NotifyPlayerMoved(record);
    GameEventHub::get_Instance()->RaiseSceneEvent(4);
    EXPECT_FALSE(MainActorTracker::HasInstance()) << "released trackers hear nothing";
    GameEventHub::DestroyInstance();
}

namespace
{
std::vector<int>& SceneEvents()
{
    static std::vector<int> events;
    return events;
}

void HearSceneEvent(int32_t kind)
{
    SceneEvents().push_back(kind);
}

// Batches of actor records through the manager and its body loader, with the hub listening.
class ActorBatchTest : public SceneActorTest
{
protected:
    static constexpr uint32_t kPlayer = 500;

    ActorBatchTest()
    {
        SceneEvents().clear();
        // A new hub means that the listener added here is the only one from this test and that no
        // listener of an earlier test hears these events.
        GameEventHub::DestroyInstance();
        GameEventHub::get_Instance()->AddSceneListener(static_cast<SceneEventCallback*>(
            System::Delegate::Of<&HearSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr)));
        // The record that carries this id is the player's own: its body makes its actor the main
        // actor.
        PlayerDataMgr::get_Instance()->SetPlayerId(static_cast<int32_t>(kPlayer));
        SetIntroDone(true);
        // Map 3 shows scene 70, which allows followers (scene flag 13); map 4 scene 71, which does not.
        auto* maps = System::ArrayOf<MapRow>::New(2);
        maps->At(0) = MapRow{};
        maps->At(0).id = kFollowerMap;
        maps->At(0).sceneId = 70;
        maps->At(1) = MapRow{};
        maps->At(1).id = kNoFollowerMap;
        maps->At(1).sceneId = 71;
        DataMgr::get_Instance()->StoreMapRows(maps);
        auto* scenes = System::ArrayOf<MapSceneRow>::New(2);
        scenes->At(0) = MapSceneRow{};
        scenes->At(0).id = 70;
        // Scene flags are counted from 1, so flag 13 is bit 12.
        scenes->At(0).sceneFlags = 1u << 12;
        scenes->At(1) = MapSceneRow{};
        scenes->At(1).id = 71;
        DataMgr::get_Instance()->StoreMapSceneRows(scenes);
        PlayerDataMgr::get_Instance()->SetMapId(kFollowerMap);
    }
    ~ActorBatchTest() override
    {
        // The bodies go at the end of the frame.
        manager->ClearActors();
        Frame();
        // The player data, the tables, the account of teams and the other managers used here last
        // longer than the test. They are put back to neutral values or dropped, so that a later
        // fixture does not start on map 3 with the intro done. The actors were cleared before
        // this, while the manager and the pool still existed.
        SetIntroDone(false);
        GameEventHub::DestroyInstance();
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetMapId(0);
        player->SetMoveBonus(0);
        player->SetSecondSpeedBonus(0);
        player->SetFacing(0);
        DataMgr::get_Instance()->StoreMapRows(System::ArrayOf<MapRow>::New(0));
        DataMgr::get_Instance()->StoreMapSceneRows(System::ArrayOf<MapSceneRow>::New(0));
        SceneTeamRegistry::DestroyInstance();
        DisplayOptions::DestroyInstance();
        SceneMgr::DestroyInstance();
        PartyMgr::get_Instance()->SetState(0);
    }
    static constexpr uint16_t kFollowerMap = 3;
    static constexpr uint16_t kNoFollowerMap = 4;
    // Flags are counted from 1: 1996 - 1 = 1995 = 249 x 8 + 3, hence byte 249 and the mask 0x08.
    // The whole byte is written, so the other seven flags in it become 0 as well.
    static void SetIntroDone(bool done)
    {
        // Flag 1996 is bit 3 of flag-table byte 249.
        PlayerDataMgr::get_Instance()->SetFlagByte(249, done ? 0x08 : 0);
    }
    // Sets just the id, the place and a name. A test that wants followers or a model adds the body
    // codes itself.
    static SceneActorRecord* Record(uint32_t id, float x, float z)
    {
        auto* record = Runtime::New<SceneActorRecord>();
        record->Id = id;
        record->X = x;
        record->Z = z;
        record->Name = System::String::NewUtf8("Actor");
        return record;
    }
    static System::Collections::Generic::List<SceneActorRecord*>* List(std::initializer_list<SceneActorRecord*> records)
    {
        auto* list = Runtime::New<System::Collections::Generic::List<SceneActorRecord*>>();
        for (SceneActorRecord* record : records)
            list->Add(record);
        return list;
    }
    // Frames until the loader has answered everything queued.
    void Deliver() { Step(2); }
};
} // namespace

TEST_F(ActorBatchTest, AnEmptyListReportsTheActorsLoadedAtOnce)
{
    manager->AddActors(List({}));
    EXPECT_EQ(manager->GetPendingCount(), 0);
    // The batch counts as loading even though nothing is pending and the event has been raised; it
    // is game event 5, sent below, that ends this state.
    EXPECT_TRUE(manager->IsBatchLoading());
    EXPECT_EQ(SceneEvents(), (std::vector<int>{SceneActorMgr::kActorsLoadedEvent}));
    EXPECT_FALSE(manager->IsBatchPending());
    manager->OnGameEvent(5);
    EXPECT_FALSE(manager->IsBatchLoading());
}

TEST_F(ActorBatchTest, AKnownIdCountsAsDeliveredAndTheEventWaitsForTheBodies)
{
    // Each new record makes its actor at once, in the state of a requested body, while the bodies
    // arrive with the frames of Deliver. The event for the whole batch must wait for the last of
    // them.
    manager->AddActors(List({Record(42, 1, 1), Record(7, 4.5f, 6.5f), Record(kPlayer, 8.5f, 3.5f)}));
    EXPECT_EQ(manager->GetPendingCount(), 2) << "42 is present already";
    EXPECT_TRUE(manager->IsBatchPending());
    EXPECT_TRUE(SceneEvents().empty()) << "no body yet";
    SceneActor* other = manager->GetActor(7);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetState(), SceneActor::kBodyRequested);

    Deliver();
    EXPECT_EQ(manager->GetPendingCount(), 0);
    // The player's body made it the main actor (event 4), then the batch was complete (event 3).
    EXPECT_EQ(SceneEvents(),
              (std::vector<int>{SceneActorMgr::kMainActorReadyEvent, SceneActorMgr::kActorsLoadedEvent}));
    ASSERT_TRUE(other->HasBody());
    EXPECT_EQ(other->GetState(), SceneActor::kComplete);
    EXPECT_NEAR(other->GetPosition().x, 4.5f, 1e-4f);
    EXPECT_NEAR(other->GetPosition().z, 6.5f, 1e-4f);
    EXPECT_EQ(other->GetModelObject()->get_layer(), SceneActor::kActorLayer);
    EXPECT_TRUE(other->IsBodyActive());
    EXPECT_EQ(manager->GetMainActor(), manager->GetActor(kPlayer));
    EXPECT_EQ(SceneMgr::get_Instance()->GetFollowTarget(), manager->GetActor(kPlayer)->GetBodyTransform())
        << "the camera follows the main actor";
    EXPECT_EQ(manager->GetActor(42), actor) << "the known actor is kept";
}

TEST_F(ActorBatchTest, BeforeTheIntroOnlyThePlayerGetsAHiddenBodyAtTheSpawnPoint)
{
    SetIntroDone(false);
    // In the introductory scene the spawn's facing stands (elsewhere the stored facing would).
    PlayerDataMgr::get_Instance()->SetMapId(SceneActorMgr::kIntroScene);
    PlayerDataMgr::get_Instance()->SetFacing(90);
    manager->AddActors(List({Record(8, 1, 1), Record(kPlayer, 2, 2)}));
    // Actor 8 is not created at all, as opposed to being created without a body, so just the
    // player is pending.
    EXPECT_EQ(manager->GetActor(8), nullptr);
    EXPECT_EQ(manager->GetPendingCount(), 1);
    Deliver();
    SceneActor* player = manager->GetActor(kPlayer);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->HasBody());
    // The player is not put at the (2, 2) of its record but at the spawn point, and it faces the
    // spawn's 30 degrees and not the stored 90.
    EXPECT_NEAR(player->GetPosition().x, 76.938f, 1e-3f);
    EXPECT_NEAR(player->GetPosition().z, 69.25f, 1e-3f);
    EXPECT_NEAR(player->GetBody()->get_CachedTransform()->get_eulerAngles().y, 30.0f, 1e-2f);
    EXPECT_EQ(SceneMgr::get_Instance()->GetFollowTarget(), nullptr) << "the introductory scene keeps its camera";
    EXPECT_EQ(SceneEvents(),
              (std::vector<int>{SceneActorMgr::kMainActorReadyEvent, SceneActorMgr::kActorsLoadedEvent}));
}

TEST_F(ActorBatchTest, BodiesOfRemovedAndClearedActorsGoBackToThePoolAndComeOutAgain)
{
    GameObjectPool<ActorBody>* bodies = pool->get_Pool();
    const int32_t kept = bodies->GetKeptCount();
    // A body delivered for an actor removed meanwhile goes straight back.
    manager->AddActor(Record(9, 2, 2));
    // The actor is removed before any frame has run, with its body still on order. When the body
    // arrives there is no actor 9 to take it, so it has to go back to the pool and not be lost.
    EXPECT_TRUE(manager->RemoveActor(9));
    Deliver();
    EXPECT_EQ(bodies->GetKeptCount(), kept);

    // A removed actor's body goes back reset, and is the next one handed out.
    manager->AddActor(Record(9, 2, 2));
    Deliver();
    // The pointer is kept across the removal, so that the actor can be asked afterwards whether it
    // has let go of its body.
    SceneActor* removed = manager->GetActor(9);
    ASSERT_NE(removed, nullptr);
    ActorBody* first = removed->GetBody();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetActorId(), 9);
    EXPECT_EQ(bodies->GetKeptCount(), kept - 1);
    EXPECT_TRUE(manager->RemoveActor(9));
    EXPECT_EQ(removed->GetBody(), nullptr);
    EXPECT_EQ(bodies->GetKeptCount(), kept);
    EXPECT_FALSE(first->get_gameObject()->get_activeSelf());
    EXPECT_EQ(first->GetActorId(), 0);
    EXPECT_EQ(first->GetHeadLabel(), nullptr);
    manager->AddActor(Record(10, 3, 3));
    Deliver();
    ASSERT_NE(manager->GetActor(10), nullptr);
    EXPECT_EQ(manager->GetActor(10)->GetBody(), first);
    EXPECT_EQ(first->GetActorId(), 10);

    // Clearing the actors gives every body back.
    manager->AddActor(Record(11, 4, 4));
    Deliver();
    // Actors 10 and 11 hold one body each.
    EXPECT_EQ(bodies->GetKeptCount(), kept - 2);
    manager->ClearActors();
    EXPECT_EQ(bodies->GetKeptCount(), kept);
}

TEST_F(ActorBatchTest, EveryAttachedBodyCarriesALeaderTagThatGoesWithItsActor)
{
    // The list of followers is shared by the whole process, so tags left by earlier tests are
    // cleared before this test counts on it.
    FollowerMgr::DestroyAll();
    manager->AddActors(List({Record(7, 4.5f, 6.5f), Record(kPlayer, 8.5f, 3.5f)}));
    Deliver();
    SceneActor* other = manager->GetActor(7);
    SceneActor* player = manager->GetActor(kPlayer);
    ASSERT_TRUE(other->HasBody());
    ASSERT_TRUE(player->HasBody());
    for (SceneActor* a : {other, player})
    {
        // The tag is a Follower on the actor's own object. It is there even though nobody is being
        // followed, so a team can be lined up later just by giving the tags their leaders.
        Follower* tag = a->GetLeaderTag();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->get_gameObject(), a->GetModelObject());
        EXPECT_EQ(tag->GetActor(), a->GetBody());
        EXPECT_EQ(tag->GetKind(), 0);
        EXPECT_EQ(tag->GetLeader(), nullptr);
        EXPECT_TRUE(FollowerMgr::GetFollowers()->Contains(tag));
    }
    // With -1 the tag's relation owner is the body itself; with another value it is looked up in
    // the owner's data.
    EXPECT_EQ(other->GetLeaderTag()->GetValue(), -1);
    EXPECT_EQ(player->GetLeaderTag()->GetValue(), 0) << "the player's own is cleared";

    // The tag is fetched before the removal because the actor no longer gives it out afterwards.
    // It leaves the shared list at once and is destroyed at the end of the frame.
    Follower* tag = other->GetLeaderTag();
    EXPECT_TRUE(manager->RemoveActor(7));
    EXPECT_EQ(other->GetLeaderTag(), nullptr);
    EXPECT_FALSE(FollowerMgr::GetFollowers()->Contains(tag));
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(tag));

    // The manager's list: hidden and shown together, destroyed together.
    FollowerMgr::HideAll();
    EXPECT_FALSE(player->IsBodyActive());
    FollowerMgr::ShowAll();
    EXPECT_TRUE(player->IsBodyActive());
    FollowerMgr::DestroyAll();
    EXPECT_EQ(FollowerMgr::GetFollowers()->GetCount(), 0);
}

TEST_F(SceneActorTest, TheScriptsWalkTurnAndPlacementMoveTheMainActorsBody)
{
    RegisterEventScriptClasses();
    // A fresh instance starts with no arrivals counted, so the count of 1 below belongs to this
    // walk.
    PlayerScriptOps::DestroyInstance();
    manager->SetMainActor(actor);
    // A walk in another scene goes toward (x, 0, z) along the kit's path and reports its arrival.
    const Vector3 target{2.5f, 0, 9.5f};
    ASSERT_TRUE(WalkMainActorTo(5, 1, 8, nullptr, false, 0, target.x, target.z, 0.5f));
    EXPECT_TRUE(body->get_MovingToTarget());
    PlayerScriptOps* player = PlayerScriptOps::get_Instance();
    for (int i = 0; i < 200 && player->GetArrivalCount() == 0; ++i)
        Step();
    EXPECT_EQ(player->GetArrivalCount(), 1);
    EXPECT_TRUE(player->GetLastArrival());
    EXPECT_LT(PlanarDistance(Position(), target), 0.5f);
    EXPECT_EQ(player->GetPendingInteraction().kind, PendingInteraction::kNone);

    // A heading turns the body about the vertical axis; a placement puts it on the ground.
    actor->SetHeading(90);
    // The heading is checked through the direction it gives: +z turned by 90 degrees about the
    // vertical axis points along +x.
    const Vector3 forward = body->get_CachedTransform()->get_rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    NuvraEngine::GameObject* block = NewObject("Block");
    block->set_layer(GameUtil::kGroundLayer);
    // With its centre at 0.75 and a height of 1.5 the block's top is at y = 1.5; the body is put
    // 0.1 above that, at 1.6.
    block->get_transform()->set_position(Vector3{6.5f, 0.75f, 3.5f});
    block->AddComponent<NuvraEngine::BoxCollider>()->set_size(Vector3{3, 1.5f, 3});
    actor->PlaceAt(6.5f, 3.5f);
    EXPECT_LT(PlanarDistance(Position(), Vector3{6.5f, 0, 3.5f}), 1e-4f);
    EXPECT_NEAR(Position().y, 1.6f, 0.01f) << "0.1 above the raised ground under the point";
    manager->SetMainActor(nullptr);
    PlayerScriptOps::DestroyInstance();
}

TEST_F(SceneActorTest, TheMapsMarkerListWalksTheMainActorToAUnitOrToAnAreasMiddle)
{
    PlayerScriptOps::DestroyInstance();
    SceneObjectMgr::DestroyInstance();
    SceneAreaMgr::DestroyInstance();
    manager->SetMainActor(actor);
    // The orders below name scene 5, and this makes it the scene the main actor is in.
    SceneMgr::get_Instance()->SetSceneValue(5);
    // The mover the world installs with the scene's marker sources.
    InstallMapMarkerSources();
    SceneObjectRecord unit{};
    unit.objectId = 8;
    unit.x = 2.5f;
    unit.z = 9.5f;
    SceneObjectMgr::get_Instance()->AddObject(unit, 0, 0);
    // Areas are stored as two corners in thousandths. From (2000, 4000) to (6000, 8000) the middle
    // is (4000, 6000), which is the point (4, 0, 6) expected below, whereas the unit's position is
    // already in world units.
    AreaRecord row{};
    row.areaId = 3;
    row.x1 = 2000;
    row.z1 = 4000;
    row.x2 = 6000;
    row.z2 = 8000;
    SceneAreaMgr::get_Instance()->CreateArea(row);
    PlayerScriptOps* player = PlayerScriptOps::get_Instance();
    const struct
    {
        uint8_t type;
        uint16_t id;
        Vector3 point;
    } cases[] = {{MapMarkerRecord::kUnitTarget, 8, {2.5f, 0, 9.5f}}, {MapMarkerRecord::kAreaTarget, 3, {4.0f, 0, 6.0f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        ASSERT_TRUE(MapMarkerSources::MoveToTarget(5, c.type, c.id, 0.5f));
        EXPECT_TRUE(body->get_MovingToTarget());
        const WalkTarget walk = player->GetWalkTarget();
        EXPECT_EQ(walk.targetKind, c.type);
        // The point is an array of x, y and z, so index 2 is the z of the target.
        EXPECT_FLOAT_EQ(walk.point[0], c.point.x);
        EXPECT_FLOAT_EQ(walk.point[2], c.point.z);
        EXPECT_EQ(player->GetPendingInteraction().sceneId, 5) << "kept as the pending interaction";
    }
    EXPECT_FALSE(MapMarkerSources::MoveToTarget(5, MapMarkerRecord::kAreaTarget, 4, 0.5f)) << "no such area";
    // The marker sources, the objects, the areas and the scene value are all process-wide and are
    // put back, so that another test does not find this unit, this area or scene 5.
    manager->SetMainActor(nullptr);
    MapMarkerSources::ResetStatics();
    SceneObjectMgr::DestroyInstance();
    SceneAreaMgr::DestroyInstance();
    SceneMgr::get_Instance()->SetSceneValue(0);
    PlayerScriptOps::DestroyInstance();
}

TEST_F(SceneActorTest, TheStagedCameraTurnTurnsTheMainCamera)
{
    RegisterEventScriptClasses();
    RegisterSceneScriptActions();
    Nuvra::GetRenderManager();
    NuvraEngine::GameObject* camera = NewObject("Camera");
    // The turn finds its camera by this tag and not by a reference from the test.
    camera->set_tag(System::String::NewUtf8("MainCamera"));
    camera->AddComponent<NuvraEngine::Camera>();
    // 319's steps: the start yaw of 30 degrees at once, then 90 over 200 ms (ease 10: linear).
    System::ArrayOf<int32_t>* values = System::ArrayOf<int32_t>::New(31);
    // Slots start at the largest int32_t, so those the test does not fill hold something other
    // than a real 0. Angles are given in thousandths of a degree and times in milliseconds, so
    // 30000 is 30 degrees and 200 is 0.2 s.
    for (int32_t i = 0; i < 31; ++i)
        values->At(i) = 2147483647;
    values->At(1) = 200;
    values->At(3) = 10;
    values->At(7) = 30000;
    values->At(12) = 90000;
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    AppendCameraTurnSteps(*sequence, values);
    sequence->Start();
    // All but the last moment of the show's 0.1 s filler.
    DG::Tweening::DOTween::ManualUpdate(0.0999f);
    // The yaw is worked out from where the camera looks: atan2(x, z) is 0 along +z and 90 along
    // +x.
    auto yaw = [&] {
        const Vector3 f = camera->get_transform()->get_rotation() * Vector3{0, 0, 1};
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    };
    // 0.0999 + 0.001 s passes the end of the filler, and the start yaw is set in that moment;
    // hardly any of the turn itself has run.
    DG::Tweening::DOTween::ManualUpdate(0.001f);
    EXPECT_NEAR(yaw(), 30.0f, 0.5f);
    // Half of the 0.2 s turn has now passed. Being linear it stands midway between 30 and 90, at
    // 60, which also shows that 90 is the yaw to end at and not an amount to add.
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_NEAR(yaw(), 60.0f, 1.0f);
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    EXPECT_NEAR(yaw(), 90.0f, 0.5f);
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_FALSE(sequence->IsActive());
}

// A show that moves the main actor (motion 1) and then walks it (command 14, the show waiting
// for the walk) ends: the body lets the tween have the transform, then walks from the end of
// the move to the walk's point. The show ends only when the walk arrives, whether a wait follows
// the walk or the walk is its last step, with or without the move before it.
TEST_F(SceneActorTest, AShowThatMovesTheMainActorAndThenWalksItEnds)
{
    RegisterEventScriptClasses();
    RegisterSceneScriptActions();
    manager->SetMainActor(actor);
    struct Case
    {
        const char* name;
        bool move;
        bool trailingWait;
        bool moveAfter;
        int minFrames;
    };
    // About 4 units at 8 a second after the move, about 6.6 from the start (2, 2).
    const Case cases[] = {
        {"move, walk, wait", true, true, false, 25},
        {"move, walk last", true, false, false, 25},
        {"walk last", false, false, false, 35},
        {"walk, then a move", false, false, true, 50},
    };
    // The tweens run before the body's frame, so the body meets the transform as the tween has
    // just left it. This is the order in which a body that still moved itself would spoil the
    // tween.
    auto frame = [&] {
        DG::Tweening::DOTween::ManualUpdate(0.02f);
        Step();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlaceBody(Vector3{2, 0, 2});
        SequencePlayer* sequence = Runtime::New<SequencePlayer>();
        if (c.move)
            sequence->AppendStep(StepBuilder().TargetKind(1).Motion(1).Chain(1).Duration(400).VectorA(5000, 100, 6000).Get());
        // Points of a step are in thousandths, so the walk goes to (8.5, 3.5). A move before it
        // ends at (5, 6), from where the walk has some 4.3 units to go.
        sequence->AppendStep(StepBuilder().TargetKind(1).Command(14).Chain(1).VectorA(8500, 0, 3500).Extra(0, 1).Get());
        if (c.trailingWait)
            sequence->AppendStep(StepBuilder().Wait(100).Get());
        if (c.moveAfter)
            sequence->AppendStep(StepBuilder().TargetKind(1).Motion(1).Chain(1).Duration(400).VectorA(5000, 100, 6000).Get());
        sequence->Start();
        // All but the last moment of the show's 0.1 s filler.
        DG::Tweening::DOTween::ManualUpdate(0.0999f);
        if (c.move)
        {
            // Ten frames are 0.2 s, half of the 400 ms move from (2, 2) to (5, 6), so the body
            // should be near (3.5, 4). While the tween has the transform the mover must not drive
            // the body.
            for (int i = 0; i < 10; ++i)
                frame();
            EXPECT_FALSE(body->IsMoverDriving());
            EXPECT_LT(PlanarDistance(Position(), Vector3{3.5f, 0, 4.0f}), 0.4f) << "about half-way along the tween";
        }
        int frames = 0;
        if (c.moveAfter)
        {
            // These frames count toward the total, unlike the ten in the case with the move first,
            // because here the walk itself is already running.
            for (int i = 0; i < 10; ++i, ++frames)
                frame();
            EXPECT_TRUE(body->IsMoverDriving()) << "the move after the walk waits for it";
            EXPECT_TRUE(sequence->IsHeldForWalk());
        }
        // The limit of 400 frames, or 8 s, turns a show that waits for ever into a failed check
        // below.
        while (sequence->IsActive() && frames < 400)
        {
            frame();
            ++frames;
        }
        EXPECT_FALSE(sequence->IsActive()) << "the show waited for a walk that never came";
        // At 8 a second a unit takes 6.25 frames. The 4.3 units after the move take about 27 and
        // the 6.7 from the start about 42, so the bounds of 25 and 35 lie just under the time
        // needed; with a 20-frame move added the last case needs about 62.
        EXPECT_GT(frames, c.minFrames) << "the show waited for the walk";
        EXPECT_TRUE(body->IsMoverDriving());
        const Vector3 end = c.moveAfter ? Vector3{5, 0, 6} : Vector3{8.5f, 0, 3.5f};
        EXPECT_LT(PlanarDistance(Position(), end), 0.2f);
    }
    manager->SetMainActor(nullptr);
}

namespace
{
// Row 5 is a follower ("Pip"); the actor's codes name it in slot 1.
void StoreFollowerRow()
{
    // The row does not hold its name but the id of a text, so the text table is stored too: 7005
    // leads to "Pip".
    auto* texts = System::ArrayOf<TextTable>::New(1);
    texts->At(0) = TextTable{7005, System::String::NewUtf8("Pip")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    auto* rows = System::ArrayOf<ActorRow>::New(1);
    rows->At(0) = ActorRow{};
    rows->At(0).id = 5;
    rows->At(0).nameText = 7005;
    DataMgr::get_Instance()->StoreActorRows(rows);
}

// The place in the array is the follower's slot. 0x00010005 has row 5 in its low 16 bits and level
// 1 in the byte above them; the codes of slots 0 and 2 stay 0 and give no follower.
System::ArrayOf<uint32_t>* FollowerCodes()
{
    auto* codes = System::ArrayOf<uint32_t>::New(3);
    codes->At(1) = 0x00010005u;
    return codes;
}
} // namespace

TEST_F(ActorBatchTest, FollowersOfTheBodyCodesWalkBehindTheActorAndGoWithIt)
{
    StoreFollowerRow();

    SceneActorRecord* record = Record(61, 6.5f, 6.5f);
    record->BodyCodes = System::ArrayOf<uint32_t>::New(3);
    // Slot 1: row 5, level 1, style 7; slot 2: a level but no row, so no follower.
    record->BodyCodes->At(1) = 0x07010005u;
    record->BodyCodes->At(2) = 0x00030000u;
    manager->AddActor(record);
    Deliver();
    SceneActor* leader = manager->GetActor(61);
    ASSERT_TRUE(leader->HasBody());
    // The actor is complete only when its followers have been loaded as well, so this state tells
    // that the search by slot below has its final answer.
    EXPECT_EQ(leader->GetState(), SceneActor::kComplete);
    EXPECT_FALSE(leader->IsFollowersLoading());
    ASSERT_EQ(leader->GetFollowers()->GetCount(), 1);
    EXPECT_EQ(leader->FindFollower(2), nullptr);
    ActorFollower* follower = leader->FindFollower(1);
    ASSERT_NE(follower, nullptr);
    ActorInfo* shown = follower->GetBody()->GetInfo();
    EXPECT_EQ(shown->Id, 5);
    EXPECT_EQ(shown->Style, 7);
    EXPECT_EQ(System::String::ToUtf8(shown->Name), "Pip");
    EXPECT_EQ(follower->GetLeader(), leader->GetBody());
    EXPECT_TRUE(leader->HasFollowerAttachment());

    // The follower keeps up with a leader that is placed far away.
    leader->PlaceAt(UINT32_MAX, 0, false, 16.5f, 6.5f);
    Step(2);
    // The leader was moved by 10 units, more than the 8 up to which a follower walks, so the
    // follower has been placed and did not have to catch up on foot.
    EXPECT_LT(Vector3::Distance(follower->GetBody()->get_Position(), leader->GetPosition()), 8.0f);
    leader->SetShown(false);
    EXPECT_FALSE(follower->get_gameObject()->get_activeSelf()) << "hidden with its actor";
    leader->SetShown(true);

    // A follower that arrives after the body went is released.
    NuvraEngine::GameObject* followerObject = follower->get_gameObject();
    EXPECT_TRUE(manager->RemoveActor(61));
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(followerObject)) << "the follower went with its actor";
    // Actor 62 has no body, like one that lost it while the follower was loading. The follower
    // handed to it has nobody to walk behind and must be destroyed, or it would stay in the scene
    // without an owner.
    auto* late = Runtime::New<SceneActor>(62, nullptr);
    ActorFollower* stray = Track(ActorBody::CreateObject())->AddComponent<ActorFollower>();
    late->OnFollowerLoaded(stray);
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(stray));
    EXPECT_EQ(SceneActor::MakeInfo(0x00070000u, 8.0f), nullptr) << "no row: no info";
}


TEST_F(ActorBatchTest, EveryActorShowsTheModelOfItsBodyRowAtTheRowsScale)
{
    // Row 11 shows model 204 at 150 %, row 12 has no model (its scale field is not read).
    auto* rows = System::ArrayOf<ActorRow>::New(2);
    // The scale is a percentage, so 150 becomes 1.5. Row 12 has a scale of 40 but no model, and
    // the actor showing it must come out at 1.0.
    rows->At(0) = ActorRow{};
    rows->At(0).id = 11;
    rows->At(0).modelId = 204;
    rows->At(0).scalePercent = 150;
    rows->At(1) = ActorRow{};
    rows->At(1).id = 12;
    rows->At(1).scalePercent = 40;
    DataMgr::get_Instance()->StoreActorRows(rows);
    // Fills the codes from slot 0 on and leaves the others 0. It also sets the second value to 9,
    // which the checks below use to see where that value is taken over and where it is not.
    const auto withCodes = [](SceneActorRecord* record, std::initializer_list<uint32_t> codes) {
        record->BodyCodes = System::ArrayOf<uint32_t>::New(3);
        int32_t slot = 0;
        for (uint32_t code : codes)
            record->BodyCodes->At(slot++) = code;
        record->ValueB = 9;
        return record;
    };
    // Another player (style 42 in code 0, a follower of row 11), the player and a row without model.
    manager->AddActors(List({withCodes(Record(71, 2, 2), {0x2A01000Bu, 0x0001000Bu}),
                             withCodes(Record(kPlayer, 3, 3), {0x2A02000Bu}), withCodes(Record(72, 4, 4), {0x0001000Cu})}));
    Deliver();
    struct Case
    {
        uint32_t id;
        uint16_t modelId;
        float scale;
        uint8_t style;
    };
    // 0x2A01000B holds the style in its top byte, 0x2A = 42, and row 0x000B = 11 in the low 16
    // bits. The player's code carries the same style, yet its info shows 0: the style is taken
    // from the code for another player but not for the player's own actor.
    for (const Case& c : {Case{71, 204, 1.5f, 42}, Case{kPlayer, 204, 1.5f, 0}, Case{72, 0, 1.0f, 0}})
    {
        SCOPED_TRACE(c.id);
        SceneActor* actor = manager->GetActor(c.id);
        ASSERT_TRUE(actor != nullptr && actor->HasBody());
        ActorInfo* info = actor->GetInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Id, static_cast<int32_t>(c.id));
        EXPECT_EQ(info->ModelId, c.modelId);
        EXPECT_FLOAT_EQ(info->Scale, c.scale);
        EXPECT_EQ(info->Style, c.style);
        EXPECT_EQ(info->ValueB, 9);
    }
    // This follower comes from the code in slot 1 of actor 71, which names row 11 again.
    ActorFollower* follower = manager->GetActor(71)->FindFollower(1);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->GetBody()->GetInfo()->ModelId, 204) << "a follower shows its row's model too";
    EXPECT_FLOAT_EQ(follower->GetBody()->GetInfo()->Scale, 1.5f);

    // A server update that changes the body row changes the model.
    SceneActorRecord* update = withCodes(Record(72, 4, 4), {0x0001000Bu});
    EXPECT_TRUE(manager->UpdateActor(update));
    EXPECT_EQ(manager->GetActor(72)->GetInfo()->ModelId, 204);
    // The update record carries 9 as well, but an update does not take this value over.
    EXPECT_EQ(manager->GetActor(72)->GetInfo()->ValueB, 0);

    // Before the intro the player's hidden body shows its row's model too, without the second value.
    manager->ClearActors();
    Frame();
    // The intro flag is taken back only after the other actors are gone, so the batch that follows
    // takes the path for a player who has not finished the intro.
    SetIntroDone(false);
    manager->AddActors(List({withCodes(Record(kPlayer, 3, 3), {0x2A02000Bu})}));
    Deliver();
    SceneActor* intro = manager->GetActor(kPlayer);
    ASSERT_TRUE(intro != nullptr && intro->HasBody());
    EXPECT_EQ(intro->GetInfo()->ModelId, 204);
    EXPECT_FLOAT_EQ(intro->GetInfo()->Scale, 1.5f);
    EXPECT_EQ(intro->GetInfo()->ValueB, 0);
    // The table would outlive the test, so rows 11 and 12 are replaced by a single blank row.
    DataMgr::get_Instance()->StoreActorRows(System::ArrayOf<ActorRow>::New(1));
}

TEST_F(ActorBatchTest, AMarchingTeamLinesUpBehindItsFirstMemberWhateverOrderItsBodiesCome)
{
    // The place in this list becomes the slot: 81 gets 0, 82 gets 1 and 83 gets 3. Member 404 has
    // no actor in the scene; its slot 2 stays empty and 83 follows 82 directly.
    auto* members = System::ArrayOf<uint32_t>::New(4);
    members->At(0) = 81;
    members->At(1) = 82;
    members->At(2) = 404;
    members->At(3) = 83;
    SceneTeamRegistry::get_Instance()->SetEntry(3, members, SceneTeamRegistry::kMarching);
    // The last member's body comes first: the line forms as the others arrive.
    manager->AddActor(Record(83, 9, 2));
    Deliver();
    SceneActor* last = manager->GetActor(83);
    ASSERT_NE(last->GetLeaderTag(), nullptr);
    EXPECT_FALSE(last->GetShowFollowers());
    EXPECT_EQ(last->GetLeaderTag()->GetLeader(), nullptr) << "alone so far";
    EXPECT_EQ(last->GetState(), SceneActor::kComplete);
    // 82 is listed before 81 and 84 belongs to no team, so neither the order of arrival nor being
    // in the same batch may decide who follows whom.
    manager->AddActors(List({Record(82, 6, 2), Record(81, 3, 2), Record(84, 12, 2)}));
    Deliver();
    SceneActor* first = manager->GetActor(81);
    SceneActor* second = manager->GetActor(82);
    EXPECT_EQ(first->GetLeaderTag()->GetLeader(), nullptr);
    EXPECT_EQ(second->GetLeaderTag()->GetLeader(), first->GetBody());
    EXPECT_EQ(last->GetLeaderTag()->GetLeader(), second->GetBody()) << "the absent 404 is passed over";
    EXPECT_EQ(manager->GetActor(84)->GetLeaderTag()->GetLeader(), nullptr) << "not in the team";
    // Each follows in the slot of its place in the team, the absent member's kept free.
    EXPECT_EQ(first->GetLeaderTag()->GetSlot(), 0);
    EXPECT_EQ(second->GetLeaderTag()->GetSlot(), 1);
    EXPECT_EQ(last->GetLeaderTag()->GetSlot(), 3);
    EXPECT_EQ(manager->GetActor(84)->GetLeaderTag()->GetSlot(), 0);
}

TEST_F(ActorBatchTest, ATeamFormedOverItsActorsHidesTheirFollowersAndItsFollowersWalkAtItsPaceUntilDetached)
{
    StoreFollowerRow();
    for (uint32_t id : {91u, 92u, 93u})
    {
        SceneActorRecord* record = Record(id, 2.0f + static_cast<float>(id - 90), 2.0f);
        // 93 gets no body codes, so the team also has a member without followers of its own.
        if (id != 93)
            record->BodyCodes = FollowerCodes();
        manager->AddActor(record);
    }
    Deliver();
    SceneActor* leader = manager->GetActor(91);
    SceneActor* loading = manager->GetActor(92);
    SceneActor* last = manager->GetActor(93);
    ASSERT_NE(leader->FindFollower(1), nullptr);
    ASSERT_NE(loading->FindFollower(1), nullptr);
    ASSERT_TRUE(leader->GetShowFollowers());
    // The state is set back by hand, with the follower already there, to stand for a member whose
    // followers are not all in yet. Forming the team treats the two kinds differently: a complete
    // member keeps what it has loaded, and this one loses it.
    loading->SetState(SceneActor::kFollowersLoading); // its followers' load not done yet

    auto* members = System::ArrayOf<uint32_t>::New(3);
    members->At(0) = 91;
    members->At(1) = 92;
    members->At(2) = 93;
    SceneTeamRegistry::get_Instance()->SetEntry(6, members, SceneTeamRegistry::kMarching);
    manager->ReattachTeam(6);
    for (SceneActor* member : {leader, loading, last})
        EXPECT_FALSE(member->GetShowFollowers()) << member->GetId();
    EXPECT_NE(leader->FindFollower(1), nullptr) << "loaded followers stay";
    EXPECT_EQ(loading->FindFollower(1), nullptr) << "followers still loading go";
    EXPECT_EQ(last->GetLeaderTag()->GetSlot(), 2);

    leader->SetMoveSpeed(11.0f);
    // A tag takes the speed of the body right in front of it, so the leader's 11 reaches 93 by way
    // of 92. Three frames are enough for both links.
    Step(3);
    EXPECT_FLOAT_EQ(last->GetMoveSpeed(), 11.0f) << "the line walks at its leader's pace";
    // Detaching has to give the followers their own speed back, because without a leader nothing
    // would set it again and they would go on at 11.
    manager->DetachTeam(6);
    EXPECT_FLOAT_EQ(last->GetMoveSpeed(), SceneActor::kBaseMoveSpeed) << "its own pace again";
    EXPECT_FLOAT_EQ(loading->GetMoveSpeed(), SceneActor::kBaseMoveSpeed);
    EXPECT_FLOAT_EQ(leader->GetMoveSpeed(), 11.0f) << "the leader keeps its own";
    Step(2);
    EXPECT_FLOAT_EQ(last->GetMoveSpeed(), SceneActor::kBaseMoveSpeed) << "no leader to follow";
}

TEST_F(ActorBatchTest, FollowersOnlyWhereTheSceneTheTeamAndTheOptionsAllowThem)
{
    StoreFollowerRow();
    auto* marching = System::ArrayOf<uint32_t>::New(2);
    marching->At(0) = 72;
    marching->At(1) = 73;
    SceneTeamRegistry::get_Instance()->SetEntry(1, marching, SceneTeamRegistry::kMarching);
    auto* standing = System::ArrayOf<uint32_t>::New(1);
    standing->At(0) = 71;
    SceneTeamRegistry::get_Instance()->SetEntry(2, standing, 0);
    EXPECT_TRUE(SceneTeamRegistry::get_Instance()->IsMarching(73));
    EXPECT_FALSE(SceneTeamRegistry::get_Instance()->IsMarching(71)) << "a team of state 0";

    // Whether an actor shows followers is settled as it is added, so the option and the map can be
    // changed around one call and still decide for that actor alone.
    const auto add = [this](uint32_t id) {
        SceneActorRecord* record = Record(id, 2.5f + static_cast<float>(id - 70), 2.5f);
        record->BodyCodes = FollowerCodes();
        manager->AddActor(record);
        return manager->GetActor(id);
    };
    SceneActor* free = add(71);
    SceneActor* inTeam = add(72);
    DisplayOptions::get_Instance()->SetShowFollowers(false);
    SceneActor* optionOff = add(74);
    // The option and the map are put back before the bodies arrive, which shows that the decision
    // made at the adding holds and is not taken again on delivery.
    DisplayOptions::get_Instance()->SetShowFollowers(true);
    PlayerDataMgr::get_Instance()->SetMapId(kNoFollowerMap);
    SceneActor* sceneWithout = add(75);
    PlayerDataMgr::get_Instance()->SetMapId(kFollowerMap);
    Deliver();
    EXPECT_TRUE(free->GetShowFollowers());
    EXPECT_NE(free->FindFollower(1), nullptr);
    for (SceneActor* none : {inTeam, optionOff, sceneWithout})
    {
        EXPECT_FALSE(none->GetShowFollowers()) << none->GetId();
        EXPECT_EQ(none->FindFollower(1), nullptr) << none->GetId();
        EXPECT_EQ(none->GetState(), SceneActor::kComplete) << none->GetId();
    }

    // Hidden: every actor with followers drops them.
    manager->SetFollowersShown(false);
    EXPECT_FALSE(free->HasFollowerAttachment());
    EXPECT_FALSE(free->GetShowFollowers());
    // Shown where the scene allows none: nothing.
    PlayerDataMgr::get_Instance()->SetMapId(kNoFollowerMap);
    manager->SetFollowersShown(true);
    Deliver();
    EXPECT_FALSE(free->HasFollowerAttachment());
    PlayerDataMgr::get_Instance()->SetMapId(kFollowerMap);
    // Shown: the walk loads followers up to the first actor that marches in a team.
    SceneTeamRegistry::get_Instance()->RemoveEntry(1);
    manager->SetFollowersShown(true);
    Deliver();
    for (SceneActor* shown : {free, inTeam, optionOff, sceneWithout})
    {
        EXPECT_TRUE(shown->GetShowFollowers()) << shown->GetId();
        EXPECT_NE(shown->FindFollower(1), nullptr) << shown->GetId();
    }
    manager->SetFollowersShown(false);
    // The same team is entered again, now with all four actors waiting for followers. The manager
    // goes through its actors in turn: 71 comes before 72 and gets its follower, and at 72, which
    // marches, it stops.
    SceneTeamRegistry::get_Instance()->SetEntry(1, marching, SceneTeamRegistry::kMarching);
    manager->SetFollowersShown(true);
    Deliver();
    EXPECT_TRUE(free->HasFollowerAttachment()) << "before the marching actor in the walk";
    EXPECT_FALSE(inTeam->HasFollowerAttachment()) << "the walk ends at the marching actor";
}

// Message 2/13 letting a marching team's members go: where the scene allows followers and the
// saved setting is on, sub 2 has every member of the dropped team show and draw its followers
// again, sub 4 the member whose place the new list changes, sub 6 of state 0 draws them again
// with the flag untouched.
TEST_F(ActorBatchTest, TeamMessagesLetTheirMembersDrawTheirFollowersAgainWhereTheSceneAndTheSettingAllow)
{
    StoreFollowerRow();
    for (uint32_t id : {91u, 92u, 93u, 94u})
    {
        SceneActorRecord* record = Record(id, 2.0f + static_cast<float>(id - 90), 2.0f);
        record->BodyCodes = FollowerCodes();
        manager->AddActor(record);
    }
    Deliver();
    AccountStore* account = AccountStore::get_Instance();
    // The saved setting belongs to the account and not to this test, so its value is remembered
    // and written back at the end.
    const bool setting = account->GetFlag(SceneActorHandlers::kTeamFollowersFlag);
    SceneTeamRegistry* teams = SceneTeamRegistry::get_Instance();
    // Builds the body of a team message. A state of -1 leaves out all that follows the team id,
    // which is the short form that sub 2 uses; the other forms carry the state and three member
    // ids, with 0 for a place not taken.
    const auto message = [](uint8_t sub, int32_t team, int state, uint32_t a, uint32_t b, uint32_t c) {
        FrameWriter body;
        body.PutByte(sub).PutInt32(team);
        if (state >= 0)
            body.PutByte(static_cast<uint8_t>(state)).PutUInt32(a).PutUInt32(b).PutUInt32(c);
        return body.Body();
    };
    using Ids = std::vector<uint32_t>;
    struct Case
    {
        const char* what;
        std::vector<uint8_t> body;
        bool settingOn;
        uint16_t map;
        uint32_t leader; // the kept team's first member (then 92, 93)
        // Kept apart from the drawn list because the two can differ: with the setting off, sub 4
        // still sets the flag of 92 but draws nothing, and when a team stops the followers are
        // drawn while the flag stays off.
        Ids shown;       // ShowFollowers set afterwards
        Ids drawn;       // a follower in slot 1 afterwards
        bool kept;
    } cases[] = {
        {"dropped", message(2, 6, -1, 0, 0, 0), true, kFollowerMap, 91, {91, 92, 93}, {91, 92, 93}, false},
        {"dropped, setting off", message(2, 6, -1, 0, 0, 0), false, kFollowerMap, 91, {}, {}, false},
        {"dropped where the scene allows none", message(2, 6, -1, 0, 0, 0), true, kNoFollowerMap, 91, {}, {}, false},
        {"dropped without its first member", message(2, 6, -1, 0, 0, 0), true, kFollowerMap, 404, {}, {}, false},
        {"92 leaves", message(4, 6, 1, 91, 93, 0), true, kFollowerMap, 91, {92}, {92}, true},
        {"92 leaves, setting off", message(4, 6, 1, 91, 93, 0), false, kFollowerMap, 91, {92}, {}, true},
        {"replaced by a team that does not march", message(4, 6, 0, 91, 93, 0), true, kFollowerMap, 91, {}, {}, true},
        {"stops", message(6, 6, 0, 91, 92, 93), true, kFollowerMap, 91, {}, {91, 92, 93}, true},
        {"stops, setting off", message(6, 6, 0, 91, 92, 93), false, kFollowerMap, 91, {}, {}, true},
        {"marches on", message(6, 6, 1, 91, 92, 93), true, kFollowerMap, 91, {}, {}, true},
    };
    const auto in = [](const Ids& ids, uint32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (const Case& c : cases)
    {
        // Each case starts from the same marching team, with followers removed and flags off for
        // all four actors, so whatever is found afterwards was done by the message. A first member
        // of 404, which has no actor here, makes the case in which even 92 and 93 get nothing
        // back.
        auto* members = System::ArrayOf<uint32_t>::New(3);
        members->At(0) = c.leader;
        members->At(1) = 92;
        members->At(2) = 93;
        teams->SetEntry(6, members, SceneTeamRegistry::kMarching);
        manager->ReattachTeam(6);
        for (uint32_t id : {91u, 92u, 93u, 94u})
        {
            manager->GetActor(id)->RemoveFollowers();
            manager->GetActor(id)->SetShowFollowers(false);
        }
        account->SetFlag(SceneActorHandlers::kTeamFollowersFlag, c.settingOn);
        PlayerDataMgr::get_Instance()->SetMapId(c.map);
        Packet packet = HandlerPacket(2, 13, c.body);
        SceneActorHandlers::OnTeams(packet);
        // 94 belongs to no team and is in none of the expected lists; it is checked along with the
        // others to show that a message does not reach beyond its team.
        for (uint32_t id : {91u, 92u, 93u, 94u})
        {
            SceneActor* actor = manager->GetActor(id);
            EXPECT_EQ(actor->GetShowFollowers(), in(c.shown, id)) << c.what << ": " << id;
            EXPECT_EQ(actor->FindFollower(1) != nullptr, in(c.drawn, id)) << c.what << ": " << id;
        }
        EXPECT_EQ(teams->Contains(6), c.kept) << c.what;
    }
    // Sub 4 lines the team up again as the new list has it: 93 behind 91 in slot 1, 92 free.
    auto* members = System::ArrayOf<uint32_t>::New(3);
    members->At(0) = 91;
    members->At(1) = 92;
    members->At(2) = 93;
    teams->SetEntry(6, members, SceneTeamRegistry::kMarching);
    manager->ReattachTeam(6);
    Packet packet = HandlerPacket(2, 13, message(4, 6, 1, 91, 93, 0));
    SceneActorHandlers::OnTeams(packet);
    EXPECT_EQ(manager->GetActor(93)->GetLeaderTag()->GetLeader(), manager->GetActor(91)->GetBody());
    EXPECT_EQ(manager->GetActor(93)->GetLeaderTag()->GetSlot(), 1);
    EXPECT_EQ(manager->GetActor(92)->GetLeaderTag()->GetLeader(), nullptr);
    account->SetFlag(SceneActorHandlers::kTeamFollowersFlag, setting);
    PlayerDataMgr::get_Instance()->SetMapId(kFollowerMap);
}

TEST_F(ActorBatchTest, TheMainActorTakesThePlayersSpeedAndFacingAndLeavesItsFollowersInAParty)
{
    StoreFollowerRow();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The two bonuses are added before they are applied: 10 + 15 = 25 percent.
    player->SetMoveBonus(10);
    player->SetSecondSpeedBonus(15);
    player->SetFacing(90);
    SceneActorRecord* record = Record(kPlayer, 3.5f, 3.5f);
    record->BodyCodes = FollowerCodes();
    manager->AddActor(record);
    Deliver();
    SceneActor* main = manager->GetActor(kPlayer);
    ASSERT_TRUE(main->HasBody());
    EXPECT_EQ(manager->GetMainActor(), main);
    EXPECT_FLOAT_EQ(main->GetMoveSpeed(), 10.0f) << "(25 / 100 + 1) x 8";
    EXPECT_NEAR(main->GetBody()->get_CachedTransform()->get_eulerAngles().y, 90.0f, 0.5f);
    ActorFollower* follower = main->FindFollower(1);
    ASSERT_NE(follower, nullptr);
    EXPECT_FLOAT_EQ(follower->GetBody()->get_MoveSpeed(), 10.0f) << "followers keep pace";
    // 100 + 15 is 115, held to 50 percent, so the speed is 8 x 1.5 = 12. The new bonus reaches the
    // body and its follower through ApplyPlayerSpeed.
    player->SetMoveBonus(100);
    main->ApplyPlayerSpeed();
    EXPECT_FLOAT_EQ(main->GetMoveSpeed(), 12.0f) << "clamped";
    EXPECT_FLOAT_EQ(follower->GetBody()->get_MoveSpeed(), 12.0f);

    // In a party the player's body comes without followers.
    manager->RemoveActor(kPlayer);
    Frame();
    // The party state is set before the same record is added again, because the choice to leave
    // the followers out is made while the actor is being set up.
    PartyMgr::get_Instance()->SetState(PartyMgr::kGrouped);
    manager->AddActor(record);
    Deliver();
    SceneActor* grouped = manager->GetActor(kPlayer);
    ASSERT_TRUE(grouped->HasBody());
    EXPECT_EQ(grouped->FindFollower(1), nullptr);
    EXPECT_EQ(grouped->GetState(), SceneActor::kComplete);
}

namespace
{
// A function-local static, since the staging hook is a plain function without a place for state of
// its own.
int& IntroStagings()
{
    static int s_Count = 0;
    return s_Count;
}
void CountIntroStaging()
{
    ++IntroStagings();
}
} // namespace

TEST_F(SceneActorTest, TheMainActorOfTheIntroSceneIsStagedOthersAreNot)
{
    IntroStagings() = 0;
    // The counting function takes the place of the real staging, so the test sees whether it was
    // asked for without running it. Install puts the real one back at the end.
    SceneActorMgr::SetIntroStaging(&CountIntroStaging);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint16_t map = player->GetMapId();
    struct Case
    {
        uint16_t map;
        bool introDone;
        int stagings;
    } cases[] = {{999, false, 1}, {999, true, 0}, {998, false, 0}};
    for (const Case& c : cases)
    {
        IntroStagings() = 0;
        player->SetMapId(c.map);
        player->SetFlag(1996, c.introDone);
        manager->BecomeMainActor(actor);
        EXPECT_EQ(IntroStagings(), c.stagings) << c.map << " " << c.introDone;
    }
    player->SetFlag(1996, false);
    player->SetMapId(map);
    IntroStaging::Install();
    // The staged-out cases pointed the scene's follow camera at the actor.
    SceneMgr::DestroyInstance();
}

// A body with the trigger flag arrives with its two proximity triggers: the player-tagged
// kinematic capsule standing on it (its extra object) and the wider zone whose reporter it keeps;
// a zone child already under the body is reused. Without the flag it gets neither.
TEST_F(SceneActorTest, ABodyWithTheTriggerFlagArrivesWithItsProximityTriggers)
{
    // Stands in for the loader: it puts a given body into a result and hands that to a new actor.
    // The triggers are made when the body is attached, so the flag has to be on the body before
    // this is called.
    const auto deliver = [this](ActorBody* target, int32_t id) {
        auto* arriving = Runtime::New<SceneActor>(id, nullptr);
        manager->KeepActor(arriving);
        auto* result = Runtime::New<BodyLoadResult>();
        result->Body = target;
        arriving->AttachBody(result);
    };
    ActorBody* plain = Track(ActorBody::CreateObject())->GetComponent<ActorBody>();
    deliver(plain, 70);
    EXPECT_EQ(plain->GetExtraObject(), nullptr);
    EXPECT_EQ(plain->GetExtraComponent(), nullptr);

    ActorBody* flagged = Track(ActorBody::CreateObject())->GetComponent<ActorBody>();
    flagged->SetTriggerFlag(true);
    // The zone object is placed under the body beforehand, so that the check on the reporter's
    // object can tell a reused child from a new one.
    NuvraEngine::GameObject* zone = NewObject(SceneActor::kProximityObjectName);
    zone->get_transform()->SetParent(flagged->get_CachedTransform(), false);
    deliver(flagged, 71);

    NuvraEngine::GameObject* trigger = flagged->GetExtraObject();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->get_transform()->get_parent(), flagged->get_CachedTransform());
    EXPECT_TRUE(trigger->CompareTag(System::String::NewUtf8(SceneTrigger::kPlayerTag)));
    ASSERT_NE(trigger->GetComponent<NuvraEngine::Rigidbody>(), nullptr);
    auto* capsule = trigger->GetComponent<NuvraEngine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->get_isTrigger());
    EXPECT_FLOAT_EQ(capsule->get_height(), 3.0f);
    EXPECT_FLOAT_EQ(capsule->get_radius(), 0.7f);
    // With a height of 3 and its centre at 1.5 the capsule begins at the body's origin and reaches
    // up from there.
    EXPECT_EQ(capsule->get_center(), (Vector3{0, 1.5f, 0}));

    auto* reporter = Runtime::As<TagTriggerReporter>(flagged->GetExtraComponent());
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->get_gameObject(), zone) << "the zone already under the body";
    auto* wide = zone->GetComponent<NuvraEngine::CapsuleCollider>();
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->get_isTrigger());
    // A capsule lower than twice its radius is a sphere, so the height of 0 gives one of radius
    // 4.5; its centre at 4.5 makes it touch the ground at the body's origin.
    EXPECT_FLOAT_EQ(wide->get_height(), 0.0f);
    EXPECT_FLOAT_EQ(wide->get_radius(), 4.5f);
    EXPECT_EQ(wide->get_center(), (Vector3{0, 4.5f, 0}));
}

// Message 2/26 gives a present actor its new codes, except while the scene's map type has an
// appearance rule, which keeps the looks it gave the actors.
TEST_F(SceneActorTest, AnActorUpdateIsIgnoredWhileTheScenesAppearanceRuleHolds)
{
    // Writes a whole update for actor 42 with the fields in the order the handler reads them, so a
    // change to the message's layout has to be made here too. Only the first of the three codes
    // varies.
    const auto update = [](uint32_t code) {
        FrameWriter body;
        body.PutUInt32(42).PutText(u"Ada").PutInt32(0).PutSingle(1.0f).PutSingle(2.0f).PutInt32(0);
        body.PutUInt32(code).PutUInt32(0).PutUInt32(0).PutText(u"").PutUInt16(0).PutUInt16(0);
        Packet packet = HandlerPacket(2, 26, body.Body());
        SceneActorHandlers::OnUpdate(packet);
    };
    // The update reads the body row of its code: an actor table without rows (row 0 is skipped).
    DataMgr::get_Instance()->StoreActorRows(System::ArrayOf<ActorRow>::New(1));
    // A new scene manager has no appearance rule, so the first update is taken and leaves 7 as the
    // value the second one must not change.
    SceneMgr::DestroyInstance();
    update(7);
    ASSERT_NE(actor->GetBodyCodes(), nullptr);
    EXPECT_EQ(actor->GetBodyCodes()->At(0), 7u);

    MapSceneRow row{};
    row.value8 = 1;
    // The record has to be set before the rule is loaded, because the rule is chosen from it.
    SceneMgr::get_Instance()->SetMapTypeRecord(row);
    SceneMgr::get_Instance()->LoadAppearanceRule();
    update(9);
    EXPECT_EQ(actor->GetBodyCodes()->At(0), 7u) << "ignored under the rule";
    SceneMgr::DestroyInstance();
}
