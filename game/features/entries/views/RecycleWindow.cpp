/*
 * Runs window 18, whose kind, kept in PickMgr's OpenMode, picks one of two screens. For kind 1 the
 * window itself fills the list and the tray from EntryListMgr and the player's rows; for kind 2 it
 * passes lines, tabs and buttons to the current page. Selected units are held twice, as flags in
 * marks and as an ordered array in selection, and SyncSelection brings the array in line with the
 * flags. An automatic upgrade plays passes on copies in Update and sends one request at its end. A
 * sent upgrade blocks the next one until HandleCode clears requestPending.
 */
#include "game/features/entries/views/RecycleWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/ItemRecyclePage.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/entries/views/UnitRecyclePage.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/tween/Ease.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Goes through the engine's own conversion to bool instead of a plain pointer test; the helpers
// below use it so that a widget that fails it is passed over.
template <class T>
bool RecycleLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

PlayerDataMgr* RecyclePlayer()
{
    return PlayerDataMgr::get_Instance();
}
// The slots both arrays reach; one warning when their lengths differ.
int32_t RecycleCommonLength(int32_t slots, int32_t values)
{
    if (slots != values)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(RecycleWindow::kShortArrayWarning));
    // With three slots and two values only slots 0 and 1 are written, and the third keeps what it
    // showed.
    return std::min(slots, values);
}

void RecycleLabel(NuvraEngine::UI::Text* label, System::String* text)
{
    if (RecycleLive(label))
        label->set_text(text);
}

// Takes 64 bits so that unsigned 32-bit sums and held amounts print without turning negative.
void RecycleNumber(NuvraEngine::UI::Text* label, int64_t value)
{
    RecycleLabel(label, System::String::NewUtf8(std::to_string(value).c_str()));
}

void RecycleShow(NuvraEngine::GameObject* object, bool active)
{
    if (RecycleLive(object))
        object->SetActive(active);
}

void RecycleIcon(NuvraEngine::UI::Image* image, uint16_t itemId)
{
    if (RecycleLive(image))
        image->set_overrideSprite(GameUtil::GetItemIconSprite(itemId));
}
} // namespace

void TabSlotWidgets::RegisterClass(Runtime::ClassBuilder<TabSlotWidgets>& builder)
{
    builder.Field("unused0", &TabSlotWidgets::unused0, Runtime::kFieldPublic);
    builder.Field("root", &TabSlotWidgets::root, Runtime::kFieldPublic);
    builder.Field("unused2", &TabSlotWidgets::unused2, Runtime::kFieldPublic);
    builder.Field("label", &TabSlotWidgets::label, Runtime::kFieldPublic);
}

void IconSlotWidgets::RegisterClass(Runtime::ClassBuilder<IconSlotWidgets>& builder)
{
    builder.Field("root", &IconSlotWidgets::root, Runtime::kFieldPublic);
    builder.Field("icon", &IconSlotWidgets::icon, Runtime::kFieldPublic);
    builder.Field("amount", &IconSlotWidgets::amount, Runtime::kFieldPublic);
}

// The default currency pair, used for the result and header icons in upgrade mode. Index 0 goes to
// icon A and index 1 to icon B, so the order matters.
RecycleWindow::RecycleWindow() : currencyItemIds(System::ArrayOf<uint16_t>::New(2))
{
    currencyItemIds->At(0) = 16;
    currencyItemIds->At(1) = 3;
}

void RecycleCellWidgets::RegisterClass(Runtime::ClassBuilder<RecycleCellWidgets>& builder)
{
    builder.Field("nameText", &RecycleCellWidgets::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &RecycleCellWidgets::levelText, Runtime::kFieldPublic);
    builder.Field("unitIcon", &RecycleCellWidgets::unitIcon, Runtime::kFieldPublic);
    builder.Field("toggleButton", &RecycleCellWidgets::toggleButton, Runtime::kFieldPublic);
    builder.Field("detailButton", &RecycleCellWidgets::detailButton, Runtime::kFieldPublic);
    builder.Field("unused5", &RecycleCellWidgets::unused5, Runtime::kFieldPublic);
    builder.Field("frameImage", &RecycleCellWidgets::frameImage, Runtime::kFieldPublic);
    builder.Field("cellRoot", &RecycleCellWidgets::cellRoot, Runtime::kFieldPublic);
    builder.Field("tint", &RecycleCellWidgets::tint, Runtime::kFieldPublic);
    builder.Field("starImage", &RecycleCellWidgets::starImage, Runtime::kFieldPublic);
    builder.Field("abilityMarker", &RecycleCellWidgets::abilityMarker, Runtime::kFieldPublic);
    builder.Field("shownMark", &RecycleCellWidgets::shownMark, Runtime::kFieldPublic);
}

void RecycleTraySlot::RegisterClass(Runtime::ClassBuilder<RecycleTraySlot>& builder)
{
    builder.Field("slotButton", &RecycleTraySlot::slotButton, Runtime::kFieldPublic);
    builder.Field("firstText", &RecycleTraySlot::firstText, Runtime::kFieldPublic);
    builder.Field("levelText", &RecycleTraySlot::levelText, Runtime::kFieldPublic);
    builder.Field("unitIcon", &RecycleTraySlot::unitIcon, Runtime::kFieldPublic);
    builder.Field("frameImage", &RecycleTraySlot::frameImage, Runtime::kFieldPublic);
    builder.Field("slotBase", &RecycleTraySlot::slotBase, Runtime::kFieldPublic);
    builder.Field("abilityMarker", &RecycleTraySlot::abilityMarker, Runtime::kFieldPublic);
    builder.Field("highlight", &RecycleTraySlot::highlight, Runtime::kFieldPublic);
    builder.Field("starImage", &RecycleTraySlot::starImage, Runtime::kFieldPublic);
    builder.Field("unused9", &RecycleTraySlot::unused9, Runtime::kFieldPublic);
}

// Each tap flips the state first and reports the new one: a closure bound with 0 reports selected
// on its first tap and deselected on its second. A refill of the cell replaces the closure with
// one that starts from the current mark.
void CellToggleClosure::Run()
{
    state ^= 1;
    if (RecycleLive(window))
        window->OnCellToggle(cellObject, state == 1);
}

void CellToggleClosure::RegisterClass(Runtime::ClassBuilder<CellToggleClosure>& builder)
{
    builder.Field("state", &CellToggleClosure::state, Runtime::kFieldPublic);
    builder.Field("cellObject", &CellToggleClosure::cellObject, Runtime::kFieldPublic);
    builder.Field("window", &CellToggleClosure::window, Runtime::kFieldPublic);
    builder.Method<&CellToggleClosure::Run>("Run");
}

// The unit was stored when the slot was filled, so the tap acts on the unit shown then, whatever
// the tray cursor has done since.
void TraySlotClosure::Run()
{
    if (RecycleLive(window))
        window->OnTraySlotClick(unit);
}

void TraySlotClosure::RegisterClass(Runtime::ClassBuilder<TraySlotClosure>& builder)
{
    builder.Field("unit", &TraySlotClosure::unit, Runtime::kFieldPublic);
    builder.Field("window", &TraySlotClosure::window, Runtime::kFieldPublic);
    builder.Method<&TraySlotClosure::Run>("Run");
}

// The current page decides who fills the line: none means the upgrade or release list, which the
// window draws itself. A page that does not fill cells leaves the line as it was.
void RecycleCellLine::Fill(int32_t index)
{
    RecycleWindow* window = EntryWindow18();
    if (window == nullptr)
        return;
    if (window->GetCurrentPage() == nullptr)
        window->FillCell(index, cell);
    else if (auto* filler = dynamic_cast<IRecycleCellFiller*>(window->GetCurrentPage()))
        filler->FillCell(index, cell);
}

