/*
 * Draws one line of window 74's category tree and passes its click on. A fill copies the row out
 * of MarketMgr and sets markers, colour, text and listener from that copy; a later click runs the
 * callback stored in the same copy. The cell decides nothing about the tree itself.
 */
#include "game/features/market/OptionLineCell.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/features/market/MarketMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
bool LiveWidget(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ShowWidget(NuvraEngine::Component* widget, bool shown)
{
    if (LiveWidget(widget))
        widget->get_gameObject()->SetActive(shown);
}
} // namespace

void OptionLineCell::Fill(int32_t index)
{
    FillItem(index);
}

void OptionLineCell::FillItem(int32_t value)
{
    line = value;
    // The copy stays until the next fill, so a click reports the id and selected flag that were
    // drawn, even if MarketMgr has rebuilt its rows since.
    row = MarketMgr::get_Instance()->GetCategoryRow(line);
    // A zeroed row means there is nothing at this index: the line is hidden and the rest of the
    // fill skipped.
    if (row.type == 0)
    {
        if (LiveWidget(lineRoot))
            lineRoot->SetActive(false);
        return;
    }
    if (row.type == MarketCategoryRow::kKindRow)
    {
        ShowWidget(firstMarker, true);
        ShowWidget(secondMarker, false);
    }
    else if (row.type == MarketCategoryRow::kFilterRow)
    {
        ShowWidget(firstMarker, false);
        ShowWidget(secondMarker, true);
        if (LiveWidget(secondMarker))
            secondMarker->set_color(ColorTable::Entry(row.selected ? kChosenColour : kOtherColour));
    }
    if (LiveWidget(label))
        label->set_text(row.text);
    if (LiveWidget(button))
    {
        // The same cell is filled again and again. Without clearing first, a second fill would
        // leave two listeners and one click would run the callback twice.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&OptionLineCell::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    // Needed because an earlier fill with a zeroed row may have hidden the line.
    if (LiveWidget(lineRoot))
        lineRoot->SetActive(true);
}

void OptionLineCell::OnClick()
{
    // The flag passed is the state before the click; switching it is left to the callback.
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
