/*
 * Runs the window in which an entry is upgraded, while the upgrade's state stays in
 * EntryUpgradeMgr. Control arrives in two ways: clicks go to the mode handler chosen by the first
 * show argument, and the manager's RefineChange events switch buttons, set the label and deliver
 * results. A result with code 1 plays a tween sequence that refreshes the panels in steps; other
 * codes refresh them at once. Widgets are found by name and may be missing, so they are tested
 * before use. Flags such as the send flag and the repeat are shared with the manager, so their
 * changes here affect its next request.
 */
#include "game/features/entryupgrade/views/ItemRefineWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/RefineCostPanel.h"
#include "game/features/entryupgrade/views/RefineItemPanel.h"
#include "game/features/entryupgrade/views/RefineListItem.h"
#include "game/features/entryupgrade/views/RefineModeOne.h"
#include "game/features/entryupgrade/views/RefineTabPanel.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>

namespace
{
using RefineText = NuvraEngine::UI::Text;
using RefineButton = NuvraEngine::UI::Button;

// Uses the engine's own conversion to bool instead of comparing the pointer with null. Widgets in
// this file go through this test before they are touched.
template <class T>
bool RefinePresent(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* RefineUtf8(const char* text)
{
    return System::String::NewUtf8(text);
}

void RefineNumber(RefineText* text, uint32_t value)
{
    if (RefinePresent(text))
        text->set_text(RefineUtf8(std::to_string(value).c_str()));
}

// Binds a click to a member function given as template argument. Old listeners are removed first,
// so binding the same button twice still gives one call per click; listeners added elsewhere
// before this are lost as well. A missing button is skipped.
template <void (ItemRefineWindow::*Handler)()>
void RefineClick(NuvraEngine::GameObject* root, const char* name, ItemRefineWindow* window)
{
    RefineButton* button = FindChildComponent<RefineButton>(root, RefineUtf8(name));
    if (!RefinePresent(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window)));
}

using ScaleTweens = System::Collections::Generic::List<DG::Tweening::Tween*>;

// Makes a tween callback bound to the window, so a sequence that still holds one calls into this
// window when its time comes.
template <void (ItemRefineWindow::*Step)()>
DG::Tweening::TweenCallback* RefineStep(ItemRefineWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Step>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}

EntryUpgradeMgr* Refine()
{
    return EntryUpgradeMgr::get_Instance();
}
} // namespace

System::String* ItemRefineWindow::GetWindowName()
{
    return RefineUtf8(kName);
}

// Must run before the widgets are used. The panels are created here and look up their own widgets
// under the same object.
void ItemRefineWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    const auto button = [self](const char* name) { return FindChildComponent<RefineButton>(self, RefineUtf8(name)); };
    const auto text = [self](const char* name) { return FindChildComponent<RefineText>(self, RefineUtf8(name)); };
    itemPanel = Runtime::New<RefineItemPanel>();
    itemPanel->Bind(self);
    costPanel = Runtime::New<RefineCostPanel>();
    costPanel->Bind(self);
    // The repeat button is number 1 and the once button number 2 in the events and in ButtonAt,
    // followed by C, D and E as 3 to 5.
    repeatButton = button(kRepeatName);
    onceButton = button(kOnceName);
    buttonC = button(kButtonCName);
    buttonD = button(kButtonDName);
    buttonE = button(kButtonEName);
    stateText = text(kStateName);
    hintText = text(kHintName);
    counterAText = text(kCounterAName);
    counterBText = text(kCounterBName);
    counterCText = text(kCounterCName);
    // The anchor is replaced only when the child is found; otherwise the field keeps its earlier
    // value.
    if (NuvraEngine::GameObject* anchor = FindNamedChild(self, RefineUtf8(kEffectAnchorName)))
        effectAnchor = anchor;
    // The list on the named object or on its scroll content.
    if (NuvraEngine::GameObject* listObject = FindNamedChild(self, RefineUtf8(kListName)))
        list = listObject->GetComponentInChildren<LoopScrollList>();
    holderText = text(kHolderName);
    RefineClick<&ItemRefineWindow::CloseToMain>(self, kCloseName, this);
    RefineClick<&ItemRefineWindow::Back>(self, kBackName, this);
    RefineClick<&ItemRefineWindow::RefineOnce>(self, kOnceName, this);
    RefineClick<&ItemRefineWindow::RefineRepeat>(self, kRepeatName, this);
}

