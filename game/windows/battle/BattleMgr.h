// BattleMgr: the battle's manager, a plain singleton. Built so far: what the event scripts read
// and start: the in-battle byte, the busy flag (a battle is being played: most scripts do not
// start and the step-done actions wait), the side byte, the phase and the round counter the
// scripts' battle conditions test, and the battle start a script asks for at its end (kept as
// the last start request, with a count of requests). Playing battles comes with the battle.
// RegisterBattleClasses installs the manager as the scripts' battle (their busy and in-battle
// questions and the battle start) and stores the battle conditions 402, 407 and 408; outside a
// busy battle they end the script. Main thread.
// The battle's block of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class BattleMgr final : public Singleton<BattleMgr>
{
public:
    struct StartRequest
    {
        uint64_t key64;
        uint16_t key16;
        uint8_t flagA;
        uint8_t flagB;
        int16_t count;
        System::ArrayOf<int32_t>* ids;
    };

    BattleMgr() {}

    bool IsInBattle() const { return inBattle != 0; }
    void SetInBattle(bool value) { inBattle = value ? 1 : 0; }
    bool IsBusy() const { return busy != 0; }
    void SetBusy(bool value) { busy = value ? 1 : 0; }
    uint8_t GetSideByte() const { return sideByte; }
    void SetSideByte(uint8_t value) { sideByte = value; }
    int32_t GetPhase() const { return phase; }
    void SetPhase(int32_t value) { phase = value; }
    int32_t GetRoundCounter() const { return roundCounter; }
    void SetRoundCounter(int32_t value) { roundCounter = value; }

    // A battle start with its key, flags, count and unit ids (copied).
    void StartBattle(uint64_t key64, uint16_t key16, uint8_t flagA, uint8_t flagB, int16_t count,
                     System::ArrayOf<int32_t>* ids);
    const StartRequest& GetLastStart() const { return lastStart; }
    int32_t GetStartCount() const { return startCount; }

    static void RegisterClass(Runtime::ClassBuilder<BattleMgr>& builder);

private:
    uint8_t inBattle = 0;
    uint8_t busy = 0;
    uint8_t sideByte = 0;
    int32_t phase = 0;
    int32_t roundCounter = 0;
    StartRequest lastStart{};
    int32_t startCount = 0;
};

// Registers the manager's class and installs it as the event scripts' battle; later calls do
// nothing.
void RegisterBattleClasses();
