// `LoadProgress`: the caller's progress record of a bulk load on the loading thread. Every
// position of the load steps `current` (capped at `total`) and, when `progress` is set, writes
// current x scale / total there (1 when total is 0); every object read is handed to each
// callback. Owned by the caller; used by the thread that runs the load.
#pragma once

#include <vector>

namespace Nuvra
{
class Object;
}

struct LoadProgress
{
    using Callback = void (*)(void* userData, Nuvra::Object& object);
    struct CallbackEntry
    {
        Callback function;
        void* userData;
    };

    float* progress = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float current = 0.0f;
    std::vector<CallbackEntry> callbacks;

    void Step()
    {
        current = current + 1.0f < total ? current + 1.0f : total;
        if (progress != nullptr)
            *progress = total == 0.0f ? 1.0f : current * scale / total;
    }
    void ObjectRead(Nuvra::Object& object) const
    {
        for (const CallbackEntry& entry : callbacks)
            entry.function(entry.userData, object);
    }
};
