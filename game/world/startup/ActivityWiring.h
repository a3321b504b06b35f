// The activity and achievement managers wired to the features above them: the 15/10 resets and
// the claimed id and detail id of the territory map (TerritoryMgr), the first-entry queries of
// the achievements after the scene arrival (2/2) and the reached sound through the game's
// audio, window 88's view, the prize track's scene effects under window 88's image slots and the
// fund's row highlights under its item slots (window 88's view opens the window at the end of a
// build its manager was asked to open), and the tier groups' schedule requests answered from the
// activity cache. RegisterGameFeatures installs it; calling
// it again installs the same functions.
#pragma once

void InstallActivityWiring();
// Window88Mgr's open hook alone (`ActivityWindow::Open`; InstallActivityWiring installs it with
// the rest of window 88's view). The other hooks of the view stay.
void InstallWindow88Opener();
