/*
 * Drives the level tab of window 22: it prices the selected unit's next level, buys levels by tap,
 * by hold or as a planned run, and animates the result. ShowUnit sets the labels and buttons. A
 * press runs through OnPointerDown, StepFrame and OnPointerUp, while OnMaxLevelClick plans a run
 * and asks in a dialog. These paths meet in SendLevelUp, which needs a price answer before the
 * packet goes out; OnLevelUpResult then refreshes the tab. The hold and the plan share
 * queuedLevels and the queued costs, and StepFrame also runs the timers that hide the overlay.
 */
#include "game/features/entries/views/LevelUpTab.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/Ease.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
template <class T>
bool TabLive(T* object)
{
    // Uses the engine's object-to-bool operator instead of a null comparison; the helpers below
    // skip a part that fails it, so a missing widget does not stop the rest of the tab.
    return NuvraEngine::Object::op_Implicit(object);
}

void TabShow(NuvraEngine::GameObject* object, bool active)
{
    if (TabLive(object))
        object->SetActive(active);
}

void TabNumber(NuvraEngine::UI::Text* label, int64_t value)
{
    if (TabLive(label))
        label->set_text(System::String::NewUtf8(std::to_string(value).c_str()));
}

void TabColour(NuvraEngine::UI::Text* label, NuvraEngine::Color colour)
{
    if (TabLive(label))
        label->set_color(colour);
}

constexpr NuvraEngine::Color kCostColour{255 / 255.0f, 232 / 255.0f, 193 / 255.0f, 1.0f};
constexpr NuvraEngine::Color kGreyLabel{240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 1.0f};
constexpr NuvraEngine::Color kShortColour{1.0f, 0.0f, 0.0f, 1.0f};

PlayerDataMgr* TabPlayer()
{
    return PlayerDataMgr::get_Instance();
}

// The first five 16-bit values of the unit's computed attributes.
int64_t TabStatOf(const FinalAttributes& values, int32_t k)
{
    // The order is that of the stat labels, not of the attribute numbers: attr4 stands before
    // attr3, so k = 2 reads attr4.
    const uint16_t stats[LevelUpTab::kStatCount] = {values.attr1, values.attr2, values.attr4, values.attr3, values.attr5};
    return k >= 0 && k < LevelUpTab::kStatCount ? stats[k] : 0;
}

void TabStopVoice(UnitUpgradeWindow* window)
{
    if (window == nullptr)
        return;
    // Stops the sound whose id PlayVoice stored in the window, so the id must not be overwritten
    // while an older voice should still be stopped.
    if (TextSource* sounds = TextUtil::GetTextSource(); sounds != nullptr)
        sounds->StopSound(window->voiceSoundId);
}

uint8_t TabSelectedUnit(UnitUpgradeWindow* window)
{
    // Without a window the row selected in the entry lists stands in, so callers can pass a null
    // window.
    return window != nullptr ? window->selectedUnit : EntryListMgr::get_Instance()->GetSelectedRow();
}

// The level-up effect ended: window 22's level tab, while the window is loaded, goes on.
void LevelUpEffectEnded(bool)
{
    UnitUpgradeWindow* window = nullptr;
    // The callback receives no tab, so the tab is found again through the UI manager; a window
    // that closed while the effect ran is left alone.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(UnitUpgradeWindow::kWindowId, window) ||
        !TabLive(window))
        return;
    if (window->tab0 != nullptr)
        window->tab0->OnEffectDone();
}
} // namespace

LevelUpTab::LevelUpTab() {}

