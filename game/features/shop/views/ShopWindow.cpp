/*
 * Runs the shop window: it keeps one page object per shop kind, passes opening, refresh, tab,
 * mode, back and home to the current one, and stores the labels, icons, amounts and markers its
 * setters receive. OnShow leads from the kind argument to a page, to ShopMgr and then to the first
 * list and page refresh; after that, Redraw turns flag bits into refreshes. EnsureState creates
 * the slot and widget arrays together and the array setters call it first, while the array getters
 * answer with a default when an array is absent. ShopMgr holds the page kind, the entries and the
 * selection that the list and header code read.
 */
#include "game/features/shop/views/ShopWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/shop/views/ShopKind1Page.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopTabRowPages.h"
#include "game/features/shop/views/ShopTradePages.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstddef>
#include <string>

using NuvraEngine::Object;

namespace
{
// The slot of a shop kind's page; -1 for a kind without one here.
int32_t PageSlot(int32_t kind)
{
    // Slots do not follow the kind number: kind 255 has slot 2 and kind 1 has slot 9. A kind
    // listed here needs a case in MakePage too, or OnShow would end up with a null page for it.
    switch (kind)
    {
    case 2: return 0;
    case 3: return 1;
    case 255: return 2;
    case 7: return 3;
    case 8: return 4;
    case 9: return 5;
    case 10: return 6;
    case 4: return 7;
    case 6: return 8;
    case 1: return 9;
    default: return -1;
    }
}

// One more than the highest slot PageSlot returns, because it sizes the pages array.
constexpr int32_t kPageSlotCount = 10;

// Creates a new page on each call. OnShow calls it only while the kind's slot is empty, so one
// page object serves every later opening of that kind in this window.
ShopPage* MakePage(int32_t kind)
{
    switch (kind)
    {
    case 2: return Runtime::New<ShopKind2Page>();
    case 3: return Runtime::New<ShopKind3Page>();
    case 255: return Runtime::New<ShopKind255Page>();
    case 7: return Runtime::New<ShopKind7Page>();
    case 8: return Runtime::New<ShopKind8Page>();
    case 9: return Runtime::New<ShopKind9Page>();
    case 10: return Runtime::New<ShopKind10Page>();
    case 4: return Runtime::New<ShopKind4Page>();
    case 6: return Runtime::New<ShopKind6Page>();
    case 1: return Runtime::New<ShopKind1Page>();
    default: return nullptr;
    }
}

// The position of a name is the index ObjectNameToIndex returns, and its loop runs to 8, so both
// the order and the length matter.
constexpr const char* kTabNames[] = {"Tab0", "Tab1", "Tab2", "Tab3", "Tab4", "Tab5", "Tab6", "Tab7"};

// How many of the caller's values a setter uses: the shorter of its array and the widgets; a
// length that is not the widgets' count is logged once a call.
int32_t UsableCount(const char* setter, size_t given, int32_t widgets)
{
    // The minimum is taken in size_t, before narrowing, so a very long input cannot turn negative:
    // 5 values for 3 widgets give 3, 2 values give 2.
    const int32_t count = static_cast<int32_t>(std::min<size_t>(given, static_cast<size_t>(widgets)));
    if (given != static_cast<size_t>(widgets))
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("ShopWindow::" + std::string(setter) + ": " + std::to_string(given) + " values for " +
             std::to_string(widgets) + " widgets, " + std::to_string(count) + " used")
                .c_str()));
    return count;
}

template <class T>
void CopyInto(const char* setter, System::ArrayOf<T>* target, std::span<const T> values)
{
    // Entries past the count keep what they held: 2 values copied into 3 slots leave the third
    // untouched.
    const int32_t count = UsableCount(setter, values.size(), target->GetLength());
    for (int32_t i = 0; i < count; ++i)
        target->At(i) = values[static_cast<size_t>(i)];
}

// Read used by the array getters: a null array or an index outside it gives the caller's default,
// so they can be called before EnsureState has run.
template <class T>
T At(System::ArrayOf<T>* values, int32_t index, T none)
{
    return values != nullptr && index >= 0 && index < values->GetLength() ? values->At(index) : none;
}
} // namespace

// Matches the object's whole name, so "Tab3" gives 3. A missing object, a null name and an unknown
// name all give 0, which a caller cannot tell from a real "Tab0".
int32_t ObjectNameToIndex(NuvraEngine::GameObject* object)
{
    if (!NuvraEngine::Object::op_Implicit(object))
        return 0;
    System::String* name = object->get_name();
    for (int32_t i = 0; i < 8; ++i)
        if (name != nullptr && name->Equals(System::String::NewUtf8(kTabNames[i])))
            return i;
    return 0;
}

