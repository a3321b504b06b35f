// Window 112 over its manager: the current-task panel from the counter reward (captions, progress,
// accumulated time, the action button by the counter's state and its claim), the hint and the two
// information pop-ups, the reward row's step markers and the bonus cell from the taken gifts, and
// a gift's card turning once when the manager's next gift state takes it, and the first model
// loaded and placed through the installed hooks.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "game/features/gifts/TimedTaskEntry.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/badges/TimedGiftTiers.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using UiText = NuvraEngine::UI::Text;

namespace
{
constexpr uint16_t kPanelGiftTier = 50;
constexpr uint16_t kPanelFinalTier = 51;
constexpr int32_t kClaimedFlag = 900;
constexpr uint32_t kDateTemplate = 701;
constexpr uint32_t kCaption = 702;


class TimedTaskPanelTest : public ApiTest
{
protected:
    TimedTaskPanelTest() : texts("t")
    {
        RegisterTimedGiftClasses();
        RegisterTimedGiftWindowClasses();
        TimedGiftMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        AccountStore::get_Instance()->SetFlag(GameAudioMgr::kSoundFlag, true);
        texts.Set(kDateTemplate, "{1}/{2}-{4}/{5}");
        texts.Set(kCaption, "Daily online reward");
        TextUtil::SetTextSource(&texts);
        DataMgr::get_Instance()->SetServerTime(47000.25);
        DataMgr::get_Instance()->UpdateServerTime();
        StoreTimedGiftTiers(kPanelGiftTier, kPanelFinalTier);
        // The counter slot's item.
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0).Init(0);
        items->At(0).id = 5;
        items->At(0).type = 60;
        DataMgr::get_Instance()->StoreItemRows(items);
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        Mgr()->SetupFromTiers(kPanelGiftTier, kPanelFinalTier);
        NetTest::NextSentFrame(server, false);
        NetTest::NextSentFrame(server, false);
        BuildWindow();
    }
    ~TimedTaskPanelTest() override
    {
        DG::Tweening::DOTween::KillAll(false);
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TextUtil::SetTextSource(nullptr);
        TimedGiftMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        GameAudioMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    static TimedTaskMgr* Mgr() { return TimedTaskMgr::get_Instance(); }

    UiText* NewText(const char* name, GameObject* parent) { return NewObject(name, parent)->AddComponent<UiText>(); }
    GameObject* Shown(const char* name, GameObject* parent)
    {
        GameObject* object = NewObject(name, parent);
        object->SetActive(true);
        return object;
    }

    void BuildWindow()
    {
        GameObject* root = NewObject("Wi112TimedTask");
        window = root->AddComponent<TimedTaskWindow>();
        window->cells = System::ArrayOf<ItemCellView*>::New(8);
        window->cellButtons = System::ArrayOf<Button*>::New(8);
        for (int32_t i = 0; i < 8; ++i)
        {
            auto* cell = Runtime::New<ItemCellView>();
            cell->root = NewObject("Cell", root);
            cell->amount = NewText("Amount", cell->root);
            cell->icon = NewObject("Icon", cell->root)->AddComponent<NuvraEngine::UI::Image>();
            cell->gradeFrame = NewObject("Frame", cell->root)->AddComponent<NuvraEngine::UI::Image>();
            window->cells->At(i) = cell;
            window->cellButtons->At(i) = cell->root->AddComponent<Button>();
            NewObject(TimedTaskWindow::kInfoButtonName, cell->root)->AddComponent<Button>();
        }
        window->progressDone = System::ArrayOf<GameObject*>::New(6);
        window->progressCurrent = System::ArrayOf<GameObject*>::New(6);
        for (int32_t k = 0; k < 6; ++k)
        {
            window->progressDone->At(k) = Shown("Done", root);
            window->progressCurrent->At(k) = Shown("Current", root);
        }
        window->currentPanel = Shown("CurrentPanel", root);
        GameObject* panel = window->currentPanel;
        window->dateText = NewText("Date", panel);
        window->captionHead = NewText("Head", panel);
        window->captionTail = NewText("Tail", panel);
        window->progressText = NewText("Progress", panel);
        window->countdownText = NewText("Countdown", panel);
        window->progressReachedMark = Shown("ProgressReached", panel);
        window->countReachedMark = Shown("CountReached", panel);
        window->filledPanel = Shown("Filled", panel);
        window->filledNameText = NewText("FilledName", window->filledPanel);
        window->plainPanel = Shown("Plain", panel);
        window->gradeImage = NewObject("Grade", window->plainPanel)->AddComponent<NuvraEngine::UI::Image>();
        window->iconImage = NewObject("ItemIcon", window->plainPanel)->AddComponent<NuvraEngine::UI::Image>();
        window->nameText = NewText("Name", window->plainPanel);
        window->countText = NewText("Count", window->plainPanel);
        window->actionButtonObject = Shown("Action", panel);
        window->actionButtonObject->AddComponent<NuvraEngine::UI::Image>();
        window->actionButtonObject->AddComponent<Button>();
        window->actionLabel = NewText("Label", window->actionButtonObject);
        window->actionLabel->get_gameObject()->AddComponent<NuvraEngine::UI::Shadow>();
        window->hintObject = Shown("Hint", panel);
        window->bonusInfo = Shown("BonusInfo", root);
        window->currentInfo = Shown("CurrentInfo", root);
        window->bonusInfoClose = NewObject("BonusClose", window->bonusInfo)->AddComponent<Button>();
        window->currentInfoClose = NewObject("CurrentClose", window->currentInfo)->AddComponent<Button>();
        window->currentName = NewText("Title", root);
        window->OnInit();
    }

    // The counter entry: the date template, the caption, a daily max of 3, 120 minutes to count.
    void AnswerCounterEntry()
    {
        auto* params = System::ArrayOf<int32_t>::New(8);
        params->Data()[1] = static_cast<int32_t>(kDateTemplate);
        params->Data()[2] = static_cast<int32_t>(kCaption);
        params->Data()[3] = 3;
        params->Data()[4] = 120;
        params->Data()[6] = kClaimedFlag;
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        Mgr()->SetCounterEntry(now.AddDays(-1), now.AddDays(10), params, true, true);
    }

    static std::string TextOf(UiText* text) { return text->get_text()->ToUtf8(); }
    static bool On(GameObject* object) { return object->get_activeSelf(); }
    bool HintOn() const { return On(window->hintObject); }
    Button* InfoButton(int32_t cell) const
    {
        return window->cells->At(cell)->root->get_transform()->Find(System::String::NewUtf8(TimedTaskWindow::kInfoButtonName))
            ->get_gameObject()
            ->GetComponent<Button>();
    }

    EchoTextSource texts;
    LoopbackGameServer server;
    TimedTaskWindow* window = nullptr;
};
} // namespace