void ItemRefineWindow::OnInit()
{
    EntryUpgradeMgr::get_Instance()->Changes().AddListener(this);
    if (RefinePresent(list))
        list->EnsureInit();
}

// The change channel is a member of the manager, so a manager created anew would not know this
// window. The registration is therefore repeated at init, when the window becomes visible and when
// it is shown.
void ItemRefineWindow::OnVisible(bool visible)
{
    if (visible)
        EntryUpgradeMgr::get_Instance()->Changes().AddListener(this);
}

// The query channel is reached through a static function and needs no manager instance, so the
// window can listen from its construction on.
ItemRefineWindow::ItemRefineWindow()
{
    EntryUpgradeMgr::ShownQueries().AddListener(this);
}

// Gives null without a UI manager, and also when the window held under the id is of another class,
// since the dynamic_cast then fails.
ItemRefineWindow* ItemRefineWindow::Find()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    return dynamic_cast<ItemRefineWindow*>(UIMgr::get_Instance()->GetWindow(kWindowId));
}

void ItemRefineWindow::OnGameEvent(RefineShownQuery* query)
{
    // Several objects of this class may be listening. Only the one the UI manager holds answers;
    // the others leave the query untouched, so its default of false stands when none matches.
    if (query != nullptr && Find() == this)
        query->shown = IsShown();
}

void ItemRefineWindow::OnGameEvent(RefineChange change)
{
    // The same rule as for the query: a window the UI manager does not hold must not react, or one
    // result would be played more than once.
    if (Find() != this)
        return;
    switch (change.kind)
    {
    case RefineChange::Kind::Result:
        ShowResult(change.code);
        break;
    case RefineChange::Kind::Buttons:
        // The numbers are applied in the order of the event. SetButtonInteractable drops those
        // outside its range.
        for (uint8_t i = 0; i < change.count; ++i)
            SetButtonInteractable(change.buttons[i], change.on);
        break;
    case RefineChange::Kind::Label:
        ShowLabel(change.textId);
        break;
    case RefineChange::Kind::Reset:
        ResetWindow();
        break;
    case RefineChange::Kind::ResultEnd:
        EndResultDisplay();
        break;
    }
}

void ItemRefineWindow::OnDestroy()
{
    EntryUpgradeMgr::ShownQueries().RemoveListener(this);
    // The manager may already be gone when the window is destroyed, and its channel with it. The
    // static query channel above needs no such test.
    if (EntryUpgradeMgr::HasInstance())
        EntryUpgradeMgr::get_Instance()->Changes().RemoveListener(this);
}

void ItemRefineWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    EntryUpgradeMgr::get_Instance()->Changes().AddListener(this);
    auto* ids = System::ArrayOf<int32_t>::New(4);
    // The array length of 4 matches kActionIds, so the loop requests 20, 21, 22 and 23, although
    // GetActionId answers only 20 or 21.
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        ids->At(i) = EntryUpgradeMgr::kActionIds[i];
    PaidActionMgr::get_Instance()->RequestMany(ids, nullptr, false, System::ArrayOf<uint16_t>::New(0));
    ShowWithMode(args);
}

// Null or empty arguments mean mode 0. Only kModeOne has a handler; in any other mode the handler
// stays null and the four button clicks do nothing.
void ItemRefineWindow::ShowWithMode(System::ArrayOf<int32_t>* args)
{
    const int32_t mode = args != nullptr && args->GetLength() > 0 ? args->At(0) : 0;
    Refine()->SetMode(mode);
    // Cleared first, so that the handler of an earlier show does not stay active in a mode without
    // one.
    handler = nullptr;
    if (mode == kModeOne)
    {
        // The slot keeps the handler object over later shows, so it is created once for each
        // window and only activated again.
        if (handlerSlot == nullptr)
            handlerSlot = Runtime::New<RefineModeOne>(this);
        handler = handlerSlot;
    }
    // The list gets its line count from the entries the manager holds at this moment, before the
    // handler prepares.
    SetupList();
    if (RefineModeHandler* current = GetHandler())
        current->Prepare();
}

void ItemRefineWindow::CloseToMain()
{
    if (RefineModeHandler* current = GetHandler())
        current->CloseToMain();
}

