// The world's hooks into the features and their views: the scene's actors, effects and travel that
// the features reach (the world stands above the features, so it fills their hooks at start).
// RegisterGameFeatures and InstallGameHandlers call them.
#pragma once

// The battle's script target (the main actor's model), its effects at a slot and the preload of a
// unit's skill effects, and the marked-line cells' and window 120's member page's effects.
void InstallBattleWorldHooks();
// The loading window's pictures (the loading-screen rows, their linked characters), the main
// screen's minimap once a load ends, and its effect mode's scene effect.
void InstallLoadingSources();
// Window 6's scene effect; window 139's effect under the flying icon.
void InstallRewardWindowSources();
void InstallFlyIconEffects();
// Window 10's scene effects and level-up sound.
void InstallLevelNoticeSources();
// The level entry lines' cell and the scene effect of their notice.
void InstallLevelEntryLines();
// The scene's arrival title, the main screen's refresh on a scene entry, window 51's facts, the
// player's shortcuts, window 41's travel walk, window 13's team view, window 18's success effect
// and the feature menu's script target.
void InstallWorldSceneHooks();
// Window 51's facts: the main figure's walk, and inside an instance scene (scene kinds 2 and 7) the
// special map's (ActivityMgr's map helpers: extra C on the event maps, the territory map's counter
// with its timer, title and icon, the map's status line) (InstallWorldSceneHooks installs them).
void InstallTaskTrackerWorld();
// A scene entered under a shown main screen: its screen mode computed and applied again and the
// minimap taken back (InstallWorldSceneHooks installs it).
void InstallMainScreenSceneRefresh();
// The main screen's movement rule reads whether the main actor is moving (its body's speed). Run
// after the feature entries: the main screen's views set its sources as a whole.
void InstallMainScreenMovement();
// The main actor's refreshes after a battle reply and a timed effect, the party's actor lookup
// and the bag's walking items (set with the handlers, when the network client builds its table).
void InstallWorldHandlerHooks();