// Gives null when there is no UIMgr, when the lookup under kWindowId fails or when the found
// window does not pass op_Implicit, so callers need only a null check.
ShopWindow* ShopWindow::Find()
{
    UIMgr* ui = UIMgr::get_Instance();
    ShopWindow* window = nullptr;
    if (!Object::op_Implicit(ui) || !ui->TryGetWindow(kWindowId, window))
        return nullptr;
    return Object::op_Implicit(window) ? window : nullptr;
}

// Runs the refresh for each bit set in the mask, always in the order written here. Bits combine
// freely; with Page and Picks both set, RefreshPage runs once for each.
void ShopWindow::Redraw(uint8_t redraw)
{
    auto has = [redraw](ShopRedraw bit) { return (redraw & static_cast<uint8_t>(bit)) != 0; };
    const ShopMgr* shop = ShopMgr::get_Instance();
    if (has(ShopRedraw::Page))
        RefreshView();
    if (has(ShopRedraw::Goods))
        RefreshGoods();
    if (has(ShopRedraw::TradeDone))
        NotifyTradeDone();
    if (has(ShopRedraw::Picks))
    {
        // The page is refreshed before it hears of the new picks, so OnPicksChanged runs on a page
        // that is already redrawn.
        RefreshPage();
        NotifyPicksChanged();
    }
    if (has(ShopRedraw::RefreshButton))
        SetRefreshButton(shop->GetRefreshButtonText());
    if (has(ShopRedraw::Timer))
        SetActionText2(shop->GetTimerText());
    if (has(ShopRedraw::Notice))
        SetSwitchPanelNotice(shop->GetNoticeText());
}

// Leaves both listener lists, since hiding the window drops only ShownChanges. If the manager is
// already gone there is nothing to leave, and get_Instance is not called.
void ShopWindow::OnDestroy()
{
    if (!ShopMgr::HasInstance())
        return;
    ShopMgr::get_Instance()->Changes().RemoveListener(this);
    ShopMgr::get_Instance()->ShownChanges().RemoveListener(this);
}

void ShopWindow::RefreshView()
{
    ++viewRefreshes;
    RefreshPage();
}

void ShopWindow::RefreshGoods()
{
    // Counted even when the list area is hidden and nothing below runs.
    ++goodsRefreshes;
    if (!IsSectionShown(ShopSection::ListArea))
        return;
    listCount = CountListItems();
    // The entries changed under the list: it keeps its place and draws its lines once.
    if (Object::op_Implicit(list))
    {
        list->EnsureInit();
        list->SetItemCount(2, listCount, false);
        // The first line is read back after the new count is set, so the position fits the new
        // length of the list.
        list->ScrollToLine(list->GetFirstLine(), false);
    }
    RefreshListKeepScroll();
}

void ShopWindow::PressRefreshButton()
{
    ShopMgr::get_Instance()->OnRefreshClicked();
}

// Hands each call to ShopMgr, which keeps the countdown, the notice and the entries; the window
// itself draws nothing here.
void ShopWindow::Update()
{
    ShopMgr* shop = ShopMgr::get_Instance();
    shop->UpdateRefreshCountdown();
    shop->ExpireNotice();
    shop->RecheckEntries();
}

// The null test on pages stands for the whole set: once pages exists, nothing else is created. A
// new array therefore has to be allocated here too, and pages must not be set elsewhere first, or
// setters would write through null arrays.
void ShopWindow::EnsureState()
{
    if (pages != nullptr)
        return;
    pages = System::ArrayOf<System::Object*>::New(kPageSlotCount);
    tabLabels = System::ArrayOf<int32_t>::New(kTabButtonCount);
    switchLabels = System::ArrayOf<System::String*>::New(kSwitchCount);
    switchActions = System::ArrayOf<System::Object*>::New(kSwitchCount);
    switchSelected = System::ArrayOf<bool>::New(kSwitchCount);
    optionShown = System::ArrayOf<bool>::New(2);
    optionItems = System::ArrayOf<uint16_t>::New(2);
    optionTexts = System::ArrayOf<System::String*>::New(2);
    currencyIcons = System::ArrayOf<uint16_t>::New(kCurrencySlotCount);
    currencyAmounts = System::ArrayOf<uint32_t>::New(kCurrencySlotCount);
    markersA = System::ArrayOf<bool>::New(kMarkerACount);
    markersB = System::ArrayOf<bool>::New(kMarkerBCount);
    headerLabels = System::ArrayOf<int32_t>::New(kHeaderLabelCount);
    headerBLabels = System::ArrayOf<int32_t>::New(kHeaderLabelCount);
    currencyBIcons = System::ArrayOf<uint16_t>::New(kCurrencySlotCount);
    currencyBAmounts = System::ArrayOf<uint32_t>::New(kCurrencySlotCount);
}

System::String* ShopWindow::GetWindowName()
{
    return get_gameObject()->get_name();
}

