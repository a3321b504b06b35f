// RecycleWindow: window 18, where several owned entries are upgraded or released at once, as far
// as the owned-entry lists reach it (the class its cached reference is kept as). Its list and
// page screens come with the rest of the window. Owned by the UI manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class RecycleWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 18;

    RecycleWindow() {}

    static void RegisterClass(Runtime::ClassBuilder<RecycleWindow>& builder);
};
