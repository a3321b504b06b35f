// Window 60 over the event chains: tab 1 lists the chains by key with their lock and the current
// step's detail, the action's checks and requests (5/11, 5/12) as the loopback game server reads
// them, its dialogs, the full bag; tab 0's header over an empty list; the refreshes of 6/3 and of
// the chain reset only while the window is shown; the team strip of both tabs.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/common/views/Window60Item.h"
#include "game/features/common/views/WindowListItemClasses.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/eventchains/Window60StageMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"
#include "tests/game/ui/PrefabButtonBinding.h"

#include <string>

namespace
{
using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

// The text ids are derived from the row's id, so an assertion can name the row it expects: step 12
// has title 1012, description 2012 and hint 4012. A text id with no entry in the texts table
// appears as "t" plus the id, hence "t1012" below.
TimedEventRecord ChainStep(uint32_t id, uint8_t kind, uint16_t doneFlag)
{
    // Value-initialised, so a field not set here is zero: no required flag, minimum level 0 and
    // condition type 0. The tests then change single fields from that neutral state.
    TimedEventRecord row{};
    row.id = id;
    row.category = EventChainStep::kChainCategory;
    row.kind = kind;
    row.doneFlag = doneFlag;
    row.titleTextId = 1000 + id;
    row.descTextId = 2000 + id;
    // The tens of the kind give the chain's key: kinds 11 and 12 both yield 3001, kind 21 yields
    // 3002. Steps of one chain thus share one row name in the list.
    row.chainTextId = 3000 + kind / 10;
    row.hintTextId = 4000 + id;
    return row;
}
} // namespace

