/*
 * Runs window 12: mode 1 lists the board's visible entries and lets the selected one be fed with
 * materials or finished for a price, while mode 2 turns to the character slots. OnShow picks the
 * mode from its arguments; after a fetch, RefreshAfterFetch rebuilds the list and selects an
 * entry, which sets the texts, gauge, model, price request and material slots in that order.
 * Methods change plain state and set widgetsDirty, and Update hands the state to the widgets.
 * Feeding shares s_ActionCount and the material counts with SlotBoardMgr: a press starts it,
 * Update adds a unit per frame, and the release sends the sum.
 */
#include "game/features/slotboard/views/EntryProgressWindow.h"

#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/slotboard/views/EntryListItems.h"
#include "game/features/slotboard/views/Window12LineAdapters.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeSpan.h"

#include <algorithm>
#include <cmath>

namespace
{
System::String* Decimal(int32_t value) { return System::String::NewUtf8(std::to_string(value).c_str()); }
} // namespace

void MaterialSlotView::RegisterClass(Runtime::ClassBuilder<MaterialSlotView>& builder)
{
    builder.Field("shown", &MaterialSlotView::shown);
    builder.Field("enabled", &MaterialSlotView::enabled);
    builder.Field("itemId", &MaterialSlotView::itemId);
    builder.Field("countText", &MaterialSlotView::countText);
    builder.Field("nameText", &MaterialSlotView::nameText);
}

// Starts the current entry's expiry at the present server time, so once that clock moves on Update
// takes the countdown as run out and starts no ticking until a real entry is set.
EntryProgressWindow::EntryProgressWindow()
{
    if (DataMgr::HasInstance())
        currentEntry.expiry = DataMgr::get_Instance()->GetServerNow();
}

// Gives null both when there is no UIMgr and when window 12 isn't found there, so callers have to
// test the result.
EntryProgressWindow* EntryProgressWindow::Find()
{
    UIMgr* ui = UIMgr::get_Instance();
    EntryProgressWindow* window = nullptr;
    return ui != nullptr && ui->TryGetWindow(kWindowId, window) ? window : nullptr;
}

// The window listens for board changes only while visible. Hiding tests HasInstance first, because
// the manager may already be gone when windows are taken down.
void EntryProgressWindow::OnVisible(bool visible)
{
    if (visible)
        SlotBoardMgr::get_Instance()->ViewChanges().AddListener(this);
    else if (SlotBoardMgr::HasInstance())
        SlotBoardMgr::get_Instance()->ViewChanges().RemoveListener(this);
}

void EntryProgressWindow::OnDestroy()
{
    if (SlotBoardMgr::HasInstance())
        SlotBoardMgr::get_Instance()->ViewChanges().RemoveListener(this);
}

void EntryProgressWindow::OnGameEvent(SlotBoardViewChange change)
{
    if (change.kind == SlotBoardViewChange::AfterFetch)
    {
        RefreshAfterFetch();
        return;
    }
    // A change other than AfterFetch shows the gauge as full, with the capacity passed as the
    // value too. This also sets GaugeFull, so PassesFeedGuard refuses further feeding until the
    // gauge is set again from an entry.
    SetGauge(CurrentProgress.capacity, CurrentProgress.capacity);
}

// Expects at least two arguments, the mode at 0 and the kind at 1; with fewer the window only
// starts listening. A closed kind shows a message and goes back to the main window before
// EnterMode runs, so mode and selection stay as they were. kAnyKind skips the open check, the
// intro pictures and the open mark.
void EntryProgressWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    SlotBoardMgr::get_Instance()->ViewChanges().AddListener(this);
    if (args == nullptr || args->GetLength() < 2)
        return;
    const int32_t kind = args->At(1);
    if (kind != kAnyKind)
    {
        if (!SlotBoardMgr::IsCategoryOpen(kind))
        {
            PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kClosedKindText));
            if (UIMgr* ui = UIMgr::get_Instance())
                ui->BackTo(kMainWindow);
            return;
        }
        ShowIntroPictures();
        SlotBoardMgr::get_Instance()->SetWindowOpen(true);
    }
    EnterMode(args);
}

