// Window 10's queue: level records before notices; 3/100 waiting for the main screen or window 45
// while deferred; a notice waiting for window 2 and shown when it comes back (through the hub's
// window events); a notice starting at its first pair whose guide flag the player lacks; putting
// the current notice back once; the pair stepping; the next unlock above the player's level.
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace
{
PlayerLevelRow LevelRow(uint16_t level, std::initializer_list<std::pair<uint8_t, uint8_t>> pairs, uint8_t unlock = 0)
{
    PlayerLevelRow row{};
    row.level = level;
    row.value2 = 100 + level;
    row.pairs = System::ArrayOf<LevelPairEntry>::New(static_cast<int32_t>(pairs.size()));
    int32_t i = 0;
    for (const auto& pair : pairs)
        row.pairs->At(i++) = LevelPairEntry{pair.first, pair.second};
    row.unlockId = unlock;
    return row;
}

class NoticeQueueMgrTest : public UIScriptTest
{
protected:
    NoticeQueueMgrTest()
    {
        Reset();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        for (int32_t id : {2, 10, 45})
            windows[id] = Fixture(id);
        auto* levels = System::ArrayOf<PlayerLevelRow>::New(3);
        levels->At(0) = LevelRow(5, {{1, 0}}, 1);
        levels->At(1) = LevelRow(6, {{1, 7}, {2, 8}, {3, 0}, {4, 9}});
        levels->At(2) = LevelRow(7, {}, 2);
        DataMgr::get_Instance()->StorePlayerLevelRows(levels);
        auto* guides = System::ArrayOf<GuideStepRow>::New(3);
        guides->At(0) = GuideStepRow{};
        guides->At(0).id = 7;
        guides->At(0).doneFlag = 70;
        guides->At(1) = GuideStepRow{};
        guides->At(1).id = 8;
        guides->At(1).doneFlag = 80;
        guides->At(2) = GuideStepRow{};
        guides->At(2).id = 9;
        DataMgr::get_Instance()->StoreGuideStepRows(guides);
        SetPlayerLevel(6);
    }
    ~NoticeQueueMgrTest() override
    {
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        Reset();
    }
    static void Reset()
    {
        NoticeQueueMgr::DestroyInstance();
        GameEventHub::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    static void SetPlayerLevel(uint16_t level)
    {
        PlayerDataMgr::get_Instance()->SetMainLevel(level);
    }
    FixtureWindow* Fixture(int32_t id)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "UI%03dTest", id);
        NuvraEngine::GameObject* holder = NewObject(name);
        auto* window = holder->AddComponent<FixtureWindow>();
        window->SetWindowName(System::String::NewUtf8(name));
        holder->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }
    bool Visible(int32_t id) { return ui->IsWindowVisible(id); }
    NoticeQueueMgr* Queue() { return NoticeQueueMgr::get_Instance(); }
    // What the hub hears of a window shown or hidden.
    void Report(int32_t id, WindowEventKind kind) { GameEventHub::get_Instance()->OnWindowEvent(WindowEvent{id, kind, 0}); }

    UIMgr* ui = nullptr;
    FixtureWindow* windows[46] = {};
};
} // namespace

TEST_F(NoticeQueueMgrTest, ADeferredTriggerWaitsForTheMainScreenOrWindow45)
{
    Queue()->OnValueChanged();
    ASSERT_EQ(Queue()->GetRecordCount(), 1);
    Queue()->OnTriggered();
    EXPECT_FALSE(Visible(10));
    EXPECT_EQ(Queue()->GetRecordCount(), 1);
    ui->ShowWindow(45, System::ArrayOf<int32_t>::New(0));
    Queue()->OnTriggered();
    EXPECT_TRUE(Visible(10));
    EXPECT_EQ(Queue()->GetRecordCount(), 0);
    EXPECT_EQ(Queue()->GetNoticeKind(), 0);
    EXPECT_FALSE(Queue()->GetFromNoticeQueue());
    EXPECT_EQ(Queue()->GetNoticeLevel(), 6);
    // Not deferred: shown whatever is on screen.
    ui->HideWindow(10, false);
    ui->HideWindow(45, false);
    Queue()->OnValueChanged();
    Queue()->SetDeferToMainScreen(false);
    Queue()->OnTriggered();
    EXPECT_TRUE(Visible(10));
}

