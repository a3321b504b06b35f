/*
 * Clears one reason for the main screen's badge and registers the classes of both badge managers.
 */
#include "game/features/badges/Window113Mgr.h"

#include "game/ui/UIMgr.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void Window113Mgr::ClearHudBadge()
{
    HudBadgeMgr* badges = HudBadgeMgr::get_Instance();
    // The flag has to be cleared before Refresh, which recounts the flags. If another flag, say 6,
    // is still set, the badge stays shown.
    badges->ClearFlag(kBadgeFlag);
    badges->Refresh();
    if (s_MarkerHider != nullptr)
        s_MarkerHider();
}

void Window113Mgr::RegisterClass(Runtime::ClassBuilder<Window113Mgr>& builder)
{
    builder.Field("window", &Window113Mgr::window);
    builder.Field("extra", &Window113Mgr::extra);
}

void RegisterHudBadgeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<HudBadgeMgr, System::Object>(game, "", "HudBadgeMgr");
    Runtime::RegisterClass<Window113Mgr, System::Object>(game, "", "Window113Mgr");
}
