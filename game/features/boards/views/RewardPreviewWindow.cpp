/*
 * Fills a window of reward rows, and a detail panel for one of them, from the lists BoardListMgr
 * holds. OnShow takes the mode from its first argument and Refresh fills the rows by it: mode 0
 * reads the A rows with one item shown per row, mode 1 the B rows with a group of entries per row.
 * ShowDetail later reads the same kept mode, so a row index is looked up in the list the rows came
 * from. Missing data is shown as empty or hidden, while a missing widget throws a null reference
 * through Widget.
 */
#include "game/features/boards/views/RewardPreviewWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/boards/BoardListMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

namespace
{
// Returns the same pointer, so the check can stand in front of a call; a widget left unset in the
// layout fails here at once rather than at a later use.
template <class T>
T* Widget(T* reference)
{
    if (reference == nullptr)
        Runtime::ThrowNullReference();
    return reference;
}

template <class T>
void ShowObjectOf(T* widget, bool shown)
{
    Widget(widget)->get_gameObject()->SetActive(shown);
}

bool IsEmptyName(System::String* name)
{
    return System::String::IsNullOrEmpty(name);
}

System::String* Formatted(uint32_t textId, uint32_t value)
{
    return System::StringFormatter::Format(TextUtil::GetText(textId), {Runtime::Box<uint32_t>(value)});
}

// The item's key goes along with its id, so the icon lookup gets both.
NuvraEngine::Sprite* IconOf(const BoardItem& item)
{
    return GameUtil::GetItemIconSpriteAt(RewardPreviewWindow::ItemId(item), item.key);
}

System::String* CountOf(const BoardItem& item)
{
    return Formatted(RewardPreviewWindow::kCountText, RewardPreviewWindow::ItemCount(item));
}

// The slot shows the item with the name given, or hides its three widgets for item id 0.
void FillSlot(RewardPreviewSlot* slot, const BoardItem& item, System::String* name)
{
    // The slot itself is checked first; the three ShowObjectOf calls then check its widgets, which
    // is why the writes at the end use them directly.
    Widget(slot);
    const bool shown = RewardPreviewWindow::ItemId(item) != 0;
    ShowObjectOf(slot->count, shown);
    ShowObjectOf(slot->icon, shown);
    ShowObjectOf(slot->name, shown);
    // A hidden slot keeps its old content, and the null name that callers pass for id 0 never
    // reaches the text.
    if (!shown)
        return;
    slot->icon->set_overrideSprite(IconOf(item));
    slot->count->set_text(CountOf(item));
    slot->name->set_text(name);
}

// Placeholder for an empty row; otherwise the root and the group of the mode.
void ShowRowFrame(RewardPreviewRow* view, bool empty, bool grouped)
{
    // Checks the row, its placeholder, both groups and its root, so the callers may use view->root
    // afterwards without a check of their own.
    Widget(view);
    Widget(view->placeholder)->SetActive(empty);
    // The group of the other mode is always switched off, because the same row views serve both
    // modes. An empty row ends with both groups and the root hidden and only the placeholder
    // shown.
    Widget(grouped ? view->multiGroup : view->singleGroup)->SetActive(!empty);
    Widget(grouped ? view->singleGroup : view->multiGroup)->SetActive(false);
    ShowObjectOf(view->root, !empty);
}

// A null array counts as empty, so loops over optional slots do not run at all.
int32_t LengthOf(System::ArrayOf<RewardPreviewSlot*>* slots)
{
    return slots == nullptr ? 0 : slots->GetLength();
}

// Null stands for a missing row, a missing array or an index past its end alike. The index is not
// checked below zero; the callers count up from 0.
BoardEntry* EntryOf(BoardRowB* row, int32_t k)
{
    return row == nullptr || row->entries == nullptr || k >= row->entries->GetLength() ? nullptr : row->entries->At(k);
}

// Kept for the whole run because ItemOf returns a reference; a local empty item would be gone by
// the time the caller read it. Its id is 0, which marks an empty place.
const BoardItem kNoItem{};

const BoardItem& ItemOf(System::ArrayOf<BoardItem>* items, int32_t index)
{
    return items == nullptr || index >= items->GetLength() ? kNoItem : items->At(index);
}
} // namespace

// An item's value holds the id in its low 16 bits and the count in the next 16: 0x00050064 is five
// of item 100.
uint16_t RewardPreviewWindow::ItemId(const BoardItem& item)
{
    return static_cast<uint16_t>(item.value & 0xFFFFu);
}

uint16_t RewardPreviewWindow::ItemCount(const BoardItem& item)
{
    return static_cast<uint16_t>(item.value >> 16);
}

