/*
 * Paces the repeated animation of a timed choice and passes the player's answer on. Tick works on
 * the state that TimedChoice::New stored, while the prompt's Cancel and Confirm change nothing in
 * the prompt and go straight to the script manager's instance.
 */
#include "game/script/TimedChoice.h"

#include "engine/scripting/api/core/Time.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "game/data/ActionAnimation.h"
#include "platform/runtime/New.h"

TimedChoice* TimedChoice::New(int32_t animationIndex)
{
    TimedChoice* choice = Runtime::New<TimedChoice>();
    choice->animationIndex = animationIndex;
    return choice;
}

void TimedChoice::Tick(System::Object* target, const float*)
{
    // The cast is unchecked, so target must be a TimedChoice. The tween's values are ignored; only
    // frame time moves the timer.
    auto* choice = static_cast<TimedChoice*>(target);
    choice->timer += NuvraEngine::Time::get_deltaTime();
    if (choice->timer < 1.0f)
        return;
    // The overshoot is dropped: from 0 at 0.3 s per frame, the fourth update reaches 1.2 and
    // plays, and counting resumes from 0, not 0.2.
    choice->timer = 0.0f;
    EventScriptHost::PlayMainActorState(ActionAnimation::AnimatorStateOfAction(choice->animationIndex));
}

void TimedChoice::RegisterClass(Runtime::ClassBuilder<TimedChoice>& builder)
{
    builder.Field("timer", &TimedChoice::timer);
    builder.Field("animationIndex", &TimedChoice::animationIndex);
}

TimedChoicePrompt* TimedChoicePrompt::New(System::String* text, float seconds)
{
    TimedChoicePrompt* prompt = Runtime::New<TimedChoicePrompt>();
    prompt->text = text;
    prompt->seconds = seconds;
    return prompt;
}

void TimedChoicePrompt::Cancel()
{
    EventScriptMgr::get_Instance()->CancelTimedChoice();
}

void TimedChoicePrompt::Confirm()
{
    EventScriptMgr::get_Instance()->ConfirmTimedChoice();
}

void TimedChoicePrompt::RegisterClass(Runtime::ClassBuilder<TimedChoicePrompt>& builder)
{
    builder.Field("text", &TimedChoicePrompt::text);
    builder.Field("seconds", &TimedChoicePrompt::seconds);
}