// Before the counter entry is answered the panel and the current cell stay hidden; then the
// panel shows the caption split after its fifth character, the period line, the progress held at
// the target, the accumulated time and the action button by the counter's state.
TEST_F(TimedTaskPanelTest, TheCurrentTaskPanelShowsTheCounterRewardByItsState)
{
    window->Refresh();
    EXPECT_FALSE(On(window->currentPanel));
    EXPECT_FALSE(On(window->cells->At(TimedTaskWindow::kCurrentCell)->root));

    AnswerCounterEntry();
    struct Case
    {
        uint32_t elapsed;
        uint16_t count;
        const char *progress, *clock;
        bool progressReached, timeReached, button, interactable, hint;
        const char* label;
    };
    for (const Case& c : {Case{3725, 1, "1", "01:02:05", false, false, false, false, false, ""},
                          Case{7200, 1, "1", "02:00:00", false, true, true, true, true, "t20006"},
                          Case{100, 5, "3", "00:01:40", true, false, true, true, true, "t20006"}})
    {
        SCOPED_TRACE(c.clock);
        window->actionLabel->set_text(System::String::GetEmpty());
        Mgr()->OnCounterState(c.elapsed, c.count);
        window->Refresh();
        EXPECT_TRUE(On(window->currentPanel));
        EXPECT_TRUE(On(window->cells->At(TimedTaskWindow::kCurrentCell)->root));
        EXPECT_EQ(TextOf(window->captionHead), "Daily");
        EXPECT_EQ(TextOf(window->captionTail), " online reward");
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        EXPECT_EQ(TextOf(window->dateText), std::to_string(now.AddDays(-1).GetMonth()) + "/" +
                                                 std::to_string(now.AddDays(-1).GetDay()) + "-" +
                                                 std::to_string(now.AddDays(7).GetMonth()) + "/" +
                                                 std::to_string(now.AddDays(7).GetDay()));
        EXPECT_EQ(TextOf(window->progressText), c.progress);
        EXPECT_EQ(On(window->progressReachedMark), c.progressReached);
        EXPECT_EQ(On(window->countReachedMark), c.timeReached);
        EXPECT_EQ(TextOf(window->countdownText), c.clock);
        EXPECT_TRUE(On(window->plainPanel));
        EXPECT_FALSE(On(window->filledPanel));
        EXPECT_EQ(On(window->actionButtonObject), c.button);
        EXPECT_EQ(window->actionButtonObject->GetComponent<Button>()->get_interactable(), c.interactable || !c.button);
        EXPECT_EQ(HintOn(), c.hint);
        EXPECT_EQ(TextOf(window->actionLabel), c.label);
    }

    // The available button claims the counter reward: 15/4 with 21 alone.
    window->actionButtonObject->GetComponent<Button>()->get_onClick()->Invoke();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "15/4: 21 0");

    // Claimed: the done look, disabled, in its colours; the hint goes.
    PlayerDataMgr::get_Instance()->SetFlag(kClaimedFlag, true);
    AnswerCounterEntry();
    window->Refresh();
    EXPECT_TRUE(On(window->actionButtonObject));
    EXPECT_FALSE(window->actionButtonObject->GetComponent<Button>()->get_interactable());
    EXPECT_EQ(TextOf(window->actionLabel), "t220036");
    EXPECT_EQ(NuvraEngine::Color32::FromColor(window->actionLabel->get_color()).r, 240);
    EXPECT_EQ(NuvraEngine::Color32::FromColor(window->actionLabel->GetComponent<NuvraEngine::UI::Shadow>()->get_effectColor()).r,
              46);
    EXPECT_FALSE(HintOn());

    // A character as the reward: its named panel instead of the item's.
    Mgr()->GetCounterSlot()->Item.isCharacter = true;
    window->Refresh();
    EXPECT_FALSE(On(window->plainPanel));
    EXPECT_TRUE(On(window->filledPanel));
    EXPECT_FALSE(On(window->cells->At(TimedTaskWindow::kCurrentCell)->amount->get_gameObject()));
}

