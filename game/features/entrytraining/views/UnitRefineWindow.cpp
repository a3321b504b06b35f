/*
 * Runs the window in which a unit is refined towards one of several offered targets. Refresh
 * requests the targets, costs and counts and fills the unit list; the answers come back through
 * callbacks such as OnOptionIds, OnTimersReply and OnActionCost, which store state and redraw.
 * OnDraw renews the offered targets by free use, ticket or payment, and OnApply sends the chosen
 * unit and slot, after which the effect and the power change are shown. Slots count from 1 with 0
 * for none, while the arrays they index count from 0. Two repeating ticks, countdown and blink,
 * share the window's invoke list.
 */
#include "game/features/entrytraining/views/UnitRefineWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/RefineTargetTable.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entrytraining/views/SlotTransferWindow.h"
#include "game/features/entrytraining/views/UnitRefineCells.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/framework/DialogCallback.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/UIUtil.h"
#include "engine/ui/Graphic.h"
#include "engine/scripting/api/core/Behaviour.h"
#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/Tweener.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// The tick names handed to InvokeRepeating and CancelInvoke. They match the method names given to
// the builder in RegisterClass, so a rename has to change both places.
constexpr char kCountdownTick[] = "CountdownTick";
constexpr char kBlinkTick[] = "BlinkTick";
constexpr int64_t kTicksPerSecond = System::TimeSpan::kTicksPerSecond;
// Gain green (113, 192, 105) and loss red (225, 75, 75), opaque.
constexpr float kGainColour[4] = {113 / 255.0f, 192 / 255.0f, 105 / 255.0f, 1.0f};
constexpr float kLossColour[4] = {225 / 255.0f, 75 / 255.0f, 75 / 255.0f, 1.0f};

void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (NuvraEngine::Object::op_Implicit(text))
        text->set_text(value);
}

System::String* NumberText(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// The countdown's time of day as hours, minutes and seconds.
System::String* ClockText(System::TimeSpan left)
{
    // Whole seconds, with any fraction dropped. 3725 seconds give 3725 / 3600 = 1, 3725 / 60 % 60
    // = 2 and 3725 % 60 = 5, shown as 01:02:05.
    const int64_t seconds = left.GetTicks() / System::TimeSpan::kTicksPerSecond;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return System::String::NewUtf8(text);
}

// Gives nullptr for a missing array, an index past its end or a graphic that is not live, so
// callers need one null test. The lower end is not checked: index has to be 0 or more.
NuvraEngine::UI::Graphic* GraphicAt(System::ArrayOf<NuvraEngine::UI::Graphic*>* graphics, int32_t index)
{
    if (graphics == nullptr || index >= graphics->GetLength())
        return nullptr;
    NuvraEngine::UI::Graphic* graphic = graphics->At(index);
    return NuvraEngine::Object::op_Implicit(graphic) ? graphic : nullptr;
}

void SetAlpha(NuvraEngine::UI::Graphic* graphic, float alpha)
{
    if (graphic == nullptr)
        return;
    // Reads the colour back first so that red, green and blue stay as they are and just the alpha
    // changes.
    NuvraEngine::Color colour = graphic->get_color();
    colour.a = alpha;
    graphic->set_color(colour);
}

// Maps an action to its place in costTexts, where the text awaiting its price is kept. -1 means
// the action has no place there, and callers skip it.
int32_t CostSlot(ActionId action)
{
    switch (action)
    {
    case UnitRefineWindow::kApplyAction:
        return 0;
    case UnitRefineWindow::kDrawAction:
        return 1;
    case UnitRefineWindow::kBuyUsesAction:
        return 2;
    default:
        return -1;
    }
}
// Shared by all windows of this class and empty until SetModelHooks is called, so each hook is
// tested for null before use.
RefineModelHooks s_RefineModelHooks;
UnitRefineWindow::EffectPlayer s_RefineEffectPlayer = nullptr;

void ApplyEffectEnded(bool)
{
    // The effect's end callback carries no window, and the window may be unregistered by the time
    // the effect ends, so it is looked up again here instead of being remembered.
    if (UnitRefineWindow* window = UnitRefineWindow::Find())
        window->OnApplyEffectDone();
}

void ChangedEffectEnded(bool) {}

// The unit type of a refine target key; zeroed for a key the table lacks or before the tables load.
CharacterRow TargetUnitType(uint16_t key)
{
    const RefineTargetRecord target = RefineTargetTable::Find(key);
    DataMgr* data = DataMgr::get_Instance();
    // Both tests matter: a key without a target leaves unitTypeId 0, and the character table may
    // not be loaded yet. Callers then see grade 0 and nameText 0.
    if (target.unitTypeId == 0 || data->GetCharacterTable() == nullptr)
        return CharacterRow{};
    return data->GetCharacter(target.unitTypeId);
}
} // namespace

void UnitRefineWindow::SetModelHooks(const RefineModelHooks& hooks)
{
    s_RefineModelHooks = hooks;
}

// Redraws names, tap areas and the attribute bars from offeredIds and selectedSlot. Models are
// loaded last and just when reloadModels is set, so a mere change of selection does not start them
// again.
void UnitRefineWindow::ShowTargets()
{
    for (int32_t i = 0; i < kOptionCount; ++i)
    {
        NuvraEngine::UI::Text* name =
            targetNameTexts != nullptr && i < targetNameTexts->GetLength() ? targetNameTexts->At(i) : nullptr;
        if (!NuvraEngine::Object::op_Implicit(name))
            continue;
        const CharacterRow type = TargetUnitType(offeredIds[i]);
        // An empty slot yields a zeroed type, so its name is cleared rather than left showing the
        // former target.
        name->set_text(type.nameText != 0 ? TextUtil::GetText(type.nameText) : TextUtil::GetEmptyText());
        name->set_color(ColorTable::GetGradeColor(type.grade + 1));
    }
    // An empty slot has no model to touch: its tap area is down.
    for (int32_t i = 0; i < kOptionCount; ++i)
    {
        NuvraEngine::GameObject* area = UIUtil::FindChildByName(get_gameObject(), System::String::NewUtf8(kModelNames[i]));
        if (NuvraEngine::Object::op_Implicit(area))
            area->SetActive(offeredIds[i] != 0);
    }
    const bool selected = selectedSlot != 0;
    if (NuvraEngine::Object::op_Implicit(targetPanel))
        targetPanel->SetActive(selected);
    if (selected)
    {
        // The slot counts from 1: selectedSlot 2 reads offeredIds[1]. The selected test above
        // keeps slot 0 from indexing -1.
        const RefineTargetRecord target = RefineTargetTable::Find(offeredIds[selectedSlot - 1]);
        for (int32_t j = 0; j < RefineTargetRecord::kPairCount; ++j)
            ShowAttributeBar(j, target.pairs[j].kind, target.pairs[j].strength);
    }
    if (reloadModels)
    {
        LoadTargetModels();
        reloadModels = false;
    }
}

