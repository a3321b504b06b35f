// The stage map (window 42) and the stage detail (window 45) as the runs and the group-6 replies
// reach them: the strip cells with their progress and chest, a section's stage cells with their
// remaining runs, the clicks that open window 45, challenge and run its stage and claim a chest
// (bodies as the loopback game server reads them), and the refreshes of 6/3, 6/4 op 1 and 6/8
// op 1 through the client's dispatch, which leave a hidden window or one of another class alone;
// the strip's layout as a section slides its stage cells out, the busy state, the scroll to the
// player's progress and the chests' looks.
#include "tests/game/features/challenges/StageWindowsFixture.h"
#include "tests/game/ui/PrefabButtonBinding.h"

TEST_F(StageWindowsTest, TheMapShowsItsCellsAndTheOpenSectionsStages)
{
    ASSERT_EQ(map->GetCellCount(), 3);
    map->SetVisible(true);
    const StageMapCell chapter = map->GetCell(0);
    const StageMapCell section = map->GetCell(1);
    const StageMapCell locked = map->GetCell(2);
    EXPECT_TRUE(Shown(chapter.view.chapterRoot));
    EXPECT_EQ(TextOf(chapter.view.chapterName), "t900");
    EXPECT_EQ(TextOf(section.view.sectionName), "t901");
    EXPECT_FALSE(Shown(chapter.view.sectionRoot));
    EXPECT_TRUE(Shown(section.view.sectionRoot));
    EXPECT_EQ(TextOf(section.view.completionText), "2/2");
    EXPECT_TRUE(Shown(section.view.chestHighlight)) << "complete, claim flag 7 not set";
    EXPECT_FALSE(Shown(locked.view.sectionRoot)) << "its first stage is behind flag 9";
    EXPECT_EQ(map->GetHiddenCellCount(), 1);
    EXPECT_EQ(section.stageKeys->GetCount(), 2);

    // A chapter cell opens nothing; section 1 shows both stages (its first is cleared); the
    // open cell again closes it.
    map->OnCellClick(0);
    EXPECT_EQ(map->GetExpandedCell(), -1);
    PlayerDataMgr::get_Instance()->SetProgressBit(1, 3);
    PlayerDataMgr::get_Instance()->SetProgressBit(1, 12);
    Press(map->GetCell(1).view.cellButton);
    Settle();
    EXPECT_EQ(map->GetShownStageCount(), 2);
    const StageCellView first = map->GetStageCell(0);
    const StageCellView second = map->GetStageCell(1);
    EXPECT_TRUE(Shown(first.root));
    EXPECT_EQ(TextOf(first.nameText), "t500");
    EXPECT_TRUE(Shown(first.runButton));
    EXPECT_EQ(TextOf(first.remainingText), "left 3");
    EXPECT_EQ(Stars(first), "+-+") << "clear flag 3, goal flags 11 (not set) and 12";
    EXPECT_EQ(Stars(map->GetStageCell(1)), "+++") << "kind 4: every star by the clear flag 12";
    EXPECT_EQ(TextOf(second.nameText), "t501");
    EXPECT_FALSE(Shown(second.runButton)) << "no daily limit";
    EXPECT_EQ(TextOf(second.noteText), "t20702");
    EXPECT_FALSE(Shown(map->GetStageCell(2).root));
    map->OnCellClick(1);
    EXPECT_EQ(map->GetExpandedCell(), -1);
    EXPECT_FALSE(Shown(map->GetStageCell(0).root));

    // Section 2's first stage is not cleared: the cell opens with no stage shown.
    map->OnCellClick(2);
    Settle();
    EXPECT_EQ(map->GetExpandedCell(), 2);
    EXPECT_EQ(map->GetShownStageCount(), 0);
    map->SelectMode(256);
    EXPECT_EQ(map->GetMode(), 1) << "256 and above are ignored";
    EXPECT_EQ(Tabs(), "+--");
    EXPECT_EQ(MapText("Label1"), "t160726");
    EXPECT_EQ(MapText("Label5"), "t161488");
    map->SelectMode(2);
    EXPECT_EQ(map->GetMode(), 2);
    EXPECT_EQ(Tabs(), "-+-");
    EXPECT_EQ(map->GetCell(1).stageKeys->GetCount(), 0) << "no stage of mode 2";

    // Window 45 closing to the main screen puts the map back to mode 1, scrolling on.
    map->SetAutoScroll(false);
    detail->OnCloseToMain();
    EXPECT_EQ(map->GetMode(), 1);
    EXPECT_EQ(Tabs(), "+--");
    EXPECT_TRUE(map->IsAutoScroll());
    EXPECT_EQ(map->GetCell(1).stageKeys->GetCount(), 2);
    EXPECT_EQ(detail->GetPreset().marker, 255);
}

