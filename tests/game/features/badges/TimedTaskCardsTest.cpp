// Window 112's task cards: the face of each state, the single turn of a ready card to its result
// (the quarter turn, the face and its sound, the turn back), the fill's texts and claim button, and
// the countdown to the task's end on the server clock.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "game/features/gifts/TimedTaskEntry.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
class TimedTaskCardsTest : public ApiTest
{
protected:
    TimedTaskCardsTest()
    {
        RegisterTimedGiftClasses();
        RegisterTimedGiftWindowClasses();
        AccountStore::get_Instance()->SetFlag(GameAudioMgr::kSoundFlag, true);
        GameObject* root = NewObject("Wi112TimedTask");
        window = root->AddComponent<TimedTaskWindow>();
        window->cards = System::ArrayOf<TaskCardView>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            TaskCardView& card = window->cards->At(i);
            card.root = NewObject("Card", root);
            card.front = NewObject("Front", card.root);
            card.failFace = NewObject("Fail", card.root);
            card.successFace = NewObject("Success", card.root);
            card.waitMarks = System::ArrayOf<GameObject*>::New(4);
            for (int32_t k = 0; k < 4; ++k)
            {
                card.waitMarks->At(k) = NewObject("Wait", card.root);
                card.waitMarks->At(k)->SetActive(false);
            }
            card.actionButton = NewObject("Act", card.root)->AddComponent<NuvraEngine::UI::Button>();
            card.durationText = NewObject("Duration", card.root)->AddComponent<NuvraEngine::UI::Text>();
            card.remainingText = NewObject("Remaining", card.root)->AddComponent<NuvraEngine::UI::Text>();
            GameObject* effect = NewObject("Effect", card.root);
            card.resultEffect = effect->AddComponent<NuvraEngine::UI::Image>();
            NewObject(TimedTaskWindow::kEffectChildName, effect);
            card.rewardCell = Runtime::New<ItemCellView>();
            card.rewardCell->root = NewObject("Reward", card.root);
            card.rewardCell->root->SetActive(false);
            card.rewardButton = NewObject("RewardPress", card.root)->AddComponent<NuvraEngine::UI::Button>();
        }
    }
    ~TimedTaskCardsTest() override
    {
        DG::Tweening::DOTween::KillAll(false);
        GameAudioMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    static TimedTaskEntry* Task(int32_t state, int32_t previous, bool counting = false)
    {
        auto* task = Runtime::New<TimedTaskEntry>();
        task->state = state;
        task->previousState = previous;
        task->isCounting = counting;
        return task;
    }

    // front, button, success, fail, wait marks, effect enabled.
    std::string Faces(int32_t card) const
    {
        const TaskCardView& view = window->cards->At(card);
        auto on = [](GameObject* object) { return object->get_activeSelf() ? '1' : '0'; };
        std::string faces{on(view.front), on(view.actionButton->get_gameObject()), on(view.successFace),
                          on(view.failFace), on(view.waitMarks->At(3))};
        faces += view.resultEffect->get_enabled() ? '1' : '0';
        return faces;
    }

    static std::vector<int32_t> Sounds()
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < GameAudioMgr::get_Instance()->GetSoundCount(); ++i)
            ids.push_back(GameAudioMgr::get_Instance()->GetSound(i).id);
        return ids;
    }

    float TurnY(int32_t card) const { return window->cards->At(card).root->get_transform()->get_localEulerAngles().y; }

    TimedTaskWindow* window = nullptr;
};
} // namespace

// The face by state without a turn: from a state other than ready a result shows its face at once.
TEST_F(TimedTaskCardsTest, EachStateShowsItsFaceAndStoresItAsThePreviousState)
{
    struct Case
    {
        int32_t state, previous;
        bool counting;
        const char* faces;
    };
    for (const Case& c : {Case{0, 0, true, "100010"}, Case{0, 2, false, "100000"}, Case{1, 0, false, "110000"},
                          Case{2, 0, false, "001000"}, Case{2, 2, false, "001000"}, Case{3, 0, false, "000100"},
                          Case{3, 3, false, "000100"}})
    {
        TimedTaskEntry* task = Task(c.state, c.previous, c.counting);
        window->ApplyCardState(0, task);
        EXPECT_EQ(Faces(0), c.faces) << c.previous << " -> " << c.state;
        EXPECT_EQ(task->previousState, c.state);
    }
    // An unknown state changes no face and is still remembered.
    TimedTaskEntry* odd = Task(7, 3);
    window->ApplyCardState(0, odd);
    EXPECT_EQ(Faces(0), "000100");
    EXPECT_EQ(odd->previousState, 7);
    EXPECT_TRUE(Sounds().empty()) << "no turn, no sound";
}

