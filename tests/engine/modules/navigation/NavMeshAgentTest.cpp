/*
 * Tests the agent on its own, with no crowd running. Fields set by hand go through
 * CheckConsistency and BuildCrowdParams, which turns them and an object scale into crowd
 * parameters, and through TransferFields, whose bytes are compared at fixed offsets and read back.
 * The last test registers agents with a navigation manager and follows the slot index that each
 * agent carries.
 */
#include "engine/modules/navigation/NavMeshAgent.h"

#include "engine/modules/navigation/NavigationManager.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using Nuvra::NavMeshAgent;

namespace
{
struct TestAgent : NavMeshAgent
{
    TestAgent() : NavMeshAgent(kMemBaseObject, kCreateObjectDefault) {}
};

// Returns the agent's stored bytes. The sink writes into the array, so the bytes are copied out
// only after CompleteWriting has reported success.
std::vector<uint8_t> WriteAgent(NavMeshAgent& agent)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferNoFlags);
    writer.GetCursor().Begin(sink);
    agent.TransferFields(writer);
    EXPECT_TRUE(writer.GetCursor().CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
} // namespace

TEST(NavMeshAgentTest, CrowdParametersFromTheScaledComponent)
{
    TestAgent agent;
    // The results fit a radius of 0.5 times 2, the larger horizontal scale, and a height of 2
    // times the y scale of 3.
    NavCrowdAgentParams params = agent.BuildCrowdParams(Vector3f(2.0f, 3.0f, 0.5f));
    EXPECT_FLOAT_EQ(params.radius, 1.0f);
    EXPECT_FLOAT_EQ(params.height, 6.0f);
    EXPECT_EQ(params.priority, 49);
    EXPECT_EQ(params.behaviourFlags, 0xF);
    EXPECT_EQ(params.avoidanceQuality, 4);
    EXPECT_EQ(params.includeMask, 0xFFFFFFFFu);
    // Turning both settings off takes the bits 0x5 out of the behaviour flags, so 0xF becomes 0xA.
    // The avoidance quality follows the type down to 0.
    agent.m_ObstacleAvoidanceType = 0;
    agent.m_AutoBraking = false;
    // A mirrored object has a negative scale, which must not turn the radius negative.
    params = agent.BuildCrowdParams(Vector3f(-1.0f, 0.0f, 1.0f));
    EXPECT_EQ(params.behaviourFlags, 0xA);
    EXPECT_EQ(params.avoidanceQuality, 0);
    EXPECT_FLOAT_EQ(params.height, 1e-5f); // a flattened object keeps a minimal height
    EXPECT_FLOAT_EQ(params.radius, 0.5f);
}

TEST(NavMeshAgentTest, ConsistencyClampsAndReplacesNonFiniteValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        float value;
        int32_t priority;
        float speed, radius, acceleration;
        int32_t expectedPriority;
    };
    // Speed has a floor of 0 and a ceiling of 1e15, so 2e15 is cut. Radius and height have a floor
    // of 1e-5 and acceleration one of 0, and both let 2e15 through. Infinity takes the ceiling
    // where there is one and otherwise falls to the floor, as NaN does.
    const Case cases[] = {
        {"negative", -3.0f, -4, 0.0f, 1e-5f, 0.0f, 0},
        {"too large", 2e15f, 140, 1e15f, 2e15f, 2e15f, 99},
        {"NaN", nan, 50, 0.0f, 1e-5f, 0.0f, 50},
        {"infinite", inf, 50, 1e15f, 1e-5f, 0.0f, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestAgent agent;
        // One value goes into all the float fields, so each row checks them together. Height
        // shares the expected value of the radius because both have the same floor.
        agent.m_Speed = agent.m_Radius = agent.m_Height = agent.m_Acceleration = agent.m_AngularSpeed = c.value;
        agent.m_StoppingDistance = agent.m_BaseOffset = c.value;
        agent.m_AvoidancePriority = c.priority;
        agent.CheckConsistency();
        EXPECT_EQ(agent.m_AvoidancePriority, c.expectedPriority);
        EXPECT_EQ(agent.m_Speed, c.speed);
        EXPECT_EQ(agent.m_Radius, c.radius);
        EXPECT_EQ(agent.m_Height, c.radius);
        EXPECT_EQ(agent.m_Acceleration, c.acceleration);
        EXPECT_TRUE(std::isfinite(agent.m_BaseOffset));
        // With a scale of 1 the parameters come straight from the repaired fields, so a non-finite
        // value left behind would show up here.
        const NavCrowdAgentParams params = agent.BuildCrowdParams(Vector3f(1, 1, 1));
        EXPECT_TRUE(std::isfinite(params.radius) && std::isfinite(params.maxSpeed) &&
                    std::isfinite(params.maxAcceleration) && std::isfinite(params.stoppingDistance));
    }
}

