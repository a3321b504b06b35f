// Path requests: answered from the kit's update only, with the cell centres of the path from the
// walkable cells nearest the two points; errors for points outside the graph, no graph or no
// active instance; cancelled requests and requests made inside a callback.
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/kits/pathfinding/Seeker.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"
#include "tools/pathfinding/MazeGraph.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Pathfinding::GridPoint;
using Pathfinding::OnPathDelegate;
using Pathfinding::Path;
using Pathfinding::Seeker;

// Holds the answers in the order the callbacks ran. The callbacks are free functions with no
// fixture at hand, so the list is shared by all tests here, and the fixture empties it before and
// after each one.
std::vector<Path*>& Answers()
{
    static std::vector<Path*> answers;
    return answers;
}

void Record(Path* path)
{
    Answers().push_back(path);
}

// Must be set before RecordAndAskAgain runs, which uses it unchecked.
Seeker* s_Again = nullptr;
// Runs inside UpdatePaths and queues another request from there. That request has no callback, so
// Answers grows by one although two requests end up answered.
void RecordAndAskAgain(Path* path)
{
    Answers().push_back(path);
    s_Again->StartPath({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, nullptr);
}

void Fail(Path*)
{
    Runtime::ThrowInvalidOperation("broken callback");
}

// The function is a template argument, so each one gets its own instantiation. The cast fits
// because the delegate is made with the class of OnPathDelegate.
template <auto F>
OnPathDelegate* Callback()
{
    return static_cast<OnPathDelegate*>(System::Delegate::Of<F>(Runtime::ClassOf<OnPathDelegate>(), nullptr));
}

class SeekerTest : public testing::Test
{
protected:
    // The grid is 4 x 3 cells of side 1 from the origin, with (1, 1) and (2, 1) blocked. Expected
    // centres therefore lie at halves.
    SeekerTest()
    {
        Answers().clear();
        const std::vector<uint8_t> bytes = MazeGraph::BytesFromText("....\n.##.\n....\n");
        path.get_data().DeserializeGraphs(bytes.data(), static_cast<int32_t>(bytes.size()));
        AstarPath::set_active(&path);
        seeker = Runtime::New<Seeker>();
    }
    // The order matters. Requests still queued are answered while the instance is active and
    // before the list is cleared, since their callbacks may add to it. The active pointer is
    // dropped before the member it points to is destroyed.
    ~SeekerTest() override
    {
        AstarPath::UpdatePaths();
        AstarPath::set_active(nullptr);
        Answers().clear();
    }

    // Plain float lists compare whole and exactly with EXPECT_EQ; halves have exact float values,
    // so no tolerance is needed.
    static std::vector<std::vector<float>> Points(const Path* answer)
    {
        std::vector<std::vector<float>> points;
        for (int32_t i = 0; i < answer->GetPointCount(); ++i)
        {
            const GridPoint point = answer->GetPoint(i);
            points.push_back({point.x, point.y, point.z});
        }
        return points;
    }

    AstarPath path;
    Seeker* seeker = nullptr;
};
} // namespace

TEST_F(SeekerTest, AnswersComeFromTheUpdateWithCellCentresFromTheNearestWalkableCells)
{
    // Start inside the blocked cell (1, 1): snapped to (1, 0); end at (3.9, 1.2) in cell (3, 1).
    Path* request = seeker->StartPath({1.2f, 0, 1.7f}, {3.9f, 0, 1.2f}, Callback<&Record>());
    EXPECT_EQ(seeker->GetCurrentPath(), request);
    EXPECT_EQ(AstarPath::GetQueuedCount(), 1);
    EXPECT_TRUE(Answers().empty()) << "never answered at the request";

    EXPECT_EQ(AstarPath::UpdatePaths(), 1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0], request);
    EXPECT_FALSE(request->get_error());
    EXPECT_EQ(request->GetState(), Path::kAnswered);
    EXPECT_TRUE(seeker->IsDone());
    // (2, 0) to (3, 1) would cut the corner of the blocked (2, 1).
    EXPECT_EQ(Points(request), (std::vector<std::vector<float>>{
                                   {1.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, {3.5f, 0, 1.5f}}));
    // The answered request has left the queue, so a second update finds nothing and calls nobody
    // twice.
    EXPECT_EQ(AstarPath::UpdatePaths(), 0);
}

