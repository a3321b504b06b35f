/*
 * Fills the catalog's detail pane from one entry and carries its action button through pricing,
 * confirmation and sending. ShowDetail is the entry point for an entry: it sets the current item,
 * the slots' requirements, the totals and the level check, and the click handlers later read that
 * stored state rather than the entry. The selected tab decides which tracker slot ShowCurrent
 * compares with the entry. The action runs across callbacks: StartAction asks for a price,
 * OnActionPriced stores the priced action and opens the dialog, and the confirmation works from
 * that stored action. Class registration comes last and must precede use of these types through
 * the runtime.
 */
#include "game/features/challenges/views/CatalogWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using NuvraEngine::Object;

namespace
{
// The tabs' colours: light when selected, dimmed otherwise.
constexpr NuvraEngine::Color kSelectedTab{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
// 153 / 255 is 0.6, so an unselected tab is drawn at 60 percent grey, with full alpha like the
// selected one.
constexpr NuvraEngine::Color kOtherTab{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f};
} // namespace

System::String* CatalogWindow::GetWindowName()
{
    return System::String::NewUtf8("UI044Catalog");
}

// The tab is stored before the other calls because UpdateTabs and SwitchMode both take it from the
// field. The list is refreshed last, once the manager is in the new mode, since its line count
// comes from there.
void CatalogWindow::SelectTab(int32_t value)
{
    if (value == tab)
        return;
    tab = static_cast<uint8_t>(value);
    UpdateTabs();
    UnlockListMgr::get_Instance()->SwitchMode(tab);
    RefreshList();
}

void CatalogWindow::UpdateTabs()
{
    for (int32_t i = 0; i < kTabCount; ++i)
    {
        // Tabs count from 1 and the prefab arrays from 0: with tab 3, the element at index 2 is
        // lit and the other four are dimmed.
        const bool selected = tab == i + 1;
        if (NuvraEngine::UI::Graphic* graphic = CatalogPartAt(tabGraphics, i))
            graphic->set_color(selected ? kSelectedTab : kOtherTab);
        if (NuvraEngine::GameObject* mark = CatalogPartAt(tabMarks, i))
            mark->SetActive(selected);
    }
}

// The capacity counts kept requirements, not inspected ones, so empty ones use up no slot. With
// capacity 2 and ids 5, 0xFFFF, 7, 9 the result is 5, 7. A capacity of 0 gives an empty list. Id 0
// passes this filter and is dealt with in ShowRequirements.
std::vector<CatalogRequirement> CatalogWindow::CollectRequirements(const CatalogEntry& entry, int32_t capacity)
{
    std::vector<CatalogRequirement> list;
    for (const CatalogRequirement& requirement : entry.requirements)
    {
        if (static_cast<int32_t>(list.size()) >= capacity)
            break;
        if (requirement.id != CatalogRequirement::kEmpty)
            list.push_back(requirement);
    }
    return list;
}

// Gives one item per requirement in the same order. A requirement of kind 15 with id 40 becomes
// item 15 with amount 40, its own amount being ignored; one of kind 6 with id 12 and amount 3
// becomes item 12 with amount 3.
std::vector<ItemAmount> CatalogWindow::RequirementItems(const std::vector<CatalogRequirement>& list)
{
    std::vector<ItemAmount> items;
    for (const CatalogRequirement& requirement : list)
    {
        if (requirement.kind == kSpecialKind)
            items.push_back(ItemAmount{kSpecialKind, requirement.id});
        else
            items.push_back(ItemAmount{requirement.id, static_cast<uint32_t>(requirement.amount)});
    }
    return items;
}

// Clears the caller's array first, so it may be passed uninitialised, as ShowTotals does. The sums
// run over the whole entry, including requirements beyond the slot count. Amounts 10, 5 and 20 of
// kinds 6, 3 and 6 give 30, 0, 5, 0, in the order of kTotalKinds.
void CatalogWindow::SumTotals(const CatalogEntry& entry, uint32_t totals[kTotalCount])
{
    for (int32_t k = 0; k < kTotalCount; ++k)
        totals[k] = 0;
    for (const CatalogRequirement& requirement : entry.requirements)
        for (int32_t k = 0; k < kTotalCount; ++k)
            if (requirement.kind == kTotalKinds[k])
                totals[k] += static_cast<uint32_t>(requirement.amount);
}

// Compares the entry with the record followed by the tab's tracker slot. An out-of-range tab or an
// empty slot returns before anything is written, so the name, panel, item and index keep their
// previous values.
void CatalogWindow::ShowCurrent(uint16_t unlockId)
{
    if (tab < 1 || tab > kTabCount)
        return;
    const TrackerSlot* state = TrackerMgr::get_Instance()->GetSlot(tab);
    if (state == nullptr || state->IsEmpty())
        return;
    const bool current = state->GetRecordId() == unlockId;
    if (Object::op_Implicit(currentName))
        currentName->set_text(current ? state->StepText : TextUtil::GetText(kNotCurrentText));
    if (Object::op_Implicit(currentPanel))
        currentPanel->SetActive(current);
    // A different record clears the item but leaves the step index alone; that is harmless because
    // ActionPayload tests the item before it reads the index.
    currentItem = current ? state->TrackedRecord : nullptr;
    if (current)
        currentElementIndex = state->StepIndex;
    // Derived from the pointer and not from the comparison, so a matching slot that holds no
    // record still leaves the action button without effect.
    hasCurrentItem = currentItem != nullptr;
}

void CatalogWindow::ShowDetail(const CatalogEntry& entry)
{
    ShowCurrent(entry.unlockId);
    if (Object::op_Implicit(entryName))
        entryName->set_text(TextUtil::GetText(entry.nameTextId));
    ShowRequirements(entry);
    ShowTotals(entry);
    // Reaching the required level is enough: for level 30, a player at 30 may act and one at 29
    // may not. The result is kept for OnActionClick and is updated even when the lock image is
    // missing.
    canAct = PlayerDataMgr::get_Instance()->GetMainLevel() >= entry.requiredLevel;
    if (Object::op_Implicit(levelLockImage))
        levelLockImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(canAct ? kUnlockedIconName : kLockedIconName)));
}