TEST(NavMeshAgentTest, StoredLayoutRoundTrips)
{
    TestAgent agent;
    agent.m_Radius = 0.75f;
    agent.m_AvoidancePriority = 12;
    agent.m_AutoRepath = false;
    agent.m_WalkableMask = 5;
    agent.m_ObstacleAvoidanceType = 2;
    const std::vector<uint8_t> bytes = WriteAgent(agent);
    // Behaviour's part, then 6 words, 3 bools padded to 4, 4 words.
    TestAgent plain;
    // The agent's own fields take 24 + 4 + 16 = 44 bytes. What remains is the base part, whose
    // size the test therefore need not know.
    const size_t base = WriteAgent(plain).size() - (6 * 4 + 4 + 4 * 4);
    ASSERT_EQ(bytes.size(), base + 6 * 4 + 4 + 4 * 4);
    int32_t priority = 0;
    // The priority is the fourth word of the agent's own part, hence offset 12.
    std::memcpy(&priority, bytes.data() + base + 12, 4);
    EXPECT_EQ(priority, 12);
    // The bools start after six words, at 24, one byte each; this is the third.
    EXPECT_EQ(bytes[base + 24 + 2], 0); // m_AutoRepath

    TestAgent back;
    MemoryCacheReader source(bytes.data(), bytes.size());
    StreamReadTransfer reader(kTransferNoFlags);
    reader.GetCursor().Begin(source, 0, bytes.size());
    back.TransferFields(reader);
    EXPECT_EQ(back.m_Radius, 0.75f);
    EXPECT_EQ(back.m_AvoidancePriority, 12);
    EXPECT_FALSE(back.m_AutoRepath);
    EXPECT_EQ(back.m_WalkableMask, 5u);
    EXPECT_EQ(back.m_ObstacleAvoidanceType, 2);
}

TEST(NavMeshAgentTest, RegistryRemovalMovesTheLastAgent)
{
    Nuvra::NavigationManager manager;
    TestAgent a, b, c;
    manager.RegisterAgent(a, a.ManagerIndex());
    manager.RegisterAgent(b, b.ManagerIndex());
    manager.RegisterAgent(c, c.ManagerIndex());
    EXPECT_EQ(c.ManagerIndex(), 2);
    // The agents hold slots 0, 1 and 2. Removing slot 1 moves the last agent, c, into the gap and
    // rewrites its index from 2 to 1, while b gets -1. An index kept from before a removal may
    // therefore be stale.
    manager.UnregisterAgent(b.ManagerIndex());
    EXPECT_EQ(b.ManagerIndex(), -1);
    EXPECT_EQ(c.ManagerIndex(), 1);
    EXPECT_EQ(manager.GetAgent(1), &c);
    // Now c is itself the last one, so nothing moves and a stays at 0.
    manager.UnregisterAgent(c.ManagerIndex());
    EXPECT_EQ(a.ManagerIndex(), 0);
    EXPECT_EQ(manager.GetAgentCount(), 1u);
    manager.UnregisterAgent(a.ManagerIndex());
}
