// Window 10's flow over the notice queue and a main screen: the level-up screen, a notice
// without grant or features closing at once on Continue, a notice put back when the main screen
// is gone, the flight of a feature to its area with area 3 expanding a collapsed bar (area 0
// leaving it), and the features after one whose guide group is 0 never shown.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/framework/TextUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
// Records what the window asks of its sources, in call order, so that a test can compare whole
// vectors rather than single calls. The one input is area, which the feature source hands back in
// its record. A test starts over by assigning a fresh NoticeProbe.
struct NoticeProbe
{
    std::vector<int32_t> effects;
    // The effects played looping, and those stopped, by id.
    std::vector<int32_t> loops;
    std::vector<int32_t> stopped;
    // Each effect handed out, paired with its id. The stop call brings only the handle, so this
    // list is what turns a stop back into an effect id for the stopped vector.
    std::vector<std::pair<System::Object*, int32_t>> handles;
    std::vector<int32_t> sounds;
    std::vector<uint16_t> featuresAsked;
    uint8_t area = 0;
};
NoticeProbe g_Notice;

LevelNoticeSources ProbeSources()
{
    LevelNoticeSources sources;
    // Answers every id with a record built from that id and the probe's area. Since no id is
    // refused, the list of ids asked shows how far the window got through the level record's
    // pairs.
    sources.featureRecord = [](uint16_t id, LevelFeatureRecord& record) {
        g_Notice.featuresAsked.push_back(id);
        record = LevelFeatureRecord{id, 900, 3, g_Notice.area, 6};
        return true;
    };
    sources.playEffect = [](int32_t id, bool loop, NuvraEngine::Transform*) -> System::Object* {
        g_Notice.effects.push_back(id);
        if (loop)
            g_Notice.loops.push_back(id);
        // A new handle for each play, so that two plays of the same effect stay two entries and a
        // stop is counted for the right one.
        auto* handle = Runtime::New<System::Object>();
        g_Notice.handles.emplace_back(handle, id);
        return handle;
    };
    sources.stopEffect = [](System::Object* handle) {
        // The newest first: an unkept handle's address may come back for a later one.
        for (auto it = g_Notice.handles.rbegin(); it != g_Notice.handles.rend(); ++it)
            if (it->first == handle)
            {
                g_Notice.stopped.push_back(it->second);
                break;
            }
    };
    sources.playSound = [](int32_t id) { g_Notice.sounds.push_back(id); };
    return sources;
}

