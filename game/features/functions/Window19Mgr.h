// Window19Mgr: the manager of window 19, a plain singleton. Built so far: Refresh subscribes to
// the change kinds 73 and 74 (the window's tallies come with the window). Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class Window19Mgr final : public Singleton<Window19Mgr>
{
public:
    static constexpr int32_t kKinds[] = {73, 74};

    Window19Mgr() {}

    void Refresh();

    static void RegisterClass(Runtime::ClassBuilder<Window19Mgr>& builder);
};
