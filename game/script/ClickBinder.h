// ClickBinder: a button-click binder of windows and lists: an index (-1 when new), a callback of
// (object) and one of (object, index). BindClick and BindIndexedClick add a click listener to the button (when both the button and
// the callback exist) and store their callback; Unbind removes the button's listeners. A click
// calls OnClicked with the button's game object: the first callback gets the object, the second
// the object and the index. Main thread.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
namespace NuvraEngine::UI
{
class Button;
}

// (GameObject object).
class ClickCallback final : public System::MulticastDelegate
{
};
// (GameObject object, int index).
class IndexedClickCallback final : public System::MulticastDelegate
{
};

class ClickBinder final : public System::Object
{
public:
    ClickBinder() {}

    void BindClick(NuvraEngine::UI::Button* target, ClickCallback* onClick);
    void BindIndexedClick(NuvraEngine::UI::Button* target, IndexedClickCallback* onClick);
    void Unbind(NuvraEngine::UI::Button* target);
    void OnClicked(NuvraEngine::GameObject* object);
    int32_t GetIndex() const { return index; }
    void SetIndex(int32_t value) { index = value; }

    static void RegisterClass(Runtime::ClassBuilder<ClickBinder>& builder);

private:
    bool Listen(NuvraEngine::UI::Button* target);
    void OnClick();

    int32_t index = -1;
    ClickCallback* callback = nullptr;
    IndexedClickCallback* indexedCallback = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
};