// Brings the model slots in line with offeredIds. shownTargetKeys remembers which key each slot
// last started loading, so a slot whose key has not changed is left alone; ForgetTargetModels
// zeroes those keys to force a full load.
void UnitRefineWindow::LoadTargetModels()
{
    for (int32_t i = 0; i < kOptionCount; ++i)
    {
        const uint16_t key = offeredIds[i];
        if (key == 0)
        {
            // Forgotten too: the same key offered again later loads its model anew.
            shownTargetKeys[i] = 0;
            if (s_RefineModelHooks.clear != nullptr)
                s_RefineModelHooks.clear(i);
            continue;
        }
        if (key == shownTargetKeys[i])
            continue;
        NuvraEngine::Transform* root = get_transform()->Find(System::String::NewUtf8(kTargetRootName));
        char holderName[32];
        std::snprintf(holderName, sizeof holderName, kTargetHolderFormat, i);
        NuvraEngine::Transform* holder =
            NuvraEngine::Object::op_Implicit(root) ? root->Find(System::String::NewUtf8(holderName)) : nullptr;
        // The key is recorded after this test, not before: without a holder or a load hook the
        // slot stays unrecorded, and a later call tries it again.
        if (!NuvraEngine::Object::op_Implicit(holder) || s_RefineModelHooks.load == nullptr)
            continue;
        shownTargetKeys[i] = key;
        // The hook may return null, in which case there is no coroutine to start; the key counts
        // as shown either way.
        if (System::Collections::IEnumerator* load =
                s_RefineModelHooks.load(i, holder, RefineTargetTable::Find(key).unitTypeId))
            CoroutineMgr::StartRoutine(load);
    }
}

void UnitRefineWindow::OnShow(System::ArrayOf<int32_t>*)
{
    Refresh(true);
}

void UnitRefineWindow::OnVisible(bool visible)
{
    // Becoming visible refreshes without keeping the selection, so the first list entry is picked,
    // whereas OnShow keeps the entry list's own selected row.
    if (visible)
        Refresh(false);
}

// Rebuilds the whole window state. Requests go out first and their answers redraw their parts
// later; the unit list and the detail are filled at once from local data.
void UnitRefineWindow::Refresh(bool keepSelection)
{
    const bool listLive = NuvraEngine::Object::op_Implicit(unitList);
    // firstRefresh stays set while the list is not live, so the list's setup is put off to the
    // first refresh that finds it and then done once.
    if (firstRefresh && listLive)
    {
        unitList->EnsureInit();
        firstRefresh = false;
    }
    // Forgotten before the targets are requested, so that the answer loads each offered model even
    // when its key is the same as last time.
    ForgetTargetModels();
    RequestTargets();
    ShowCosts();
    ShowTargetBackgrounds();
    RequestActionCost(kApplyAction, applyCostText);
    // Hidden until ShowTargets runs with a selected slot, so bars of an earlier target do not show
    // while the answer is awaited.
    if (NuvraEngine::Object::op_Implicit(targetPanel))
        targetPanel->SetActive(false);
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // Has to come before the selection, count and index are read below, since those are taken from
    // the rebuilt list.
    entries->RebuildEntryList(0, 0, 1, 0);
    selectedUnit = keepSelection ? entries->GetSelectedRow() : entries->GetEntryAt(0);
    if (listLive)
    {
        // The line count is set before scrolling, so that the selected line's index lies within
        // the list, and the refresh then refills the cells with selectedUnit already set.
        unitList->SetLineCount(entries->GetEntryCount());
        unitList->ScrollToLine(entries->IndexOfRow(static_cast<uint8_t>(selectedUnit)));
        unitList->RefreshItems();
    }
    ShowUnitDetail();
    RequestCounts();
}

void UnitRefineWindow::ShowTargetBackgrounds()
{
    for (int32_t i = 0; i < kOptionCount; ++i)
    {
        NuvraEngine::UI::RawImage* picture =
            targetPictures != nullptr && i < targetPictures->GetLength() ? targetPictures->At(i) : nullptr;
        if (NuvraEngine::Object::op_Implicit(picture))
        {
            LocalImageCache::LoadInto(System::String::NewUtf8(kTargetPicture), picture, true);
            // Switched off after the load call: the picture is prepared here but not displayed by
            // this method.
            picture->set_enabled(false);
        }
        NuvraEngine::UI::Text* range = rangeTexts != nullptr && i < rangeTexts->GetLength() ? rangeTexts->At(i) : nullptr;
        // Alpha 0 makes the range text invisible. ShowAttributeBar keeps the alpha it finds, so
        // setting a new range there does not reveal the text.
        if (NuvraEngine::Object::op_Implicit(range))
            range->set_color(NuvraEngine::Color{1.0f, 0.0f, 0.0f, 0.0f});
    }
}

void UnitRefineWindow::SelectUnit(int32_t unit)
{
    selectedUnit = unit;
    ShowUnitDetail();
    // Refills the visible lines so that FillEntryCell moves the disabled button from the old
    // selection to the new one.
    if (NuvraEngine::Object::op_Implicit(unitList))
        unitList->RefreshItems();
}

void UnitRefineWindow::RequestTargets()
{
    NetClient::Send(4, 31, true);
}

void UnitRefineWindow::ForgetTargetModels()
{
    // Key 0 never equals an offered key, because LoadTargetModels handles empty slots before it
    // compares. Every filled slot therefore loads again on the next pass.
    for (uint16_t& key : shownTargetKeys)
        key = 0;
    reloadModels = true;
}

const uint16_t* UnitRefineWindow::GetStatMaxima(const CharacterRow& type)
{
    // Returns a pointer into type, read by ShowUnitDetail as an array of PlayerRow::kValueCount
    // values. The values in valuesC have to lie one after another in the same order as valuesA,
    // and type has to outlive the pointer, so no temporary may be passed.
    return &type.valuesC.value1;
}

// Shows the selected unit's stats, looks and the player's amounts, and decides whether the unit
// can still be refined: the button is off once all values equal their maxima.
void UnitRefineWindow::ShowUnitDetail()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const PlayerRow row = player->GetUnitRow(static_cast<uint8_t>(selectedUnit));
    DataMgr* data = DataMgr::get_Instance();
    // Kept in a local because maxima below points into it. For a row without dataId or before the
    // table loads it is zeroed, and so are the maxima.
    const CharacterRow type = row.dataId != 0 && data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
    const uint16_t* maxima = GetStatMaxima(type);
    bool allAtMaximum = true;
    for (int32_t i = 0; i < PlayerRow::kValueCount; ++i)
    {
        // Worked out before the widget test, so a stat without a text still counts towards the
        // decision. One value short of its maximum, such as 99 of 100, makes the result false for
        // good.
        allAtMaximum = allAtMaximum && row.valuesA[i] == maxima[i];
        if (statTexts == nullptr || i >= statTexts->GetLength())
            continue;
        const StatPair pair = FormatStatPair(row.valuesA[i], maxima[i]);
        // Stat texts have consecutive ids, so stat i uses kFirstStatText + i; a new stat needs its
        // text at the next id.
        SetText(statTexts->At(i), System::StringFormatter::Format(TextUtil::GetText(kFirstStatText + static_cast<uint32_t>(i)),
                                                                  {pair.current, pair.maximum}));
    }
    if (NuvraEngine::Object::op_Implicit(nameText))
    {
        nameText->set_text(GameUtil::GetUnitName(row.dataId));
        nameText->set_color(ColorTable::GetGradeColor(type.grade + 1));
    }
    SetText(levelText, System::StringFormatter::Format(TextUtil::GetText(kLevelText), {Runtime::Box<int32_t>(row.Level())}));
    if (NuvraEngine::Object::op_Implicit(iconImage))
        iconImage->set_sprite(GameUtil::GetUnitIcon(row.dataId));
    if (NuvraEngine::Object::op_Implicit(starImage))
        starImage->set_sprite(GameUtil::GetNumberedSprite(row.StarRank()));
    if (NuvraEngine::Object::op_Implicit(frameImage))
        frameImage->set_sprite(GameUtil::GetSpriteByGrade(type.grade + 1));
    SetText(currencyTextB, NumberText(player->GetResourceAmount(3)));
    SetText(currencyTextA, NumberText(player->GetHeaderAmount()));
    // The mark needs both a value below its maximum and renewals left, the latter as last reported
    // to OnRenewCount.
    if (NuvraEngine::Object::op_Implicit(refineMark))
        refineMark->SetActive(!allAtMaximum && refineAvailable);
    if (NuvraEngine::Object::op_Implicit(refineButton))
    {
        refineButton->set_interactable(!allAtMaximum);
        if (auto* image = refineButton->GetComponent<NuvraEngine::UI::Image>(); NuvraEngine::Object::op_Implicit(image))
            image->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(allAtMaximum ? kRefineDoneSprite : kRefineOpenSprite)));
    }
}

