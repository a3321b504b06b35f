/*
 * Fills the rows of two action lists and runs a row's action when its button is pressed. Each
 * cell's Fill takes its entry from the manager by line number and hands it to the shared
 * ActionLineWidgets::Show, so the two cells differ only in the list they read. Show puts the entry
 * into a new ActionLineClick, which the button calls on a press.
 */
#include "game/features/actionlist/views/ActionLineCells.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClasses.h"
#include "game/framework/TextUtil.h"
#include "game/ui/ButtonClick.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/actionlist/ActionListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

using NuvraEngine::Object;

// An action line's press: the entry's action.
class ActionLineClick final : public System::Object
{
public:
    ActionLineClick() {}
    // The entry is copied, so a press runs the action that was shown even if the manager's list
    // has been replaced since.
    explicit ActionLineClick(const ActionEntry& shown) : entry(shown) {}

    void Run()
    {
        if (entry.action != nullptr)
            entry.action->Invoke();
    }

    static void RegisterClass(Runtime::ClassBuilder<ActionLineClick>& builder)
    {
        builder.Field("entry", &ActionLineClick::entry);
        builder.Method<&ActionLineClick::Run>("Run");
    }

private:
    ActionEntry entry{};
};

void ActionLineWidgets::Show(const ActionEntry& entry) const
{
    if (entry.captionText == 0)
        return;
    if (Object::op_Implicit(caption))
        caption->set_text(TextUtil::GetText(entry.captionText));
    if (Object::op_Implicit(icon))
        icon->set_sprite(UIMgr::GetCachedAsset(entry.iconName));
    BindOnlyClick(button, Runtime::New<ActionLineClick>(entry));
}

void ActionLineCell::Fill(int32_t line)
{
    widgets.Show(ActionListMgr::get_Instance()->GetAction(line));
}

void ActionLineCellB::Fill(int32_t line)
{
    widgets.Show(ActionListMgr::get_Instance()->GetActionB(line));
}

void ActionLineWidgets::RegisterClass(Runtime::ClassBuilder<ActionLineWidgets>& builder)
{
    builder.Field("caption", &ActionLineWidgets::caption, Runtime::kFieldPublic);
    builder.Field("icon", &ActionLineWidgets::icon, Runtime::kFieldPublic);
    builder.Field("button", &ActionLineWidgets::button, Runtime::kFieldPublic);
}

void ActionLineCell::RegisterClass(Runtime::ClassBuilder<ActionLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("widgets", &ActionLineCell::widgets, Runtime::kFieldPublic);
}

void ActionLineCellB::RegisterClass(Runtime::ClassBuilder<ActionLineCellB>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("widgets", &ActionLineCellB::widgets, Runtime::kFieldPublic);
}

void RegisterActionLineCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The classes that these build on come first: the cells derive from UIBehaviour, and
    // ActionLineClick has a field of type ActionEntry, which RegisterActionListClasses registers.
    RegisterNuvraEngineUIClasses();
    RegisterLoopScrollListClasses();
    RegisterActionListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ActionLineWidgets>(game, "", "ActionLineWidgets");
    Runtime::RegisterClass<ActionLineClick, System::Object>(game, "", "ActionLineClick");
    Runtime::RegisterClass<ActionLineCell, NuvraEngine::UI::UIBehaviour>(game, "", "ActionLineCell");
    Runtime::RegisterClass<ActionLineCellB, NuvraEngine::UI::UIBehaviour>(game, "", "ActionLineCellB");
}