void RecycleCellLine::RegisterClass(Runtime::ClassBuilder<RecycleCellLine>& builder)
{
    builder.Field("cell", &RecycleCellLine::cell, Runtime::kFieldPublic);
    builder.Implements<IListItem>();
}

// The array has kTrayPerLine slots because FillTrayLine works out a slot's place as line times
// kTrayPerLine plus its index; another length would make lines overlap or leave gaps.
RecycleTrayLine::RecycleTrayLine() : slots(System::ArrayOf<RecycleTraySlot>::New(RecycleWindow::kTrayPerLine)) {}

void RecycleTrayLine::Fill(int32_t index)
{
    RecycleWindow* window = EntryWindow18();
    if (window == nullptr)
        return;
    if (window->GetCurrentPage() == nullptr)
        window->FillTrayLine(index, slots);
    else if (auto* filler = dynamic_cast<IRecycleTrayFiller*>(window->GetCurrentPage()))
        filler->FillTrayRow(index, slots);
}

void RecycleTrayLine::RegisterClass(Runtime::ClassBuilder<RecycleTrayLine>& builder)
{
    builder.Field("slots", &RecycleTrayLine::slots, Runtime::kFieldPublic);
    builder.Implements<IListItem>();
}

System::String* RecycleWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

// An id of 0 hides its tab and leaves the label alone; another id shows the tab with that text.
// Tabs beyond the shorter array are not touched.
void RecycleWindow::SetModeTabTexts(System::ArrayOf<int32_t>* textIds)
{
    if (tabSlots == nullptr || textIds == nullptr)
        return;
    const int32_t count = RecycleCommonLength(tabSlots->GetLength(), textIds->GetLength());
    for (int32_t i = 0; i < count; ++i)
    {
        const TabSlotWidgets& slot = tabSlots->At(i);
        const int32_t id = textIds->At(i);
        if (RecycleLive(slot.root))
            slot.root->get_gameObject()->SetActive(id != 0);
        if (id != 0)
            RecycleLabel(slot.label, TextUtil::GetText(static_cast<uint32_t>(id)));
    }
}

// Works like the tabs: item id 0 hides the whole slot and keeps its old icon, so 0 can't be used
// to clear an icon on a visible slot.
void RecycleWindow::SetIcons(System::ArrayOf<IconSlotWidgets>* slots, System::ArrayOf<uint16_t>* itemIds)
{
    if (slots == nullptr || itemIds == nullptr)
        return;
    const int32_t count = RecycleCommonLength(slots->GetLength(), itemIds->GetLength());
    for (int32_t i = 0; i < count; ++i)
    {
        const IconSlotWidgets& slot = slots->At(i);
        const uint16_t id = itemIds->At(i);
        RecycleShow(slot.root, id != 0);
        if (id != 0)
            RecycleIcon(slot.icon, id);
    }
}

void RecycleWindow::SetCurrencyValues(System::ArrayOf<int32_t>* values)
{
    if (currencySlots == nullptr || values == nullptr)
        return;
    const int32_t count = RecycleCommonLength(currencySlots->GetLength(), values->GetLength());
    for (int32_t i = 0; i < count; ++i)
        RecycleNumber(currencySlots->At(i).amount, values->At(i));
}

void RecycleWindow::SetResultIcons(System::ArrayOf<uint16_t>* itemIds)
{
    if (itemIds == nullptr)
        return;
    // The two result icons are separate fields, not an array, so 2 stands in as the slot count; an
    // array of another length gives the warning.
    const int32_t count = RecycleCommonLength(2, itemIds->GetLength());
    if (count > 0)
        RecycleIcon(resultIconA, itemIds->At(0));
    if (count > 1)
        RecycleIcon(resultIconB, itemIds->At(1));
}

void RecycleWindow::SetTotals(int32_t a, int32_t b)
{
    RecycleNumber(totalAText, a);
    RecycleNumber(totalBText, b);
}

// Each bit shows or hides one object, lowest bit first. Mask 5 is 1 + 4, so objects 1 and 3 are
// shown and 2 is hidden; mask 2 shows only object 2.
void RecycleWindow::ShowButtons(int32_t mask)
{
    RecycleShow(buttonObject1, (mask & 1) != 0);
    RecycleShow(buttonObject2, (mask & 2) != 0);
    RecycleShow(buttonObject3, (mask & 4) != 0);
}

void RecycleWindow::SetTitleText(int32_t id)
{
    RecycleLabel(titleText, TextUtil::GetText(static_cast<uint32_t>(id)));
}

void RecycleWindow::SetTitle2Text(int32_t id)
{
    RecycleLabel(title2Text, TextUtil::GetText(static_cast<uint32_t>(id)));
}

void RecycleWindow::SetTitle3Text(int32_t id)
{
    RecycleLabel(title3Text, TextUtil::GetText(static_cast<uint32_t>(id)));
}

void RecycleWindow::SetButtonTexts(int32_t a, int32_t b)
{
    RecycleLabel(buttonBText, TextUtil::GetText(static_cast<uint32_t>(b)));
    RecycleLabel(buttonAText, TextUtil::GetText(static_cast<uint32_t>(a)));
}

void RecycleWindow::SetHint(bool show, int32_t id)
{
    if (!RecycleLive(hintText))
        return;
    // Hiding leaves the old text in place; the id is looked up only when the hint is to be seen.
    hintText->set_enabled(show);
    if (show)
        hintText->set_text(TextUtil::GetText(static_cast<uint32_t>(id)));
}

void RecycleWindow::OnVisible(bool visible)
{
    // No request is queued for a window that is gone.
    if (!visible)
        AbandonAutoUpgrade();
}

// Both lists are initialised here, ahead of the line counts and refreshes that later calls give
// them.
void RecycleWindow::OnInit()
{
    if (RecycleLive(cellList))
        cellList->EnsureInit();
    if (RecycleLive(tray))
        tray->EnsureInit();
}

// Expects the view kind first, and for kind 1 also a second value, which is required but not read
// here. Kinds other than 1 and 2 store the kind and clear the selection, then stop.
void RecycleWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args == nullptr || args->GetLength() < 1)
        Runtime::ThrowIndexOutOfRange("Window 18 is shown with its view kind.");
    const int32_t kind = args->At(0);
    if (kind == 1 && args->GetLength() < 2)
        Runtime::ThrowIndexOutOfRange("Window 18's list screen is shown with a second value.");
    // Stored before anything else is set up, since the button handlers and OnPageScreen read the
    // kind from PickMgr and not from the window.
    PickMgr::get_Instance()->OpenMode = kind;
    if (RecycleLive(showBehaviour))
        showBehaviour->set_enabled(false);
    if (RecycleLive(hintText))
        hintText->set_enabled(false);
    // Marks and selection outlive a closed window, so without this a reopened window would start
    // with the units of the last visit.
    ResetSelection();
    if (kind == 2)
    {
        // The request goes out and the page opens at once, without waiting for an answer.
        PaidActionMgr::get_Instance()->RequestOne(kPageAction, nullptr, false, 0);
        OpenPage();
        return;
    }
    if (kind != 1)
        return;
    ShowButtons(5);
    SetListMode(1);
    // Must come before EnterUpgradeMode, which refills both lists: with a page still set, the
    // lines would be handed to that page and not to this window.
    currentPage = nullptr;
    EnterUpgradeMode();
}

// Builds each page on first use and keeps it, so going back to a mode finds the same page object.
// Mode 2 has no page here: it only requests goods, and the current page stays as it is.
void RecycleWindow::OpenPage()
{
    const int32_t mode = PickMgr::get_Instance()->CurrentTab;
    if (mode == 0)
    {
        if (unitPage == nullptr)
            unitPage = Runtime::New<UnitRecyclePage>();
        currentPage = unitPage;
    }
    else if (mode == 1)
    {
        if (itemPage == nullptr)
            itemPage = Runtime::New<ItemRecyclePage>();
        currentPage = itemPage;
    }
    else if (mode == 2)
    {
        PickMgr::RequestShopGoods();
        return;
    }
    // A mode outside 0 to 2 reaches this point with the former page, which is then shown again;
    // without one there is nothing to open.
    if (currentPage == nullptr)
        return;
    currentPage->Show();
    if (auto* tabs = dynamic_cast<IRecycleModeTabs*>(currentPage))
        tabs->ShowModeTabTexts();
}