// True when at least one offered target has grade 2 or higher, so that renewing does not throw
// such a target away unasked. Empty slots have grade 0 and do not count.
bool UnitRefineWindow::NeedsRenewConfirm() const
{
    for (uint16_t key : offeredIds)
        if (TargetUnitType(key).grade > 1)
            return true;
    return false;
}

void UnitRefineWindow::OnDraw()
{
    // Decided at the press and stored, since the paid path reaches RenewOrAsk later, from the
    // price answer.
    renewConfirm = NeedsRenewConfirm();
    if (mode == kFreeMode || mode == kTicketMode)
    {
        RenewOrAsk(false);
        return;
    }
    if (mode != kPaidMode)
        return;
    // The paid path asks for the current price first; OnRenewPrice compares it with the player's
    // amount before anything is renewed.
    auto* price = static_cast<IdsCallback*>(
        System::Delegate::Of<&UnitRefineWindow::OnRenewPrice>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(kDrawAction, price, false, 0);
}

void UnitRefineWindow::OnRenewPrice(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(kDrawAction);
    // The amount is unsigned, so a negative cost is raised to 0 first: -1 cast directly would
    // become 4294967295 and no amount would reach it.
    if (PlayerDataMgr::get_Instance()->GetHeaderAmount() < static_cast<uint32_t>(std::max(cost, 0)))
    {
        ShowNotEnough(0, 1);
        return;
    }
    RenewOrAsk(true);
}

void UnitRefineWindow::RenewOrAsk(bool paid)
{
    // Without a target worth keeping the renewal runs at once. Otherwise the dialog gets a
    // callback for the paid or the free way, so the choice of payment survives until the player
    // answers.
    if (!renewConfirm)
    {
        Renew(paid);
        return;
    }
    auto* renew = static_cast<DialogCallback*>(
        paid ? System::Delegate::Of<&UnitRefineWindow::OnPaidRenewChosen>(Runtime::ClassOf<DialogCallback>(), this)
             : System::Delegate::Of<&UnitRefineWindow::OnFreeRenewChosen>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kRenewTitleText), TextUtil::GetText(kRenewBodyText),
                                                   nullptr, 0, renew, 0, TextUtil::GetText(kRenewButtonText), 4);
}

System::String* UnitRefineWindow::GetWindowName()
{
    return System::String::NewUtf8("UI025UnitRefine");
}

void UnitRefineWindow::SelectSlot(uint8_t slot)
{
    // Slots 1 to kOptionCount are taken and a larger number turns into 0, no selection. This sets
    // state alone; the marker and highlights are moved by SetHighlight and SetOptionHighlight.
    selectedSlot = slot <= kOptionCount ? slot : 0;
    highlighted = selectedSlot != 0;
}

// Takes over a new set of offered targets. The ids are stored first, since the selection check,
// the names and the models below all read them.
void UnitRefineWindow::OnOptionIds(const uint16_t (&ids)[kOptionCount])
{
    for (int32_t i = 0; i < kOptionCount; ++i)
        offeredIds[i] = ids[i];
    // A selection whose slot has become empty is dropped. The highlight is switched off while
    // selectedSlot still tells which one it is, and the slot is cleared last.
    if (selectedSlot != 0 && offeredIds[selectedSlot - 1] == 0)
    {
        SetOptionHighlight(selectedSlot - 1, false);
        SetHighlight(false);
        selectedSlot = 0;
    }
    // Lets ShowTargets look at the models again; slots whose key is unchanged are still skipped
    // there.
    reloadModels = true;
    ShowUnitDetail();
    ShowTargets();
}

// Builds the coloured list of value changes and keeps it in changeText, where OnApplyEffectDone
// picks it up for its tip. Values that did not change add no line, so the text may be empty.
System::String* UnitRefineWindow::OnAttributeChange(const uint16_t (&before)[kValueCount],
                                                       const uint16_t (&after)[kValueCount])
{
    changeText = System::String::NewUtf8("");
    // Each pair is a value's index and the attribute kind that names it, in display order: value 1
    // comes first under kind 2, and value 0 comes last under kind 1.
    constexpr int32_t kValueKinds[kValueCount][2] = {{1, 2}, {2, 4}, {3, 3}, {4, 5}, {0, 1}};
    for (const auto& [value, kind] : kValueKinds)
        AppendChangeLine(before[value], after[value], kind);
    // Cuts the final character so that no line end trails the last entry; this counts on the line
    // end being one character long. The length test keeps an empty text from asking for length -1.
    if (changeText->GetLength() > 0)
        changeText = changeText->Substring(0, changeText->GetLength() - 1);
    return changeText;
}

void UnitRefineWindow::AppendChangeLine(int32_t before, int32_t after, int32_t kind)
{
    const int32_t d = after - before;
    if (d == 0)
        return;
    std::string line = System::String::ToUtf8(GameUtil::GetAttributeName(kind));
    // A loss brings its own minus sign from to_string, so just a gain needs a marker. From 50 to
    // 47 the line ends in -3 and is red; from 50 to 53 it is the marker and 3, in green.
    if (d > 0)
        line += kGainMarker;
    line += std::to_string(d);
    const float* colour = d > 0 ? kGainColour : kLossColour;
    System::String* coloured =
        TextUtil::Colorize(System::String::NewUtf8(line.c_str()), colour[0], colour[1], colour[2], colour[3]);
    changeText = System::String::Concat(System::String::Concat(changeText, coloured), System::String::NewUtf8(kLineEnd));
}

void UnitRefineWindow::OnDrawAck(uint8_t)
{
    // A draw may have used up a free use or a ticket, so the timers are asked for again and their
    // answer sets the mode anew.
    RequestTimers();
}

