// The game rules' sources (GameRuleSources) from the features above the data: the event-script
// manager's run and pause, the battle manager's battle, the step chain's alternative mode, the
// main screen's mode, the UI asset cache and the unit icons. RegisterGameFeatures installs them.
// Main thread.
#pragma once

void InstallGameRuleSources();
