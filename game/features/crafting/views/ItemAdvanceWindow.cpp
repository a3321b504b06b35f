/*
 * Drives a window over EntryDetailMgr's current entry in two modes: refining the item one level
 * with a chosen bag item, and evolving it into its recipe's product. OnShow picks the mode and
 * draws it; the refine cost arrives later through OnCostReply, while the evolve cost is read from
 * the recipe. A click on the advance button sets busy and sends the request through the manager.
 * The manager reaches the window again through the callbacks OnInit installs: the refresh callback
 * plays an effect, and the effect's end redraws the window and releases busy. The entry is looked
 * up anew at each use, so the manager stays the one owner of the selection.
 */
#include "game/features/crafting/views/ItemAdvanceWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

namespace
{
// Shared by all instances and set through SetEffectPlayer. Either may be null: without a player
// the effect step is skipped, without a stopper the handle is just forgotten.
ItemAdvanceWindow::EffectPlayer s_EffectPlayer = nullptr;
ItemAdvanceWindow::EffectStopper s_EffectStopper = nullptr;

// The local positions of (item slot, target slot, placement, advance button, cost text) by mode.
const Vector3 kRefineLayout[] = {{-94.0f, 117.0f, 0.0f}, {137.0f, 117.0f, 0.0f}, {24.0f, 112.0f, 0.0f},
                                 {134.0f, -157.0f, 0.0f}, {150.0f, -210.0f, 0.0f}};
// The order must match the one above, because ShowRefine and ShowEvolve pick the entries by the
// fixed indices 0 to 4.
const Vector3 kEvolveLayout[] = {{-129.0f, 115.0f, 0.0f}, {132.0f, 115.0f, 0.0f}, {0.0f, 110.0f, 0.0f},
                                 {0.0f, -154.0f, 0.0f}, {17.0f, -208.0f, 0.0f}};
// The level number is appended to this prefix, so level 3 asks for "advance_level_3"; from
// kTopLevel on the name below is used instead.
constexpr char kLevelIconPrefix[] = "advance_level_";
constexpr char kTopLevelIcon[] = "advance_level_max";
constexpr uint8_t kDimmedAlpha = 167;

// The helpers below pass null pointers through here, which lets a widget the prefab lacks be
// skipped without a test at each call.
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void SetShown(GameObject* object, bool shown)
{
    if (Live(object))
        object->SetActive(shown);
}

void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value);
}

void Place(GameObject* object, const Vector3& position)
{
    if (Live(object))
        object->get_transform()->set_localPosition(position);
}

// Null for a missing view; Place and PlayAdvanceEffect accept that and skip the widget.
GameObject* RootOf(ItemCellView* view)
{
    return view != nullptr ? view->root : nullptr;
}

System::String* AdvanceDecimal(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// Null while no entry is selected, so callers test it before use.
TableEntryRecord* Entry()
{
    return EntryDetailMgr::get_Instance()->GetEntry();
}

uint32_t CostResource()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(ItemAdvanceWindow::kCostResource);
}

// A plain function without a window pointer, handed to the effect player. It looks the window up
// when the effect ends, so an effect that outlives the window does nothing.
void EffectEnded(bool stopped)
{
    if (ItemAdvanceWindow* window = ItemAdvanceWindow::Find())
        window->OnEffectDone(stopped);
}

bool ViewAvailable()
{
    return ItemAdvanceWindow::Find() != nullptr;
}

bool ViewVisible()
{
    ItemAdvanceWindow* window = ItemAdvanceWindow::Find();
    return window != nullptr && window->IsShown();
}

// Passes on the chosen bag row, not a quantity. The cast turns the "none chosen" value -1 into
// 65535, while a window that is not found gives 0.
uint16_t ViewMaterial()
{
    ItemAdvanceWindow* window = ItemAdvanceWindow::Find();
    return window != nullptr ? static_cast<uint16_t>(window->GetMaterial()) : 0;
}

