// The timed confirm window relay over the hub: the request reaches the confirm channel when
// window 54 is shown, a second request is refused while one is on screen, hiding forgets it, and
// the relay listens only between Open and the hide.
#include "game/features/confirm/ConfirmWindowRelay.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The requests that reached the confirm channel, in order. They are compared by pointer, so a test
// can tell which of two requests was delivered.
std::vector<TimedConfirmRequest*> s_Delivered;
int32_t s_FirstRuns = 0;
void OnConfirm(TimedConfirmRequest* request)
{
    s_Delivered.push_back(request);
}
void RunFirst()
{
    ++s_FirstRuns;
}

// Drives the relay through the hub alone: no window 54 exists here, and its showing and hiding are
// events the test sends itself.
class ConfirmWindowRelayTest : public ApiTest
{
protected:
    ConfirmWindowRelayTest()
    {
        // The relay goes before the hub, here and in the destructor, because releasing it takes
        // its window listener off the hub.
        ConfirmWindowRelay::DestroyInstance();
        GameEventHub::DestroyInstance();
        s_Delivered.clear();
        s_FirstRuns = 0;
        Hub()->AddConfirmListener(static_cast<TimedConfirmCallback*>(
            System::Delegate::Of<&OnConfirm>(Runtime::ClassOf<TimedConfirmCallback>(), nullptr)));
    }
    ~ConfirmWindowRelayTest() override
    {
        ConfirmWindowRelay::DestroyInstance();
        GameEventHub::DestroyInstance();
    }

    // The first action counts its runs and the second is null, so a request with an action left
    // out is covered as well.
    static TimedConfirmRequest* Request(const char* text)
    {
        auto* first = static_cast<ConfirmAction*>(System::Delegate::Of<&RunFirst>(Runtime::ClassOf<ConfirmAction>(), nullptr));
        return Runtime::New<TimedConfirmRequest>(System::String::NewUtf8(text), first, nullptr, 2.0f);
    }
    static GameEventHub* Hub() { return GameEventHub::get_Instance(); }
    static ConfirmWindowRelay* Relay() { return ConfirmWindowRelay::get_Instance(); }
    static void Window(int32_t id, WindowEventKind kind) { Hub()->OnWindowEvent(WindowEvent{id, kind, 0}); }
};
} // namespace

TEST_F(ConfirmWindowRelayTest, TheRequestReachesWindow54WhenItIsShownAndOneIsOnScreenAtATime)
{
    TimedConfirmRequest* older = Request("older");
    TimedConfirmRequest* newer = Request("newer");
    ASSERT_TRUE(Relay()->Open(older));
    ASSERT_TRUE(Relay()->Open(newer)) << "not shown yet: the newer request replaces the older";
    // Two calls to Open leave a single listener, so one window event cannot deliver the request
    // twice.
    EXPECT_EQ(Hub()->GetWindowListenerCount(), 1);

    // Other windows' events are ignored.
    Window(55, WindowEventKind::Shown);
    Window(55, WindowEventKind::Hidden);
    EXPECT_TRUE(s_Delivered.empty());
    EXPECT_EQ(Relay()->GetPending(), newer);

    Window(54, WindowEventKind::Shown);
    // The older request was replaced before the window was shown and is never delivered, not even
    // ahead of the newer one.
    ASSERT_EQ(s_Delivered, std::vector<TimedConfirmRequest*>{newer});
    EXPECT_TRUE(Relay()->IsDelivered());
    EXPECT_EQ(newer->GetMessage()->ToUtf8(), "newer");
    EXPECT_EQ(newer->GetSeconds(), 2.0f);
    newer->InvokeFirst();
    newer->InvokeSecond(); // none: nothing
    EXPECT_EQ(s_FirstRuns, 1);

    // Once a request is delivered, Open refuses where it would have replaced before, and the
    // request on screen stays the pending one.
    EXPECT_FALSE(Relay()->Open(older)) << "a request is on screen";
    EXPECT_EQ(Relay()->GetPending(), newer);

    Window(54, WindowEventKind::Hidden);
    EXPECT_EQ(Relay()->GetPending(), nullptr);
    EXPECT_FALSE(Relay()->IsDelivered());
    EXPECT_EQ(Hub()->GetWindowListenerCount(), 0);
    // No longer listening: a later show of window 54 delivers nothing.
    Window(54, WindowEventKind::Shown);
    // The count is still the 1 from the first show.
    EXPECT_EQ(s_Delivered.size(), 1u);
}

TEST_F(ConfirmWindowRelayTest, HidingForgetsARequestNeverDeliveredAndReleaseStopsListening)
{
    ASSERT_TRUE(Relay()->Open(Request("a")));
    // The window hides without having been shown, so the request is dropped undelivered and the
    // relay is free for the next one.
    Window(54, WindowEventKind::Hidden);
    EXPECT_EQ(Relay()->GetPending(), nullptr);
    EXPECT_TRUE(s_Delivered.empty());

    ASSERT_TRUE(Relay()->Open(Request("b")));
    EXPECT_EQ(Hub()->GetWindowListenerCount(), 1);
    // Released while a request is still waiting: the listener must go with the relay, or the hub
    // would call into a relay that no longer exists.
    ConfirmWindowRelay::DestroyInstance();
    EXPECT_EQ(Hub()->GetWindowListenerCount(), 0);
}