// Chain 1: steps 11 (done, flag 31) and 12 (done flag 32; the chain's done flag 32; level 20);
// chain 2: its first step behind flag 40 (not held).
class Window60Test : public ChallengeTestBase
{
protected:
    // Builds the window by hand instead of loading a prefab. The managers are dropped first and
    // the player's state is set before the chains are built. Checks in here are EXPECT, because
    // gtest's ASSERT macros return from the function and cannot be used in a constructor.
    Window60Test()
    {
        // These managers are singletons that outlive a test, so an instance left by an earlier
        // test in the process would bring its own chains and started step along.
        for (void (*destroy)() : {&EventChainMgr::DestroyInstance, &TimedActivityMgr::DestroyInstance,
                                  &TimedEventTable::DestroyInstance})
            destroy();
        Window60StageMgr::ResetStatics();
        RegisterEventChainClasses();
        RegisterWindow60Classes();
        UIMgr::ClearNavigationStack();
        texts.Set(Window60::kLevelText, "level {0}");
        // Exactly the minimum level given to step 12 below, so an equal level has to pass the
        // check and raising the step's level by one is enough to fail it.
        PlayerDataMgr::get_Instance()->SetMainLevel(20);
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
        PlayerDataMgr::get_Instance()->SetFlag(31, true);
        auto* rows = System::ArrayOf<TimedEventRecord>::New(3);
        rows->At(0) = ChainStep(11, 11, 31);
        rows->At(1) = ChainStep(12, 12, 32);
        // The same flag as the step's own done flag, so holding flag 32 finishes the last step and
        // the whole chain at once.
        rows->At(1).chainDoneFlag = 32;
        rows->At(1).minLevel = 20;
        rows->At(2) = ChainStep(21, 21, 41);
        // No test sets flag 40, so chain 2 stays locked throughout and serves as the locked row of
        // the list.
        rows->At(2).requiredFlagB = 40;
        EventChainMgr* chains = EventChainMgr::get_Instance();
        // Taken off the server's record here. Left there, it would be the frame that a test's
        // first NextSent returns in place of the request under test.
        EXPECT_EQ(NextSent(), "4/106: 05 34 35 36 37 38");
        chains->BuildChains(rows);

        ui = UIMgr::get_Instance();
        GameObject* root = NewObject(Window60::kPrefabName);
        window = root->AddComponent<Window60>();
        window->headerLabel = Text(root, "Header");
        window->nameText = Text(root, "Name");
        window->descriptionText = Text(root, "Description");
        window->stateLabel = Text(root, "State");
        window->stagePanel = NewObject("Stages", root);
        window->tabOneButtons = NewObject("TabOneButtons", root);
        window->staticLabels = System::ArrayOf<UIText*>::New(6);
        for (int32_t i = 0; i < 6; ++i)
            window->staticLabels->At(i) = Text(root, "Label");
        GameObject* list = NewObject("List", root);
        window->entryList = list->AddComponent<LoopScrollList>();
        // The pooled row's template. Nothing here assigns the item's name, mark and lock; the
        // children carry the names from the item's own constants, and Rows() later reads them
        // through the item. A renamed child would break every row.
        GameObject* row = NewObject("Row", list);
        row->AddComponent<Window60ListItem>();
        NewObject(Window60ListItem::kMarkName, row);
        NewObject(Window60ListItem::kLockName, row);
        Text(row, Window60ListItem::kNameName);
        window->entryList->Configure(row, 3);
        // The window starts hidden, so each test decides when it is shown and with which tab.
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(Window60::kWindowId, window));
        // Runs after the labels and the list are in place, since it works on these fields. The
        // static labels already have their texts when the first test reads them, before any
        // opening.
        window->OnInit();
    }
    // Cleanup sits here rather than at the end of the tests because a failed ASSERT leaves the
    // test body early. The installed steps are cleared too; they would otherwise still lead to
    // this window's refresh in a later test.
    ~Window60Test() override
    {
        RepeatRunMgr::SetOtherWindowSteps(nullptr, nullptr);
        PlayerFlagHandlers::SetStageWindowSteps({});
        UIMgr::ClearNavigationStack();
        Window60StageMgr::ResetStatics();
        for (void (*destroy)() : {&EventChainMgr::DestroyInstance, &TimedActivityMgr::DestroyInstance,
                                  &TimedEventTable::DestroyInstance})
            destroy();
    }

    UIText* Text(GameObject* parent, const char* name) { return NewObject(name, parent)->AddComponent<UIText>(); }
    // The tab travels as the window's opening argument: an array holding 1 opens the chain tab, a
    // null array opens tab 0.
    void Open(bool chainTab)
    {
        System::ArrayOf<int32_t>* args = nullptr;
        if (chainTab)
        {
            args = System::ArrayOf<int32_t>::New(1);
            args->At(0) = 1;
        }
        ui->OpenWindow(Window60::kWindowId, args);
    }
    static std::string TextOf(UIText* text)
    {
        return text == nullptr || text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    // Each shown row: its name, "*" marked, "#" locked.
    std::string Rows() const
    {
        // Walks the pool, not the data, and skips inactive rows, so spare pooled rows do not show
        // up. The mark is written before the lock: a selected row with its lock shown reads
        // "t702*#".
        std::string text;
        for (int32_t p = 0; p < window->entryList->GetPoolSize(); ++p)
        {
            GameObject* row = window->entryList->GetRow(p);
            if (row == nullptr || !row->get_activeSelf())
                continue;
            auto* item = row->GetComponent<Window60ListItem>();
            text += (text.empty() ? "" : " ") + TextOf(item->nameText) + (item->mark->get_activeSelf() ? "*" : "") +
                    (item->lock->get_activeSelf() ? "#" : "");
        }
        return text;
    }

    UIMgr* ui = nullptr;
    Window60* window = nullptr;
};