// Opening either pop-up hides the hint and a refresh keeps it hidden; closing the second shows it
// again while the action is available; closing the first closes both; with the action hidden the
// close leaves the hint hidden.
TEST_F(TimedTaskPanelTest, ThePopUpsHideTheHintAndClosingTheSecondShowsItAgain)
{
    EXPECT_FALSE(On(window->bonusInfo)) << "hidden at init";
    EXPECT_FALSE(On(window->currentInfo));
    AnswerCounterEntry();
    Mgr()->OnCounterState(7200, 1);
    window->Refresh();
    ASSERT_TRUE(HintOn());

    window->cellButtons->At(TimedTaskWindow::kCurrentCell)->get_onClick()->Invoke();
    EXPECT_TRUE(On(window->currentInfo));
    EXPECT_FALSE(HintOn());
    window->Refresh();
    EXPECT_FALSE(HintOn()) << "pop-up 2 open";
    window->currentInfoClose->get_onClick()->Invoke();
    EXPECT_FALSE(On(window->currentInfo));
    EXPECT_TRUE(HintOn());

    // The cells' own information buttons open the same pop-ups.
    InfoButton(TimedTaskWindow::kBonusCell)->get_onClick()->Invoke();
    EXPECT_TRUE(On(window->bonusInfo));
    window->bonusInfoClose->get_onClick()->Invoke();
    InfoButton(TimedTaskWindow::kCurrentCell)->get_onClick()->Invoke();
    EXPECT_TRUE(On(window->currentInfo));
    window->cellButtons->At(TimedTaskWindow::kBonusCell)->get_onClick()->Invoke();
    EXPECT_FALSE(HintOn());
    window->bonusInfoClose->get_onClick()->Invoke();
    EXPECT_FALSE(On(window->bonusInfo));
    EXPECT_FALSE(On(window->currentInfo));
    EXPECT_TRUE(HintOn());

    Mgr()->OnCounterState(3725, 1);
    window->cellButtons->At(TimedTaskWindow::kCurrentCell)->get_onClick()->Invoke();
    window->currentInfoClose->get_onClick()->Invoke();
    EXPECT_FALSE(HintOn()) << "action hidden";
}