void ItemRefineWindow::Back()
{
    if (RefineModeHandler* current = GetHandler())
        current->Back();
}

void ItemRefineWindow::RefineOnce()
{
    if (RefineModeHandler* current = GetHandler())
        current->RefineOnce();
}

void ItemRefineWindow::RefineRepeat()
{
    if (RefineModeHandler* current = GetHandler())
        current->RefineRepeat();
}

// Changes nothing during a repeat or when the next level has no second cost. When that cost cannot
// be paid, only the shortage tip appears and both flags keep their values.
void ItemRefineWindow::ToggleOption()
{
    EntryUpgradeMgr* upgrade = Refine();
    if (upgrade->GetRepeating() || upgrade->GetSecondCost() == 0)
        return;
    if (!upgrade->CanPaySecondCost())
    {
        RewardPromptUtil::ShowNotEnoughResource(kOptionShortageKind, 0);
        return;
    }
    upgrade->SetSendFlag(!upgrade->GetSendFlag());
    upgrade->SetNeedsSecondCost(!upgrade->GetNeedsSecondCost());
    if (costPanel != nullptr)
        costPanel->ShowOptionMark();
}

// First has the value 1, so GetActionId answers 20 from here on. The choice lives in the manager,
// and the tabs are redrawn from it.
void ItemRefineWindow::SelectTabOne()
{
    Refine()->SetMaterial(UpgradeMaterial::First);
    if (costPanel != nullptr)
        costPanel->RefreshTabs();
}

// Second has the value 0, which makes GetActionId answer 21.
void ItemRefineWindow::SelectTabZero()
{
    Refine()->SetMaterial(UpgradeMaterial::Second);
    if (costPanel != nullptr)
        costPanel->RefreshTabs();
}

// The cast is unchecked. It relies on the field holding either null or a RefineModeHandler, as
// ShowWithMode assigns it.
RefineModeHandler* ItemRefineWindow::GetHandler() const
{
    return static_cast<RefineModeHandler*>(handler);
}

RefineButton* ItemRefineWindow::ButtonAt(int32_t button) const
{
    switch (button)
    {
    case 1:
        return repeatButton;
    case 2:
        return onceButton;
    case 3:
        return buttonC;
    case 4:
        return buttonD;
    case 5:
        return buttonE;
    default:
        return nullptr;
    }
}

void ItemRefineWindow::SetButtonInteractable(int32_t button, bool interactable)
{
    if (button < 1 || button > kButtonCount)
        return;
    // The state is stored even when the widget is missing, so IsButtonInteractable answers from
    // this array and not from the widget. Numbers start at 1: button 5 is kept at index 4.
    buttons[button - 1] = interactable;
    if (RefineButton* widget = ButtonAt(button); RefinePresent(widget))
        widget->set_interactable(interactable);
}

bool ItemRefineWindow::IsButtonInteractable(int32_t button) const
{
    return button >= 1 && button <= kButtonCount && buttons[button - 1];
}

void ItemRefineWindow::SetStateText(uint32_t textId)
{
    // The id is remembered before the widget test, so the current label is known even without a
    // text widget.
    labelText = textId;
    if (RefinePresent(stateText))
        stateText->set_text(TextUtil::GetText(textId));
}

void ItemRefineWindow::SetHintText(uint32_t textId)
{
    if (RefinePresent(hintText))
        hintText->set_text(TextUtil::GetText(textId));
}

// Any counter other than 0 and 1 gives the third text.
RefineText* ItemRefineWindow::GetCounterText(int32_t counter) const
{
    return counter == 0 ? counterAText : counter == 1 ? counterBText : counterCText;
}

void ItemRefineWindow::ShowCounters()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    RefineNumber(counterAText, player->GetProgressValue());
    RefineNumber(counterBText, player->GetResourceAmount(kCounterBKind));
    RefineNumber(counterCText, player->GetSecondProgressValue());
}

void ItemRefineWindow::ShowHolder(uint8_t holder)
{
    if (!RefinePresent(holderText))
        return;
    // Tested before the unit row is read, because such a value is a marker for an unassigned entry
    // and not the index of a unit.
    if (holder >= kNoHolder)
    {
        holderText->set_text(TextUtil::GetEmptyText());
        return;
    }
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint16_t id = player->GetUnitRow(holder).dataId;
    // Ids up to the bound are the player's own character and show the player's name; higher ids
    // take the name text of their linked record.
    System::String* name = id <= kOwnCharacterBound
                               ? player->GetName()
                               : TextUtil::GetText(LineupTables::get_Instance()->GetLinkedRecord(id).nameTextId);
    holderText->set_text(System::StringFormatter::Format(TextUtil::GetText(kHolderText), {name}));
}

