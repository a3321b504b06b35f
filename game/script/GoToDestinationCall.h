// GoToDestinationCall: a travel to a destination, for later (a dialog's action button): pressing a
// button bound to OnPressed asks the installed travel (EventScriptHost::goToDestination, the
// player's GoToDestination with no callbacks) for the destination id; nothing without one. A
// managed object, registered with the event-script classes. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

class GoToDestinationCall final : public System::Object
{
public:
    GoToDestinationCall() {}

    static GoToDestinationCall* New(uint16_t destinationId);
    void Invoke();
    // A dialog button's action: (the dialog window, the button's value).
    void OnPressed(System::Object* window, int32_t value);

    uint16_t GetDestinationId() const { return destinationId; }

    static void RegisterClass(Runtime::ClassBuilder<GoToDestinationCall>& builder);

private:
    uint16_t destinationId = 0;
};