// Only modes 1 and 2 have an effect. Mode 2 sets up its backdrop, title and currencies, then turns
// the object off and asks CharacterSlotMgr for the slots. Mode 1 goes through the intro, and its
// list is filled later by RefreshAfterFetch.
void EntryProgressWindow::EnterMode(System::ArrayOf<int32_t>* args)
{
    widgetsDirty = true;
    if (args->At(0) == 2)
    {
        mode = 2;
        // The intro belongs to the progress view: one left showing (the window closed on it) would
        // cover the slots.
        introShown = false;
        progressBackdropShown = false;
        ShowPicture(kSlotBackdrop, slotBackdropImage);
        titleText = kSlotTitle;
        RefreshCurrencies();
        get_gameObject()->SetActive(false);
        CharacterSlotMgr::get_Instance()->RequestSlots();
        return;
    }
    if (args->At(0) != 1)
        return;
    SetIntroView(true);
    // An index of -1 means nothing has been selected yet, so the first line is taken; an earlier
    // selection is kept.
    if (SlotBoardMgr::s_SelectedVisibleIndex == -1)
        SlotBoardMgr::s_SelectedVisibleIndex = 0;
    SlotBoardMgr::get_Instance()->SetSelectedCategory(static_cast<uint8_t>(args->At(1)));
    // Has to follow SetIntroView, which turns both backdrops on when it shows no intro.
    slotBackdropShown = false;
    ShowPicture(kProgressBackdrop, progressBackdropImage);
    titleText = kProgressTitle;
}

// The intro shows only when the window comes from another mode. From mode 0 or 2, a true flag
// shows it and sets mode to 1; with mode already 1, the same call shows the backdrops instead.
// OnFrameButton puts mode back to 0 on closing, so the intro appears again at the next opening.
void EntryProgressWindow::SetIntroView(bool flag)
{
    widgetsDirty = true;
    introShown = flag && mode != 1;
    progressBackdropShown = !introShown;
    slotBackdropShown = !introShown;
    if (introShown)
    {
        ShowIntroPictures();
        mode = 1;
    }
}

// Button 1 leaves the intro and button 0 closes the window. Both are ignored while a material is
// held, since leaving then would cut off a feed whose amount hasn't been sent.
void EntryProgressWindow::OnFrameButton(int32_t n)
{
    if (FeedBusy)
        return;
    if (n == 1)
    {
        SetIntroView(false);
        // The object stays off while the slots are requested; RefreshAfterFetch turns it on again
        // once the new data is there.
        get_gameObject()->SetActive(false);
        SlotBoardMgr::get_Instance()->RequestSlots(
            static_cast<SlotBoardDone*>(System::Delegate::Of<&SlotBoardMgr::RefreshWindow12>(Runtime::ClassOf<SlotBoardDone>(), nullptr)));
    }
    else if (n == 0)
    {
        ReleasePreview();
        if (UIMgr* ui = UIMgr::get_Instance())
        {
            ui->BackTo(kMainWindow);
            // Going back to the main window may already have hidden this one, so it is hidden
            // directly only if it is still active.
            if (get_gameObject()->get_activeInHierarchy())
                ui->HideWindow(kWindowId, true);
        }
        FeedBusy = false;
        SlotBoardMgr::get_Instance()->SetWindowOpen(false);
        mode = 0;
        widgetsDirty = true;
    }
}

// Leaves a window in mode 0 or 2 alone, so a fetch that ends after closing doesn't bring the
// progress view back. It also turns off the slot backdrop that SetIntroView(false) left on.
void EntryProgressWindow::RefreshAfterFetch()
{
    if (mode != 1)
        return;
    widgetsDirty = true;
    if (!get_gameObject()->get_activeSelf())
        get_gameObject()->SetActive(true);
    titleText = kProgressTitle;
    progressBackdropShown = true;
    slotBackdropShown = false;
    RefreshProgressList();
}

// Sets the line count, then selects an entry again through SelectProgressEntry. An empty list
// shows the time of the next refresh and the default model, and hides the content, which also
// stops TickCountdowns and scrolling.
void EntryProgressWindow::RefreshProgressList()
{
    widgetsDirty = true;
    BoardSlotList* list = SlotBoardMgr::get_Instance()->GetVisibleSlots();
    // The lines first: filling them moves the current entry, which the selection then sets.
    if (NuvraEngine::Object::op_Implicit(progressList))
        progressList->SetLineCount(list->GetCount());
    bool contents = false;
    if (list->GetCount() == 0)
    {
        const System::DateTime next = SlotBoardMgr::GetNextRefreshTime();
        descriptionText = System::String::Concat(TextUtil::GetText(kEmptyListText), GameUtil::FormatDateTime(next));
        LoadDisplayModel(kDefaultModel);
    }
    else
    {
        if (SlotBoardMgr::s_SelectedVisibleIndex >= list->GetCount() || SlotBoardMgr::s_SelectedVisibleIndex < 0)
            SlotBoardMgr::s_SelectedVisibleIndex = 0;
        SelectProgressEntry(SlotBoardMgr::s_SelectedVisibleIndex, list->Get(SlotBoardMgr::s_SelectedVisibleIndex));
        contents = true;
    }
    progressContentShown = contents;
}