void UnitRefineWindow::RequestTimers()
{
    auto* callback = static_cast<DoubleVarCallback*>(
        System::Delegate::Of<&UnitRefineWindow::OnTimersReply>(Runtime::ClassOf<DoubleVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kTimerKey, callback);
}

void UnitRefineWindow::OnTimersReply(bool, DoubleVarEntries* timers)
{
    OnTimers(timers);
}

System::TimeSpan UnitRefineWindow::GetCountdownLeft() const
{
    // countdownTicks is a date's ticks with the time left added to midnight, so the remainder
    // within the day is the time left.
    return System::TimeSpan::FromTicks(countdownTicks % System::TimeSpan::kTicksPerDay);
}

void UnitRefineWindow::StartCountdown()
{
    // The flag keeps a second repeat from being started, which would take two seconds off per
    // second. With a countdown already running, the next tick simply goes on from the new
    // countdownTicks.
    if (countdownRunning)
        return;
    countdownRunning = true;
    if (get_gameObject() != nullptr)
        InvokeRepeating(System::String::NewUtf8(kCountdownTick), 0.0f, 1.0f);
}

void UnitRefineWindow::StopCountdown()
{
    // Cancels the countdown by name, so that the blink repeat goes on; the flag is cleared with it
    // so that StartCountdown can run again.
    countdownRunning = false;
    if (get_gameObject() != nullptr)
        CancelInvoke(System::String::NewUtf8(kCountdownTick));
}

void UnitRefineWindow::OnTimers(DoubleVarEntries* timers)
{
    // Elapsed time is measured against the server's time, so that the count of free uses does not
    // hang on the device clock.
    OnTimersAt(timers, DataMgr::get_Instance()->GetServerNow());
}

// Turns the stamp of the last use into free uses, mode and countdown. Past kTwoUsesSeconds both
// uses are back, past kOneUseSeconds one is, and before that none. Without a usable stamp freeUses
// stays as it was, and the part below still updates the texts and panel from it.
void UnitRefineWindow::OnTimersAt(DoubleVarEntries* timers, System::DateTime serverNow)
{
    DoubleVarEntry timer{};
    // A stamp outside the date range reads as no answer for the key.
    if (timers != nullptr && timers->TryGetValue(kTimerKey, timer) && System::DateTime::IsOADateInRange(timer.value))
    {
        const System::DateTime stamp = System::DateTime::FromOADate(timer.value);
        const int64_t elapsed = serverNow.GetTicks() - stamp.GetTicks();
        // A fresh stamp opens the way for the next mark: CountdownTick may count one use again.
        tickCounted = false;
        // A stamp of 0.0 is taken as both uses being free, whatever the elapsed time says.
        if (timer.value == 0.0 || elapsed >= kTwoUsesSeconds * kTicksPerSecond)
        {
            mode = kFreeMode;
            freeUses = kMaxFreeUses;
            SetText(countdownText, System::String::NewUtf8(kFullUsesText));
            StopCountdown();
        }
        else
        {
            // The time left until both uses are back, kept within the day: a stamp in the
            // future (a clock set ahead) would otherwise run the countdown past its hours.
            const int64_t left = std::clamp<int64_t>(kCountdownSeconds * kTicksPerSecond - elapsed, 0,
                                                     System::TimeSpan::kTicksPerDay - kTicksPerSecond);
            // Any midnight would do as the base, since its ticks are a whole number of days and
            // vanish in the remainder. With 5400 seconds left, the remainder is 5400 seconds, or
            // 01:30:00.
            countdownTicks = System::DateTime::Create(1999, 1, 1).GetTicks() + left;
            if (elapsed >= kOneUseSeconds * kTicksPerSecond)
            {
                mode = kFreeMode;
                freeUses = 1;
            }
            else
            {
                // The mode is not set here: with no free use left, the branch below chooses
                // between ticket and paid.
                freeUses = 0;
            }
            StartCountdown();
        }
    }
    // Free uses go before tickets, and tickets before payment. In paid mode the price has to be
    // requested, and OnActionCost writes it into the panel's text when it arrives.
    if (freeUses > 0)
    {
        SetText(ModeText(kFreeMode),
                System::StringFormatter::Format(TextUtil::GetText(kFreeUsesText), {Runtime::Box<int32_t>(freeUses)}));
    }
    else
    {
        ticketCount = BagMgr::get_Instance()->CountOfId(kTicketItem);
        mode = ticketCount != 0 ? kTicketMode : kPaidMode;
        if (mode == kTicketMode)
            SetText(ModeText(kTicketMode), NumberText(ticketCount));
        else
            RequestActionCost(kDrawAction, ModeText(kPaidMode));
    }
    ShowModePanel();
}

NuvraEngine::UI::Text* UnitRefineWindow::ModeText(int32_t index) const
{
    // Checks the array and its upper end only; index is one of the mode constants. SetText copes
    // with the nullptr this may return.
    return modeTexts != nullptr && index < modeTexts->GetLength() ? modeTexts->At(index) : nullptr;
}

void UnitRefineWindow::ShowModePanel()
{
    for (int32_t i = 0; modePanels != nullptr && i < modePanels->GetLength() && i < kModeCount; ++i)
        if (NuvraEngine::Object::op_Implicit(modePanels->At(i)))
            modePanels->At(i)->SetActive(i == mode);
}

void UnitRefineWindow::RequestActionCost(ActionId action, NuvraEngine::UI::Text* text)
{
    const int32_t slot = CostSlot(action);
    if (slot < 0)
        return;
    // The text is remembered by action, since the answer carries just ids. A null text for
    // kBuyUsesAction is a signal to OnActionCost that the price is meant for the purchase dialog.
    // A later request for the same action replaces the text.
    costTexts[slot] = text;
    auto* callback = static_cast<IdsCallback*>(
        System::Delegate::Of<&UnitRefineWindow::OnActionCost>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(action, callback, false, 0);
}

// Handles one answer that may hold several ids. Prices are read from PaidActionMgr by id and go to
// the text remembered for that action; ids without a cost slot are passed over.
void UnitRefineWindow::OnActionCost(bool ok, System::ArrayOf<ActionId>* ids)
{
    if (!ok || ids == nullptr)
        return;
    for (int32_t i = 0; i < ids->GetLength(); ++i)
    {
        const int32_t slot = CostSlot(ids->At(i));
        if (slot < 0)
            continue;
        const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(ids->At(i));
        // Kept as a number too, because OnApply compares it with the player's amount.
        if (ids->At(i) == kApplyAction)
            applyCost = cost;
        if (ids->At(i) == kBuyUsesAction && costTexts[slot] == nullptr)
        {
            // The extra purchase's price: its dialog needs the count of extra purchases.
            extraCost = cost;
            auto* callback = static_cast<PairVarCallback*>(
                System::Delegate::Of<&UnitRefineWindow::OnExtraCount>(Runtime::ClassOf<PairVarCallback>(), this));
            PlayerVarMgr::get_Instance()->RequestOneOf4_106(kExtraKey, callback);
            continue;
        }
        SetText(costTexts[slot], NumberText(static_cast<uint32_t>(cost)));
    }
}

void UnitRefineWindow::CountdownTick()
{
    // Takes off one second per call and stops at 0. The first call comes without delay, so a
    // countdown set to 01:30:00 is first shown as 01:29:59.
    countdownTicks = std::max<int64_t>(countdownTicks - kTicksPerSecond, 0);
    SetText(countdownText, ClockText(GetCountdownLeft()));
    // The marks are read on the countdown as shown, in whole seconds.
    const int64_t left = countdownTicks % System::TimeSpan::kTicksPerDay / kTicksPerSecond;
    // One use comes back with exactly an hour left and another at zero; other seconds just update
    // the clock.
    if (left != 3600 && left != 0)
        return;
    // Set once a mark has been counted and cleared by the next valid stamp in OnTimersAt, so the
    // same mark cannot add two uses.
    if (tickCounted)
        return;
    // Counts the use locally, up to kMaxFreeUses, and then asks for the timers; the answer's stamp
    // replaces this count and restarts the countdown if time is left.
    if (freeUses < kMaxFreeUses)
        ++freeUses;
    StopCountdown();
    tickCounted = true;
    if (freeUses == kMaxFreeUses)
        SetText(countdownText, System::String::NewUtf8(kFullUsesText));
    RequestTimers();
}

void UnitRefineWindow::SetOptionHighlight(int32_t index, bool on)
{
    // Indexes count from 0, so callers pass slot - 1. Slot 0 gives -1, which is turned away here
    // like an index past the end.
    if (optionHighlights == nullptr || index < 0 || index >= optionHighlights->GetLength())
        return;
    if (NuvraEngine::Object::op_Implicit(optionHighlights->At(index)))
        optionHighlights->At(index)->set_enabled(on);
}

bool UnitRefineWindow::IsOptionHighlighted(int32_t index) const
{
    if (optionHighlights == nullptr || index < 0 || index >= optionHighlights->GetLength())
        return false;
    NuvraEngine::Behaviour* highlight = optionHighlights->At(index);
    // A highlight that is missing or not live reads as off.
    return NuvraEngine::Object::op_Implicit(highlight) && highlight->get_enabled();
}

// Hooks a tap on each model area to OnModelClick. Areas without a button are skipped.
void UnitRefineWindow::InitWidgets()
{
    NuvraEngine::GameObject* root = get_gameObject();
    for (const char* name : kModelNames)
    {
        NuvraEngine::GameObject* area = UIUtil::FindChildByName(root, System::String::NewUtf8(name));
        auto* button = NuvraEngine::Object::op_Implicit(area) ? area->GetComponent<NuvraEngine::UI::Button>() : nullptr;
        if (!NuvraEngine::Object::op_Implicit(button))
            continue;
        // Each button gets its own object holding the window and the area, because the click event
        // passes no argument that would tell which model was touched.
        auto* touch = Runtime::New<ModelTouch>(this, area);
        // Clears former listeners, so running this again does not make one tap count twice.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ModelTouch::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), touch)));
    }
}

void UnitRefineWindow::ModelTouch::Invoke()
{
    if (window != nullptr)
        window->OnModelClick(model);
}

void UnitRefineWindow::ModelTouch::RegisterClass(Runtime::ClassBuilder<ModelTouch>& builder)
{
    builder.Field("window", &ModelTouch::window);
    builder.Field("model", &ModelTouch::model);
    builder.Method<&ModelTouch::Invoke>("Invoke");
}

// Selects the touched target: the area's name gives the slot, its highlight goes on, its model
// plays a chosen state and the panel is redrawn. Taps on empty slots leave the selection as it
// was.
void UnitRefineWindow::OnModelClick(NuvraEngine::GameObject* model)
{
    if (!NuvraEngine::Object::op_Implicit(model))
        return;
    const std::string name = System::String::ToUtf8(model->get_name());
    // The third character has to be a digit from 1 to 3; the size test comes first so that a short
    // name is not read past its end.
    if (name.size() < 3 || name[2] < '1' || name[2] > '3')
        return;
    // The digit turns into an index: '2' - '1' is 1, the second offered target.
    if (offeredIds[name[2] - '1'] == 0)
        return;
    // All highlights go off before the new one goes on, so at most one option is lit.
    for (int32_t i = 0; i < kOptionCount; ++i)
        SetOptionHighlight(i, false);
    // The full name decides the slot, and i + 1 turns the array index into a slot that counts from
    // 1.
    for (int32_t i = 0; i < kOptionCount; ++i)
        if (name == kModelNames[i])
            selectedSlot = static_cast<uint8_t>(i + 1);
    if (selectedSlot == 0)
        return;
    if (!IsOptionHighlighted(selectedSlot - 1))
    {
        SetOptionHighlight(selectedSlot - 1, true);
        // Target i's model is in model slot i.
        if (s_RefineModelHooks.playState != nullptr)
        {
            // The formerly chosen model returns to idle first. Should it be the same one, the
            // chosen state still comes after idle and is the one that stays.
            if (previousSlot != 0)
                s_RefineModelHooks.playState(previousSlot - 1, kIdleState);
            s_RefineModelHooks.playState(selectedSlot - 1, kChosenStates[NuvraEngine::Random::Range(0, 3)]);
            // Follows the randomly picked chosen state, so this call has to stay after it.
            s_RefineModelHooks.playState(selectedSlot - 1, kAfterChosenState);
        }
        previousSlot = selectedSlot;
        ShowTargets();
    }
    // A marker already showing means the blink repeat was started, so a change from one target to
    // another does not start a second one.
    if (!NuvraEngine::Object::op_Implicit(selectedMarker) || !selectedMarker->get_activeInHierarchy())
        SetHighlight(true);
}

// Switches between the idle look and the blinking selection. Both ways act on widgets as well as
// on the repeating calls, so highlighted should not be set alone when the screen has to follow.
void UnitRefineWindow::SetHighlight(bool on)
{
    highlighted = on;
    if (NuvraEngine::Object::op_Implicit(idleBehaviour))
        idleBehaviour->set_enabled(!on);
    if (NuvraEngine::Object::op_Implicit(selectedMarker))
        selectedMarker->SetActive(on);
    if (on)
    {
        for (int32_t i = 0; i < kOptionCount; ++i)
        {
            // Set B starts transparent and set A opaque, so the two sets fade in opposite
            // directions. The exact 0 matters, as BlinkTick compares the alpha with 0 to choose
            // its direction.
            SetAlpha(GraphicAt(blinkGraphicsB, i), 0.0f);
            SetAlpha(GraphicAt(blinkGraphicsA, i), 1.0f);
        }
        if (get_gameObject() != nullptr)
            InvokeRepeating(System::String::NewUtf8(kBlinkTick), 0.0f, kBlinkSeconds);
        return;
    }
    for (int32_t i = 0; i < kOptionCount; ++i)
        for (System::ArrayOf<NuvraEngine::UI::Graphic*>* graphics : {blinkGraphicsA, blinkGraphicsB})
            if (NuvraEngine::UI::Graphic* graphic = GraphicAt(graphics, i))
                TweenShortcuts::DOKill(graphic, false);
    // CancelInvoke without a name below stops the countdown along with the blink, so the flag has
    // to be cleared here; if it stayed set, StartCountdown would return early and the clock would
    // stand still.
    countdownRunning = false;
    if (get_gameObject() != nullptr)
        CancelInvoke();
}

void UnitRefineWindow::BlinkTick()
{
    for (int32_t i = 0; i < kOptionCount; ++i)
    {
        int32_t last = 0;
        for (System::ArrayOf<NuvraEngine::UI::Graphic*>* graphics : {blinkGraphicsA, blinkGraphicsB})
        {
            NuvraEngine::UI::Graphic* graphic = GraphicAt(graphics, i);
            if (graphic != nullptr)
            {
                // A fully transparent graphic fades in, and one with any other alpha fades out, so
                // one caught halfway at 0.4 goes to 0.
                const float to = graphic->get_color().a == 0.0f ? 1.0f : 0.0f;
                auto* fade = TweenShortcuts::DOFade(graphic, to, kFadeSeconds);
                fade->SetDelay(kFadeSeconds);
                // Index 0 is for set A and 1 for set B. Later options overwrite earlier ones, so
                // the array ends up with the tweens of the last option that has a graphic.
                lastTweens[last] = fade;
            }
            // Counted even when the graphic is missing, so that each set keeps its own index.
            ++last;
        }
    }
}

void UnitRefineWindow::ShowCosts()
{
    for (int32_t i = 0; costObjects != nullptr && i < costObjects->GetLength(); ++i)
        if (NuvraEngine::Object::op_Implicit(costObjects->At(i)))
            costObjects->At(i)->SetActive(i == mode);
    // Shows 0 and 0 until the count arrives; OnRenewCount then fills in the real numbers.
    SetText(refineCountText, System::StringFormatter::Format(TextUtil::GetText(kRefineCountText),
                                                             {Runtime::Box<int32_t>(0), Runtime::Box<int32_t>(0)}));
    auto* callback = static_cast<PairVarCallback*>(
        System::Delegate::Of<&UnitRefineWindow::OnRenewCount>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(kRenewKey, callback);
}

void UnitRefineWindow::OnRenewCount(bool, PairVarEntries* counts)
{
    PairVarEntry count{};
    // No answer for the key leaves the placeholder text and the former refinesUsed in place.
    if (counts == nullptr || !counts->TryGetValue(kRenewKey, count))
        return;
    refinesUsed = count.first;
    // The pair holds the number used and the limit: with 3 and 10 the text gets 7 left of 10, and
    // refines are available until both are equal.
    const int32_t left = count.second - count.first;
    SetText(refineCountText, System::StringFormatter::Format(TextUtil::GetText(kRefineCountText),
                                                             {Runtime::Box<int32_t>(left), Runtime::Box<int32_t>(count.second)}));
    refineAvailable = count.first < count.second;
    if (NuvraEngine::Object::op_Implicit(refineMark))
        refineMark->SetActive(refineAvailable);
}

void UnitRefineWindow::OnApply()
{
    // Taken before anything is sent, so that OnApplyEffectDone can show the difference between the
    // old power and the new one.
    powerBefore = PlayerDataMgr::get_Instance()->GetFormationPower();
    // At exactly kApplyLimit a missing selection is let through, because that path ends in the
    // offer to buy more uses and sends no slot.
    if (selectedSlot == 0 && refinesUsed != kApplyLimit)
    {
        TextUtil::ShowTip(7, TextUtil::GetText(kNoOptionText));
        return;
    }
    // applyCost comes from the price answer requested in Refresh. A negative value is raised to 0
    // so the unsigned comparison does not see a huge cost.
    if (PlayerDataMgr::get_Instance()->GetResourceAmount(3) < static_cast<uint32_t>(std::max(applyCost, 0)))
    {
        ShowNotEnough(0, 3);
        return;
    }
    if (refinesUsed >= kApplyLimit)
    {
        // The null text sends the price answer to the dialog instead of a label: OnActionCost
        // stores extraCost and asks for the count, and OnExtraCount opens the dialog.
        RequestActionCost(kBuyUsesAction, nullptr);
        return;
    }
    // The body is the unit byte followed by the slot byte, and the slot counts from 1. Both have
    // to be written before DetachBody, whose result is handed over by GetDetached below.
    PacketCodec::WriteByte(static_cast<uint8_t>(selectedUnit));
    PacketCodec::WriteByte(selectedSlot);
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&UnitRefineWindow::OnApplyDone>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(kApplyAction, PacketCodec::GetDetached(), done, 0);
}

// The last step of the purchase offer. OnActionCost has stored extraCost before requesting this
// count, so the price is ready for the dialog text.
void UnitRefineWindow::OnExtraCount(bool, PairVarEntries* counts)
{
    PairVarEntry count{};
    if (counts == nullptr || !counts->TryGetValue(kExtraKey, count))
        return;
    // When the number bought equals the limit there is nothing left to offer, and a tip takes the
    // dialog's place.
    if (count.first == count.second)
    {
        TextUtil::ShowTip(7, TextUtil::GetText(kExtraTitleText));
        return;
    }
    // Price, purchases left and limit, in that order: with 2 of 5 bought, the last two are 3 and
    // 5.
    System::String* body = System::StringFormatter::Format(
        TextUtil::GetText(kExtraBodyText), {Runtime::Box<int32_t>(extraCost), Runtime::Box<int32_t>(count.second - count.first),
                                            Runtime::Box<int32_t>(count.second)});
    auto* buy = static_cast<DialogCallback*>(
        System::Delegate::Of<&UnitRefineWindow::OnBuyMoreChosen>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kExtraTitleText), body, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetText(20002), buy, 0, TextUtil::GetText(20005), 4);
}

void UnitRefineWindow::OnApplyDone(bool ok, int32_t)
{
    if (!ok)
        return;
    ShowModePanel();
    // With an effect player the result is shown when the effect ends, through ApplyEffectEnded.
    // Without one it is shown at once, so the tip and power update come either way.
    if (s_RefineEffectPlayer != nullptr)
        s_RefineEffectPlayer(kApplyEffect, get_transform(), &ApplyEffectEnded);
    else
        OnApplyEffectDone();
    RequestTimers();
}

void UnitRefineWindow::SetEffectPlayer(EffectPlayer player)
{
    s_RefineEffectPlayer = player;
}

UnitRefineWindow* UnitRefineWindow::Find()
{
    UnitRefineWindow* window = nullptr;
    // HasInstance is asked first, so get_Instance is not called while there is no UI manager. The
    // result is nullptr when the window is not registered, and callers have to test it.
    return UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow<UnitRefineWindow>(kWindowId, window) ? window
                                                                                                             : nullptr;
}

void UnitRefineWindow::OnApplyEffectDone()
{
    // changeText is still null if OnAttributeChange has not run yet, so an empty string stands in
    // for it.
    System::String* tip =
        System::StringFormatter::Format(TextUtil::GetText(kChangeTipText), {changeText != nullptr ? changeText
                                                                                                  : System::String::NewUtf8("")});
    TextUtil::ShowTip(7, tip);
    if (s_RefineEffectPlayer != nullptr && NuvraEngine::Object::op_Implicit(iconImage))
        s_RefineEffectPlayer(kChangedEffect, iconImage->get_transform(), &ChangedEffectEnded);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The units are recomputed before the power is read; otherwise the new value compared with
    // powerBefore could still be the old one.
    player->RecomputeAllUnits();
    FloatTextMgr::get_Instance()->ShowValueChange(powerBefore, player->GetFormationPower());
    FloatTextMgr::OpenWindow9();
}

// Common end of OnHome and OnBack. Repeats and fades are stopped before the UI manager leaves the
// window, and afterwards the models are cleared.
void UnitRefineWindow::LeaveWindow(bool home)
{
    if (get_gameObject() != nullptr)
        CancelInvoke();
    countdownRunning = false;
    SetHighlight(false);
    if (UIMgr::HasInstance())
    {
        if (home)
            UIMgr::get_Instance()->BackToMain();
        else
            UIMgr::get_Instance()->GoBack();
    }
    if (s_RefineModelHooks.clear != nullptr)
        for (int32_t slot = 0; slot < kOptionCount; ++slot)
            s_RefineModelHooks.clear(slot);
    // The models were just cleared, so their keys have to be forgotten too; otherwise the next
    // visit would take them as shown and leave the slots empty.
    ForgetTargetModels();
    FunctionMenuMgr* menu = FunctionMenuMgr::get_Instance();
    // Works out the free action notice again, since free uses may have been spent here.
    menu->SetNotice(FunctionMenuMgr::kFreeActionKey, menu->CheckNotice(FunctionMenuMgr::kFreeActionKey));
}

void UnitRefineWindow::OnHome()
{
    LeaveWindow(true);
}

void UnitRefineWindow::OnBack()
{
    LeaveWindow(false);
}

void UnitRefineWindow::OnOpenWindow78()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kRefineHelpWindow, System::ArrayOf<int32_t>::New(0));
}