// The manager's refresh callback starts the effect and not a redraw; the redraw follows in
// OnEffectDone.
void ViewConfirmed()
{
    if (ItemAdvanceWindow* window = ItemAdvanceWindow::Find())
        window->PlayAdvanceEffect();
}
} // namespace

// The two belong together: the handle the player returns is what StopEffect later gives to the
// stopper.
void ItemAdvanceWindow::SetEffectPlayer(EffectPlayer player, EffectStopper stopper)
{
    s_EffectPlayer = player;
    s_EffectStopper = stopper;
}

// HasInstance is asked first so that get_Instance is not reached without a UI manager; then, as
// for a window the manager does not hold, the result is null.
ItemAdvanceWindow* ItemAdvanceWindow::Find()
{
    ItemAdvanceWindow* window = nullptr;
    return UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow<ItemAdvanceWindow>(kWindowId, window) ? window
                                                                                                             : nullptr;
}

System::String* ItemAdvanceWindow::GetWindowName() { return get_gameObject()->get_name(); }

// Installs free functions that find the window on each call, so the manager holds no pointer to
// this object.
void ItemAdvanceWindow::OnInit()
{
    EntryDetailView view;
    view.isAvailable = &ViewAvailable;
    view.isVisible = &ViewVisible;
    view.amount = &ViewMaterial;
    view.refresh = &ViewConfirmed;
    EntryDetailMgr::InstallView(view);
}

// Rescales linearly from min..max to minTo..maxTo, truncating the fraction: 12 in 10..13 mapped to
// 20..25 gives 20 + 5 * 2 / 3 = 23. A value outside the source range is extrapolated, not clamped;
// the caller clamps.
int32_t ItemAdvanceWindow::MapBaseValue(int32_t value, int32_t min, int32_t max, int32_t minTo, int32_t maxTo)
{
    // A source range that is empty or reversed would divide by zero or flip the scale, so the
    // value is returned as it is.
    if (max - min < 1)
        return value;
    // The product is formed in 64 bits because a wide target range times the offset can exceed 32
    // bits.
    return minTo + static_cast<int32_t>(static_cast<int64_t>(maxTo - minTo) * (value - min) / (max - min));
}

// Builds a record of the evolved item by taking the entry's row, mapping its base values into the
// product's ranges and changing its id. Gives null without an entry, outside evolve mode or when
// no recipe is found for the slot.
TableEntryRecord* ItemAdvanceWindow::BuildTargetPreview() const
{
    TableEntryRecord* entry = Entry();
    if (entry == nullptr)
        return nullptr;
    if (mode != kEvolveMode)
        return nullptr;
    PlayerRowRecord row = PlayerDataMgr::get_Instance()->GetItemRowAt(entry->get_SlotId());
    EntryDetailMgr* detail = EntryDetailMgr::get_Instance();
    // Must come before GetRecipe, which returns the recipe this call selects.
    if (!detail->SelectSlotForRecipe(entry->get_SlotId()))
        return nullptr;
    const uint16_t product = detail->GetRecipe().productItemId;
    DataMgr* data = DataMgr::get_Instance();
    ItemRow from{};
    ItemRow to{};
    if (data->GetItemTable() != nullptr)
    {
        data->TryGetItem(row.id, from);
        data->TryGetItem(product, to);
    }
    // The base values' ranges are the rows' first two references (first .. second bound).
    for (int32_t k = 0; k < PlayerRowRecord::kPairCount; ++k)
    {
        // A reference the row lacks counts as the range 0..0. Missing on the source side, it
        // leaves the value unchanged; missing only on the target side, it maps the value to 0.
        const ItemRefEntry a = from.refs != nullptr && k < from.refs->GetLength() ? from.refs->At(k) : ItemRefEntry{};
        const ItemRefEntry b = to.refs != nullptr && k < to.refs->GetLength() ? to.refs->At(k) : ItemRefEntry{};
        const int32_t mapped = MapBaseValue(row.pair[k], a.itemId, a.amount, b.itemId, b.amount);
        // Extrapolation can leave the 16-bit range; without the clamp -5 would be stored as 65531
        // instead of 0.
        row.pair[k] = static_cast<uint16_t>(std::clamp(mapped, 0, 0xFFFF));
    }
    row.id = product;
    return TableEntryRecord::FromSlot(row, entry->get_SlotId());
}

