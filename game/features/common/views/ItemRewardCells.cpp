/*
 * Cells and rows here look up their data in a manager by index each time they are filled, then
 * show or hide the displays they hold. Since a cell can be filled again for another line, each
 * fill has to undo what the previous one left, such as a hidden root or an old click listener.
 * Presses go to small click objects that carry their own copies of the values, so a press does not
 * read the cell or the manager's list again. The registration function at the end must run before
 * the runtime can use these classes, and it registers what they build on first.
 */
#include "game/features/common/views/ItemRewardCells.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClasses.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/ButtonClick.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/actionlist/views/ActionLineCells.h"
#include "game/features/common/BundleRewardMgr.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/common/ItemEntryListMgr.h"
#include "game/features/common/views/ItemLineCell.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using NuvraEngine::Object;

namespace
{
// A missing array, an array that is too short and an empty element all give null, so callers need
// a single test. The slot must not be negative; the loops here pass 0 to 4.
ItemDisplay* SlotDisplay(System::ArrayOf<ItemDisplay*>* displays, int32_t slot)
{
    return displays != nullptr && slot < displays->GetLength() ? displays->At(slot) : nullptr;
}
} // namespace

// A bundle item's press: the item's tip.
class BundleItemTipClick final : public System::Object
{
public:
    BundleItemTipClick() {}
    BundleItemTipClick(uint16_t item, int32_t count) : itemId(item), amount(count) {}

    // Uses the id and amount copied when the click was bound, so changes to the bundle list after
    // that do not alter the tip.
    void Run() { ItemTipMgr::ShowItem(itemId, amount); }

    static void RegisterClass(Runtime::ClassBuilder<BundleItemTipClick>& builder)
    {
        builder.Field("itemId", &BundleItemTipClick::itemId);
        builder.Field("amount", &BundleItemTipClick::amount);
        builder.Method<&BundleItemTipClick::Run>("Run");
    }

private:
    uint16_t itemId = 0;
    int32_t amount = 0;
};

// An item entry's press: the detail popup of the table entry of its key.
class ItemEntryDetailClick final : public System::Object
{
public:
    ItemEntryDetailClick() {}
    explicit ItemEntryDetailClick(int32_t entryKey) : key(entryKey) {}

    void Run()
    {
        ItemTipMgr* tips = ItemTipMgr::get_Instance();
        // The record is made at press time with an amount of 1, whatever amount the cell shows. It
        // has to be set before Show, which is given only the mode.
        tips->set_Record(TableEntryRecord::FromRow(static_cast<uint16_t>(key), 1));
        tips->Show(ItemTipMode::Normal);
    }

    static void RegisterClass(Runtime::ClassBuilder<ItemEntryDetailClick>& builder)
    {
        builder.Field("key", &ItemEntryDetailClick::key);
        builder.Method<&ItemEntryDetailClick::Run>("Run");
    }

private:
    int32_t key = 0;
};

void RewardGridLine::Fill(int32_t line)
{
    RewardGridMgr* grid = RewardGridMgr::get_Instance();
    const int32_t count = grid->GetEntryCount();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        ItemDisplay* display = SlotDisplay(displays, slot);
        if (display == nullptr)
            continue;
        const int32_t index = line * kSlotCount + slot;
        if (index < 0 || index >= count)
        {
            display->Hide();
            continue;
        }
        display->Show(grid->GetEntry(index), false, false);
        if (grid->IsRevealing() && Object::op_Implicit(display->button))
        {
            NuvraEngine::GameObject* button = display->button->get_gameObject();
            // Buttons are added in slot order, so within a line the pending views follow the order
            // of the entries.
            grid->get_PendingViews()->Add(button);
            // This method never sets the scale back; the button stays invisible until other code
            // scales it up.
            button->get_transform()->set_localScale(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
        }
    }
}

void RewardGridLine::RegisterClass(Runtime::ClassBuilder<RewardGridLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("displays", &RewardGridLine::displays, Runtime::kFieldPublic);
}

void BundleRewardRow::SetEntry(int32_t value)
{
    index = value;
    Refresh();
}

void BundleRewardRow::ShowCurrent()
{
    // The manager's index is copied, so a later Refresh shows the same row again even if the
    // manager has moved on to another.
    index = BundleRewardMgr::get_Instance()->GetCurrentIndex();
    Refresh();
}

void BundleRewardRow::Refresh()
{
    const BundleRewardEntry row = BundleRewardMgr::get_Instance()->GetRow(index);
    // The title is set before the bundle is tested, because the early return below must not leave
    // the text of an earlier row. The value is boxed to be passed as a format argument.
    if (Object::op_Implicit(title))
        title->set_text(System::StringFormatter::Format(TextUtil::GetText(row.titleText), {Runtime::Box<int32_t>(row.value)}));
    // The null test has to come before the length is read.
    if (row.bundleFlag == 0 || row.bundle == nullptr || row.bundle->GetLength() == 0)
    {
        HideDisplays();
        return;
    }
    // Slots follow the filtered list, not the bundle. A bundle of four amounts, one of them zero
    // and the others displayable, gives three items: slots 0 to 2 are filled and slots 3 and 4
    // hidden. Items after the fifth are not shown.
    System::ArrayOf<ItemDisplayRecord>* items = ItemDisplay::FromBundle(row.bundle);
    const int32_t itemCount = items != nullptr ? items->GetLength() : 0;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        ItemDisplay* display = SlotDisplay(displays, slot);
        if (display == nullptr)
            continue;
        // Cleared before either branch, because a hidden slot and an item of the no-tip kind bind
        // nothing new. Without this, such a slot would keep the click of the item it showed
        // before.
        display->ClearClicks();
        if (slot >= itemCount)
        {
            display->Hide();
            continue;
        }
        const ItemDisplayRecord& item = items->At(slot);
        display->Show(item, false, false);
        if (item.kind != kNoTipKind)
            BindOnlyClick(display->button, Runtime::New<BundleItemTipClick>(item.itemId, item.amount));
    }
}

