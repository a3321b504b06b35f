// StageLoadRoutine: the load routine of the title and role stages. State 0 asks the stage whether
// to load (begin: false ends the routine at once); then the stage asset of the name is loaded
// into a holder (ResUpdateMgr::LoadAssetRoutine) and waited for. State 1: when the holder has the
// asset, an instance of it is re-parented under the parent (world position kept); the holder is
// released and finish gets the instance (null when the asset is missing or of another kind).
// Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine
namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
class String;
}
class ObjectHolder;

class StageLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    using BeginStep = bool (*)();
    using FinishStep = void (*)(NuvraEngine::GameObject* stage);

    StageLoadRoutine() {}
    StageLoadRoutine(System::String* name, NuvraEngine::Transform* under, BeginStep onBegin, FinishStep onFinish)
        : assetName(name), parent(under), begin(onBegin), finish(onFinish)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<StageLoadRoutine>& builder);

private:
    System::String* assetName = nullptr;
    NuvraEngine::Transform* parent = nullptr;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    BeginStep begin = nullptr;
    FinishStep finish = nullptr;
    int32_t state = 0;
};
