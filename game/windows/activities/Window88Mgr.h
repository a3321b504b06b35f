// Window88Mgr: the manager of window 88, a plain singleton. Built so far: OnLogin counts the
// logins it saw (the manager's login routine comes with the window and its grant panel). Main
// thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class Window88Mgr final : public Singleton<Window88Mgr>
{
public:
    Window88Mgr() {}

    void OnLogin() { ++logins; }
    int32_t GetLoginCount() const { return logins; }

    static void RegisterClass(Runtime::ClassBuilder<Window88Mgr>& builder);

private:
    int32_t logins = 0;
};
