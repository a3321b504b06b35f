/*
 * Builds the entries of the option menu and runs the one that is pressed. Open builds the list
 * first and then dresses the window if it can be found; the cells read the entries from the source
 * and call MenuEntryAction::Run through a delegate. The built flag keeps repeated opens from
 * adding the entries again. Closing a source with a value empties it for a fresh build, while one
 * without keeps its list.
 */
#include "game/features/optionmenu/views/MenuSources.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "game/features/shop/PickMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The delegate is created with MenuAction's own class, which is what makes the cast down to
// MenuAction valid.
MenuAction* ActionOf(MenuEntryAction* action)
{
    return static_cast<MenuAction*>(System::Delegate::Of<&MenuEntryAction::Run>(Runtime::ClassOf<MenuAction>(), action));
}
} // namespace

MenuListSource::MenuListSource(bool withValue) : entries(Runtime::New<OptionMenuMgr::Options>()), withValue(withValue) {}

void MenuListSource::Open()
{
    Build();
    // The entries are built even when no window is found; only the title, subtitle and image are
    // skipped.
    if (OptionMenuWindow* window = OptionMenuWindow::Find())
    {
        window->SetTitle(kTitleText);
        window->SetSubtitle(kSubtitleText);
        window->SetImage(System::String::NewUtf8(kImageName));
    }
}

void MenuListSource::Build()
{
    if (built)
        return;
    OptionMenuMgr* kinds = OptionMenuMgr::get_Instance();
    // Has to run before the IsOptionOn calls below, which answer from the list it rebuilds.
    kinds->RebuildExcluded();
    System::String* prefix = TextUtil::GetText(kPrefixText);
    // The shop entry comes first and only in the source without a value; it does not depend on the
    // option switches.
    if (!withValue)
        OptionMenuMgr::AddOptionByTextId(entries, kShopEntryText,
                                         ActionOf(Runtime::New<MenuEntryAction>(kShopTab, 0, false, true)));
    // Read once per build, so all the kinds' actions get the same value: 1 while the open flag is
    // set, else 0.
    const int32_t value = kinds->GetOpenFlag() ? 1 : 0;
    for (int32_t i = 0; i < kKindCount; ++i)
    {
        // One index runs through the three tables, so their rows must stay in step: the id
        // checked, the label and the action's kind belong together. An option that is off leaves
        // no gap in the list.
        if (!kinds->IsOptionOn(kCheckKinds[i]))
            continue;
        auto* args = System::ArrayOf<System::Object*>::New(1);
        // The kind's own text becomes the single argument put into the shared prefix text.
        args->At(0) = TextUtil::GetText(kLabelTexts[i]);
        System::String* label = TextUtil::ExpandPlaceholders(prefix, args, -1);
        OptionMenuMgr::AddOption(entries, label,
                                 ActionOf(Runtime::New<MenuEntryAction>(kActionKinds[i], value, withValue, false)));
    }
    built = true;
}

void MenuListSource::Close()
{
    UIMgr::get_Instance()->GoBack();
    if (!withValue)
        return;
    // Both lines belong together: clearing the entries with built still set would leave the menu
    // empty, and resetting built alone would double them.
    built = false;
    entries->Clear();
}

void MenuListSource::RegisterClass(Runtime::ClassBuilder<MenuListSource>& builder)
{
    builder.Field("entries", &MenuListSource::entries);
    builder.Field("built", &MenuListSource::built);
    builder.Field("withValue", &MenuListSource::withValue);
}

void MenuEntryAction::Run()
{
    // For a shop entry, kind holds the tab number, not a feature kind.
    if (shop)
    {
        // Window 18 on the entry's tab.
        PickMgr::get_Instance()->ShowWindow18WithValue(kind);
        return;
    }
    NuvraEngine::Debug::LogWarning(
        System::String::NewUtf8(("Menu list: no browsing view of feature kind " + std::to_string(kind) + " in this client").c_str()));
}

void MenuEntryAction::RegisterClass(Runtime::ClassBuilder<MenuEntryAction>& builder)
{
    builder.Field("kind", &MenuEntryAction::kind);
    builder.Field("value", &MenuEntryAction::value);
    builder.Field("withValue", &MenuEntryAction::withValue);
    builder.Field("shop", &MenuEntryAction::shop);
    builder.Method<&MenuEntryAction::Run>("Run");
}

void RegisterMenuListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The entries are made of MenuOption and MenuAction, so their classes are registered first.
    // Below, MenuListSource comes before the two sources that name it as their base.
    RegisterOptionMenuClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MenuListSource, System::Object>(game, "", "MenuListSource");
    Runtime::RegisterClass<MenuSourceWithValue, MenuListSource>(game, "", "MenuSourceWithValue");
    Runtime::RegisterClass<MenuSourcePlain, MenuListSource>(game, "", "MenuSourcePlain");
    Runtime::RegisterClass<MenuEntryAction, System::Object>(game, "", "MenuEntryAction");
}
