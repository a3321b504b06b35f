// Group movement in formation: the leader's records (starting then moving, nothing for the same
// target, the stop record) and the followers' destinations and speeds from them, driven through
// the event hub.
#include "game/world/actors/FormationMovement.h"

#include "engine/scripting/api/core/Transform.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// Holds the record's fields by value, so what was heard stays as it was when the same record
// object is changed and raised again.
struct Heard
{
    int state;
    Vector3 target;
    float speed;
    float travelTime;
    int mode;
};

std::vector<Heard>& HeardRecords()
{
    // Hear is a free function without access to the fixture, so the list is static. It outlives
    // each test, which is why the fixture clears it on the way in and on the way out.
    static std::vector<Heard> heard;
    return heard;
}

void Hear(System::Object* record)
{
    // The cast result is read at once, so whatever is raised on the hub while this listens has to
    // be a MoveTask.
    auto* task = Runtime::As<MoveTask>(record);
    HeardRecords().push_back({static_cast<int>(task->State), task->Target, task->Speed, task->TravelTime, task->Mode});
}
} // namespace

// A mover that moves nothing: it notes each call as x, y, z, speed and counts the stops. The
// follower's own object therefore stays where the fixture put it, and the expected values below
// rely on that.
class RecordingMover final : public System::Object, public IFormationMover
{
public:
    RecordingMover() {}
    void Move(float x, float y, float z, float speed) override { moves.push_back({x, y, z, speed}); }
    void Stop() override { ++stops; }
    std::vector<std::vector<float>> moves;
    int stops = 0;
    static void RegisterClass(Runtime::ClassBuilder<RecordingMover>&) {}
};

// Has external linkage because main calls it. It has to run after the runtime and its class
// library are up and before a fixture creates a RecordingMover with Runtime::New.
void RegisterRecordingMover()
{
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("ActorsTests.dll");
    Runtime::RegisterClass<RecordingMover, System::Object>(image, "Tests", "RecordingMover");
}

namespace
{
class FormationMovementTest : public SceneTest
{
protected:
    FormationMovementTest()
    {
        RefreshClassTables();
        // The old hub goes first, so the listener added below lands on a fresh instance and
        // records of an earlier test's objects cannot reach this one.
        GameEventHub::DestroyInstance();
        HeardRecords().clear();
        GameEventHub::get_Instance()->AddMoveRecordListener(static_cast<MoveRecordCallback*>(
            System::Delegate::Of<&Hear>(Runtime::ClassOf<MoveRecordCallback>(), nullptr)));
        leaderObject = NewObject("Leader");
        leader = leaderObject->AddComponent<MoveBroadcaster>();
        followerObject = NewObject("Follower");
        // Two units off the leader's line, so the follower's distance and its own position differ
        // visibly from the leader's.
        followerObject->get_transform()->set_position(Vector3{0, 0, -2});
        follower = followerObject->AddComponent<FormationFollower>();
        mover = Runtime::New<RecordingMover>();
    }
    ~FormationMovementTest() override
    {
        GameEventHub::DestroyInstance();
        HeardRecords().clear();
    }

    NuvraEngine::GameObject* leaderObject = nullptr;
    MoveBroadcaster* leader = nullptr;
    NuvraEngine::GameObject* followerObject = nullptr;
    FormationFollower* follower = nullptr;
    RecordingMover* mover = nullptr;
};
} // namespace

TEST_F(FormationMovementTest, TheLeaderPublishesStartingThenMovingAndItsStop)
{
    // Lets the components' start run. The mode and the yaw checked next are set only by then, and
    // a follower with a leader cannot handle a record before it.
    Frame();
    EXPECT_EQ(leader->GetMode(), 2);
    EXPECT_NEAR(leaderObject->get_transform()->get_eulerAngles().y, 90.0f, 1e-3f) << "faces +x";
    leader->MoveTo(0, 0, 10, 5);
    ASSERT_EQ(HeardRecords().size(), 2u);
    EXPECT_EQ(HeardRecords()[0].state, 1);
    EXPECT_EQ(HeardRecords()[1].state, 2);
    EXPECT_EQ(HeardRecords()[0].target, (Vector3{0, 0, 10}));
    EXPECT_FLOAT_EQ(HeardRecords()[0].speed, 5.0f);
    // The distance over the speed: 10 units at speed 5 give 2.
    EXPECT_FLOAT_EQ(HeardRecords()[0].travelTime, 2.0f);
    EXPECT_EQ(HeardRecords()[0].mode, 2);
    EXPECT_NEAR(leaderObject->get_transform()->get_eulerAngles().y, 0.0f, 1e-3f) << "faces the target";

    // Only the speed differs from the call before, so this shows that the target alone decides
    // whether a move is new.
    leader->MoveTo(0, 0, 10, 7);
    EXPECT_EQ(HeardRecords().size(), 2u) << "the same target publishes nothing";
    leader->Stop();
    ASSERT_EQ(HeardRecords().size(), 3u);
    // Apart from being raised at all, the stop record reads like a reset one: target zero, travel
    // time 1 and mode 0, although the leader's own mode is 2.
    EXPECT_EQ(HeardRecords()[2].state, 0);
    EXPECT_EQ(HeardRecords()[2].target, Vector3::zero());
    EXPECT_FLOAT_EQ(HeardRecords()[2].travelTime, 1.0f);
    EXPECT_EQ(HeardRecords()[2].mode, 0);
}

