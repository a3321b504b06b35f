// What the game's own start-up (RegisterGameFeatures, run by this program's entry) installs, with
// nothing installed by the test but the rows it stores: a link of the link table opens through
// the game's link opener (a kind-2 link starts its event script through the script starter, no
// warning about a missing opener), a scene's appearance rule takes its look from the model
// record table, GameUtil's click bindings are classes the runtime knows, the scene asset set
// loads through the asset loads by name, window 10's level-up screen plays its sound and the main
// screen asks the scene whether the main actor moves.
#include "game/data/tables/LinkTable.h"
#include "game/data/tables/ModelRecordTable.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scripts/LinkOpener.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/WorldSetAssets.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int32_t>& StartedScripts()
{
    static std::vector<int32_t> started;
    return started;
}

TEST(StartupWiringTest, ALinkOpensThroughTheGamesOpener)
{
    auto* rows = System::ArrayOf<LinkRecord>::New(2);
    rows->At(0) = LinkRecord{7, 4660, 0, 0, LinkOpener::kScriptKind, 0};
    rows->At(1) = LinkRecord{8, 4661, 0, 0, 3, 0};
    LinkTable::get_Instance()->StoreRows(rows);
    // The script starter stands for the event scripts here, so that no script has to exist; the
    // list starts empty on every run of the case (a repeated run finds the last run's ids in it).
    StartedScripts().clear();
    GameUtil::SetScriptStarter([](int32_t id) { StartedScripts().push_back(id); });
    {
        LogCapture log;
        LinkOpener::Open(7, 1);
        LinkOpener::Open(8, 1);
        EXPECT_TRUE(log.Messages().empty()) << log.Messages()[0].text;
    }
    EXPECT_EQ(StartedScripts(), std::vector<int32_t>{4660}) << "kind 2 starts its script; kind 3 opens nothing";
    GameUtil::SetScriptStarter(nullptr);
    LinkTable::DestroyInstance();
}

TEST(StartupWiringTest, TheAppearanceRuleTakesItsLookFromTheModelRecordTable)
{
    auto* rows = System::ArrayOf<AppearanceModel>::New(1);
    rows->At(0) = AppearanceModel{500, 51, 52, 150, 2500};
    ModelRecordTable::get_Instance()->StoreRows(rows);
    SceneMgr* scene = SceneMgr::get_Instance();
    MapSceneRow type{};
    type.value8 = 1;
    type.value9 = 500;
    type.value10 = 600;
    scene->SetMapTypeRecord(type);
    scene->LoadAppearanceRule();
    ActorAppearance own{1, 0, 0, 3, 4, 1.0f, 2.0f};
    scene->ApplyAppearanceOverride(own);
    EXPECT_EQ(own.mainModelId, 52);
    EXPECT_EQ(own.secondaryModelId, 51);
    EXPECT_FLOAT_EQ(own.displayA, 1.5f);
    EXPECT_FLOAT_EQ(own.displayB, 2.5f);
    ActorAppearance other{2, 0, 0, 3, 4, 1.0f, 2.0f};
    scene->ApplyAppearanceOverride(other);
    EXPECT_EQ(other.mainModelId, 3) << "model 600 has no record: unchanged";
    SceneMgr::DestroyInstance();
    ModelRecordTable::DestroyInstance();
}

TEST(StartupWiringTest, GameUtilsClickBindingsAreRegisteredClasses)
{
    const Runtime::Image* game = Runtime::MetadataRegistry::OpenImage("NuvraGameScript");
    ASSERT_NE(game, nullptr);
    for (const char* name : {"ClickBinding", "IntClickBinding"})
        EXPECT_NE(Runtime::MetadataRegistry::FindClass(game, "", name), nullptr) << name;
}

// The line cells the lists of windows 127 and 109 make from their prefabs are registered with
// their features' views.
TEST(StartupWiringTest, TheSetAndEntryLineCellsAreRegisteredClasses)
{
    const Runtime::Image* game = Runtime::MetadataRegistry::OpenImage("NuvraGameScript");
    ASSERT_NE(game, nullptr);
    for (const char* name : {"SetLineCell", "SetPageLineCell", "SetThresholdLineCell", "SetRewardLineCell", "Window109EntryCell"})
        EXPECT_NE(Runtime::MetadataRegistry::FindClass(game, "", name), nullptr) << name;
}

TEST(StartupWiringTest, TheSceneAssetSetIsServedByTheAssetLoads)
{
    EXPECT_TRUE(WorldSetAssets::IsInstalled());
}

class StartupWiringWindowTest : public UIScriptTest
{
};

TEST_F(StartupWiringWindowTest, TheLevelNoticesLevelUpScreenPlaysItsSound)
{
    const bool soundWasOn = GameAudioMgr::IsSoundOn();
    AccountStore::get_Instance()->SetFlag(GameAudioMgr::kSoundFlag, true);
    GameAudioMgr::DestroyInstance();
    NoticeQueueMgr::DestroyInstance();
    auto* window = NewObject("LevelNotice")->AddComponent<LevelNoticeWindow>();

    window->ShowLevelUp();

    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    ASSERT_EQ(audio->GetSoundCount(), 1);
    EXPECT_TRUE(audio->GetSound(0).Equals(PlayedSound{LevelNoticeWindow::kLevelUpSound, false, 1.0f}));
    GameAudioMgr::DestroyInstance();
    NoticeQueueMgr::DestroyInstance();
    AccountStore::get_Instance()->SetFlag(GameAudioMgr::kSoundFlag, soundWasOn);
}

// The main screen's movement rule asks the scene for the main actor's movement: installed after
// the main screen's own sources, and "not moving" while there is no main actor or it has no body.
TEST_F(StartupWiringWindowTest, TheMainScreenAsksTheMainActorWhetherItMoves)
{
    bool (*moving)() = MainHudWindow::GetSources().mainCharacterMoving;
    ASSERT_NE(moving, nullptr);
    SceneActorMgr::DestroyInstance();
    EXPECT_FALSE(moving());
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    EXPECT_FALSE(moving());
    auto* actor = Runtime::New<SceneActor>();
    actor->SetModel(NewObject("Hero"), true);
    actors->SetMainActor(actor);
    EXPECT_FALSE(moving());
    SceneActorMgr::DestroyInstance();
}
} // namespace