void UnitRefineWindow::Renew(bool paid)
{
    // A paid renewal goes through PaidActionMgr and reports to OnPaidActionDone, while a free or
    // ticket renewal is a plain message to the server.
    if (paid)
    {
        auto* done = static_cast<ActionCallback*>(
            System::Delegate::Of<&UnitRefineWindow::OnPaidActionDone>(Runtime::ClassOf<ActionCallback>(), this));
        PaidActionMgr::get_Instance()->Perform(kDrawAction, done, 0);
        return;
    }
    // Counted down at once, without waiting for the server; the next valid stamp sets the number
    // anew. In ticket mode it is already 0 and stays there.
    if (freeUses > 0)
        --freeUses;
    NetClient::Send(4, 30, true);
}

void UnitRefineWindow::BuyMoreUses()
{
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&UnitRefineWindow::OnPaidActionDone>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->Perform(kBuyUsesAction, done, 0);
}

void UnitRefineWindow::OnPaidActionDone(bool ok, int32_t)
{
    // The amounts are redrawn just after a success, as the payment has changed them then. The
    // timers are requested in both cases, which brings mode and panel up to date.
    if (ok)
    {
        const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        SetText(currencyTextB, NumberText(player->GetResourceAmount(3)));
        SetText(currencyTextA, NumberText(player->GetHeaderAmount()));
    }
    TextUtil::ShowTip(7, TextUtil::GetText(kPaidDoneText));
    if (ok)
        ShowModePanel();
    RequestTimers();
}

