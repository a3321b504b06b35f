// TimedConfirmRequest: what window 54, the timed action window, shows: a message while its bar
// fills for a number of seconds, and two actions (either may be null): the first runs when the
// action is interrupted (its cancel), the second when the bar is full (its completion). Made by the code that asks for the confirmation and handed to the window over the
// game-event hub's confirm channel. Managed object; main thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

namespace System
{
class String;
}

namespace Runtime
{
template <class T>
class ClassBuilder;
}

// (): an action of the confirm window.
class ConfirmAction final : public System::MulticastDelegate
{
};

class TimedConfirmRequest final : public System::Object
{
public:
    TimedConfirmRequest() {}
    TimedConfirmRequest(System::String* message, ConfirmAction* first, ConfirmAction* second, float seconds)
        : Seconds(seconds), Message(message), FirstAction(first), SecondAction(second)
    {
    }

    float GetSeconds() const { return Seconds; }
    System::String* GetMessage() const { return Message; }
    void InvokeFirst();
    void InvokeSecond();

    static void RegisterClass(Runtime::ClassBuilder<TimedConfirmRequest>& builder);

private:
    float Seconds = 0.0f;
    System::String* Message = nullptr;
    ConfirmAction* FirstAction = nullptr;
    ConfirmAction* SecondAction = nullptr;
};

// (TimedConfirmRequest request): the hub's confirm channel.
class TimedConfirmCallback final : public System::MulticastDelegate
{
};
