// Playable nodes, their ports and weights, the graph walk's topology hash, and the pool of port
// records.
#include "engine/modules/animation/director/Playable.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

TEST(PlayableGraphTest, PortsGrowAndConnect)
{
    Playable node;
    EXPECT_EQ(node.GetOutputs().size(), 1u);
    EXPECT_EQ(node.GetOutputs()[0].playable, nullptr);
    EXPECT_TRUE(node.GetInputs().empty());
    EXPECT_FLOAT_EQ(node.GetInputWeight(0), -1.0f);
    EXPECT_DOUBLE_EQ(node.GetTime(), 0.0);

    // Three appends stay in class 0; the fourth moves the ports into a record of 8 first.
    Playable inputs[4];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Playable::Connect(&inputs[i], &node, -1, -1));
    EXPECT_EQ(node.GetSizeClass(), 0u);
    ASSERT_TRUE(Playable::Connect(&inputs[3], &node, -1, -1));
    EXPECT_EQ(node.GetSizeClass(), 1u);
    ASSERT_EQ(node.GetInputs().size(), 4u);
    for (const PlayableConnection& port : node.GetInputs())
        EXPECT_FLOAT_EQ(port.weight, 1.0f);
    EXPECT_EQ(inputs[2].GetOutputs()[0].playable, &node);

    // An occupied output port refuses another node; a failing output leaves the new input.
    Playable other;
    LogCapture log;
    EXPECT_FALSE(Playable::Connect(&inputs[0], &other, 0, -1));
    EXPECT_EQ(CountMessages(log, "Cannot connect output 0, it is already connected, the tree topology will be invalid. "
                                 "Disconnect it first"),
              1u);
    EXPECT_EQ(other.GetInputs().size(), 1u);
    EXPECT_FALSE(inputs[0].SetOutput(&other, 3));
    EXPECT_EQ(CountMessages(log, "attempting to explicitely set an output connection to a non-existing port"), 1u);
    // A root bound to a player gives its port 0 away without a message.
    Playable root;
    ASSERT_TRUE(Playable::Connect(&root, kPlayerOutputMarker, -1, -1));
    EXPECT_EQ(root.GetOutputs()[0].playable, kPlayerOutputMarker);
    EXPECT_TRUE(root.SetOutput(&other, 0));

    // Disconnecting keeps the port and its weight; the old input's output is free again.
    node.SetInputWeight(1, 0.25f);
    node.DisconnectInput(1);
    ASSERT_EQ(node.GetInputs().size(), 4u);
    EXPECT_EQ(node.GetInputs()[1].playable, nullptr);
    EXPECT_FLOAT_EQ(node.GetInputWeight(1), 0.25f);
    EXPECT_EQ(inputs[1].GetOutputs()[0].playable, nullptr);
    node.DisconnectInput(9);
    EXPECT_EQ(CountMessages(log, "Attempt to disconnect invalid input (9)"), 1u);
    node.SetInputWeight(0, -0.5f);
    node.SetInputWeight(7, 1.0f);
    EXPECT_FLOAT_EQ(node.GetInputWeight(0), 1.0f);
}

TEST(PlayableGraphTest, TopologyHashFollowsConnectionsNotWeights)
{
    Playable root, a, b;
    Playable::Connect(&a, &root, -1, -1);
    Playable::Connect(&b, &root, -1, -1);
    FrameData frame;
    bool canProcessInJob = false;
    const uint64_t first = RunPrepareFramePass(&root, frame, canProcessInJob);
    EXPECT_TRUE(canProcessInJob) << "native nodes only";
    root.SetInputWeight(0, 0.5f);
    EXPECT_EQ(RunPrepareFramePass(&root, frame, canProcessInJob), first) << "weights take no part";
    root.DisconnectInput(1);
    const uint64_t disconnected = RunPrepareFramePass(&root, frame, canProcessInJob);
    EXPECT_NE(disconnected, first);
    root.SetInput(&b, 0);
    EXPECT_NE(RunPrepareFramePass(&root, frame, canProcessInJob), disconnected) << "a moved input changes it";

    // Play states pass down; paused inputs of weight 0 are not walked.
    root.SetPlayState(kPlayStatePaused);
    EXPECT_EQ(b.GetPlayState(), kPlayStatePaused);
}

TEST(PlayableGraphTest, PoolRefillsWhatRanOut)
{
    PlayableConnectionsPool& pool = GetPlayableConnectionsPool();
    pool.Refill();
    std::vector<std::unique_ptr<Playable>> nodes;
    while (pool.GetFree(0) != 0)
        nodes.push_back(std::make_unique<Playable>());
    nodes.push_back(std::make_unique<Playable>()); // made on demand
    const uint32_t created = pool.GetCreated(0);
    pool.Refill();
    EXPECT_EQ(pool.GetFree(0), created) << "as many as were ever created";
    nodes.clear();
}