class LevelNoticeWindowTest : public UIScriptTest
{
protected:
    LevelNoticeWindowTest()
    {
        // The managers and window statics outlive a test, so they are cleared before anything is
        // built here and again in the destructor.
        Reset();
        // The texts come from the data manager's table, as the game reads them.
        TextUtil::SetTextSource(GetDataTextSource());
        g_Notice = NoticeProbe{};
        LevelNoticeWindow::SetSources(ProbeSources());
        ui = UIMgr::Attach(NewObject("UIMgr"));
        auto* texts = System::ArrayOf<TextTable>::New(1);
        texts->At(0) = TextTable{LevelNoticeWindow::kLevelText, System::String::NewUtf8("Level {0} reached")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        // The same level as the row ShowRecord stores, and the 6 that the first test expects in
        // "Level 6 reached".
        PlayerDataMgr::get_Instance()->SetMainLevel(6);

        GameObject* mainRoot = NewObject("MainHud");
        main = mainRoot->AddComponent<MainHudWindow>();
        main->functionButtons = System::ArrayOf<GameObject*>::New(8);
        for (int32_t i = 0; i < 8; ++i)
            main->functionButtons->At(i) = NewObject("Button", mainRoot);
        // Registered hidden and then shown, because Continue needs a visible main screen: without
        // one it closes the window and the notice goes back to the queue.
        mainRoot->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(MainHudWindow::kWindowId, main));
        ui->ShowWindow(MainHudWindow::kWindowId, System::ArrayOf<int32_t>::New(0));

        GameObject* root = NewObject("LevelNotice");
        window = root->AddComponent<LevelNoticeWindow>();
        window->levelGroup = NewObject("Level", root);
        window->unlockGroup = NewObject("Unlock", root);
        window->unlockExtra = NewObject("Extra", root);
        window->levelText = NewObject("LevelText", root)->AddComponent<NuvraEngine::UI::Text>();
        window->icon = NewObject("Icon", root)->AddComponent<NuvraEngine::UI::Image>();
        window->flyTargets = System::ArrayOf<NuvraEngine::Transform*>::New(LevelNoticeWindow::kFlyTargetCount);
        for (int32_t i = 0; i < LevelNoticeWindow::kFlyTargetCount; ++i)
        {
            // The targets stand 100 apart in x, so the landing point tells the area: area 0 lands
            // at 0, area 1 at 100 and area 3 at 300.
            window->flyTargets->At(i) = NewObject("Target", root)->get_transform();
            window->flyTargets->At(i)->set_localPosition(NuvraEngine::Vector3{100.0f * i, 40.0f, 0.0f});
        }
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(LevelNoticeWindow::kWindowId, window));
    }
    ~LevelNoticeWindowTest() override
    {
        // Tweens go first, while the window and icon they move are still there; a flight left
        // running would also be advanced by the next test's ManualUpdate.
        DG::Tweening::DOTween::KillAll();
        LevelNoticeWindow::SetSources(LevelNoticeSources{});
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        Reset();
    }
    static void Reset()
    {
        MainHudWindow::ResetStatics();
        FunctionButtonTable::DestroyInstance();
        NoticeQueueMgr::DestroyInstance();
        GameEventHub::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // A level record of level 6 with these (feature, guide group) pairs, shown as the next item.
    void ShowRecord(std::initializer_list<std::pair<uint8_t, uint8_t>> pairs)
    {
        // Stores one level row and lets the notice queue do the rest: OnValueChanged queues the
        // level's notice and ShowNext shows it. The row has to be in the data manager before
        // OnValueChanged. The pair {0, 0} stands for a level with no feature, and an entry such as
        // {5, 0} is feature 5 with guide group 0.
        PlayerLevelRow row{};
        row.level = 6;
        row.pairs = System::ArrayOf<LevelPairEntry>::New(static_cast<int32_t>(pairs.size()));
        int32_t i = 0;
        for (const auto& pair : pairs)
            row.pairs->At(i++) = LevelPairEntry{pair.first, pair.second};
        auto* rows = System::ArrayOf<PlayerLevelRow>::New(1);
        rows->At(0) = row;
        DataMgr::get_Instance()->StorePlayerLevelRows(rows);
        NoticeQueueMgr::get_Instance()->OnValueChanged();
        NoticeQueueMgr::get_Instance()->ShowNext();
    }
    bool Shown() { return ui->IsWindowVisible(LevelNoticeWindow::kWindowId); }

    UIMgr* ui = nullptr;
    MainHudWindow* main = nullptr;
    LevelNoticeWindow* window = nullptr;
};
} // namespace

TEST_F(LevelNoticeWindowTest, ANoticeWithoutGrantOrFeaturesClosesAfterTheLevelUpScreen)
{
    // Feature number 0 is not a feature to show: the sources are never asked for a record, and
    // Continue closes the window instead of moving to the unlock screen.
    ShowRecord({{0, 0}});
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(window->levelGroup->get_activeSelf());
    EXPECT_FALSE(window->unlockGroup->get_activeSelf());
    EXPECT_EQ(window->levelText->get_text()->ToUtf8(), "Level 6 reached") << "the text formatted with the level";
    EXPECT_EQ(g_Notice.effects, std::vector<int32_t>({LevelNoticeWindow::kLevelUpEffect}));
    EXPECT_EQ(g_Notice.sounds, std::vector<int32_t>({LevelNoticeWindow::kLevelUpSound}));
    EXPECT_EQ(g_Notice.loops, std::vector<int32_t>({LevelNoticeWindow::kLevelUpEffect}));
    EXPECT_TRUE(g_Notice.stopped.empty());
    window->Continue();
    EXPECT_FALSE(Shown());
    // Hiding the window ends the level-up effect's loop.
    EXPECT_EQ(g_Notice.stopped, std::vector<int32_t>({LevelNoticeWindow::kLevelUpEffect}));
    EXPECT_TRUE(g_Notice.featuresAsked.empty());
}