// Reads args by position: 0 is the kind, 1 and 2 go to OpenKind, 3 selects the long form when it
// is neither 0 nor kNoOption, 4 is the tab and 5 the mode. Missing entries 1 and 2 count as 0, so
// {2, 5} calls OpenKind with 2, 5, 0 and the short form.
void ShopWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    EnsureState();
    // OnInit and OnVisible add this window too, so the same listener can be added several times
    // before it is removed.
    ShopMgr::get_Instance()->Changes().AddListener(this);
    ShopMgr::get_Instance()->ShownChanges().AddListener(this);
    if (args == nullptr || args->GetLength() == 0)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("ShopWindow: shown without a shop kind"));
        return;
    }
    ShopMgr* shop = ShopMgr::get_Instance();
    const int32_t length = args->GetLength();
    const int32_t kind = args->At(0);
    const bool longForm = length > 3 && args->At(3) != 0 && args->At(3) != kNoOption;
    // The page is made before the manager takes the values (a page reads none when it is made).
    const int32_t slot = PageSlot(kind);
    if (slot >= 0)
    {
        // A reference into the array, so a page made below is stored in its slot and found again
        // at the next opening of this kind.
        System::Object*& page = pages->At(slot);
        if (page == nullptr)
            page = MakePage(kind);
        currentPage = page;
    }
    // OpenKind runs in both forms, but the tab and mode arguments are used only when it succeeds
    // in the long form. They are set before EnterPage, so the page already has them when it is
    // entered.
    if (shop->OpenKind(kind, length > 1 ? args->At(1) : 0, length > 2 ? args->At(2) : 0, longForm) && longForm)
    {
        if (auto* tabs = dynamic_cast<ShopTabPage*>(GetCurrentPage()); tabs != nullptr && length > 4)
            tabs->set_TabIndex(static_cast<uint8_t>(args->At(4)));
        if (auto* modes = dynamic_cast<ShopModePage*>(GetCurrentPage()); modes != nullptr && length > 5)
            modes->set_Mode(shop->ModeFromArg(args->At(5)));
    }
    if (currentPage == nullptr)
        return;
    EnterPage();
    RefreshList();
    RefreshPage();
}

// Showing joins both listener lists, while hiding leaves only ShownChanges: a hidden window stays
// registered for Changes until OnDestroy. Hiding also closes the bag window if it is open.
void ShopWindow::OnVisible(bool visible)
{
    ShopMgr* shop = ShopMgr::get_Instance();
    if (visible)
    {
        shop->Changes().AddListener(this);
        shop->ShownChanges().AddListener(this);
    }
    else
    {
        shop->ShownChanges().RemoveListener(this);
    }
    UIMgr* ui = UIMgr::get_Instance();
    if (!visible && ui->IsWindowVisible(kBagWindowId))
        ui->HideWindow(kBagWindowId, true);
}

// Needs a current page, because OnEnter is called without a null check; OnShow returns earlier
// when there is none. Modes and tabs are optional abilities found by dynamic_cast, and a page that
// has both shows its modes first.
void ShopWindow::EnterPage()
{
    GetCurrentPage()->OnEnter();
    if (auto* modes = dynamic_cast<ShopModePage*>(GetCurrentPage()))
        modes->ShowModes();
    if (auto* tabs = dynamic_cast<ShopTabPage*>(GetCurrentPage()))
        tabs->ShowTabs();
}

// Does nothing while no page exists, so Redraw may lead here at any time. A page with picks gets
// OnRefreshed afterwards, once its own Refresh is complete.
void ShopWindow::RefreshPage()
{
    if (currentPage == nullptr)
        return;
    GetCurrentPage()->Refresh();
    if (auto* picks = dynamic_cast<ShopPickPage*>(GetCurrentPage()))
        picks->OnRefreshed();
}

void ShopWindow::NotifyPicksChanged()
{
    ++pickChanges;
    // dynamic_cast gives null for a null page as well as for a page without picks, so one test
    // covers both cases.
    if (auto* picks = dynamic_cast<ShopPickPage*>(GetCurrentPage()))
        picks->OnPicksChanged();
}

void ShopWindow::NotifyTradeDone()
{
    if (auto* picks = dynamic_cast<ShopPickPage*>(GetCurrentPage()))
        picks->OnTradeDone();
}

// The page reacts first, while the bag selection and the other windows are still in place. The
// detail and bag windows are then closed whatever the page, unlike in OnHome, where the bag window
// closes only for a trade-in.
void ShopWindow::OnBack()
{
    UIMgr* ui = UIMgr::get_Instance();
    if (currentPage != nullptr)
        GetCurrentPage()->OnBack();
    BagMgr::get_Instance()->ClearSelection();
    if (ui->IsWindowVisible(kDetailWindowId))
        ui->HideWindow(kDetailWindowId, true);
    if (ui->IsWindowVisible(kBagWindowId))
        ui->HideWindow(kBagWindowId, true);
}

