/*
 * Holds the contents and callbacks of the item dialog and opens and closes it. A caller fills the
 * list with SetItems or SetItemsFromTable first and then calls ShowWindow89, which builds the
 * display entries from it. Later changes to the list do not reach those entries until the next
 * ShowWindow89.
 */
#include "game/features/rewards/ItemDialogMgr.h"

#include "game/ui/UIMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

// The list exists from the start, so the setters can clear it without a null test.
ItemDialogMgr::ItemDialogMgr()
    : items(Runtime::New<Items>()), title(System::String::NewUtf8("")), message(System::String::NewUtf8("")),
      note(System::String::NewUtf8(""))
{
}

// Entries with item id 0 are dropped: ids 5, 0, 7 leave 5 and 7. The list must not be the
// manager's own, which is emptied before the copying; null leaves it empty.
void ItemDialogMgr::SetItems(const Items* list)
{
    items->Clear();
    if (list == nullptr)
        return;
    const int32_t count = list->GetCount();
    for (int32_t i = 0; i < count; ++i)
        if (list->Get(i).itemId != 0)
            items->Add(list->Get(i));
}

void ItemDialogMgr::SetItemsFromTable(uint16_t rowId)
{
    items->Clear();
    System::ArrayOf<ItemAmount>* row = RewardListMgr::GetRewardRowItems(rowId);
    // A missing row leaves the list empty, not with the previous items.
    if (row == nullptr)
        return;
    for (int32_t i = 0; i < row->GetLength(); ++i)
        if (row->At(i).itemId != 0)
            items->Add(row->At(i));
}

void ItemDialogMgr::ShowWindow89(System::String* titleText, System::String* messageText, System::String* noteText,
                                 DialogConfirmHandler* confirm, DialogCloseHandler* close)
{
    // Texts and callbacks are all replaced, null ones included, so none remain from an earlier
    // dialog.
    title = titleText;
    message = messageText;
    note = noteText;
    hasConfirm = confirm != nullptr;
    confirmCallback = confirm;
    closeCallback = close;
    auto* amounts = System::ArrayOf<ItemAmount>::New(items->GetCount());
    for (int32_t i = 0; i < items->GetCount(); ++i)
        amounts->At(i) = items->Get(i);
    // Built before the window is shown, so the entries are ready when it opens.
    displayEntries = RewardListMgr::get_Instance()->BuildEntries(amounts);
    UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

// Neither clears the callback nor hides the window itself, so a second call invokes the callback
// again.
void ItemDialogMgr::Confirm()
{
    if (confirmCallback != nullptr)
        confirmCallback->Invoke();
}

void ItemDialogMgr::Close()
{
    if (closeCallback != nullptr)
    {
        DialogCloseHandler* callback = closeCallback;
        // Cleared before the call, so a callback that itself calls Close is not run a second time.
        closeCallback = nullptr;
        callback->Invoke();
    }
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void ItemDialogMgr::RegisterClass(Runtime::ClassBuilder<ItemDialogMgr>& builder)
{
    builder.Field("displayEntries", &ItemDialogMgr::displayEntries);
    builder.Field("items", &ItemDialogMgr::items);
    builder.Field("title", &ItemDialogMgr::title);
    builder.Field("message", &ItemDialogMgr::message);
    builder.Field("note", &ItemDialogMgr::note);
    builder.Field("hasConfirm", &ItemDialogMgr::hasConfirm);
    builder.Field("confirmCallback", &ItemDialogMgr::confirmCallback);
    builder.Field("closeCallback", &ItemDialogMgr::closeCallback);
}

void RegisterItemDialogClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterRewardListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DialogConfirmHandler, System::MulticastDelegate>(game, "", "DialogConfirmHandler");
    Runtime::RegisterClass<DialogCloseHandler, System::MulticastDelegate>(game, "", "DialogCloseHandler");
    Runtime::RegisterClass<ItemDialogMgr, System::Object>(game, "", "ItemDialogMgr");
}
