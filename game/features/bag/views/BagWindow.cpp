/*
 * Hosts the bag's pages and connects them to the grid, the detail card and BagMgr. OnShow reads
 * the kind from the first argument, makes or reuses that kind's page, sets the layout and enters
 * the page; from then on clicks go to the page through whichever optional interfaces it
 * implements. The candidate list and the selected index live in BagMgr, while a page keeps its own
 * index beside them, so code that changes the list has to bring both up to date before selecting
 * and redrawing. Changes in the bag come back through hooks that OnInit installs.
 */
#include "game/features/bag/views/BagWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagCell.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/IBagPage.h"
#include "game/features/bag/views/ItemDetailWindow.h"
#include "game/features/bag/views/ItemSetWindow.h"
#include "game/features/bag/views/internal/BagWidgets.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/crafting/views/ItemAdvanceWindow.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstring>

using BagWidgets::Need;
using BagWidgets::Tip;
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
constexpr int32_t kItemTipWindow = 84;
constexpr float kStripSeconds = 0.15f;
// The kinds of the category buttons 0 to 5; 6 is every entry, 7 only toggles the strip.
constexpr uint8_t kCategoryKinds[] = {115, 114, 113, 112, 111, 110};
constexpr int32_t kAllCategory = 6;
constexpr int32_t kToggleOnlyCategory = 7;
// The object names of the category buttons, by category.
constexpr const char* kCategoryNames[BagWindow::kCategoryCount] = {"Category1", "Category2", "Category3", "Category4",
                                                                   "Category5", "Category6", "Category7", "Category8"};
// The card frame position and body size of layouts A (kinds 0, 1, 3, 4) and B (kind 2), the
// anchor position of every kind.
const Vector3 kFrameA{185.0f, 0.0f, 0.0f};
const Vector2 kBodyA{395.0f, 463.0f};
const Vector3 kFrameB{205.0f, -25.0f, 0.0f};
const Vector2 kBodyB{395.0f, 445.0f};
const Vector3 kAnchor{-60.0f, -8.0f, 0.0f};

// Null until RegisterBagPageClasses runs; while it is null only kind 0 can get a page.
BagWindow::PageFactory s_PageFactory = nullptr;

void SetShown(GameObject* object, bool shown)
{
    Need(object)->SetActive(shown);
}

// The bag-full dialog's bag button reaches the open window through this.
void ScrollBagList(int32_t index)
{
    // The window is looked up on each call, so the manager's callback holds no pointer to it and
    // does nothing when there is none.
    if (BagWindow* window = BagWindow::Find())
        window->ScrollToCell(index);
}

// The bag window open and showing a page: the bag manager's changes reach it.
BagWindow* ShownWindow()
{
    // A window that exists but is hidden, or has not chosen a page yet, is skipped. It loses
    // nothing by that, since the next OnShow enters its page afresh.
    BagWindow* window = BagWindow::Find();
    if (window == nullptr || window->GetCurrentPage() == nullptr ||
        !UIMgr::get_Instance()->IsWindowVisible(BagWindow::kWindowId))
        return nullptr;
    return window;
}

// Every row again (the capacity with them): the page entered again, its cells counted again.
void OnBagChangedHook(bool reloaded)
{
    BagWindow* window = ShownWindow();
    if (window == nullptr)
        return;
    // A reload enters the page again and scrolls to the top; a smaller change keeps the scroll
    // position and the selected index.
    if (reloaded)
        window->EnterPage();
    else
        window->OnBagChanged();
    // Runs on both paths, because either the number of entries or the capacity may have changed.
    window->UpdateCountText();
}

// The picked entries changed: their marks redrawn, the shop's trade-in told.
void OnSelectionChangedHook()
{
    if (BagWindow* window = ShownWindow())
        window->RefreshList();
    // Separate from the test above, so the shop is told even when the bag window is not on screen.
    if (ShopWindow* shop = ShopWindow::Find())
        shop->NotifyPicksChanged();
}

