/*
 * Checks how a ListenerList holds its listeners and walks them in Dispatch, including listeners
 * that change the list from inside their own call. Each listener appends its name and the value to
 * one shared log, which the tests compare with the calls they expect, in order. The fixture
 * empties that log before each test, and tests with several rounds also clear it in between.
 */
#include "game/lib/generic/ListenerList.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using IntListeners = ListenerList<int32_t>;

std::vector<std::string> s_Notified;

// Records "<name>:<value>" and then runs its action, if any.
class RecordingListener final : public System::Object, public IListener<int32_t>
{
public:
    std::string name;
    std::function<void()> action;

    void Notify(int32_t value) override
    {
        // Logged before the action runs, so a listener that throws or edits the list still shows
        // up in the log.
        s_Notified.push_back(name + ":" + std::to_string(value));
        if (action)
            action();
    }
};

RecordingListener* Listener(const char* name)
{
    // The class has to be registered before New can create it. This repeats for each listener
    // made.
    RegisterTestClass<RecordingListener>("RecordingListener");
    auto* listener = Runtime::New<RecordingListener>();
    listener->name = name;
    return listener;
}

class ListenerListTest : public testing::Test
{
protected:
    void SetUp() override { s_Notified.clear(); }
};

TEST_F(ListenerListTest, OneObjectIsHeldOnceAndCalledInOrderOfAddition)
{
    auto* list = Runtime::New<IntListeners>();
    list->Dispatch(1);
    EXPECT_TRUE(s_Notified.empty());
    RecordingListener* a = Listener("a");
    RecordingListener* b = Listener("b");
    list->Add(a);
    list->Add(b);
    // The second Add of a is dropped, and removing an object that was never added changes nothing,
    // so the count stays 2.
    list->Add(a);
    list->Remove(Listener("stranger"));
    EXPECT_EQ(list->GetCount(), 2);
    list->Dispatch(7);
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST_F(ListenerListTest, AListenerAddedDuringADispatchIsCalledInIt)
{
    auto* list = Runtime::New<IntListeners>();
    RecordingListener* a = Listener("a");
    RecordingListener* b = Listener("b");
    RecordingListener* late = Listener("late");
    // The walk has to notice that the list grew: late joins while a is being called and is still
    // reached after b.
    a->action = [list, late] { list->Add(late); };
    list->Add(a);
    list->Add(b);
    list->Dispatch(1);
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"a:1", "b:1", "late:1"}));
}

TEST_F(ListenerListTest, AListenerRemovingItselfMakesTheNextMissThatDispatch)
{
    auto* list = Runtime::New<IntListeners>();
    RecordingListener* a = Listener("a");
    RecordingListener* b = Listener("b");
    RecordingListener* c = Listener("c");
    // Once a leaves index 0, b slides to 0 and c to 1. The walk goes on at index 1, so b misses
    // value 1 but receives 2.
    a->action = [list, a] { list->Remove(a); };
    list->Add(a);
    list->Add(b);
    list->Add(c);
    list->Dispatch(1);
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"a:1", "c:1"}));
    s_Notified.clear();
    list->Dispatch(2);
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"b:2", "c:2"}));
}

TEST_F(ListenerListTest, ClearEmptiesTheListAndANullListenerIsSkipped)
{
    auto* list = Runtime::New<IntListeners>();
    // Null takes up an entry like an object does, and only once: two null adds and one listener
    // give a count of 2.
    list->Add(nullptr);
    list->Add(nullptr);
    list->Add(Listener("a"));
    EXPECT_EQ(list->GetCount(), 2);
    list->Dispatch(3);
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"a:3"}));
    list->Clear();
    s_Notified.clear();
    list->Dispatch(4);
    EXPECT_TRUE(s_Notified.empty());
    list->Add(Listener("again"));
    list->Dispatch(5);
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"again:5"}));
}

TEST_F(ListenerListTest, AnErrorOfAListenerEndsTheDispatch)
{
    auto* list = Runtime::New<IntListeners>();
    RecordingListener* failing = Listener("failing");
    failing->action = [] { Runtime::ThrowInvalidOperation("listener failed"); };
    list->Add(failing);
    list->Add(Listener("after"));
    // Managed exceptions are thrown as pointers, so the expected type is a pointer too.
    EXPECT_THROW(list->Dispatch(1), System::InvalidOperationException*);
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"failing:1"}));
}
} // namespace
