/*
 * Runs a request's two optional actions and registers its fields by name. Each invoke method skips
 * a null action, so a caller may supply one, both or neither and the window can call either method
 * regardless.
 */
#include "game/features/events/TimedConfirmRequest.h"

#include "platform/runtime/ClassBuilder.h"

void TimedConfirmRequest::InvokeFirst()
{
    if (FirstAction != nullptr)
        FirstAction->Invoke();
}

void TimedConfirmRequest::InvokeSecond()
{
    if (SecondAction != nullptr)
        SecondAction->Invoke();
}

void TimedConfirmRequest::RegisterClass(Runtime::ClassBuilder<TimedConfirmRequest>& builder)
{
    builder.Field("Seconds", &TimedConfirmRequest::Seconds);
    builder.Field("Message", &TimedConfirmRequest::Message);
    builder.Field("FirstAction", &TimedConfirmRequest::FirstAction);
    builder.Field("SecondAction", &TimedConfirmRequest::SecondAction);
}