void OnExpandedHook()
{
    if (BagWindow* window = ShownWindow())
    {
        window->ScrollToLastCell();
        // The capacity is part of the count text, so an expansion has to refresh it.
        window->UpdateCountText();
    }
}

// The category of a button's object name; -1 for a name that is none of them.
int32_t CategoryOf(GameObject* button)
{
    // The whole name must match: "Category1" gives 0 and "Category8" gives 7. For -1,
    // EntriesOfCategory returns an empty list, so the click ends in the empty-list tip.
    System::String* name = Need(button)->get_name();
    for (int32_t i = 0; i < BagWindow::kCategoryCount; ++i)
        if (name->Equals(System::String::NewUtf8(kCategoryNames[i])))
            return i;
    return -1;
}

// A fresh list of the category's entries: one kind in the standard order, or every entry.
EntryList* EntriesOfCategory(int32_t category)
{
    BagMgr* bag = BagMgr::get_Instance();
    auto* list = Runtime::New<EntryList>();
    if (category == kAllCategory)
    {
        // The entries are copied into the new list, so the candidates never share the list BagMgr
        // returned.
        EntryList* all = bag->GetBagTabList(BagTab::All);
        for (int32_t i = 0; i < all->GetCount(); ++i)
            list->Add((*all)[i]);
        return list;
    }
    // Rejects -1 and the toggle-only category 7 before the table is indexed. Category 2, for
    // example, passes and asks for kind 113.
    if (category < 0 || category >= static_cast<int32_t>(std::size(kCategoryKinds)))
        return list;
    auto* kinds = Runtime::New<System::Collections::Generic::List<int32_t>>();
    kinds->Add(kCategoryKinds[category]);
    EntryList* found = bag->GetEntriesOfKinds(kinds);
    // Sorts the found list in place, so the same list is returned afterwards.
    BagMgr::SortStandard(found);
    return found;
}
} // namespace

// A category button's click: the strip toggled, then the category chosen.
class BagCategoryClick final : public System::Object
{
public:
    // Keeps the button's game object rather than a category number; OnCategoryClick works the
    // category out from the object's name at click time.
    BagCategoryClick(BagWindow* window, GameObject* button) : window(window), button(button) {}
    void Run()
    {
        window->ToggleCategoryStrip();
        window->OnCategoryClick(button);
    }
    static void RegisterClass(Runtime::ClassBuilder<BagCategoryClick>& builder)
    {
        builder.Field("window", &BagCategoryClick::window);
        builder.Field("button", &BagCategoryClick::button);
        builder.Method<&BagCategoryClick::Run>("Run");
    }

private:
    BagWindow* window;
    GameObject* button;
};

// The popup's use button for kind-115 entries: their message.
class BagPopupMessage final : public System::Object
{
public:
    void Run() { Tip(BagWindow::kPopupKind115Detail); }
    static void RegisterClass(Runtime::ClassBuilder<BagPopupMessage>& builder)
    {
        builder.Method<&BagPopupMessage::Run>("Run");
    }
};

// Defined here for the other bag code as well, so its tips share one message style.
void BagWidgets::Tip(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(id));
}

void BagTabButton::RegisterClass(Runtime::ClassBuilder<BagTabButton>& builder)
{
    builder.Field("button", &BagTabButton::button, Runtime::kFieldPublic);
    builder.Field("label", &BagTabButton::label, Runtime::kFieldPublic);
}

void BagPopupPanel::RegisterClass(Runtime::ClassBuilder<BagPopupPanel>& builder)
{
    builder.Field("background", &BagPopupPanel::background, Runtime::kFieldPublic);
    builder.Field("icon", &BagPopupPanel::icon, Runtime::kFieldPublic);
    builder.Field("title", &BagPopupPanel::title, Runtime::kFieldPublic);
    builder.Field("detail", &BagPopupPanel::detail, Runtime::kFieldPublic);
    builder.Field("button", &BagPopupPanel::button, Runtime::kFieldPublic);
}