TEST_F(StageWindowsTest, EachModeShowsTheGroupsAndSectionsTakingPartInIt)
{
    // Mode 3's first stages: section 1 has none of its own (it takes part in modes 1 and 2), but
    // the chapter cell tests the key of section 1's first stage, as the other modes do.
    auto* stages = System::ArrayOf<StageRow>::New(4);
    // GCC 12 warns about the members these designated initializers leave out, which are
    // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    stages->At(0) = StageRow{.id = 101011, .nameText = 500};
    stages->At(1) = StageRow{.id = 102011, .nameText = 502, .requiredFlag = 9};
    stages->At(2) = StageRow{.id = 101013, .nameText = 503};
    stages->At(3) = StageRow{.id = 102013, .nameText = 504};
#pragma GCC diagnostic pop
    DataMgr::get_Instance()->StoreStageRows(stages);
    map->SetVisible(true);
    struct Case
    {
        int32_t mode;
        std::vector<uint32_t> rows;
        int32_t hidden;
    };
    for (const Case& c : {Case{1, {1, 2, 3}, 1}, Case{3, {1, 3}, 0}, Case{4, {}, 0}, Case{2, {1, 2, 3}, 3}})
    {
        map->SelectMode(c.mode);
        for (int32_t i = 0; i < map->GetCellCount(); ++i)
        {
            const StageMapCell cell = map->GetCell(i);
            const bool shown = i < static_cast<int32_t>(c.rows.size());
            EXPECT_EQ(Shown(cell.cellObject), shown) << "mode " << c.mode << " cell " << i;
            if (shown)
            {
                EXPECT_EQ(cell.rowId, c.rows[i]) << "mode " << c.mode << " cell " << i;
            }
        }
        EXPECT_EQ(map->GetHiddenCellCount(), c.hidden) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(map->GetContent()->get_sizeDelta().x, (static_cast<float>(c.rows.size()) - c.hidden) * 100.0f)
            << "mode " << c.mode;
    }
    map->SelectMode(3);
    ASSERT_EQ(map->GetCell(1).stageKeys->GetCount(), 1);
    EXPECT_EQ((*map->GetCell(1).stageKeys)[0], 102013u) << "cell 1 shows section 2 in mode 3";

    // Groups come in ascending order whatever the table's, the last one too when each group has
    // a single mode (the map then holds as many entries as groups); a section row listed before
    // its group's chapter row is left out.
    auto* rows = System::ArrayOf<ChapterStageRow>::New(3);
    rows->At(0) = ChapterStageRow{1, 2, 1, 0, 911, 1};
    rows->At(1) = ChapterStageRow{2, 2, 0, 0, 910, 1};
    rows->At(2) = ChapterStageRow{3, 1, 0, 0, 900, 1};
    DataMgr::get_Instance()->StoreChapterStageRows(rows);
    map->InitWidgets();
    map->SelectMode(1);
    EXPECT_EQ(map->GetCell(0).rowId, 3u);
    EXPECT_EQ(map->GetCell(1).rowId, 2u);
    EXPECT_FALSE(Shown(map->GetCell(2).cellObject));
}

