// Window131Mgr: the manager of window 131, a plain singleton. Built so far: RequestOnce asks the
// server for the window's table (request 4/25, no body) once per login; ClearRequested starts a
// new login. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class Window131Mgr final : public Singleton<Window131Mgr>
{
public:
    static constexpr uint8_t kRequestGroup = 4;
    static constexpr uint8_t kRequestSubtype = 25;

    Window131Mgr() {}

    void RequestOnce(int32_t value);
    bool IsRequested() const { return requested; }
    void ClearRequested() { requested = false; }

    static void RegisterClass(Runtime::ClassBuilder<Window131Mgr>& builder);

private:
    bool requested = false;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterWindow131Classes();
