// BoardListMgrB: the board list of window 130, a plain singleton. Built so far: the result of the
// player's last request on the board (15/22 code 1: a byte, a 16-bit and two 32-bit values),
// kept for the window; the board's entries, the opponents' list and the window's refresh come
// with window 130. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct BoardResultB
{
    uint8_t a;
    uint16_t b;
    uint32_t c;
    uint32_t d;

    bool operator==(const BoardResultB&) const = default;
};

class BoardListMgrB final : public Singleton<BoardListMgrB>
{
public:
    BoardListMgrB() {}

    void OnResult(uint8_t a, uint16_t b, uint32_t c, uint32_t d);
    // Zero before any result.
    BoardResultB GetLastResult() const { return {lastA, lastB, lastC, lastD}; }
    int32_t GetResultCount() const { return results; }

    static void RegisterClass(Runtime::ClassBuilder<BoardListMgrB>& builder);

private:
    uint8_t lastA = 0;
    uint16_t lastB = 0;
    uint32_t lastC = 0;
    uint32_t lastD = 0;
    int32_t results = 0;
};