// The step markers by the taken gifts and their bits: none while a gift is left; all reached once
// all are taken, the taken-and-marked count's step current, and a count of 0 the sixth step. The
// bonus cell shows the picked final only then, and the title its name.
TEST_F(TimedTaskPanelTest, TheStepMarkersAndTheBonusCellFollowTheTakenGifts)
{
    struct Case
    {
        int32_t taken;
        uint8_t bits;
        const char* done;    // progressDone 0..5
        const char* current; // progressCurrent 0..5
        const char* title;
    };
    for (const Case& c : {Case{4, 0x1f, "000000", "000000", "t220009"}, Case{5, 0x05, "101111", "010000", "t602"},
                          Case{5, 0x00, "111110", "000001", "t600"}, Case{5, 0x1f, "111101", "000010", "t605"}})
    {
        SCOPED_TRACE(c.bits);
        PlayerDataMgr::DestroyInstance();
        for (int32_t i = 0; i < c.taken; ++i)
            PlayerDataMgr::get_Instance()->SetFlag(501 + i, true);
        Mgr()->OnGiftState(0, c.bits);
        window->Refresh();
        std::string done, current;
        for (int32_t k = 0; k < 6; ++k)
        {
            done += On(window->progressDone->At(k)) ? '1' : '0';
            current += On(window->progressCurrent->At(k)) ? '1' : '0';
        }
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(TextOf(window->currentName), c.title);
        EXPECT_EQ(On(window->cells->At(TimedTaskWindow::kBonusCell)->amount->get_gameObject()), c.taken == 5);
    }
}

// The manager's gifts are the cards' tasks: a claimable gift shows its claim button (which claims
// it by its index); once the next gift state takes it with its bit set, the refresh turns the card
// once to the success face with sound 1019; a later refresh in that state does not turn it again.
TEST_F(TimedTaskPanelTest, AGiftTakenAfterItWasReadyTurnsItsCardOnce)
{
    window->cards = System::ArrayOf<TaskCardView>::New(1);
    TaskCardView& card = window->cards->At(0);
    GameObject* root = window->get_gameObject();
    card.root = NewObject("Card", root);
    card.front = NewObject("Front", card.root);
    card.failFace = NewObject("Fail", card.root);
    card.successFace = NewObject("Success", card.root);
    card.waitMarks = System::ArrayOf<GameObject*>::New(0);
    card.actionButton = NewObject("Act", card.root)->AddComponent<Button>();
    card.durationText = NewText("Duration", card.root);
    card.remainingText = NewText("Remaining", card.root);
    GameObject* effect = NewObject("Effect", card.root);
    card.resultEffect = effect->AddComponent<NuvraEngine::UI::Image>();

    Mgr()->OnGiftState(300, 0);
    ASSERT_NE(Mgr()->GetTasks(), nullptr);
    EXPECT_EQ(Mgr()->GetTasks()->At(1)->get_RemainingSeconds(), 300);
    EXPECT_TRUE(Mgr()->GetTasks()->At(1)->isCounting);
    window->Refresh();
    EXPECT_TRUE(On(card.front));
    EXPECT_TRUE(On(card.actionButton->get_gameObject()));
    EXPECT_EQ(TextOf(card.durationText), "t980067");
    card.actionButton->get_onClick()->Invoke();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "15/4: 20 0 0");

    PlayerDataMgr::get_Instance()->SetFlag(501, true);
    Mgr()->OnGiftState(300, 0x01);
    window->Refresh();
    DG::Tweening::DOTween::ManualUpdate(0.35f);
    EXPECT_TRUE(On(card.successFace));
    EXPECT_FALSE(On(card.front));
    ASSERT_EQ(GameAudioMgr::get_Instance()->GetSoundCount(), 1);
    EXPECT_EQ(GameAudioMgr::get_Instance()->GetSound(0).id, TimedTaskWindow::kSuccessSound);
    DG::Tweening::DOTween::ManualUpdate(0.4f);
    window->Refresh();
    DG::Tweening::DOTween::ManualUpdate(0.4f);
    EXPECT_TRUE(On(card.successFace));
    EXPECT_EQ(GameAudioMgr::get_Instance()->GetSoundCount(), 1) << "no second turn";
}

