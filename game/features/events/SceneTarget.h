// SceneTarget: the object the player targets in the world and its kind (0 nothing, 1 an actor,
// 2 an object), the payload of the hub's target channel (channel 2). Null and 0 at construction
// and after Reset. Registered with the world scene's classes. Main thread.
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

class SceneTarget final : public System::Object
{
public:
    static constexpr uint8_t kNothing = 0;
    static constexpr uint8_t kActor = 1;
    static constexpr uint8_t kObject = 2;

    SceneTarget() {}

    NuvraEngine::GameObject* GetTarget() const { return Target; }
    void SetTarget(NuvraEngine::GameObject* value) { Target = value; }
    uint8_t GetKind() const { return Kind; }
    void SetKind(uint8_t value) { Kind = value; }
    // A target of a kind other than 0.
    bool IsValid() const { return Kind != kNothing; }
    void Reset()
    {
        Target = nullptr;
        Kind = kNothing;
    }

    static void RegisterClass(Runtime::ClassBuilder<SceneTarget>& builder);

private:
    NuvraEngine::GameObject* Target = nullptr;
    uint8_t Kind = kNothing;
};
