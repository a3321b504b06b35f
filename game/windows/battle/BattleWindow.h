// BattleWindow: window 11, the battle screen. Built so far: the class, which the battle manager
// looks for under id 11 (BattleMgr::GetBattleWindow); its panels, bars and markers come with the
// battle presentation. Main thread.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class BattleWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 11;

    BattleWindow() {}

    static void RegisterClass(Runtime::ClassBuilder<BattleWindow>&) {}
};
