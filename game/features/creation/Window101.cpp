#include "game/features/creation/Window101.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

void Window101::HidePanel()
{
    if (NuvraEngine::Object::op_Implicit(childPanel))
        childPanel->SetActive(false);
}

void Window101::Refresh()
{
    if (!NuvraEngine::Object::op_Implicit(serverLabel))
        return;
    serverLabel->set_text(PlayerDataMgr::get_Instance()->GetServerName());
}

void Window101::RegisterClass(Runtime::ClassBuilder<Window101>& builder)
{
    builder.Field("serverLabel", &Window101::serverLabel);
    builder.Field("childPanel", &Window101::childPanel);
}

void RegisterWindow101Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window101, WindowBase>(game, "", "Window101");
}