void LevelUpTab::OnCloseClick()
{
    // Unlike OnBackClick, closing is not refused while the overlay is up; the overlay is sent away
    // instead.
    HideOverlay();
    markerActive = false;
    TabStopVoice(GetOwnerWindow());
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

void LevelUpTab::OnBackClick()
{
    // overlayUp stays true until the overlay has finished sliding out, so back is ignored for that
    // time too.
    if (overlayUp)
        return;
    markerActive = false;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
    TabStopVoice(GetOwnerWindow());
}

void LevelUpTab::Enter()
{
    if (firstEnter)
    {
        firstEnter = false;
        HideOverlay();
    }
    if (buttons != nullptr && buttons->GetLength() > 1 && TabLive(buttons->At(1)))
    {
        NuvraEngine::UI::Button* max = buttons->At(1);
        // Enter can run many times on the same button. Without the removal each visit would add a
        // listener, and one click would ask for several prices.
        max->get_onClick()->RemoveAllListeners();
        max->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&LevelUpTab::OnMaxLevelClick>(
            Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    TabShow(panelObject, true);
    if (UnitUpgradeWindow* window = GetOwnerWindow(); window != nullptr && window->tabObjectsA != nullptr)
        for (int32_t i = 0; i < window->tabObjectsA->GetLength(); ++i)
            TabShow(window->tabObjectsA->At(i), false);
    // Must be set before ShowUnit prices a unit, because the B cost is the level times this value.
    costMultiplier = static_cast<int32_t>(EntryListMgr::get_Instance()->GetPerLevelPrice());
    if (UnitUpgradeWindow* window = GetOwnerWindow(); window != nullptr)
        window->AutoSelectUnit();
}

void LevelUpTab::UnitChanged()
{
    UnitUpgradeWindow* window = GetOwnerWindow();
    // Silences the previous unit's voice before the new unit is shown.
    TabStopVoice(window);
    ShowUnit(TabSelectedUnit(window));
}

void LevelUpTab::SetButtons(bool enabled)
{
    if (buttons == nullptr)
        return;
    // Handles the first two buttons at most. Each gets its state, sprite and label colour
    // together, so a disabled button also looks disabled.
    for (int32_t i = 0; i < buttons->GetLength() && i < 2; ++i)
    {
        NuvraEngine::UI::Button* button = buttons->At(i);
        if (!TabLive(button))
            continue;
        button->set_interactable(enabled);
        if (NuvraEngine::UI::Image* image = button->get_image(); TabLive(image))
            image->set_sprite(UIMgr::GetCachedAsset(
                System::String::NewUtf8(enabled ? kEnabledButtonSprite : StarUpTab::kDisabledButtonSprite)));
        if (NuvraEngine::Transform* label = button->get_transform()->Find(System::String::NewUtf8(kButtonLabelName)); TabLive(label))
            TabColour(label->get_gameObject()->GetComponent<NuvraEngine::UI::Text>(), enabled ? kCostColour : kGreyLabel);
    }
}

void LevelUpTab::ShowUnit(uint8_t unit)
{
    markerActive = false;
    if (unit == UnitUpgradeWindow::kNoUnit)
        return;
    PlayerDataMgr* player = TabPlayer();
    const PlayerRow row = player->GetUnitRow(unit);
    // A row with dataId 0 holds no unit; the labels then keep their last values.
    if (row.dataId == 0)
        return;
    const FinalAttributes values = player->GetUnitStats(unit).values;
    if (statTexts != nullptr)
        for (int32_t k = 0; k < kStatCount && k < statTexts->GetLength(); ++k)
            TabNumber(statTexts->At(k), TabStatOf(values, k));
    const uint16_t level = row.Level();
    // Here queuedCostB is the price of one level: level 10 at 100 a level costs 1000.
    // OnPointerDown sets it to zero before a hold adds up its own total in it.
    queuedCostB = level * costMultiplier;
    const int64_t costA = UnitLevelCost::At(level).a;
    TabNumber(costBText, queuedCostB);
    TabNumber(costAText, costA);
    // Both labels return to the normal colour first, so red from a unit that was too dear does not
    // stay on one the player can afford.
    TabColour(costBText, kCostColour);
    TabColour(costAText, kCostColour);
    const bool shortB = UnitLevelCost::HeldB() < queuedCostB;
    const bool shortA = UnitLevelCost::HeldA() < costA;
    // One short resource is enough to grey both buttons, but only the label of the short one turns
    // red.
    if (shortB || shortA)
    {
        SetButtons(false);
        if (shortB)
            TabColour(costBText, kShortColour);
        if (shortA)
            TabColour(costAText, kShortColour);
        TabShow(readyMarker, false);
    }
    else
    {
        SetButtons(true);
        // The marker needs both an affordable level and a unit in the formation.
        TabShow(readyMarker, row.inFormation == 1);
    }
    // A unit cannot pass the main level: at main level 20 a unit of level 19 still shows the
    // level-up group, one of level 20 shows the maximum marker instead.
    const bool below = level < player->GetMainLevel();
    TabShow(levelUpGroup, below);
    if (TabLive(maxMarker))
        maxMarker->set_enabled(!below);
    TabNumber(resourceBText, UnitLevelCost::HeldB());
    TabNumber(resourceAText, UnitLevelCost::HeldA());
    if (UnitUpgradeWindow* window = GetOwnerWindow(); window != nullptr)
        window->LoadUnitModel(unit);
}

void LevelUpTab::OnMaxLevelClick()
{
    if (overlayUp)
        return;
    // Only the price is asked for here; OnMaxLevelCost builds the plan when the answer arrives.
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&LevelUpTab::OnMaxLevelCost>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(kLevelAction, done, true, TabSelectedUnit(GetOwnerWindow()));
}

// Extends the plan level by level while both totals stay within the amounts held and the next
// level is below the main level. From level 10 with main level 13 and ample resources, 11 and 12
// join and 13 ends the loop. Then i is 12, queuedLevels is 12 - 10 + 1 = 3, and the dialog names
// level 13 as the goal.
void LevelUpTab::OnMaxLevelCost(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr || ids->GetLength() == 0)
        return;
    PlayerDataMgr* player = TabPlayer();
    const uint16_t start = player->GetUnitRow(TabSelectedUnit(GetOwnerWindow())).Level();
    // The first level's B price comes from the price answer; the levels added in the loop are
    // priced with costMultiplier.
    int64_t costB = PaidActionMgr::get_Instance()->GetCostAmount(ids->At(0));
    int64_t costA = UnitLevelCost::At(start).a;
    powerBefore = player->GetFormationPower();
    const int64_t amountA = UnitLevelCost::HeldA();
    const int64_t amountB = UnitLevelCost::HeldB();
    const uint16_t mainLevel = player->GetMainLevel();
    // The last level paid for, not the level reached. It begins at the start level, so the plan
    // holds at least one level.
    int32_t i = start;
    if (costA <= amountA)
        while (costB <= amountB)
        {
            const int32_t next = i + 1;
            if (next >= mainLevel)
                break;
            const int64_t step = UnitLevelCost::At(static_cast<uint16_t>(next)).a;
            if (costA + step > amountA)
                break;
            // Each step costs its own level times the multiplier: at 100 a level, leaving level 11
            // adds 1100. The 64-bit product keeps the comparison from overflowing.
            const int64_t withNext = static_cast<int64_t>(next) * costMultiplier + costB;
            if (withNext > amountB)
                break;
            costB = withNext;
            costA += step;
            i = next;
        }
    // Kept in the tab because the dialog's callback carries no plan; SendQueuedLevels reads
    // queuedLevels after the player confirms.
    queuedCostB = static_cast<int32_t>(costB);
    queuedCostA = static_cast<int32_t>(costA);
    queuedLevels = static_cast<uint16_t>(i - start + 1);
    System::String* body = System::StringFormatter::Format(
        TextUtil::GetText(kPlanBodyText),
        {Runtime::Box<int32_t>(i + 1), Runtime::Box<int32_t>(queuedCostA), Runtime::Box<int32_t>(queuedCostB)});
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&LevelUpTab::ConfirmQueuedLevels>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kPlanTitleText), body, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetText(kCancelText), confirm, 1,
                                                     TextUtil::GetText(kConfirmText), kDialogStyle);
}

