// Window48: window 48, the timed activity's list. Built so far: its refresh, which the server's
// group-19 results ask for (counted; its scroll list and drawing come with the window's prefab).
// Main thread.
#pragma once

#include "game/ui/WindowBase.h"

class Window48 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 48;

    Window48() {}

    void Refresh() { ++refreshes; }
    int32_t GetRefreshCount() const { return refreshes; }

    // Refreshes window 48 when it is loaded, alive and of this class; nothing otherwise.
    static void RefreshIfLoaded();

    static void RegisterClass(Runtime::ClassBuilder<Window48>& builder);

private:
    int32_t refreshes = 0;
};
