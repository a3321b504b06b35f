// PersistentRoot: the one game object that survives scene loads and carries the game's
// long-lived components (the routine manager among them). GetRoot keeps it in a static (held by
// a GC handle); when it is missing or was destroyed, a new game object named "PersistentRoot" is
// made, marked to survive scene loads and kept. It is also the root the generic creation helpers
// add their components to (installed at start by the framework's registration). Main thread.
//
// PersistentObjectPool: copies of one prefab that survive scene loads. The constructor stores the
// prefab, parent, position and rotation and deactivates the prefab. Take pops the last returned
// copy, or instantiates one at the stored position and rotation (marked to survive scene loads),
// and activates it; Return parents the copy under the stored parent (world position kept),
// deactivates it and keeps it; Clear destroys the kept copies. A managed object; main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
class Transform;
}

namespace System::Collections::Generic
{
template <class T>
class Stack;
}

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

class PersistentObjectPool final : public System::Object
{
public:
    PersistentObjectPool() {}
    PersistentObjectPool(NuvraEngine::GameObject* prefab, NuvraEngine::Transform* parent, NuvraEngine::Vector3 position,
                         NuvraEngine::Quaternion rotation);

    NuvraEngine::GameObject* Take();
    void Return(NuvraEngine::GameObject* copy);
    void Clear();
    int32_t GetFreeCount() const;

    static void RegisterClass(Runtime::ClassBuilder<PersistentObjectPool>& builder);

private:
    NuvraEngine::GameObject* prefab = nullptr;
    NuvraEngine::Vector3 position{};
    NuvraEngine::Quaternion rotation{0, 0, 0, 1};
    NuvraEngine::Transform* parent = nullptr;
    System::Collections::Generic::Stack<NuvraEngine::GameObject*>* freeCopies = nullptr;
};