// Returns the factory it replaces, so a caller can put it back later. Pages already made stay in
// their windows' slots and are not made again.
BagWindow::PageFactory BagWindow::SetPageFactory(PageFactory factory)
{
    const PageFactory previous = s_PageFactory;
    s_PageFactory = factory;
    return previous;
}

// The page array has one slot per kind, and the slots stay empty until OnShow first needs them.
BagWindow::BagWindow()
    : detailCard(Runtime::New<EntryDetailCard>()), categoryTextIds(System::ArrayOf<uint32_t>::New(kCategoryCount)),
      pages(System::ArrayOf<System::Object*>::New(kKindCount))
{
}

// Gives null when there is no UI manager yet, or when it has no BagWindow under this id. It says
// nothing about visibility, which ShownWindow tests separately.
BagWindow* BagWindow::Find()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    return dynamic_cast<BagWindow*>(UIMgr::get_Instance()->GetWindow(kWindowId));
}

System::String* BagWindow::GetWindowName()
{
    return get_gameObject()->get_name();
}

void BagWindow::OnInit()
{
    // The grid is initialised before the callbacks that scroll and refresh it are installed.
    Need(grid)->EnsureInit();
    BagMgr::SetBagListScroller(&ScrollBagList);
    BagMgr::WindowHooks hooks;
    hooks.bagChanged = &OnBagChangedHook;
    hooks.expanded = &OnExpandedHook;
    hooks.selectionChanged = &OnSelectionChangedHook;
    BagMgr::SetWindowHooks(hooks);
}

IBagPage* BagWindow::GetCurrentPage() const
{
    // The cast is unchecked. It holds because OnShow puts only IBagPage pointers in the slots; a
    // null page stays null.
    return static_cast<IBagPage*>(currentPage);
}

void BagWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // The first argument is required: the array must be there and hold at least the kind.
    const int32_t kind = Need(args)->At(0);
    const bool known = kind >= 0 && kind < kKindCount;
    // A kind out of range is recorded as 0, so BagMgr never receives a value outside the known
    // modes.
    BagMgr::get_Instance()->SetWindowKind(static_cast<Window71Mode>(known ? kind : 0));
    if (known)
    {
        // A reference into the array, so the assignment below stores the new page. Later shows of
        // the same kind find that page again with the state it kept.
        System::Object*& slot = pages->At(kind);
        if (slot == nullptr)
            slot = kind == 0 ? static_cast<IBagPage*>(Runtime::New<BagMainPage>(this))
                             : s_PageFactory != nullptr ? s_PageFactory(this, kind) : nullptr;
        // A kind without its page enters no other page: that page would replace the list the
        // kind was opened with.
        if (slot == nullptr)
            return;
        currentPage = slot;
        // Only kind 2 uses the second frame position and body size.
        const bool layoutB = kind == static_cast<int32_t>(Window71Mode::Selection);
        SetLayout(layoutB ? kFrameB : kFrameA, layoutB ? kBodyB : kBodyA, kAnchor);
    }
    ShowReadyMarker(false);
    InitCategoryButtons();
    // The tabs are set up before Enter runs. The cast gives null for a page without tabs, and also
    // when there is no page at all.
    if (auto* filters = dynamic_cast<IBagFilterPage*>(GetCurrentPage()))
        filters->InitFilterTabs();
    // Null when no show has chosen a page so far, for example when the first one comes with an
    // unknown kind.
    if (currentPage != nullptr)
        GetCurrentPage()->Enter();
}

void BagWindow::InitCategoryButtons()
{
    System::ArrayOf<BagTabButton*>* buttons = Need(categoryButtons);
    // Stops at the shorter of the two, so extra buttons in the array stay unwired and a short
    // array is not overrun.
    for (int32_t i = 0; i < buttons->GetLength() && i < kCategoryCount; ++i)
    {
        BagTabButton* entry = Need(buttons->At(i));
        Need(entry->label)->set_text(TextUtil::GetText(categoryTextIds->At(i)));
        auto* click = Runtime::New<BagCategoryClick>(this, Need(entry->button)->get_gameObject());
        // OnShow runs this on each show. Without the removal, a second show would leave two
        // listeners on the button, and their two toggles would cancel each other out.
        entry->button->get_onClick()->RemoveAllListeners();
        entry->button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&BagCategoryClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
    }
}