// Can be called with no window at hand: it finds window 18 itself and does nothing when the window
// is missing or shows its own list instead of a page.
void RecycleWindow::NotifyServerDone()
{
    RecycleWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, window) || window->currentPage == nullptr)
        return;
    window->currentPage->OnServerDone();
}

bool RecycleWindow::OnPageScreen() const
{
    return PickMgr::get_Instance()->OpenMode == 2;
}

// Hides the upgrade panel for kind 1 only, since the pages never raise it through this window's
// buttons. Other kinds than 1 and 2 ignore the tap.
void RecycleWindow::OnCloseClick()
{
    const int32_t kind = PickMgr::get_Instance()->OpenMode;
    if (kind == 1)
        HideUpgradePanel();
    if ((kind == 1 || kind == 2) && UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void RecycleWindow::OnBackClick()
{
    HideUpgradePanel();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

// On the upgrade screen this leads to the main screen, while on the page screen it is the page
// that decides how to leave. The pages' shared Back clears PickMgr's selection before going one
// window back.
void RecycleWindow::OnHomeClick()
{
    if (PickMgr::get_Instance()->OpenMode == 1)
    {
        HideUpgradePanel();
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->BackToMain();
        return;
    }
    PickMgr::get_Instance()->KeepListOnOpen = false;
    // Without a page no page operation runs.
    if (currentPage != nullptr)
        currentPage->Back();
}

void RecycleWindow::OnModeTabClick(NuvraEngine::GameObject* tab)
{
    if (!OnPageScreen() || currentPage == nullptr)
        return;
    if (auto* tabs = dynamic_cast<IRecycleModeTabs*>(currentPage))
        tabs->OnModeTabClick(tab);
}

void RecycleWindow::RefreshCellList()
{
    if (RecycleLive(cellList))
        cellList->RefreshItems();
}

void RecycleWindow::RefreshTray()
{
    if (RecycleLive(tray))
        tray->RefreshItems();
}

// The refresh follows the new count so that lines already on screen are filled again with current
// data.
void RecycleWindow::SetCellLineCount(int32_t lines)
{
    if (RecycleLive(cellList))
        cellList->SetLineCount(lines);
    RefreshCellList();
}

void RecycleWindow::ScrollCellListToLine(int32_t line)
{
    if (RecycleLive(cellList))
        cellList->ScrollToLine(line);
    RefreshCellList();
}

// The tray is sized for the full selection limit and not for the number selected, so free places
// show as empty slots.
void RecycleWindow::ResetTray()
{
    if (RecycleLive(tray))
        tray->SetItemCount(kTrayPerLine, kMaxSelection);
    RefreshTray();
}

void RecycleWindow::ScrollTrayToItem(int32_t item)
{
    if (RecycleLive(tray))
        tray->ScrollToItem(kTrayPerLine, item);
    RefreshTray();
}

// Doubles as the place where the player is told about an empty selection, so call it once per tap.
// Outside kind 1 it fails without a message.
bool RecycleWindow::HasUpgradeSelection() const
{
    if (PickMgr::get_Instance()->OpenMode != 1)
        return false;
    if (selectionCount == 0)
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kEmptySelectionText));
        return false;
    }
    return true;
}

// One button with two jobs: the page's submit on the page screen, and the dialog for as many
// passes as the player can pay for on the upgrade screen.
void RecycleWindow::OnMaxUpgradeClick()
{
    if (OnPageScreen())
    {
        if (auto* actions = dynamic_cast<IRecycleActions*>(currentPage))
            actions->Submit();
        return;
    }
    if (!HasUpgradeSelection())
        return;
    ConfirmMaxUpgrade();
}

// On the page screen this selects all; on the upgrade screen it asks for a single pass per
// selected unit.
void RecycleWindow::OnUpgradeClick()
{
    if (OnPageScreen())
    {
        if (auto* actions = dynamic_cast<IRecycleActions*>(currentPage))
            actions->SelectAll();
        return;
    }
    if (!HasUpgradeSelection())
        return;
    ShowUpgradePanel();
    // While an automatic run is playing idle is 0 and nothing is sent here, because the run sends
    // its own request when it ends.
    if (idle == 1)
        SendUpgrade(nullptr, 0);
}

// Rebuilds the entry list for the mode: 1 is upgrade, 2 is release. Another number is stored
// without a rebuild, and the totals, toggles and texts then treat the window as having no mode.
void RecycleWindow::SetListMode(int32_t mode)
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    if (mode == 1)
    {
        entries->RebuildEntryList(0, 0, 1, 0);
        capacity = kMaxSelection;
    }
    else if (mode == 2)
    {
        entries->RebuildEntryList(0, 1, 1, 1);
        capacity = kMaxSelection;
    }
    listMode = mode;
}

// Sets the texts that differ between upgrade and release; a call in neither mode changes nothing.
// Text ids come in pairs, upgrade first.
void RecycleWindow::RefreshModeTexts()
{
    if (listMode != 1 && listMode != 2)
        return;
    const bool upgrade = listMode == 1;
    RecycleShow(upgradeObject1, upgrade);
    RecycleShow(upgradeObject2, upgrade);
    RecycleShow(upgradeObject3, upgrade);
    RecycleShow(buttonObject3, upgrade);
    RecycleLabel(label1Text, TextUtil::GetText(upgrade ? 20239 : 20182));
    SetTitle2Text(upgrade ? 20241 : 20236);
    SetTitle3Text(upgrade ? 20242 : 20237);
    SetButtonTexts(upgrade ? 20676 : 20658, upgrade ? 20576 : 20677);
    if (upgrade)
    {
        // Upgrade shows the price, so the currency icons are set again here; release leaves the
        // icons as they are.
        SetResultIcons(currencyItemIds);
        // The hint gets its words only in release mode; whether it is seen at all is decided by
        // the callers, which enable it when the entry list is empty.
        SetHeaderIcons(currencyItemIds);
    }
    else
        RecycleLabel(hintText, EntryListMgr::get_Instance()->GetEntryCount() != 0 ? TextUtil::GetEmptyText()
                                                                                : TextUtil::GetText(kNoEntriesText));
}

void RecycleWindow::RefreshCurrencyTexts()
{
    RecycleNumber(resourceBText, UnitLevelCost::HeldB());
    RecycleNumber(resourceAText, UnitLevelCost::HeldA());
    RefreshTotals();
}

// Searches the used part of the array only. Places from selectionCount on can still hold ids that
// were removed earlier.
bool RecycleWindow::IsSelected(uint8_t unit) const
{
    return std::find(selection, selection + selectionCount, unit) != selection + selectionCount;
}

void RecycleWindow::RefreshLists()
{
    // FillTrayLine deals out the selection through this cursor, so it must be back at 0 before the
    // tray is refilled; otherwise the first units would be missing from the slots.
    trayCursor = 0;
    if (RecycleLive(cellList))
        cellList->RefreshItems();
    if (RecycleLive(tray))
        tray->RefreshItems();
}

// The mark is the wish and the selection follows it: a marked unit is added, an unmarked one
// removed, and a unit on which both agree is left alone. Callers therefore set marks[unit] before
// calling.
void RecycleWindow::SyncSelection(uint8_t unit)
{
    if (!IsSelected(unit) && IsMarked(unit))
        AddToSelection(unit);
    else if (IsSelected(unit) && !IsMarked(unit))
        RemoveFromSelection(unit);
}

