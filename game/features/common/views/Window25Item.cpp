/*
 * Looks window 25 up anew on each fill, so a row does not hand its widgets to a window remembered
 * from an earlier fill that has since gone.
 */
#include "game/features/common/views/Window25Item.h"

#include "game/ui/ItemListWindow.h"
#include "platform/runtime/ClassBuilder.h"

void Window25Item::Fill(int32_t index)
{
    window = ItemListWindow::FindRegistered(kWindowId);
    if (window != nullptr)
        ItemListWindow::Of(window)->FillItem(index, row);
}

void Window25Item::RegisterClass(Runtime::ClassBuilder<Window25Item>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("row", &Window25Item::row, Runtime::kFieldPublic);
    builder.Field("window", &Window25Item::window, Runtime::kFieldPublic);
}