void ShopWindow::OnHome()
{
    UIMgr* ui = UIMgr::get_Instance();
    ShopPage* page = GetCurrentPage();
    if (page != nullptr)
        page->OnHome();
    BagMgr::get_Instance()->ClearSelection();
    if (ui->IsWindowVisible(kDetailWindowId))
        ui->HideWindow(kDetailWindowId, true);
    auto* modes = dynamic_cast<ShopModePage*>(page);
    // Decided after the page's own OnHome, so a mode changed there counts. True for a kind 2 page
    // in trade-in mode, and for a kind 255 page in that mode unless this window was the last one
    // closed.
    const bool tradeIn = modes != nullptr && modes->get_Mode() == kTradeInMode &&
                         (dynamic_cast<ShopKind2Page*>(page) != nullptr ||
                          (dynamic_cast<ShopKind255Page*>(page) != nullptr && ui->GetLastClosedWindowId() != kWindowId));
    if (tradeIn && ui->IsWindowVisible(kBagWindowId))
        ui->HideWindow(kBagWindowId, true);
}

void ShopWindow::OnTabClick(NuvraEngine::GameObject* clicked)
{
    if (auto* tabs = dynamic_cast<ShopTabPage*>(GetCurrentPage()))
        tabs->OnTabClick(clicked);
}

void ShopWindow::OnModeClick(NuvraEngine::GameObject* clicked)
{
    if (auto* modes = dynamic_cast<ShopModePage*>(GetCurrentPage()))
        modes->OnModeClick(clicked);
}

// Every bit of the section must be set, not just one of them: for a section of 6, sections 5 gives
// 4 and the answer false, while sections 7 gives 6 and the answer true.
bool ShopWindow::IsSectionShown(ShopSection section) const
{
    const int32_t flag = static_cast<int32_t>(section);
    return (sections & flag) == flag;
}

int32_t ShopWindow::CountListItems() const
{
    const ShopMgr* shop = ShopMgr::get_Instance();
    // The stock, under the list header.
    if (shop->PageKind == ShopMgr::kMysteryMode)
        return (shop->StockIds == nullptr ? 0 : shop->StockIds->GetCount()) + 2;
    // Two extra items reserve the first line for the header, as the list puts two items on a line.
    // With 5 entries the count is 7, but for page kinds 7 to 10 it is 5, because their entries
    // start on the first line. Null entries count as none.
    const int32_t entries = shop->Entries == nullptr ? 0 : shop->Entries->GetCount();
    const bool fromFirstLine = shop->PageKind >= 7 && shop->PageKind <= 10;
    return entries + (fromFirstLine ? 0 : 2);
}

// Recounts the items and picks the position: the top, or the line of SelectedIndex when KeepState
// is set. KeepState is used up at the end, so it holds for one refresh; the stock page returns
// before that and leaves the flag as it was.
void ShopWindow::RefreshList()
{
    if (!IsSectionShown(ShopSection::ListArea))
        return;
    ShopMgr* shop = ShopMgr::get_Instance();
    listCount = CountListItems();
    if (shop->PageKind == ShopMgr::kMysteryMode)
    {
        ScrollListTop();
        return;
    }
    if (!shop->KeepState)
    {
        ScrollListTop();
    }
    else
    {
        // Back at the entry the player left the list from.
        ScrollListTo(shop->SelectedIndex);
        if (shop->SelectedIndex <= 5)
            SetListHeaderVisible(true);
    }
    shop->KeepState = false;
}

// Uses listCount as it stands, so callers have to update it first, as RefreshList does. The count
// is set before the scroll, because the target line must exist in the new list.
void ShopWindow::PlaceList(int32_t line)
{
    if (!Object::op_Implicit(list))
        return;
    list->EnsureInit();
    list->SetItemCount(2, listCount, false);
    list->ScrollToLine(line);
}

void ShopWindow::ScrollListTop()
{
    // Counted even when there is no list object to scroll.
    ++scrollsToTop;
    PlaceList(0);
    UpdateListHeader();
}

void ShopWindow::RefreshListKeepScroll()
{
    if (Object::op_Implicit(list))
        list->RefreshItems();
    UpdateListHeader();
}

void ShopWindow::ScrollListTo(int32_t item)
{
    PlaceList(item < 0 ? 0 : item / 2);
}

// Can only turn the header on: with a SelectedIndex above 2 the header keeps its state and is not
// hidden here.
void ShopWindow::UpdateListHeader()
{
    if (ShopMgr::get_Instance()->SelectedIndex <= 2)
        SetListHeaderVisible(true);
}

// Moves the header under the first row that has a child with the holder's name, then stops. If no
// row has one, or the list or header is not set yet, the header stays where it is, which is why
// both SetList and OnInit call this.
void ShopWindow::AttachListHeader()
{
    if (!Object::op_Implicit(list) || !Object::op_Implicit(listHeader))
        return;
    System::String* holderName = System::String::NewUtf8(kListHeaderHolderName);
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
    {
        NuvraEngine::GameObject* line = list->GetRow(row);
        if (!Object::op_Implicit(line))
            continue;
        NuvraEngine::Transform* holder = line->get_transform()->Find(holderName);
        if (Object::op_Implicit(holder))
        {
            listHeader->get_transform()->SetParent(holder, false);
            return;
        }
    }
}