void BagWindow::ToggleCategoryStrip()
{
    System::ArrayOf<BagTabButton*>* buttons = Need(categoryButtons);
    const int32_t n = buttons->GetLength();
    if (n > 0)
    {
        // The flag still holds the old state here: the first button turns to 153 as the strip
        // opens and to 245 as it closes.
        const uint8_t shade = stripExpanded ? 245 : 153;
        Need(Need(buttons->At(0))->button)->get_image()->set_color(ColorTable::FromBytes(shade, shade, shade, 255));
    }
    // The buttons glide together, each over kStripSeconds.
    DG::Tweening::Sequence* moves = n > 1 ? DG::Tweening::DOTween::Sequence() : nullptr;
    // Button 0 stays in place. When opening, button 3 goes to the top plus three steps; when
    // closing, all the moving buttons return to the top. With one button or none the loop does not
    // run, so the null sequence is never used.
    for (int32_t k = n - 1; k >= 1; --k)
    {
        auto* rect = Need(dynamic_cast<NuvraEngine::RectTransform*>(Need(Need(buttons->At(k))->button)->get_transform()));
        const float y = stripExpanded ? kStripTop : kStripTop + kStripStep * static_cast<float>(k);
        moves->Join(TweenShortcuts::DOAnchorPos(rect, Vector2{0.0f, y}, kStripSeconds));
    }
    // Flips at once and not when the glide ends, so a click during the glide already takes the
    // opposite targets.
    stripExpanded = !stripExpanded;
}

void BagWindow::OnCategoryClick(GameObject* button)
{
    const int32_t category = CategoryOf(button);
    // BagCategoryClick has toggled the strip by now, so for this category the toggle is the whole
    // effect.
    if (category == kToggleOnlyCategory)
        return;
    EntryList* list = EntriesOfCategory(category);
    // The list is checked before anything is changed, so an empty category leaves the shown list
    // and the selection alone.
    if (list->GetCount() == 0)
    {
        Tip(kEmptyListText);
        return;
    }
    BagMgr* bag = BagMgr::get_Instance();
    bag->SetCandidates(list);
    bag->SetSelectedIndex(0);
    // The page skips an index it already shows. If it stood at 0 in the old list, Select(0) would
    // leave the old entry on the card, so its index is reset first.
    if (auto* selection = dynamic_cast<IBagSelection*>(GetCurrentPage()))
        selection->SetSelectedIndex(-1);
    SelectIndex(0);
    UpdateCountText();
    // Counted only after the new candidates are set, because a page may take its cell count from
    // them.
    ApplyCellCount();
    ScrollToCell(0);
}

void BagWindow::OnFilterTabClick(GameObject* tab)
{
    if (auto* filters = dynamic_cast<IBagFilterPage*>(GetCurrentPage()))
        filters->OnFilterTabClick(tab);
}

void BagWindow::ClosePopup()
{
    ShowPopup(false);
}

// Does not touch BagMgr's selected index; callers such as OnCellClick set that themselves. For a
// page without a selection, the detail stays as it was.
void BagWindow::SelectIndex(int32_t index)
{
    auto* selection = dynamic_cast<IBagSelection*>(Need(GetCurrentPage()));
    if (selection == nullptr)
        return;
    selection->Select(index);
    ShowDetail(selection->HasSelection());
}

// The two objects are opposites: one of them is switched on and the other off.
void BagWindow::ShowDetail(bool selected)
{
    SetShown(emptyDetail, !selected);
    SetShown(detail, selected);
}