void EntryProgressWindow::ScrollProgressListTo(int32_t index)
{
    if (mode == 1 && progressContentShown && NuvraEngine::Object::op_Implicit(progressList))
        progressList->ScrollToLine(index);
}

// Filling a line also moves currentEntry to that line's entry. An index outside the list gives an
// empty entry, whose goodsId of 0 hides the button and the corner.
void EntryProgressWindow::FillProgressItem(int32_t index, ProgressItemView* item)
{
    if (mode != 1 || item == nullptr)
        return;
    BoardSlotList* list = SlotBoardMgr::get_Instance()->GetVisibleSlots();
    currentEntry = index >= 0 && index < list->GetCount() ? list->Get(index) : BoardSlotEntry{};
    item->index = index;
    item->entry = currentEntry;
    item->shown = true;
    item->buttonShown = currentEntry.goodsId != 0;
    item->iconId = currentEntry.goodsId;
    item->frameKind = static_cast<uint8_t>(LineupTables::get_Instance()->GetLinkedRecord(currentEntry.goodsId).kind + 1);
    item->cornerShown = currentEntry.goodsId != 0;
    item->timeText = CountdownText(currentEntry.expiry, item->timeLow);
    item->selected = index == SlotBoardMgr::s_SelectedVisibleIndex;
}

void EntryProgressWindow::FillLine(int32_t index, Window12LineViewA* view)
{
    if (mode != 1 || view == nullptr)
        return;
    BoardSlotList* list = SlotBoardMgr::get_Instance()->GetVisibleSlots();
    currentEntry = index >= 0 && index < list->GetCount() ? list->Get(index) : BoardSlotEntry{};
    view->ShowEntry(currentEntry.goodsId);
    view->ShowSelection(index, LineEntryValue(currentEntry));
}

// Packs the goods id into the high 16 bits and the category below it: goods id 5 with category 3
// gives 5 * 65536 + 3 = 327683. The shift is done unsigned because an id of 32768 or more would
// overflow a signed int.
int32_t EntryProgressWindow::LineEntryValue(const BoardSlotEntry& entry)
{
    return static_cast<int32_t>((static_cast<uint32_t>(entry.goodsId) << 16) | entry.category);
}

// Makes an entry the selected one and rebuilds what depends on it. It is refused while a material
// is held, because the release sends its units with CurrentProgress.key and a new selection would
// redirect them. CurrentProgress has to be read before the texts and gauge, and SetGauge has to
// run before FillMaterialSlots, which reads GaugeFull.
void EntryProgressWindow::SelectProgressEntry(int32_t index, const BoardSlotEntry& entry)
{
    if (FeedBusy)
        return;
    widgetsDirty = true;
    SlotBoardMgr* mgr = SlotBoardMgr::get_Instance();
    // The alternate-text flags are the board's changed flags, by position.
    System::ArrayOf<bool>* flags = mgr->GetChangedFlags();
    auto setFlag = [flags](int32_t at, bool value) {
        if (at >= 0 && at < flags->GetLength())
            flags->At(at) = value;
    };
    if (index == SlotBoardMgr::s_SelectedVisibleIndex)
        setFlag(index, false);
    else
    {
        setFlag(SlotBoardMgr::s_SelectedVisibleIndex, true);
        setFlag(index, true);
    }
    SlotBoardMgr::s_SelectedVisibleIndex = index;
    currentEntry = entry;
    CurrentProgress = mgr->GetProgressRecord(entry.category, entry.goodsId);
    const EntryRecord record = LineupTables::get_Instance()->GetLinkedRecord(entry.goodsId);
    nameText = TextUtil::GetText(record.nameTextId);
    const bool flagOfIndex = index >= 0 && index < flags->GetLength() && flags->At(index);
    // An entry that isn't counted takes the first text. A counted one takes the first text while
    // its flag is set and the second once it is cleared, so the first click on a new line shows
    // the first text and the next click the second.
    const int32_t textChoice = entry.counted == 0 ? 0 : (flagOfIndex ? 1 : 2);
    descriptionText = TextUtil::GetText(textChoice == 2 ? CurrentProgress.secondTextId : CurrentProgress.firstTextId);
    mgr->SetCountdownTarget(entry.expiry);
    countdownText = CountdownText(entry.expiry, countdownLow);
    SetGauge(CurrentProgress.capacity, entry.counter);
    typeText = GetProgressTypeText(CurrentProgress.progressType);
    LoadEntryModel(entry.goodsId);
    detailTarget = record.id;
    detailShown = true;
    PrepareFinishButton(entry);
    FillMaterialSlots(mgr->GetMaterials(CurrentProgress), CurrentProgress);
}

