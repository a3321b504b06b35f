/*
 * Draws one category row on a pooled line and passes its click on. FillItem takes the row from
 * MarketMgr, keeps it and lets OptionLineLook set the widgets, with OnClick as the button's
 * action; OnClick then works from the kept row without asking the manager again.
 */
#include "game/features/market/views/OptionLineCell.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ui/OptionLineLook.h"
#include "game/features/market/MarketMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

void OptionLineCell::Fill(int32_t index)
{
    FillItem(index);
}

void OptionLineCell::FillItem(int32_t value)
{
    // The pooled object is reused for other lines, so line and row are replaced together on each
    // fill.
    line = value;
    row = MarketMgr::get_Instance()->GetCategoryRow(line);
    const OptionLineLook look{lineRoot, firstMarker, secondMarker, button, label};
    // The delegate is bound to this cell, not to the row, so a click uses whichever row was filled
    // last.
    look.Apply(row.type, row.selected, row.text,
               static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&OptionLineCell::OnClick>(
                   Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void OptionLineCell::OnClick()
{
    // The selected flag passed on is the one from the last fill; the cell does not toggle it.
    if (row.callback != nullptr)
        row.callback(get_gameObject(), row.id, row.selected);
}

void OptionLineCell::RegisterClass(Runtime::ClassBuilder<OptionLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("lineRoot", &OptionLineCell::lineRoot, Runtime::kFieldPublic);
    builder.Field("firstMarker", &OptionLineCell::firstMarker, Runtime::kFieldPublic);
    builder.Field("secondMarker", &OptionLineCell::secondMarker, Runtime::kFieldPublic);
    builder.Field("button", &OptionLineCell::button, Runtime::kFieldPublic);
    builder.Field("label", &OptionLineCell::label, Runtime::kFieldPublic);
    builder.Field("line", &OptionLineCell::line);
    builder.Method<&OptionLineCell::OnClick>("OnClick");
}

void RegisterOptionLineCellClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<OptionLineCell, NuvraEngine::MonoBehaviour>(game, "", "OptionLineCell");
}
