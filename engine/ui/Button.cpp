/*
 * Fires the click event for left clicks and submits, and plays a short pressed look after a
 * submit. Both inputs go through Press, which checks that the button may act. A submit then starts
 * a coroutine whose MoveNext adds up unscaled frame time and finally shows the button's own state
 * again.
 */
#include "engine/ui/Button.h"

#include "engine/scripting/api/core/Time.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine::UI
{
Button::Button() : m_OnClick(Runtime::New<ButtonClickEvent>())
{
}

void Button::Press()
{
    if (!IsActive() || !CanInteract())
        return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(BaseEventData*)
{
    Press();
    // Click handlers have just run and may have deactivated or blocked the button, so the test is
    // made again before anything is shown or started.
    if (!IsActive() || !CanInteract())
        return;
    ShowState(VisualState::Pressed, false);
    StartCoroutine_Auto(FinishSubmitRoutine());
}

System::Collections::IEnumerator* Button::FinishSubmitRoutine()
{
    return Runtime::New<ButtonSubmitRoutine>(this);
}

bool ButtonSubmitRoutine::MoveNext()
{
    if (m_State == 0)
    {
        // Read once, at the first step: a colour change during the wait does not alter its length.
        m_FadeTime = m_Button->get_colors().m_FadeDuration;
        m_ElapsedTime = 0.0f;
        m_State = 1;
    }
    if (m_State != 1)
        return false;
    // With a fade of 0.1 and frames of 0.04, three calls raise the time to 0.04, 0.08 and 0.12,
    // and the fourth ends the wait. A fade of 0 ends in the first call.
    if (m_ElapsedTime < m_FadeTime)
    {
        m_ElapsedTime += Time::get_unscaledDeltaTime();
        return true;
    }
    m_Button->ShowState(m_Button->get_visualState(), false);
    // State 2 makes later calls return false without showing the state again.
    m_State = 2;
    return false;
}

void ButtonSubmitRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void ButtonSubmitRoutine::RegisterClass(Runtime::ClassBuilder<ButtonSubmitRoutine>& builder)
{
    builder.Field("m_Button", &ButtonSubmitRoutine::m_Button);
    builder.Field("m_FadeTime", &ButtonSubmitRoutine::m_FadeTime);
    builder.Field("m_ElapsedTime", &ButtonSubmitRoutine::m_ElapsedTime);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ButtonSubmitRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ButtonSubmitRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ButtonSubmitRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void Button::RegisterClass(Runtime::ClassBuilder<Button>& builder)
{
    internal::StoreField(builder, "m_OnClick", &Button::m_OnClick, {"onClick"});
    builder.Implements<IPointerClickHandler>();
    builder.Implements<ISubmitHandler>();
}
} // namespace NuvraEngine::UI
