// PrefabPool: inactive clones of one template game object kept for reuse (a plain managed class).
// The constructor keeps the template (deactivated), the parent returned clones go under, and the
// position and rotation new clones are made at. Get pops the clone given back last or, with none
// kept, instantiates the template there (no parent, kept across scene loads); either way it is
// activated. Release puts a clone under the parent (its world placement kept), deactivates it
// and keeps it (twice when given twice: the pool does not check). Clear destroys the kept clones;
// clones that are out are not tracked. Main thread.
#pragma once

#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class Stack;
}

class PrefabPool final : public System::Object
{
public:
    PrefabPool() {}
    PrefabPool(NuvraEngine::GameObject* prefab, NuvraEngine::Transform* parent, NuvraEngine::Vector3 position,
               NuvraEngine::Quaternion rotation);

    NuvraEngine::GameObject* Get();
    void Release(NuvraEngine::GameObject* clone);
    void Clear();
    int32_t GetFreeCount() const;
    NuvraEngine::GameObject* GetTemplate() const { return templateObject; }
    NuvraEngine::Transform* GetParent() const { return parent; }

    static void RegisterClass(Runtime::ClassBuilder<PrefabPool>& builder);

private:
    NuvraEngine::GameObject* templateObject = nullptr;
    NuvraEngine::Vector3 position{0, 0, 0};
    NuvraEngine::Quaternion rotation{0, 0, 0, 1};
    NuvraEngine::Transform* parent = nullptr;
    System::Collections::Generic::Stack<NuvraEngine::GameObject*>* free = nullptr;
};
