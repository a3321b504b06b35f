// The hub's channels: one entry per listener, nothing for a channel without listeners, and a
// listener removed while an event is delivered is not called afterwards in that delivery while
// no other listener is skipped.
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/NullReferenceException.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Probes append what they hear to one shared log, and the scene tests compare it with an exact
// sequence, so a missing, repeated or misplaced call shows. The fixture destroys the hub and
// clears this log before each test, which keeps listeners and entries of one test out of the next.
// Window events go to a list of their own, which the window test clears itself. A test that raises
// a second round of events clears the log in between, so that each comparison covers one round.
std::vector<std::string> s_Heard;

// Records "<name>:<kind>" for every scene event, then runs its action.
class SceneProbe final : public System::Object
{
public:
    std::string name;
    std::function<void(int32_t)> action;

    void OnSceneEvent(int32_t kind)
    {
        s_Heard.push_back(name + ":" + std::to_string(kind));
        if (action)
            action(kind);
    }

    // Answers a value, which the delivery drops.
    int32_t CountSceneEvent(int32_t kind)
    {
        OnSceneEvent(kind);
        return int32_t(s_Heard.size());
    }
    static void OnSceneEventStatic(int32_t kind) { s_Heard.push_back("static:" + std::to_string(kind)); }

    // Builds a delegate on each call, so tests can add with one and remove with another. That
    // works only because the hub matches listeners by target and method and not by the delegate's
    // address.
    SceneEventCallback* Callback()
    {
        return static_cast<SceneEventCallback*>(
            System::Delegate::Of<&SceneProbe::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    }
};

struct WindowProbe
{
    static std::vector<std::pair<int32_t, int32_t>>& Seen()
    {
        static std::vector<std::pair<int32_t, int32_t>> seen;
        return seen;
    }
    static void OnWindow(int32_t id, int32_t kind) { Seen().emplace_back(id, kind); }
};

class GameEventHubChannelTest : public testing::Test
{
protected:
    GameEventHubChannelTest()
    {
        // The fixture is constructed once per test but the class stays registered for the whole
        // process, so only the first test registers it.
        if (!Runtime::ClassOf<SceneProbe>()->IsRegistered())
            Runtime::RegisterClass<SceneProbe, System::Object>(Runtime::MetadataRegistry::CreateImage("EventTests.dll"),
                                                               "Tests", "SceneProbe");
        GameEventHub::DestroyInstance();
        s_Heard.clear();
    }
    ~GameEventHubChannelTest() override { GameEventHub::DestroyInstance(); }

    static SceneProbe* Probe(const char* name)
    {
        auto* probe = Runtime::New<SceneProbe>();
        probe->name = name;
        return probe;
    }

    // Fetches the instance on each call instead of keeping a pointer, because a test may destroy
    // the hub halfway, as the loop over the removal cases does.
    GameEventHub* Hub() { return GameEventHub::get_Instance(); }
};
} // namespace

TEST_F(GameEventHubChannelTest, RegistrationKeepsOneEntryPerListener)
{
    Hub()->RaiseSceneEvent(3); // no listeners: nothing
    Hub()->OnWindowEvent(WindowEvent{54, WindowEventKind::Hidden, 0});
    EXPECT_TRUE(s_Heard.empty());

    SceneProbe* a = Probe("a");
    SceneProbe* b = Probe("b");
    Hub()->AddSceneListener(a->Callback());
    Hub()->AddSceneListener(a->Callback()); // a delegate of its own, the same listener
    Hub()->AddSceneListener(b->Callback());
    Hub()->AddSceneListener(nullptr);
    // The stranger has the same method as a and b but another target. A match on the method alone
    // would take one of them away, and the log below would lack an entry.
    Hub()->RemoveSceneListener(Probe("stranger")->Callback());
    Hub()->RaiseSceneEvent(4);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"a:4", "b:4"}));

    // One removal takes the one entry away.
    Hub()->RemoveSceneListener(a->Callback());
    s_Heard.clear();
    Hub()->RaiseSceneEvent(5);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"b:5"}));
}

