// `ThreadedObjectEntry`: one object of the persistent manager's threaded-object map, produced on
// the loading road but not yet entered into the instance-ID table. `completed` means its data
// has been read and its loading-thread hook has run; `loadStarted` means a read was requested
// (clear for objects that were only preallocated). The object is owned by the engine's object
// system; the entry lives in the map, guarded by the integration lock.
#pragma once

#include <cstdint>

namespace Nuvra
{
class Object;
}

struct ThreadedObjectEntry
{
    int32_t instanceID = 0;
    Nuvra::Object* object = nullptr;
    bool completed = false;
    bool loadStarted = false;
};
