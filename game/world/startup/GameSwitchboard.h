// The game's features as its start wires them: the data and scene classes, the prompts, the
// session (message group 1), the event scripts with their replies (group 18), the battle and the
// timed activity (group 19) as the scripts see them, the board lists, and the scene's
// event-script actions and replies, the scripts' scene-ready test (the scene manager's flag),
// the player's movement with the main camera's rig, the player's travel events (PlayerTravel's
// hooks); and the network client's handler installer, which stores
// the handlers of groups 1, 18 and 19 when NetClient::Init builds the handler table. Main thread, before
// MetadataRegistry::Freeze; later calls do nothing.
#pragma once

void RegisterGameFeatures();
// The feature menu table's rows, once read, become the menu's entries (FeatureMenuMgr::LoadEntries).
// RegisterGameFeatures installs it.
void InstallFeatureMenuRows();
// The replies' follow-ups across features: an accepted 15/3 or 15/4 reaches the monthly sign-in
// (window 87's refresh step, for entry 1), window 88, window 110's play, the activity page, the
// timed gifts and the task grids, a refused 15/4 the task grids; RegisterGameFeatures installs them.
void InstallRequestResultFollowers();
// The followers of every whole 15/101: the leaderboard's own entry (its place and score), the task
// grid's remote values and window 88's (value 18); RegisterGameFeatures installs them.
void InstallProgressValueFollowers();
// The handlers of every wired group, in ascending order of their ids (the installer).
void InstallGameHandlers();
