// AssetLoadedCallback: (engine object) once a typed asset load has ended; null when nothing was
// loaded.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class AssetLoadedCallback final : public System::MulticastDelegate
{
};
