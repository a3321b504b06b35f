// WindowLoadTask: loads one window prefab through the asset loader (the prefab is named by the
// first five characters of the window name) and sets the window up. Its first step starts the
// asset load and waits for it; its second, when the prefab was found, clones it and, when the
// clone carries a WindowBase, names the clone, places it on its layer (under the world canvas
// for the world layer), runs InitAfterLoad and registers it under the id of its own name; it
// counts the prefab as loaded (carrying a window or not). A missing prefab logs one error that
// names it and counts nothing. A name shorter than five characters raises
// ArgumentOutOfRangeException out of the first step. Main thread.
#pragma once

#include "game/ui/UILayer.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine
{
class GameObject;
}

class ObjectHolder;
class UIMgr;
class WindowBase;

class WindowLoadTask final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr int32_t kPrefabNameLength = 5;
    static constexpr const char* kMissingPrefabFormat = "Window prefab {0} could not be loaded";
    static constexpr const char* kNoWindowFormat = "Window prefab {0} carries no window";

    WindowLoadTask() {}
    WindowLoadTask(UIMgr* manager, System::String* windowName, UILayer windowLayer)
        : name(windowName), layer(windowLayer), owner(manager)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<WindowLoadTask>& builder);

private:
    System::String* name = nullptr;
    UILayer layer = UILayer::Base;
    ObjectHolder* handle = nullptr;
    System::String* shortName = nullptr;
    NuvraEngine::GameObject* clone = nullptr;
    WindowBase* window = nullptr;
    UIMgr* owner = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};