TEST_F(NoticeQueueMgrTest, ANoticeWaitsForTheMainScreenAndStartsAtItsFirstOpenGuide)
{
    PlayerDataMgr::get_Instance()->SetFlag(70, true); // the first pair's guide is done
    Queue()->QueueLevelNotice(true);
    Queue()->ShowNext();
    EXPECT_FALSE(Visible(10));
    EXPECT_EQ(Queue()->GetNoticeCount(), 1);
    // Window 2 comes back: the hub's window event shows the notice.
    ui->ShowWindow(2, System::ArrayOf<int32_t>::New(0));
    Report(2, WindowEventKind::Shown);
    EXPECT_TRUE(Visible(10));
    EXPECT_TRUE(Queue()->GetFromNoticeQueue());
    EXPECT_EQ(Queue()->GetNoticeKind(), 1);
    EXPECT_EQ(Queue()->GetPairIndex(), 1);
    EXPECT_EQ(Queue()->GetPairFirst(), 2);
    EXPECT_EQ(Queue()->GetPairSecond(), 8);
    // The next pair has no guide: stepping stops and starts over.
    EXPECT_FALSE(Queue()->AdvancePair());
    EXPECT_EQ(Queue()->GetPairIndex(), 0);
    EXPECT_TRUE(Queue()->AdvancePair());
    EXPECT_EQ(Queue()->GetPairIndex(), 1);
}

TEST_F(NoticeQueueMgrTest, RecordsGoFirstAndTheCurrentNoticeIsPutBackOnce)
{
    ui->ShowWindow(2, System::ArrayOf<int32_t>::New(0));
    Queue()->QueueLevelNotice(true);
    Queue()->OnValueChanged();
    Queue()->ShowNext();
    EXPECT_EQ(Queue()->GetNoticeKind(), 0);
    EXPECT_EQ(Queue()->GetNoticeCount(), 1);
    // Window 10 hidden while window 2 is visible: the notice follows.
    ui->HideWindow(10, false);
    Report(10, WindowEventKind::Hidden);
    EXPECT_EQ(Queue()->GetNoticeKind(), 1);
    EXPECT_EQ(Queue()->GetNoticeCount(), 0);
    Queue()->QueueLevelNotice(false);
    Queue()->QueueLevelNotice(false);
    EXPECT_EQ(Queue()->GetNoticeCount(), 1);
    // The logout reset forgets everything.
    Queue()->Reset();
    EXPECT_EQ(Queue()->GetNoticeCount(), 0);
    EXPECT_EQ(Queue()->GetRecordCount(), 0);
    EXPECT_TRUE(Queue()->GetDeferToMainScreen());
    EXPECT_EQ(Queue()->GetNoticeKind(), 0);
}

TEST_F(NoticeQueueMgrTest, TheNextUnlockIsTheFirstAboveThePlayersLevel)
{
    auto* unlocks = System::ArrayOf<UnlockEntryRow>::New(2);
    unlocks->At(0) = UnlockEntryRow{};
    unlocks->At(0).id = 1;
    unlocks->At(0).requiredLevel = 5;
    unlocks->At(1) = UnlockEntryRow{};
    unlocks->At(1).id = 2;
    unlocks->At(1).requiredLevel = 9;
    DataMgr::get_Instance()->StoreDataTable69(unlocks);
    // Level 6: level 5's unlock needs 5 (held), so none below; level 7 names unlock 2.
    EXPECT_EQ(NoticeQueueMgr::GetNextUnlock().id, 0);
    SetPlayerLevel(7);
    EXPECT_EQ(NoticeQueueMgr::GetNextUnlock().id, 2);
    SetPlayerLevel(9);
    EXPECT_EQ(NoticeQueueMgr::GetNextUnlock().id, 0);
    // A level the table lacks gives a zeroed record, not an error.
    SetPlayerLevel(40);
    Queue()->OnValueChanged();
    EXPECT_EQ(Queue()->GetRecordCount(), 1);
    EXPECT_EQ(NoticeQueueMgr::GetNextUnlock().id, 0);
}

TEST_F(NoticeQueueMgrTest, ARecordShownAfterANoticeWasPutBackLeavesTheQueuedNoticeAlone)
{
    ui->ShowWindow(2, System::ArrayOf<int32_t>::New(0));
    SetPlayerLevel(5);
    Queue()->QueueLevelNotice(true);
    Queue()->ShowNext();
    ASSERT_EQ(Queue()->GetNoticeKind(), 1);
    Queue()->QueueLevelNotice(false); // the notice waits again
    SetPlayerLevel(6);
    Queue()->OnValueChanged();
    Queue()->ShowNext(); // the level-6 record
    EXPECT_EQ(Queue()->GetNoticeKind(), 0);
    EXPECT_EQ(Queue()->GetNoticeLevel(), 6);
    // The queued notice still is the level-5 notice.
    Queue()->ShowNext();
    EXPECT_EQ(Queue()->GetNoticeKind(), 1);
    EXPECT_EQ(Queue()->GetNoticeLevel(), 5);
}