void ItemAdvanceWindow::OnTargetButton()
{
    if (TableEntryRecord* preview = BuildTargetPreview())
        ItemTipUtil::ShowTipEntry(preview);
}

// Reads the level from the first data byte of the player's row for the entry's slot. No entry
// counts as level 0, hence as below the top.
uint8_t ItemAdvanceWindow::EntryLevel()
{
    TableEntryRecord* entry = Entry();
    return entry == nullptr ? 0 : PlayerDataMgr::get_Instance()->GetItemRowAt(entry->get_SlotId()).data[0];
}

void ItemAdvanceWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    const int32_t value = args->At(0);
    // Any argument other than kRefineMode opens evolve mode, so mode holds one of these two values
    // afterwards.
    mode = value == kRefineMode ? kRefineMode : kEvolveMode;
    SetShown(evolveObject, mode == kEvolveMode);
    SetShown(refineObject, mode == kRefineMode);
    FillItemSlot();
    if (mode == kRefineMode)
        ShowRefine();
    else
        ShowEvolve();
    // Comes after the mode's own setup, which decides canAdvance.
    ShowButtonLook();
    // Undoes the lock that a click or a finished evolve left on the button. It stays clickable
    // even with the off sprite; OnAdvanceButton tests canAdvance itself.
    if (Live(advanceButton))
        advanceButton->set_interactable(true);
}

void ItemAdvanceWindow::FillItemSlot()
{
    TableEntryRecord* entry = Entry();
    if (itemSlot == nullptr)
        return;
    if (entry == nullptr)
        ItemCellUtil::Clear(itemSlot);
    else
        ItemCellUtil::FillFromEntry(itemSlot, entry, false);
}

// Lays out refine mode. The button starts off because ShowNextLevel drops the chosen material, and
// SetMaterial turns it on again.
void ItemAdvanceWindow::ShowRefine()
{
    SetText(titleText, TextUtil::GetText(kRefineTitle));
    SetText(secondText, TextUtil::GetText(kRefineText));
    Place(RootOf(itemSlot), kRefineLayout[0]);
    Place(RootOf(targetSlot), kRefineLayout[1]);
    Place(placement, kRefineLayout[2]);
    Place(Live(advanceButton) ? advanceButton->get_gameObject() : nullptr, kRefineLayout[3]);
    Place(Live(costText) ? costText->get_gameObject() : nullptr, kRefineLayout[4]);
    ShowNextLevel();
    FillStatColumns();
    canAdvance = false;
    RequestCost();
}

void ItemAdvanceWindow::ShowEvolve()
{
    SetText(titleText, TextUtil::GetText(kEvolveTitle));
    SetText(secondText, TextUtil::GetText(kEvolveText));
    Place(RootOf(itemSlot), kEvolveLayout[0]);
    Place(RootOf(targetSlot), kEvolveLayout[1]);
    Place(placement, kEvolveLayout[2]);
    SetShown(placement, true);
    Place(Live(advanceButton) ? advanceButton->get_gameObject() : nullptr, kEvolveLayout[3]);
    Place(Live(costText) ? costText->get_gameObject() : nullptr, kEvolveLayout[4]);
    FillMaterialRows();
}