void ShopWindow::SetList(LoopScrollList* entries, NuvraEngine::GameObject* header)
{
    list = entries;
    listHeader = header;
    AttachListHeader();
}

void ShopWindow::OnInit()
{
    ShopMgr::get_Instance()->Changes().AddListener(this);
    // The list is initialised before AttachListHeader walks its rows.
    if (Object::op_Implicit(list))
        list->EnsureInit();
    AttachListHeader();
}

void ShopWindow::SetListHeaderVisible(bool visible)
{
    // Stored before the object test, so the requested state is kept even when there is no header
    // object.
    listHeaderShown = visible;
    if (Object::op_Implicit(listHeader))
        listHeader->SetActive(visible);
}

// Redraws all tab labels, not only those passed in: when fewer ids are given, the remaining labels
// are drawn again from their stored ids.
void ShopWindow::SetTabLabels(std::span<const int32_t> textIds)
{
    EnsureState();
    CopyInto("SetTabLabels", tabLabels, textIds);
    DrawLabels(tabLabels, &ShopWindow::GetTabLabelText, kTabButtonCount);
}

int32_t ShopWindow::GetTabLabel(int32_t index) const
{
    return At<int32_t>(tabLabels, index, 0);
}

// An index out of range throws, whereas the marker setters ignore one. Only the number is stored
// here; no widget changes.
void ShopWindow::HighlightTabButton(int32_t index)
{
    if (index < 0 || index >= kTabButtonCount)
        Runtime::ThrowIndexOutOfRange();
    highlightedTab = index;
}

// The answer follows the page kind in ShopMgr at the time of the call, so the same header setter
// can write to a different header once the kind has changed.
bool ShopWindow::OnSecondHeader() const
{
    return ShopMgr::get_Instance()->PageKind == ShopMgr::kMysteryMode;
}

void ShopWindow::SetCurrencyLabels(std::span<const int32_t> textIds)
{
    EnsureState();
    const bool second = OnSecondHeader();
    CopyInto("SetCurrencyLabels", second ? headerBLabels : headerLabels, textIds);
    // Only the first header's labels are drawn from here; those of the second header are just
    // stored for GetHeaderBLabel.
    if (!second)
        DrawLabels(headerLabels, &ShopWindow::GetHeaderLabelText, kHeaderLabelCount);
}

int32_t ShopWindow::GetHeaderLabel(int32_t index) const
{
    return At<int32_t>(headerLabels, index, 0);
}

int32_t ShopWindow::GetHeaderBLabel(int32_t index) const
{
    return At<int32_t>(headerBLabels, index, 0);
}

void ShopWindow::HighlightHeaderLabel(int32_t index)
{
    // Both headers have the same number of labels, so one range check serves before the highlight
    // to change is chosen.
    if (index < 0 || index >= kHeaderLabelCount)
        Runtime::ThrowIndexOutOfRange();
    (OnSecondHeader() ? highlightedHeaderBLabel : highlightedHeaderLabel) = index;
}

// Like the title and info setters, this keeps the text looked up at the time of the call and not
// its id.
void ShopWindow::SetNoteText(uint32_t textId)
{
    noteText = TextUtil::GetText(textId);
}

void ShopWindow::SetActionText(uint32_t textId)
{
    actionText = TextUtil::GetText(textId);
}

void ShopWindow::SetCurrencyBIcons(std::span<const uint16_t> itemIds)
{
    EnsureState();
    CopyInto("SetCurrencyBIcons", currencyBIcons, itemIds);
}

void ShopWindow::SetCurrencyBAmounts(std::span<const uint32_t> values)
{
    EnsureState();
    CopyInto("SetCurrencyBAmounts", currencyBAmounts, values);
}

uint16_t ShopWindow::GetCurrencyBIcon(int32_t slot) const
{
    return At<uint16_t>(currencyBIcons, slot, 0);
}

uint32_t ShopWindow::GetCurrencyBAmount(int32_t slot) const
{
    return At<uint32_t>(currencyBAmounts, slot, 0);
}

void ShopWindow::SetHeaderTitle(uint32_t textId)
{
    headerTitle = TextUtil::GetText(textId);
}

void ShopWindow::SetHeaderBTitle(uint32_t textId)
{
    headerBTitle = TextUtil::GetText(textId);
}

void ShopWindow::SetIconLabel(int16_t icon, uint32_t textId)
{
    iconId = icon;
    iconText = TextUtil::GetText(textId);
}

void ShopWindow::SetSwitchPanelTitle(int16_t icon, uint32_t textId)
{
    switchIconId = icon;
    switchTitle = TextUtil::GetText(textId);
}