TEST_F(StageWindowsTest, ClicksOpenTheDetailRunTheStageAndClaimTheChest)
{
    ShowMapWithSectionOne();
    map->OnStageClick(102011);
    EXPECT_EQ(TakeTips(), "t21111") << "a closed stage";
    EXPECT_TRUE(map->IsAutoScroll());
    Press(map->GetStageCell(0).stageButton);
    EXPECT_FALSE(map->IsAutoScroll());
    EXPECT_TRUE(ui->IsWindowVisible(StageDetailWindow::kWindowId));
    EXPECT_EQ(detail->GetStageInfo().id, 101011u);
    EXPECT_EQ(detail->GetModeValue(), 1);
    EXPECT_EQ(detail->GetOption(), 0);
    EXPECT_EQ(DetailText(StageDetailWindow::kNameTextName), "t500");
    EXPECT_EQ(DetailText(StageDetailWindow::kCostTextName), "cost 2") << "the row's cost of a run, not the run record's 4";
    EXPECT_TRUE(DetailShows(StageDetailWindow::kRunIconName));
    EXPECT_FALSE(DetailShows(StageDetailWindow::kLockedIconName));
    EXPECT_TRUE(DetailShows(StageDetailWindow::kDefaultAName)) << "no preset in [1]";
    EXPECT_FALSE(DetailShows(StageDetailWindow::kKindBadgeName));
    EXPECT_FALSE(DetailShows(StageDetailWindow::kKindMarkName));
    // Kind 4: the mark only while its second goal flag (13) is set.
    for (bool set : {false, true})
    {
        PlayerDataMgr::get_Instance()->SetProgressBit(set ? 1 : 2, 13);
        auto* key = System::ArrayOf<int32_t>::New(1);
        key->At(0) = 101021;
        detail->Show(key);
        EXPECT_EQ(DetailShows(StageDetailWindow::kKindMarkName), set);
        EXPECT_FALSE(DetailShows(StageDetailWindow::kKindBadgeName));
    }
    map->OnStageClick(101011);
    EXPECT_EQ(detail->GetStageInfo().id, 101011u);

    // The run buttons hand the stage's run record to the run managers (counter 0: the refill
    // flow, nothing sent; then a counter of 15 affords three runs of cost 4).
    GiveCounterAndBagRoom();
    Press(map->GetStageCell(0).runButton);
    EXPECT_EQ(NextSent(), "6/9: 93 8a 01 00 03") << "the remaining 3 runs of stage 101011";
    detail->OnRunOnceClick();
    EXPECT_EQ(NextSent(), "6/9: 93 8a 01 00 01");
    // Sweeping all asks for the stage's attempts left, though the counter (40) affords ten runs.
    auto* richer = Runtime::New<PairVarEntries>();
    richer->Set(1, PairVarEntry{1, 0, 0});
    richer->Set(118, PairVarEntry{118, 40, 200});
    RefillCounterMgr::get_Instance()->OnVars(true, richer);
    ASSERT_EQ(detail->GetAttemptsLeft(), 3);
    detail->OnSweepAll();
    EXPECT_EQ(NextSent(), "6/9: 93 8a 01 00 03");
    map->OnRunClick(1);
    EXPECT_EQ(NothingSent(), "none") << "stage 101021 has no run record";
    // The challenge of the stage the map opened: its battle request, window 45 kept (the map
    // opens it with the stay flag).
    BattleMgr* battle = BattleMgr::Attach(NewObject("Battle"));
    detail->OnChallenge();
    EXPECT_EQ(NextSent(), "5/1: 93 8a 01 00");
    EXPECT_TRUE(ui->IsWindowVisible(StageDetailWindow::kWindowId));
    NuvraEngine::Object::DestroyImmediate(battle->get_CachedGameObject());
    BattleMgr::ResetStatics();

    // Section 1 complete: claimed with 6/4 in modes 1 to 3; an unfinished one is a tip.
    Press(map->GetCell(1).view.chestButton);
    EXPECT_EQ(NextSent(), "6/4: 65 00 00 00 01");
    Press(map->GetCell(0).view.chestButton);
    EXPECT_EQ(NothingSent(), "none") << "a chapter cell's chest has no listener";
    map->OnChestClick(0);
    PlayerDataMgr::get_Instance()->SetStageStars(102001, 0, 1);
    map->OnChestClick(102);
    EXPECT_EQ(TakeTips(), "t20547");
    EXPECT_EQ(NothingSent(), "none");
    ItemDialogMgr* preview = ItemDialogMgr::get_Instance();
    ASSERT_NE(preview->GetTitle(), nullptr);
    EXPECT_EQ(preview->GetTitle()->ToUtf8(), "t28042") << "the section's rewards previewed";
    EXPECT_EQ(preview->GetMessage()->ToUtf8(), "t160378");
    EXPECT_FALSE(preview->HasConfirm());
}