// Draws one line of the upgrade or release list and binds its toggle. The line index leads to a
// unit id through EntryListMgr, and the id to the player's row and the character data.
void RecycleWindow::FillCell(int32_t index, RecycleCellWidgets& cell)
{
    // OnCellToggle ignores calls while this is set, so a toggle raised by the fill itself can't
    // change the selection.
    filling = true;
    // 255 means no unit. An index past the list keeps it, together with an empty row, and the line
    // is hidden below.
    uint8_t unit = 255;
    PlayerRow record{};
    EntryListMgr* entries = EntryListMgr::get_Instance();
    if (static_cast<uint8_t>(index) < entries->GetEntryCount())
    {
        unit = entries->GetEntryAt(static_cast<uint8_t>(index));
        if (unit != 255)
            record = RecyclePlayer()->GetUnitRow(unit);
    }
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(record.dataId) : CharacterRow{};
    // A unit that has reached the main level can't be raised further, so upgrade mode hides it:
    // with main level 30, units of level 30 and up are hidden and 29 is still shown. Release mode
    // shows every level.
    const bool hidden = record.dataId == 0 || (listMode == 1 && record.Level() >= RecyclePlayer()->GetMainLevel());
    if (hidden)
        RecycleShow(cell.cellRoot, false);
    else
    {
        if (RecycleLive(cell.cellRoot))
        {
            cell.cellRoot->SetActive(true);
            // The object's name carries the unit id: OnCellToggle reads it back from the parent of
            // the tapped object. Renaming this object or moving the toggle deeper below it would
            // break selection.
            cell.cellRoot->set_name(System::String::NewUtf8(std::to_string(unit).c_str()));
        }
        if (RecycleLive(cell.unitIcon))
            cell.unitIcon->set_sprite(GameUtil::GetUnitIcon(record.dataId));
        if (RecycleLive(cell.nameText))
            cell.nameText->set_color(GameUtil::GetGradeColorFromZero(type.grade));
        if (RecycleLive(cell.frameImage))
            cell.frameImage->set_sprite(GameUtil::GetSpriteByGrade(type.grade + 1));
        if (RecycleLive(cell.starImage))
            cell.starImage->set_sprite(GameUtil::GetNumberedSprite(record.StarRank()));
        RecycleShow(cell.abilityMarker, !HasNoMarkedAbility(unit));
        const int64_t costA = UnitLevelCost::At(record.Level()).a;
        // Whole-number division: 250 experience at a cost of 100 gives 2. A cost of 0 gives 0
        // instead of a division by zero.
        const uint32_t share = costA != 0 ? static_cast<uint32_t>(record.Exp() / static_cast<uint32_t>(costA)) : 0;
        RecycleLabel(cell.levelText,
                     System::StringFormatter::Format(TextUtil::GetText(kCellLevelText),
                                                     {Runtime::Box<int32_t>(record.Level()), Runtime::Box<uint32_t>(share)}));
        // Unit 0 is shown under the player's own name, the others under the name of their
        // character type.
        RecycleLabel(cell.nameText, unit == 0 ? RecyclePlayer()->GetName() : TextUtil::GetText(type.nameText));
        // An inactive cell keeps its former mark, and the tint and the toggle's starting state
        // below follow that kept value.
        if (RecycleLive(cell.cellRoot) && cell.cellRoot->get_activeInHierarchy())
            cell.shownMark = IsMarked(unit);
        if (RecycleLive(cell.tint))
            cell.tint->set_color(cell.shownMark ? NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                                : NuvraEngine::Color{155 / 255.0f, 140 / 255.0f, 109 / 255.0f, 1.0f});
    }
    if (unit != 255)
        SyncSelection(unit);
    filling = false;
    // Bound on every fill because cells are reused: the closure must start from the mark of the
    // unit shown now.
    if (RecycleLive(cell.toggleButton))
        BindCellToggle(cell.toggleButton, cell.shownMark ? 1 : 0, cell.toggleButton->get_gameObject());
}

void RecycleWindow::BindCellToggle(NuvraEngine::UI::Button* button, uint8_t state, NuvraEngine::GameObject* cellObject)
{
    auto* closure = Runtime::New<CellToggleClosure>();
    closure->state = state;
    closure->cellObject = cellObject;
    closure->window = this;
    // Without this each refill would add one more listener, and a single tap would run all the
    // closures bound before.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&CellToggleClosure::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
}

// Fills one tray line with the next selected units, in the order they were selected. The units
// come from trayCursor, which runs on from line to line, so lines have to be filled from the top
// after the cursor was set to 0. With seven units and five slots to a line, the first line takes
// units 0 to 4, the second takes 5 and 6, and its last three slots are drawn empty.
void RecycleWindow::FillTrayLine(int32_t line, System::ArrayOf<RecycleTraySlot>* slots)
{
    if (slots == nullptr)
        return;
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        RecycleTraySlot& slot = slots->At(i);
        // A new closure for each slot, since each must keep its own unit after the loop has moved
        // on.
        auto* closure = Runtime::New<TraySlotClosure>();
        closure->window = this;
        PlayerRow record{};
        int32_t position = -1;
        if (static_cast<uint8_t>(line * kTrayPerLine + i) < capacity && selectionCount > 0 && trayCursor < selectionCount)
        {
            position = trayCursor;
            closure->unit = selection[trayCursor];
            // During an automatic run the raised copies are shown, as the player's own rows still
            // hold the levels from before the run.
            record = idle == 1 ? RecyclePlayer()->GetUnitRow(closure->unit) : autoUnits[trayCursor];
            ++trayCursor;
        }
        // Outside a run no slot may keep a glow from an earlier one.
        if (!autoRunning && RecycleLive(slot.highlight))
            slot.highlight->set_enabled(false);
        const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(record.dataId) : CharacterRow{};
        RecycleShow(slot.slotBase, true);
        if (RecycleLive(slot.firstText))
            slot.firstText->get_gameObject()->SetActive(false);
        if (record.dataId != 0)
        {
            // The pending flag is set by PlayAutoPass and cleared in FlashSlot, so one pass gives
            // one flash even if the line is filled several times.
            if (autoRunning && position >= 0 && position < highlightCount && highlights[position].pending)
            {
                FlashSlot(position, slot.highlight);
                if (RecycleLive(slot.highlight))
                    slot.highlight->set_enabled(true);
            }
            if (RecycleLive(slot.starImage))
            {
                slot.starImage->set_enabled(true);
                slot.starImage->set_sprite(GameUtil::GetNumberedSprite(record.StarRank()));
            }
            if (RecycleLive(slot.unitIcon))
            {
                slot.unitIcon->get_gameObject()->SetActive(true);
                slot.unitIcon->set_sprite(GameUtil::GetUnitIcon(record.dataId));
            }
            if (RecycleLive(slot.frameImage))
                slot.frameImage->set_sprite(GameUtil::GetSpriteByGrade(type.grade + 1));
            if (RecycleLive(slot.levelText))
            {
                slot.levelText->get_gameObject()->SetActive(true);
                slot.levelText->set_text(System::StringFormatter::Format(TextUtil::GetText(kTrayLevelText),
                                                                         {Runtime::Box<int32_t>(record.Level())}));
            }
            RecycleShow(slot.abilityMarker, !HasNoMarkedAbility(closure->unit));
            if (RecycleLive(slot.slotButton))
            {
                slot.slotButton->set_enabled(true);
                slot.slotButton->get_onClick()->RemoveAllListeners();
                slot.slotButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                    System::Delegate::Of<&TraySlotClosure::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
            }
        }
        else
        {
            if (RecycleLive(slot.unitIcon))
                slot.unitIcon->get_gameObject()->SetActive(false);
            RecycleShow(slot.abilityMarker, false);
            if (RecycleLive(slot.starImage))
                slot.starImage->set_enabled(false);
            if (RecycleLive(slot.levelText))
                slot.levelText->get_gameObject()->SetActive(false);
            if (RecycleLive(slot.frameImage))
                slot.frameImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kEmptySlotFrame)));
            // An empty slot's button is only switched off; its old listener stays until a unit is
            // shown there again and the listeners are cleared.
            if (RecycleLive(slot.slotButton))
                slot.slotButton->set_enabled(false);
        }
    }
    // The totals are worked out here at the end of each line, so a tray refill is enough to bring
    // the sums, their colours and the buttons up to date.
    RefreshTotals();
}

