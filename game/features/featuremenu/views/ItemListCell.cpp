/*
 * Fills one list line with a reward of the selected catalogue entry and opens that item's tip on a
 * click. Fill copies the reward into the cell's record and passes it to the display; ShowInfo
 * later reads the same record.
 */
#include "game/features/featuremenu/views/ItemListCell.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

// Created with the cell, since Fill uses the display without a null test.
ItemListCell::ItemListCell() : display(Runtime::New<ItemDisplay>()) {}

void ItemListCell::Fill(int32_t line)
{
    // Cleared first because the result of TryGetReward is ignored; a reused cell would otherwise
    // keep the previous line's item.
    record = ItemDisplayRecord{};
    if (NuvraEngine::Object::op_Implicit(display->button))
    {
        auto* showInfo = static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ItemListCell::ShowInfo>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this));
        auto* onClick = display->button->get_onClick();
        // Delegates compare by target and method, so this new one matches the one added by an
        // earlier Fill.
        onClick->RemoveListener(showInfo);
        onClick->AddListener(showInfo);
    }
    if (FeatureMenuEntry* entry = FeatureMenuMgr::get_Instance()->GetSelectedEntry())
        entry->TryGetReward(line, record);
    display->Show(record, false, true);
}

void ItemListCell::ShowInfo()
{
    // The record is read at click time, so the listener stays right after the cell is refilled.
    ItemTipMgr::ShowItem(record.itemId, record.amount);
}

void ItemListCell::RegisterClass(Runtime::ClassBuilder<ItemListCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("display", &ItemListCell::display, Runtime::kFieldPublic);
    builder.Field("record", &ItemListCell::record);
    builder.Method<&ItemListCell::ShowInfo>("ShowInfo");
}

void RegisterItemListCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The display classes go first, because the cell has a field of that kind.
    RegisterItemRewardCellClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemListCell, NuvraEngine::UI::UIBehaviour>(game, "", "ItemListCell");
}
