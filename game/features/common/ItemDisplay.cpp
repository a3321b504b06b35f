/*
 * Passes one slot's show and hide requests on to ItemCellUtil, which draws on the slot's view, and
 * does the few direct changes to the amount text and the button itself. Each call tests for its
 * widget first, so a display that is only partly set up can still be used.
 */
#include "game/features/common/ItemDisplay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/features/common/ItemCellUtil.h"
#include "game/features/common/ItemCellView.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void ItemDisplay::Show(const ItemDisplayRecord& record, bool mark, bool amountFlag)
{
    if (view != nullptr)
        ItemCellUtil::FillFromDisplayItem(view, record, mark, amountFlag);
}

void ItemDisplay::ShowTableRecord(const ItemRow& row, int32_t amount)
{
    // The last argument is the selection flag: a table row is shown without the selection marker.
    if (view != nullptr)
        ItemCellUtil::FillFromRow(view, row, amount, false);
}

void ItemDisplay::Hide()
{
    if (view != nullptr)
        ItemCellUtil::Hide(view);
}

NuvraEngine::GameObject* ItemDisplay::GetRoot() const
{
    return view != nullptr ? view->root : nullptr;
}

void ItemDisplay::ClearAmount()
{
    if (view != nullptr && NuvraEngine::Object::op_Implicit(view->amount))
        view->amount->set_text(TextUtil::GetEmptyText());
}

void ItemDisplay::ClearClicks()
{
    if (NuvraEngine::Object::op_Implicit(button))
        button->get_onClick()->RemoveAllListeners();
}

System::ArrayOf<ItemDisplayRecord>* ItemDisplay::FromBundle(System::ArrayOf<ItemAmount>* bundle)
{
    // The reward list's builder marks character grants on the reward window's list; a bundle's
    // items leave that mark as it was.
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    // Read before the build, because BuildDisplayItems works on this same manager; read
    // afterwards, it would only hand the builder's own mark back.
    const bool hadCharacters = rewards->get_HasCharacterEntries();
    System::ArrayOf<ItemDisplayRecord>* items = ItemCellUtil::BuildDisplayItems(bundle);
    rewards->set_HasCharacterEntries(hadCharacters);
    return items;
}

void ItemDisplay::RegisterClass(Runtime::ClassBuilder<ItemDisplay>& builder)
{
    builder.Field("view", &ItemDisplay::view, Runtime::kFieldPublic);
    builder.Field("button", &ItemDisplay::button, Runtime::kFieldPublic);
}

void RegisterItemDisplayClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a nested call returns at once. The cells are registered first
    // because the view field refers to ItemCellView.
    s_Registered = true;
    RegisterItemCellClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemDisplay, System::Object>(game, "", "ItemDisplay");
}