UnitRefineWindow::StatPair UnitRefineWindow::FormatStatPair(uint32_t current, uint32_t maximum)
{
    // Green while there is room to grow, red once the maximum is reached: 80 of 100 is green, 100
    // of 100 is red. Just the current value is coloured.
    const float* colour = current < maximum ? kGainColour : kLossColour;
    return {TextUtil::Colorize(NumberText(current), colour[0], colour[1], colour[2], colour[3]), NumberText(maximum)};
}

bool UnitRefineWindow::GetStrengthLook(uint8_t strength, StrengthLook& look)
{
    // Strengths 1-6: the range numbers, gain or loss, and the bar's length factor (the strongest
    // either way the longest).
    constexpr StrengthLook kLooks[6] = {{8, 10, false, 3}, {4, 6, false, 2}, {1, 3, false, 1},
                                        {1, 3, true, 1},   {4, 6, true, 2},  {8, 10, true, 3}};
    // Outside 1 to 6 look is left untouched and false is returned, so callers must not use it
    // then.
    if (strength < 1 || strength > 6)
        return false;
    // Strength 5 reads index 4, a gain of 4 to 6 with length factor 2; strength 1 reads index 0, a
    // loss of 8 to 10 with factor 3.
    look = kLooks[strength - 1];
    return true;
}