// Resets the material choice and shows what the next refine leads to. Below the top level the
// material slot holds a dimmed level icon as a placeholder and the target slot shows the same
// item; at the top both show the top level icon and the next-level objects are hidden.
void ItemAdvanceWindow::ShowNextLevel()
{
    const uint8_t level = EntryLevel();
    const bool top = level >= kTopLevel;
    System::String* name =
        System::String::NewUtf8(top ? kTopLevelIcon : (std::string(kLevelIconPrefix) + std::to_string(level)).c_str());
    // -1 means no material chosen; 0 is a valid bag row.
    material = -1;
    SetShown(materialPlaceholder, !top);
    if (materialSlot != nullptr)
    {
        ItemCellUtil::ShowIcon(materialSlot, name);
        if (Live(materialSlot->icon))
            materialSlot->icon->set_color(ColorTable::FromBytes(255, 255, 255, top ? 255 : kDimmedAlpha));
    }
    SetShown(nextLevelA, !top);
    SetShown(nextLevelB, !top);
    SetShown(topLevelObject, top);
    if (targetSlot == nullptr)
        return;
    if (top)
        ItemCellUtil::ShowIcon(targetSlot, name);
    else if (TableEntryRecord* entry = Entry())
        ItemCellUtil::FillFromEntry(targetSlot, entry, false);
}

// Writes the manager's attribute names, values and gains into one flat array of texts, column
// after column.
void ItemAdvanceWindow::FillStatColumns()
{
    if (statTexts == nullptr)
        return;
    // All texts are hidden first, so a list shorter than the previous one leaves no old lines
    // behind.
    for (int32_t i = 0; i < statTexts->GetLength(); ++i)
        if (Live(statTexts->At(i)))
            statTexts->At(i)->get_gameObject()->SetActive(false);
    EntryDetailMgr* detail = EntryDetailMgr::get_Instance();
    TextList* columns[] = {detail->GetAttributeNames(), detail->GetAttributeValues(), detail->GetAttributeGains()};
    for (int32_t column = 0; column < 3; ++column)
    {
        TextList* lines = columns[column];
        // Lines past kStatLines are dropped; they would otherwise run into the next column.
        for (int32_t line = 0; line < std::min(kStatLines, lines->GetCount()); ++line)
        {
            const int32_t index = column * kStatLines + line;
            NuvraEngine::UI::Text* text = index < statTexts->GetLength() ? statTexts->At(index) : nullptr;
            if (!Live(text))
                continue;
            text->get_gameObject()->SetActive(true);
            text->set_text((*lines)[line]);
        }
    }
}

