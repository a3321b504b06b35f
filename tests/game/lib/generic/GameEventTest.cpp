#include "game/lib/generic/GameEvent.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <string>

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
