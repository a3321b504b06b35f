// The hub's typed channels: a listener hears a channel only through the listener interface of
// its payload type, one entry per listener, removal while delivering skips nobody, and the clock
// channel delivers once per half second of frame time.
#include "game/features/events/GameEventHub.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_TypedHeard;

// Listens to the counter channel and the event-code channel; each may run an action.
class TypedProbe final : public IGameEventListener<CounterEvent>, public IGameEventListener<GameEventCode>
{
public:
    explicit TypedProbe(std::string probeName) : name(std::move(probeName)) {}

    void OnGameEvent(CounterEvent event) override
    {
        s_TypedHeard.push_back(name + ":counter" + std::to_string(event.entry));
        event.entry = -1; // a copy: later listeners still get the fired value
        if (onCounter)
            onCounter();
    }
    void OnGameEvent(GameEventCode code) override
    {
        s_TypedHeard.push_back(name + ":code" + std::to_string(static_cast<int>(code)));
    }

    std::string name;
    std::function<void()> onCounter;
};

class WindowCloseWaiter final : public IGameEventListener<WindowEvent>
{
public:
    void OnGameEvent(WindowEvent event) override
    {
        if (event.windowId == 54 && event.kind == WindowEventKind::Hidden)
            ++closes;
    }
    int32_t closes = 0;
};

class ClockProbe final : public IGameEventListener<System::DateTime>
{
public:
    void OnGameEvent(System::DateTime) override { ++deliveries; }
    int32_t deliveries = 0;
};

class GameEventHubTypedTest : public testing::Test
{
protected:
    // A hub of its own: listeners other tests left on the shared one would be counted too.
    void SetUp() override
    {
        GameEventHub::DestroyInstance();
        s_TypedHeard.clear();
    }
    void TearDown() override { GameEventHub::DestroyInstance(); }
    GameEventHub* Hub() { return GameEventHub::get_Instance(); }
};

TEST_F(GameEventHubTypedTest, AListenerHearsEachChannelThroughItsOwnInterfaceOnce)
{
    TypedProbe probe("p");
    Hub()->Fire(CounterEvent{7, 1});
    Hub()->Fire(static_cast<GameEventCode>(5));
    EXPECT_TRUE(s_TypedHeard.empty());

    Hub()->AddListener<CounterEvent>(&probe);
    Hub()->AddListener<CounterEvent>(&probe);
    EXPECT_EQ(Hub()->GetListenerCount<CounterEvent>(), 1);
    Hub()->Fire(CounterEvent{7, 1});
    Hub()->Fire(static_cast<GameEventCode>(5));
    EXPECT_EQ(s_TypedHeard, (std::vector<std::string>{"p:counter7"}));

    Hub()->AddListener<GameEventCode>(&probe);
    Hub()->Fire(static_cast<GameEventCode>(5));
    EXPECT_EQ(s_TypedHeard.back(), "p:code5");

    TypedProbe stranger("s");
    Hub()->RemoveListener<CounterEvent>(&stranger);
    Hub()->RemoveListener<CounterEvent>(&probe);
    Hub()->RemoveListener<GameEventCode>(&probe);
    EXPECT_EQ(Hub()->GetListenerCount<CounterEvent>(), 0);
    EXPECT_EQ(Hub()->GetListenerCount<GameEventCode>(), 0);
    s_TypedHeard.clear();
    Hub()->Fire(CounterEvent{8, 0});
    EXPECT_TRUE(s_TypedHeard.empty());
}

TEST_F(GameEventHubTypedTest, RemovalDuringADeliverySkipsNobodyAndAThrowLeavesTheChannelSound)
{
    TypedProbe a("a"), b("b"), c("c");
    for (TypedProbe* probe : {&a, &b, &c})
        Hub()->AddListener<CounterEvent>(probe);

    // b removes itself: c still hears this delivery (every listener gets the fired value).
    b.onCounter = [&] { Hub()->RemoveListener<CounterEvent>(&b); };
    Hub()->Fire(CounterEvent{1, 0});
    EXPECT_EQ(s_TypedHeard, (std::vector<std::string>{"a:counter1", "b:counter1", "c:counter1"}));
    EXPECT_EQ(Hub()->GetListenerCount<CounterEvent>(), 2);

    // a removes c: c is not called afterwards; a listener added meanwhile is called in it.
    s_TypedHeard.clear();
    a.onCounter = [&] {
        Hub()->RemoveListener<CounterEvent>(&c);
        Hub()->AddListener<CounterEvent>(&b);
    };
    b.onCounter = nullptr;
    Hub()->Fire(CounterEvent{2, 0});
    EXPECT_EQ(s_TypedHeard, (std::vector<std::string>{"a:counter2", "b:counter2"}));

    // A throwing listener ends the delivery; the blanked entries are still compacted.
    s_TypedHeard.clear();
    a.onCounter = [&] {
        Hub()->RemoveListener<CounterEvent>(&a);
        throw std::runtime_error("listener failed");
    };
    EXPECT_THROW(Hub()->Fire(CounterEvent{3, 0}), std::runtime_error);
    EXPECT_EQ(Hub()->GetListenerCount<CounterEvent>(), 1);
    Hub()->Fire(CounterEvent{4, 0});
    EXPECT_EQ(s_TypedHeard, (std::vector<std::string>{"a:counter3", "b:counter4"}));
    Hub()->RemoveListener<CounterEvent>(&b);
}

TEST_F(GameEventHubTypedTest, TheWindowChannelCarriesShownAndHiddenToTypedListeners)
{
    WindowCloseWaiter waiter;
    Hub()->AddListener<WindowEvent>(&waiter);
    Hub()->OnWindowEvent(WindowEvent{54, WindowEventKind::Shown, 0});
    Hub()->OnWindowEvent(WindowEvent{55, WindowEventKind::Hidden, 0});
    EXPECT_EQ(waiter.closes, 0);
    Hub()->OnWindowEvent(WindowEvent{54, WindowEventKind::Hidden, 0});
    EXPECT_EQ(waiter.closes, 1);
    Hub()->RemoveListener<WindowEvent>(&waiter);
}

TEST_F(GameEventHubTypedTest, TheClockChannelDeliversOncePerHalfSecond)
{
    ClockProbe probe;
    System::DateTime now = System::DateTime::Create(2026, 1, 2, 10, 0, 0);
    // Start from an empty sum whatever earlier frames left: a long frame fills it, the next
    // call delivers (unheard) and empties it.
    Hub()->FireClock(now, 1.0f);
    Hub()->FireClock(now, 1.0f);
    if (Hub()->GetClockAccumulated() != 0)
        Hub()->FireClock(now, 1.0f);
    ASSERT_EQ(Hub()->GetClockAccumulated(), 0.0f);

    Hub()->AddListener<System::DateTime>(&probe);
    std::vector<int32_t> delivered;
    for (int32_t call = 1; call <= 10; ++call)
    {
        int32_t before = probe.deliveries;
        Hub()->FireClock(now, 0.125f);
        if (probe.deliveries != before)
            delivered.push_back(call);
    }
    EXPECT_EQ(delivered, (std::vector<int32_t>{5, 10}));
    EXPECT_EQ(Hub()->GetClockAccumulated(), 0.0f);
    Hub()->RemoveListener<System::DateTime>(&probe);
}
} // namespace
