// State machine behaviour messages through the script bridge: the ranges found per (state, layer)
// key, the three- and four-parameter state methods, a raising behaviour next to one that
// completes, the unknown message ID warned once per behaviour, and a sender that goes invalid.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/modules/animation/StateMachineBehaviourMessages.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingManager.h"
#include "tests/engine/modules/animation/api/AnimationApiScripts.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Sends state messages through a context whose sender is a stub filled by hand, and reads what the
// behaviours logged. A (state, layer) key leads to a range, the range to a run of entries in the
// index list, each entry to a position in the sender's list of instance IDs, and the ID to the
// script method. In these tests a send answers true when at least one call completed, and false
// when there is no range or no call completes.
size_t CountMessagesContaining(const LogCapture& log, const std::string& part)
{
    size_t n = 0;
    // The comparison adds 0 or 1, so a message that contains the text twice still counts once.
    for (const CapturedMessage& m : log.Messages())
        n += m.text.find(part) != std::string::npos;
    return n;
}

class TestSender final : public IStateMachineBehaviourSender
{
public:
    // With invalidAfter at 1, the first check passes (0 >= 1 is false) and raises `checks` to 1,
    // and the second fails. While invalidAfter is negative the counter is not touched, so sends
    // made before it is set use up none of the allowance.
    bool IsValid() override
    {
        if (invalidAfter >= 0 && checks++ >= invalidAfter)
            return false;
        return true;
    }
    bool HasBehaviours() override { return !behaviours.empty(); }
    const std::vector<int32_t>& GetBehaviours() override { return behaviours; }
    const StateMachineBehaviourVectorDescription* GetBehaviourVectorDescription() override { return &description; }

    std::vector<int32_t> behaviours;
    StateMachineBehaviourVectorDescription description;
    int invalidAfter = -1;
    int checks = 0;
};

class StateMachineBehaviourTest : public testing::Test
{
protected:
    StateMachineBehaviourTest()
    {
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        StateLogger::Log().clear();
        // The context is given the sender's address, so both must stay where they are for the
        // whole test.
        context.SetBehaviourMessageSender(&sender);
    }
    ~StateMachineBehaviourTest() override
    {
        // The sender holds only IDs, so the fixture owns the behaviours and destroys them while
        // the scripting manager is still installed.
        for (Nuvra::MonoBehaviour* behaviour : m_Behaviours)
            DestroySingleObject(behaviour);
        SetScriptingManager(nullptr);
    }
    // Behaviours are numbered in the order of these calls: the first gets position 0 in the
    // sender's list and the second position 1. The index lists in the tests refer to these
    // positions.
    int32_t AddLogger()
    {
        ScriptingClassPtr klass = GetScriptingClass(OpenScriptingImage("AnimationApiTests"), "Tests", "StateLogger");
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Nuvra::Object::AllocateAndAssignInstanceID(behaviour);
        behaviour->AssignScriptForClass(klass);
        m_Behaviours.push_back(behaviour);
        sender.behaviours.push_back(behaviour->GetInstanceID());
        return behaviour->GetInstanceID();
    }

    // Declared before the context that points at it, and therefore destroyed after it.
    TestSender sender;
    StateMachineBehaviourContext context;

private:
    ScriptingManager m_Scripting;
    std::vector<Nuvra::MonoBehaviour*> m_Behaviours;
};
} // namespace

TEST_F(StateMachineBehaviourTest, RangesByStateAndLayer)
{
    // Each entry is {{state, layer}, {start, count}}, listed by state and then by layer.
    // 0x80000000 stands last because it is the largest of the states as an unsigned number; read
    // as signed it would be negative and belong before 5.
    sender.description.m_StateMachineBehaviourRanges = {
        {{5, 0}, {0, 1}}, {{5, 1}, {1, 2}}, {{9, -1}, {3, 1}}, {{0x80000000u, 0}, {4, 1}}};
    const auto range = [&](uint32_t state, int32_t layer)
    {
        const StateRange r = FindBehaviourRange(sender.description, StateKey{state, layer});
        return std::make_pair(r.m_StartIndex, r.m_Count);
    };
    EXPECT_EQ(range(5, 0), std::make_pair(0u, 1u));
    EXPECT_EQ(range(5, 1), std::make_pair(1u, 2u)) << "same state, its own layer";
    EXPECT_EQ(range(9, -1), std::make_pair(3u, 1u));
    EXPECT_EQ(range(0x80000000u, 0), std::make_pair(4u, 1u)) << "state IDs compare unsigned";
    // A missing key gives a count of 0, whether the state is known on other layers or not at all.
    // The count is what tells, since a start of 0 also belongs to the real range of (5, 0).
    EXPECT_EQ(range(5, 2), std::make_pair(0u, 0u));
    EXPECT_EQ(range(7, 0), std::make_pair(0u, 0u));
}

