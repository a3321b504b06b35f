/*
 * Fills a recycled list line from OptionMenuMgr and runs its option when pressed. Each fill reads
 * the option afresh and hands it to OptionLineLook; the cell keeps its own copy only when Apply
 * returns true. OnClick works from that copy and not from the manager, so a change in the manager
 * reaches the press only after the next fill.
 */
#include "game/features/optionmenu/views/OptionLineCellB.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ui/OptionLineLook.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

void OptionLineCellB::Fill(int32_t index)
{
    FillItem(index);
}

void OptionLineCellB::FillItem(int32_t value)
{
    // The index is stored whether or not the line ends up shown, so after a hidden fill GetLine
    // names the new index while option still holds the earlier one.
    line = value;
    const MenuOption shown = OptionMenuMgr::get_Instance()->GetOption(line);
    const OptionLineLook look{lineRoot, firstMarker, secondMarker, button, label};
    // A hidden line keeps its button's press: the option the button was last bound with.
    if (look.Apply(shown.Kind, shown.Flag != 0, shown.Label,
                   static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&OptionLineCellB::OnClick>(
                       Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this))))
        option = shown;
}

void OptionLineCellB::OnClick()
{
    if (option.Callback != nullptr)
        option.Callback(get_gameObject(), option.Value, option.Flag);
}

void OptionLineCellB::RegisterClass(Runtime::ClassBuilder<OptionLineCellB>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("lineRoot", &OptionLineCellB::lineRoot, Runtime::kFieldPublic);
    builder.Field("label", &OptionLineCellB::label, Runtime::kFieldPublic);
    builder.Field("button", &OptionLineCellB::button, Runtime::kFieldPublic);
    builder.Field("firstMarker", &OptionLineCellB::firstMarker, Runtime::kFieldPublic);
    builder.Field("secondMarker", &OptionLineCellB::secondMarker, Runtime::kFieldPublic);
    builder.Field("line", &OptionLineCellB::line);
    builder.Method<&OptionLineCellB::OnClick>("OnClick");
}

void RegisterOptionLineCellBClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration itself, so a call made while it runs returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<OptionLineCellB, NuvraEngine::MonoBehaviour>(game, "", "OptionLineCellB");
}