TEST_F(GameEventHubChannelTest, RemovalDuringADeliverySkipsNobody)
{
    struct Case
    {
        const char* what;
        // Which probe B removes while it handles the first event: 'b' itself, 'c' after it, 'a'
        // before it.
        char removed;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // With probes at positions 0, 1 and 2, closing the gap at once when b removes itself would
    // move c to position 1 while the walk goes on to 2, and c would be missed. Removing a from b's
    // handler shifts c the same way, so both cases expect c:1 in the first event.
    const Case cases[] = {
        {"itself", 'b', {"a:1", "b:1", "c:1"}, {"a:2", "c:2"}},
        {"a later one", 'c', {"a:1", "b:1"}, {"a:2", "b:2"}},
        {"an earlier one", 'a', {"a:1", "b:1", "c:1"}, {"b:2", "c:2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so each needs a new hub; otherwise the probes of the case
        // before would still be listening.
        GameEventHub::DestroyInstance();
        s_Heard.clear();
        SceneProbe* probes[3] = {Probe("a"), Probe("b"), Probe("c")};
        for (SceneProbe* probe : probes)
            Hub()->AddSceneListener(probe->Callback());
        // The letter gives the position: 'c' - 'a' is 2, the third probe.
        SceneProbe* target = probes[c.removed - 'a'];
        probes[1]->action = [&](int32_t kind) {
            // Only event 1 removes. Event 2 then shows the list as the removal left it, without
            // changing it again.
            if (kind == 1)
                Hub()->RemoveSceneListener(target->Callback());
        };
        Hub()->RaiseSceneEvent(1);
        EXPECT_EQ(s_Heard, c.first);
        s_Heard.clear();
        Hub()->RaiseSceneEvent(2);
        EXPECT_EQ(s_Heard, c.second);
    }
}

TEST_F(GameEventHubChannelTest, ListenersAddedOrEventsRaisedDuringADeliveryAreDeliveredInIt)
{
    SceneProbe* a = Probe("a");
    SceneProbe* late = Probe("late");
    a->action = [&](int32_t kind) {
        // The nested event 7 reaches this action too. Without the check on the kind it would raise
        // 7 again without end.
        if (kind == 1)
        {
            Hub()->AddSceneListener(late->Callback());
            Hub()->RaiseSceneEvent(7); // nested: completes before the outer walk goes on
            Hub()->RemoveSceneListener(a->Callback());
        }
    };
    Hub()->AddSceneListener(a->Callback());
    Hub()->RaiseSceneEvent(1);
    // Event 1 calls a, which adds late and raises 7; that walk calls both a and late. Then a
    // removes itself, and the outer walk goes on to late with its own kind, 1.
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"a:1", "a:7", "late:7", "late:1"}));
    s_Heard.clear();
    Hub()->RaiseSceneEvent(2);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"late:2"}));
}

TEST_F(GameEventHubChannelTest, AListenerThatThrowsEndsTheDeliveryAndLeavesTheChannelUsable)
{
    SceneProbe* a = Probe("a");
    SceneProbe* b = Probe("b");
    a->action = [&](int32_t kind) {
        // The removal comes before the throw, so the hub has a pending change at the moment the
        // delivery is cut short.
        Hub()->RemoveSceneListener(a->Callback());
        if (kind == 1)
            throw std::runtime_error("listener fault");
    };
    Hub()->AddSceneListener(a->Callback());
    Hub()->AddSceneListener(b->Callback());
    EXPECT_THROW(Hub()->RaiseSceneEvent(1), std::runtime_error);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"a:1"}));
    s_Heard.clear();
    // The delivery ended: a removal now is immediate and the next event reaches b once.
    Hub()->RemoveSceneListener(b->Callback());
    Hub()->AddSceneListener(b->Callback());
    Hub()->RaiseSceneEvent(2);
    // The missing a:2 shows that the removal made just before the throw took effect as well.
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"b:2"}));
}