void BagWindow::ClearSelection()
{
    // Clears only the manager's index and the display; the page's own index and the card's
    // contents are not reset here.
    BagMgr::get_Instance()->SetSelectedIndex(-1);
    ShowDetail(false);
}

void BagWindow::OnCellClick(int32_t index)
{
    SelectIndex(index);
    // The manager's index is set before the redraw, so cells filled by it find the new selection
    // there.
    BagMgr::get_Instance()->SetSelectedIndex(index);
    RefreshList();
}

void BagWindow::OnCellPick(int32_t index)
{
    SelectIndex(index);
    BagMgr* bag = BagMgr::get_Instance();
    TableEntryRecord* entry = nullptr;
    // The test above skips empty cells past the end of the list. No redraw follows here, since the
    // toggle reports back through OnSelectionChangedHook, which refreshes the grid.
    if (bag->TryGetCandidate(index, entry) && entry != nullptr)
        bag->ToggleSelect(entry, index);
}

void BagWindow::RefreshList()
{
    Need(grid)->RefreshItems();
}

void BagWindow::ScrollToCell(int32_t index)
{
    Need(grid)->ScrollToLine(index / kCellsPerLine);
}

void BagWindow::ApplyCellCount()
{
    // A page that is no grid source leaves the grid's item count as it was.
    if (auto* source = dynamic_cast<IBagGridSource*>(GetCurrentPage()))
        Need(grid)->SetItemCount(kCellsPerLine, source->GetCellCount());
}

// The picker pages already count and scroll within Enter; both steps are repeated here for
// whichever page is current.
void BagWindow::EnterPage()
{
    Need(GetCurrentPage())->Enter();
    ApplyCellCount();
    ScrollToCell(0);
}

void BagWindow::OnBagChanged()
{
    // The page rebuilds its list first, so that the selection below reads the new entries.
    if (auto* selection = dynamic_cast<IBagSelection*>(Need(GetCurrentPage())))
        selection->Reload();
    // Selects by position, not by entry: if index 3 was selected, whatever stands at 3 now fills
    // the card.
    SelectIndex(BagMgr::get_Instance()->GetSelectedIndex());
    RefreshList();
}

void BagWindow::ScrollToLastCell()
{
    if (auto* source = dynamic_cast<IBagGridSource*>(GetCurrentPage()))
        ScrollToCell(source->GetCellCount());
}

void BagWindow::ClosePage()
{
    Need(GetCurrentPage())->Close();
    // The card belongs to the window and outlasts the page, so an action left on it would carry
    // over to the next one.
    if (detailCard != nullptr)
        detailCard->SetLinkAction(nullptr);
    UIMgr* ui = UIMgr::get_Instance();
    // Window 84 is a window of its own, so it is hidden separately from the page.
    if (ui->IsWindowVisible(kItemTipWindow))
        ui->HideWindow(kItemTipWindow, true);
}

void BagWindow::UpdateCountText()
{
    BagMgr* bag = BagMgr::get_Instance();
    const int32_t capacity = PlayerDataMgr::get_Instance()->GetBagCapacity();
    auto* args = System::ArrayOf<System::Object*>::New(2);
    // This is the size of the list on show, which can be smaller than the number of entries owned.
    args->At(0) = Runtime::Box(bag->GetCandidateCount());
    args->At(1) = Runtime::Box(capacity);
    System::String* text = System::StringFormatter::Format(TextUtil::GetText(kCountText), args);
    // Compares all owned entries, not the shown ones. With capacity 50, 60 owned and 12 listed,
    // the text is built from 12 and 50 and turns red; at exactly 50 owned it keeps its colour.
    if (capacity < bag->GetItemCount())
        text = ColorTable::Colorize(text, ColorTable::FromBytes(187, 0, 0, 255));
    Need(countText)->set_text(text);
}