void LevelUpTab::ConfirmQueuedLevels(System::Object*, int32_t)
{
    SendQueuedLevels();
}

void LevelUpTab::SendQueuedLevels()
{
    // With nothing queued one level is sent, so the server is not asked for a count of 0.
    SendLevelUp(TabSelectedUnit(GetOwnerWindow()), static_cast<uint8_t>(queuedLevels != 0 ? queuedLevels : 1));
}

void LevelUpTab::SendLevelUp(uint8_t unit, uint8_t count)
{
    // The price answer arrives later, so the closure keeps the unit and count of this request even
    // if the selection or queuedLevels changes meanwhile.
    auto* closure = Runtime::New<LevelUpSendClosure>();
    closure->unit = unit;
    closure->count = count;
    closure->tab = this;
    requestPending = true;
    const uint8_t selected = TabSelectedUnit(GetOwnerWindow());
    if (selected != 0 && selected != UnitUpgradeWindow::kNoUnit && TabPlayer()->GetUnitRow(selected).dataId == 0)
        return;
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&LevelUpSendClosure::OnPrice>(Runtime::ClassOf<IdsCallback>(), closure));
    PaidActionMgr::get_Instance()->RequestOne(kLevelAction, done, true, selected);
}

void LevelUpSendClosure::OnPrice(bool ok, System::ArrayOf<int32_t>*)
{
    // Without a good price answer nothing is written or sent.
    if (!ok || tab == nullptr)
        return;
    // The body is 1, the unit, then the count. It has to be detached before PerformWithData takes
    // it through GetDetached.
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteByte(unit);
    PacketCodec::WriteByte(count);
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&LevelUpTab::OnLevelUpResult>(Runtime::ClassOf<ActionCallback>(), tab));
    PaidActionMgr::get_Instance()->PerformWithData(LevelUpTab::kLevelAction, PacketCodec::GetDetached(), done,
                                                   TabSelectedUnit(tab->GetOwnerWindow()));
}

