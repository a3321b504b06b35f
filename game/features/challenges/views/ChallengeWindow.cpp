/*
 * Turns the challenge manager's state into what window 125 shows, and the player's clicks into
 * calls on the managers. Changes arrive through OnGameEvent, which passes each to a setter that
 * stores the value and then updates its widget. Longer work runs as step-counting routines: an
 * opening that waits for pictures before it sends its requests, and a reveal that starts one
 * routine per card and waits on the manager's revealed count. That shared progress also gates
 * input, since selection and navigation do nothing until the manager reports the reveal done.
 * Models are reached only through the installed hooks, each tested before use.
 */
#include "game/features/challenges/views/ChallengeWindow.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/StringFormatter.h"

#include "game/framework/CoroutineMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/MetadataRegistry.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
// A null value clears the label instead of being passed on, so a setter may store null and still
// leave no stale text on screen.
void SetSlotLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    if (NuvraEngine::Object::op_Implicit(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

// T fixes the type the number is boxed as for the formatter, which is why callers name it rather
// than leave it to be deduced.
template <class T>
System::String* SlotNumberText(uint32_t textId, T value)
{
    return System::StringFormatter::Format(TextUtil::GetText(textId), {Runtime::Box<T>(value)});
}
} // namespace

// A select button's click: its slot (kNoSlot: none) selected.
class ChallengeSlotClick final : public System::Object
{
public:
    // A delegate needs an object to run its method on, so each button gets one of these carrying
    // its slot: the third card's click runs Select(2).
    ChallengeSlotClick(ChallengeWindow* window, int32_t slot) : window(window), slot(slot) {}
    void Run() { window->Select(slot); }
    static void RegisterClass(Runtime::ClassBuilder<ChallengeSlotClick>& builder)
    {
        builder.Field("window", &ChallengeSlotClick::window);
        builder.Field("slot", &ChallengeSlotClick::slot);
        builder.Method<&ChallengeSlotClick::Run>("Run");
    }

private:
    ChallengeWindow* window;
    int32_t slot;
};

void SlotView::RegisterClass(Runtime::ClassBuilder<SlotView>& builder)
{
    // The slot's widgets are registered as public fields because the prefab fills them in.
    builder.Field("modelHolder", &SlotView::modelHolder, Runtime::kFieldPublic);
    builder.Field("selectButton", &SlotView::selectButton, Runtime::kFieldPublic);
    builder.Field("nameText", &SlotView::nameText, Runtime::kFieldPublic);
    builder.Field("firstNumberText", &SlotView::firstNumberText, Runtime::kFieldPublic);
    builder.Field("secondNumberText", &SlotView::secondNumberText, Runtime::kFieldPublic);
}

ChallengeWindow::ChallengeWindow()
{
    slots = System::ArrayOf<SlotView>::New(kSlotCount);
}

System::String* ChallengeWindow::GetWindowName()
{
    return System::String::NewUtf8("UI125Challenge");
}

void ChallengeWindow::SetSlotTexts(uint8_t slot, System::String* name, uint32_t power, uint16_t points)
{
    // Guards the three-element card arrays: slots 0 to 2 pass, 3 and above are dropped.
    if (slot >= kSlotCount)
        return;
    cardNames[slot] = name;
    cardPower[slot] = power;
    cardPoints[slot] = points;
    // The values are already stored here, so the card getters answer even when there is no view
    // for the slot. The view array can be replaced from outside, so its own length is checked as
    // well.
    if (slots == nullptr || slot >= slots->GetLength())
        return;
    const SlotView& view = slots->At(slot);
    SetSlotLabel(view.nameText, name);
    SetSlotLabel(view.firstNumberText, SlotNumberText<uint32_t>(kFirstNumberText, power));
    SetSlotLabel(view.secondNumberText, SlotNumberText<uint16_t>(kSecondNumberText, points));
}

void ChallengeWindow::SetAttemptsText(System::String* text)
{
    attemptsText = text;
    SetSlotLabel(statusText, text);
}

void ChallengeWindow::SetProgress(uint8_t now, uint8_t maximum)
{
    progressNow = now;
    progressMax = maximum;
    // The maximum is tested first to avoid dividing by zero. 3 of 4 gives 0.75; 0 of 0 gives 0 and
    // so counts as not full; 5 of 4 gives 1.25, which is full.
    const float ratio = maximum > 0 ? static_cast<float>(now) / static_cast<float>(maximum) : 0.0f;
    const bool full = ratio >= 1.0f;
    if (NuvraEngine::Object::op_Implicit(progressBar))
        progressBar->set_fillAmount(ratio);
    SetSlotLabel(progressLabel, TextUtil::GetText(full ? kProgressFullText : kProgressText));
    if (NuvraEngine::Object::op_Implicit(doneMark))
        doneMark->SetActive(full);
}

void ChallengeWindow::SetCounter27(uint8_t value)
{
    counter27 = value;
    SetSlotLabel(numberText, System::String::NewUtf8(std::to_string(value).c_str()));
    // The byte is widened to int32_t so that the caption is formatted with a boxed 32-bit number.
    SetSlotLabel(numberCaption, SlotNumberText<int32_t>(kNumberCaptionText, value));
}

void ChallengeWindow::SetStreakStatus(bool flag, System::String* text)
{
    streakFlag = flag;
    streakText = text;
    NuvraEngine::UI::Text* shown = flag ? messageOn : messageOff;
    NuvraEngine::UI::Text* other = flag ? messageOff : messageOn;
    // The other message is hidden whether or not the one to show exists, so a change of flag never
    // leaves the outdated message visible.
    if (NuvraEngine::Object::op_Implicit(other))
        other->get_gameObject()->SetActive(false);
    if (NuvraEngine::Object::op_Implicit(shown))
    {
        shown->get_gameObject()->SetActive(true);
        SetSlotLabel(shown, text);
    }
}

void ChallengeWindow::SetSpecialCounterText(System::String* text)
{
    specialCounterText = text;
    SetSlotLabel(specialCounterLabel, text);
}

void ChallengeWindow::SetPowerText(System::String* text)
{
    powerText = text;
    SetSlotLabel(powerLabel, text);
}

void ChallengeWindow::SetCountText(System::String* text)
{
    countText = text;
    SetSlotLabel(countLabel, text);
}

namespace
{
// A navigation button acts once the cards' reveal is done.
bool ChallengeButtonsLive()
{
    return ChallengeMgr::get_Instance()->IsRevealDone();
}
} // namespace

// Like the handlers below, it drops a click made during the reveal rather than keeping it for
// later.
void ChallengeWindow::OnChallengeClick()
{
    if (ChallengeButtonsLive())
        ChallengeMgr::get_Instance()->Challenge();
}

void ChallengeWindow::OnLineupClick()
{
    if (ChallengeButtonsLive())
        UIMgr::get_Instance()->OpenWindow(kLineupWindow, WindowArgs({1, 0}));
}

void ChallengeWindow::OnBoardsClick()
{
    if (ChallengeButtonsLive())
        UIMgr::get_Instance()->OpenWindow(kBoardsWindow, WindowArgs({1, kBoardsPage}));
}

void ChallengeWindow::OnNewOpponentsClick()
{
    if (ChallengeButtonsLive())
        ChallengeMgr::get_Instance()->BuyOpponentRefresh();
}

void ChallengeWindow::OnShopClick()
{
    if (ChallengeButtonsLive())
        Window80Mgr::get_Instance()->OpenPageWith(kShopGroup, kShopPage, 0);
}

void ChallengeWindow::OnHomeClick()
{
    if (ChallengeButtonsLive())
        UIMgr::get_Instance()->BackToMain();
}

void ChallengeWindow::OnBackClick()
{
    if (ChallengeButtonsLive())
        UIMgr::get_Instance()->GoBack();
}

// Called by the click objects made in OnInit. Both tests come before the manager is touched, so a
// refused click leaves the previous selection standing.
void ChallengeWindow::Select(int32_t slot)
{
    ChallengeMgr* mgr = ChallengeMgr::get_Instance();
    if (!mgr->IsRevealDone() || !UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        return;
    // The deselect button's kNoSlot comes through here as well; it matches no card, so
    // ShowSelection then takes its path for no selection.
    mgr->SetSelectedSlot(static_cast<uint8_t>(slot));
    ShowSelection();
}

void ChallengeWindow::ShowSelection()
{
    if (!UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        return;
    // Read back from the manager, which owns the selection; the window keeps no copy of it.
    const uint8_t selected = ChallengeMgr::get_Instance()->GetSelectedSlot();
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // The reset comes before the new state is played, and it is done for every slot, not just
        // the two whose choice changed. With slot 1 selected, slot 1 plays state 1 and slots 0 and
        // 2 play state 0.
        if (s_ModelHooks.resetSlot != nullptr)
            s_ModelHooks.resetSlot(i);
        const bool chosen = i == selected;
        if (s_ModelHooks.playState != nullptr)
            s_ModelHooks.playState(i, chosen ? 1 : 0);
        if (s_ModelHooks.setTint != nullptr)
            s_ModelHooks.setTint(i, chosen ? SelectedTint() : OtherTint());
    }
    // Both holders start as the places for no selection and are replaced below when a slot is
    // selected.
    NuvraEngine::UI::Button* holder = deselectButton;
    NuvraEngine::Transform* secondHolder = NuvraEngine::Object::op_Implicit(frame2Home) ? frame2Home->get_transform() : nullptr;
    // The array's length is tested besides kSlotCount because the prefab supplies the array.
    const bool some = selected < kSlotCount && slots != nullptr && selected < slots->GetLength();
    if (some)
    {
        const SlotView& view = slots->At(selected);
        holder = view.selectButton;
        secondHolder = NuvraEngine::Object::op_Implicit(view.modelHolder) ? view.modelHolder->get_parent() : nullptr;
    }
    // The two frames are moved independently: one whose holder is missing stays where it was while
    // the other still moves.
    if (NuvraEngine::Object::op_Implicit(selectionFrame) && NuvraEngine::Object::op_Implicit(holder))
    {
        // The parent is set first because the anchored position is relative to it; the other way
        // round, keeping the world position would undo the anchor.
        selectionFrame->get_transform()->SetParent(holder->get_transform(), true);
        if (auto* rect = selectionFrame->GetComponent<NuvraEngine::RectTransform>(); NuvraEngine::Object::op_Implicit(rect))
            rect->set_anchoredPosition3D(kFrameAnchor);
    }
    if (NuvraEngine::Object::op_Implicit(frame2) && NuvraEngine::Object::op_Implicit(secondHolder))
    {
        frame2->get_transform()->SetParent(secondHolder, true);
        if (!some)
            frame2->get_transform()->SetAsFirstSibling();
        if (auto* rect = frame2->GetComponent<NuvraEngine::RectTransform>(); NuvraEngine::Object::op_Implicit(rect))
            rect->set_anchoredPosition3D(kFrame2Anchor);
    }
}

// Counts the reveal and returns a routine that the caller has to run. The routine keeps its own
// copy of the opponent.
System::Collections::IEnumerator* ChallengeWindow::PlaySlotReveal(uint8_t slot, const ChallengeOpponent& opponent)
{
    ++revealsPlayed;
    auto* reveal = Runtime::New<CardRevealRoutine>(this, slot, opponent);
    // Without a model to load the texts come at once.
    if (s_ModelHooks.loadModel == nullptr || opponent.LeaderId == 0 || opponent.Level == 0)
        reveal->MoveNext();
    return reveal;
}

bool CardRevealRoutine::MoveNext()
{
    // Cleared on every step, so a load already waited for is not offered again.
    current = nullptr;
    if (step == 0)
    {
        step = 1;
        const ThreeSlotModelHooks& hooks = ChallengeWindow::GetModelHooks();
        // Tested when the routine runs, as the window may have gone since the reveal was created.
        const bool shown = NuvraEngine::Object::op_Implicit(window) && window->slots != nullptr && slot < window->slots->GetLength();
        // The hook's routine is yielded as an object through get_Current. If the hook returns
        // null, current stays null and the texts follow in this same call.
        if (shown && hooks.loadModel != nullptr && opponent.LeaderId != 0 && opponent.Level != 0)
            current = dynamic_cast<System::Object*>(
                hooks.loadModel(slot, window->slots->At(slot).modelHolder, opponent.LeaderId, opponent.Level));
        if (current != nullptr)
            return true;
    }
    // Reached either on the step after the model's load or directly from step 0 when there was
    // nothing to load.
    if (step == 1)
    {
        step = 2;
        // Name and power come from the routine's copy of the opponent, while the points are asked
        // of the manager at this moment.
        if (NuvraEngine::Object::op_Implicit(window))
            window->SetSlotTexts(slot, opponent.Name, opponent.Power, ChallengeMgr::get_Instance()->GetPoints(slot));
    }
    return false;
}

void CardRevealRoutine::RegisterClass(Runtime::ClassBuilder<CardRevealRoutine>& builder)
{
    builder.Field("window", &CardRevealRoutine::window);
    builder.Field("opponent", &CardRevealRoutine::opponent);
    builder.Field("current", &CardRevealRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&CardRevealRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&CardRevealRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void ChallengeWindow::OnInit()
{
    ChallengeMgr::get_Instance()->Changes().AddListener(this);
    // A slot's select button selects its slot, the deselect button none.
    const auto listen = [this](NuvraEngine::UI::Button* button, int32_t slot) {
        if (!NuvraEngine::Object::op_Implicit(button))
            return;
        auto* click = Runtime::New<ChallengeSlotClick>(this, slot);
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ChallengeSlotClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
    };
    // Goes by the array's real length, so a prefab with fewer slot views is not read past its end.
    for (int32_t i = 0; slots != nullptr && i < slots->GetLength(); ++i)
        listen(slots->At(i).selectButton, i);
    listen(deselectButton, ChallengeMgr::kNoSlot);
    imagesLoaded = 0;
}

void ChallengeWindow::OnShow(System::ArrayOf<int32_t>*)
{
    ChallengeMgr::get_Instance()->Changes().AddListener(this);
    OnOpened();
}

// The manager keeps the found window between calls, so the UI manager is asked only when there is
// none or the kept one is no longer alive.
ChallengeWindow* ChallengeWindow::Find()
{
    ChallengeMgr* mgr = ChallengeMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(mgr->GetFoundWindow()))
        return static_cast<ChallengeWindow*>(mgr->GetFoundWindow());
    // The dead reference is dropped before the search, so that a failed search returns null
    // instead of it.
    mgr->SetFoundWindow(nullptr);
    UIMgr* ui = UIMgr::get_Instance();
    ChallengeWindow* found = nullptr;
    if (ui != nullptr && ui->TryGetWindow(kWindowId, found))
        mgr->SetFoundWindow(found);
    return static_cast<ChallengeWindow*>(mgr->GetFoundWindow());
}

// The narrowing casts bring the change's general number fields to the types the setters take.
void ChallengeWindow::OnGameEvent(ChallengeChange change)
{
    // A window object that is not the current window 125 ignores the change, even though it is
    // still a listener.
    if (Find() != this)
        return;
    switch (change.kind)
    {
    case ChallengeChange::Kind::Slot:
        SetSlotTexts(static_cast<uint8_t>(change.slot), change.text, static_cast<uint32_t>(change.first),
                     static_cast<uint16_t>(change.second));
        break;
    case ChallengeChange::Kind::Power:
        // The power is read from the player's data, not from the change; the change's first number
        // feeds only the count text.
        SetPowerText(System::String::NewUtf8(std::to_string(PlayerDataMgr::get_Instance()->GetFormationPower()).c_str()));
        SetCountText(ChallengeMgr::FormatCountText(change.first));
        break;
    case ChallengeChange::Kind::Attempts:
        SetAttemptsText(change.text);
        break;
    case ChallengeChange::Kind::Counter27:
        SetCounter27(static_cast<uint8_t>(change.first));
        break;
    case ChallengeChange::Kind::Progress:
        SetProgress(static_cast<uint8_t>(change.first), static_cast<uint8_t>(change.second));
        break;
    case ChallengeChange::Kind::Streak:
        SetStreakStatus(change.flag, change.text);
        break;
    case ChallengeChange::Kind::SpecialCounter:
        SetSpecialCounterText(change.text);
        break;
    case ChallengeChange::Kind::Reveal:
        // The manager announces the reveal, and the window starts the routine that plays it for
        // all the cards.
        CoroutineMgr::StartRoutine(Runtime::New<RevealAllRoutine>(ChallengeMgr::get_Instance()));
        break;
    }
}

// The manager's existence is checked first, since the window may be destroyed after it.
void ChallengeWindow::OnDestroy()
{
    if (ChallengeMgr::HasInstance())
        ChallengeMgr::get_Instance()->Changes().RemoveListener(this);
}

void ChallengeWindow::OnVisible(bool visible)
{
    if (visible)
        ChallengeMgr::get_Instance()->Changes().AddListener(this);
    if (visible)
    {
        OnOpened();
        return;
    }
    // Hiding leaves the window listening to changes; only OnDestroy removes it, so its texts keep
    // following while it is hidden.
    if (ChallengeMgr::HasInstance())
        ChallengeMgr::get_Instance()->Unregister();
    if (s_ModelHooks.clearAll != nullptr)
        s_ModelHooks.clearAll();
}

void ChallengeWindow::OnOpened()
{
    CoroutineMgr::StartRoutine(Runtime::New<OpeningRoutine>(this));
}

void ChallengeWindow::FinishOpening()
{
    // Back to 0 so that the next opening loads its pictures again; OpeningRoutine skips loading
    // for any other count.
    imagesLoaded = 0;
    Msg15Mgr::RequestInfo(kInfoKind, kInfoId);
    ChallengeMgr* mgr = ChallengeMgr::get_Instance();
    mgr->RequestOpponents();
    mgr->FetchCounters();
}

bool OpeningRoutine::MoveNext()
{
    // Checked on every step, because the window can be destroyed while its pictures are loading;
    // the routine then ends without sending the requests.
    if (!NuvraEngine::Object::op_Implicit(window))
        return false;
    if (step == 0)
    {
        step = 1;
        ChallengeMgr::get_Instance()->Register();
        if (const ThreeSlotModelHooks& hooks = ChallengeWindow::GetModelHooks(); hooks.clearAll != nullptr)
            hooks.clearAll();
        // A count above 0 means that an earlier opening's loads are under way. With 2 counted,
        // this routine loads nothing and waits for the third.
        if (window->imagesLoaded == 0)
        {
            NuvraEngine::UI::RawImage* frame =
                NuvraEngine::Object::op_Implicit(window->frame2) ? window->frame2->GetComponent<NuvraEngine::UI::RawImage>() : nullptr;
            const std::pair<NuvraEngine::UI::RawImage*, const char*> pictures[ChallengeWindow::kPictureCount] = {
                {window->background1, ChallengeWindow::kBackground1Picture},
                {frame, ChallengeWindow::kFrame2Picture},
                {window->background2, ChallengeWindow::kBackground2Picture}};
            for (const auto& [image, name] : pictures)
            {
                if (!NuvraEngine::Object::op_Implicit(image))
                {
                    // Counted although nothing is loaded, since otherwise the count could not
                    // reach three and the opening would wait forever.
                    window->OnPictureLoaded();
                    continue;
                }
                LocalImageCache::LoadImage(System::String::NewUtf8(name), image, true,
                                           static_cast<LoadDoneCallback*>(System::Delegate::Of<&ChallengeWindow::OnPictureLoaded>(
                                               Runtime::ClassOf<LoadDoneCallback>(), window)));
            }
        }
    }
    // Also reached in the first step: if all three images are unset, the count is already 3 and
    // the opening finishes without waiting a frame.
    if (window->imagesLoaded < ChallengeWindow::kPictureCount)
        return true;
    window->FinishOpening();
    return false;
}

void OpeningRoutine::RegisterClass(Runtime::ClassBuilder<OpeningRoutine>& builder)
{
    builder.Field("window", &OpeningRoutine::window);
    builder.Field("step", &OpeningRoutine::step);
}

void ChallengeWindow::RegisterClass(Runtime::ClassBuilder<ChallengeWindow>& builder)
{
    // The names given here are those the runtime knows the members by, so a renamed C++ member
    // should keep its registered name.
    builder.Method<&ChallengeWindow::OnDestroy>("OnDestroy");
    builder.Field("slots", &ChallengeWindow::slots, Runtime::kFieldPublic);
    builder.Field("selectionFrame", &ChallengeWindow::selectionFrame, Runtime::kFieldPublic);
    builder.Field("deselectButton", &ChallengeWindow::deselectButton, Runtime::kFieldPublic);
    builder.Field("frame2", &ChallengeWindow::frame2, Runtime::kFieldPublic);
    builder.Field("frame2Home", &ChallengeWindow::frame2Home, Runtime::kFieldPublic);
    builder.Field("background1", &ChallengeWindow::background1, Runtime::kFieldPublic);
    builder.Field("background2", &ChallengeWindow::background2, Runtime::kFieldPublic);
    builder.Field("progressBar", &ChallengeWindow::progressBar, Runtime::kFieldPublic);
    builder.Field("progressLabel", &ChallengeWindow::progressLabel, Runtime::kFieldPublic);
    builder.Field("doneMark", &ChallengeWindow::doneMark, Runtime::kFieldPublic);
    builder.Field("statusText", &ChallengeWindow::statusText, Runtime::kFieldPublic);
    builder.Field("numberText", &ChallengeWindow::numberText, Runtime::kFieldPublic);
    builder.Field("numberCaption", &ChallengeWindow::numberCaption, Runtime::kFieldPublic);
    builder.Field("messageOn", &ChallengeWindow::messageOn, Runtime::kFieldPublic);
    builder.Field("messageOff", &ChallengeWindow::messageOff, Runtime::kFieldPublic);
    builder.Field("powerLabel", &ChallengeWindow::powerLabel, Runtime::kFieldPublic);
    builder.Field("countLabel", &ChallengeWindow::countLabel, Runtime::kFieldPublic);
    builder.Field("specialCounterLabel", &ChallengeWindow::specialCounterLabel, Runtime::kFieldPublic);
    // The prefab's buttons store their calls to these seven handlers, so they have to stay
    // registered.
    builder.Method<&ChallengeWindow::OnChallengeClick>("OnChallengeClick");
    builder.Method<&ChallengeWindow::OnLineupClick>("OnLineupClick");
    builder.Method<&ChallengeWindow::OnBoardsClick>("OnBoardsClick");
    builder.Method<&ChallengeWindow::OnNewOpponentsClick>("OnNewOpponentsClick");
    builder.Method<&ChallengeWindow::OnShopClick>("OnShopClick");
    builder.Method<&ChallengeWindow::OnHomeClick>("OnHomeClick");
    builder.Method<&ChallengeWindow::OnBackClick>("OnBackClick");
    // From here on the fields are registered without the public flag: they are the window's own
    // state, not widgets for the prefab to set.
    builder.Field("imagesLoaded", &ChallengeWindow::imagesLoaded);
    builder.Field("attemptsText", &ChallengeWindow::attemptsText);
    builder.Field("streakText", &ChallengeWindow::streakText);
    builder.Field("specialCounterText", &ChallengeWindow::specialCounterText);
    builder.Field("powerText", &ChallengeWindow::powerText);
    builder.Field("countText", &ChallengeWindow::countText);
    builder.Field("resultSlot", &ChallengeWindow::resultSlot);
}

// Step 0 starts the cards, step 1 waits for them, and -1 marks the end, after which further calls
// just return false.
bool RevealAllRoutine::MoveNext()
{
    if (step == 0)
    {
        // Reset before any card starts; done later, it could wipe out a card that had already
        // finished, and the wait below would not end.
        mgr->SetRevealedCount(0);
        started = 0;
        for (uint8_t slot = 0; slot < ChallengeMgr::kSlotCount; ++slot, ++started)
            CoroutineMgr::StartRoutine(Runtime::New<RevealSlotRoutine>(slot, mgr));
        step = 1;
        return true;
    }
    // Looks once per step at the count each RevealSlotRoutine raises as it ends. The cards run
    // side by side, so they may finish in any order.
    if (step == 1 && mgr->GetRevealedCount() < ChallengeMgr::kSlotCount)
        return true;
    if (step == 1)
    {
        // The window may have closed during the reveal; the routine then still ends, just without
        // a result shown.
        if (ChallengeWindow* window = ChallengeWindow::Find())
            window->ShowResult(mgr->GetSelectedSlot());
        step = -1;
    }
    return false;
}

void RevealAllRoutine::RegisterClass(Runtime::ClassBuilder<RevealAllRoutine>& builder)
{
    builder.Field("mgr", &RevealAllRoutine::mgr);
    builder.Field("started", &RevealAllRoutine::started);
    builder.Field("step", &RevealAllRoutine::step);
}

bool RevealSlotRoutine::MoveNext()
{
    if (step == 0)
    {
        if (slot > 3)
        {
            step = -1;
            return false;
        }
        ChallengeWindow* window = ChallengeWindow::Find();
        // Without a window reveal stays null: the routine yields once and still counts its slot in
        // the next step, so RevealAllRoutine is not left waiting.
        if (window != nullptr)
            reveal = CoroutineMgr::StartAndWait(window->PlaySlotReveal(slot, mgr->GetOpponent(slot)));
        step = 1;
        return true;
    }
    if (step != 1)
        return false;
    // The runner resumes here after the yielded reveal, which is let go before the slot is counted
    // as done.
    reveal = nullptr;
    // The addition is done in int, so it is cast back to the byte the manager takes. Each slot
    // passes here once, as step becomes -1 right after.
    mgr->SetRevealedCount(static_cast<uint8_t>(mgr->GetRevealedCount() + 1));
    step = -1;
    return false;
}

void RevealSlotRoutine::RegisterClass(Runtime::ClassBuilder<RevealSlotRoutine>& builder)
{
    builder.Field("slot", &RevealSlotRoutine::slot);
    builder.Field("mgr", &RevealSlotRoutine::mgr);
    builder.Field("reveal", &RevealSlotRoutine::reveal);
    builder.Field("step", &RevealSlotRoutine::step);
}

void RegisterChallengeWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call returns at once and no class is registered
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // SlotView is registered as a value type, unlike the classes after it, because the slots array
    // holds the views themselves and not references to objects.
    Runtime::RegisterValueType<SlotView>(game, "", "SlotView");
    Runtime::RegisterClass<ChallengeSlotClick, System::Object>(game, "", "ChallengeSlotClick");
    Runtime::RegisterClass<ChallengeWindow, WindowBase>(game, "", "ChallengeWindow");
    Runtime::RegisterClass<RevealAllRoutine, System::Object>(game, "", "RevealAllRoutine");
    Runtime::RegisterClass<OpeningRoutine, System::Object>(game, "", "OpeningRoutine");
    Runtime::RegisterClass<RevealSlotRoutine, System::Object>(game, "", "RevealSlotRoutine");
    Runtime::RegisterClass<CardRevealRoutine, System::Object>(game, "", "CardRevealRoutine");
}