TEST_F(Window60Test, TheChainTabListsTheChainsAndShowsTheSelectedChainsCurrentStep)
{
    EXPECT_EQ(TextOf(window->staticLabels->At(0)), "t20110");
    EXPECT_EQ(TextOf(window->staticLabels->At(5)), "t161634");
    Open(true);
    EXPECT_EQ(window->GetTab(), 1);
    EXPECT_EQ(TextOf(window->headerLabel), "t161608");
    EXPECT_TRUE(window->tabOneButtons->get_activeSelf());
    // Chain 1 is selected without a click. Chain 2 is listed although locked, and shows its lock.
    EXPECT_EQ(Rows(), "t3001* t3002#");
    // Chain 1's step 11 is done: its current step is 12.
    EXPECT_EQ(TextOf(window->nameText), "t1012");
    EXPECT_EQ(TextOf(window->descriptionText), "t2012");
    // The text of a step that has not been started; once it is the step last started, the label
    // changes to t20553.
    EXPECT_EQ(TextOf(window->stateLabel), "t20554");

    for (int32_t key : {2, 3})
    {
        // Key 2 exists but waits for flag 40, key 3 has no chain. Both end in the same tip, and
        // neither click may move the selection, which is checked after the loop.
        window->OnRowClick(key);
        EXPECT_EQ(TakeTips(), "t21111") << "key " << key << ": locked or no chain";
    }
    EXPECT_EQ(window->GetSelectedKey(), 1);

    // Tab 0: its header over an empty list; entering is refused.
    ui->HideWindow(Window60::kWindowId, false);
    Open(false);
    EXPECT_EQ(window->GetTab(), 0);
    EXPECT_EQ(TextOf(window->headerLabel), "t230245");
    EXPECT_FALSE(window->tabOneButtons->get_activeSelf());
    // The fixture cleared the stage entries and this test stores none, so the tab has nothing to
    // list or to select.
    EXPECT_EQ(window->entryList->GetLineCount(), 0);
    window->OnEnterButton();
    EXPECT_EQ(TakeTips(), "t230195");
}

// Drives the action through its checks one at a time. Each obstacle is put in place, its tip or
// dialog is read, and it is removed again so that the next check is reached.
TEST_F(Window60Test, TheActionStartsClaimsOrAsksAfterItsChecks)
{
    Open(true);
    // A pointer to the step the window itself uses, not a copy: fields changed through it take
    // effect at the next action.
    EventChainStep* step = window->SelectedStep();
    ASSERT_NE(step, nullptr);

    // A required flag not held: the step's hint; below the level: tip 161653.
    step->requiredFlagA = 50;
    // Flag 50 is not held, so the step's own hint is shown: 4000 + 12. On this tab the enter
    // button goes through the same checks as the entry action used below.
    window->OnEnterButton();
    EXPECT_EQ(TakeTips(), "t4012");
    step->requiredFlagA = 0;
    step->minLevel = 21;
    window->OnEntryAction();
    // The tip's placeholder takes the level the step requires (21), not the player's 20.
    EXPECT_EQ(TakeTips(), "level 21");
    step->minLevel = 20;

    // A full bag: the dialog, nothing sent.
    PlayerDataMgr::get_Instance()->SetBagCapacity(0);
    window->OnEntryAction();
    EXPECT_EQ(DialogTitle(), "t28008");
    // The dialog alone does not prove the refusal; this confirms that no start request went out
    // beside it.
    EXPECT_EQ(NothingSent(), "none");
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);

    // No member meets the step's condition (type 0): asked first; its third button starts it.
    window->OnEntryAction();
    EXPECT_EQ(DialogTitle(), "t161632");
    EXPECT_EQ(DialogText(), "t161633");
    EXPECT_EQ(NothingSent(), "none");
    // Buttons count from 0, so 2 is the third one. The request leaves with this press, not when
    // the dialog appears.
    dialog->PressMessageButton(2);
    // The body is the step's id as four little-endian bytes: 0c 00 00 00 is 12.
    EXPECT_EQ(NextSent(), "5/11: 0c 00 00 00");
    // Redrawn by hand so that the label can be read at once, without relying on a reply from the
    // server.
    window->Refresh();
    EXPECT_EQ(TextOf(window->stateLabel), "t20553") << "the step last started";

    // A started step is claimed.
    window->OnEntryAction();
    // The same call as before, now with step 12 as the step last started: it goes out as 5/12 with
    // the same id and asks nothing first.
    EXPECT_EQ(NextSent(), "5/12: 0c 00 00 00");

    // The chain finished: tip 28127, nothing sent.
    PlayerDataMgr::get_Instance()->SetFlag(32, true);
    window->OnEntryAction();
    // Step 12 still counts as started here, so without the check of the finished chain the action
    // would claim it a second time.
    EXPECT_EQ(TakeTips(), "t28127");
    EXPECT_EQ(NothingSent(), "none");
}