void LevelUpSendClosure::RegisterClass(Runtime::ClassBuilder<LevelUpSendClosure>& builder)
{
    builder.Field("unit", &LevelUpSendClosure::unit, Runtime::kFieldPublic);
    builder.Field("count", &LevelUpSendClosure::count, Runtime::kFieldPublic);
    builder.Field("tab", &LevelUpSendClosure::tab, Runtime::kFieldPublic);
    builder.Method<&LevelUpSendClosure::OnPrice>("OnPrice");
}

void LevelUpTab::OnLevelUpResult(bool ok, int32_t)
{
    // Cleared for success and failure alike, since OnPointerDown starts no hold while a request is
    // pending.
    requestPending = false;
    SetResultPending(true);
    if (!ok)
    {
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kFailedText));
        return;
    }
    // During a new hold the refresh is left out: ShowUnit would overwrite queuedCostB, which the
    // hold is adding up.
    if (holding)
        return;
    UnitUpgradeWindow* window = GetOwnerWindow();
    const uint8_t unit = TabSelectedUnit(window);
    ShowUnit(unit);
    if (window != nullptr)
        window->ShowUnitDetail(unit);
    // A changed team power goes to the power listener (its float text).
    TabPlayer()->RecomputeAndReportPower();
    // Read after the recomputation, so it includes the levels just bought.
    powerAfter = TabPlayer()->GetFormationPower();
    // The flag turns off only the effect; the overlay below is shown either way.
    if (!TabPlayer()->IsFlagSet(kNoEffectFlag))
        PlayLevelUpEffect();
    ShowOverlay(true);
    SetResultPending(true);
}

void LevelUpTab::PlayLevelUpEffect()
{
    // Set before ShowOverlay runs, which plays the shown state itself only when no marker is
    // active; the animation is so started once.
    markerActive = true;
    markerTimer = 0.0f;
    if (UnitUpgradeWindow* window = GetOwnerWindow(); window != nullptr)
        window->PlayPreviewState(UnitUpgradeWindow::kShownState);
    UnitUpgradeWindow::PlayEffectThen(kLevelUpEffect, effectAnchor, &LevelUpEffectEnded);
}

void LevelUpTab::OnEffectDone()
{
    // Called a second time when the effect has ended, which restarts the slide and the time until
    // the overlay hides.
    ShowOverlay(true);
    SetResultPending(true);
}

void LevelUpTab::SetResultPending(bool pending)
{
    resultPending = pending;
    // The timer restarts on both changes, so a new result gets the full display time.
    resultTimer = 0.0f;
}