void RewardPreviewSlot::RegisterClass(Runtime::ClassBuilder<RewardPreviewSlot>& builder)
{
    builder.Field("count", &RewardPreviewSlot::count, Runtime::kFieldPublic);
    builder.Field("icon", &RewardPreviewSlot::icon, Runtime::kFieldPublic);
    builder.Field("name", &RewardPreviewSlot::name, Runtime::kFieldPublic);
}

void RewardPreviewRow::RegisterClass(Runtime::ClassBuilder<RewardPreviewRow>& builder)
{
    builder.Field("root", &RewardPreviewRow::root, Runtime::kFieldPublic);
    builder.Field("placeholder", &RewardPreviewRow::placeholder, Runtime::kFieldPublic);
    builder.Field("singleGroup", &RewardPreviewRow::singleGroup, Runtime::kFieldPublic);
    builder.Field("multiGroup", &RewardPreviewRow::multiGroup, Runtime::kFieldPublic);
    builder.Field("icon", &RewardPreviewRow::icon, Runtime::kFieldPublic);
    builder.Field("count", &RewardPreviewRow::count, Runtime::kFieldPublic);
    builder.Field("name", &RewardPreviewRow::name, Runtime::kFieldPublic);
    builder.Field("value", &RewardPreviewRow::value, Runtime::kFieldPublic);
    builder.Field("groupSlots", &RewardPreviewRow::groupSlots, Runtime::kFieldPublic);
    builder.Field("groupValue", &RewardPreviewRow::groupValue, Runtime::kFieldPublic);
}

System::String* RewardPreviewWindow::GetWindowName()
{
    return System::String::NewUtf8(kWindowName);
}

void RewardPreviewWindow::OnInit()
{
    Widget(title)->set_text(TextUtil::GetText(kTitleText));
}

// The mode has to be set before Refresh, which reads it; it also stays for later ShowDetail calls.
// Null arguments throw.
void RewardPreviewWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    mode = Widget(args)->At(0);
    Refresh();
}

// A mode other than 0 or 1 leaves the rows as they are.
void RewardPreviewWindow::Refresh()
{
    if (mode == 0)
        ShowRewardRows();
    else if (mode == 1)
        ShowGroupedRows();
}

// Goes over the window's row views, not the data: a view whose index has no row, or a row without
// a name, shows its placeholder.
void RewardPreviewWindow::ShowRewardRows()
{
    BoardListMgr* boards = BoardListMgr::get_Instance();
    for (int32_t i = 0; i < Widget(rows)->GetLength(); ++i)
    {
        RewardPreviewRow* view = rows->At(i);
        BoardRowA* row = boards->GetRowA(i);
        const bool empty = row == nullptr || IsEmptyName(row->name);
        ShowRowFrame(view, empty, false);
        if (empty)
            continue;
        const BoardItem& first = ItemOf(row->items, 0);
        // A row whose first place holds no item keeps what the view showed before.
        if (ItemId(first) == 0)
            continue;
        Widget(view->icon)->set_overrideSprite(IconOf(first));
        Widget(view->count)->set_text(CountOf(first));
        Widget(view->name)->set_text(row->name);
        Widget(view->value)->set_text(Formatted(kRowValueText, row->value));
        // Each mode sets its own vertical position on the shared root, here 0, so a view placed by
        // the grouped mode moves back.
        view->root->set_anchoredPosition(NuvraEngine::Vector2{kRootX, 0.0f});
    }
}

// The first entry alone decides whether a row is empty; an unnamed first entry hides the group
// even when later entries hold items.
void RewardPreviewWindow::ShowGroupedRows()
{
    BoardListMgr* boards = BoardListMgr::get_Instance();
    for (int32_t i = 0; i < Widget(rows)->GetLength(); ++i)
    {
        RewardPreviewRow* view = rows->At(i);
        BoardRowB* row = boards->GetRowB(i);
        BoardEntry* first = EntryOf(row, 0);
        const bool empty = first == nullptr || IsEmptyName(first->name);
        ShowRowFrame(view, empty, true);
        if (empty)
            continue;
        for (int32_t j = 0; j < LengthOf(view->groupSlots); ++j)
        {
            RewardPreviewSlot* slot = Widget(view->groupSlots->At(j));
            // Slots beyond the row's entries are still written, with item id 0, count 0 and an
            // empty name, so nothing from an earlier refresh stays in them.
            BoardEntry* entry = EntryOf(row, j);
            const BoardItem& item = entry == nullptr ? kNoItem : ItemOf(entry->items, 0);
            Widget(slot->icon)->set_overrideSprite(IconOf(item));
            Widget(slot->count)->set_text(CountOf(item));
            Widget(slot->name)->set_text(entry == nullptr ? System::String::GetEmpty() : entry->name);
        }
        // The row cannot be null here: a non-empty row has a first entry, and EntryOf finds one
        // only in an existing row.
        Widget(view->groupValue)->set_text(Formatted(kGroupValueText, row->value));
        view->root->set_anchoredPosition(NuvraEngine::Vector2{kRootX, kGroupRootY});
    }
}

