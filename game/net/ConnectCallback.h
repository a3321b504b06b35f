// ConnectCallback: the outcome of NetClient::Connect, invoked with (bool connected).
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class ConnectCallback final : public System::MulticastDelegate
{
};
