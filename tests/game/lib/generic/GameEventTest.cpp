#include "game/lib/generic/GameEvent.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using IntEvent = GameEvent<int32_t>;
using IntHandler = GameEventHandler<int32_t>;

// The listeners write what ran (name and argument) into s_Log; the ones that change the event
// during a raise reach it through s_Event.
std::string s_Log;
IntEvent* s_Event = nullptr;
IntHandler* s_Late = nullptr;
IntHandler* s_Self = nullptr;

void Note(char name, int32_t value)
{
    s_Log += name;
    s_Log += std::to_string(value);
}
void ListenA(int32_t value)
{
    Note('a', value);
}
void ListenB(int32_t value)
{
    Note('b', value);
}
void ListenC(int32_t value)
{
    Note('c', value);
}
void AddsLate(int32_t value)
{
    Note('+', value);
    s_Event->AddListener(s_Late);
}
void RemovesItself(int32_t value)
{
    Note('-', value);
    s_Event->RemoveListener(s_Self);
}
void ClearsAll(int32_t value)
{
    Note('x', value);
    s_Event->RemoveAllListeners();
}
void Throws(int32_t value)
{
    Note('!', value);
    Runtime::ThrowInvalidOperation("listener failed");
}

template <auto F>
IntHandler* Handler()
{
    return static_cast<IntHandler*>(System::Delegate::Of<F>(Runtime::ClassOf<IntHandler>(), nullptr));
}

class GameEventTest : public testing::Test
{
protected:
    GameEventTest()
    {
        s_Log.clear();
        s_Event = Runtime::New<IntEvent>();
    }
};

// A listener of a class argument (the target object is the listener's own).
class Receiver final : public System::Object
{
public:
    void Take(Receiver* sender) { last = sender; }
    Receiver* last = nullptr;
};

// An instance listener that logs its own name: a raise must pair each method with its target.
class NamedListener final : public System::Object
{
public:
    void Take(int32_t value) { Note(name, value); }
    char name = '?';
};
} // namespace

TEST_F(GameEventTest, TheSameDelegateIsListedOnceTwoDelegatesOfOneMethodTwice)
{
    IntHandler* a = Handler<&ListenA>();
    s_Event->AddListener(a);
    s_Event->AddListener(a);
    EXPECT_EQ(s_Event->GetListenerCount(), 1);

    // A second delegate for the same method and target is another entry: it runs twice.
    s_Event->AddListener(Handler<&ListenA>());
    EXPECT_EQ(s_Event->GetListenerCount(), 2);
    s_Event->Invoke(7);
    EXPECT_EQ(s_Log, "a7a7");

    // Removal compares by delegate equality: either object takes away one entry.
    s_Event->RemoveListener(Handler<&ListenA>());
    EXPECT_EQ(s_Event->GetListenerCount(), 1);
    s_Event->RemoveListener(Handler<&ListenB>());
    EXPECT_EQ(s_Event->GetListenerCount(), 1);
}

TEST_F(GameEventTest, NullListenersAreAppendedEveryTimeAndSkipped)
{
    s_Event->Invoke(1);
    s_Event->AddListener(nullptr);
    s_Event->AddListener(Handler<&ListenB>());
    s_Event->AddListener(nullptr);
    EXPECT_EQ(s_Event->GetListenerCount(), 3);
    s_Event->Invoke(2);
    EXPECT_EQ(s_Log, "b2");
}

// Listeners registered in order, the raise's log, the log of the next raise.
struct ChangeDuringRaise
{
    const char* name;
    std::vector<IntHandler* (*)()> listeners;
    const char* firstPass;
    const char* secondPass;
};

TEST_F(GameEventTest, ChangesDuringARaise)
{
    const ChangeDuringRaise cases[] = {
        // The listener added in the pass runs at its end, and again next time.
        {"add", {&Handler<&ListenA>, &Handler<&AddsLate>, &Handler<&ListenB>}, "a1+1b1c1", "a2+2b2c2"},
        // The one right after a self-removing listener misses the pass only.
        {"remove self", {&Handler<&ListenA>, &Handler<&RemovesItself>, &Handler<&ListenB>, &Handler<&ListenC>},
         "a1-1c1", "a2b2c2"},
        {"remove all", {&Handler<&ListenA>, &Handler<&ClearsAll>, &Handler<&ListenB>}, "a1x1", ""},
        // A throwing listener ends the pass; the exception reaches the caller.
        {"throw", {&Handler<&ListenA>, &Handler<&Throws>, &Handler<&ListenB>}, "a1!1", "a2!2"},
    };
    for (const ChangeDuringRaise& change : cases)
    {
        SCOPED_TRACE(change.name);
        s_Event = Runtime::New<IntEvent>();
        s_Late = Handler<&ListenC>();
        for (auto make : change.listeners)
        {
            IntHandler* listener = make();
            if (make == &Handler<&RemovesItself>)
                s_Self = listener;
            s_Event->AddListener(listener);
        }
        const bool throws = std::string(change.name) == "throw";
        s_Log.clear();
        if (throws)
            EXPECT_THROW(s_Event->Invoke(1), System::InvalidOperationException*);
        else
            s_Event->Invoke(1);
        EXPECT_EQ(s_Log, change.firstPass);
        s_Log.clear();
        if (throws)
            EXPECT_THROW(s_Event->Invoke(2), System::InvalidOperationException*);
        else
            s_Event->Invoke(2);
        EXPECT_EQ(s_Log, change.secondPass);
    }
}