void LevelUpTab::PlayVoice()
{
    UnitUpgradeWindow* window = GetOwnerWindow();
    if (window == nullptr || window->selectedUnit == UnitUpgradeWindow::kNoUnit)
        return;
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(window->selectedUnit);
    DataMgr* data = DataMgr::get_Instance();
    // Both tables are checked before the lookups, and rows with id 0 below count as not found.
    if (row.dataId == 0 || data->GetCharacterTable() == nullptr || data->GetModelTable() == nullptr)
        return;
    const CharacterRow type = data->GetCharacter(row.dataId);
    // The skin number comes from the player's data: 0 or a number past the type's skins has no voice.
    const int32_t skin = row.SkinNumber() - 1;
    if (type.id == 0 || type.modelIds == nullptr || skin < 0 || skin >= type.modelIds->GetLength())
        return;
    const ModelRow model = data->GetModel(type.modelIds->At(skin));
    if (model.id == 0)
        return;
    // Remembered in the window so that TabStopVoice can end this sound on a unit change, back or
    // close.
    window->voiceSoundId = model.soundId;
    GameAudioMgr::get_Instance()->PlaySound(model.soundId, kVoiceMode, 1.0f);
}

bool LevelUpTab::ButtonsInteractable() const
{
    // Both buttons must exist and be enabled. SetButtons therefore also blocks presses and
    // releases when it greys them.
    if (buttons == nullptr || buttons->GetLength() < 2)
        return false;
    for (int32_t i = 0; i < 2; ++i)
        if (!TabLive(buttons->At(i)) || !buttons->At(i)->get_interactable())
            return false;
    return true;
}

void LevelUpTab::OnPointerDown()
{
    // Unless the overlay is parked, the timer of an earlier result is stopped so that it cannot
    // pull the overlay away during this press.
    if (!overlayParked)
        SetResultPending(false);
    if (!ButtonsInteractable())
        return;
    queuedLevels = 0;
    idleTimer = 0.0f;
    if (requestPending)
        return;
    // A snapshot for the whole hold: the levels are counted from this row plus queuedLevels,
    // whatever happens to the live row.
    pressRow = TabPlayer()->GetUnitRow(TabSelectedUnit(GetOwnerWindow()));
    stepInterval = initialInterval;
    queuedCostB = 0;
    queuedCostA = 0;
    holding = true;
    // Still a tap at this point; StepFrame turns it into a hold once the delay has passed.
    repeatStarted = false;
}

void LevelUpTab::OnPointerUp()
{
    if (!ButtonsInteractable())
        return;
    holding = false;
    holdTimer = 0.0f;
    if (repeatStarted)
    {
        // A hold sends all its queued levels in one request, whereas a tap below sends exactly one
        // level.
        SendQueuedLevels();
        overlayUp = false;
        SetResultPending(true);
        repeatStarted = false;
    }
    else
    {
        repeatStarted = false;
        if (!overlayUp)
            SetResultPending(false);
        SendLevelUp(TabSelectedUnit(GetOwnerWindow()), 1);
    }
    // Undoes the lock a hold puts on scrolling in StepFrame.
    if (TabLive(scrollBehaviour))
        scrollBehaviour->set_enabled(true);
}

void LevelUpTab::Update()
{
    // Only passes on the frame time; StepFrame depends on nothing but the seconds it is given.
    StepFrame(NuvraEngine::Time::get_deltaTime());
}