// Withdraws the option once it can no longer apply: the next level has no second cost, or the
// player cannot pay it. Otherwise an upgrade would go out with a send flag left from an earlier
// level. The mark is redrawn only when the flag really changes.
void ItemRefineWindow::CheckOption()
{
    EntryUpgradeMgr* upgrade = Refine();
    if (upgrade->CanPaySecondCost() && upgrade->GetSecondCost() != 0)
        return;
    if (!upgrade->GetSendFlag())
        return;
    upgrade->SetSendFlag(false);
    if (costPanel != nullptr)
        costPanel->ShowOptionMark();
}

// The refresh after a finished result. Unlike RefreshAll it leaves out the item panel, which
// PlayResult or its sequence has already refreshed, and the holder line, which is not redrawn
// here.
void ItemRefineWindow::RefreshAfterStep()
{
    // Comes first, because the costs read below depend on the selected entry, which is looked up
    // by slot in the refiltered entries.
    Refine()->Refilter();
    ShowCounters();
    if (costPanel != nullptr)
        costPanel->RefreshAll();
    CheckOption();
    SetButtonCEnabled(Refine()->GetSecondCost() != 0);
}

void ItemRefineWindow::RefreshAll()
{
    Refine()->Refilter();
    ShowCounters();
    if (itemPanel != nullptr)
        itemPanel->Refresh();
    if (costPanel != nullptr)
        costPanel->RefreshAll();
    CheckOption();
    SetButtonCEnabled(Refine()->GetSecondCost() != 0);
    // GetSelected gives the empty record when the slot matches nothing, so no null test is needed.
    ShowHolder(Refine()->GetSelected()->get_HolderIndex());
}

void ItemRefineWindow::SelectChanged()
{
    CheckOption();
    RefreshList();
    RefreshAll();
}

void ItemRefineWindow::SelectEntry(int32_t index)
{
    TableEntryRecord* record = nullptr;
    // The list shows at least kMinimumLines lines, so a click may hit a line without an entry. It
    // is ignored and a running repeat goes on.
    if (!Refine()->TryGetAt(index, record))
        return;
    // The record is fetched before this call, because StopRunning refilters the entries and the
    // index could then mean another one. StopRunning also refreshes the window for the old slot;
    // the new slot is set after it and refreshed by SelectChanged.
    StopRunning();
    Refine()->SetSelectedSlot(record->get_SlotId());
    SelectChanged();
}

void ItemRefineWindow::RefreshList()
{
    if (RefinePresent(list))
        list->RefreshItems();
}

void ItemRefineWindow::ScrollTo(int32_t line)
{
    if (!RefinePresent(list))
        return;
    list->ScrollToLine(line);
    list->RefreshItems();
}

void ItemRefineWindow::SetupList()
{
    if (!RefinePresent(list))
        return;
    // Pads a short list with empty lines up to the minimum. With more entries than that, the entry
    // count decides.
    list->SetLineCount(std::max(kMinimumLines, Refine()->GetCount()));
    list->RefreshItems();
}

// Marks a plain, unpriced repeat by clearing the paid mode. The loop starts at 2, so the repeat
// button stays usable while the others are locked.
void ItemRefineWindow::EnterRunning()
{
    Refine()->SetRepeating(true);
    Refine()->SetPaidMode(false);
    SetStateText(kRunningLabelText);
    for (int32_t button = 2; button <= kButtonCount; ++button)
        SetButtonInteractable(button, false);
}

// Button 1 is left out as in EnterRunning, because a run does not lock it. The send flag is kept
// here; only CheckOption, reached through SelectChanged, may clear it.
void ItemRefineWindow::StopRunning()
{
    Refine()->SetRepeating(false);
    Refine()->SetNeedsSecondCost(false);
    SetStateText(kIdleLabelText);
    for (int32_t button = 2; button <= kButtonCount; ++button)
        SetButtonInteractable(button, true);
    SelectChanged();
}