// Stores finished texts, where the tab labels keep ids. Switches beyond the given ids keep their
// former label.
void ShopWindow::SetSwitchLabels(std::span<const uint32_t> textIds)
{
    EnsureState();
    const int32_t count = UsableCount("SetSwitchLabels", textIds.size(), kSwitchCount);
    for (int32_t i = 0; i < count; ++i)
        switchLabels->At(i) = TextUtil::GetText(textIds[static_cast<size_t>(i)]);
}

System::String* ShopWindow::GetSwitchLabel(ShopSwitch which) const
{
    return At<System::String*>(switchLabels, static_cast<int32_t>(which), nullptr);
}

// Each switch holds one action: a new one replaces the old, and null clears it.
void ShopWindow::SetSwitchListener(ShopSwitch which, NuvraEngine::Events::EngineAction* action)
{
    EnsureState();
    switchActions->At(static_cast<int32_t>(which)) = action;
}

void ShopWindow::PressSwitch(ShopSwitch which)
{
    // The array is typed as plain objects; the cast holds because SetSwitchListener puts only
    // EngineAction pointers in it. A switch without an action ignores the press.
    auto* action = static_cast<NuvraEngine::Events::EngineAction*>(At<System::Object*>(switchActions, static_cast<int32_t>(which), nullptr));
    if (action != nullptr)
        action->Invoke();
}

void ShopWindow::SetSwitchSelected(ShopSwitch which, bool flag)
{
    EnsureState();
    switchSelected->At(static_cast<int32_t>(which)) = flag;
}

bool ShopWindow::IsSwitchSelected(ShopSwitch which) const
{
    return At<bool>(switchSelected, static_cast<int32_t>(which), false);
}

void ShopWindow::SetSwitchPanelOptions(bool showFirst, bool showSecond, uint16_t firstItem, uint16_t secondItem)
{
    EnsureState();
    optionShown->At(0) = showFirst;
    optionShown->At(1) = showSecond;
    // A hidden option keeps its former item id, so GetOptionItem is meaningful only together with
    // IsOptionShown.
    if (showFirst)
        optionItems->At(0) = firstItem;
    if (showSecond)
        optionItems->At(1) = secondItem;
}

// Call this after SetSwitchPanelOptions, whose flags decide which texts are taken. With only the
// second option shown, the first text is dropped and the old one stays in its place; the note is
// stored in either case.
void ShopWindow::SetSwitchPanelTexts(System::String* first, System::String* second, System::String* note)
{
    EnsureState();
    if (optionShown->At(0))
        optionTexts->At(0) = first;
    if (optionShown->At(1))
        optionTexts->At(1) = second;
    switchNote = note;
}

bool ShopWindow::IsOptionShown(int32_t index) const
{
    return At<bool>(optionShown, index, false);
}

uint16_t ShopWindow::GetOptionItem(int32_t index) const
{
    return At<uint16_t>(optionItems, index, 0);
}

System::String* ShopWindow::GetOptionText(int32_t index) const
{
    return At<System::String*>(optionTexts, index, nullptr);
}

void ShopWindow::SetCurrencyIcons(std::span<const uint16_t> itemIds)
{
    EnsureState();
    CopyInto("SetCurrencyIcons", currencyIcons, itemIds);
}

// Stores the amounts and writes them to the slots' text widgets at once. A slot without a text
// still gets its stored value.
void ShopWindow::SetCurrencyAmounts(std::span<const uint32_t> values)
{
    EnsureState();
    const int32_t count = UsableCount("SetCurrencyAmounts", values.size(), kCurrencySlotCount);
    for (int32_t slot = 0; slot < count; ++slot)
    {
        currencyAmounts->At(slot) = values[static_cast<size_t>(slot)];
        // Widened to a signed 64-bit number, so an amount of 4000000000 prints as it is and not as
        // a negative value.
        if (NuvraEngine::UI::Text* text = GetCurrencyAmountText(slot); Object::op_Implicit(text))
            text->set_text(System::Number::ToString(static_cast<int64_t>(values[static_cast<size_t>(slot)])));
    }
}

// Slots without a button ignore the press; all the others open the same window.
void ShopWindow::PressCurrencyButton(int32_t slot)
{
    if (HasCurrencyButton(slot))
        ShopMgr::OpenWindow78();
}

// Looks up all the texts by child name on the first valid request and keeps the results, so
// children added or renamed later are not noticed. A cache must always be passed with the same
// name table and count, as the three getters below do. An index out of range gives null without a
// search.
NuvraEngine::UI::Text* ShopWindow::NamedText(System::ArrayOf<NuvraEngine::UI::Text*>*& cache, const char* const* names,
                                              int32_t count, int32_t index)
{
    if (index < 0 || index >= count)
        return nullptr;
    if (cache == nullptr)
    {
        cache = System::ArrayOf<NuvraEngine::UI::Text*>::New(count);
        for (int32_t i = 0; i < count; ++i)
            cache->At(i) = FindChildComponent<NuvraEngine::UI::Text>(get_gameObject(), System::String::NewUtf8(names[i]));
    }
    return cache->At(index);
}