TEST_F(StageWindowsTest, RepliesRefreshTheirWindowsOnly)
{
    ShowMapWithSectionOne();
    auto* args = System::ArrayOf<int32_t>::New(8);
    const int32_t values[8] = {101011, 3, 2, 9, 1500, 250, 3, StageDetailWindow::kAbsent};
    for (int32_t i = 0; i < 8; ++i)
        args->At(i) = values[i];
    detail->Show(args);
    EXPECT_EQ(detail->GetPreset().firstValue, 3);
    EXPECT_EQ(detail->GetPreset().marker, 255);
    EXPECT_FLOAT_EQ(detail->GetPreset().thirdValue, 1.5f);
    EXPECT_EQ(detail->GetOption(), 0) << "option 3 is outside 0..2";
    EXPECT_EQ(detail->GetModeValue(), 0) << "[7] absent";
    EXPECT_FALSE(DetailShows(StageDetailWindow::kDefaultAName));

    // A run: both shown windows refresh (the run state and the remaining count follow the data:
    // a record whose third prerequisite flag, 6, is not set may not be repeated).
    auto* records = System::ArrayOf<RunRecord>::New(1);
    records->At(0) = RunRecord{101011, 6, 0, 3, 4, 6};
    RepeatRunMgr::get_Instance()->SetRecords(records);
    PlayerDataMgr::get_Instance()->SetNibbleByte(1, 4);
    RepeatRunMgr::RefreshWindows();
    EXPECT_TRUE(DetailShows(StageDetailWindow::kLockedIconName));
    EXPECT_EQ(DetailText(StageDetailWindow::kCostTextName), "cost 2");
    EXPECT_EQ(TextOf(map->GetStageCell(0).remainingText), "left 1");

    // 6/3 through the dispatch: the stage's use counter (progress byte 1) becomes 5 and the same
    // refresh shows it; hidden windows are left alone.
    map->SetVisible(false);
    Deliver(3, {0x01, 0x00, 0x05});
    EXPECT_EQ(TextOf(map->GetStageCell(0).remainingText), "left 1") << "window 42 hidden";
    map->SetVisible(true);
    map->OnCellClick(1);
    Settle();
    EXPECT_EQ(TextOf(map->GetStageCell(0).remainingText), "left 0");

    // 6/4 op 1 refills the strip cells whether shown or not; op 2 does nothing.
    PlayerDataMgr::get_Instance()->SetFlag(7, true);
    Deliver(4, {2});
    EXPECT_TRUE(Shown(map->GetCell(1).view.chestHighlight)) << "op 2";
    map->SetVisible(false);
    Deliver(4, {1});
    EXPECT_FALSE(Shown(map->GetCell(1).view.chestHighlight)) << "claimed";

    // 6/8 op 1 refreshes window 45 whether shown or not.
    records->At(0).flagC = 5;
    RepeatRunMgr::get_Instance()->SetRecords(records);
    detail->SetVisible(false);
    Deliver(8, {0});
    EXPECT_TRUE(DetailShows(StageDetailWindow::kLockedIconName)) << "op 0";
    Deliver(8, {1});
    EXPECT_TRUE(DetailShows(StageDetailWindow::kRunIconName));
    EXPECT_FALSE(DetailShows(StageDetailWindow::kLockedIconName));
}