namespace
{
struct ModelCalls
{
    std::vector<std::tuple<int32_t, NuvraEngine::Transform*, uint16_t>> loads;
    std::vector<std::pair<int32_t, int32_t>> states;
};
ModelCalls* s_ModelCalls = nullptr;

System::Collections::IEnumerator* RecordModelLoad(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId, TimedGiftWindow*)
{
    s_ModelCalls->loads.emplace_back(slot, parent, modelId);
    return nullptr;
}

void RecordModelState(int32_t slot, int32_t kind)
{
    s_ModelCalls->states.emplace_back(slot, kind);
}
} // namespace

// Shown, the window loads its first model (model 50001, slot 0) under its child ModelParent
// through the installed hooks; once the slot reports it, the model stands at scale 140 at
// (-28, -50, -50) turned to face the player, the parent's picture placeholder goes and the
// model plays the manager's current value, as it does again at each refresh. Without the parent
// nothing loads.
TEST_F(TimedTaskPanelTest, TheFirstModelLoadsUnderItsParentAndStandsWhereTheWindowPlacesIt)
{
    ModelCalls calls;
    s_ModelCalls = &calls;
    struct HooksGiven
    {
        TimedGiftModelHooks previous = TimedGiftWindow::GetModelHooks();
        ~HooksGiven()
        {
            TimedGiftWindow::SetModelHooks(previous);
            s_ModelCalls = nullptr;
        }
    } given;
    TimedGiftWindow::SetModelHooks({&RecordModelLoad, &RecordModelState});
    window->OnVisible(true);
    EXPECT_TRUE(calls.loads.empty()) << "no parent, no load";

    GameObject* parent = NewObject(TimedGiftWindow::kModelParentName, window->get_gameObject());
    auto* placeholder = parent->AddComponent<NuvraEngine::UI::RawImage>();
    window->OnVisible(true);
    ASSERT_EQ(calls.loads.size(), 1u);
    EXPECT_EQ(std::get<0>(calls.loads[0]), TimedGiftWindow::kModelSlot);
    EXPECT_EQ(std::get<1>(calls.loads[0]), parent->get_transform());
    EXPECT_EQ(std::get<2>(calls.loads[0]), 50001);
    EXPECT_TRUE(calls.states.empty()) << "no state before the model is there";

    GameObject* model = NewObject("ModelSlot0", parent);
    window->OnModelLoaded(0, model);
    NuvraEngine::Transform* placed = model->get_transform();
    EXPECT_FLOAT_EQ(placed->get_localScale().x, 140.0f);
    EXPECT_FLOAT_EQ(placed->get_localPosition().x, -28.0f);
    EXPECT_FLOAT_EQ(placed->get_localPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(placed->get_localPosition().z, -50.0f);
    EXPECT_NEAR(placed->get_localEulerAngles().y, 180.0f, 0.01f);
    EXPECT_FALSE(placeholder->get_enabled());
    const int32_t value = Mgr()->GetCurrentValue();
    ASSERT_EQ(calls.states.size(), 1u);
    EXPECT_EQ(calls.states[0], std::make_pair(0, value));
    window->Refresh();
    EXPECT_EQ(calls.states.size(), 2u) << "the refresh plays the value again";
}