TEST_F(Window60Test, TheProgressByteAndTheResetRefreshTheWindowOnlyWhileShown)
{
    PlayerFlagHandlers::Register();
    InstallStageWindowSteps();
    // The chain reset reaches the window through this installed step; without it OnResetPerformed
    // would have no window to redraw.
    RepeatRunMgr::SetOtherWindowSteps(&Window60::RefreshIfShown, nullptr);
    Open(true);
    EventChainStep* step = window->SelectedStep();
    ASSERT_NE(step, nullptr);
    // Started through the manager, past the window's checks and dialog. The label still shows the
    // unstarted text, so any later redraw would be visible as a change to t20553.
    EventChainMgr::get_Instance()->StartStep(step);
    EXPECT_EQ(NextSent(), "5/11: 0c 00 00 00");

    ui->HideWindow(Window60::kWindowId, false);
    EventChainMgr::get_Instance()->OnResetPerformed(true, 0);
    ASSERT_TRUE(server.SendFrame(PlayerFlagHandlers::kGroup, 3, {2, 0, 5}));
    // The condition is never true, so the pump runs for its full limit. That a frame caused no
    // redraw can only be seen after giving it time to arrive.
    NetTest::PumpUntil([] { return false; }, 150);
    EXPECT_EQ(TextOf(window->stateLabel), "t20554") << "hidden: not redrawn";

    Open(true);
    // Opening has already redrawn the label. The marker text makes sure that a later t20553 comes
    // from the refresh being tested and not from the opening.
    window->stateLabel->set_text(System::String::NewUtf8("stale"));
    ASSERT_TRUE(server.SendFrame(PlayerFlagHandlers::kGroup, 3, {2, 0, 5}));
    ASSERT_TRUE(NetTest::PumpUntil([this] { return TextOf(window->stateLabel) == "t20553"; }, 2000));
    window->stateLabel->set_text(System::String::NewUtf8("stale"));
    // No pumping afterwards: the reset refreshes the window within the call, while the server
    // frame above had to arrive first. The step stays the one last started, so the text is t20553
    // again.
    EventChainMgr::get_Instance()->OnResetPerformed(true, 0);
    EXPECT_EQ(TextOf(window->stateLabel), "t20553");
}

// A generic row of window 60 (the list item that finds the window by its id) reaches the chain
// tab's fill: its mark, name and lock as the pooled rows show them, and the button on the row
// object carries the row's chain key.
TEST_F(Window60Test, AGenericRowIsFilledByTheWindowAndItsButtonCarriesTheChainKey)
{
    RegisterWindowListItemClasses();
    GameObject* rowObject = NewObject("GenericRow");
    auto* button = rowObject->AddComponent<NuvraEngine::UI::Button>();
    auto* item = rowObject->AddComponent<Window60Item>();
    GameObject* mark = NewObject("Mark", rowObject);
    GameObject* lock = NewObject("Lock", rowObject);
    UIText* name = Text(rowObject, "Name");
    // The generic item reaches its parts through positional slots: first is the mark, second the
    // name, third the lock. Swapped transforms would still compile and show the wrong signs.
    item->row.first = mark->get_transform();
    item->row.second = name;
    item->row.third = lock->get_transform();
    auto shown = [&] {
        return TextOf(name) + (mark->get_activeSelf() ? "*" : "") + (lock->get_activeSelf() ? "#" : "");
    };
    Open(false);
    item->Fill(0);
    EXPECT_EQ(TextOf(name), "") << "tab 0 has no chain rows";

    ui->HideWindow(Window60::kWindowId, false);
    Open(true);
    // Fill takes a row index from 0, chain keys start at 1: index 1 is chain 2, index 0 is chain
    // 1, and index 5 would be chain 6, which does not exist.
    item->Fill(1);
    EXPECT_EQ(shown(), "t3002#") << "chain 2: locked, not the selection";
    button->get_onClick()->Invoke();
    EXPECT_EQ(TakeTips(), "t21111") << "the click names chain 2";
    item->Fill(0);
    EXPECT_EQ(shown(), "t3001*");
    // The same button has now been filled twice. Had the first fill's listener stayed, this click
    // would also raise chain 2's tip.
    button->get_onClick()->Invoke();
    EXPECT_EQ(TakeTips(), "<none>") << "one listener: chain 1, unlocked";
    EXPECT_EQ(window->GetSelectedKey(), 1);
    item->Fill(5);
    EXPECT_EQ(shown(), "t3001*") << "a key without a chain leaves the row as it was";
}

