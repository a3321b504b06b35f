// The session's own steps of the full client reset at logout (the list is
// game/framework/SessionResetList.h): the account flag, the goodbye, the routines, the main
// screen, the player's data, the managers below the session it resets itself, and the waits last.
// Block 3 of the game's features.
#pragma once

#include "game/framework/SessionResetList.h"

// Adds the session's own steps to the list (once; later calls add nothing). The session's
// classes add them; the game's start adds them before any feature adds its own, so that a
// feature's step of an equal number runs after the session's.
void AddSessionOwnResetSteps();
