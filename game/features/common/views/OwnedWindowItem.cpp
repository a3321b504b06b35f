/*
 * Passes a list row's index and widgets on to the window in owner; ItemListWindow::Of does the
 * checking, and a null from it leaves the row untouched.
 */
#include "game/features/common/views/OwnedWindowItem.h"

#include "game/ui/ItemListWindow.h"
#include "platform/runtime/ClassBuilder.h"

void OwnedWindowItem::Fill(int32_t index)
{
    if (ItemListWindow* window = ItemListWindow::Of(owner))
        window->FillItem(index, row);
}

void OwnedWindowItem::RegisterClass(Runtime::ClassBuilder<OwnedWindowItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("row", &OwnedWindowItem::row, Runtime::kFieldPublic);
    builder.Field("owner", &OwnedWindowItem::owner, Runtime::kFieldPublic);
}
