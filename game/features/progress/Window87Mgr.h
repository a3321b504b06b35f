// Window87Mgr: the manager of window 87, a plain singleton. Built so far: its refresh step, run at
// login, counts its runs (the refresh of the window's dated entries comes with the window and the
// entry cache's entries). Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class Window87Mgr final : public Singleton<Window87Mgr>
{
public:
    Window87Mgr() {}

    void Refresh() { ++refreshes; }
    int32_t GetRefreshCount() const { return refreshes; }

    static void RegisterClass(Runtime::ClassBuilder<Window87Mgr>& builder);

private:
    int32_t refreshes = 0;
};