// Shows the product and the recipe's materials with held and required counts, then derives cost
// and canAdvance. Without a recipe the target is cleared, the rows are hidden, the cost is 0 and
// the button stays off.
void ItemAdvanceWindow::FillMaterialRows()
{
    // The manager's recipe follows the entry, so the make request names the product shown.
    EntryDetailMgr* detail = EntryDetailMgr::get_Instance();
    TableEntryRecord* entry = Entry();
    const bool found = entry != nullptr && detail->SelectSlotForRecipe(entry->get_SlotId());
    // Read even when no recipe was found, but its contents are used only when found is true.
    const RecipeRow recipe = detail->GetRecipe();
    if (targetSlot != nullptr)
    {
        if (found)
            ItemCellUtil::FillById(targetSlot, recipe.productItemId, 0, false);
        else
            ItemCellUtil::Clear(targetSlot);
    }
    bool enough = found;
    for (int32_t i = 0; i < kMaterialRows; ++i)
    {
        ItemCellView* row = materialRows != nullptr && i < materialRows->GetLength() ? materialRows->At(i) : nullptr;
        NuvraEngine::UI::Text* count =
            materialCounts != nullptr && i < materialCounts->GetLength() ? materialCounts->At(i) : nullptr;
        // Row i shows material i + 1; material 0 gets no row and takes no part in the count check.
        // An item id of 0 marks an unused place.
        const bool listed = found && i + 1 < RecipeRow::kMaterialCount && recipe.materials[i + 1].itemId != 0;
        if (!listed)
        {
            if (row != nullptr)
                ItemCellUtil::Hide(row);
            SetShown(Live(count) ? count->get_gameObject() : nullptr, false);
            continue;
        }
        const RecipeMaterial& needed = recipe.materials[i + 1];
        const uint16_t held = EntryDetailMgr::CountFreeHeld(needed.itemId);
        // One short material is enough to turn this off for good; holding exactly the required
        // count suffices.
        enough = enough && held >= needed.count;
        if (row != nullptr)
            ItemCellUtil::FillById(row, needed.itemId, 0, false);
        if (Live(count))
        {
            count->get_gameObject()->SetActive(true);
            count->set_text(System::StringFormatter::Format(TextUtil::GetText(kAmountText),
                                                            {Runtime::Box(static_cast<int32_t>(held)),
                                                             Runtime::Box(static_cast<int32_t>(needed.count))}));
            count->set_color(held < needed.count ? ColorTable::FromBytes(248, 35, 35, 255)
                                                 : ColorTable::FromBytes(255, 255, 255, 255));
        }
    }
    // The surcharge is unsigned, so it is capped at INT32_MAX; a larger one would turn negative in
    // the signed cost.
    cost = found ? static_cast<int32_t>(std::min<uint32_t>(recipe.surcharge, INT32_MAX)) : 0;
    const uint8_t level = EntryLevel();
    // Evolving needs all three: the listed materials, the cost resource, and a level of exactly
    // kTopLevel. The hint below is shown for any other level.
    canAdvance = enough && CostResource() >= static_cast<uint32_t>(cost) && level == kTopLevel;
    SetShown(levelHint, level != kTopLevel);
    SetText(costText, AdvanceDecimal(cost));
}

// Asks for the price of the refine action that fits the entry's grade. The answer comes to
// OnCostReply; until then the cost text is not touched.
void ItemAdvanceWindow::RequestCost()
{
    TableEntryRecord* entry = Entry();
    if (entry == nullptr)
        return;
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&ItemAdvanceWindow::OnCostReply>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(EntryDetailMgr::GetRefineActionId(entry->get_Grade()), done, false,
                                              entry->get_SlotId());
}

// A failed or empty reply leaves cost, text and button as they were.
void ItemAdvanceWindow::OnCostReply(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr || ids->GetLength() == 0)
        return;
    cost = PaidActionMgr::get_Instance()->GetCostAmount(ids->At(0));
    // The reply can turn canAdvance off but not on, since a material must be chosen as well. The
    // max keeps a negative cost from becoming a huge unsigned number: -1 would read as 4294967295.
    if (CostResource() < static_cast<uint32_t>(std::max(cost, 0)))
        canAdvance = false;
    // At the top level there is nothing left to pay for, so a fixed text replaces the number.
    SetText(costText, EntryLevel() < kTopLevel ? AdvanceDecimal(cost) : System::String::NewUtf8(kTopCostText));
    ShowButtonLook();
}

// Changes the sprite alone; whether the button takes clicks is set separately through
// set_interactable.
void ItemAdvanceWindow::ShowButtonLook()
{
    if (!Live(advanceButton) || !Live(advanceButton->get_image()))
        return;
    advanceButton->get_image()->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(canAdvance ? kButtonOn : kButtonOff)));
}

// Puts the item of a bag row into the material slot and turns the button on. A negative row is
// stored as "none chosen" without redrawing anything.
void ItemAdvanceWindow::SetMaterial(int32_t row)
{
    material = row;
    if (row < 0)
        return;
    if (materialSlot != nullptr)
    {
        // Bag rows are 16-bit; a larger number would be cut to some other row by the cast, so the
        // empty record is shown instead.
        TableEntryRecord* picked = row <= 0xFFFF ? BagMgr::get_Instance()->GetItem(static_cast<uint16_t>(row))
                                                 : BagMgr::GetEmptyRecord();
        ItemCellUtil::FillFromEntry(materialSlot, picked, false);
        // Back to full opacity after the dimming ShowNextLevel applied to the placeholder icon.
        if (Live(materialSlot->icon))
            materialSlot->icon->set_color(ColorTable::FromBytes(255, 255, 255, 255));
    }
    SetShown(materialPlaceholder, false);
    canAdvance = true;
    ShowButtonLook();
}

