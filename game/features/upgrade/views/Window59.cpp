/*
 * Fills window 59 from SceneUpgradeMgr and passes the player's choices back to it. Opening the
 * window, changing the tab and the manager's refresh hook all lead to Reload, which asks the
 * manager to load the current scene's lists; the answer returns through AnswerWindow59 to
 * OnLoaded, which writes the view. The window keeps no copy of the tab, the level or the entries,
 * so OnLoaded reads them from the manager each time.
 */
#include "game/features/upgrade/views/Window59.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Uses the engine's own conversion to bool instead of a plain null test; the const_cast is there
// only because op_Implicit takes a non-const pointer.
bool IsLive(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void SetTextIfLive(NuvraEngine::UI::Text* text, System::String* value)
{
    if (IsLive(text))
        text->set_text(value);
}

void ShowIfLive(NuvraEngine::GameObject* object, bool shown)
{
    if (IsLive(object))
        object->SetActive(shown);
}

Window59* RegisteredWindow59()
{
    // HasInstance is tested first, so a late answer or hook call ends with null instead of asking
    // for a UI manager that is not there.
    Window59* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(Window59::kWindowId, window))
        return nullptr;
    return window;
}

// The load's answer goes to the window registered as window 59 (a closed scene may answer after
// the window is gone: nothing then).
void AnswerWindow59(bool ok)
{
    if (Window59* window = RegisteredWindow59())
        window->OnLoaded(ok);
}

Window59Tab TabOf(int32_t number)
{
    // Any number but 1 counts as the scene tab: 1 gives Common, while 0, 5 and -1 give Scene.
    return number == static_cast<int32_t>(Window59Tab::Common) ? Window59Tab::Common : Window59Tab::Scene;
}
} // namespace

System::String* Window59::GetWindowName()
{
    return System::String::NewUtf8("UI059SceneUpgrades");
}

void Window59::OnInit()
{
    if (IsLive(entryList))
        entryList->EnsureInit();
}

void Window59::OnVisible(bool visible)
{
    if (visible)
        Reload();
}

void Window59::Reload()
{
    RequestScene(SceneMgr::get_Instance()->GetSceneValue());
}

void Window59::RequestScene(uint16_t sceneId)
{
    // The callback is a plain function that looks the window up when the answer comes, so the
    // pending load holds no pointer to this window.
    SceneUpgradeMgr::get_Instance()->Load(sceneId, &AnswerWindow59);
}

void Window59::OnLoaded(bool ok)
{
    if (!ok)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(kLoadFailedLine));
        UIMgr::get_Instance()->GoBack();
        return;
    }
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    SetTextIfLive(title, upgrades->GetListTitle(false));
    System::String* common = upgrades->GetListTitle(true);
    // A null and an empty common title are treated alike: the group is hidden and the text
    // blanked, so no earlier subtitle stays in it.
    const bool hasSubtitle = !System::String::IsNullOrEmpty(common);
    SetTextIfLive(subtitle, hasSubtitle ? common : System::String::GetEmpty());
    ShowIfLive(subtitleGroup, hasSubtitle);

    const bool sceneTab = TabOf(upgrades->GetSelector()) == Window59Tab::Scene;
    ShowIfLive(usageGroup, sceneTab);
    if (IsLive(usageLine))
    {
        // The line is switched on its own as well as through its group. Its text is made only on
        // the scene tab: level 3 of 10 passes 3 and 10, boxed because they go to the formatter as
        // objects.
        usageLine->get_gameObject()->SetActive(sceneTab);
        if (sceneTab)
            usageLine->set_text(System::StringFormatter::Format(
                TextUtil::GetText(kUsageText), {Runtime::Box<int32_t>(upgrades->GetLevel()),
                                                Runtime::Box<int32_t>(SceneUpgradeMgr::GetMaxLevel())}));
    }

    // The list stays last in this method, since this return skips whatever follows it.
    if (!IsLive(entryList))
        return;
    // The new count goes in before the scroll and the refresh, so both work on the lists just
    // loaded and not on the previous tab's length.
    entryList->SetItemCount(1, upgrades->GetCount());
    entryList->ScrollToLine(0);
    entryList->RefreshItems();
}

void Window59::OnTab(int32_t tab)
{
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    // Normalised before the comparison: with tab 0 open, a 7 becomes 0 and returns without a load.
    const int32_t chosen = static_cast<int32_t>(TabOf(tab));
    if (chosen == upgrades->GetSelector())
        return;
    // Stored before the reload, because OnLoaded reads the tab back from the manager.
    upgrades->SetSelector(chosen);
    Reload();
}

void Window59::OnUseButton()
{
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    if (upgrades->IsMaxed())
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kAtLimitText));
        return;
    }
    // The manager asks for action 137 again and offers one more level once it answers.
    upgrades->Unready();
}

void Window59::Close()
{
    UIMgr::get_Instance()->GoBack();
    // The selector lives in the manager and outlasts the window; without this line the next
    // opening would start on the tab last used.
    SceneUpgradeMgr::get_Instance()->SetSelector(0);
}

void Window59::ReloadIfShown()
{
    Window59* window = RegisteredWindow59();
    // A registered window may still be hidden, so both its shown state and its active object are
    // checked before a load is spent on it; a hidden one loads in OnVisible.
    if (window != nullptr && window->IsShown() && window->get_gameObject()->get_activeSelf())
        window->Reload();
}

void Window59::RegisterClass(Runtime::ClassBuilder<Window59>& builder)
{
    builder.Field("title", &Window59::title, Runtime::kFieldPublic);
    builder.Field("subtitleGroup", &Window59::subtitleGroup, Runtime::kFieldPublic);
    builder.Field("subtitle", &Window59::subtitle, Runtime::kFieldPublic);
    builder.Field("usageGroup", &Window59::usageGroup, Runtime::kFieldPublic);
    builder.Field("usageLine", &Window59::usageLine, Runtime::kFieldPublic);
    builder.Field("entryList", &Window59::entryList, Runtime::kFieldPublic);
    builder.Method<&Window59::OnTab>("OnTab");
    builder.Method<&Window59::OnUseButton>("OnUseButton");
    builder.Method<&Window59::Close>("Close");
}

void RegisterWindow59Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window59, WindowBase>(game, "", "Window59");
}
