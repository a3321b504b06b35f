/*
 * Fills one cell of the menu list from the window's current source and ties its button to that
 * entry's action. Fill looks the window, source and entries up afresh on each call, so a cell
 * follows a change of source only when it is filled again. The press goes through a small click
 * object that holds the action chosen at that fill.
 */
#include "game/features/optionmenu/views/ActionMenuLine.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClasses.h"
#include "game/ui/ButtonClick.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using NuvraEngine::Object;

// A menu line's press: the action it was filled with.
class ActionMenuClick final : public System::Object
{
public:
    ActionMenuClick() {}
    explicit ActionMenuClick(MenuAction* chosen) : action(chosen) {}

    // An entry may have no action; its press then does nothing.
    void Run()
    {
        if (action != nullptr)
            action->Invoke();
    }

    static void RegisterClass(Runtime::ClassBuilder<ActionMenuClick>& builder)
    {
        builder.Field("action", &ActionMenuClick::action);
        builder.Method<&ActionMenuClick::Run>("Run");
    }

private:
    MenuAction* action = nullptr;
};

void ActionMenuLine::Fill(int32_t line)
{
    OptionMenuWindow* window = OptionMenuWindow::Find();
    // Each lookup passes a null on to the next, so a missing window, source or list ends in the
    // same test below.
    MenuListSource* source = window != nullptr ? window->GetCurrentSource() : nullptr;
    OptionMenuMgr::Options* actions = source != nullptr ? source->GetEntries() : nullptr;
    if (actions == nullptr || line < 0 || line >= actions->GetCount())
    {
        if (Object::op_Implicit(root))
            root->SetActive(false);
        return;
    }
    const MenuOption entry = actions->Get(line);
    shownLabel = entry.Label;
    action = entry.Action;
    // The same cell may have been hidden by an earlier Fill, so it has to be turned on again.
    if (Object::op_Implicit(root))
        root->SetActive(true);
    if (Object::op_Implicit(label))
        label->set_text(shownLabel);
    // A new click object for each fill replaces the earlier listener; otherwise a refilled cell
    // would also run the action of the entry it showed before.
    BindOnlyClick(button, Runtime::New<ActionMenuClick>(action));
}

void ActionMenuLine::RegisterClass(Runtime::ClassBuilder<ActionMenuLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("root", &ActionMenuLine::root, Runtime::kFieldPublic);
    builder.Field("button", &ActionMenuLine::button, Runtime::kFieldPublic);
    builder.Field("label", &ActionMenuLine::label, Runtime::kFieldPublic);
    builder.Field("shownLabel", &ActionMenuLine::shownLabel);
    builder.Field("action", &ActionMenuLine::action);
}

void RegisterActionMenuLineClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The classes this cell builds on, such as its base UIBehaviour and the menu list's, are
    // registered ahead of its own.
    RegisterNuvraEngineUIClasses();
    RegisterLoopScrollListClasses();
    RegisterMenuListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ActionMenuClick, System::Object>(game, "", "ActionMenuClick");
    Runtime::RegisterClass<ActionMenuLine, NuvraEngine::UI::UIBehaviour>(game, "", "ActionMenuLine");
}
