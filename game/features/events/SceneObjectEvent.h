// SceneObjectEvent: a scene object's event as the scene code fires it on the hub's channel 3:
// its kind (1 at construction and after Reset) and the object (null then). The kinds the scene's
// reporters use: 0 cleared, 1 a body reported, 3 an object came into a watched volume, 4 it left,
// 5 and 6 the same for the secondary trigger tag. Registered with the world scene's classes.
// Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
namespace Runtime
{
template <class T>
class ClassBuilder;
}

class SceneObjectEvent final : public System::Object
{
public:
    SceneObjectEvent() {}

    int32_t GetKind() const { return Kind; }
    void SetKind(int32_t value) { Kind = value; }
    NuvraEngine::GameObject* GetTarget() const { return Target; }
    void SetTarget(NuvraEngine::GameObject* value) { Target = value; }
    void Reset()
    {
        Kind = 1;
        Target = nullptr;
    }

    static void RegisterClass(Runtime::ClassBuilder<SceneObjectEvent>& builder);

private:
    int32_t Kind = 1;
    NuvraEngine::GameObject* Target = nullptr;
};