// Starts at button 1, unlike StopRunning, because a single priced upgrade locks that button too.
// Repeating and the paid mode are not touched, so whoever ends a repeat must clear them
// separately.
void ItemRefineWindow::ResetIdle()
{
    SetStateText(kIdleLabelText);
    for (int32_t button = 1; button <= kButtonCount; ++button)
        SetButtonInteractable(button, true);
    Refine()->SetNeedsSecondCost(false);
    ++resets;
}

void ItemRefineWindow::ResetOptions()
{
    // Both flags are cleared before the panels refresh, so the cost panel draws from the cleared
    // state. The entries are not refiltered here.
    Refine()->SetSendFlag(false);
    Refine()->SetNeedsSecondCost(false);
    ShowCounters();
    if (itemPanel != nullptr)
        itemPanel->Refresh();
    if (costPanel != nullptr)
        costPanel->Refresh();
    SetButtonCEnabled(Refine()->GetSecondCost() != 0);
    ShowHolder(Refine()->GetSelected()->get_HolderIndex());
}

void ItemRefineWindow::ResetScale()
{
    // The highlight's tweens would write their scales after this.
    if (auto* tweens = static_cast<ScaleTweens*>(scaleTweens))
    {
        // Killing without completing leaves each text at whatever scale it had reached; the item
        // panel then sets the scale back to 1.
        for (int32_t i = 0; i < tweens->GetCount(); ++i)
            tweens->Get(i)->Kill(false);
        tweens->Clear();
    }
    if (itemPanel != nullptr)
        itemPanel->ResetScale();
}

// Starts one tween for each visible value text and only appends to the list, so the growing and
// the shrinking tweens of a highlight gather there until ResetScale kills and clears them.
void ItemRefineWindow::ScaleValues(float scale)
{
    if (itemPanel == nullptr)
        return;
    if (scaleTweens == nullptr)
        scaleTweens = Runtime::New<ScaleTweens>();
    auto* tweens = static_cast<ScaleTweens*>(scaleTweens);
    for (int32_t row = 0; row < RefineItemPanel::kRowCount; ++row)
    {
        RefineText* value = itemPanel->GetCell(1, row);
        // Texts that are missing or switched off have nothing to animate.
        if (!RefinePresent(value) || !value->get_gameObject()->get_activeSelf())
            continue;
        tweens->Add(TweenShortcuts::DOScale(value->get_transform(), NuvraEngine::Vector3{scale, scale, scale}, kScaleSeconds));
    }
}

void ItemRefineWindow::RefreshItemPanel()
{
    if (itemPanel != nullptr)
        itemPanel->Refresh();
}

// Without the highlight all parts are refreshed at once. With it, the refresh is spread over a
// sequence, so the old values grow first, change while they are large and then shrink.
void ItemRefineWindow::PlayResult(bool highlight)
{
    if (!highlight)
    {
        RefreshItemPanel();
        RefreshList();
        RefreshAfterStep();
        return;
    }
    EntryUpgradeMgr* upgrade = Refine();
    // A highlight still running (the next result of a run came first) ends where it is.
    if (DG::Tweening::Tween* running = upgrade->GetRunningTween())
        running->Kill(false);
    ResetScale();
    // Lets Close know that a display is running and has to be ended by an event, since killing the
    // tween does not call OnSequenceDone.
    upgrade->SetEffectShown(true);
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    upgrade->SetRunningTween(sequence);
    sequence->OnComplete(RefineStep<&ItemRefineWindow::OnSequenceDone>(this));
    sequence->InsertCallback(0.0f, RefineStep<&ItemRefineWindow::GrowValues>(this));
    // This is the moment at which the texts change to the new level, after they have grown and
    // been held for a while.
    sequence->InsertCallback(kScaleSeconds + kHoldSeconds, RefineStep<&ItemRefineWindow::RefreshItemPanel>(this));
    sequence->InsertCallback(kScaleSeconds + 2 * kHoldSeconds, RefineStep<&ItemRefineWindow::ShrinkValues>(this));
    // Callbacks take no time themselves, so this interval leaves room for the shrinking tweens. If
    // scaling took 0.2 seconds and a hold 0.3, the callbacks would come at 0, 0.5 and 0.8, and the
    // sequence would end at 1.0, together with the shrinking.
    sequence->AppendInterval(kScaleSeconds);
}