// Sets low on each path, also when the time is up; exactly 3600 seconds already counts as low.
// Fractions are cut off: 3725.9 seconds becomes 3725 and shows 1 hour, 2 minutes and 5 seconds.
// Hours don't wrap at a day, so 90000 seconds shows 25 hours.
System::String* EntryProgressWindow::CountdownText(System::DateTime expiry, bool& low)
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    const double seconds = std::max(0.0, expiry.Subtract(now).GetTotalSeconds());
    low = !(seconds > 3600.0);
    if (expiry < now)
        return GameConst::TimeUpText();
    const int32_t whole = static_cast<int32_t>(seconds);
    return System::StringFormatter::Format(GameConst::HoursMinutesSecondsFormat(),
                                           {Runtime::Box<int32_t>(whole / 3600), Runtime::Box<int32_t>(whole / 60 % 60),
                                            Runtime::Box<int32_t>(whole % 60)});
}

// A type outside the listed cases gives 0.
uint32_t EntryProgressWindow::GetProgressTypeText(uint8_t type)
{
    switch (type)
    {
    case 1:
        return 30473;
    case 2:
        return 30474;
    case 3:
        return 30475;
    case 4:
        return 30476;
    case 99:
        return 30001;
    default:
        return 0;
    }
}

// Value 40 of capacity 100 fills 0.4 and reads "40/100". The fill is held between 0 and 1, but the
// label keeps the value as given.
void EntryProgressWindow::SetGauge(uint16_t capacity, float value)
{
    widgetsDirty = true;
    // A capacity of 0 can't be divided by, so the bar is then full for a value above 0 and empty
    // otherwise.
    gaugeFill = std::clamp(capacity == 0 ? (value > 0.0f ? 1.0f : 0.0f) : value / capacity, 0.0f, 1.0f);
    gaugeLabel = System::StringFormatter::Format("{0}/{1}", {Runtime::Box<int32_t>(static_cast<int32_t>(value)),
                                                              Runtime::Box<int32_t>(capacity)});
    // Reaching the capacity counts as full, and so does a capacity of 0 with a value of 0. The
    // flag decides the button's look here and later blocks feeding and the paid finish.
    GaugeFull = !(capacity > value);
    gaugeButtonLabel = GaugeFull ? kFullLabel : kFeedLabel;
    gaugeSprite = GaugeFull ? kGreyButtonSprite : kNormalButtonSprite;
}