TEST_F(GameEventTest, AClassArgumentReachesAnInstanceListener)
{
    RegisterTestClass<Receiver>("Receiver");
    using ReceiverHandler = GameEventHandler<Receiver*>;
    auto* event = Runtime::New<GameEvent<Receiver*>>();
    Receiver* receiver = Runtime::New<Receiver>();
    Receiver* sender = Runtime::New<Receiver>();
    event->AddListener(static_cast<ReceiverHandler*>(
        System::Delegate::Of<&Receiver::Take>(Runtime::ClassOf<ReceiverHandler>(), receiver)));
    event->Invoke(sender);
    EXPECT_EQ(receiver->last, sender);
    event->Invoke(nullptr);
    EXPECT_EQ(receiver->last, nullptr);
}

TEST_F(GameEventTest, ACombinedDelegateIsOneEntryRunningEachOfItsMethods)
{
    auto* both = static_cast<IntHandler*>(System::Delegate::Combine(Handler<&ListenA>(), Handler<&ListenB>()));
    s_Event->AddListener(both);
    s_Event->AddListener(Handler<&ListenC>());
    s_Event->Invoke(3);
    EXPECT_EQ(s_Log, "a3b3c3");
    // Removed by equality of the whole invocation list; the single listener after it stays.
    s_Event->RemoveListener(static_cast<IntHandler*>(System::Delegate::Combine(Handler<&ListenA>(), Handler<&ListenB>())));
    s_Log.clear();
    s_Event->Invoke(4);
    EXPECT_EQ(s_Log, "c4");
    // A null entry is removed like any other.
    s_Event->AddListener(nullptr);
    s_Event->RemoveListener(nullptr);
    EXPECT_EQ(s_Event->GetListenerCount(), 1);
}

// Operations on one event, then the log of a raise with 1: "+x" adds listener x (a to f are
// instance listeners named so, each one object and one delegate kept across the case; "0" is
// null; "ab" one delegate combining a and b), "-x" removes it, "*" removes all.
struct ListenerSequence
{
    const char* name;
    std::vector<const char*> operations;
    const char* raised;
};

TEST_F(GameEventTest, RaisesFollowEverySequenceOfAddsAndRemoves)
{
    RegisterTestClass<NamedListener>("NamedListener");
    const ListenerSequence cases[] = {
        {"past the first room", {"+a", "+b", "+c", "+d", "+e", "+f"}, "a1b1c1d1e1f1"},
        {"removed from the middle", {"+a", "+b", "+c", "+d", "+e", "-c"}, "a1b1d1e1"},
        {"removed first and last", {"+a", "+b", "+c", "-a", "-c"}, "b1"},
        {"null and combined entries between", {"+a", "+0", "+ab", "+c", "+0", "+d"}, "a1a1b1c1d1"},
        {"combined entry removed", {"+a", "+ab", "+c", "-ab", "+e"}, "a1c1e1"},
        {"null entry removed", {"+0", "+a", "+0", "-0", "+b"}, "a1b1"},
        {"listed again after removal", {"+a", "+b", "-a", "+a", "-b", "+b"}, "a1b1"},
        {"after removing all", {"+a", "+b", "+c", "+d", "+e", "*", "+f", "+0", "+c"}, "f1c1"},
        {"emptied", {"+a", "+ab", "-a", "-ab"}, ""},
    };
    for (const ListenerSequence& sequence : cases)
    {
        SCOPED_TRACE(sequence.name);
        s_Event = Runtime::New<IntEvent>();
        IntHandler* handlers['g'] = {};
        for (char name = 'a'; name <= 'f'; ++name)
        {
            NamedListener* target = Runtime::New<NamedListener>();
            target->name = name;
            handlers[int(name)] = static_cast<IntHandler*>(
                System::Delegate::Of<&NamedListener::Take>(Runtime::ClassOf<IntHandler>(), target));
        }
        IntHandler* combined =
            static_cast<IntHandler*>(System::Delegate::Combine(handlers[int('a')], handlers[int('b')]));
        for (const char* operation : sequence.operations)
        {
            const std::string which = operation + 1;
            IntHandler* listener = which == "0" ? nullptr : which == "ab" ? combined : handlers[int(which[0])];
            if (operation[0] == '+')
                s_Event->AddListener(listener);
            else if (operation[0] == '-')
                s_Event->RemoveListener(listener);
            else
                s_Event->RemoveAllListeners();
        }
        s_Log.clear();
        s_Event->Invoke(1);
        EXPECT_EQ(s_Log, sequence.raised);
    }
}
