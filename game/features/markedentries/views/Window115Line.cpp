/*
 * Fills one line of the list by passing its own label and mark, with the row index, to window 115,
 * so the line keeps no entry data itself.
 */
#include "game/features/markedentries/views/Window115Line.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/features/markedentries/views/MarkedEntryWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"

void Window115Line::Fill(int32_t index)
{
    MarkedEntryWindow* window = nullptr;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(MarkedEntryWindow::kWindowId, window))
    {
        window->SetRowId(index, label);
        window->SetRowMark(index, mark);
    }
}

void Window115Line::RegisterClass(Runtime::ClassBuilder<Window115Line>& builder)
{
    // Declares the interface to the runtime as well, beside the C++ base.
    builder.Implements<IListItem>();
    builder.Field("mark", &Window115Line::mark, Runtime::kFieldPublic);
    builder.Field("label", &Window115Line::label, Runtime::kFieldPublic);
}