TEST_F(GameEventHubChannelTest, TheWindowChannelReportsShownAndHidden)
{
    // The list is static and the fixture does not clear it, so entries of an earlier run in the
    // same process would be compared too.
    WindowProbe::Seen().clear();
    auto* listener = static_cast<WindowEventCallback*>(
        System::Delegate::Of<&WindowProbe::OnWindow>(Runtime::ClassOf<WindowEventCallback>(), nullptr));
    Hub()->AddWindowListener(listener);
    Hub()->AddWindowListener(listener);
    EXPECT_EQ(Hub()->GetWindowListenerCount(), 1);
    Hub()->OnWindowEvent(WindowEvent{54, WindowEventKind::Shown, 0});
    Hub()->OnWindowEvent(WindowEvent{54, WindowEventKind::Hidden, 0});
    // The callback gets the window id and the kind as a number, Shown as 1 and Hidden as 2. One
    // entry per event also confirms that the second add had no effect.
    EXPECT_EQ(WindowProbe::Seen(), (std::vector<std::pair<int32_t, int32_t>>{{54, 1}, {54, 2}}));
}

TEST_F(GameEventHubChannelTest, ACombinedDelegateIsOneListenerCallingItsEntriesInOrder)
{
    SceneProbe* a = Probe("a");
    SceneProbe* b = Probe("b");
    auto* both = static_cast<SceneEventCallback*>(System::Delegate::Combine(a->Callback(), b->Callback()));
    Hub()->AddSceneListener(both);
    // A second combination built from the same entries in the same order counts as the listener
    // already there. If it were added, event 6 would leave five entries in the log instead of
    // three.
    Hub()->AddSceneListener(static_cast<SceneEventCallback*>(System::Delegate::Combine(a->Callback(), b->Callback())));
    Hub()->AddSceneListener(a->Callback()); // another listener than the pair
    Hub()->RaiseSceneEvent(6);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"a:6", "b:6", "a:6"}));
    s_Heard.clear();
    Hub()->RemoveSceneListener(both);
    Hub()->RaiseSceneEvent(8);
    // Removing the pair leaves the separate registration of a alone, although a is also part of
    // the pair.
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"a:8"}));
}

TEST_F(GameEventHubChannelTest, EveryFormOfListenerHearsTheEventAndAnUnboundOneRaisesNullReference)
{
    Runtime::Class* const callbackClass = Runtime::ClassOf<SceneEventCallback>();
    SceneProbe* bare = Probe("bare");
    SceneProbe* counting = Probe("counting");
    SceneProbe* single = Probe("single");
    const auto add = [&](System::Delegate* listener) {
        Hub()->AddSceneListener(static_cast<SceneEventCallback*>(listener));
    };
    add(System::Delegate::CreateWithInvoker(callbackClass, bare, Runtime::MakeInvoker<&SceneProbe::OnSceneEvent>()));
    add(System::Delegate::Of<&SceneProbe::CountSceneEvent>(callbackClass, counting));
    // A static method has no target, so null is valid here, unlike for the instance method added
    // further down.
    add(System::Delegate::Of<&SceneProbe::OnSceneEventStatic>(callbackClass, nullptr));
    add(single->Callback());
    Hub()->RaiseSceneEvent(4);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"bare:4", "counting:4", "static:4", "single:4"}));

    // A listener of an instance method without a target stops the delivery where it stands.
    s_Heard.clear();
    // Taking single out and adding it again places it behind the unbound listener. Its absence
    // from the log then shows that the delivery stopped there.
    Hub()->RemoveSceneListener(single->Callback());
    add(System::Delegate::Of<&SceneProbe::OnSceneEvent>(callbackClass, nullptr));
    add(single->Callback());
    // Managed exceptions are thrown as pointers, so the expected type is the pointer and not the
    // class.
    EXPECT_THROW(Hub()->RaiseSceneEvent(5), System::NullReferenceException*);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"bare:5", "counting:5", "static:5"}));
}
