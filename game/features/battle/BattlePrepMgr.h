// BattlePrepMgr: the preparation of a battle the player starts himself, a behaviour singleton.
// Its phase byte is kReadyPhase while a battle is ready to start; its start-lock byte, while not
// 0, forbids starting it (the automatic run waits, and window 11's start does nothing). The
// preparation that moves the phase owns both bytes; the automatic run only reads them.
// Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

#include <cstdint>

class BattlePrepMgr final : public MonoSingleton<BattlePrepMgr>
{
public:
    static constexpr uint8_t kReadyPhase = 2;

    BattlePrepMgr() {}

    uint8_t GetPhase() const { return phase; }
    void SetPhase(uint8_t value) { phase = value; }
    uint8_t GetStartLock() const { return startLock; }
    void SetStartLock(uint8_t value) { startLock = value; }
    bool IsReadyToStart() const { return phase == kReadyPhase; }
    // Ready and not locked.
    bool CanStart() const { return IsReadyToStart() && startLock == 0; }

    static void RegisterClass(Runtime::ClassBuilder<BattlePrepMgr>& builder);

private:
    uint8_t phase = 0;
    uint8_t startLock = 0;
};

// Registers the preparation's class in the game's assembly; later calls do nothing.
void RegisterBattlePrepClasses();