// Each widget is set on or off from its bit, so nothing stays visible from the page shown before.
// The mask is a full state and not a change to it.
void BagWindow::ApplyPanelMask(int32_t mask)
{
    SetShown(panelA, (mask & kPanelA) != 0);
    SetShown(panelB, (mask & kPanelB) != 0);
    SetShown(panelC, (mask & kPanelC) != 0);
    SetShown(panelD, (mask & kPanelD) != 0);
    SetShown(Need(cardFrame)->get_gameObject(), (mask & kCardFrameBit) != 0);
    ShowCountText((mask & kCountTextBit) != 0);
    SetShown(tabOneMarker, (mask & kTabOneMarkerBit) != 0);
    // This bit works the other way round: when it is set, the detail is hidden and its behaviour
    // disabled.
    const bool noDetail = (mask & kNoDetailBit) != 0;
    SetShown(detailArea, !noDetail);
    Need(detailBehaviour)->set_enabled(!noDetail);
    // A provisional state, before anything is selected; SelectIndex later replaces it with the
    // page's real selection.
    ShowDetail(!noDetail);
    SetShown(panelE, (mask & kPanelE) != 0);
    SetShown(actionPopup, (mask & kPopupBit) != 0);
    SetShown(mergeButton, (mask & kMergeButtonBit) != 0);
}

// Sets absolute values, so switching between kinds does not add up offsets from earlier layouts.
void BagWindow::SetLayout(Vector3 framePosition, Vector2 bodySize, Vector3 anchorPosition)
{
    Need(cardFrame)->set_anchoredPosition3D(framePosition);
    Need(cardBody)->set_sizeDelta(bodySize);
    Need(cardAnchor)->set_anchoredPosition3D(anchorPosition);
}

void BagWindow::SetFilterTabLabels(System::ArrayOf<uint32_t>* textIds)
{
    System::ArrayOf<BagTabButton*>* tabs = Need(filterTabs);
    // Runs over the fixed tab count, so both the tabs and the text ids must have at least that
    // many elements.
    for (int32_t i = 0; i < kFilterTabCount; ++i)
    {
        BagTabButton* tab = Need(tabs->At(i));
        const uint32_t id = Need(textIds)->At(i);
        // A text id of 0 means that the tab is not used: its button is hidden and its old label
        // left alone.
        Need(tab->button)->get_gameObject()->SetActive(id != 0);
        if (id != 0)
            Need(tab->label)->set_text(TextUtil::GetText(id));
    }
}

void BagWindow::ShowKind115Message()
{
    // Made on first use and kept in a field, so later calls bind the same object again.
    if (kind115Message == nullptr)
        kind115Message = Runtime::New<BagPopupMessage>();
    // Adds to the button's listeners without removing the others, so a caller that wants only this
    // message has to clear them first.
    popupUsePanel->button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&BagPopupMessage::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), kind115Message)));
}

void BagWindow::ShowTabOneMarker(bool shown) { SetShown(tabOneMarker, shown); }
void BagWindow::ShowReadyMarker(bool shown) { SetShown(readyMarker, shown); }
void BagWindow::ShowMergeButton(bool shown) { SetShown(mergeButton, shown); }
void BagWindow::ShowMergeMarker(bool shown) { SetShown(mergeMarker, shown); }
void BagWindow::ShowPanelE(bool shown) { SetShown(panelE, shown); }
void BagWindow::ShowPopup(bool shown) { SetShown(actionPopup, shown); }
// The text is a component, so its game object is what gets switched.
void BagWindow::ShowCountText(bool shown) { SetShown(Need(countText)->get_gameObject(), shown); }

