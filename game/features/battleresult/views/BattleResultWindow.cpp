/*
 * Presents a finished battle as a victory or a defeat page. Becoming visible subscribes the window
 * to the manager's redraws and runs Refresh, which clears old effects, settles the repeat button
 * and fills one of the two panels; a later redraw renews just the reward lines, texts and stars.
 * Effects are opaque handles from a replaceable hook table, stopped through it before the handle
 * is dropped. The stars are a coroutine that waits on the result effect, so that effect has to
 * start first. After a won chain battle a tween sequence can count down and start the next step
 * without a click.
 */
#include "game/features/battleresult/views/BattleResultWindow.h"

#include "game/net/NetClient.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/CoroutineUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Text;

namespace
{
// One table for all windows. Callers test the pointer they need, so without hooks the page still
// shows its texts and lists, only no effects.
BattleResultWindow::EffectHooks s_EffectHooks;

void ShowObject(GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void SetText(Text* text, System::String* value)
{
    if (text != nullptr)
        text->set_text(value);
}

// Prints the value as unsigned: the signed totals are cast on the way in, so 1500 gives "1500"
// while -1 would give "4294967295".
System::String* UnsignedText(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

void FillList(LoopScrollList* list, int32_t count)
{
    if (list == nullptr)
        return;
    list->SetLineCount(count);
    list->RefreshItems();
}

// Does not clear the caller's handle: whoever stores it must drop it afterwards, or the next stop
// hands the same handle to the hook again.
void StopEffect(System::Object* handle)
{
    if (handle != nullptr && s_EffectHooks.stop != nullptr)
        s_EffectHooks.stop(handle);
}

// Null when there is no battle manager. Refresh then treats the battle as not won and
// ShowResultTexts takes its default case.
BattleMgr* Battle()
{
    return BattleMgr::HasInstance() ? BattleMgr::get_Instance() : nullptr;
}

// The class passed to Delegate::Of is the very type cast to, which is what makes the unchecked
// static_cast valid; change both together.
template <void (BattleResultWindow::*Method)()>
DG::Tweening::TweenCallback* CallbackOf(BattleResultWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}
} // namespace

// Replaces the whole table. An effect started through the earlier table is stopped through the new
// one, so the new stop must understand handles that are still held.
void BattleResultWindow::SetEffectHooks(const EffectHooks& hooks)
{
    s_EffectHooks = hooks;
}

// state is the resume point: 0 before the wait, 1 after it, -1 finished. The first call yields the
// wait and returns true; the second places the stars and returns false.
bool BattleResultWindow::StarRoutine::MoveNext()
{
    current = nullptr;
    switch (state)
    {
    case 0:
        // Leaves the outer switch, so a count of 0 finishes at once, without waiting for the
        // effect.
        if (count == 0)
            break;
        // Set before the yield, so that the next call continues with the stars instead of starting
        // another wait.
        state = 1;
        current = Runtime::New<PollUntilRoutine>(
            static_cast<PollCondition*>(System::Delegate::Of<&BattleResultWindow::IsResultEffectReady>(
                Runtime::ClassOf<PollCondition>(), window)),
            CoroutineUtil::kDefaultTimeout);
        return true;
    case 1:
        // Nothing here asks how the wait ended, so the stars are placed after a timeout too. Each
        // count has its own layout: 1 uses position 1, 2 uses the pair 4 and 5, 3 uses 1, 3 and 2
        // in that order. A count above 3 places none.
        switch (count)
        {
        case 1:
            window->PlaceStar(kStarPosition1);
            break;
        case 2:
            window->PlaceStar(kStarPosition4);
            window->PlaceStar(kStarPosition5);
            break;
        case 3:
            window->PlaceStar(kStarPosition1);
            window->PlaceStar(kStarPosition3);
            window->PlaceStar(kStarPosition2);
            break;
        default: break;
        }
        break;
    default: break;
    }
    state = -1;
    return false;
}

// The routine cannot be rewound; PlayStars makes a new one for each showing.
void BattleResultWindow::StarRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

// With state -1 a later MoveNext falls to the default case and returns false, so a disposed
// routine places no stars.
void BattleResultWindow::StarRoutine::Dispose()
{
    state = -1;
    current = nullptr;
}

void BattleResultWindow::StarRoutine::RegisterClass(Runtime::ClassBuilder<StarRoutine>& builder)
{
    builder.Field("current", &StarRoutine::current);
    builder.Field("state", &StarRoutine::state);
    builder.Field("count", &StarRoutine::count);
    builder.Field("stars", &StarRoutine::stars);
    builder.Field("window", &StarRoutine::window);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&StarRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&StarRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&StarRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&StarRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// The list is created once and only ever cleared, which is why the star methods use it without a
// null test.
BattleResultWindow::BattleResultWindow() : starEffects(Runtime::New<System::Collections::Generic::List<System::Object*>>())
{
}

System::String* BattleResultWindow::GetWindowName()
{
    return System::String::NewUtf8(kWindowName);
}

// Prepares the lists before Refresh gives them line counts. The click is wired only when
// repeatButton really is a Button.
void BattleResultWindow::OnInit()
{
    for (LoopScrollList* list : {victoryList, defeatListA, defeatListB})
        if (list != nullptr)
            list->EnsureInit();
    // The layout carries no listeners: the repeat button's click is wired here.
    if (auto* button = Runtime::As<NuvraEngine::UI::Button>(repeatButton))
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&BattleResultWindow::OnAgain>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void BattleResultWindow::OnVisible(bool visible)
{
    if (visible)
    {
        BattleResultMgr::get_Instance()->Redraws().AddListener(this);
        // Refresh only switches a panel on, so both go off first; otherwise a defeat shown after a
        // victory would leave both panels up.
        ShowObject(victoryPanel, false);
        ShowObject(defeatPanel, false);
        Refresh();
        return;
    }
    if (BattleResultMgr::HasInstance())
        BattleResultMgr::get_Instance()->Redraws().RemoveListener(this);
    StopResultEffect();
    StopStarEffects();
    // A countdown left running would start the next chain step from a hidden window. The false
    // kills it without completing it.
    if (countdown != nullptr)
    {
        countdown->Kill(false);
        countdown = nullptr;
    }
}

// Decides the repeat button first, then shows one page. No battle manager counts as a defeat
// without a repeat button.
void BattleResultWindow::Refresh()
{
    StopResultEffect();
    StopStarEffects();
    BattleMgr* battle = Battle();
    const bool won = battle != nullptr && battle->IsWon();
    // True only with a battle, so the code under shared uses battle without another null test.
    bool shared = battle != nullptr && battle->IsRepeatAllowed() && PlayerDataMgr::get_Instance()->IsFlagSet(kRepeatFlag);
    if (shared)
    {
        SetRepeatLabel(TextUtil::GetText(kRepeatText));
        // A won chain battle offers the next stage instead of a repeat. With no step pending the
        // button is withdrawn again, and the main button takes its place for standing alone; a
        // lost chain battle keeps the repeat caption.
        if (battle->GetBattleMode() == kChainBattleMode && won)
        {
            SetRepeatLabel(TextUtil::GetText(kNextStageText));
            if (!EventChainMgr::get_Instance()->HasPendingStepAction())
                shared = false;
            else if (DisplayOptions::get_Instance()->IsOptionSet(kAutoContinueOption))
                StartCountdown();
        }
    }
    if (mainButtonRect != nullptr)
    {
        const Vector3& place = shared ? kMainButtonShared : kMainButtonAlone;
        mainButtonRect->set_anchoredPosition(NuvraEngine::Vector2{place.x, place.y});
    }
    ShowRepeatButton(shared);
    if (won)
        ShowVictory();
    else
        ShowDefeat();
}

// The result effect must be started before PlayStars: the star routine polls resultEffect, and
// with a null handle its condition stays false.
void BattleResultWindow::ShowVictory()
{
    ShowObject(victoryPanel, true);
    ShowVictoryList(BattleResultMgr::get_Instance()->GetVictoryListCount());
    ShowResultTexts();
    if (s_EffectHooks.play != nullptr)
        resultEffect = s_EffectHooks.play(kEffectKind, kVictoryEffect, true, get_CachedTransform(), Vector3{0, 0, 0});
    GameAudioMgr::get_Instance()->Play(kVictorySound, false, 1.0f);
    PlayStars();
}

// Only reads the sizes of the advice lists. They must have been built beforehand, as the manager's
// ShowAdvice does.
void BattleResultWindow::ShowDefeat()
{
    ShowObject(defeatPanel, true);
    if (s_EffectHooks.play != nullptr)
        resultEffect = s_EffectHooks.play(kEffectKind, kDefeatEffect, true, get_CachedTransform(), Vector3{0, 0, 0});
    GameAudioMgr::get_Instance()->Play(kDefeatSound, false, 1.0f);
    BattleResultMgr* result = BattleResultMgr::get_Instance();
    FillList(defeatListA, result->GetAdviceCount());
    FillList(defeatListB, result->GetExtraCount());
}

void BattleResultWindow::ShowVictoryList(int32_t count)
{
    if (victoryList == nullptr)
        return;
    victoryList->SetLineCount(count);
    if (count != 0)
        victoryList->ScrollToLine(0);
    victoryList->RefreshItems();
}

// The battle's reply byte picks the captions and the numbers. Each case writes all four texts, so
// none is left over from an earlier result when the window is reused or redrawn.
void BattleResultWindow::ShowResultTexts()
{
    BattleResultMgr* result = BattleResultMgr::get_Instance();
    BattleMgr* battle = Battle();
    System::String* empty = System::String::NewUtf8("");
    switch (battle != nullptr ? battle->GetReplyByte() : 0)
    {
    case 3:
        SetText(label1, TextUtil::GetText(21245));
        SetText(label2, TextUtil::GetText(21246));
        SetText(value1, UnsignedText(static_cast<uint32_t>(result->GetGainValue())));
        SetText(value2, UnsignedText(static_cast<uint32_t>(result->GetBaseValue())));
        break;
    case 2:
        SetText(label1, TextUtil::GetText(21344));
        SetText(label2, empty);
        SetText(value1, UnsignedText(static_cast<uint32_t>(result->GetGainValue())));
        SetText(value2, empty);
        break;
    default:
        SetText(label1, TextUtil::GetText(20746));
        SetText(label2, TextUtil::GetText(20747));
        // The second total stands in when the first is 0: totals of 0, 120 and 30 show 120 here
        // and 30 below.
        SetText(value1, UnsignedText(static_cast<uint32_t>(result->GetShownAmount())));
        SetText(value2, UnsignedText(static_cast<uint32_t>(result->GetThirdTotal())));
        break;
    }
}

// Old stars are stopped first, so a redraw replaces them instead of adding to them. The grade is
// read now; a grade set later shows only after another call.
void BattleResultWindow::PlayStars()
{
    StopStarEffects();
    CoroutineMgr::StartRoutine(MakeStarRoutine(BattleResultMgr::get_Instance()->GetGrade()));
}

System::Collections::IEnumerator* BattleResultWindow::MakeStarRoutine(int32_t stars)
{
    return Runtime::New<StarRoutine>(this, stars);
}

// The star routine's wait condition. It is false while no result effect is held or no ready hook
// is installed, which leaves ending the wait to the timeout.
bool BattleResultWindow::IsResultEffectReady()
{
    return resultEffect != nullptr && s_EffectHooks.ready != nullptr && s_EffectHooks.ready(resultEffect);
}

int32_t BattleResultWindow::GetStarEffectCount() const
{
    return starEffects->GetCount();
}

void BattleResultWindow::PlaceStar(Vector3 position)
{
    if (s_EffectHooks.play == nullptr)
        return;
    // A null handle from the hook is stored and counted as well; StopEffect skips it later.
    starEffects->Add(s_EffectHooks.play(kEffectKind, kStarEffect, true, get_CachedTransform(), position));
}

void BattleResultWindow::StopResultEffect()
{
    StopEffect(resultEffect);
    // Makes a second stop harmless, since Refresh and hiding both come through here.
    resultEffect = nullptr;
}

void BattleResultWindow::StopStarEffects()
{
    for (int32_t i = 0; i < starEffects->GetCount(); ++i)
        StopEffect(starEffects->Get(i));
    starEffects->Clear();
}

// Runs the four callbacks at 0, 1, 2 and 3 times kCountdownStep, the last one starting the next
// step. An earlier sequence is killed first, so two countdowns never run for one window.
void BattleResultWindow::StartCountdown()
{
    if (countdown != nullptr)
        countdown->Kill(false);
    // Remembered so that only a connection lost during the countdown stops it; one begun offline
    // runs to its end.
    countdownConnected = NetClient::IsConnected();
    countdown = DG::Tweening::DOTween::Sequence();
    // Held while the steps are appended; Play starts the finished sequence.
    countdown->Pause();
    countdown->AppendCallback(CallbackOf<&BattleResultWindow::CountdownTick3>(this));
    countdown->AppendInterval(kCountdownStep);
    countdown->AppendCallback(CallbackOf<&BattleResultWindow::CountdownTick2>(this));
    countdown->AppendInterval(kCountdownStep);
    countdown->AppendCallback(CallbackOf<&BattleResultWindow::CountdownTick1>(this));
    countdown->AppendInterval(kCountdownStep);
    countdown->AppendCallback(CallbackOf<&BattleResultWindow::CountdownEnd>(this));
    countdown->Play();
}

void BattleResultWindow::CountdownTick(int32_t value)
{
    // A connection dropped since the countdown began ends it: the chain cannot move on
    // without the server.
    if (countdownConnected && !NetClient::IsConnected())
    {
        // The label is not reset, so the button keeps the last text it was given.
        KillCountdown();
        return;
    }
    SetRepeatLabel(System::StringFormatter::Format(TextUtil::GetText(kCountdownText), {Runtime::Box(value)}));
}

void BattleResultWindow::CountdownEnd()
{
    // Tested again because the connection can drop in the last interval, after the final tick has
    // passed its own test.
    if (countdownConnected && !NetClient::IsConnected())
    {
        KillCountdown();
        return;
    }
    SetRepeatLabel(TextUtil::GetText(kNextStageText));
    EventChainMgr::get_Instance()->StartCurrentStep();
}

void BattleResultWindow::KillCountdown()
{
    if (countdown == nullptr)
        return;
    countdown->Kill(false);
    // Dropping the pointer keeps OnVisible and StartCountdown from killing the same sequence
    // again.
    countdown = nullptr;
}

// The repeat button's click. A chain battle starts its current step and goes no further; otherwise
// a running timed event is checked before the stage is requested again.
void BattleResultWindow::OnAgain()
{
    BattleMgr* battle = Battle();
    if (battle != nullptr && battle->GetBattleMode() == kChainBattleMode)
    {
        EventChainMgr::get_Instance()->StartCurrentStep();
        return;
    }
    TimedActivityMgr* event = TimedActivityMgr::get_Instance();
    if (event->IsInEvent() && !event->IsCategoryOneEvent())
    {
        // A refused entry shows the message and returns, leaving the window open and the grade as
        // it was.
        if (!event->CanEnterCurrent())
        {
            PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kNoAttemptsText));
            return;
        }
        event->RequestEnter();
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->BackToMain();
    }
    // From here GetGrade answers 0, for which the star routine places nothing, until a new grade
    // is set.
    BattleResultMgr::get_Instance()->SetGrade(0);
    if (battle == nullptr)
        return;
    // The battle's clean-up has cleared the stage of the last request by now; the copy taken
    // when the battle was set up still names it.
    const int32_t stage = battle->GetStageId() != 0 ? battle->GetStageId() : battle->GetStageIdCopy();
    // With a live stage id of 0 and a copy of 1203, the request names 1203; a live id other than 0
    // wins over the copy.
    battle->SendBattleRequest(static_cast<uint32_t>(stage));
}

// Leaves the panels, the result effect, the sound and the repeat button alone. The line count
// comes with the message and is not asked of the manager again.
void BattleResultWindow::OnGameEvent(BattleResultRedraw redraw)
{
    ShowVictoryList(redraw.victoryLines);
    ShowResultTexts();
    PlayStars();
}

// Covers a window destroyed while still shown, so the manager's channel does not keep a listener
// that is gone. HasInstance is asked first because the manager may have gone earlier.
void BattleResultWindow::OnDestroy()
{
    if (BattleResultMgr::HasInstance())
        BattleResultMgr::get_Instance()->Redraws().RemoveListener(this);
}

void BattleResultWindow::ShowRepeatButton(bool shown)
{
    if (repeatButton != nullptr)
        repeatButton->get_gameObject()->SetActive(shown);
}

void BattleResultWindow::SetRepeatLabel(System::String* text)
{
    SetText(repeatLabel, text);
}

// The public fields are references the window's methods only read, each behind a null test; the
// others are state it sets itself. The listed methods are those turned into delegates, and
// OnDestroy.
void BattleResultWindow::RegisterClass(Runtime::ClassBuilder<BattleResultWindow>& builder)
{
    builder.Field("victoryList", &BattleResultWindow::victoryList, Runtime::kFieldPublic);
    builder.Field("defeatListA", &BattleResultWindow::defeatListA, Runtime::kFieldPublic);
    builder.Field("defeatListB", &BattleResultWindow::defeatListB, Runtime::kFieldPublic);
    builder.Field("label1", &BattleResultWindow::label1, Runtime::kFieldPublic);
    builder.Field("label2", &BattleResultWindow::label2, Runtime::kFieldPublic);
    builder.Field("value1", &BattleResultWindow::value1, Runtime::kFieldPublic);
    builder.Field("value2", &BattleResultWindow::value2, Runtime::kFieldPublic);
    builder.Field("repeatLabel", &BattleResultWindow::repeatLabel, Runtime::kFieldPublic);
    builder.Field("repeatButton", &BattleResultWindow::repeatButton, Runtime::kFieldPublic);
    builder.Field("mainButtonRect", &BattleResultWindow::mainButtonRect, Runtime::kFieldPublic);
    builder.Field("victoryPanel", &BattleResultWindow::victoryPanel, Runtime::kFieldPublic);
    builder.Field("defeatPanel", &BattleResultWindow::defeatPanel, Runtime::kFieldPublic);
    builder.Field("resultEffect", &BattleResultWindow::resultEffect);
    builder.Field("starEffects", &BattleResultWindow::starEffects);
    builder.Field("countdown", &BattleResultWindow::countdown);
    builder.Field("countdownConnected", &BattleResultWindow::countdownConnected);
    builder.Method<&BattleResultWindow::OnAgain>("OnAgain");
    builder.Method<&BattleResultWindow::CountdownTick3>("CountdownTick3");
    builder.Method<&BattleResultWindow::CountdownTick2>("CountdownTick2");
    builder.Method<&BattleResultWindow::CountdownTick1>("CountdownTick1");
    builder.Method<&BattleResultWindow::CountdownEnd>("CountdownEnd");
    builder.Method<&BattleResultWindow::IsResultEffectReady>("IsResultEffectReady");
    builder.Method<&BattleResultWindow::OnDestroy>("OnDestroy");
}

// Looks the entry up afresh on each call. The index runs over the same grouped entries that
// GetVictoryListCount counts, so the two must keep the same grouping.
void BattleRewardLine::Fill(int32_t index)
{
    if (label == nullptr)
        return;
    System::ArrayOf<ItemEntry>* entries = BattleResultMgr::get_Instance()->GetGroupedEntries();
    // The rewards may have shrunk since the line was laid out; clearing the label keeps a reused
    // line from showing its former reward.
    if (index < 0 || index >= entries->GetLength())
    {
        label->set_text(System::String::GetEmpty());
        return;
    }
    const ItemEntry& entry = entries->At(index);
    // An entry without a name falls back to its id: id 501 with amount 3 reads "501 x3", while one
    // named Potion reads "Potion x3".
    const std::string name = System::String::IsNullOrEmpty(entry.name) ? std::to_string(entry.itemId)
                                                                        : System::String::ToUtf8(entry.name);
    label->set_text(System::String::NewUtf8((name + " x" + std::to_string(entry.amount)).c_str()));
}

void BattleRewardLine::RegisterClass(Runtime::ClassBuilder<BattleRewardLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("label", &BattleRewardLine::label, Runtime::kFieldPublic);
}

void RegisterBattleResultWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call that comes back here during registration returns at once.
    s_Registered = true;
    // The manager's and the scroll list's classes go first, because the window's fields and
    // methods use them.
    RegisterBattleResultClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleResultWindow::StarRoutine, System::Object>(game, "", "BattleResultWindow/StarRoutine");
    Runtime::RegisterClass<BattleResultWindow, WindowBase>(game, "", "BattleResultWindow");
    Runtime::RegisterClass<BattleRewardLine, NuvraEngine::MonoBehaviour>(game, "", "BattleRewardLine");
}
