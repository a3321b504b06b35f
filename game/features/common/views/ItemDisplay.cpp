/*
 * Each showing or hiding call becomes a fill of one cell view: the method runs View, which copies
 * the display's widget references into a reused ItemCellView, and passes the result to a static
 * filler of ItemCellUtil. The display keeps no item data of its own, so a fill depends only on the
 * arguments and the current widgets. Emptying the amount and clearing the clicks bypass the view
 * and act on the widgets directly. The bundle conversion is static and touches no widget; its
 * records are meant to be passed to Show one at a time.
 */
#include "game/features/common/views/ItemDisplay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

ItemCellView* ItemDisplay::View()
{
    // Created on first use and then reused, so filling the same display again makes no second
    // view.
    if (view == nullptr)
        view = Runtime::New<ItemCellView>();
    // The widget fields are public and may be reassigned between calls, so the references are
    // copied every time. Cell elements that a display has no widget for, such as the kind label or
    // the glow, stay null in the view.
    view->root = root;
    view->icon = icon;
    view->gradeFrame = gradeFrame;
    view->amount = amount;
    view->name = name;
    view->selectionMarker = mark;
    return view;
}

void ItemDisplay::Show(const ItemDisplayRecord& record, bool markFlag, bool amountFlag)
{
    ItemCellUtil::FillFromDisplayItem(View(), record, markFlag, amountFlag);
}

void ItemDisplay::ShowTableRecord(const ItemRow& row, int32_t count)
{
    ItemCellUtil::FillFromRow(View(), row, count, false);
}

void ItemDisplay::ShowById(uint16_t id, int32_t count, bool highlight)
{
    ItemCellUtil::FillById(View(), id, count, highlight);
}

void ItemDisplay::Hide()
{
    ItemCellUtil::Hide(View());
}

void ItemDisplay::ClearAmount()
{
    if (NuvraEngine::Object::op_Implicit(amount))
        amount->set_text(TextUtil::GetEmptyText());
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
    // The flag must be read before the build, which can change it, and written back afterwards.
    const bool hadCharacters = rewards->get_HasCharacterEntries();
    System::ArrayOf<ItemDisplayRecord>* items = ItemCellUtil::BuildDisplayItems(bundle);
    rewards->set_HasCharacterEntries(hadCharacters);
    return items;
}

void ItemDisplay::RegisterClass(Runtime::ClassBuilder<ItemDisplay>& builder)
{
    builder.Field("root", &ItemDisplay::root, Runtime::kFieldPublic);
    builder.Field("button", &ItemDisplay::button, Runtime::kFieldPublic);
    builder.Field("icon", &ItemDisplay::icon, Runtime::kFieldPublic);
    builder.Field("gradeFrame", &ItemDisplay::gradeFrame, Runtime::kFieldPublic);
    builder.Field("amount", &ItemDisplay::amount, Runtime::kFieldPublic);
    builder.Field("name", &ItemDisplay::name, Runtime::kFieldPublic);
    builder.Field("mark", &ItemDisplay::mark, Runtime::kFieldPublic);
    builder.Field("view", &ItemDisplay::view);
}

void RegisterItemDisplayClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations run, so a nested call returns at once instead of registering
    // twice.
    s_Registered = true;
    RegisterItemCellClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Stored with the prefab of the component that holds it.
    Runtime::RegisterClass<ItemDisplay, System::Object>(game, "", "ItemDisplay", Runtime::kClassPublic | Runtime::kClassSerializable);
}