// The prefab's slot array sets the size of everything here; without it the count is 0 and no slot
// is touched. The stored requirements are what OnRequirementClick looks up by slot index.
void CatalogWindow::ShowRequirements(const CatalogEntry& entry)
{
    const int32_t slots = requirementSlots == nullptr ? 0 : requirementSlots->GetLength();
    const std::vector<CatalogRequirement> list = CollectRequirements(entry, slots);
    // The array is reused while the slot count stays the same. The loop below writes each element,
    // so nothing of the previously shown entry remains clickable.
    if (requirements == nullptr || requirements->GetLength() != slots)
        requirements = System::ArrayOf<CatalogRequirement>::New(slots);
    // A requirement of id 0 (an amount with no item) is kept as an empty slot: its click does
    // nothing.
    for (int32_t l = 0; l < slots; ++l)
        requirements->At(l) = l < static_cast<int32_t>(list.size()) && list[static_cast<size_t>(l)].id != 0
                                  ? list[static_cast<size_t>(l)]
                                  : CatalogRequirement{};
    const std::vector<ItemAmount> refs = RequirementItems(list);
    auto* pairs = System::ArrayOf<ItemAmount>::New(static_cast<int32_t>(refs.size()));
    for (size_t i = 0; i < refs.size(); ++i)
        pairs->At(static_cast<int32_t>(i)) = refs[i];
    System::ArrayOf<ItemEntry>* items = ItemCellUtil::BuildDisplayItems(pairs);
    for (int32_t e = 0; e < slots; ++e)
    {
        ItemCellView* slot = requirementSlots->At(e);
        if (slot == nullptr)
            continue;
        // Slots past the built items are hidden, so a shorter entry does not keep cells of a
        // longer one. With no items at all, each existing slot is hidden.
        if (items != nullptr && e < items->GetLength())
            ItemCellUtil::FillFromDisplayItem(slot, items->At(e), false, false);
        else
            ItemCellUtil::Hide(slot);
    }
}

void CatalogWindow::ShowTotals(const CatalogEntry& entry)
{
    uint32_t totals[kTotalCount];
    SumTotals(entry, totals);
    for (int32_t k = 0; k < kTotalCount; ++k)
    {
        if (NuvraEngine::UI::Text* text = CatalogPartAt(totalTexts, k))
            text->set_text(System::String::NewUtf8(std::to_string(totals[k]).c_str()));
        // The text above is written even for a row hidden here, so a row shown again already
        // carries its current number.
        if (NuvraEngine::GameObject* row = CatalogPartAt(totalRows, k))
            row->SetActive(totals[k] != 0);
    }
}

