// The activity and achievement managers wired to the features above them: the 15/10 resets and
// the claimed id and detail id of the territory map (TerritoryMgr), the first-entry queries of
// the achievements after the scene arrival (2/2) and the reached sound through the game's
// audio, window 88's view, the prize track's scene effects under window 88's image slots and the
// fund's row highlights under its item slots, and the opening of window 88 at the end of a build
// its manager was asked to open (InstallWindow88Opener). RegisterGameFeatures installs it; calling
// it again installs the same functions.
#pragma once

void InstallActivityWiring();
// Window88Mgr's open hook: window 88 opened through the UI manager's navigation with [tab], or
// with no arguments for tab 0 (nothing without a UI manager). The other hooks of its view stay.
void InstallWindow88Opener();