// Tab 0's entries: entry 0 (kind 6, two tries a day on use counter 2, opening in 1 h 2 min 5 s)
// with stages 501 (level 20, clear flag 5) and 502 (level 25, clear flag 6); entry 1 without a
// daily limit.
TEST_F(Window60Test, StageEntriesCountDownCheckTheirStagesAndSendTheRequest)
{
    PlayerProgress::DestroyInstance();
    texts.Set(Window60::kCountdownText, "opens in {0}");
    // The server time is set before it is read, so the opening time below is relative to the clock
    // the window counts by.
    DataMgr::get_Instance()->UpdateServerTime();
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    Window60StageEntry first;
    first.kind = Window60StageMgr::kBagCheckedKind;
    first.dailyLimit = 2;
    first.counterId = 2;
    first.openingTime = now.AddSeconds(3600 + 2 * 60 + 5);
    // Each stage is its id, its level and its clear flag.
    first.stages = {{501, 20, 5}, {502, 25, 6}};
    Window60StageEntry second;
    second.stages = {{601, 1, 7}};
    Window60StageMgr::Store({first, second});
    GameObject* line = NewObject("Countdown", window->get_gameObject());
    window->countdownLine = line->AddComponent<UIText>();
    PlayerDataMgr* counters = PlayerDataMgr::get_Instance();

    // Only the minutes and seconds: 02 and 05.
    window->SelectStageEntry(0);
    EXPECT_EQ(window->IsCounting(), 2);
    // The opening is 3725 seconds away, 1 h 2 min 5 s. The format drops the hour, so it reads the
    // same as 2 min 5 s would.
    EXPECT_EQ(TextOf(window->countdownLine), "opens in 02:05");
    EXPECT_EQ(Window60::FormatCountdown(System::TimeSpan::FromSeconds(59))->ToUtf8(), "opens in 00:59");
    window->OnEnterButton();
    EXPECT_EQ(TakeTips(), "t230195") << "not open yet";
    // An entry without a daily limit does not count down.
    window->SelectStageEntry(1);
    EXPECT_EQ(window->IsCounting(), 0);
    EXPECT_EQ(TextOf(window->countdownLine), "");

    // Once the time has come the line empties and the panel opens.
    first.openingTime = now.AddSeconds(-1);
    // The braced list copies the entries, so changing the local one has no effect on the manager
    // until it is stored again.
    Window60StageMgr::Store({first, second});
    window->SelectStageEntry(0);
    EXPECT_EQ(window->IsOpen(), 1);
    EXPECT_EQ(TextOf(window->countdownLine), "");
    // Hidden first, so that finding it active afterwards proves the enter button opened it.
    window->stagePanel->SetActive(false);
    window->OnEnterButton();
    EXPECT_TRUE(window->stagePanel->get_activeSelf());

    // The stage rules: stage 1 needs nothing, stage 2 stage 1's clear flag (5).
    const Window60StageEntry& entry = *Window60StageMgr::GetEntry(0);
    EXPECT_TRUE(Window60StageMgr::IsStageOpen(entry, 1));
    EXPECT_FALSE(Window60StageMgr::IsStageOpen(entry, 2));
    EXPECT_FALSE(Window60StageMgr::IsStageOpen(entry, 3)) << "no third stage";
    // Byte 1 carries use counter 2 in its low half: one use out of two leaves 1. With 5 uses the
    // difference is 2 - 5 = -3, which has to come out as 0 rather than as a negative count.
    counters->SetNibbleByte(1, 1);
    EXPECT_EQ(Window60StageMgr::GetRemainingCount(entry), 1);
    counters->SetNibbleByte(1, 5);
    EXPECT_EQ(Window60StageMgr::GetRemainingCount(entry), 0) << "a counter past the limit";

    struct Case
    {
        const char* what;
        int32_t bag;
        uint8_t used;
        uint8_t stage;
        bool solo;
        const char* tip;
        const char* dialog;
        const char* sent;
    } cases[] = {
        {"a full bag stops a kind-6 entry before the tries", 0, 2, 1, true, "<none>", "t28008", "none"},
        {"no tries left", 10, 2, 1, true, "<none>", "t28127", "none"},
        {"an equal level enters", 10, 1, 1, true, "<none>", "-", "5/7: f5 01 00 00"},
        {"stage 2 needs stage 1's clear", 10, 1, 2, false, "t230195", "-", "none"},
        {"a level below the stage's alone", 10, 1, 2, true, "t230194", "-", "none"},
        {"no such stage only logs", 10, 1, 3, true, "<none>", "-", "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerDataMgr::get_Instance()->SetBagCapacity(c.bag);
        counters->SetNibbleByte(1, c.used);
        // A dialog left from the previous case is closed first, so the title read below belongs to
        // this case.
        if (std::string(c.dialog) != "-")
            ui->HideWindow(DialogWindow::kWindowId, false);
        // Pressed as a stage row's button calls it: its stored call with the stage's number.
        PrefabButtonBinding::PressBound(window, c.solo ? "OnStageSolo" : "OnStageTeam",
                                        PrefabButtonBinding::ListenerArgumentMode::IntArgument, c.stage);
        EXPECT_EQ(TakeTips(), c.tip);
        if (std::string(c.dialog) != "-")
        {
            EXPECT_EQ(DialogTitle(), c.dialog);
        }
        // The expected value chooses the call: NothingSent for "none", otherwise NextSent. Solo
        // goes out as 5/7 with the stage id, f5 01 being 0x01f5 = 501.
        EXPECT_EQ(c.sent == std::string("none") ? NothingSent() : NextSent(), c.sent);
    }

    // Stage 1 cleared: the team enters stage 2 (the level is not asked) and closes the panel.
    auto* flags = System::ArrayOf<uint8_t>::New(4);
    // Stage flags count from 1, so flag 5 is bit 4 of byte 0.
    flags->At(0) = 1 << 4; // flag 5
    PlayerDataMgr::get_Instance()->SetFlagSet2(flags);
    window->stagePanel->SetActive(true);
    PrefabButtonBinding::PressBound(window, "OnStageTeam", PrefabButtonBinding::ListenerArgumentMode::IntArgument, 2);
    // The player is level 20 and stage 2 asks for 25, yet the team request for stage 502 (0x01f6)
    // goes out. The last case left room in the bag and one try, so those checks pass.
    EXPECT_EQ(NextSent(), "5/8: f6 01 00 00");
    EXPECT_FALSE(window->stagePanel->get_activeSelf());
    Window60StageMgr::ResetStatics();
}

TEST_F(Window60Test, TheStageTabListsItsEntriesAndShowsTheSelectedEntrysCountAndStageRows)
{
    PlayerProgress::DestroyInstance();
    texts.Set(Window60::kTriesText, "left {0}");
    // The text that the second stage's requirement uses; the placeholder takes the stage's level,
    // 25.
    texts.Set(Window60::kFirstRequirementText + 1, "from level {0}");
    Window60StageEntry limited;
    limited.nameText = 700;
    limited.descriptionText = 701;
    limited.dailyLimit = 2;
    limited.counterId = 2;
    // The player is level 20: stage 1 at 20 (cleared, flag 5), stage 2 at 25, stage 3 behind stage 2.
    limited.stages = {{501, 20, 5}, {502, 25, 6}, {503, 1, 7}};
    Window60StageEntry unlimited;
    unlimited.nameText = 702;
    unlimited.valueText = 710;
    unlimited.stages = {{601, 1, 9}};
    Window60StageMgr::Store({limited, unlimited});
    PlayerDataMgr::get_Instance()->SetNibbleByte(1, 1);
    auto* flags = System::ArrayOf<uint8_t>::New(4);
    flags->At(0) = 1 << 4; // stage flag 5
    PlayerDataMgr::get_Instance()->SetFlagSet2(flags);
    window->countLine = Text(window->get_gameObject(), "Count");
    window->countControl = NewObject("CountControl", window->get_gameObject())->AddComponent<NuvraEngine::UI::Button>();
    // The window finds the stage rows by these names under the panel and their parts by child
    // name, so the names are part of what is tested.
    for (int32_t k = 1; k <= 3; ++k)
    {
        GameObject* row = NewObject(("StageRow" + std::to_string(k)).c_str(), window->stagePanel);
        for (const char* part : {"Name", "Requirement", "SoloLabel", "TeamLabel"})
            Text(row, part);
        for (const char* part : {"Cleared", "Solo", "Team"})
            NewObject(part, row);
    }
    // Dereferences both lookups without a check, so it may be called just with rows 1 to 3 and the
    // part names created above.
    const auto part = [this](int32_t k, const char* name) {
        GameObject* row = window->stagePanel->get_transform()->Find(System::String::NewUtf8(("StageRow" + std::to_string(k)).c_str()))->get_gameObject();
        return row->get_transform()->Find(System::String::NewUtf8(name))->get_gameObject();
    };

    window->ShowTab(0);
    EXPECT_EQ(window->GetSelectedStageEntry(), 0) << "the first entry when none is selected";
    EXPECT_EQ(TextOf(window->nameText), "t700");
    EXPECT_EQ(TextOf(window->descriptionText), "t701");
    EXPECT_EQ(TextOf(window->countLine), "left 1");
    EXPECT_EQ(window->IsCounting(), 1);
    EXPECT_TRUE(window->countControl->get_enabled());
    // On this tab the lock sign marks an entry without a daily limit; it does not keep the row
    // from being selected, as the click on it below shows.
    EXPECT_EQ(Rows(), "t700* t702#") << "the second has no daily limit";
    const struct
    {
        int32_t k;
        const char* name;
        // Stage 1 can be entered again although cleared. Stage 2 has its predecessor's flag 5 but
        // needs level 25. Stage 3 needs only level 1 but waits for flag 6. A row shows either its
        // two buttons or its requirement.
        bool cleared, enterable;
    } rows[] = {{1, "t21398", true, true}, {2, "t21399", false, false}, {3, "t21400", false, false}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.k);
        EXPECT_EQ(TextOf(part(r.k, "Name")->GetComponent<UIText>()), r.name);
        EXPECT_EQ(part(r.k, "Cleared")->get_activeSelf(), r.cleared);
        EXPECT_EQ(part(r.k, "Solo")->get_activeSelf(), r.enterable);
        EXPECT_EQ(part(r.k, "Team")->get_activeSelf(), r.enterable);
        EXPECT_EQ(part(r.k, "Requirement")->get_activeSelf(), !r.enterable);
        EXPECT_EQ(TextOf(part(r.k, "SoloLabel")->GetComponent<UIText>()), "t21404");
    }
    EXPECT_EQ(TextOf(part(2, "Requirement")->GetComponent<UIText>()), "from level 25");

    // A click on the second row selects it: its value text, no counting.
    window->OnRowClick(1);
    EXPECT_EQ(window->GetSelectedStageEntry(), 1);
    EXPECT_EQ(TextOf(window->nameText), "t702");
    EXPECT_EQ(TextOf(window->countLine), "t710");
    EXPECT_EQ(window->IsCounting(), 0);
    EXPECT_TRUE(window->countControl->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(window->countControl->get_enabled()) << "shown, disabled without a daily limit";
    EXPECT_EQ(Rows(), "t700 t702*#");
    // Its one stage: the rows of the first entry's second and third stages go away, and come back
    // with that entry.
    const auto shownRows = [&] {
        // The parent of a row's name is the row object itself, so each digit tells whether the
        // whole row is active, not one of its parts.
        std::string shown;
        for (int32_t k = 1; k <= 3; ++k)
            shown += part(k, "Name")->get_transform()->get_parent()->get_gameObject()->get_activeSelf() ? "1" : "0";
        return shown;
    };
    EXPECT_EQ(shownRows(), "100");
    EXPECT_TRUE(part(1, "Solo")->get_activeSelf()) << "its stage 1 at level 1";
    // Row keys on this tab are entry indexes from 0, unlike the chain keys from 1 on the other
    // tab. Index 5 is past the two entries and leaves the selection alone.
    window->OnRowClick(5);
    EXPECT_EQ(window->GetSelectedStageEntry(), 1) << "no sixth entry";
    window->OnRowClick(0);
    EXPECT_EQ(shownRows(), "111");
}

TEST_F(Window60Test, TheTeamStripShowsTheFormationsMembersLitByTheSelection)
{
    // Units 0..2 of types 900 (grade 5), 901 and 902 (grade 2); the formation's places 0, 2 and
    // 3 hold them, places 1 and 4 are empty.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto* types = System::ArrayOf<CharacterRow>::New(3);
    const uint8_t grades[] = {5, 2, 2};
    for (int32_t i = 0; i < 3; ++i)
    {
        types->At(i).Init(0);
        types->At(i).id = static_cast<uint16_t>(900 + i);
        types->At(i).grade = grades[i];
        PlayerRow unit{};
        unit.dataId = static_cast<uint16_t>(900 + i);
        player->StoreUnit(i, unit);
    }
    DataMgr::get_Instance()->StoreCharacterRows(types);
    // The value is a unit index and 255 marks an empty place. The formation has six places but the
    // strip five, so the last one is not shown.
    const uint8_t members[] = {0, 255, 1, 2, 255, 255};
    for (int32_t place = 0; place < 6; ++place)
        player->SetFormationEntry(player->GetCurrentFormationIndex(), place, members[place]);
    window->teamStrip = System::ArrayOf<Window60TeamSlot>::New(5);
    for (int32_t i = 0; i < 5; ++i)
    {
        GameObject* place = NewObject("Place", window->get_gameObject());
        Window60TeamSlot& slot = window->teamStrip->At(i);
        slot.background = place->AddComponent<NuvraEngine::UI::Image>();
        slot.icon = NewObject("Icon", place)->AddComponent<NuvraEngine::UI::Image>();
        slot.frame = NewObject("Frame", place);
        slot.empty = NewObject("Empty", place);
    }
    window->modelMark = NewObject("ModelMark", window->get_gameObject());
    // Each place: "-" hidden, "o" shown, "*" shown and lit.
    const auto strip = [this]() {
        // A place counts as shown by its background's object and as lit by its frame. The frame is
        // not looked at for a hidden place, whatever its state.
        std::string text;
        for (int32_t i = 0; i < window->teamStrip->GetLength(); ++i)
        {
            const Window60TeamSlot& slot = window->teamStrip->At(i);
            text += !slot.background->get_gameObject()->get_activeSelf() ? '-' : slot.frame->get_activeSelf() ? '*' : 'o';
        }
        return text;
    };

    // Tab 0: kinds 6 and 7 light the members of the entry's types; other kinds light none.
    const struct
    {
        uint8_t kind;
        const char* shown;
        bool mark;
    } kinds[] = {{6, "o-*o-", true}, {7, "o-*o-", true}, {3, "o-oo-", false}};
    for (const auto& c : kinds)
    {
        Window60StageEntry entry;
        entry.kind = c.kind;
        // Type 901 is unit 1, which stands in place 2, so that place lights up. No unit is of type
        // 0 or 77. Kind 3 gets the same list, so its unlit strip is due to the kind alone.
        entry.items = {901, 0, 77};
        Window60StageMgr::Store({entry});
        window->SelectStageEntry(0);
        window->ShowTab(0);
        EXPECT_EQ(strip(), c.shown) << "kind " << int(c.kind);
        EXPECT_EQ(window->modelMark->get_activeSelf(), c.mark) << "kind " << int(c.kind);
    }

    // Tab 1: the first place always lit, the others when their type meets the step's condition
    // (grade 2).
    Open(true);
    EventChainStep* step = window->SelectedStep();
    ASSERT_NE(step, nullptr);
    // With condition type 1 the value is held against the grade. Value 2 lights the grade 2
    // members in places 2 and 3, value 4 lights neither. The grade 5 member says nothing about the
    // condition, since the first place is lit in both cases.
    step->conditionType = 1;
    step->conditionValue = 2;
    // Changing the step does not redraw the strip, so each new condition needs its own refresh.
    window->Refresh();
    EXPECT_EQ(strip(), "*-**-");
    step->conditionValue = 4;
    window->Refresh();
    EXPECT_EQ(strip(), "*-oo-");
    Window60StageMgr::ResetStatics();
}