// Indexes outside the stored array, and clicks before the first detail has been shown, are
// ignored. Unused slots hold a default requirement, whose id is kEmpty, and stop at the second
// check.
void CatalogWindow::OnRequirementClick(int32_t index)
{
    if (requirements == nullptr || index < 0 || index >= requirements->GetLength())
        return;
    const CatalogRequirement requirement = requirements->At(index);
    if (requirement.id == CatalogRequirement::kEmpty)
        return;
    if (requirement.kind == kSpecialKind)
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(requirement.id, nullptr);
    else
        ItemTipMgr::ShowItem(requirement.id, requirement.amount);
}

// The current item is tested before the level, so an entry that is not the tab's current item
// gives no tip, even when the player's level is too low.
void CatalogWindow::OnActionClick()
{
    if (!hasCurrentItem)
        return;
    if (!canAct)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kLowLevelText));
        return;
    }
    StartAction();
}

// Builds the bytes through the packet codec's shared static state, then copies them into an array
// of their own. The write order is the layout: 4 bytes, 1 byte and 4 bytes make the 9 bytes of the
// payload.
System::ArrayOf<uint8_t>* CatalogWindow::ActionPayload() const
{
    if (currentItem == nullptr)
        return nullptr;
    // The first value of the step's target list; a step past the record's steps gives 0.
    uint32_t target[TrackedRecord::kTargetFields] = {};
    currentItem->GetStepTarget(currentElementIndex, target);
    PacketCodec::WriteUInt32(0);
    PacketCodec::WriteByte(0);
    PacketCodec::WriteUInt32(target[0]);
    PacketCodec::DetachBody();
    const PacketReader& written = PacketCodec::GetDetached();
    // The unread part of the detached body runs from its position to its length, so both the size
    // and the copy start at the position. A position of 4 and a length of 13, for example, would
    // give 9 bytes.
    auto* payload = System::ArrayOf<uint8_t>::New(written.length - written.position);
    std::copy(written.data->begin() + written.position, written.data->begin() + written.length, payload->begin());
    return payload;
}

// The actor is refreshed before the payload is built, so this happens even when there is no
// current item and the action goes no further. Nothing is paid here; the flow continues in
// OnActionPriced.
void CatalogWindow::StartAction()
{
    Group5Handlers::RefreshMainActor();
    System::ArrayOf<uint8_t>* payload = ActionPayload();
    if (payload == nullptr)
        return;
    auto* priced = static_cast<PendingPaidActionCallback*>(
        System::Delegate::Of<&CatalogWindow::OnActionPriced>(Runtime::ClassOf<PendingPaidActionCallback>(), this));
    PaidActionMgr::get_Instance()->PreparePaidAction(kAction, payload, priced);
}

// The action is stored before the dialog opens because OnCostConfirmed takes the cost from it. The
// price on display is read from the manager by action number.
void CatalogWindow::OnActionPriced(PendingPaidAction* action)
{
    pendingAction = action;
    const std::string cost = std::to_string(PaidActionMgr::get_Instance()->GetCostAmount(kAction));
    const CostLine price{TextUtil::GetText(kCostLineText), kCostResource, System::String::NewUtf8(cost.c_str())};
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&CatalogWindow::OnCostConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(kCostTitleText), TextUtil::GetText(kCostText), price,
                                              CostLine{}, confirm, TextUtil::GetText(kConfirmLabel));
}

// Neither the dialog nor the chosen value is used; without a pending action the confirmation does
// nothing.
void CatalogWindow::OnCostConfirmed(System::Object*, int32_t)
{
    if (pendingAction != nullptr)
        OnActionConfirm(pendingAction->cost);
}

void CatalogWindow::OnActionConfirm(int32_t amount)
{
    // The resource is compared as unsigned, so a negative amount would turn into a very large one
    // and end in the shortage dialog: -1 becomes 4294967295. An amount equal to what the player
    // holds passes.
    if (GameUtil::GetResourceAmount(kCostResource) < static_cast<uint32_t>(amount))
    {
        RewardPromptUtil::ShowNotEnoughResource(kCostResource, 0);
        return;
    }
    if (pendingAction != nullptr)
        pendingAction->Run();
    UIMgr::get_Instance()->BackToMain();
}