// Used for rows without items; it works without a displays array too, since each slot is looked up
// through SlotDisplay.
void BundleRewardRow::HideDisplays()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (ItemDisplay* display = SlotDisplay(displays, slot))
            display->Hide();
}

void BundleRewardRow::RegisterClass(Runtime::ClassBuilder<BundleRewardRow>& builder)
{
    builder.Field("title", &BundleRewardRow::title, Runtime::kFieldPublic);
    builder.Field("displays", &BundleRewardRow::displays, Runtime::kFieldPublic);
    builder.Field("index", &BundleRewardRow::index);
}

void ItemEntryCell::Fill(int32_t line)
{
    if (display == nullptr)
        return;
    ItemEntryListMgr* list = ItemEntryListMgr::get_Instance();
    NuvraEngine::GameObject* root = display->GetRoot();
    if (line < 0 || line >= list->GetCount())
    {
        if (Object::op_Implicit(root))
            root->SetActive(false);
        return;
    }
    const ItemListEntry entry = list->GetEntry(line);
    // An earlier fill with a line outside the entries may have switched the root off, so it is
    // switched on again before the item is shown.
    if (Object::op_Implicit(root))
        root->SetActive(true);
    key = entry.key;
    DataMgr* data = DataMgr::get_Instance();
    // Without an item table a blank row is passed on, so the display is still filled and does not
    // keep the previous entry.
    display->ShowTableRecord(data->GetItemTable() != nullptr ? data->GetItem(entry.itemId) : ItemRow{}, entry.amount);
    // The click object holds the key of this fill, so each fill binds a new one; keeping the old
    // one would open the details of the previous entry.
    BindOnlyClick(display->button, Runtime::New<ItemEntryDetailClick>(key));
}

void ItemEntryCell::RegisterClass(Runtime::ClassBuilder<ItemEntryCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("display", &ItemEntryCell::display, Runtime::kFieldPublic);
    builder.Field("key", &ItemEntryCell::key);
}

void TimedRewardLine::Fill(int32_t line)
{
    if (display == nullptr)
        return;
    // The line is not range-checked here: a null item is what marks a line with nothing to show.
    const TimedRewardItem* item = TimedRewardMgr::get_Instance()->GetItem(line);
    if (item == nullptr)
    {
        if (NuvraEngine::GameObject* root = display->GetRoot(); Object::op_Implicit(root))
            root->SetActive(false);
        return;
    }
    display->ShowById(static_cast<uint16_t>(item->Kind), item->Amount, false);
}

void TimedRewardLine::RegisterClass(Runtime::ClassBuilder<TimedRewardLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("display", &TimedRewardLine::display, Runtime::kFieldPublic);
}

// The entry and its manager are described here, beside the cell that reads them, and are
// registered together with it below.
void ItemListEntry::RegisterClass(Runtime::ClassBuilder<ItemListEntry>& builder)
{
    builder.Field("key", &ItemListEntry::key, Runtime::kFieldPublic);
    builder.Field("itemId", &ItemListEntry::itemId, Runtime::kFieldPublic);
    builder.Field("amount", &ItemListEntry::amount, Runtime::kFieldPublic);
}

void ItemEntryListMgr::RegisterClass(Runtime::ClassBuilder<ItemEntryListMgr>& builder)
{
    builder.Field("entries", &ItemEntryListMgr::entries);
}

void RegisterItemRewardCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so a call made from within the registrations below returns at once.
    s_Registered = true;
    // The engine's UI classes come first because the cells below are registered with UIBehaviour
    // as their base, and the item displays come before the cells that hold them in fields.
    RegisterNuvraEngineUIClasses();
    RegisterLoopScrollListClasses();
    RegisterItemClasses();
    RegisterItemDisplayClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Each entry value type is registered before the manager that works with it, here and for the
    // item entry list below.
    Runtime::RegisterValueType<BundleRewardEntry>(game, "", "BundleRewardEntry");
    Runtime::RegisterClass<BundleRewardMgr, System::Object>(game, "", "BundleRewardMgr");
    Runtime::RegisterClass<BundleItemTipClick, System::Object>(game, "", "BundleItemTipClick");
    Runtime::RegisterClass<RewardGridLine, NuvraEngine::UI::UIBehaviour>(game, "", "RewardGridLine");
    Runtime::RegisterClass<BundleRewardRow, NuvraEngine::UI::UIBehaviour>(game, "", "BundleRewardRow");
    Runtime::RegisterValueType<ItemListEntry>(game, "", "ItemListEntry");
    Runtime::RegisterClass<ItemEntryListMgr, System::Object>(game, "", "ItemEntryListMgr");
    Runtime::RegisterClass<ItemEntryDetailClick, System::Object>(game, "", "ItemEntryDetailClick");
    Runtime::RegisterClass<ItemEntryCell, NuvraEngine::UI::UIBehaviour>(game, "", "ItemEntryCell");
    Runtime::RegisterClass<TimedRewardLine, NuvraEngine::UI::UIBehaviour>(game, "", "TimedRewardLine");
    RegisterActionLineCellClasses();
    // The item line cell has no registration function of its own, so it is registered here.
    Runtime::RegisterClass<ItemLineCell, NuvraEngine::UI::UIBehaviour>(game, "", "ItemLineCell");
}