System::String* UnitRefineWindow::FormatStrengthRange(uint8_t strength)
{
    StrengthLook look{};
    // An unknown strength has no range text, hence nullptr. For strength 2 the result is "-4~6%".
    if (!GetStrengthLook(strength, look))
        return nullptr;
    return System::StringFormatter::Format(look.gain ? "+{0}~{1}%" : "-{0}~{1}%",
                                           {Runtime::Box<int32_t>(look.low), Runtime::Box<int32_t>(look.high)});
}

// Draws attribute j of the selected target: name, range text and bar. The name is set even for a
// strength outside 1 to 6, while range and bar then keep what they showed.
void UnitRefineWindow::ShowAttributeBar(int32_t j, uint8_t kind, uint8_t strength)
{
    if (attributeNameTexts != nullptr && j < attributeNameTexts->GetLength())
        SetText(attributeNameTexts->At(j), GameUtil::GetAttributeName(kind));
    StrengthLook look{};
    if (!GetStrengthLook(strength, look))
        return;
    const float red = look.gain ? 0.0f : 1.0f;
    const float green = look.gain ? 1.0f : 0.0f;
    NuvraEngine::UI::Text* range = rangeTexts != nullptr && j < rangeTexts->GetLength() ? rangeTexts->At(j) : nullptr;
    if (NuvraEngine::Object::op_Implicit(range))
    {
        NuvraEngine::Color colour = range->get_color();
        // Green for a gain and red for a loss, with the alpha kept so that a hidden text stays
        // hidden.
        range->set_color(NuvraEngine::Color{red, green, 0.0f, colour.a});
        range->set_text(FormatStrengthRange(strength));
    }
    NuvraEngine::UI::Graphic* bar =
        attributeBars != nullptr && j < attributeBars->GetLength() ? attributeBars->At(j) : nullptr;
    if (!NuvraEngine::Object::op_Implicit(bar))
        return;
    const float length = static_cast<float>(look.lengthFactor);
    NuvraEngine::RectTransform* rect = bar->get_rectTransform();
    // The width grows with the length factor while the height stays at one unit.
    rect->set_sizeDelta(NuvraEngine::Vector2{kBarUnit * length, kBarUnit});
    // Shifts the bar along with its width: factors 1, 2 and 3 give x = -6, 8 and 22.
    UIUtil::SetLocalX(rect, length * 14.0f - 20.0f);
    // The negative y scale turns the bar upside down for a loss, so one picture serves both
    // directions.
    rect->set_localScale(NuvraEngine::Vector3{kBarScale, look.gain ? kBarScale : -kBarScale, kBarScale});
    NuvraEngine::Color colour = bar->get_color();
    bar->set_color(NuvraEngine::Color{red, green, 0.0f, colour.a});
}