TEST_F(StateMachineBehaviourTest, MessagesReachTheBehavioursOfTheState)
{
    AddLogger();
    AddLogger();
    // State 42 on layer 1: both behaviours; index 7 is stale.
    sender.description.m_StateMachineBehaviourRanges = {{{42, 1}, {0, 3}}};
    // The range covers all three entries. 0 and 1 lead to the two loggers, while 7 lies past the
    // end of a list of two and has to be skipped without ending the run, or the second logger
    // would stay silent.
    sender.description.m_StateMachineBehaviourIndices = {0, 7, 1};
    AnimatorStateInfo state;
    state.m_FullPathID = 42;
    state.m_NormalizedTime = 0.25f;

    EXPECT_FALSE(SendStateMessage(context, state, 0, quorvin::kStateEnter)) << "no range on layer 0";
    EXPECT_TRUE(StateLogger::Log().empty());

    EXPECT_TRUE(SendStateMessage(context, state, 1, quorvin::kStateEnter));
    EXPECT_EQ(StateLogger::Log(), (std::vector<std::string>{"enter 1 42", "enter 1 42"}));
    StateLogger::Log().clear();
    EXPECT_TRUE(SendStateMessage(context, state, 1, quorvin::kStateUpdate));
    EXPECT_EQ(StateLogger::Log(), (std::vector<std::string>{"update 1 0.25 no playable", "update 1 0.25 no playable"}))
        << "the fourth parameter gets the controller playable's script object (none for a native one)";

    StateLogger::Log().clear();
    {
        LogCapture log;
        // Two log lines next to a false result mean that each exit method logged before it raised,
        // and that the first exception did not keep the second behaviour from its turn.
        EXPECT_FALSE(SendStateMessage(context, state, 1, quorvin::kStateExit)) << "every call raised";
        EXPECT_EQ(StateLogger::Log().size(), 2u) << "the second behaviour still ran";
    }
    {
        LogCapture log;
        // The range is found as before, so both behaviours are reached and each gives its own
        // warning; with no call made, the result is false.
        EXPECT_FALSE(SendStateMessage(context, state, 1, 3));
        EXPECT_EQ(CountMessagesContaining(log, "Unknow Message ID: 3"), 2u) << "once per behaviour";
    }

    // A sender that turns invalid stops before the next behaviour.
    StateLogger::Log().clear();
    // `checks` is still 0 here, so exactly one check passes. The first behaviour runs, and the
    // check ahead of the second one fails.
    sender.invalidAfter = 1;
    // Still true, because one call had completed before the sender became invalid.
    EXPECT_TRUE(SendStateMessage(context, state, 1, quorvin::kStateEnter));
    EXPECT_EQ(StateLogger::Log().size(), 1u);
}

TEST_F(StateMachineBehaviourTest, StateMachineMessagesCarryThePathHash)
{
    AddLogger();
    sender.description.m_StateMachineBehaviourRanges = {{{77, 0}, {0, 1}}};
    sender.description.m_StateMachineBehaviourIndices = {0};
    // The logged line has the path hash but no layer, unlike the state messages above.
    context.SendStateMachineMessage(77, 0, quorvin::kStateMachineEnter);
    EXPECT_EQ(StateLogger::Log(), std::vector<std::string>{"machine enter 77"});
    // A method the script class does not have counts as not completed, so the answer is the same
    // as for a state without a range.
    EXPECT_FALSE(SendStateMachineMessage(context, 77, 0, quorvin::kStateMachineExit)) << "not implemented: skipped";
}
