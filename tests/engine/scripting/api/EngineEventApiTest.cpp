#include "engine/scripting/api/events/EngineEvent.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_EventCalls;
NuvraEngine::Events::EngineEvent* g_EventUnderTest = nullptr;

void FirstListener()
{
    g_EventCalls.push_back("first");
}

void LateListener()
{
    g_EventCalls.push_back("late");
}

// Adds the late listener while the event runs.
void AddingListener()
{
    g_EventCalls.push_back("adding");
    g_EventUnderTest->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&LateListener>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr)));
}

template <auto F>
NuvraEngine::Events::EngineAction* EventAction(System::Object* target = nullptr)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<F>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target));
}
} // namespace

TEST_F(ApiTest, EventListenersRunInOrderFromASnapshotWhileTheirTargetLives)
{
    g_EventCalls.clear();
    auto* event = Runtime::New<NuvraEngine::Events::EngineEvent>();
    g_EventUnderTest = event;
    NuvraEngine::GameObject* owner = NewObject("owner");
    Marker* marker = Add<Marker>(owner);
    // Listeners are told apart by target and method; these native functions have no method
    // record, so the one removed below gets a target of its own.
    Marker* adder = Add<Marker>(NewObject("adder"));
    event->AddListener(EventAction<&FirstListener>(marker));
    event->AddListener(EventAction<&AddingListener>(adder));
    event->Invoke();
    EXPECT_EQ(g_EventCalls, (std::vector<std::string>{"first", "adding"}));

    // The listener added during the last invocation runs from this one on.
    g_EventCalls.clear();
    event->RemoveListener(EventAction<&AddingListener>(adder));
    event->Invoke();
    EXPECT_EQ(g_EventCalls, (std::vector<std::string>{"first", "late"}));

    // A listener whose target engine object is gone is skipped.
    g_EventCalls.clear();
    NuvraEngine::Object::DestroyImmediate(owner);
    event->Invoke();
    EXPECT_EQ(g_EventCalls, std::vector<std::string>{"late"});

    g_EventCalls.clear();
    event->RemoveAllListeners();
    event->Invoke();
    EXPECT_TRUE(g_EventCalls.empty());
    g_EventUnderTest = nullptr;
}
