// WindowPathLoadTask: loads a window prefab synchronously from the resources (the path: the
// prefix and the first five characters of the name), clones it, names the clone, places it
// under the root of its layer (the world layer is not special here), runs InitAfterLoad and
// registers it; then it waits one frame and ends. Nothing loaded, or a clone without a
// WindowBase: one frame, then the end. It neither counts the window as loaded nor stores the
// layer in it. Main thread.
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
class Object;
}

class UIMgr;
class WindowBase;

class WindowPathLoadTask final : public System::Object, public System::Collections::IEnumerator
{
public:
    WindowPathLoadTask() {}
    WindowPathLoadTask(UIMgr* manager, System::String* prefix, System::String* windowName, UILayer windowLayer)
        : name(windowName), pathPrefix(prefix), layer(windowLayer), owner(manager)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<WindowPathLoadTask>& builder);

private:
    System::String* name = nullptr;
    System::String* pathPrefix = nullptr;
    UILayer layer = UILayer::Base;
    System::String* shortName = nullptr;
    NuvraEngine::Object* loaded = nullptr;
    NuvraEngine::GameObject* clone = nullptr;
    WindowBase* window = nullptr;
    UIMgr* owner = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};
