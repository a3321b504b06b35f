// CacheHolder: the result cell a cache load fills with the entry it got (the cache's failed
// entry, not loaded, when the load failed). Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

class CacheEntry;

class CacheHolder final : public System::Object
{
public:
    CacheEntry* entry;
};