// Turns a tap on a cell back into a unit id and passes it to the current mode. The id is taken
// from the parent object's name, which FillCell wrote.
void RecycleWindow::OnCellToggle(NuvraEngine::GameObject* cellObject, bool selected)
{
    if (filling)
        return;
    if (!RecycleLive(cellObject) || (listMode != 1 && listMode != 2))
        return;
    NuvraEngine::Transform* parent = cellObject->get_transform()->get_parent();
    if (!RecycleLive(parent))
        return;
    const std::string name = System::String::ToUtf8(parent->get_gameObject()->get_name());
    // Only one to three digits get through, so std::stoi can't throw. "42" is unit 42, "300" is
    // dropped by the next test, and a cell not yet named is ignored.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 3)
        return;
    const int32_t unit = std::stoi(name);
    if (unit > 255)
        return;
    // A full selection refuses new units only; taking a unit out is allowed at any time.
    if (selected && selectionCount >= capacity)
        return;
    if (listMode == 1)
        MarkForUpgrade(static_cast<uint8_t>(unit), selected);
    else
        MarkForRelease(static_cast<uint8_t>(unit), selected);
}

void RecycleWindow::MarkForUpgrade(uint8_t unit, bool selected)
{
    // The mark goes first because SyncSelection compares it with the selection to decide between
    // adding and removing.
    marks[unit] = selected;
    SyncSelection(unit);
    RefreshLists();
}

// Marks in the same way as for an upgrade, and then updates the confirm button, which only release
// mode uses.
void RecycleWindow::MarkForRelease(uint8_t unit, bool selected)
{
    MarkForUpgrade(unit, selected);
    RefreshConfirmButton();
}

// Selection and mark are cleared together; with the mark left set, the next fill of the unit's
// cell would add it again through SyncSelection. A unit without a row stays selected, and the
// lists are refilled in either case.
void RecycleWindow::OnTraySlotClick(uint8_t unit)
{
    if (RecyclePlayer()->GetUnitRow(unit).dataId != 0)
    {
        RemoveFromSelection(unit);
        marks[unit] = false;
    }
    RefreshLists();
    RefreshConfirmButton();
}

// True when none of the unit's pairs names a skill that IsSkillExcluded reports. Callers negate it
// to show the marker, so one such skill is enough; pairs with key 0 are skipped as empty.
bool RecycleWindow::HasNoMarkedAbility(uint8_t unit)
{
    const PlayerRow row = RecyclePlayer()->GetUnitRow(unit);
    DataMgr* data = DataMgr::get_Instance();
    for (const PlayerRowPair& pair : row.pairs)
        if (pair.key != 0 && EntryListMgr::IsSkillExcluded(data->GetSkill(pair.key)))
            return false;
    return true;
}

void RecycleWindow::SelectUpToTen()
{
    selectionCount = 0;
    trayCursor = 0;
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The first pass takes units without an excluded skill, the second fills the places left with
    // the others, both in list order. With twelve entries of which four have such a skill, the
    // first pass picks eight and the second the first two of the four.
    for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t position = 0; position < entries->GetEntryCount() && selectionCount <= 9; ++position)
        {
            const uint8_t unit = entries->GetEntryAt(position);
            if (pass == 0 && !HasNoMarkedAbility(unit))
                continue;
            // The second pass walks the same list again, so units taken in the first one are
            // skipped.
            if (pass == 1 && IsSelected(unit))
                continue;
            AddToSelection(unit);
            marks[unit] = true;
        }
    RefreshLists();
    RefreshConfirmButton();
}

// The buttons are not kept as fields: they are found upwards from their labels. Interactable state
// and image colour are set separately, so a label with only one of the two parents is still
// handled.
void RecycleWindow::SetButtonsUsable(bool usable)
{
    const NuvraEngine::Color colour = usable ? NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                             : NuvraEngine::Color{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f};
    for (NuvraEngine::UI::Text* label : {buttonAText, buttonBText})
    {
        if (!RecycleLive(label))
            continue;
        if (auto* button = label->GetComponentInParent<NuvraEngine::UI::Selectable>(); RecycleLive(button))
            button->set_interactable(usable);
        if (auto* image = label->GetComponentInParent<NuvraEngine::UI::Image>(); RecycleLive(image))
            image->set_color(colour);
    }
}

// Recomputes both sums from scratch. In upgrade mode they are the price of one more pass over the
// selection, in release mode the amounts given back; with any other mode both are 0. The results
// are also stored in totalA and totalB for the release notice.
void RecycleWindow::RefreshTotals()
{
    const NuvraEngine::Color cream{255 / 255.0f, 232 / 255.0f, 193 / 255.0f, 1.0f};
    const NuvraEngine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // Both texts start in the normal colour on each call, so red from an earlier shortage goes
    // away once the amounts suffice.
    if (RecycleLive(totalBText))
        totalBText->set_color(cream);
    if (RecycleLive(totalAText))
        totalAText->set_color(cream);
    uint32_t sumA = 0;
    uint32_t sumB = 0;
    if (listMode == 1)
    {
        // Enabled first and disabled again below if either amount is short, so the buttons recover
        // when a unit is taken out.
        SetButtonsUsable(true);
        for (int32_t i = 0; i < selectionCount; ++i)
        {
            // Same choice as in the tray: the copies during an automatic run, the player's rows
            // otherwise.
            const PlayerRow record = idle == 1 ? RecyclePlayer()->GetUnitRow(selection[i]) : autoUnits[i];
            const UnitLevelCost cost = UnitLevelCost::At(record.Level());
            sumB += static_cast<uint32_t>(cost.b);
            sumA += static_cast<uint32_t>(cost.a);
        }
        const bool shortB = static_cast<uint32_t>(UnitLevelCost::HeldB()) < sumB;
        const bool shortA = static_cast<uint32_t>(UnitLevelCost::HeldA()) < sumA;
        if (shortA || shortB)
        {
            SetButtonsUsable(false);
            if (shortB && RecycleLive(totalBText))
                totalBText->set_color(red);
            if (shortA && RecycleLive(totalAText))
                totalAText->set_color(red);
        }
    }
    else if (listMode == 2)
    {
        DataMgr* data = DataMgr::get_Instance();
        for (int32_t i = 0; i < selectionCount; ++i)
        {
            const PlayerRow record = RecyclePlayer()->GetUnitRow(selection[i]);
            const uint8_t grade = data->GetCharacterTable() != nullptr ? data->GetCharacter(record.dataId).grade : 0;
            // Level times grade plus one times kReleaseReturn, the same for both amounts. A unit
            // of level 10 and grade 2 gives 30 times kReleaseReturn; the plus one keeps grade 0
            // from giving nothing.
            const uint32_t back = static_cast<uint32_t>(record.Level()) * (grade + 1u) * kReleaseReturn;
            sumA += back;
            sumB += back;
        }
    }
    RecycleNumber(totalAText, sumA);
    RecycleNumber(totalBText, sumB);
    totalA = sumA;
    totalB = sumB;
}

// An empty selection can't be confirmed. Outside release mode the button is left as it is.
void RecycleWindow::RefreshConfirmButton()
{
    if (listMode == 2 && RecycleLive(confirmButton))
        confirmButton->set_interactable(selectionCount != 0);
}

