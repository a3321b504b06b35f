// CacheEntryCallback: the callback type of a cache entry's holders (one argument, the entry);
// its instances are the holders' identities in the entry's release list.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class CacheEntryCallback final : public System::MulticastDelegate
{
};
