// TimedChoice, TimedChoicePrompt: the timed choice of window 54 (action 266). TimedChoice is the
// per-update tick of the choice's tween: it adds the frame's time to its timer (1.0 at first,
// so the first update plays) and, each time the timer reaches 1, sets it to 0 and has the main
// actor play the animation state of its animation index (the motion map). TimedChoicePrompt is
// what window 54 shows and answers: the text, the seconds, and the two answers, which go to the
// script manager (Cancel: the run is cancelled and reported with 18/254 flag 0; Confirm: the run
// goes on). Managed objects; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class TimedChoice final : public System::Object
{
public:
    TimedChoice() {}

    static TimedChoice* New(int32_t animationIndex);
    // The tween's setter: one update of the choice.
    static void Tick(System::Object* target, const float* values);

    float GetTimer() const { return timer; }
    int32_t GetAnimationIndex() const { return animationIndex; }

    static void RegisterClass(Runtime::ClassBuilder<TimedChoice>& builder);

private:
    float timer = 1.0f;
    int32_t animationIndex = 0;
};

class TimedChoicePrompt final : public System::Object
{
public:
    TimedChoicePrompt() {}

    static TimedChoicePrompt* New(System::String* text, float seconds);

    System::String* GetText() const { return text; }
    float GetSeconds() const { return seconds; }
    void Cancel();
    void Confirm();

    static void RegisterClass(Runtime::ClassBuilder<TimedChoicePrompt>& builder);

private:
    System::String* text = nullptr;
    float seconds = 0.0f;
};
