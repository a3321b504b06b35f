/*
 * Carries a destination id from New to the button press: OnPressed ignores both of its arguments
 * and lets Invoke pass the stored id to the host's hook.
 */
#include "game/script/GoToDestinationCall.h"

#include "game/script/EventScriptHost.h"
#include "platform/runtime/New.h"

GoToDestinationCall* GoToDestinationCall::New(uint16_t destinationId)
{
    GoToDestinationCall* call = Runtime::New<GoToDestinationCall>();
    call->destinationId = destinationId;
    return call;
}

void GoToDestinationCall::Invoke()
{
    // The hook is looked up at each press, so one installed after New is still used.
    if (EventScriptHost::Get().goToDestination != nullptr)
        EventScriptHost::Get().goToDestination(destinationId);
}

void GoToDestinationCall::OnPressed(System::Object*, int32_t)
{
    Invoke();
}

void GoToDestinationCall::RegisterClass(Runtime::ClassBuilder<GoToDestinationCall>& builder)
{
    builder.Field("destinationId", &GoToDestinationCall::destinationId);
    builder.Method<&GoToDestinationCall::OnPressed>("OnPressed");
}
