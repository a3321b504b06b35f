/*
 * Draws the three set slots and the filtered list of sets, and starts the purchase of a closed
 * slot. Show(true) fills the slots from CollectionMgr and CollectionTables, then has CollectionMgr
 * build the set list for the remembered filter. SelectSlot either moves the marker or opens a
 * dialog whose answer returns through OnUnlockConfirmed to UnlockSlot, which sends the request.
 * Nothing here marks a slot as open: a purchase shows only once the slots are filled again. The
 * fields filter, scrolled and selectedSlot carry the page's state between calls.
 */
#include "game/features/collection/views/CollectionSlotsPage.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CollectionTables.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/collection/views/CollectionListPage.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
constexpr int32_t kDialogKind = 4;
constexpr const char* kCostSeparator = "\n";

// Uses the engine object's own conversion to bool instead of comparing the pointer with null; the
// widget accesses in this page are guarded by it.
bool SlotsLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Formats the text of this id with a single number, boxed because the argument array holds
// objects.
System::String* TextWith(uint32_t id, int32_t value)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box(value);
    return TextUtil::GetFormattedText(id, args);
}

void SetSlotText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (SlotsLive(text))
        text->set_text(value);
}

// Activates the icon's object each time, because FillSlots deactivates it for an empty slot and
// the same widget is reused on the next fill.
void ShowIcon(NuvraEngine::UI::Image* icon, System::String* sprite, float size)
{
    if (!SlotsLive(icon))
        return;
    icon->get_gameObject()->SetActive(true);
    icon->get_rectTransform()->set_sizeDelta(NuvraEngine::Vector2{size, size});
    icon->set_sprite(UIMgr::GetCachedAsset(sprite));
}

// The bound is the array's own length, so a shorter, longer or null array is accepted.
void ShowDecorations(CollectionSlotWidgets* widgets, bool show)
{
    for (int32_t i = 0; widgets->decorations != nullptr && i < widgets->decorations->GetLength(); ++i)
    {
        if (SlotsLive(widgets->decorations->At(i)))
            widgets->decorations->At(i)->SetActive(show);
    }
}
} // namespace

void CollectionSlotWidgets::RegisterClass(Runtime::ClassBuilder<CollectionSlotWidgets>& builder)
{
    builder.Field("icon", &CollectionSlotWidgets::icon, Runtime::kFieldPublic);
    builder.Field("name", &CollectionSlotWidgets::name, Runtime::kFieldPublic);
    builder.Field("info", &CollectionSlotWidgets::info, Runtime::kFieldPublic);
    builder.Field("decorations", &CollectionSlotWidgets::decorations, Runtime::kFieldPublic);
}

// With scrolled false, the next SelectSetFilter moves the list to its start.
void CollectionSlotsPage::Init()
{
    if (SlotsLive(setList))
        setList->EnsureInit();
    SelectSlot(0);
    scrolled = false;
}

// Reads kSlotLevels without a bounds check, so the caller must have limited slot to 0..2 first. At
// level 20, slots 0 and 1 are reached and slot 2, which needs 50, is not.
bool CollectionSlotsPage::LevelReached(int32_t slot) const
{
    return PlayerDataMgr::get_Instance()->GetLevel() >= kSlotLevels[slot];
}

void CollectionSlotsPage::SelectSlot(int32_t slot)
{
    // The range tests must stay ahead of LevelReached, which indexes by slot.
    if (slot < 0 || slot >= kSlotCount || !LevelReached(slot))
        return;
    CollectionMgr* collection = CollectionMgr::get_Instance();
    if (collection->IsSlotUnlocked(slot))
    {
        selectedSlot = slot;
        if (SlotsLive(marker))
            UIUtil::SetLocalY(marker->get_transform(), kMarkerHeights[slot]);
        return;
    }
    // The slot is closed: selectedSlot and the marker stay as they are, and only the dialog
    // follows. The entry is needed for the kind of resource the purchase is paid in.
    PaidActionEntry entry{};
    PaidActionMgr::get_Instance()->TryGetEntry(kUnlockActions[slot], entry);
    // Two lines: the slot's cost, then the amount the player owns of that resource.
    System::String* message = System::String::Concat(
        System::String::Concat(TextWith(kUnlockCostText, collection->GetSlotCost(slot)), System::String::NewUtf8(kCostSeparator)),
        TextWith(kUnlockOwnText, static_cast<int32_t>(GameUtil::GetResourceAmount(entry.kind))));
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&CollectionSlotsPage::OnUnlockConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    // The slot travels with the callback and comes back as the second argument of
    // OnUnlockConfirmed, so the page keeps no pending slot of its own.
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kUnlockTitle), message, nullptr, 0, confirm, slot,
                                                   TextUtil::GetText(kUnlockConfirm), kDialogKind);
}

// Repeats the level and unlock checks because the answer arrives later than the dialog was opened,
// and the slot may have opened in between.
void CollectionSlotsPage::UnlockSlot(int32_t slot)
{
    if ((slot != 1 && slot != 2) || !LevelReached(slot) || CollectionMgr::get_Instance()->IsSlotUnlocked(slot))
        return;
    // The body is one byte holding the slot counted from 1, so slot 1 is sent as 2 and slot 2 as
    // 3. It has to be written and detached before GetDetached hands it to the action.
    PacketCodec::WriteByte(static_cast<uint8_t>(slot + 1));
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kUnlockActions[slot], PacketCodec::GetDetached(), nullptr, 0);
}

