/*
 * Makes the script classes behind the openable windows known to the runtime, one feature after
 * another, through a single flat run of registration calls. Nothing is passed between the calls or
 * returned, so their whole effect lies in what each feature registers. A feature with classes of
 * its own besides its window registers those first and the window after them. The window layouts
 * refer to window classes through Runtime::ClassOf and attach button calls by method name, which
 * ties this list to the layout sources.
 */
#include "tools/windows/OpenedWindowClasses.h"

#include "engine/ui/imgui/Event.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/boards/views/RewardPreviewWindow.h"
#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/challenges/views/CatalogWindow.h"
#include "game/features/challenges/views/ChallengeWindow.h"
#include "game/features/shop/views/DrawWindow.h"
#include "game/features/characterslots/views/CharacterChoiceWindow.h"
#include "game/features/triopick/views/Window130.h"
#include "game/features/upgrade/views/CharacterUpgradeWindow.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/bag/views/ItemDetailWindow.h"
#include "game/features/bag/views/ItemSetWindow.h"
#include "game/features/popup/views/PopupWindow.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/creation/views/Window102.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketBuyPage.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/catalogue/views/TopicBookWindow.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/confirm/views/TimedActionWindow.h"
#include "game/features/guide/views/GuideWindow.h"
#include "game/features/joystick/views/JoystickWindow.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/timedentry/views/TimedEntryWindow.h"
#include "game/features/upgrade/views/Window59.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/help/views/HelpTextWindow.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/story/views/CinematicBarsWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "game/features/stepchain/views/Window78.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "game/features/team/views/TeamWindow.h"
#include "game/features/timedrewards/views/TimedRewardWindow.h"
#include "game/ui/UIMarkupClasses.h"

// Takes no argument and reports no result, so a caller can't learn from it which classes were
// registered. A window newly added to the bundle needs its feature's call here as well as its
// layout.
void RegisterOpenedWindowClasses()
{
    // The entry upgrade's own classes come before the item refine window built on that feature.
    // The same pairing recurs below for entry training, the skill tree, the leaderboard, the chat,
    // the market and the challenges.
    RegisterEntryUpgradeClasses();
    RegisterItemRefineWindowClasses();
    RegisterEntryTrainingClasses();
    RegisterEntryTrainingWindowClasses();
    RegisterSkillTreeClasses();
    RegisterTalentTreeWindowClasses();
    RegisterTeamWindowClasses();
    RegisterMinimapClasses();
    RegisterGameUIMarkupClasses();
    RegisterStoryDialogueWindowClasses();
    RegisterCinematicBarsWindowClasses();
    RegisterLeaderboardClasses();
    RegisterLeaderboardWindowClasses();
    RegisterComposeWindowClasses();
    RegisterTimedRewardWindowClasses();
    RegisterHelpTextClasses();
    // One feature serves two windows here: the login scene's classes go first, then the login 101
    // and the role creation 102.
    RegisterLoginSceneClasses();
    RegisterWindow101Classes();
    RegisterWindow102Classes();
    RegisterChatClasses();
    RegisterChatWindowClasses();
    // The market's input fields keep an event of the immediate-mode GUI.
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    RegisterMarketClasses();
    RegisterMarketPageClasses();
    RegisterMarketWindowClasses();
    // The eight calls from here to window 59's also stand, in the same order, in
    // RegisterPanelWindowClasses. A program that runs both repeats them, which relies on each
    // registration taking only once.
    RegisterTimedEntryClasses();
    // The achievements layout stores its clicks as the names OnTabToggle, OnOwnedOnlyToggle and
    // OnEquipTitle, so renaming one of these methods means changing the layout's string too.
    RegisterWindow36Classes();
    RegisterJoystickClasses();
    RegisterTimedActionWindowClasses();
    RegisterGuideWindowClasses();
    RegisterTaskTrackerWindowClasses();
    RegisterTopicBookWindowClasses();
    RegisterWindow59Classes();
    RegisterCollectionWindowClasses();
    // The windows whose layouts fill arrays of cells (CellWindowLayouts.h): 8, 10, 25, 44, 48,
    // 50 and 60.
    RegisterOverlayClasses();
    RegisterLevelNoticeClasses();
    RegisterCatalogWindowClass();
    RegisterWindow48Classes();
    RegisterRewardPreviewWindowClasses();
    RegisterWindow60Classes();
    // The cell windows listed above end with window 60. The calls from here to the character
    // choice serve windows 77, 78, 72, 84, 125, 73, 130, 131 and 132.
    RegisterStepChainWindowClasses();
    RegisterItemSetWindowClasses();
    RegisterItemDetailWindowClasses();
    RegisterChallengeClasses();
    RegisterChallengeWindowClasses();
    RegisterDrawWindowClasses();
    RegisterWindow130Classes();
    RegisterCharacterUpgradeWindowClasses();
    RegisterCharacterChoiceWindowClasses();
    // The reward window 6 and the grants' popups 9 (RewardWindowLayouts.h).
    RegisterRewardWindowClasses();
    RegisterPopupClasses();
}