// Works in two stages: the materials of the record's type are first shown greyed by position, then
// the usable ones held in the bag are enabled with their counts. The manager's counts are cleared
// first, so with a full gauge they stay 0 and SetFeedControls can't enable a slot afterwards.
void EntryProgressWindow::FillMaterialSlots(System::ArrayOf<uint16_t>* usable, const ProgressRecord& record)
{
    widgetsDirty = true;
    SlotBoardMgr* mgr = SlotBoardMgr::get_Instance();
    for (int32_t slot = 0; slot < kMaterialSlots; ++slot)
    {
        slots[slot].shown = false;
        mgr->SetMaterial(slot, 0, 0);
    }
    System::ArrayOf<uint16_t>* ofType = mgr->GetMaterialsOfType(record.progressType);
    for (int32_t j = 0; j < ofType->GetLength() && j < kMaterialSlots; ++j)
    {
        MaterialSlotView& view = slots[j];
        view.shown = true;
        view.itemId = ofType->At(j);
        view.white = false;
        view.countText = TextUtil::GetEmptyText();
        view.nameText = TextUtil::GetText(DataMgr::get_Instance()->GetItem(ofType->At(j)).nameText);
        view.enabled = false;
    }
    if (GaugeFull)
        return;
    materialAreaShown = true;
    for (MaterialSlotView& view : slots)
    {
        view.white = false;
        view.countText = TextUtil::GetEmptyText();
        view.enabled = false;
    }
    BagMgr* bag = BagMgr::get_Instance();
    for (int32_t i = 0; usable != nullptr && i < usable->GetLength(); ++i)
    {
        const uint16_t id = usable->At(i);
        System::ArrayOf<TableEntryRecord*>* stacks = bag->GetById(id);
        if (id == 0 || stacks == nullptr || stacks->GetLength() == 0)
            continue;
        // The place comes from the first stack's SlotId, which counts from 1, so a SlotId of 3
        // fills slots[2]. An id that falls outside the slots is skipped.
        const int32_t slot = stacks->At(0)->get_SlotId() - 1;
        if (slot < 0 || slot >= kMaterialSlots)
            continue;
        uint32_t total = 0;
        for (int32_t s = 0; s < stacks->GetLength(); ++s)
            total += stacks->At(s)->get_Count();
        // The stacks are added up in 32 bits and then capped, since a plain cast would wrap: 40000
        // + 30000 gives 65535, not 4464.
        const uint16_t count = static_cast<uint16_t>(std::min<uint32_t>(total, UINT16_MAX));
        MaterialSlotView& view = slots[slot];
        view.enabled = true;
        view.itemId = id;
        view.white = true;
        view.countText = Decimal(count);
        mgr->SetMaterial(slot, id, count);
    }
}

// Takes the amount of the item's first ref, or 0 when it has none. With 0 the gauge doesn't move,
// and FeedHeldSlot has to avoid dividing by it.
uint16_t EntryProgressWindow::PerUnitValue(uint16_t itemId)
{
    const ItemRow row = DataMgr::get_Instance()->GetItem(itemId);
    return row.refs != nullptr && row.refs->GetLength() > 0 ? row.refs->At(0).amount : 0;
}

// Reads the selection from the list, because currentEntry may have moved to another line while
// lines were being filled.
BoardSlotEntry EntryProgressWindow::SelectedListEntry()
{
    BoardSlotList* list = SlotBoardMgr::get_Instance()->GetVisibleSlots();
    const int32_t index = SlotBoardMgr::s_SelectedVisibleIndex;
    return index >= 0 && index < list->GetCount() ? list->Get(index) : BoardSlotEntry{};
}

// Returns true when the dialog was shown, which tells the caller to stop. Its two labelled buttons
// answer with 18 and 71, the values OnBagFullChoice tells apart.
bool EntryProgressWindow::ShowBagFullDialog()
{
    if (!BagMgr::get_Instance()->IsFull())
        return false;
    auto* choice = static_cast<DialogCallback*>(
        System::Delegate::Of<&EntryProgressWindow::OnBagFullChoice>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kBagFullTitle), TextUtil::GetText(kBagFullText), nullptr, 0, choice, 18,
        TextUtil::GetText(kBagFullLabel18), choice, 71, TextUtil::GetText(kBagFullLabel71), kDialogStyle);
    return true;
}

// The checks run in order of what is told to the user: a full bag opens a dialog, a full gauge
// shows a message, and a slot without material is refused silently.
bool EntryProgressWindow::PassesFeedGuard(int32_t slot)
{
    if (ShowBagFullDialog())
        return false;
    if (GaugeFull)
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kFullLabel));
        return false;
    }
    return SlotBoardMgr::get_Instance()->GetMaterialCount(slot) != 0;
}

// Feeds a single unit and sends it at once. The gauge and the slot's count are moved ahead of the
// send: with 30 per unit and a counter of 50, the gauge shows 80.
void EntryProgressWindow::OnMaterialClick(int32_t slot)
{
    if (slot < 0 || slot >= kMaterialSlots || !PassesFeedGuard(slot))
        return;
    SlotBoardMgr* mgr = SlotBoardMgr::get_Instance();
    SelectedMaterial = static_cast<uint8_t>(slot);
    SlotBoardMgr::s_ActionCount = 1;
    const uint16_t count = mgr->GetMaterialCount(slot);
    FeedRemaining = count >= SlotBoardMgr::s_ActionCount ? count - SlotBoardMgr::s_ActionCount : 0;
    const int32_t value = PerUnitValue(mgr->GetMaterialId(slot)) * SlotBoardMgr::s_ActionCount + SelectedListEntry().counter;
    SetGauge(CurrentProgress.capacity, static_cast<float>(value));
    slots[slot].countText = Decimal(FeedRemaining);
    widgetsDirty = true;
    mgr->SendSlotAction(CurrentProgress.key, mgr->GetMaterialId(SelectedMaterial), SlotBoardMgr::s_ActionCount);
    SlotBoardMgr::s_ActionCount = 0;
    FeedBusy = false;
}

