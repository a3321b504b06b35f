/*
 * Hands each fill to SelectionListMgr together with the cell's own record of widgets, and
 * registers the cell as a list item with that record public.
 */
#include "game/features/activities/views/SelectableTextLineCell.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassBuilder.h"

void SelectableTextLineCell::Fill(int32_t line)
{
    SelectionListMgr::get_Instance()->FillTextLine(line, record);
}

void SelectableTextLineCell::RegisterClass(Runtime::ClassBuilder<SelectableTextLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("record", &SelectableTextLineCell::record, Runtime::kFieldPublic);
}
