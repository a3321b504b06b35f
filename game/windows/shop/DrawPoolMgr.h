// DrawPoolMgr: the draws of window 73, a plain singleton. Built so far: the draw requests (modes 0
// and 1 as 3/11 with the pool and mode bytes; modes 2 and more as the priced action of kind 2 for
// mode 2, else 3, with the same two bytes as payload), one at a time (a second one while the first
// waits sends nothing and says so), the pool ticket's 3/3 request, the pools' variable ids, the
// button text, the draw counters (pair variables 2 and 117) and the draws left to the next ten. The pools' unlock flags and rows come with the
// draw-pool table. Main thread.
// Block 4 of the game's features (window 73's manager).
#pragma once

#include "game/framework/Singleton.h"
#include "game/windows/playervars/PlayerVarMgr.h"

#include <cstdint>

class DrawPoolMgr final : public Singleton<DrawPoolMgr>
{
public:
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kDrawSubtype = 11;
    static constexpr uint8_t kUseSubtype = 3;
    static constexpr uint32_t kBusyText = 28007;
    static constexpr int32_t kMessageStyle = 7;

    DrawPoolMgr() {}

    static uint8_t PoolPairVarId(int32_t pool) { return pool >= 1 && pool <= 5 ? static_cast<uint8_t>(109 + pool) : 0; }
    static uint8_t PoolShortVarId(int32_t pool) { return pool >= 1 && pool <= 5 ? static_cast<uint8_t>(30 + pool) : 0; }
    static uint16_t PoolTicketId(int32_t pool) { return static_cast<uint16_t>(6330 + pool); }
    static int32_t PaidKindForMode(uint8_t mode) { return mode == 2 ? 2 : 3; }
    // 10 for 0, 10 - n mod 10 up to 100, 0 above.
    static int32_t DrawsToNextTen(int32_t n);

    void RequestDraw(uint8_t pool, uint8_t mode);
    void ClearBusy() { busy = false; }
    bool IsBusy() const { return busy; }
    uint8_t GetLastDrawMode() const { return lastDrawMode; }
    // 3/3: the pool's ticket item and the count.
    static void SendUsePoolTicket(int32_t pool, uint16_t count);
    // Text 20091 while player flag 74 is clear; with it set 38155 when flag 75 is set, else 20092.
    static uint32_t GetButtonTextId();

    void OnDrawPerformed(bool ok, int32_t id);
    // Pair variable 117 for modes 2 and 3, pair variable 2 for the others; the reply stores what
    // it holds of the two (an entry it lacks leaves its counter as it was).
    void RequestCounterVars(uint8_t mode);
    void OnCounterVars(bool ok, PairVarEntries* entries);
    const PairVarEntry& GetCounterA() const { return counterA; }
    const PairVarEntry& GetCounterB() const { return counterB; }
    // The draws to the next ten of counter B's first value.
    int32_t GetCounterBDrawsToNextTen() const { return DrawsToNextTen(counterB.first); }

    static void RegisterClass(Runtime::ClassBuilder<DrawPoolMgr>& builder);

private:
    bool busy = false;
    uint8_t lastDrawMode = 0;
    PairVarEntry counterA{};
    PairVarEntry counterB{};
};