// Begins a held feed. FeedStartCount keeps the amount held at the press, which is what gets sent
// if the material runs out. The other slots are disabled so that only this one can be used until
// the release.
void EntryProgressWindow::OnMaterialPress(int32_t slot)
{
    if (slot < 0 || slot >= kMaterialSlots || !PassesFeedGuard(slot))
        return;
    SelectedMaterial = static_cast<uint8_t>(slot);
    FeedStartCount = SlotBoardMgr::get_Instance()->GetMaterialCount(slot);
    // The amount gathered starts from nothing: the first frame makes it one unit.
    SlotBoardMgr::s_ActionCount = 0;
    FeedBusy = true;
    SetFeedControls(false);
}

// Disabling leaves the selected slot alone, as it is the one being held. Enabling goes over all
// slots but turns on only those whose count isn't 0.
void EntryProgressWindow::SetFeedControls(bool enabled)
{
    controlsEnabled = enabled;
    widgetsDirty = true;
    for (int32_t slot = 0; slot < kMaterialSlots; ++slot)
        if (slot != SelectedMaterial || enabled)
            slots[slot].enabled = enabled && SlotBoardMgr::get_Instance()->GetMaterialCount(slot) != 0;
}

// The held feed runs first, so its gauge and count reach the widgets in the same frame. The timer
// is started only when it isn't running yet, as otherwise each frame would add another repeat.
void EntryProgressWindow::Update()
{
    if (FeedBusy)
        FeedHeldSlot();
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    System::String* tick = System::String::NewUtf8("TickCountdowns");
    if (!(currentEntry.expiry < now) && !IsInvoking(tick))
        InvokeRepeating(tick, 0.0f, 1.0f);
    // The widgets take the state only when it changed since the last frame.
    if (!widgetsDirty)
        return;
    // Cleared before ShowWidgets, so a change made during that call is kept for the next frame.
    widgetsDirty = false;
    ShowWidgets();
}

// Runs once a second through InvokeRepeating. The index is checked against the list again each
// time, because the list can change between ticks.
void EntryProgressWindow::TickCountdowns()
{
    if (mode != 1 || !progressContentShown)
        return;
    BoardSlotList* list = SlotBoardMgr::get_Instance()->GetVisibleSlots();
    const int32_t index = SlotBoardMgr::s_SelectedVisibleIndex;
    if (list->GetCount() == 0 || index < 0 || index >= list->GetCount())
        return;
    countdownText = CountdownText(list->Get(index).expiry, countdownLow);
    widgetsDirty = true;
    // Every pooled line of the list shows the current entry's expiry.
    if (!NuvraEngine::Object::op_Implicit(progressList))
        return;
    for (int32_t row = 0; row < progressList->GetPoolSize(); ++row)
    {
        NuvraEngine::GameObject* object = progressList->GetRow(row);
        ProgressItemView* item = NuvraEngine::Object::op_Implicit(object) ? object->GetComponent<ProgressItemView>() : nullptr;
        if (!NuvraEngine::Object::op_Implicit(item))
            continue;
        bool low = false;
        System::String* text = CountdownText(currentEntry.expiry, low);
        item->ShowTime(text, low);
    }
}

