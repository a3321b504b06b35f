// The pointer-event buttons: double clicks told from other clicks, press and release events, the
// short click after every click, and the long press timed on the local clock.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/DoubleClickListener.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/PressButton.h"
#include "game/ui/PressReleaseButton.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

// The local clock of the presses: whole ticks from a fixed start, moved by the tests.
int64_t g_ClockTicks = 0;
System::DateTime TestClock()
{
    return System::DateTime::FromTicks(System::DateTime::kUnixEpochTicks + g_ClockTicks);
}
void MoveClock(double seconds)
{
    g_ClockTicks += int64_t(seconds * double(System::TimeSpan::kTicksPerSecond) + 0.5);
}

class PointerEventButtonTest : public UIComponentTest
{
protected:
    PointerEventButtonTest()
    {
        g_ClockTicks = 0;
        LongPressButton::SetClock(&TestClock);
    }
    template <class T>
    T* MakeButton(const char* name)
    {
        return MakeGraphic<NuvraEngine::UI::Image>(name, canvas)->get_gameObject()->template AddComponent<T>();
    }
    NuvraEngine::UI::PointerEventData* Click(int32_t count = 1)
    {
        NuvraEngine::UI::PointerEventData* data = Pointer();
        data->clickCount = count;
        return data;
    }
    // A press held for the time (frames of 0.05 s and the rest, each with the button's update),
    // then released with a click.
    void Press(LongPressButton* button, double seconds, bool click = true)
    {
        button->OnPointerDown(Pointer());
        for (double held = 0.0; held < seconds - 1e-9;)
        {
            const double step = std::min(0.05, seconds - held);
            MoveClock(step);
            held += step;
            button->Update();
        }
        button->OnPointerUp(Pointer());
        if (click)
            button->OnPointerClick(Click());
    }
    void RecordAll(LongPressButton* button)
    {
        Record(button->get_onPress(), "press");
        Record(button->get_onLongPress(), "long");
        Record(button->get_onLongPressUp(), "long up");
        Record(button->get_onShortClick(), "short");
        Record(button->get_onClick(), "click");
    }
};

TEST_F(PointerEventButtonTest, OnlyAClickCountOfTwoIsADoubleClick)
{
    DoubleClickListener* listener = MakeButton<DoubleClickListener>("Listener");
    Record(listener->get_onDoubleClick(), "double");
    Record(listener->get_onSingleClick(), "single");
    for (int32_t count : {1, 2, 3, 4, 0})
        listener->OnPointerClick(Click(count));
    EXPECT_THAT(EventLog(), ElementsAre("single", "double", "single", "single", "single"));
}

TEST_F(PointerEventButtonTest, APressReleaseButtonReportsEveryDownAndUp)
{
    PressReleaseButton* button = MakeButton<PressReleaseButton>("PressRelease");
    Record(button->get_onPress(), "press");
    Record(button->get_onRelease(), "release");
    button->OnPointerDown(Pointer());
    button->OnPointerUp(Pointer());
    // Any pointer button, and also when the button cannot be used.
    button->set_interactable(false);
    button->OnPointerDown(Pointer(NuvraEngine::UI::InputButton::Right));
    button->OnPointerUp(Pointer(NuvraEngine::UI::InputButton::Right));
    EXPECT_THAT(EventLog(), ElementsAre("press", "release", "press", "release"));
}

TEST_F(PointerEventButtonTest, APressButtonRaisesItsShortClickAfterEveryClick)
{
    PressButton* button = MakeButton<PressButton>("Press");
    Record(button->get_onPress(), "press");
    Record(button->get_onShortClick(), "short");
    Record(button->get_onClick(), "click");
    Record(button->get_onLongPress(), "long");
    Record(button->get_onLongPressUp(), "long up");
    button->OnPointerDown(Pointer());
    button->OnPointerUp(Pointer());
    button->OnPointerClick(Click());
    button->OnPointerExit(Pointer());
    // Not interactable: the button's own click stays silent, the short click does not.
    button->set_interactable(false);
    button->OnPointerClick(Click());
    EXPECT_THAT(EventLog(), ElementsAre("press", "click", "short", "short"));
}

TEST_F(PointerEventButtonTest, APressUnderFourTenthsOfASecondIsShortAndOneOverIsLongOnce)
{
    LongPressButton* button = MakeButton<LongPressButton>("LongPress");
    RecordAll(button);
    Press(button, 0.39);
    EXPECT_THAT(EventLog(), ElementsAre("press", "click", "short"));

    EventLog().clear();
    Press(button, 0.41);
    // The base button still clicks; no short click follows a long press.
    EXPECT_THAT(EventLog(), ElementsAre("press", "long", "long up", "click"));

    // Further frames after the long press raise nothing more.
    EventLog().clear();
    button->OnPointerDown(Pointer());
    for (int i = 0; i < 20; ++i)
    {
        MoveClock(0.05);
        button->Update();
    }
    EXPECT_THAT(EventLog(), ElementsAre("press", "long"));
}

TEST_F(PointerEventButtonTest, TwoShortPressesEachClickShort)
{
    LongPressButton* button = MakeButton<LongPressButton>("LongPress");
    RecordAll(button);
    Press(button, 0.1);
    Press(button, 0.2);
    EXPECT_THAT(EventLog(), ElementsAre("press", "click", "short", "press", "click", "short"));
}

TEST_F(PointerEventButtonTest, LeavingTheButtonStopsAPressOnlyAfterALongPress)
{
    LongPressButton* button = MakeButton<LongPressButton>("LongPress");
    RecordAll(button);
    // Leaving during a press keeps the timer running: the long press comes while outside.
    button->OnPointerDown(Pointer());
    button->OnPointerExit(Pointer());
    MoveClock(0.5);
    button->Update();
    EXPECT_THAT(EventLog(), ElementsAre("press", "long"));

    // After a long press, leaving ends the running press: a long press that follows at once
    // cannot be raised again before the next press.
    button->OnPointerExit(Pointer());
    MoveClock(0.5);
    button->Update();
    button->OnPointerUp(Pointer());
    EXPECT_THAT(EventLog(), ElementsAre("press", "long", "long up"));
}

TEST_F(PointerEventButtonTest, EventsWithoutListenersAreRaisedWithoutEffect)
{
    LongPressButton* button = MakeButton<LongPressButton>("LongPress");
    Press(button, 0.5);
    Press(button, 0.1);
    EXPECT_TRUE(EventLog().empty());
}
} // namespace
