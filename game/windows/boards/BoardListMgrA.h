// BoardListMgrA: the board list of window 125, a plain singleton. Built so far: the result of the
// player's last request on the board (15/12 code 1: a byte, a 16-bit and a 32-bit value), kept
// for the window; the board's entries and the window's refresh come with window 125. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct BoardResultA
{
    uint8_t a;
    uint16_t b;
    uint32_t c;

    bool operator==(const BoardResultA&) const = default;
};

class BoardListMgrA final : public Singleton<BoardListMgrA>
{
public:
    BoardListMgrA() {}

    void OnResult(uint8_t a, uint16_t b, uint32_t c);
    // Zero before any result.
    BoardResultA GetLastResult() const { return {lastA, lastB, lastC}; }
    int32_t GetResultCount() const { return results; }

    static void RegisterClass(Runtime::ClassBuilder<BoardListMgrA>& builder);

private:
    uint8_t lastA = 0;
    uint16_t lastB = 0;
    uint32_t lastC = 0;
    int32_t results = 0;
};