// Sets up the upgrade list, both on opening and after a successful upgrade. The selection is kept
// apart from units that can't go higher, so the player can upgrade the same units again.
void RecycleWindow::EnterUpgradeMode()
{
    SetListMode(1);
    RefreshModeTexts();
    RefreshCurrencyTexts();
    const uint16_t cap = RecyclePlayer()->GetMainLevel();
    // Runs from the back because a removal shifts the later ids down by one; going forwards, the
    // id after each removed one would be skipped.
    for (int32_t i = selectionCount - 1; i >= 0; --i)
        if (RecyclePlayer()->GetUnitRow(selection[i]).Level() >= cap)
            RemoveFromSelection(selection[i]);
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // Done after SetListMode, which builds its own list, and before the line count is read, so
    // that the count belongs to the list shown.
    entries->RebuildLowerLevelList();
    if (RecycleLive(cellList))
    {
        cellList->SetLineCount(entries->GetEntryCount());
        cellList->ScrollToLine(0);
        cellList->RefreshItems();
    }
    trayCursor = 0;
    if (RecycleLive(tray))
    {
        tray->SetItemCount(kTrayPerLine, capacity);
        tray->RefreshItems();
    }
    if (RecycleLive(hintText))
        hintText->set_enabled(entries->GetEntryCount() == 0);
}

void RecycleWindow::ReloadReleaseList()
{
    // Starts the release list with nothing selected. Unlike EnterUpgradeMode it drops the whole
    // selection.
    selectionCount = 0;
    RefreshModeTexts();
    RefreshCurrencyTexts();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The marks must be cleared before the cells are refilled: FillCell syncs each unit, and a
    // mark left set would put the unit back into the emptied selection.
    std::fill(std::begin(marks), std::end(marks), false);
    if (RecycleLive(cellList))
    {
        cellList->SetLineCount(entries->GetEntryCount());
        cellList->ScrollToLine(0);
        cellList->RefreshItems();
    }
    if (RecycleLive(tray))
    {
        tray->SetItemCount(kTrayPerLine, capacity);
        tray->RefreshItems();
    }
    trayCursor = 0;
    if (RecycleLive(hintText))
        hintText->set_enabled(entries->GetEntryCount() == 0);
    RefreshConfirmButton();
}

void RecycleWindow::EnterReleaseModeWithNotice()
{
    SetListMode(2);
    // The notice is built before the reload, since refilling the tray with an empty selection sets
    // totalA and totalB to 0.
    System::String* notice = System::StringFormatter::Format(
        TextUtil::GetText(kReleaseNoticeText), {Runtime::Box<uint32_t>(totalA), Runtime::Box<uint32_t>(totalB)});
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, notice);
    ReloadReleaseList();
}

// Clears the count, the marks and the highlights together. The ids in the array stay behind but
// are out of reach with the count at 0.
void RecycleWindow::ResetSelection()
{
    selectionCount = 0;
    std::fill(std::begin(marks), std::end(marks), false);
    highlightCount = 0;
}

void RecycleWindow::RemoveFromSelection(uint8_t unit)
{
    // std::remove closes the gap and keeps the order of the rest: 4, 9, 7 without 9 becomes 4, 7
    // with a count of 2. An id that is not there leaves everything unchanged.
    uint8_t* end = std::remove(selection, selection + selectionCount, unit);
    selectionCount = static_cast<int32_t>(end - selection);
}

// Refuses a full selection and an id already held, so the array never overflows and never lists a
// unit twice. False means that nothing was added.
bool RecycleWindow::AddToSelection(uint8_t unit)
{
    if (selectionCount >= kMaxSelection || std::find(selection, selection + selectionCount, unit) != selection + selectionCount)
        return false;
    selection[selectionCount++] = unit;
    return true;
}

int32_t RecycleWindow::CountAffordablePasses(int64_t& totalA, int64_t& totalB) const
{
    return CountAffordablePasses(selection, selectionCount, totalA, totalB);
}

// Finds how many whole passes, each raising every unit by one level, the player can pay for before
// a unit reaches the main level. Both totals are the price of those passes, 0 if not even one is
// possible. With main level 10 and units of level 7 and 8, the passes from 7 and 8 and from 8 and
// 9 count; the third stops because the second unit is at 10, so the result is 2 if the money
// lasts.
int32_t RecycleWindow::CountAffordablePasses(const uint8_t* units, int32_t count, int64_t& totalA, int64_t& totalB)
{
    totalA = 0;
    totalB = 0;
    const uint16_t cap = RecyclePlayer()->GetMainLevel();
    const int64_t heldA = UnitLevelCost::HeldA();
    const int64_t heldB = UnitLevelCost::HeldB();
    // The levels stay as they are while the passes are counted: read once, with the costs of
    // every level from the lowest up to the main level.
    int32_t levels[kMaxSelection] = {};
    count = std::clamp(count, 0, kMaxSelection);
    // Starts at the main level, so with units all at or above it the span is 0 and no cost is
    // looked up.
    int32_t lowest = cap;
    for (int32_t i = 0; i < count; ++i)
    {
        levels[i] = RecyclePlayer()->GetUnitRow(units[i]).Level();
        lowest = std::min(lowest, levels[i]);
    }
    // Amount A of each level on the stack for the usual span of levels; amount B is the level
    // times the price.
    constexpr int32_t kLevelsOnStack = 512;
    int64_t amountsOnStack[kLevelsOnStack];
    std::vector<int64_t> amountsOnHeap;
    const int32_t span = std::max(cap - lowest, 0);
    int64_t* amountsA = amountsOnStack;
    // A span of exactly 512 still fits on the stack; only a longer one allocates.
    if (span > kLevelsOnStack)
    {
        amountsOnHeap.resize(static_cast<size_t>(span));
        amountsA = amountsOnHeap.data();
    }
    UnitLevelCost::RangeA(static_cast<uint16_t>(lowest), cap, amountsA);
    const int64_t price = UnitLevelCost::PricePerLevel();
    int64_t runA = 0;
    int64_t runB = 0;
    int32_t passes = 0;
    // Bounded, so the loop ends even if nothing fails. That happens with no units: each pass
    // succeeds at no cost and the limit is returned, which is why OnMaxUpgradeClick turns away an
    // empty selection first.
    for (uint16_t started = 1; started <= kMaxPassLoops + 1; ++started)
    {
        bool failed = false;
        for (int32_t i = 0; i < count; ++i)
        {
            // The level is simulated as the starting level plus the passes already complete; the
            // player's rows are not changed.
            const int32_t next = levels[i] + passes;
            if (next >= cap)
            {
                failed = true;
                continue;
            }
            // next lies between lowest and cap - 1 here, so the index stays within the span.
            const int64_t a = amountsA[next - lowest];
            const int64_t b = next * price;
            // Both amounts are tested before either is added, so a unit is charged in full or not
            // at all.
            if (heldB < runB + b || heldA < runA + a)
            {
                failed = true;
                continue;
            }
            runA += a;
            runB += b;
        }
        if (failed)
            break;
        ++passes;
        // Copied only after a complete pass: what the units of a broken pass had added to the
        // running sums never reaches the caller.
        totalA = runA;
        totalB = runB;
    }
    return passes;
}

// Works out the passes and asks the player before anything is sent. The count is kept in
// passCount, where SendUpgrade picks it up once the dialog is confirmed.
void RecycleWindow::ConfirmMaxUpgrade()
{
    // These locals hide the members of the same name, so the sums that RefreshTotals stored stay
    // untouched.
    int64_t totalA = 0;
    int64_t totalB = 0;
    passCount = CountAffordablePasses(totalA, totalB);
    System::String* body = System::StringFormatter::Format(
        TextUtil::GetText(kMaxBodyText), {Runtime::Box<int64_t>(totalB), Runtime::Box<int64_t>(totalA)});
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&RecycleWindow::ConfirmUpgrade>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kMaxTitleText), body, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetText(kCancelText), confirm, 1,
                                                     TextUtil::GetText(kConfirmText), kDialogStyle);
}

