#include "game/features/activities/views/SelectableTextLineCell.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/activities/SelectionListMgr.h"
#include "platform/runtime/ClassBuilder.h"

void SelectableTextLineRecord::RegisterClass(Runtime::ClassBuilder<SelectableTextLineRecord>& builder)
{
    builder.Field("button", &SelectableTextLineRecord::button, Runtime::kFieldPublic);
    builder.Field("text", &SelectableTextLineRecord::text, Runtime::kFieldPublic);
}

void SelectableTextLineCell::Fill(int32_t line)
{
    SelectionListMgr::get_Instance()->FillTextLine(line, record);
}

void SelectableTextLineCell::RegisterClass(Runtime::ClassBuilder<SelectableTextLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("record", &SelectableTextLineCell::record, Runtime::kFieldPublic);
}