NuvraEngine::UI::Text* ShopWindow::GetCurrencyAmountText(int32_t slot)
{
    return NamedText(currencyAmountTexts, kCurrencyAmountNames, kCurrencySlotCount, slot);
}

NuvraEngine::UI::Text* ShopWindow::GetTabLabelText(int32_t index)
{
    return NamedText(tabLabelTexts, kTabLabelNames, kTabButtonCount, index);
}

NuvraEngine::UI::Text* ShopWindow::GetHeaderLabelText(int32_t index)
{
    return NamedText(headerLabelTexts, kHeaderLabelNames, kHeaderLabelCount, index);
}

// Takes the text getter as a member function pointer, so tab and header labels share one loop. The
// ids array must hold at least count entries; EnsureState allocates it with that size.
void ShopWindow::DrawLabels(System::ArrayOf<int32_t>* ids, NuvraEngine::UI::Text* (ShopWindow::*text)(int32_t), int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::UI::Text* label = (this->*text)(i);
        if (!Object::op_Implicit(label))
            continue;
        const int32_t id = ids->At(i);
        // Id 0 means no label: the text's object is switched off and its old string stays. Any
        // other id switches it on again and replaces the string.
        label->get_gameObject()->SetActive(id != 0);
        if (id != 0)
            label->set_text(TextUtil::GetText(static_cast<uint32_t>(id)));
    }
}

uint16_t ShopWindow::GetCurrencyIcon(int32_t slot) const
{
    return At<uint16_t>(currencyIcons, slot, 0);
}

uint32_t ShopWindow::GetCurrencyAmount(int32_t slot) const
{
    return At<uint32_t>(currencyAmounts, slot, 0);
}

void ShopWindow::SetProgress(int32_t value, int32_t max)
{
    // A maximum of 0 becomes 1, which avoids a division by zero and also appears in the text. 3 of
    // 4 fills 0.75; nothing is clamped, so 5 of 4 gives 1.25.
    const int32_t maximum = max == 0 ? 1 : max;
    auto* args = System::ArrayOf<System::Object*>::New(2);
    args->At(0) = Runtime::Box<int32_t>(value);
    args->At(1) = Runtime::Box<int32_t>(maximum);
    progressText = TextUtil::GetText(kProgressText, args);
    progressFill = static_cast<float>(value) / static_cast<float>(maximum);
}

void ShopWindow::SetInfoText1(uint32_t textId)
{
    infoText1 = TextUtil::GetText(textId);
}

void ShopWindow::SetInfoText3(uint32_t textId)
{
    infoText3 = TextUtil::GetText(textId);
}

void ShopWindow::SetInfoText4(uint32_t textId)
{
    infoText4 = TextUtil::GetText(textId);
}

// The numbers match the names of the setters, so 2 gives null like any other number without a
// text.
System::String* ShopWindow::GetInfoText(int32_t number) const
{
    switch (number)
    {
    case 1: return infoText1;
    case 3: return infoText3;
    case 4: return infoText4;
    default: return nullptr;
    }
}

void ShopWindow::SetInfoValueText(uint32_t textId, float value)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box<float>(value);
    infoValueText = TextUtil::GetText(textId, args);
}

// Replaces both action and label. The action may be null; the button then keeps its label and a
// press does nothing.
void ShopWindow::SetInfoButton(uint32_t textId, NuvraEngine::Events::EngineAction* action)
{
    infoAction = action;
    infoButtonLabel = TextUtil::GetText(textId);
}

void ShopWindow::PressInfoButton()
{
    if (auto* action = static_cast<NuvraEngine::Events::EngineAction*>(infoAction))
        action->Invoke();
}

// An index outside the markers is dropped silently, so callers may pass one without a check of
// their own.
void ShopWindow::SetMarkerAVisible(int32_t index, bool visible)
{
    EnsureState();
    if (index >= 0 && index < kMarkerACount)
        markersA->At(index) = visible;
}

void ShopWindow::SetMarkerBVisible(int32_t index, bool visible)
{
    EnsureState();
    if (index >= 0 && index < kMarkerBCount)
        markersB->At(index) = visible;
}

// Goes through the setters, so it also works before OnShow: the first call creates the arrays.
void ShopWindow::HideMarkers()
{
    for (int32_t i = 0; i < kMarkerACount; ++i)
        SetMarkerAVisible(i, false);
    for (int32_t j = 0; j < kMarkerBCount; ++j)
        SetMarkerBVisible(j, false);
}

bool ShopWindow::IsMarkerAVisible(int32_t index) const
{
    return At<bool>(markersA, index, false);
}

bool ShopWindow::IsMarkerBVisible(int32_t index) const
{
    return At<bool>(markersB, index, false);
}