// Adds one unit per frame while the slot is held and works out the gauge from the total gathered,
// not from the last frame's value. Nothing is sent here; OnMaterialRelease sends the amount.
void EntryProgressWindow::FeedHeldSlot()
{
    SlotBoardMgr* mgr = SlotBoardMgr::get_Instance();
    SlotBoardMgr::s_ActionCount = static_cast<uint16_t>(SlotBoardMgr::s_ActionCount + 1);
    const uint16_t count = mgr->GetMaterialCount(SelectedMaterial);
    if (count <= SlotBoardMgr::s_ActionCount)
    {
        FeedRemaining = 0;
        SlotBoardMgr::s_ActionCount = count;
    }
    else
        FeedRemaining = count - SlotBoardMgr::s_ActionCount;
    // Once the material is used up, the amount stays at what was held at the press: with 5 units,
    // the fifth frame and those after it all give 5.
    if (FeedRemaining == 0)
        SlotBoardMgr::s_ActionCount = FeedStartCount;
    const int32_t perUnit = PerUnitValue(mgr->GetMaterialId(SelectedMaterial));
    const int32_t progress = SelectedListEntry().counter;
    const int32_t capacity = CurrentProgress.capacity;
    int32_t value = perUnit * SlotBoardMgr::s_ActionCount + progress;
    // The amount is cut to what fills the gauge. With 30 per unit, progress 50 and capacity 100,
    // two units would give 110, so the gauge shows 100, needed is ceil(50 / 30) = 2, and 3 of 5
    // units remain. Further frames come back to 2. The perUnit test prevents a division by zero.
    if (value > capacity && perUnit > 0)
    {
        value = capacity;
        const int32_t needed = static_cast<int16_t>(std::ceil(static_cast<double>(capacity - progress) / perUnit));
        SlotBoardMgr::s_ActionCount = static_cast<uint16_t>(std::max(needed, 0));
        FeedRemaining = static_cast<uint16_t>(count - SlotBoardMgr::s_ActionCount);
    }
    SetGauge(CurrentProgress.capacity, static_cast<float>(value));
    slots[SelectedMaterial].countText = Decimal(FeedRemaining);
    widgetsDirty = true;
}

// Sends the gathered amount in a single action and clears it for the next feed. The slots are
// enabled again even when no feed was running.
void EntryProgressWindow::OnMaterialRelease()
{
    if (FeedBusy)
    {
        if (FeedRemaining == 0)
            SlotBoardMgr::s_ActionCount = FeedStartCount;
        SlotBoardMgr* mgr = SlotBoardMgr::get_Instance();
        mgr->SendSlotAction(CurrentProgress.key, mgr->GetMaterialId(SelectedMaterial), SlotBoardMgr::s_ActionCount);
        SlotBoardMgr::s_ActionCount = 0;
    }
    FeedBusy = false;
    SetFeedControls(true);
}

// Answers other than 18 lead to window 71.
void EntryProgressWindow::OnBagFullChoice(System::Object*, int32_t choice)
{
    if (choice == 18)
        GoToWindow18();
    else
        GoToWindow71();
}

// The id follows the entry's place on the whole board, not in the visible list: the entry at board
// index 3 gets kFirstFinishAction + 3. The first match on goodsId wins, and 0 means the entry
// isn't on the board.
int32_t EntryProgressWindow::GetFinishActionId(const BoardSlotEntry& entry)
{
    System::ArrayOf<BoardSlotEntry>* board = SlotBoardMgr::get_Instance()->GetSlots();
    for (int32_t i = 0; i < board->GetLength(); ++i)
        if (board->At(i).goodsId == entry.goodsId)
            return kFirstFinishAction + i;
    return 0;
}

void EntryProgressWindow::PrepareFinishButton(const BoardSlotEntry& entry)
{
    currentEntry = entry;
    finishActionId = GetFinishActionId(entry);
    finishCost = 0;
    // Cleared before the price is requested, so the gauge button does nothing until
    // OnFinishPriceKnown has stored a cost.
    finishBound = false;
    auto* known = static_cast<IdsCallback*>(
        System::Delegate::Of<&EntryProgressWindow::OnFinishPriceKnown>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(finishActionId, known, false, 0);
}

void EntryProgressWindow::OnFinishPriceKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    finishCost = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(finishActionId));
    finishBound = true;
}

void EntryProgressWindow::OnGaugeButton()
{
    if (!finishBound || ShowBagFullDialog())
        return;
    // A cost of 0 is handled like a full gauge: the message appears and no price dialog opens.
    if (GaugeFull || finishCost == 0)
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kFullLabel));
        return;
    }
    ShowPriceDialog(kFinishTitle, TextUtil::GetText(kFinishText), kFinishPriceIcon, static_cast<int32_t>(finishCost), finishActionId,
                    static_cast<DialogCallback*>(System::Delegate::Of<&EntryProgressWindow::OnFinishConfirmed>(
                        Runtime::ClassOf<DialogCallback>(), this)));
}

