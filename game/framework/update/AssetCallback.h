// AssetCallback: (asset name, engine object) for each asset an untyped load ends with; the
// object is null when nothing was loaded.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class AssetCallback final : public System::MulticastDelegate
{
};