// Gives the runtime each field and method under a string name. The strings are separate from the
// C++ names, so renaming a member does not rename its entry.
void ShopWindow::RegisterClass(Runtime::ClassBuilder<ShopWindow>& builder)
{
    builder.Field("viewRefreshes", &ShopWindow::viewRefreshes);
    builder.Field("goodsRefreshes", &ShopWindow::goodsRefreshes);
    builder.Field("statusText", &ShopWindow::statusText);
    builder.Field("timerText", &ShopWindow::timerText);
    builder.Field("refreshButtonText", &ShopWindow::refreshButtonText);
    builder.Field("pickChanges", &ShopWindow::pickChanges);
    builder.Field("currentPage", &ShopWindow::currentPage);
    builder.Field("pages", &ShopWindow::pages);
    builder.Field("sections", &ShopWindow::sections);
    builder.Field("listCount", &ShopWindow::listCount);
    builder.Field("scrollsToTop", &ShopWindow::scrollsToTop);
    builder.Field("tabLabels", &ShopWindow::tabLabels);
    builder.Field("highlightedTab", &ShopWindow::highlightedTab);
    builder.Field("headerTitle", &ShopWindow::headerTitle);
    builder.Field("headerBTitle", &ShopWindow::headerBTitle);
    builder.Field("headerMarkShown", &ShopWindow::headerMarkShown);
    builder.Field("headerBMarkShown", &ShopWindow::headerBMarkShown);
    builder.Field("iconId", &ShopWindow::iconId);
    builder.Field("iconText", &ShopWindow::iconText);
    builder.Field("switchIconId", &ShopWindow::switchIconId);
    builder.Field("switchTitle", &ShopWindow::switchTitle);
    builder.Field("switchLabels", &ShopWindow::switchLabels);
    builder.Field("switchActions", &ShopWindow::switchActions);
    builder.Field("switchSelected", &ShopWindow::switchSelected);
    builder.Field("optionShown", &ShopWindow::optionShown);
    builder.Field("optionItems", &ShopWindow::optionItems);
    builder.Field("optionTexts", &ShopWindow::optionTexts);
    builder.Field("switchNote", &ShopWindow::switchNote);
    builder.Field("currencyIcons", &ShopWindow::currencyIcons);
    builder.Field("currencyAmounts", &ShopWindow::currencyAmounts);
    builder.Field("markersA", &ShopWindow::markersA);
    builder.Field("markersB", &ShopWindow::markersB);
    builder.Field("headerLabels", &ShopWindow::headerLabels);
    builder.Field("highlightedHeaderLabel", &ShopWindow::highlightedHeaderLabel);
    builder.Field("noteText", &ShopWindow::noteText);
    builder.Field("headerBLabels", &ShopWindow::headerBLabels);
    builder.Field("highlightedHeaderBLabel", &ShopWindow::highlightedHeaderBLabel);
    builder.Field("actionText", &ShopWindow::actionText);
    builder.Field("currencyBIcons", &ShopWindow::currencyBIcons);
    builder.Field("currencyBAmounts", &ShopWindow::currencyBAmounts);
    builder.Field("progressText", &ShopWindow::progressText);
    builder.Field("progressFill", &ShopWindow::progressFill);
    builder.Field("infoText1", &ShopWindow::infoText1);
    builder.Field("infoText3", &ShopWindow::infoText3);
    builder.Field("infoText4", &ShopWindow::infoText4);
    builder.Field("infoValueText", &ShopWindow::infoValueText);
    builder.Field("infoButtonLabel", &ShopWindow::infoButtonLabel);
    builder.Field("infoAction", &ShopWindow::infoAction);
    builder.Field("infoPicture", &ShopWindow::infoPicture);
    // This field and listHeader are the two registered as public; the others take the builder's
    // default.
    builder.Field("list", &ShopWindow::list, Runtime::kFieldPublic);
    builder.Method<&ShopWindow::Update>("Update");
    // The prefab's home and back buttons, and the header's tab and mode buttons (with the clicked
    // object, whose name gives the tab or the mode).
    builder.Method<&ShopWindow::OnHome>("OnHome");
    builder.Method<&ShopWindow::OnBack>("OnBack");
    builder.Method<&ShopWindow::OnTabClick>("OnTabClick");
    builder.Method<&ShopWindow::OnModeClick>("OnModeClick");
    builder.Field("listHeader", &ShopWindow::listHeader, Runtime::kFieldPublic);
    builder.Field("listHeaderShown", &ShopWindow::listHeaderShown);
    // These three caches are filled by NamedText on first use and not by EnsureState.
    builder.Field("currencyAmountTexts", &ShopWindow::currencyAmountTexts);
    builder.Field("tabLabelTexts", &ShopWindow::tabLabelTexts);
    builder.Field("headerLabelTexts", &ShopWindow::headerLabelTexts);
    builder.Method<&ShopWindow::OnDestroy>("OnDestroy");
}