TEST_F(LevelNoticeWindowTest, WithoutTheMainScreenTheNoticeIsPutBack)
{
    ui->ShowWindow(MainHudWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    // The notice is queued directly, with no level row stored. After Continue the queue holds one
    // notice, which is the one just shown.
    NoticeQueueMgr::get_Instance()->QueueLevelNotice(true);
    NoticeQueueMgr::get_Instance()->ShowNext();
    ASSERT_TRUE(Shown());
    ui->HideWindow(MainHudWindow::kWindowId, false);
    window->Continue();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(NoticeQueueMgr::get_Instance()->GetNoticeCount(), 1);
}

TEST_F(LevelNoticeWindowTest, AFeatureOfArea3ExpandsACollapsedBarBeforeItsHighlight)
{
    const struct
    {
        uint8_t area;
        bool collapsedAfter;
    } cases[] = {{3, false}, {0, true}, {1, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.area));
        g_Notice = NoticeProbe{};
        g_Notice.area = c.area;
        // The arrow is reset before the bar is collapsed, so that each case starts from the same
        // bar state whatever the case before it did.
        main->ResetBarArrow();
        main->SetBarCollapsed(true);
        ShowRecord({{5, 0}});
        ASSERT_TRUE(Shown());
        window->Continue();
        EXPECT_TRUE(window->unlockGroup->get_activeSelf());
        EXPECT_TRUE(window->IsFeaturePass());
        // The grant screen ends the level-up effect; only that one loops.
        EXPECT_EQ(g_Notice.stopped, std::vector<int32_t>({LevelNoticeWindow::kLevelUpEffect}));
        EXPECT_EQ(g_Notice.loops, std::vector<int32_t>({LevelNoticeWindow::kLevelUpEffect}));
        ASSERT_NE(window->GetFlyTween(), nullptr);
        // The three updates reach 0.4, 1.0 and 1.6 s. At 0.4 s the extra part is still shown, at
        // 1.0 s it is gone and the icon is midway between x 0 and its target (for area 3, 150 of
        // 300), and by 1.6 s the flight is over: the highlight is the last effect played and the
        // window has closed.
        DG::Tweening::DOTween::ManualUpdate(0.4f);
        EXPECT_TRUE(window->unlockExtra->get_activeSelf());
        DG::Tweening::DOTween::ManualUpdate(0.6f); // halfway through the flight
        EXPECT_FALSE(window->unlockExtra->get_activeSelf());
        EXPECT_NEAR(window->icon->get_transform()->get_localPosition().x, 50.0f * c.area, 1e-3f);
        DG::Tweening::DOTween::ManualUpdate(0.6f);
        EXPECT_EQ(main->IsBarCollapsed(), c.collapsedAfter);
        EXPECT_EQ(g_Notice.effects.back(), LevelNoticeWindow::kHighlightEffect);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(LevelNoticeWindowTest, FeaturesAfterOneWithoutAGuideAreNotShown)
{
    // Both pairs have guide group 0, so the walk ends after feature 5: feature 6 is never asked
    // for and no continuation stays set. The single update of 2 s is longer than the 1.6 s in
    // which a whole flight finishes.
    ShowRecord({{5, 0}, {6, 0}});
    window->Continue();
    DG::Tweening::DOTween::ManualUpdate(2.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(g_Notice.featuresAsked, std::vector<uint16_t>({5}));
    EXPECT_FALSE(NoticeQueueMgr::get_Instance()->GetContinuation());
}
