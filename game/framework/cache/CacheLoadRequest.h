// CacheLoadRequest: what a cache's load fills in when it finishes: the loaded object, how it is
// to go when evicted (CacheEntry's unload kinds) and whether the load succeeded. Pooled by the
// cache. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Object;
}

class CacheLoadRequest final : public System::Object
{
public:
    void Reset()
    {
        value = nullptr;
        unloadKind = 0;
        succeeded = false;
    }

    NuvraEngine::Object* value;
    int32_t unloadKind;
    bool succeeded;
};