TEST_F(StageWindowsTest, AWindowOfAnotherClassUnderTheIdsIsLeftAlone)
{
    UIMgr::ResetStatics();
    ui = UIMgr::Attach(NewObject("UIMgr2"));
    auto* other = NewObject("Dialog42")->AddComponent<DialogWindow>();
    auto* otherDetail = NewObject("Dialog45")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(StageMapWindow::kWindowId, other));
    ASSERT_TRUE(ui->RegisterWindow(StageDetailWindow::kWindowId, otherDetail));
    other->SetVisible(true);
    otherDetail->SetVisible(true);
    RepeatRunMgr::RefreshWindows();
    Deliver(4, {1});
    Deliver(8, {1});
    Deliver(3, {0x10, 0x00, 0x07});
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetNibble(0x11, 1), 7) << "the byte still lands";
    EXPECT_EQ(DialogText(), "<none>");
}

TEST_F(StageWindowsTest, AnOpenedSectionWidensTheStripAndSlidesItsStagesOutWhileBusy)
{
    map->SetVisible(true);
    GameObject* blocker = FindNamedChild(map->get_gameObject(), System::String::NewUtf8(StageMapWindow::kBlockerName));
    GameObject* pool = FindNamedChild(map->get_gameObject(), System::String::NewUtf8("Pool"));
    RectTransform* content = map->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(map->GetCellWidth(), 100);
    EXPECT_FLOAT_EQ(content->get_sizeDelta().x, 200.0f) << "three cells, one hidden";
    EXPECT_FLOAT_EQ(map->GetPosition(12).x, 1200.0f) << "cell count + 10 places";
    EXPECT_FLOAT_EQ(X(map->GetCell(2).cellObject), 200.0f);

    PlayerDataMgr::get_Instance()->SetProgressBit(1, 3);
    map->OnCellClick(1);
    EXPECT_TRUE(map->IsBusy());
    EXPECT_TRUE(Shown(blocker));
    EXPECT_FLOAT_EQ(content->get_sizeDelta().x, 400.0f);
    EXPECT_FLOAT_EQ(X(map->GetCell(2).cellObject), 400.0f) << "moved right by the two stage cells";
    EXPECT_FLOAT_EQ(X(map->GetCell(1).cellObject), 100.0f);
    GameObject* first = map->GetStageCell(0).root;
    GameObject* second = map->GetStageCell(1).root;
    EXPECT_EQ(first->get_transform()->get_parent(), map->GetCell(1).cellObject->get_transform());
    EXPECT_EQ(second->get_transform()->get_parent(), map->GetCell(1).cellObject->get_transform());
    EXPECT_EQ(map->GetStageCell(2).root->get_transform()->get_parent(), pool->get_transform());
    const float firstAt = X(first);
    const float secondAt = X(second);
    map->OnCellClick(2);
    EXPECT_EQ(TakeTips(), "t21353") << "busy";
    EXPECT_EQ(map->GetExpandedCell(), 1);

    // The routine scrolls to the cell, then each stage cell slides its width times its place.
    Step(0.02f);
    Step(0.02f);
    Step(0.02f);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, -100.0f);
    EXPECT_TRUE(map->IsBusy()) << "the slides are under way";
    Settle();
    EXPECT_FALSE(map->IsBusy());
    EXPECT_FALSE(Shown(blocker));
    EXPECT_FLOAT_EQ(X(first) - firstAt, 80.0f);
    EXPECT_FLOAT_EQ(X(second) - secondAt, 160.0f);
    EXPECT_EQ(map->GetStageCell(1).key, 101021u);

    // The open cell again closes it at once: the strip as before, the stage cells back in the pool.
    // Opened again, each stage cell's new slide replaces its last one (kept after it ended).
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 2);
    for (int32_t again = 0; again < 2; ++again)
    {
        map->OnCellClick(1);
        map->OnCellClick(1);
        Settle();
    }
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 2);
    map->OnCellClick(1);
    EXPECT_FALSE(map->IsBusy());
    EXPECT_EQ(map->GetExpandedCell(), -1);
    EXPECT_FLOAT_EQ(content->get_sizeDelta().x, 200.0f);
    EXPECT_FLOAT_EQ(X(map->GetCell(2).cellObject), 200.0f);
    EXPECT_EQ(first->get_transform()->get_parent(), pool->get_transform());
    EXPECT_FALSE(Shown(first));

    // A section whose first stage fails the mode's test attaches nothing; its stage still fills
    // under the pool a frame later, and its slide ends the busy state.
    map->OnCellClick(2);
    EXPECT_EQ(map->GetShownStageCount(), 0);
    EXPECT_FLOAT_EQ(content->get_sizeDelta().x, 200.0f);
    Settle();
    EXPECT_FALSE(map->IsBusy());
    EXPECT_EQ(map->GetStageCell(0).key, 102011u);
    EXPECT_EQ(first->get_transform()->get_parent(), pool->get_transform());

    // A section without stages (none of mode 2) slides nothing: its routine ends the busy state.
    map->SelectMode(2);
    map->OnCellClick(1);
    EXPECT_TRUE(map->IsBusy());
    Settle();
    EXPECT_FALSE(map->IsBusy());
    map->OnCellClick(2);
    EXPECT_EQ(TakeTips(), "<none>") << "not busy";
    EXPECT_EQ(map->GetExpandedCell(), 2);
}