void EntryProgressWindow::OnFinishConfirmed(System::Object*, int32_t actionId)
{
    RequestFinish(actionId);
}

// Asks for the price again after the confirmation, so that the amount held is compared with the
// price as it stands when paying.
void EntryProgressWindow::RequestFinish(int32_t actionId)
{
    finishActionId = actionId;
    auto* checked = static_cast<IdsCallback*>(
        System::Delegate::Of<&EntryProgressWindow::OnFinishPriceChecked>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(actionId, checked, false, 0);
}

void EntryProgressWindow::OnFinishPriceChecked(bool ok, System::ArrayOf<int32_t>* ids)
{
    // An answer for another action is dropped, since finishActionId may have changed while the
    // request was under way.
    if (!ok || ids == nullptr || ids->GetLength() == 0 || ids->At(0) != finishActionId)
        return;
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    // An amount equal to the cost is enough: 50 held against a cost of 50 goes on to Perform,
    // while 49 opens the dialog that leads to the shop. The amount is widened to a signed 64-bit
    // value for the comparison.
    if (static_cast<int64_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(1)) < paid->GetCostAmount(finishActionId))
    {
        auto* toShop = static_cast<DialogCallback*>(
            System::Delegate::Of<&EntryProgressWindow::OnShortageChoice>(Runtime::ClassOf<DialogCallback>(), this));
        PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kShortTitle), TextUtil::GetText(kShortText),
                                                         nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(), toShop, 0,
                                                         TextUtil::GetText(kShortLabel), kDialogStyle);
        return;
    }
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&EntryProgressWindow::OnProgressActionDone>(Runtime::ClassOf<ActionCallback>(), this));
    paid->Perform(finishActionId, done, 0);
}

// The window is refreshed whether or not the action succeeded, so it shows the board's state in
// both cases.
void EntryProgressWindow::OnProgressActionDone(bool, int32_t)
{
    SlotBoardMgr::RefreshWindow12();
}

void EntryProgressWindow::OnShortageChoice(System::Object*, int32_t)
{
    if (UIMgr* ui = UIMgr::get_Instance())
        ui->OpenWindow(kShopWindow, System::ArrayOf<int32_t>::New(0));
}

// Goes back to the main window before PickMgr shows window 18, so that window 18 isn't opened on
// top of this one.
void EntryProgressWindow::GoToWindow18()
{
    if (UIMgr* ui = UIMgr::get_Instance())
        ui->BackTo(kMainWindow);
    PickMgr::get_Instance()->ShowWindow18WithValue(0);
}

void EntryProgressWindow::GoToWindow71()
{
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}

void EntryProgressWindow::RegisterClass(Runtime::ClassBuilder<EntryProgressWindow>& builder)
{
    builder.Method<&EntryProgressWindow::Update>("Update");
    // Update starts TickCountdowns by its name through InvokeRepeating, so this string has to
    // match the one used there.
    builder.Method<&EntryProgressWindow::TickCountdowns>("TickCountdowns");
    builder.Method<&EntryProgressWindow::OnDestroy>("OnDestroy");
    builder.Field("gaugeLabel", &EntryProgressWindow::gaugeLabel);
    builder.Field("descriptionText", &EntryProgressWindow::descriptionText);
    builder.Field("nameText", &EntryProgressWindow::nameText);
    builder.Field("countdownText", &EntryProgressWindow::countdownText);
    builder.Field("mode", &EntryProgressWindow::mode);
    // The widgets are declared last.
    RegisterWidgetFields(builder);
}

// Can be called repeatedly, as only the first call registers anything. The flag is set before the
// work, so a nested call returns at once.
void RegisterEntryProgressWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterSlotBoardClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<MaterialSlotView>(game, "", "MaterialSlotView");
    Runtime::RegisterClass<EntryProgressWindow, WindowBase>(game, "", "EntryProgressWindow");
    Runtime::RegisterClass<ProgressItemView, NuvraEngine::MonoBehaviour>(game, "", "ProgressItemView");
    Runtime::RegisterClass<SlotItemView, NuvraEngine::MonoBehaviour>(game, "", "SlotItemView");
    // Gives CharacterSlotMgr the function that shows its slots in this window; EnterMode asks that
    // manager for the slots in mode 2.
    CharacterSlotMgr::SetSlotViewRefresh(&EntryProgressWindow::ShowCharacterSlots);
}
