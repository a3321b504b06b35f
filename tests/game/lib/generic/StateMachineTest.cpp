/*
 * Checks a state machine whose states are looked up by an enum key or by a managed string. Each
 * state appends a hook letter and its own name to one shared string, so a whole run can be
 * compared at once. A test has to store its machine in s_Machine before any hook runs, because the
 * states compare the machine they are given with it.
 */
#include "game/lib/generic/StateMachine.h"

#include "game/lib/generic/IState.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
enum class Phase : int32_t
{
    Idle = 0,
    Walk = 1,
    Unused = 2,
};

// Logs its hooks as "<hook><name>": e enter, u update, x exit; checks it got its machine.
std::string s_Hooks;
StateMachineCore* s_Machine = nullptr;

class LoggingState final : public System::Object, public IState
{
public:
    void OnEnter(StateMachineCore* machine) override { Note('e', machine); }
    void OnUpdate(StateMachineCore* machine) override { Note('u', machine); }
    void OnExit(StateMachineCore* machine) override { Note('x', machine); }

    char name = '?';

private:
    void Note(char hook, StateMachineCore* machine)
    {
        s_Hooks += hook;
        // A '!' in place of the name marks a hook that was given some other machine.
        s_Hooks += machine == s_Machine ? name : '!';
    }
};

LoggingState* State(char name)
{
    LoggingState* state = Runtime::New<LoggingState>();
    state->name = name;
    return state;
}

class StateMachineTest : public testing::Test
{
protected:
    StateMachineTest()
    {
        // The fixture is constructed anew for each test, but the enum and the class are registered
        // only once per process.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterEnum<Phase>(GenericTestImage(), "Tests", "Phase",
                                         {{"Idle", Phase::Idle}, {"Walk", Phase::Walk}, {"Unused", Phase::Unused}});
            RegisterTestClass<LoggingState>("LoggingState");
        }
        s_Hooks.clear();
    }
};
} // namespace

TEST_F(StateMachineTest, ChangesLeaveTheCurrentStateAndEnterTheNext)
{
    auto* machine = Runtime::New<StateMachine<Phase>>();
    s_Machine = machine;
    LoggingState* idle = State('i');
    machine->AddState(Phase::Idle, idle);
    machine->AddState(Phase::Walk, State('w'));
    // A key already in use raises, and the first state stays: the log below shows w and no v.
    EXPECT_THROW(machine->AddState(Phase::Walk, State('v')), System::ArgumentException*);

    // No state is current yet, so Update calls no hook, and an unregistered key leaves the current
    // state null.
    machine->Update();
    machine->ChangeState(Phase::Unused);
    EXPECT_EQ(machine->get_Current(), nullptr);
    machine->ChangeState(Phase::Idle);
    machine->Update();
    machine->ChangeState(Phase::Walk);
    // An unregistered key keeps the current state and calls no hook.
    machine->ChangeState(Phase::Unused);
    machine->Update();
    // The current key leaves and re-enters.
    machine->ChangeState(Phase::Walk);
    // In pairs: ei enters idle, ui updates it, xi and ew change to walk, uw updates it, xw and ew
    // leave and re-enter it.
    EXPECT_EQ(s_Hooks, "eiuixiewuwxwew");
    machine->ChangeState(Phase::Idle);
    EXPECT_EQ(machine->get_Current(), static_cast<IState*>(idle));
}

TEST_F(StateMachineTest, ANullClassKeyLeavesTheCurrentState)
{
    auto* machine = Runtime::New<StateMachine<System::String*>>();
    s_Machine = machine;
    // With no current state a null key raises. Further down, with "open" current, the same call
    // leaves that state and enters none.
    EXPECT_THROW(machine->ChangeState(nullptr), System::NullReferenceException*);
    machine->AddState(System::String::NewUtf8("open"), State('o'));
    // Keys compare by value.
    machine->ChangeState(System::String::NewUtf8("open"));
    machine->ChangeState(nullptr);
    machine->Update();
    // The last Update adds nothing, since no state is current after xo.
    EXPECT_EQ(s_Hooks, "eoxo");
    EXPECT_EQ(machine->get_Current(), nullptr);
}