TEST_F(StageWindowsTest, TheProgressScrollStaysWithinTheStrip)
{
    // Ten groups of one chapter row each: cells 0 to 9.
    auto* rows = System::ArrayOf<ChapterStageRow>::New(10);
    for (uint32_t i = 0; i < 10; ++i)
        rows->At(static_cast<int32_t>(i)) = ChapterStageRow{i + 1, static_cast<uint8_t>(i + 1), 0, 0, 900 + i, 1};
    DataMgr::get_Instance()->StoreChapterStageRows(rows);
    map->InitWidgets();
    ASSERT_EQ(map->GetCellCount(), 10);
    map->SetAutoScroll(false);
    map->SetVisible(true);
    Settle();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetProgressBit(1, 3);
    const struct
    {
        uint32_t key;
        float x;
    } cases[] = {{701031u, -700.0f}, {1001011u, -700.0f} /* cell 10: past the strip */, {901011u, -900.0f},
                 {9901011u, -900.0f} /* group 99 */};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        auto* stages = System::ArrayOf<StageRow>::New(1);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
        stages->At(0) = StageRow{.id = c.key, .clearFlag = 3};
#pragma GCC diagnostic pop
        DataMgr::get_Instance()->StoreStageRows(stages);
        player->ComputeStageStars();
        ASSERT_EQ(player->GetLastStage(), c.key);
        map->ScrollToProgress();
        Settle();
        EXPECT_FALSE(map->IsBusy());
        EXPECT_FLOAT_EQ(map->GetContent()->get_anchoredPosition().x, c.x);
    }
}