void CollectionSlotsPage::Show(bool show)
{
    if (show)
    {
        HighlightFilter(filter);
        FillSlots();
        SelectSetFilter(filter);
        return;
    }
    for (int32_t i = 0; slotWidgets != nullptr && i < slotWidgets->GetLength(); ++i)
    {
        CollectionSlotWidgets* widgets = slotWidgets->At(i);
        if (widgets != nullptr && SlotsLive(widgets->icon))
            widgets->icon->set_sprite(nullptr);
    }
    // The filter is reset without touching the tabs; the next Show(true) highlights tab 0 from it.
    // The selected slot is kept across hiding.
    scrolled = false;
    filter = 0;
}

void CollectionSlotsPage::HighlightFilter(int32_t value)
{
    CollectionTabItem::Highlight(filterTabs, value);
    filter = static_cast<uint8_t>(value);
}

// The list is built first because GetSetCount reads its result.
void CollectionSlotsPage::SelectSetFilter(uint8_t value)
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    collection->BuildSetList(value);
    HighlightFilter(value);
    const int32_t count = collection->GetSetCount();
    if (SlotsLive(setList))
    {
        setList->SetItemCount(1, count);
        // Only the first fill after Init or a hide scrolls to the start. Later filter changes and
        // refreshes keep the position the player scrolled to.
        if (!scrolled)
        {
            setList->ScrollToItem(1, 0);
            scrolled = true;
        }
        setList->RefreshItems();
    }
    if (SlotsLive(emptyHint))
        emptyHint->SetActive(count == 0);
}

// Each slot takes the first state that fits: level too low, closed, open but empty, or holding a
// set. The widgets are reused, so every state writes both texts and replaces what the previous
// state left.
void CollectionSlotsPage::FillSlots()
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    System::String* lock = System::String::NewUtf8(kLockSprite);
    for (int32_t slot = 0; slotWidgets != nullptr && slot < kSlotCount && slot < slotWidgets->GetLength(); ++slot)
    {
        CollectionSlotWidgets* widgets = slotWidgets->At(slot);
        if (widgets == nullptr)
            continue;
        const bool reached = LevelReached(slot);
        ShowDecorations(widgets, !reached);
        // Tested before IsSlotUnlocked, so a slot below its level is drawn as locked whatever its
        // unlock state.
        if (!reached)
        {
            ShowIcon(widgets->icon, lock, kIconSize);
            SetSlotText(widgets->name, TextUtil::GetEmptyText());
            SetSlotText(widgets->info, TextWith(kLockedText, kSlotLevels[slot]));
            continue;
        }
        if (!collection->IsSlotUnlocked(slot))
        {
            ShowIcon(widgets->icon, lock, kIconSize);
            SetSlotText(widgets->name, TextUtil::GetEmptyText());
            SetSlotText(widgets->info, TextWith(kBuyText, collection->GetSlotCost(slot)));
            continue;
        }
        const CollectionSetRecord set = CollectionTables::get_Instance()->GetSet(collection->GetSlot(slot));
        // A record with id 0 means that the slot holds no set.
        if (set.id == 0)
        {
            if (SlotsLive(widgets->icon))
                widgets->icon->get_gameObject()->SetActive(false);
            SetSlotText(widgets->name, TextUtil::GetEmptyText());
            SetSlotText(widgets->info, TextWith(kEmptyText, kSlotLevels[slot]));
            continue;
        }
        // Icon number 7 gives the sprite name collection_set_7. Set icons are drawn at 72, twice
        // the lock's 36.
        const std::string sprite = kSetIconPrefix + std::to_string(set.iconNumber);
        ShowIcon(widgets->icon, System::String::NewUtf8(sprite.c_str()), 2.0f * kIconSize);
        SetSlotText(widgets->name, TextUtil::GetText(set.nameTextId));
        SetSlotText(widgets->info, CollectionMgr::FormatSetBonuses(set, 2));
    }
}

// Only switches the root object; filling and clearing are left to Show.
void CollectionSlotsPage::SetVisible(bool visible)
{
    if (SlotsLive(root))
        root->SetActive(visible);
}

// The widget references carry the public flag; the three state fields are registered without it.
void CollectionSlotsPage::RegisterClass(Runtime::ClassBuilder<CollectionSlotsPage>& builder)
{
    builder.Field("setList", &CollectionSlotsPage::setList, Runtime::kFieldPublic);
    builder.Field("slotWidgets", &CollectionSlotsPage::slotWidgets, Runtime::kFieldPublic);
    builder.Field("emptyHint", &CollectionSlotsPage::emptyHint, Runtime::kFieldPublic);
    builder.Field("filterTabs", &CollectionSlotsPage::filterTabs, Runtime::kFieldPublic);
    builder.Field("root", &CollectionSlotsPage::root, Runtime::kFieldPublic);
    builder.Field("marker", &CollectionSlotsPage::marker, Runtime::kFieldPublic);
    builder.Field("selectedSlot", &CollectionSlotsPage::selectedSlot);
    builder.Field("scrolled", &CollectionSlotsPage::scrolled);
    builder.Field("filter", &CollectionSlotsPage::filter);
    builder.Method<&CollectionSlotsPage::OnUnlockConfirmed>("OnUnlockConfirmed");
}