void RecycleWindow::ConfirmUpgrade(System::Object*, int32_t withCount)
{
    SendUpgrade(nullptr, withCount);
}

// Sends the number of units, then an id and a pass count for each. Units 5 and 9 with passCount 3
// give 2, 5, 3, 9, 3; with withCount 0 the pass counts are 1 instead.
void RecycleWindow::SendUpgrade(NuvraEngine::GameObject*, int32_t withCount)
{
    // A second tap before the answer is dropped here; HandleCode opens the way again.
    if (requestPending)
        return;
    PacketCodec::WriteByte(static_cast<uint8_t>(selectionCount));
    for (int32_t i = 0; i < selectionCount; ++i)
    {
        // Called once per unit, but after the first call the panel is up and the others only
        // cancel a planned hide.
        if (withCount != 0)
            ShowUpgradePanel();
        PacketCodec::WriteByte(selection[i]);
        // Counts above 255 go as 255: a unit never takes more passes than it asked for.
        PacketCodec::WriteByte(static_cast<uint8_t>(withCount != 0 ? std::min(passCount, 255) : 1));
    }
    NetClient::Send(kGroup, kUpgradeSubtype, true);
    requestPending = true;
}

void RecycleWindow::SendRelease()
{
    // All units are checked before the first byte is written, so giving up leaves no half-written
    // packet behind. One selected unit whose row is gone stops the whole release.
    for (int32_t i = 0; i < selectionCount; ++i)
    {
        const uint8_t unit = selection[i];
        if (unit == 0 || unit > 254)
            continue;
        if (RecyclePlayer()->GetUnitRow(unit).dataId == 0)
            return;
    }
    PacketCodec::WriteByte(static_cast<uint8_t>(selectionCount));
    for (int32_t i = 0; i < selectionCount; ++i)
        PacketCodec::WriteByte(selection[i]);
    NetClient::Send(kGroup, kReleaseSubtype, true);
    requestPending = true;
}

// Prepares an automatic run over the current selection; Update then plays it. Nothing is sent or
// paid here.
void RecycleWindow::StartAutoUpgrade()
{
    if (listMode != 1)
        return;
    stepInterval = initialInterval;
    delayCounter = 0;
    passCount = 0;
    spentA = 0;
    spentB = 0;
    autoRunning = true;
    highlightCount = selectionCount;
    for (int32_t i = 0; i < selectionCount; ++i)
    {
        highlights[i] = HighlightSlot{};
        // The run raises these copies only, so the tray can show rising levels while the player's
        // rows wait for the server.
        autoUnits[i] = RecyclePlayer()->GetUnitRow(selection[i]);
    }
}

// Plays one pass: each selected unit's copy goes up one level and its price is added to what the
// run has spent. False means that a unit has reached the main level or the money is used up, which
// ends the run.
bool RecycleWindow::PlayAutoPass()
{
    const int64_t heldB = UnitLevelCost::HeldB();
    const int64_t heldA = UnitLevelCost::HeldA();
    const uint16_t cap = RecyclePlayer()->GetMainLevel();
    for (int32_t i = 0; i < selectionCount; ++i)
    {
        const uint16_t level = RecyclePlayer()->GetUnitRow(selection[i]).Level();
        // The row still has the level from before the run, so the passes played are added: level
        // 12 after 3 passes is priced as level 15.
        const UnitLevelCost cost = UnitLevelCost::At(static_cast<uint16_t>(passCount + level));
        if (level + passCount >= cap || spentB + cost.b > heldB || spentA + cost.a > heldA)
            return false;
        spentA += cost.a;
        spentB += cost.b;
        // Replaces only the low 16 bits with the raised level and keeps the upper ones: at level
        // 12, 0x0003000C becomes 0x0003000D.
        autoUnits[i].valueA = (autoUnits[i].valueA & ~0xFFFF) | static_cast<uint16_t>(autoUnits[i].Level() + 1);
        highlights[i].pending = true;
    }
    return true;
}

// Drives the automatic run and fades the highlights, in upgrade mode only. A run first waits out
// the start delay, then plays a pass each time frameCounter exceeds stepInterval.
void RecycleWindow::Update()
{
    if (listMode != 1)
        return;
    // A lost connection ends the run without a request.
    if (autoRunning && !NetClient::IsConnected())
        AbandonAutoUpgrade();
    if (autoRunning)
    {
        // The comparison includes the limit: a startDelayFrames of 20 means 21 waiting updates,
        // and the run starts in the 22nd.
        if (delayCounter <= startDelayFrames)
            ++delayCounter;
        else
        {
            if (!panelShown)
                ShowUpgradePanel();
            // From here on the tray and the totals use the copies, and FinishAutoUpgrade will
            // send. A run stopped during the start delay sends nothing, as idle is still 1.
            idle = 0;
            if (static_cast<float>(frameCounter) <= stepInterval)
                ++frameCounter;
            else
            {
                if (!PlayAutoPass())
                {
                    FinishAutoUpgrade();
                    return;
                }
                // Counted only after a whole pass, so the number sent later leaves out a pass that
                // stopped midway.
                ++passCount;
                frameCounter = 0;
                // Each pass shortens the wait for the next, so the run speeds up until the
                // interval is no longer above kMinInterval.
                if (stepInterval > kMinInterval)
                    stepInterval -= kIntervalStep;
            }
        }
    }
    FadeHighlights();
}

// Starts a highlight at full strength and remembers its image, which FadeHighlights dims from then
// on. Positions outside the run's highlights are ignored.
void RecycleWindow::FlashSlot(int32_t position, NuvraEngine::UI::Graphic* image)
{
    if (position < 0 || position >= highlightCount)
        return;
    HighlightSlot& slot = highlights[position];
    slot.pending = false;
    slot.image = image;
    slot.alpha = 1.0f;
    if (RecycleLive(image))
    {
        NuvraEngine::Color colour = image->get_color();
        colour.a = 1.0f;
        image->set_color(colour);
    }
}

void RecycleWindow::FadeHighlights()
{
    // Most calls only count: a fade step is made in one call out of kFadeFrames, so with a value
    // of 3 two calls pass and the third dims.
    if (fadeTicks < kFadeFrames - 1)
    {
        ++fadeTicks;
        return;
    }
    for (int32_t i = 0; i < highlightCount; ++i)
    {
        HighlightSlot& slot = highlights[i];
        if (slot.alpha <= 0.0f || !RecycleLive(slot.image))
            continue;
        // Held at 0 from below, and a highlight at 0 is skipped in later steps until the next
        // flash.
        slot.alpha = std::max(slot.alpha - kFadeStep, 0.0f);
        NuvraEngine::Color colour = slot.image->get_color();
        colour.a = slot.alpha;
        slot.image->set_color(colour);
    }
    fadeTicks = 0;
}

// Ends a run and sends its result with the passes counted in passCount. Does nothing more if the
// run never got past its start delay.
void RecycleWindow::FinishAutoUpgrade()
{
    if (listMode != 1)
        return;
    autoRunning = false;
    if (idle != 0)
        return;
    // Set before sending, so a second call finds no run to finish and sends nothing.
    idle = 1;
    SendUpgrade(nullptr, 1);
}

// Stops a run without sending. With idle back at 1 the tray and the totals read the player's own
// rows again, so the levels played so far vanish from view.
void RecycleWindow::AbandonAutoUpgrade()
{
    autoRunning = false;
    idle = 1;
}

// Takes the server's answer to a request. Any code allows new requests and plans the hiding of the
// panel; 1 reloads the upgrade list, 2 to 5 show the failure text, and others do nothing more.
void RecycleWindow::HandleCode(int32_t code)
{
    requestPending = false;
    // The panel stays up for another second; if ShowUpgradePanel is called in that time, it
    // cancels this hide by the same method name.
    Invoke(System::String::NewUtf8(kHidePanelMethod), 1.0f);
    if (code < 1 || code > 5)
        return;
    if (code == 1)
    {
        EnterUpgradeMode();
        return;
    }
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kFailedText));
    FinishAutoUpgrade();
}