void BagWindow::RegisterClass(Runtime::ClassBuilder<BagWindow>& builder)
{
    builder.Field("filterTabs", &BagWindow::filterTabs, Runtime::kFieldPublic);
    builder.Field("detailCard", &BagWindow::detailCard, Runtime::kFieldPublic);
    builder.Field("categoryButtons", &BagWindow::categoryButtons, Runtime::kFieldPublic);
    builder.Field("grid", &BagWindow::grid, Runtime::kFieldPublic);
    builder.Field("countText", &BagWindow::countText, Runtime::kFieldPublic);
    builder.Field("detailBehaviour", &BagWindow::detailBehaviour, Runtime::kFieldPublic);
    builder.Field("detailArea", &BagWindow::detailArea, Runtime::kFieldPublic);
    builder.Field("tabOneMarker", &BagWindow::tabOneMarker, Runtime::kFieldPublic);
    builder.Field("emptyDetail", &BagWindow::emptyDetail, Runtime::kFieldPublic);
    builder.Field("detail", &BagWindow::detail, Runtime::kFieldPublic);
    builder.Field("panelB", &BagWindow::panelB, Runtime::kFieldPublic);
    builder.Field("panelC", &BagWindow::panelC, Runtime::kFieldPublic);
    builder.Field("panelD", &BagWindow::panelD, Runtime::kFieldPublic);
    builder.Field("cardFrame", &BagWindow::cardFrame, Runtime::kFieldPublic);
    builder.Field("cardBody", &BagWindow::cardBody, Runtime::kFieldPublic);
    builder.Field("cardAnchor", &BagWindow::cardAnchor, Runtime::kFieldPublic);
    builder.Field("panelA", &BagWindow::panelA, Runtime::kFieldPublic);
    builder.Field("readyMarker", &BagWindow::readyMarker, Runtime::kFieldPublic);
    builder.Field("panelE", &BagWindow::panelE, Runtime::kFieldPublic);
    builder.Field("actionPopup", &BagWindow::actionPopup, Runtime::kFieldPublic);
    builder.Field("popupUsePanel", &BagWindow::popupUsePanel, Runtime::kFieldPublic);
    builder.Field("popupPanelA", &BagWindow::popupPanelA, Runtime::kFieldPublic);
    builder.Field("popupPanelB", &BagWindow::popupPanelB, Runtime::kFieldPublic);
    builder.Field("mergeButton", &BagWindow::mergeButton, Runtime::kFieldPublic);
    builder.Field("mergeMarker", &BagWindow::mergeMarker, Runtime::kFieldPublic);
    builder.Field("categoryTextIds", &BagWindow::categoryTextIds, Runtime::kFieldPublic);
    // From here on the fields are run-time state, registered without the public flag that the ones
    // above carry.
    builder.Field("stripExpanded", &BagWindow::stripExpanded);
    builder.Field("currentPage", &BagWindow::currentPage);
    builder.Field("pages", &BagWindow::pages);
    builder.Field("kind115Message", &BagWindow::kind115Message);
    builder.Method<&BagWindow::OnFilterTabClick>("OnFilterTabClick");
    builder.Method<&BagWindow::ClosePopup>("ClosePopup");
}

void RegisterBagWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a repeated call, even one made from a registration below,
    // returns at once.
    s_Registered = true;
    RegisterBagCellClasses();
    RegisterItemCellClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The widget holders are stored with the window's prefab.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<BagTabButton, System::Object>(game, "", "BagTabButton", kStored);
    Runtime::RegisterClass<BagPopupPanel, System::Object>(game, "", "BagPopupPanel", kStored);
    Runtime::RegisterClass<BagCategoryClick, System::Object>(game, "", "BagCategoryClick");
    Runtime::RegisterClass<BagPopupMessage, System::Object>(game, "", "BagPopupMessage");
    RegisterBagPopupClasses();
    Runtime::RegisterValueType<EntryCardTextBlock>(game, "", "EntryCardTextBlock");
    Runtime::RegisterClass<EntryDetailCard, System::Object>(game, "", "EntryDetailCard", kStored);
    RegisterBagMainPageClasses();
    // Also installs the page factory, so kinds 1 to 4 depend on this call and not only on the
    // class entries.
    RegisterBagPageClasses();
    Runtime::RegisterClass<BagWindow, WindowBase>(game, "", "BagWindow");
    RegisterItemSetWindowClasses();
    RegisterItemDetailWindowClasses();
    RegisterItemAdvanceWindowClasses();
}
