/*
 * Hands a list line's index and its own TimedEntryCell to window 7's FillCell, so list lines and
 * the window's fixed cells are drawn by the same code.
 */
#include "game/features/timedentry/views/Window7LineCell.h"

#include "game/features/timedentry/views/TimedEntryWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

// Created here so that record is never null from the start.
Window7LineCell::Window7LineCell() : record(Runtime::New<TimedEntryCell>()) {}

void Window7LineCell::Fill(int32_t index)
{
    TimedEntryWindow* window = nullptr;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(TimedEntryWindow::kWindowId, window))
        window->FillCell(index, record);
}

void Window7LineCell::RegisterClass(Runtime::ClassBuilder<Window7LineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("record", &Window7LineCell::record, Runtime::kFieldPublic);
}