void LevelUpTab::StepFrame(float seconds)
{
    if (holding)
    {
        // A release before holdTimer passes holdDelay counts as a tap, because repeatStarted is
        // still false then.
        if (holdTimer <= holdDelay)
            holdTimer += seconds;
        else
        {
            idleTimer = 0.0f;
            repeatStarted = true;
            if (!overlayUp)
                ShowOverlay(true);
            // No level is queued until the overlay has slid in. The return also skips the marker,
            // idle and result timers for this frame.
            if (!overlayReady)
                return;
            if (stepTimer <= stepInterval)
                stepTimer += seconds;
            else
            {
                if (TabLive(scrollBehaviour))
                    scrollBehaviour->set_enabled(false);
                // The level being paid for: pressed at level 10 with 2 already queued, this step
                // is priced as level 12.
                const uint16_t level = static_cast<uint16_t>(pressRow.Level() + queuedLevels);
                const int64_t costA = UnitLevelCost::At(level).a;
                const int64_t costB = static_cast<int64_t>(level) * costMultiplier;
                // Compares the whole queue plus this step with what is held, since nothing has
                // been paid yet. The 64-bit costs keep the sums from overflowing.
                if (queuedCostA + costA <= UnitLevelCost::HeldA() && queuedCostB + costB <= UnitLevelCost::HeldB() &&
                    level < TabPlayer()->GetMainLevel())
                {
                    queuedCostB += static_cast<int32_t>(costB);
                    queuedCostA += static_cast<int32_t>(costA);
                    ++queuedLevels;
                    ShowPreview(level);
                }
                else
                {
                    // The hold ends here: the labels grey, the queued levels are sent.
                    const bool wasHolding = holding;
                    // Must come before the buttons are greyed: OnPointerUp returns early when they
                    // are not interactable, and the queued levels would not be sent.
                    OnPointerUp();
                    if (wasHolding)
                        SetButtons(false);
                }
                stepTimer = 0.0f;
                stepInterval = stepInterval > kMinStepInterval ? stepInterval + 0.1f : kMinStepInterval;
            }
        }
    }
    // While the marker is active ShowOverlay does not play the shown state again; it lapses after
    // timeout seconds.
    if (markerActive)
    {
        if (markerTimer > timeout)
        {
            markerActive = false;
            markerTimer = 0.0f;
        }
        else
            markerTimer += seconds;
    }
    // Covers an overlay left standing after a hold, when OnPointerUp has already cleared
    // overlayUp. The exact comparison holds only at the shown height, not during a slide.
    if (TabLive(overlay) && overlay->get_transform()->get_localPosition().y == kOverlayShownY && !overlayUp && !holding)
    {
        idleTimer += seconds;
        if (idleTimer > timeout)
        {
            // Raised again because HideOverlay does nothing while overlayUp is false.
            overlayUp = true;
            HideOverlay();
        }
    }
    if (resultPending)
    {
        if (resultTimer > timeout)
        {
            // Cleared before hiding, so the slide out is started once and not again on each
            // following frame.
            SetResultPending(false);
            HideOverlay();
        }
        else
            resultTimer += seconds;
    }
}

void LevelUpTab::ShowPreview(uint16_t level)
{
    UnitUpgradeWindow* window = GetOwnerWindow();
    const uint8_t unit = TabSelectedUnit(window);
    if (window != nullptr && TabLive(window->levelText))
        window->levelText->set_text(System::String::NewUtf8((std::string(kLevelPrefix) + std::to_string(level)).c_str()));
    const FinalAttributes values = TabPlayer()->GetUnitStats(unit).values;
    if (statTexts != nullptr)
        for (int32_t k = 0; k < kStatCount && k < statTexts->GetLength(); ++k)
            TabNumber(statTexts->At(k), TabStatOf(values, k));
}

void LevelUpTab::ShowOverlay(bool animate)
{
    // Blocks the steps of a hold until OnOverlayShown, while overlayUp is set at once so that
    // StepFrame does not start the slide every frame.
    overlayReady = false;
    overlayUp = true;
    TabShow(overlayEffectAnchor, true);
    if (!markerActive)
    {
        markerActive = true;
        if (UnitUpgradeWindow* window = GetOwnerWindow(); window != nullptr)
            window->PlayPreviewState(UnitUpgradeWindow::kShownState);
    }
    if (!animate)
        return;
    overlayParked = false;
    powerBefore = TabPlayer()->GetFormationPower();
    if (!TabLive(overlay))
    {
        // Without an overlay object there is no slide to end, so the end is reported directly;
        // otherwise a hold would wait for overlayReady without end.
        OnOverlayShown();
        return;
    }
    DG::Tweening::Tweener* slide = TweenShortcuts::DOLocalMoveY(overlay->get_transform(), kOverlayShownY, 1.0f);
    slide->SetEase(DG::Tweening::Ease::OutExpo);
    slide->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&LevelUpTab::OnOverlayShown>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void LevelUpTab::HideOverlay()
{
    if (!overlayUp)
        return;
    if (!TabLive(overlay))
    {
        // The same shortcut as for showing: overlayUp must still be cleared, or the back button
        // would stay blocked.
        OnOverlayHidden();
        return;
    }
    DG::Tweening::Tweener* slide = TweenShortcuts::DOLocalMoveY(overlay->get_transform(), kOverlayLeavingY, 0.5f);
    slide->SetEase(DG::Tweening::Ease::OutExpo);
    slide->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&LevelUpTab::OnOverlayHidden>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void LevelUpTab::OnOverlayShown()
{
    overlayReady = true;
    // The marker's time counts from the moment the overlay is in place, not from the start of the
    // slide.
    markerTimer = 0.0f;
}

void LevelUpTab::OnOverlayHidden()
{
    overlayUp = false;
    overlayParked = true;
    // After sliding out, the overlay jumps to its parking height, from where the next slide in
    // begins.
    if (TabLive(overlay))
        overlay->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, kOverlayParkedY, 0.0f});
}

