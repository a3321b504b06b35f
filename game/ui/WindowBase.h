// WindowBase: the base component of every game window. Built so far: the window id it is
// registered under and its shown mark; showing and hiding turn its game object on and off.
// Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class WindowBase : public CachedBehaviour
{
public:
    // Sets the shown mark and the game object's active state.
    void SetVisible(bool visible);
    // Shows the window with arguments (the base keeps none of them).
    void Show(System::ArrayOf<int32_t>* args);
    bool IsShown() const { return shown; }
    int32_t GetWindowId() const { return windowId; }
    void SetWindowId(int32_t id) { windowId = id; }

    static void RegisterClass(Runtime::ClassBuilder<WindowBase>& builder);

private:
    int32_t windowId = 0;
    bool shown = false;
};