// Does nothing while a request is running, without an entry or at the top level. Otherwise the bag
// manager offers the items, given the current choice, and when that call returns true an existing
// choice is filled in again.
void ItemAdvanceWindow::OnMaterialButton()
{
    TableEntryRecord* entry = Entry();
    if (busy || entry == nullptr || EntryLevel() >= kTopLevel)
        return;
    const int32_t preselected = material;
    if (BagMgr::get_Instance()->ShowItemsForWindow133(entry->get_Id(), entry->get_SlotId(), preselected) &&
        preselected >= 0)
        SetMaterial(preselected);
}

void ItemAdvanceWindow::OnAdvanceButton()
{
    if (!canAdvance || busy)
        return;
    // The cost is compared again here because SetMaterial sets canAdvance without looking at it,
    // and the held amount may have changed since the last draw.
    if (CostResource() < static_cast<uint32_t>(std::max(cost, 0)))
    {
        RewardPromptUtil::ShowNotEnoughResource(kCostResource, 0);
        return;
    }
    // Set before the request is sent: if the confirmation came back within the call, setting it
    // afterwards would leave the window busy after StopEffect had already released it.
    busy = true;
    if (Live(advanceButton))
        advanceButton->set_interactable(false);
    if (mode == kRefineMode)
        EntryDetailMgr::get_Instance()->Refine();
    else
        EntryDetailMgr::get_Instance()->SendMake();
}

// Refining plays at the target slot, evolving at the evolve object. With no player installed the
// end is reported at once, so the redraw and the release of busy still happen.
void ItemAdvanceWindow::PlayAdvanceEffect()
{
    const bool refine = mode == kRefineMode;
    GameObject* at = refine ? RootOf(targetSlot) : evolveObject;
    if (s_EffectPlayer != nullptr)
        effect = s_EffectPlayer(refine ? kRefineEffect : kEvolveEffect, Live(at) ? at->get_transform() : nullptr,
                                &EffectEnded);
    else
        OnEffectDone(false);
}

// Redraws after an effect that ran to its end; a stopped one returns at once and changes nothing.
void ItemAdvanceWindow::OnEffectDone(bool stopped)
{
    if (stopped)
        return;
    TableEntryRecord* entry = Entry();
    if (mode == kRefineMode)
    {
        // The slot is selected again before the redraw, because FillStatColumns reads the
        // attribute lists from the manager.
        if (entry != nullptr)
            EntryDetailMgr::get_Instance()->SelectSlot(entry->get_SlotId());
        FillItemSlot();
        ShowNextLevel();
        FillStatColumns();
        // Refining can go on: the button is clickable again but off until another material is
        // chosen.
        canAdvance = false;
        RequestCost();
        ShowButtonLook();
        if (Live(advanceButton))
            advanceButton->set_interactable(true);
    }
    else if (mode == kEvolveMode)
    {
        if (entry != nullptr)
            EntryDetailMgr::get_Instance()->SelectSlot(entry->get_SlotId());
        SetText(secondText, TextUtil::GetText(kEvolvedText));
        FillItemSlot();
        FillMaterialRows();
        // Must follow FillMaterialRows, which works canAdvance out anew and could turn it on for
        // the evolved item. The button stays locked until the next OnShow.
        canAdvance = false;
        ShowButtonLook();
        if (Live(advanceButton))
            advanceButton->set_interactable(false);
    }
    StopEffect();
}

