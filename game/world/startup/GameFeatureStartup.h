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
// The shortage prompts' follow-ups of the managers above the prompts (kind 1: the counted-purchase
// offer's action entries; kind 26: window 18 with value 1); RegisterGameFeatures installs them.
void InstallShortageFollowUps();
// Window 80's page queries answered by the shop's goods lists (a page: shop kind = sub-page, tab
// = extra; an entry is available when the shop counts it done); RegisterGameFeatures installs it.
void InstallWindow80PageSource();
// The payment channels' dialog (the prompt manager's), the Alipay channel's charge records (the
// data tables' recharge products) and the ends of the shop's paid goods payments;
// RegisterGameFeatures installs them.
void InstallPaymentHooks();
// The main screen following the badge checks: every badge tick re-runs the feature menu's checks
// and switches the main screen's mark N from the menu's category badges; the feature menu table's
// rows, once read, become the menu's entries (FeatureMenuMgr::LoadEntries). RegisterGameFeatures
// installs it.
void InstallBadgeFollowers();
// The replies' follow-ups across features: an accepted 15/3 or 15/4 reaches window 88, the timed
// gifts and the task grids, a refused 15/4 the task grids, and every 3/26 result the crafting
// list and window 133; RegisterGameFeatures installs them.
void InstallRequestResultFollowers();
// The unit voices through the audio manager: window 15's (a type's entry sound, a skin's random
// pick) and window 22's level tab's (its skin's sound); RegisterGameFeatures installs them.
void InstallUnitVoices();
// Window 15 trains the main unit's skills as the character node manager's nodes of unit 0.
void InstallMainUnitTraining();
// The handlers of every wired group, in ascending order of their ids (the installer).
void InstallGameHandlers();