// Ready to success turns once: the quarter turn, then the success face, its effect and sound
// 1019, then the turn back; applying state 2 again shows the face without a second turn. Ready to
// failure ends on the failure face with sound 1016.
TEST_F(TimedTaskCardsTest, AReadyCardTurnsOnceToItsResult)
{
    TimedTaskEntry* task = Task(1, 0);
    window->ApplyCardState(0, task);
    task->state = 2;
    window->ApplyCardState(0, task);
    EXPECT_EQ(Faces(0), "110000") << "the faces change when the quarter turn ends";
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    EXPECT_TRUE(TurnY(0) > 1.0f && TurnY(0) < 89.0f) << TurnY(0);
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_EQ(Faces(0), "001001");
    EXPECT_EQ(Sounds(), std::vector<int32_t>{TimedTaskWindow::kSuccessSound});
    DG::Tweening::DOTween::ManualUpdate(0.4f);
    EXPECT_NEAR(TurnY(0), 0.0f, 0.01f) << "turned back";

    window->ApplyCardState(0, task);
    DG::Tweening::DOTween::ManualUpdate(0.4f);
    EXPECT_EQ(Faces(0), "001000");
    EXPECT_EQ(Sounds().size(), 1u) << "no second turn";

    TimedTaskEntry* failed = Task(3, 1);
    window->ApplyCardState(1, failed);
    DG::Tweening::DOTween::ManualUpdate(0.35f);
    EXPECT_EQ(Faces(1), "000100");
    EXPECT_EQ(Sounds().back(), TimedTaskWindow::kFailureSound);
}

// The fill writes each card's duration and remaining time and hides the effect's child; a card
// past the list's end is left alone; the claim button sends 15/4 {20, list index}; the card's
// cell shows the task's reward and its button the reward's tip; the timer
// counts to the end on the server clock and stops at 0:00.
TEST_F(TimedTaskCardsTest, TheFillWritesTheTextsAndTheClaimButtonClaimsByListIndex)
{
    NetClient::Init();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    TimedTaskEntry* task = Task(1, 0);
    task->durationText = System::String::NewUtf8("30 min");
    task->set_RemainingSeconds(75);
    task->listIndex = 3;
    auto* tasks = System::ArrayOf<TimedTaskEntry*>::New(1);
    tasks->At(0) = task;
    window->cards->At(1).durationText->set_text(System::String::NewUtf8("kept"));
    window->FillCards(tasks);
    const TaskCardView& card = window->cards->At(0);
    EXPECT_EQ(card.durationText->get_text()->ToUtf8(), "30 min");
    EXPECT_EQ(card.remainingText->get_text()->ToUtf8(), "1:15");
    EXPECT_FALSE(card.resultEffect->get_transform()->Find(System::String::NewUtf8(TimedTaskWindow::kEffectChildName))
                     ->get_gameObject()
                     ->get_activeSelf());
    EXPECT_EQ(Faces(0), "110000");
    EXPECT_EQ(window->cards->At(1).durationText->get_text()->ToUtf8(), "kept");

    card.actionButton->get_onClick()->Invoke();
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 14 00 03");

    // The card's cell shows the task's reward; its button opens the reward item's tip.
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 42;
    items->At(0).type = 60;
    DataMgr::get_Instance()->StoreItemRows(items);
    task->SetItem(42);
    window->FillCards(tasks);
    EXPECT_TRUE(card.rewardCell->root->get_activeSelf());
    ItemTipMgr::DestroyInstance();
    card.rewardButton->get_onClick()->Invoke();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 42);
    ItemTipMgr::DestroyInstance();

    // Shown, the window hands its backgrounds to the local image cache (hidden while they load).
    window->backgrounds = System::ArrayOf<NuvraEngine::UI::RawImage*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        window->backgrounds->At(i) = NewObject("Back")->AddComponent<NuvraEngine::UI::RawImage>();
    window->OnVisible(true);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_FALSE(window->backgrounds->At(i)->get_gameObject()->get_activeSelf()) << i;

    DataMgr::get_Instance()->SetServerTime(47000.25);
    DataMgr::get_Instance()->UpdateServerTime();
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    for (const auto& [offset, text] : std::vector<std::pair<double, std::string>>{
             {125.0, "2:05"}, {3600.0 + 61.0, "1:01"}, {-5.0, "0:00"}})
    {
        task->endTime = now.AddSeconds(offset);
        window->UpdateCardTimer(0);
        EXPECT_EQ(card.remainingText->get_text()->ToUtf8(), text) << offset;
    }
    window->UpdateCardTimer(1); // no task for the second card: nothing happens
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}
