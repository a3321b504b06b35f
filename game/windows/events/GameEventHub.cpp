#include "game/windows/events/GameEventHub.h"

#include "game/ui/LinkText.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
void RegisterWithHub(UIMgr* manager)
{
    GameEventHub::get_Instance()->RegisterUIMgr(manager);
}

void UnregisterFromHub(UIMgr* manager)
{
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->UnregisterUIMgr(manager);
}

void ReportWindowEvent(const WindowEvent& event)
{
    GameEventHub::get_Instance()->OnWindowEvent(event);
}

void HandleLinkClick(const LinkInfo& link)
{
    GameEventHub::get_Instance()->OnLinkClicked(link);
}
} // namespace

void GameEventHub::RegisterUIMgr(UIMgr* manager)
{
    uiMgr = manager;
}

void GameEventHub::UnregisterUIMgr(UIMgr* manager)
{
    if (uiMgr == manager)
        uiMgr = nullptr;
}

void GameEventHub::OnWindowEvent(WindowEvent event)
{
    if (windowListeners != nullptr)
        windowListeners->Invoke(event.windowId, static_cast<int32_t>(event.kind));
}

void GameEventHub::OnLinkClicked(LinkInfo link)
{
    lastLink = link;
    ++linkClicks;
}

void GameEventHub::AddWindowListener(WindowEventCallback* listener)
{
    windowListeners = static_cast<WindowEventCallback*>(System::Delegate::Combine(windowListeners, listener));
}

void GameEventHub::RemoveWindowListener(WindowEventCallback* listener)
{
    windowListeners = static_cast<WindowEventCallback*>(System::Delegate::Remove(windowListeners, listener));
}

void GameEventHub::RegisterClass(Runtime::ClassBuilder<GameEventHub>& builder)
{
    builder.Field("uiMgr", &GameEventHub::uiMgr);
    builder.Field("windowListeners", &GameEventHub::windowListeners);
    builder.Field("lastLink", &GameEventHub::lastLink);
    builder.Field("linkClicks", &GameEventHub::linkClicks);
    builder.Field("periodicResets", &GameEventHub::periodicResets);
}

void RegisterGameEventHubClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterGameUIMarkupClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<WindowEventCallback, System::MulticastDelegate>(game, "", "WindowEventCallback");
    Runtime::RegisterClass<GameEventHub, System::Object>(game, "", "GameEventHub");
    UIMgr::Services services;
    services.registerWithHub = &RegisterWithHub;
    services.unregisterFromHub = &UnregisterFromHub;
    services.reportWindowEvent = &ReportWindowEvent;
    UIMgr::InstallServices(services);
    LinkText::SetClickHandler(&HandleLinkClick);
}
