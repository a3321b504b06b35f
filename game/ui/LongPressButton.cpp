/*
 * Tells long presses from short clicks with four flags and a start time. Pointer down starts the
 * timing, Update resolves the press as long once the time is up, and pointer up resolves it as
 * short if that has not happened. The short click is raised from the click event, which therefore
 * has to arrive after pointer up.
 */
#include "game/ui/LongPressButton.h"

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

using NuvraEngine::Events::EngineEvent;
using NuvraEngine::UI::PointerEventData;

namespace
{

LongPressButton::Clock g_PressClock = nullptr;

System::DateTime PressClockNow()
{
    return g_PressClock != nullptr ? g_PressClock() : System::DateTime::GetNow();
}
} // namespace

LongPressButton::LongPressButton()
    : onLongPress(Runtime::New<EngineEvent>()), onLongPressUp(Runtime::New<EngineEvent>()),
      onShortClick(Runtime::New<EngineEvent>()), onPress(Runtime::New<EngineEvent>())
{
}

void LongPressButton::OnPointerDown(PointerEventData* eventData)
{
    Button::OnPointerDown(eventData);
    onPress->Invoke();
    clickAllowed = true;
    pressHandled = false;
    pressing = true;
    pressTime = PressClockNow();
}

void LongPressButton::Update()
{
    if (!pressing)
        return;
    const double elapsed = PressClockNow().Subtract(pressTime).GetTotalSeconds();
    // 0.4f widened to double lies slightly above 0.4, so a press of exactly 0.4 s waits for a
    // later frame.
    if (elapsed < double(kLongPressSeconds) || pressHandled)
        return;
    onLongPress->Invoke();
    pressHandled = true;
    pressing = false;
    clickAllowed = false;
    // Stays set after the release; only a pointer exit clears it, and that exit also ends the
    // press running at that moment.
    longPressed = true;
}

void LongPressButton::OnPointerUp(PointerEventData* eventData)
{
    Button::OnPointerUp(eventData);
    // Tested before the block below, which gives a short press the same two values; in the other
    // order each short release would raise the long-press-up event as well.
    if (!pressing && pressHandled)
        onLongPressUp->Invoke();
    if (!pressHandled)
    {
        pressHandled = true;
        pressing = false;
    }
}

void LongPressButton::OnPointerClick(PointerEventData* eventData)
{
    Button::OnPointerClick(eventData);
    // Pointer up has cleared pressing by now; after a long press the permission is already
    // withdrawn.
    if (clickAllowed && !pressing)
        onShortClick->Invoke();
}

void LongPressButton::OnPointerExit(PointerEventData* eventData)
{
    Button::OnPointerExit(eventData);
    if (!longPressed)
        return;
    pressHandled = true;
    pressing = false;
    longPressed = false;
}

void LongPressButton::SetClock(Clock clock)
{
    g_PressClock = clock;
}

void LongPressButton::RegisterClass(Runtime::ClassBuilder<LongPressButton>& builder)
{
    GameUI::StoreField(builder, "onLongPress", &LongPressButton::onLongPress);
    GameUI::StoreField(builder, "onLongPressUp", &LongPressButton::onLongPressUp);
    GameUI::StoreField(builder, "onShortClick", &LongPressButton::onShortClick);
    GameUI::StoreField(builder, "onPress", &LongPressButton::onPress);
    builder.Field("pressHandled", &LongPressButton::pressHandled);
    builder.Field("pressing", &LongPressButton::pressing);
    builder.Field("clickAllowed", &LongPressButton::clickAllowed);
    builder.Field("longPressed", &LongPressButton::longPressed);
    builder.Field("pressTime", &LongPressButton::pressTime);
    builder.Method<&LongPressButton::Update>("Update");
}