// One set of hooks for the class. Each is tested before use, so the panel also works when no
// effect functions have been set.
RecycleWindow::EffectHooks RecycleWindow::s_EffectHooks;

void RecycleWindow::ShowUpgradePanel()
{
    // With the panel already up only the planned hide is cancelled, so repeated calls neither
    // restart the slide nor the effect.
    if (panelShown)
    {
        CancelInvoke(System::String::NewUtf8(kHidePanelMethod));
        return;
    }
    panelShown = true;
    if (RecycleLive(resultPanel))
        TweenShortcuts::DOLocalMoveY(resultPanel->get_transform(), kPanelShownY, 1.0f)->SetEase(DG::Tweening::Ease::OutExpo);
    if (upgradeEffect != nullptr)
    {
        // The effect is created on first use and its handle kept, so later shows replay it instead
        // of creating another.
        if (s_EffectHooks.replay != nullptr)
            s_EffectHooks.replay(upgradeEffect);
    }
    else if (s_EffectHooks.play != nullptr)
        upgradeEffect = s_EffectHooks.play(kUpgradeEffectKind, kUpgradeEffectId, true,
                                           RecycleLive(effectAnchor) ? effectAnchor->get_transform() : nullptr);
}

void RecycleWindow::HideUpgradePanel()
{
    if (!panelShown)
        return;
    // With no panel to move there is no slide whose end could do the reset, so it is done at once.
    if (!RecycleLive(resultPanel))
    {
        ResetUpgradePanel();
        return;
    }
    DG::Tweening::Tween* slide = TweenShortcuts::DOLocalMoveY(resultPanel->get_transform(), kPanelLeavingY, 0.5f);
    slide->SetEase(DG::Tweening::Ease::OutExpo);
    // panelShown stays true until the slide is over and this callback clears it.
    slide->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&RecycleWindow::ResetUpgradePanel>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

// Puts the panel back at its resting place, so the next show slides in from there and not from
// where the last one left. The effect is stopped but its handle is kept for the replay.
void RecycleWindow::ResetUpgradePanel()
{
    if (RecycleLive(resultPanel))
        resultPanel->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, kPanelRestY, 0.0f});
    if (upgradeEffect != nullptr && s_EffectHooks.stop != nullptr)
        s_EffectHooks.stop(upgradeEffect);
    panelShown = false;
}

void RecycleWindow::RegisterClass(Runtime::ClassBuilder<RecycleWindow>& builder)
{
    builder.Field("tabSlots", &RecycleWindow::tabSlots, Runtime::kFieldPublic);
    builder.Field("headerSlots", &RecycleWindow::headerSlots, Runtime::kFieldPublic);
    builder.Field("currencySlots", &RecycleWindow::currencySlots, Runtime::kFieldPublic);
    builder.Field("buttonObject1", &RecycleWindow::buttonObject1, Runtime::kFieldPublic);
    builder.Field("buttonObject2", &RecycleWindow::buttonObject2, Runtime::kFieldPublic);
    builder.Field("resultIconA", &RecycleWindow::resultIconA, Runtime::kFieldPublic);
    builder.Field("resultIconB", &RecycleWindow::resultIconB, Runtime::kFieldPublic);
    builder.Field("titleText", &RecycleWindow::titleText, Runtime::kFieldPublic);
    builder.Field("buttonObject3", &RecycleWindow::buttonObject3, Runtime::kFieldPublic);
    builder.Field("title2Text", &RecycleWindow::title2Text, Runtime::kFieldPublic);
    builder.Field("buttonAText", &RecycleWindow::buttonAText, Runtime::kFieldPublic);
    builder.Field("buttonBText", &RecycleWindow::buttonBText, Runtime::kFieldPublic);
    builder.Field("title3Text", &RecycleWindow::title3Text, Runtime::kFieldPublic);
    builder.Field("totalBText", &RecycleWindow::totalBText, Runtime::kFieldPublic);
    builder.Field("totalAText", &RecycleWindow::totalAText, Runtime::kFieldPublic);
    builder.Field("hintText", &RecycleWindow::hintText, Runtime::kFieldPublic);
    builder.Field("showBehaviour", &RecycleWindow::showBehaviour, Runtime::kFieldPublic);
    builder.Field("upgradeObject1", &RecycleWindow::upgradeObject1, Runtime::kFieldPublic);
    builder.Field("upgradeObject2", &RecycleWindow::upgradeObject2, Runtime::kFieldPublic);
    builder.Field("upgradeObject3", &RecycleWindow::upgradeObject3, Runtime::kFieldPublic);
    builder.Field("label1Text", &RecycleWindow::label1Text, Runtime::kFieldPublic);
    builder.Field("resourceBText", &RecycleWindow::resourceBText, Runtime::kFieldPublic);
    builder.Field("resourceAText", &RecycleWindow::resourceAText, Runtime::kFieldPublic);
    builder.Field("confirmButton", &RecycleWindow::confirmButton, Runtime::kFieldPublic);
    builder.Field("tray", &RecycleWindow::tray, Runtime::kFieldPublic);
    builder.Field("cellList", &RecycleWindow::cellList, Runtime::kFieldPublic);
    builder.Field("currencyItemIds", &RecycleWindow::currencyItemIds, Runtime::kFieldPublic);
    // The three page fields and upgradeEffect are registered without the public flag: the window
    // sets them itself while it runs.
    builder.Field("currentPage", &RecycleWindow::currentPage);
    builder.Field("unitPage", &RecycleWindow::unitPage);
    builder.Field("itemPage", &RecycleWindow::itemPage);
    builder.Field("listMode", &RecycleWindow::listMode, Runtime::kFieldPublic);
    builder.Field("startDelayFrames", &RecycleWindow::startDelayFrames, Runtime::kFieldPublic);
    builder.Field("initialInterval", &RecycleWindow::initialInterval, Runtime::kFieldPublic);
    builder.Field("resultPanel", &RecycleWindow::resultPanel, Runtime::kFieldPublic);
    builder.Field("effectAnchor", &RecycleWindow::effectAnchor, Runtime::kFieldPublic);
    builder.Field("upgradeEffect", &RecycleWindow::upgradeEffect);
    // Methods are registered under text names, so code that calls by name, such as the delayed
    // hide in HandleCode, depends on the spelling here.
    builder.Method<&RecycleWindow::Update>("Update");
    builder.Method<&RecycleWindow::OnMaxUpgradeClick>("OnMaxUpgradeClick");
    builder.Method<&RecycleWindow::OnUpgradeClick>("OnUpgradeClick");
    builder.Method<&RecycleWindow::OnCloseClick>("OnCloseClick");
    builder.Method<&RecycleWindow::OnBackClick>("OnBackClick");
    builder.Method<&RecycleWindow::OnHomeClick>("OnHomeClick");
    builder.Method<&RecycleWindow::OnModeTabClick>("OnModeTabClick");
    builder.Method<&RecycleWindow::SelectUpToTen>("SelectUpToTen");
    builder.Method<&RecycleWindow::EnterReleaseModeWithNotice>("EnterReleaseModeWithNotice");
    builder.Method<&RecycleWindow::ConfirmMaxUpgrade>("ConfirmMaxUpgrade");
    builder.Method<&RecycleWindow::ConfirmUpgrade>("ConfirmUpgrade");
    builder.Method<&RecycleWindow::SendRelease>("SendRelease");
    builder.Method<&RecycleWindow::StartAutoUpgrade>("StartAutoUpgrade");
    builder.Method<&RecycleWindow::HandleCode>("HandleCode");
    builder.Method<&RecycleWindow::HideUpgradePanel>("HideUpgradePanel");
    builder.Method<&RecycleWindow::ResetUpgradePanel>("ResetUpgradePanel");
}