void CatalogWindow::PlaceList()
{
    if (Object::op_Implicit(listContainer))
        listContainer->set_anchoredPosition(NuvraEngine::Vector2{0.0f, selection == -1 ? 32.0f : -32.0f});
}

void CatalogRequirement::RegisterClass(Runtime::ClassBuilder<CatalogRequirement>& builder)
{
    builder.Field("id", &CatalogRequirement::id, Runtime::kFieldPublic);
    builder.Field("amount", &CatalogRequirement::amount, Runtime::kFieldPublic);
    builder.Field("kind", &CatalogRequirement::kind, Runtime::kFieldPublic);
}

// The fields from tab onwards carry no public flag, matching the private part of the class.
// OnActionPriced and OnCostConfirmed, the two methods bound as delegates above, are registered by
// name along with the click handlers.
void CatalogWindow::RegisterClass(Runtime::ClassBuilder<CatalogWindow>& builder)
{
    builder.Field("tabGraphics", &CatalogWindow::tabGraphics, Runtime::kFieldPublic);
    builder.Field("tabMarks", &CatalogWindow::tabMarks, Runtime::kFieldPublic);
    builder.Field("listContainer", &CatalogWindow::listContainer, Runtime::kFieldPublic);
    builder.Field("currentName", &CatalogWindow::currentName, Runtime::kFieldPublic);
    builder.Field("currentPanel", &CatalogWindow::currentPanel, Runtime::kFieldPublic);
    builder.Field("entryName", &CatalogWindow::entryName, Runtime::kFieldPublic);
    builder.Field("labelTexts", &CatalogWindow::labelTexts, Runtime::kFieldPublic);
    builder.Field("levelLockImage", &CatalogWindow::levelLockImage, Runtime::kFieldPublic);
    builder.Field("totalTexts", &CatalogWindow::totalTexts, Runtime::kFieldPublic);
    builder.Field("totalRows", &CatalogWindow::totalRows, Runtime::kFieldPublic);
    builder.Field("requirementSlots", &CatalogWindow::requirementSlots, Runtime::kFieldPublic);
    builder.Field("list", &CatalogWindow::list, Runtime::kFieldPublic);
    builder.Field("selection", &CatalogWindow::selection, Runtime::kFieldPublic);
    builder.Field("hasCurrentItem", &CatalogWindow::hasCurrentItem, Runtime::kFieldPublic);
    builder.Field("tab", &CatalogWindow::tab);
    builder.Field("requirements", &CatalogWindow::requirements);
    builder.Field("canAct", &CatalogWindow::canAct);
    builder.Field("filteredIds", &CatalogWindow::filteredIds);
    builder.Field("currentItem", &CatalogWindow::currentItem);
    builder.Field("currentElementIndex", &CatalogWindow::currentElementIndex);
    builder.Field("pendingAction", &CatalogWindow::pendingAction);
    builder.Method<&CatalogWindow::OnActionPriced>("OnActionPriced");
    builder.Method<&CatalogWindow::OnCostConfirmed>("OnCostConfirmed");
    builder.Method<&CatalogWindow::SelectTab>("SelectTab");
    builder.Method<&CatalogWindow::OnRequirementClick>("OnRequirementClick");
    builder.Method<&CatalogWindow::OnActionClick>("OnActionClick");
    builder.Method<&CatalogWindow::OnDestroy>("OnDestroy");
}

void RegisterCatalogWindowClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call made while they run returns at once instead
    // of registering twice.
    s_Registered = true;
    RegisterPaidActionClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The value type is registered before the window that has an array of it as a field, and the
    // base row class before CatalogLineRow, which names it as its parent.
    Runtime::RegisterValueType<CatalogRequirement>(game, "", "CatalogRequirement");
    RegisterBoardMenuRowClass();
    Runtime::RegisterClass<CatalogLineRow, BoardMenuRow>(game, "", "CatalogLineRow");
    Runtime::RegisterClass<CatalogWindow, WindowBase>(game, "", "CatalogWindow");
}
