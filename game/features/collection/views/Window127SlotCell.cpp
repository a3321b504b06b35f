/*
 * Hands each filled line's index and record to the registered window, and registers the record's
 * and cell's fields with the runtime.
 */
#include "game/features/collection/views/Window127SlotCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "platform/runtime/ClassBuilder.h"

void Window127SlotRecord::RegisterClass(Runtime::ClassBuilder<Window127SlotRecord>& builder)
{
    builder.Field("first", &Window127SlotRecord::first, Runtime::kFieldPublic);
    builder.Field("second", &Window127SlotRecord::second, Runtime::kFieldPublic);
}

void Window127SlotCell::Fill(int32_t index)
{
    // The window is looked up on each fill and not kept; a line filled while none is registered is
    // not queued.
    if (CollectionWindow* window = CollectionWindow::FindRegistered())
        window->RegisterSlot(index, record);
}

void Window127SlotCell::RegisterClass(Runtime::ClassBuilder<Window127SlotCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("record", &Window127SlotCell::record, Runtime::kFieldPublic);
}
