/*
 * Fills a row through window 60, looked up on each call and, unlike in the window 25 row, not kept
 * afterwards in a member.
 */
#include "game/features/common/views/Window60Item.h"

#include "game/ui/ItemListWindow.h"
#include "platform/runtime/ClassBuilder.h"

void Window60Item::Fill(int32_t index)
{
    if (WindowBase* window = ItemListWindow::FindRegistered(kWindowId))
        ItemListWindow::Of(window)->FillItem(index, row);
}

void Window60Item::RegisterClass(Runtime::ClassBuilder<Window60Item>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("row", &Window60Item::row, Runtime::kFieldPublic);
}