TEST_F(FormationMovementTest, FollowersTakeTheirCellThenKeepStep)
{
    Frame();
    // Set up twice on purpose: a second subscription to the hub would double the moves and stops
    // counted below.
    follower->Setup(1, 2, leaderObject, mover);
    follower->Setup(1, 2, leaderObject, mover);
    // Along +x, member code 2 of layout C stands one cell (2 units) ahead of the leader's target.
    leader->MoveTo(10, 0, 0, 10);
    EXPECT_EQ(follower->GetFollowTarget(), (Vector3{12, 0, 0}));
    // From (0, 0, -2) to (12, 0, 0) is the root of 148, about 12.17. The leader covers 10 units at
    // speed 10, so its travel time is 1 and the follower has to make its longer way in that same
    // time.
    const float expectedSpeed = std::sqrt(12.0f * 12.0f + 2.0f * 2.0f) / 1.0f;
    EXPECT_NEAR(follower->GetFollowSpeed(), expectedSpeed, 1e-4f);
    // MoveTo raises two records, starting and moving, yet the mover gets a single move and a
    // single stop from them.
    ASSERT_EQ(mover->moves.size(), 1u) << "one record, one handling, however often set up";
    EXPECT_EQ((Vector3{mover->moves[0][0], mover->moves[0][1], mover->moves[0][2]}), (Vector3{12, 0, 0}));
    EXPECT_FLOAT_EQ(mover->moves[0][3], follower->GetFollowSpeed());
    EXPECT_EQ(mover->stops, 1) << "the starting record stops first";

    // Placed: own position plus the leader's step; a speed 5 or more off the leader's is capped.
    auto* record = Runtime::New<MoveTask>();
    // Raised by hand, so the leader itself stays at the origin and its step is simply the target,
    // (2, 0, 0). Added to the follower's (0, 0, -2) this gives (2, 0, -2), no longer the formation
    // cell.
    record->State = MoveState::Starting;
    record->Target = Vector3{2, 0, 0};
    record->Speed = 10.0f;
    record->TravelTime = 1.0f;
    GameEventHub::get_Instance()->RaiseMoveRecord(record);
    EXPECT_EQ(follower->GetFollowTarget(), (Vector3{2, 0, -2}));
    // Two units in a travel time of 1 would be speed 2, which is 8 away from the leader's 10, so
    // the limit applies and the result is 15.
    EXPECT_FLOAT_EQ(follower->GetFollowSpeed(), 15.0f) << "2 against the leader's 10";

    // The record still carries target (2, 0, 0) and speed 10. The follower's own position and
    // speed 1 show that neither is taken from a stop record.
    record->State = MoveState::Stopped;
    GameEventHub::get_Instance()->RaiseMoveRecord(record);
    EXPECT_EQ(follower->GetFollowTarget(), (Vector3{0, 0, -2}));
    EXPECT_FLOAT_EQ(follower->GetFollowSpeed(), 1.0f);
}

TEST_F(FormationMovementTest, NoLeaderIgnoresRecordsAndNoStartRaises)
{
    auto* record = Runtime::New<MoveTask>();
    record->State = MoveState::Moving;
    // No frame has run in this test. Without a leader the record is dropped before the handler
    // needs anything that the start sets up, so nothing is raised here.
    follower->Setup(1, 2, nullptr, mover);
    GameEventHub::get_Instance()->RaiseMoveRecord(record);
    EXPECT_TRUE(mover->moves.empty());
    follower->SetLeader(leaderObject);
    // Managed exceptions are thrown as pointers, hence the pointer type.
    EXPECT_THROW(GameEventHub::get_Instance()->RaiseMoveRecord(record), System::NullReferenceException*)
        << "its start has not run";
}

TEST(MoveTaskTest, ANewAndAResetRecordReadTheSame)
{
    auto* record = Runtime::New<MoveTask>();
    auto same = [](const MoveTask* task) {
        return task->Mode == 0 && task->State == MoveState::Stopped && task->Target == Vector3{} && task->Speed == 0.0f &&
               task->TravelTime == 1.0f;
    };
    EXPECT_TRUE(same(record));
    // Each of the five fields gets a value other than its default, so a field that Reset left out
    // would show. The travel time's default is 1, not 0.
    record->Mode = 2;
    record->State = MoveState::Moving;
    record->Target = Vector3{1, 2, 3};
    record->Speed = 4.0f;
    record->TravelTime = 0.5f;
    record->Reset();
    EXPECT_TRUE(same(record));
}
