// PersistentRoot: the one game object that survives scene loads and carries the game's
// long-lived components (the routine manager among them). GetRoot keeps it in a static (held by
// a GC handle); when it is missing or was destroyed, a new game object named "PersistentRoot" is
// made, marked to survive scene loads and kept. Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"

class PersistentRoot
{
public:
    static NuvraEngine::GameObject* GetRoot();

    // A new component of type T on the root.
    template <class T>
    static T* AddComponent()
    {
        return GetRoot()->AddComponent<T>();
    }
};