void ItemRefineWindow::OnSequenceDone()
{
    EntryUpgradeMgr* upgrade = Refine();
    // The finished tween is forgotten first, so that a later Close or the next result does not try
    // to kill it.
    upgrade->SetRunningTween(nullptr);
    upgrade->SetEffectShown(false);
    // The shrinking tweens end with the sequence; the scale is left exactly at 1.
    ResetScale();
    // The item panel is not refreshed again, as the sequence did so halfway through.
    RefreshList();
    RefreshAfterStep();
}

void ItemRefineWindow::ShowResult(uint8_t code)
{
    resultCode = code;
    ++resultsShown;
    // Only code 1 is highlighted; every other code refreshes the window immediately.
    PlayResult(code == 1);
}

// The member functions bound by RefineClick and RefineStep are all registered here by name. The
// plain bookkeeping, such as the button states and the result counter, is not registered.
void ItemRefineWindow::RegisterClass(Runtime::ClassBuilder<ItemRefineWindow>& builder)
{
    builder.Method<&ItemRefineWindow::OnDestroy>("OnDestroy");
    builder.Field("itemPanel", &ItemRefineWindow::itemPanel);
    builder.Field("costPanel", &ItemRefineWindow::costPanel);
    builder.Field("repeatButton", &ItemRefineWindow::repeatButton);
    builder.Field("onceButton", &ItemRefineWindow::onceButton);
    builder.Field("buttonC", &ItemRefineWindow::buttonC);
    builder.Field("buttonD", &ItemRefineWindow::buttonD);
    builder.Field("buttonE", &ItemRefineWindow::buttonE);
    builder.Field("stateText", &ItemRefineWindow::stateText);
    builder.Field("hintText", &ItemRefineWindow::hintText);
    builder.Field("counterAText", &ItemRefineWindow::counterAText);
    builder.Field("counterBText", &ItemRefineWindow::counterBText);
    builder.Field("counterCText", &ItemRefineWindow::counterCText);
    builder.Field("effectAnchor", &ItemRefineWindow::effectAnchor);
    builder.Field("list", &ItemRefineWindow::list);
    builder.Field("holderText", &ItemRefineWindow::holderText);
    builder.Field("handler", &ItemRefineWindow::handler);
    builder.Field("handlerSlot", &ItemRefineWindow::handlerSlot);
    builder.Field("scaleTweens", &ItemRefineWindow::scaleTweens);
    builder.Field("labelText", &ItemRefineWindow::labelText);
    builder.Method<&ItemRefineWindow::CloseToMain>("CloseToMain");
    builder.Method<&ItemRefineWindow::Back>("Back");
    builder.Method<&ItemRefineWindow::RefineOnce>("RefineOnce");
    builder.Method<&ItemRefineWindow::RefineRepeat>("RefineRepeat");
    builder.Method<&ItemRefineWindow::ToggleOption>("ToggleOption");
    builder.Method<&ItemRefineWindow::SelectTabOne>("SelectTabOne");
    builder.Method<&ItemRefineWindow::SelectTabZero>("SelectTabZero");
    builder.Method<&ItemRefineWindow::OnSequenceDone>("OnSequenceDone");
    builder.Method<&ItemRefineWindow::GrowValues>("GrowValues");
    builder.Method<&ItemRefineWindow::ShrinkValues>("ShrinkValues");
    builder.Method<&ItemRefineWindow::RefreshItemPanel>("RefreshItemPanel");
}

void RegisterItemRefineWindowClasses()
{
    static bool s_Registered = false;
    // The flag is set before the work starts, so a repeated or nested call returns without
    // registering the classes a second time.
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemRefineWindow, WindowBase>(game, "", "ItemRefineWindow");
    // The panels and the mode handler are created with Runtime::New by the window, so their
    // classes are registered together with it.
    Runtime::RegisterClass<RefineModeOne, System::Object>(game, "", "RefineModeOne");
    Runtime::RegisterClass<RefineTabPanel, System::Object>(game, "", "RefineTabPanel");
    Runtime::RegisterClass<RefineCostPanel, System::Object>(game, "", "RefineCostPanel");
    Runtime::RegisterClass<RefineItemPanel, System::Object>(game, "", "RefineItemPanel");
    Runtime::RegisterClass<RefineListItem, NuvraEngine::MonoBehaviour>(game, "", "RefineListItem");
}
