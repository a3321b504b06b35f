// RequestWaitCallback: the callback of a pending request, invoked with (bool stillWaiting): true
// on every frame of a long wait, false once the request timed out.
// Block 3 of the game's features.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class RequestWaitCallback final : public System::MulticastDelegate
{
};