TEST_F(StageWindowsTest, TheFirstShowScrollsToTheLastStageAndChestsPlayTheirEffect)
{
    // A last stage in group 1, section 1 opens cell 1.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetProgressBit(1, 3);
    player->ComputeStageStars();
    ASSERT_EQ(player->GetLastStage(), 101011u);
    map->SetVisible(true);
    EXPECT_EQ(map->GetExpandedCell(), 1);
    Settle();
    EXPECT_FALSE(map->IsBusy());

    // Cell index = group + section - 1: 5 or less stays, past 5 scrolls (1 s), busy until then
    // (below, with a strip long enough); an index at or past the strip's three cells stays too.
    for (const auto& [key, x] : {std::pair{301011u, -100.0f}, std::pair{701031u, -100.0f}})
    {
        auto* stages = System::ArrayOf<StageRow>::New(1);
        // GCC 12 warns about the members these designated initializers leave out, which are
        // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
        stages->At(0) = StageRow{.id = key, .clearFlag = 3};
#pragma GCC diagnostic pop
        DataMgr::get_Instance()->StoreStageRows(stages);
        player->ComputeStageStars();
        ASSERT_EQ(player->GetLastStage(), key);
        map->ScrollToProgress();
        if (x == -100.0f)
        {
            EXPECT_FALSE(map->IsBusy()) << key;
            EXPECT_FLOAT_EQ(map->GetContent()->get_anchoredPosition().x, x) << key << ": not moved";
            continue;
        }
        EXPECT_TRUE(map->IsBusy());
        Step(0.5f);
        EXPECT_TRUE(map->IsBusy());
        Settle();
        EXPECT_FALSE(map->IsBusy());
        EXPECT_FLOAT_EQ(map->GetContent()->get_anchoredPosition().x, x);
    }
    map->SetAutoScroll(true);
    map->OnOpenWindow33();
    EXPECT_FALSE(map->IsAutoScroll());
    map->OnNoticeClick();
    EXPECT_EQ(TakeTips(), "t20541");
    // The prefab's buttons reach these handlers by name (the mode tabs with their mode).
    {
        using namespace PrefabButtonBinding;
        for (const char* method : {"OnCloseToMain", "OnBack", "OnOpenWindow33", "OnNoticeClick"})
            EXPECT_TRUE(Binds(map, method, ListenerArgumentMode::NoArgument)) << method;
        EXPECT_TRUE(Binds(map, "SelectMode", ListenerArgumentMode::IntArgument));
        PressBound(map, "OnNoticeClick", ListenerArgumentMode::NoArgument);
        EXPECT_EQ(TakeTips(), "t20541");
    }

    // Chests: the complete, unclaimed one of section 1 animates and plays effect 31 under its
    // icon; a refill stops it first; claimed, it plays nothing.
    StoreTables();
    // The stars counted above moved section 1's total; it is complete again.
    player->SetStageStars(101001, 2, 2);
    StageMapWindow::SetEffectHooks({&PlayChestEffect, &StopChestEffect});
    map->RefreshCells();
    ASSERT_EQ(g_ChestEffects.size(), 1u);
    EXPECT_EQ(g_ChestEffects[0], "play 0/31 under ChestIcon");
    const StageMapCellView view = map->GetCell(1).view;
    EXPECT_TRUE(view.chestAnimation->get_enabled());
    EXPECT_NE(view.chestEffect, nullptr);
    PlayerDataMgr::get_Instance()->SetFlag(7, true);
    map->RefreshCells();
    EXPECT_EQ(g_ChestEffects.size(), 2u);
    EXPECT_EQ(g_ChestEffects.back(), "stop");
    EXPECT_FALSE(map->GetCell(1).view.chestAnimation->get_enabled());
    EXPECT_EQ(map->GetCell(1).view.chestEffect, nullptr);
    EXPECT_FALSE(Shown(map->GetCell(1).view.chestHighlight));
}