void RewardPreviewWindow::ShowDetail(int32_t row)
{
    Widget(detailRoot)->SetActive(true);
    if (mode == 0)
        ShowRewardDetail(row);
    else if (mode == 1)
        ShowGroupedDetail(row);
}

// Slot s shows item s of the row. The first item carries the row's own name, the others the name
// of the item itself. A missing row still runs through the slots, which hides them.
void RewardPreviewWindow::ShowRewardDetail(int32_t index)
{
    BoardRowA* row = BoardListMgr::get_Instance()->GetRowA(index);
    for (int32_t s = 0; s < kDetailSlotCount && s < LengthOf(detailSlots); ++s)
    {
        const BoardItem& item = row == nullptr ? kNoItem : ItemOf(row->items, s);
        System::String* name = ItemId(item) == 0 ? nullptr : s == 0 ? row->name : GameUtil::GetNameOf(ItemId(item));
        FillSlot(detailSlots->At(s), item, name);
    }
}

void RewardPreviewWindow::ShowGroupedDetail(int32_t index)
{
    BoardRowB* row = BoardListMgr::get_Instance()->GetRowB(index);
    for (int32_t k = 0; k < BoardRowB::kEntryCount; ++k)
    {
        BoardEntry* entry = EntryOf(row, k);
        for (int32_t t = 0; t < BoardEntry::kItemCount; ++t)
        {
            // Slots run through all entries' first items, then all second items, and so on. If
            // kEntryCount were 3, entry 1 would take slot 1 for its first item and slot 4 for its
            // second. A layout with fewer slots just drops the places past its end.
            const int32_t s = k + BoardRowB::kEntryCount * t;
            if (s >= LengthOf(detailSlots))
                continue;
            const BoardItem& item = entry == nullptr ? kNoItem : ItemOf(entry->items, t);
            // As in the other mode, the first item is named after its entry and later ones after
            // themselves; the entry is not null when its name is read, since a null entry gives
            // item id 0.
            System::String* name = ItemId(item) == 0 ? nullptr : t == 0 ? entry->name : GameUtil::GetNameOf(ItemId(item));
            FillSlot(detailSlots->At(s), item, name);
        }
    }
}

// Only hides the panel; the slots keep their content until ShowDetail fills them again.
void RewardPreviewWindow::CloseDetail()
{
    Widget(detailRoot)->SetActive(false);
}

void RewardPreviewWindow::Close()
{
    UIMgr::get_Instance()->GoBack();
}

// ShowDetail, CloseDetail and Close are also registered under their names, so renaming one means
// changing its string here too.
void RewardPreviewWindow::RegisterClass(Runtime::ClassBuilder<RewardPreviewWindow>& builder)
{
    builder.Field("rows", &RewardPreviewWindow::rows, Runtime::kFieldPublic);
    builder.Field("mode", &RewardPreviewWindow::mode, Runtime::kFieldPublic);
    builder.Field("title", &RewardPreviewWindow::title, Runtime::kFieldPublic);
    builder.Field("detailSlots", &RewardPreviewWindow::detailSlots, Runtime::kFieldPublic);
    builder.Field("detailRoot", &RewardPreviewWindow::detailRoot, Runtime::kFieldPublic);
    builder.Method<&RewardPreviewWindow::ShowDetail>("ShowDetail");
    builder.Method<&RewardPreviewWindow::CloseDetail>("CloseDetail");
    builder.Method<&RewardPreviewWindow::Close>("Close");
}

void RegisterRewardPreviewWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a repeated call returns at once and no class is
    // registered twice.
    s_Registered = true;
    RegisterBoardListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The rows and slots are stored with the window's prefab.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    // Slot, row and window are registered in the order they contain each other: rows hold slots,
    // and the window holds both.
    Runtime::RegisterClass<RewardPreviewSlot, System::Object>(game, "", "RewardPreviewSlot", kStored);
    Runtime::RegisterClass<RewardPreviewRow, System::Object>(game, "", "RewardPreviewRow", kStored);
    Runtime::RegisterClass<RewardPreviewWindow, WindowBase>(game, "", "RewardPreviewWindow");
}