// Makes the window's state, widgets and callbacks known to the runtime by name. The fields marked
// kFieldPublic are the widget references; those before them hold state.
void UnitRefineWindow::RegisterClass(Runtime::ClassBuilder<UnitRefineWindow>& builder)
{
    builder.Field("mode", &UnitRefineWindow::mode);
    builder.Field("freeUses", &UnitRefineWindow::freeUses);
    builder.Field("tickCounted", &UnitRefineWindow::tickCounted);
    builder.Field("countdownRunning", &UnitRefineWindow::countdownRunning);
    builder.Field("ticketCount", &UnitRefineWindow::ticketCount);
    builder.Field("countdownTicks", &UnitRefineWindow::countdownTicks);
    builder.Field("changeText", &UnitRefineWindow::changeText);
    builder.Field("selectedSlot", &UnitRefineWindow::selectedSlot);
    builder.Field("reloadModels", &UnitRefineWindow::reloadModels);
    builder.Field("highlighted", &UnitRefineWindow::highlighted);
    builder.Field("applyCost", &UnitRefineWindow::applyCost);
    builder.Field("previousSlot", &UnitRefineWindow::previousSlot);
    builder.Field("refinesUsed", &UnitRefineWindow::refinesUsed);
    builder.Field("extraCost", &UnitRefineWindow::extraCost);
    builder.Field("selectedUnit", &UnitRefineWindow::selectedUnit);
    builder.Field("refineAvailable", &UnitRefineWindow::refineAvailable);
    builder.Field("modePanels", &UnitRefineWindow::modePanels, Runtime::kFieldPublic);
    builder.Field("modeTexts", &UnitRefineWindow::modeTexts, Runtime::kFieldPublic);
    builder.Field("countdownText", &UnitRefineWindow::countdownText, Runtime::kFieldPublic);
    builder.Field("blinkGraphicsA", &UnitRefineWindow::blinkGraphicsA, Runtime::kFieldPublic);
    builder.Field("blinkGraphicsB", &UnitRefineWindow::blinkGraphicsB, Runtime::kFieldPublic);
    builder.Field("idleBehaviour", &UnitRefineWindow::idleBehaviour, Runtime::kFieldPublic);
    builder.Field("optionHighlights", &UnitRefineWindow::optionHighlights, Runtime::kFieldPublic);
    builder.Field("selectedMarker", &UnitRefineWindow::selectedMarker, Runtime::kFieldPublic);
    builder.Field("costObjects", &UnitRefineWindow::costObjects, Runtime::kFieldPublic);
    builder.Field("refineCountText", &UnitRefineWindow::refineCountText, Runtime::kFieldPublic);
    builder.Field("refineMark", &UnitRefineWindow::refineMark, Runtime::kFieldPublic);
    builder.Field("currencyTextA", &UnitRefineWindow::currencyTextA, Runtime::kFieldPublic);
    builder.Field("currencyTextB", &UnitRefineWindow::currencyTextB, Runtime::kFieldPublic);
    builder.Field("attributeNameTexts", &UnitRefineWindow::attributeNameTexts, Runtime::kFieldPublic);
    builder.Field("rangeTexts", &UnitRefineWindow::rangeTexts, Runtime::kFieldPublic);
    builder.Field("attributeBars", &UnitRefineWindow::attributeBars, Runtime::kFieldPublic);
    builder.Field("targetNameTexts", &UnitRefineWindow::targetNameTexts, Runtime::kFieldPublic);
    builder.Field("targetPictures", &UnitRefineWindow::targetPictures, Runtime::kFieldPublic);
    builder.Field("targetPanel", &UnitRefineWindow::targetPanel, Runtime::kFieldPublic);
    builder.Field("statTexts", &UnitRefineWindow::statTexts, Runtime::kFieldPublic);
    builder.Field("nameText", &UnitRefineWindow::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &UnitRefineWindow::levelText, Runtime::kFieldPublic);
    builder.Field("iconImage", &UnitRefineWindow::iconImage, Runtime::kFieldPublic);
    builder.Field("refineButton", &UnitRefineWindow::refineButton, Runtime::kFieldPublic);
    builder.Field("starImage", &UnitRefineWindow::starImage, Runtime::kFieldPublic);
    builder.Field("frameImage", &UnitRefineWindow::frameImage, Runtime::kFieldPublic);
    builder.Field("unitList", &UnitRefineWindow::unitList, Runtime::kFieldPublic);
    builder.Field("applyCostText", &UnitRefineWindow::applyCostText, Runtime::kFieldPublic);
    // Started by name through InvokeRepeating, as is BlinkTick below, so these strings have to
    // stay equal to kCountdownTick and kBlinkTick.
    builder.Method<&UnitRefineWindow::CountdownTick>("CountdownTick");
    builder.Method<&UnitRefineWindow::OnPaidActionDone>("OnPaidActionDone");
    builder.Method<&UnitRefineWindow::BlinkTick>("BlinkTick");
    builder.Method<&UnitRefineWindow::OnRenewCount>("OnRenewCount");
    builder.Method<&UnitRefineWindow::OnExtraCount>("OnExtraCount");
    builder.Method<&UnitRefineWindow::OnBuyMoreChosen>("OnBuyMoreChosen");
    builder.Method<&UnitRefineWindow::OnApplyDone>("OnApplyDone");
    builder.Method<&UnitRefineWindow::OnApplyEffectDone>("OnApplyEffectDone");
    builder.Method<&UnitRefineWindow::OnHome>("OnHome");
    builder.Method<&UnitRefineWindow::OnBack>("OnBack");
    builder.Method<&UnitRefineWindow::OnOpenWindow78>("OnOpenWindow78");
    builder.Method<&UnitRefineWindow::OnApply>("OnApply");
    builder.Method<&UnitRefineWindow::OnDraw>("OnDraw");
    builder.Method<&UnitRefineWindow::OnActionCost>("OnActionCost");
    builder.Method<&UnitRefineWindow::OnRenewPrice>("OnRenewPrice");
    builder.Method<&UnitRefineWindow::OnFreeRenewChosen>("OnFreeRenewChosen");
    builder.Method<&UnitRefineWindow::OnPaidRenewChosen>("OnPaidRenewChosen");
}

void RegisterEntryTrainingWindowClasses()
{
    static bool s_Registered = false;
    // Later calls return at once, so the classes are registered a single time however often this
    // is called.
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<UnitRefineWindow, WindowBase>(game, "", "UnitRefineWindow");
    Runtime::RegisterClass<UnitRefineWindow::ModelTouch, System::Object>(game, "", "UnitRefineWindow/ModelTouch");
    RegisterUnitRefineCellClasses(game);
    Runtime::RegisterClass<SlotTransferWindow, WindowBase>(game, "", "SlotTransferWindow");
    // The base cell is registered ahead of the two cell classes that name it as their base.
    Runtime::RegisterClass<SlotTransferCell, NuvraEngine::MonoBehaviour>(game, "", "SlotTransferCell");
    Runtime::RegisterClass<SlotTransferEntryCell, SlotTransferCell>(game, "", "SlotTransferEntryCell");
    Runtime::RegisterClass<SlotTransferCandidateCell, SlotTransferCell>(game, "", "SlotTransferCandidateCell");
    Runtime::RegisterClass<SlotTransferCandidateClick, System::Object>(game, "", "SlotTransferCandidateClick");
    Runtime::RegisterValueType<SlotTransferRequest>(game, "", "SlotTransferRequest");
}