TEST_F(SeekerTest, ErrorsAnswerWithTheFlagAndNoPoints)
{
    // The grid covers x from 0 up to 4 and z from 0 up to 3, far edges excluded, so z = 3.0 is
    // already outside. 1e30 is too large for any int32_t cell index.
    struct Case
    {
        const char* what;
        GridPoint start;
        GridPoint end;
    };
    const Case cases[] = {
        {"start outside", {-0.1f, 0, 0.5f}, {3.5f, 0, 2.5f}},
        {"end outside", {0.5f, 0, 0.5f}, {3.5f, 0, 3.0f}},
        {"far outside", {1e30f, 0, 0}, {0.5f, 0, 0.5f}},
    };
    for (const Case& each : cases)
    {
        Answers().clear();
        Path* request = seeker->StartPath(each.start, each.end, Callback<&Record>());
        AstarPath::UpdatePaths();
        // A failed request still calls back, exactly once; the caller learns of the failure from
        // the flag.
        ASSERT_EQ(Answers().size(), 1u) << each.what;
        EXPECT_TRUE(request->get_error()) << each.what;
        EXPECT_EQ(request->GetPointCount(), 0) << each.what;
    }

    // No active instance, then an instance without graphs.
    Answers().clear();
    // Queue and update are static, so a request can be made and answered, with an error, while no
    // instance is active.
    AstarPath::set_active(nullptr);
    Path* none = seeker->StartPath({0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, Callback<&Record>());
    AstarPath::UpdatePaths();
    EXPECT_TRUE(none->get_error());
    AstarPath empty;
    AstarPath::set_active(&empty);
    Path* noGraph = seeker->StartPath({0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, Callback<&Record>());
    AstarPath::UpdatePaths();
    EXPECT_TRUE(noGraph->get_error());
    EXPECT_EQ(Answers().size(), 2u);
    // The local instance dies at the end of this body, before the fixture's destructor runs one
    // more update, so it must not stay active.
    AstarPath::set_active(&path);
}

TEST_F(SeekerTest, CancelledRequestsNeverCallBackAndCallbackRequestsWaitAFrame)
{
    seeker->StartPath({0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, Callback<&Record>());
    // Cancelling makes the seeker done at once, without waiting for an update.
    seeker->CancelCurrentPathRequest();
    EXPECT_TRUE(seeker->IsDone());
    EXPECT_EQ(AstarPath::UpdatePaths(), 0);
    EXPECT_TRUE(Answers().empty());

    s_Again = Runtime::New<Seeker>();
    seeker->StartPath({0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, Callback<&RecordAndAskAgain>());
    // The update answers only what was queued when it began. If it ran until the queue was empty
    // it would return 2 here, and a callback that always asks again would keep it from ending.
    EXPECT_EQ(AstarPath::UpdatePaths(), 1);
    EXPECT_EQ(Answers().size(), 1u);
    EXPECT_EQ(AstarPath::GetQueuedCount(), 1) << "the callback's request waits for the next update";
    EXPECT_FALSE(s_Again->IsDone());
    EXPECT_EQ(AstarPath::UpdatePaths(), 1);
    EXPECT_TRUE(s_Again->IsDone());
    s_Again = nullptr;
}

TEST_F(SeekerTest, AFailingCallbackIsLoggedAndTheNextRequestIsStillAnswered)
{
    AstarPath::SetErrorHandler([](const char*) {});
    // The count carries on across tests, so only the difference is checked.
    const int64_t errors = AstarPath::GetErrorCount();
    seeker->StartPath({0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, Callback<&Fail>());
    Seeker* other = Runtime::New<Seeker>();
    Path* second = other->StartPath({0.5f, 0, 0.5f}, {0.5f, 0, 2.5f}, Callback<&Record>());
    // The request whose callback threw still counts as answered. The second path runs down the
    // open column x = 0, giving three points.
    EXPECT_EQ(AstarPath::UpdatePaths(), 2);
    EXPECT_EQ(AstarPath::GetErrorCount(), errors + 1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0], second);
    EXPECT_EQ(second->GetPointCount(), 3);
    AstarPath::SetErrorHandler(nullptr);
}