TEST_F(StageWindowsTest, TheExtraEntryShowsPastLevel16ForALeaderWithASkillTree)
{
    GameObject* extra = FindNamedChild(map->get_gameObject(), System::String::NewUtf8(StageMapWindow::kExtraEntryName));
    EntryRecord entries[2] = {};
    entries[0].id = 21;
    entries[1].id = 22;
    entries[1].treeClass = StageMapWindow::kNoTreeClass;
    LineupTables::get_Instance()->StoreEntries(entries, 2);
    struct Case
    {
        uint16_t entry;
        int32_t level;
        bool shown;
    };
    for (const Case& c : {Case{21, 16, false}, Case{21, 17, true}, Case{22, 30, false}})
    {
        PlayerRow leader{};
        leader.dataId = c.entry;
        leader.valueA = c.level;
        PlayerDataMgr::get_Instance()->StoreUnit(0, leader);
        map->UpdateExtraEntry();
        EXPECT_EQ(Shown(extra), c.shown) << c.entry << " level " << c.level;
    }
}

TEST_F(StageWindowsTest, TheDetailShowsItsStagesUnitModelAndPlaysItOnceLoaded)
{
    StageDetailWindow::SetModelHooks({&LoadStageModel, &PlayStageModel});
    auto* stages = System::ArrayOf<StageRow>::New(1);
    // GCC 12 warns about the members these designated initializers leave out, which are
    // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    stages->At(0) = StageRow{.id = 101011, .nameText = 500, .stageType = 2, .value7 = 42};
#pragma GCC diagnostic pop
    DataMgr::get_Instance()->StoreStageRows(stages);
    auto* none = System::ArrayOf<int32_t>::New(1);
    none->At(0) = 909091;
    detail->Show(none);
    Step(0.1f);
    EXPECT_TRUE(g_ModelSteps.empty()) << "a key without a stage loads nothing";

    auto* key = System::ArrayOf<int32_t>::New(1);
    key->At(0) = 101011;
    detail->Show(key);
    for (int32_t i = 0; i < 4; ++i)
        Step(0.5f);
    ASSERT_EQ(g_ModelSteps.size(), 1u);
    EXPECT_EQ(g_ModelSteps[0], "load 0 under ModelParent unit 42");
    g_ModelLoaded = true;
    for (int32_t i = 0; i < 4; ++i)
        Step(0.5f);
    ASSERT_EQ(g_ModelSteps.size(), 2u);
    EXPECT_EQ(g_ModelSteps[1], "play 0/1") << "after the load ended";
}

TEST_F(StageWindowsTest, AStageCellShowsTheFirstThreeItemsOfItsRewardPack)
{
    // Pack 70 holds two items; pack 71 is missing.
    auto* records = System::ArrayOf<RewardRecord>::New(1);
    records->At(0).id = 70;
    records->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(2);
    records->At(0).entries->At(0) = QuestRewardEntry{31, 2, 0};
    records->At(0).entries->At(1) = QuestRewardEntry{32, 5, 0};
    DataMgr::get_Instance()->StoreRewardRecords(records);
    auto* stages = System::ArrayOf<StageRow>::New(2);
    // GCC 12 warns about the members these designated initializers leave out, which are
    // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    stages->At(0) = StageRow{.id = 101011, .rewardPackId = 70, .clearFlag = 3};
    stages->At(1) = StageRow{.id = 101021, .rewardPackId = 71};
#pragma GCC diagnostic pop
    DataMgr::get_Instance()->StoreStageRows(stages);
    PlayerDataMgr::get_Instance()->SetProgressBit(1, 3);
    ShowMapWithSectionOne();
    ASSERT_EQ(map->GetShownStageCount(), 2);
    const auto slots = [&](int32_t i) {
        std::string marks;
        System::ArrayOf<ItemCellView*>* views = map->GetStageCell(i).rewardSlots;
        for (int32_t j = 0; j < views->GetLength(); ++j)
        {
            auto* button = views->At(j)->root->GetComponent<NuvraEngine::UI::Button>();
            marks += button->get_interactable() ? TextOf(views->At(j)->amount) : std::string("-");
            marks += j + 1 < views->GetLength() ? " " : "";
        }
        return marks;
    };
    EXPECT_EQ(slots(0), "2 5 -");
    EXPECT_EQ(slots(1), "- - -") << "a missing pack shows empty slots";
}