// Covers the parts and timing settings plus the methods used as callbacks; the running state, such
// as the timers, the queue and the hold flags, is not registered.
void LevelUpTab::RegisterClass(Runtime::ClassBuilder<LevelUpTab>& builder)
{
    builder.Field("root", &LevelUpTab::root, Runtime::kFieldPublic);
    builder.Field("ownerWindow", &LevelUpTab::ownerWindow);
    builder.Field("timeout", &LevelUpTab::timeout, Runtime::kFieldPublic);
    builder.Field("resourceBText", &LevelUpTab::resourceBText, Runtime::kFieldPublic);
    builder.Field("resourceAText", &LevelUpTab::resourceAText, Runtime::kFieldPublic);
    builder.Field("panelObject", &LevelUpTab::panelObject, Runtime::kFieldPublic);
    builder.Field("costBText", &LevelUpTab::costBText, Runtime::kFieldPublic);
    builder.Field("costAText", &LevelUpTab::costAText, Runtime::kFieldPublic);
    builder.Field("scrollBehaviour", &LevelUpTab::scrollBehaviour, Runtime::kFieldPublic);
    builder.Field("statTexts", &LevelUpTab::statTexts, Runtime::kFieldPublic);
    builder.Field("buttons", &LevelUpTab::buttons, Runtime::kFieldPublic);
    builder.Field("levelUpGroup", &LevelUpTab::levelUpGroup, Runtime::kFieldPublic);
    builder.Field("maxMarker", &LevelUpTab::maxMarker, Runtime::kFieldPublic);
    builder.Field("readyMarker", &LevelUpTab::readyMarker, Runtime::kFieldPublic);
    builder.Field("effectAnchor", &LevelUpTab::effectAnchor, Runtime::kFieldPublic);
    builder.Field("holdDelay", &LevelUpTab::holdDelay, Runtime::kFieldPublic);
    builder.Field("initialInterval", &LevelUpTab::initialInterval, Runtime::kFieldPublic);
    builder.Field("overlayEffectAnchor", &LevelUpTab::overlayEffectAnchor, Runtime::kFieldPublic);
    builder.Field("overlay", &LevelUpTab::overlay, Runtime::kFieldPublic);
    builder.Method<&LevelUpTab::OnMaxLevelClick>("OnMaxLevelClick");
    builder.Method<&LevelUpTab::OnMaxLevelCost>("OnMaxLevelCost");
    builder.Method<&LevelUpTab::ConfirmQueuedLevels>("ConfirmQueuedLevels");
    builder.Method<&LevelUpTab::OnLevelUpResult>("OnLevelUpResult");
    builder.Method<&LevelUpTab::OnPointerDown>("OnPointerDown");
    builder.Method<&LevelUpTab::OnPointerUp>("OnPointerUp");
    builder.Method<&LevelUpTab::OnOverlayShown>("OnOverlayShown");
    builder.Method<&LevelUpTab::OnOverlayHidden>("OnOverlayHidden");
    builder.Method<&LevelUpTab::PlayVoice>("PlayVoice");
}

void RegisterLevelUpTabClasses(Runtime::Image* game)
{
    // Stored with window 22's prefab.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<LevelUpTab, System::Object>(game, "", "LevelUpTab", kStored);
    Runtime::RegisterClass<LevelUpSendClosure, System::Object>(game, "", "LevelUpSendClosure");
}