// Releases the window for the next request as well as ending the effect. A handle of 0 means none
// is running, so repeated calls are harmless.
void ItemAdvanceWindow::StopEffect()
{
    if (effect != 0 && s_EffectStopper != nullptr)
        s_EffectStopper(effect);
    effect = 0;
    busy = false;
}

// Closing in the middle of an effect stops it and clears busy, even when there is no UI manager to
// go back through.
void ItemAdvanceWindow::OnCloseButton()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
    StopEffect();
}

// The widget fields carry the public flag; the state fields from mode on are registered without
// it. The names are separate strings, so renaming a member here does not rename it for the
// runtime.
void ItemAdvanceWindow::RegisterClass(Runtime::ClassBuilder<ItemAdvanceWindow>& builder)
{
    builder.Field("titleText", &ItemAdvanceWindow::titleText, Runtime::kFieldPublic);
    builder.Field("secondText", &ItemAdvanceWindow::secondText, Runtime::kFieldPublic);
    builder.Field("itemSlot", &ItemAdvanceWindow::itemSlot, Runtime::kFieldPublic);
    builder.Field("targetSlot", &ItemAdvanceWindow::targetSlot, Runtime::kFieldPublic);
    builder.Field("placement", &ItemAdvanceWindow::placement, Runtime::kFieldPublic);
    builder.Field("costText", &ItemAdvanceWindow::costText, Runtime::kFieldPublic);
    builder.Field("advanceButton", &ItemAdvanceWindow::advanceButton, Runtime::kFieldPublic);
    builder.Field("evolveObject", &ItemAdvanceWindow::evolveObject, Runtime::kFieldPublic);
    builder.Field("refineObject", &ItemAdvanceWindow::refineObject, Runtime::kFieldPublic);
    builder.Field("levelHint", &ItemAdvanceWindow::levelHint, Runtime::kFieldPublic);
    builder.Field("materialRows", &ItemAdvanceWindow::materialRows, Runtime::kFieldPublic);
    builder.Field("materialCounts", &ItemAdvanceWindow::materialCounts, Runtime::kFieldPublic);
    builder.Field("statTexts", &ItemAdvanceWindow::statTexts, Runtime::kFieldPublic);
    builder.Field("materialSlot", &ItemAdvanceWindow::materialSlot, Runtime::kFieldPublic);
    builder.Field("materialPlaceholder", &ItemAdvanceWindow::materialPlaceholder, Runtime::kFieldPublic);
    builder.Field("nextLevelA", &ItemAdvanceWindow::nextLevelA, Runtime::kFieldPublic);
    builder.Field("nextLevelB", &ItemAdvanceWindow::nextLevelB, Runtime::kFieldPublic);
    builder.Field("topLevelObject", &ItemAdvanceWindow::topLevelObject, Runtime::kFieldPublic);
    builder.Field("mode", &ItemAdvanceWindow::mode);
    builder.Field("effect", &ItemAdvanceWindow::effect);
    builder.Field("canAdvance", &ItemAdvanceWindow::canAdvance);
    builder.Field("material", &ItemAdvanceWindow::material);
    builder.Field("cost", &ItemAdvanceWindow::cost);
    builder.Field("busy", &ItemAdvanceWindow::busy);
    builder.Method<&ItemAdvanceWindow::OnAdvanceButton>("OnAdvanceButton");
    builder.Method<&ItemAdvanceWindow::OnMaterialButton>("OnMaterialButton");
    builder.Method<&ItemAdvanceWindow::OnCloseButton>("OnCloseButton");
    builder.Method<&ItemAdvanceWindow::OnTargetButton>("OnTargetButton");
    builder.Method<&ItemAdvanceWindow::OnCostReply>("OnCostReply");
}

// The static flag lets repeated calls return before the image and class are created a second time.
void RegisterItemAdvanceWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemAdvanceWindow, WindowBase>(game, "", "ItemAdvanceWindow");
}
