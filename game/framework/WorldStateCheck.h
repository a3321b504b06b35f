// WorldStateCheck: whether the player is free to move in the world (static). The states that
// hold the player still belong to the layers above the framework (the battle manager, the event
// scripts, the scene's actors, the party); each is installed once at start as a test that answers
// true while its state holds (AddBlockingState; the game's root component installs the game's
// own). The party's rule is installed apart (SetPartyRule): while in a party only its leader is
// free to move.
// - IsFreeToMove: false while any installed test answers true; otherwise true, except in a party
//   (the installed in-party test true) whose leader the player is not.
// - IsPlayerFree: the readiness check of the game's automatic steps: false while any installed
//   test answers true, true otherwise (the party rule is one of moving, not of readiness).
// A test added twice is kept once; at most kMaxTests are kept (a further one is refused with an
// error in the log). Main thread.
#pragma once

#include <cstdint>

class WorldStateCheck
{
public:
    using StateTest = bool (*)();
    static constexpr int32_t kMaxTests = 16;

    // False when the table is full (nothing kept).
    static bool AddBlockingState(StateTest test);
    // Null tests: no party rule.
    static void SetPartyRule(StateTest inParty, StateTest isLeader);
    // Every test and the party rule forgotten.
    static void Clear();
    static int32_t GetBlockingStateCount();

    static bool IsFreeToMove();
    static bool IsPlayerFree();
};
