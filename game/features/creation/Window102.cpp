#include "game/features/creation/Window102.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void Window102::SetIssuedAccountFlag(uint8_t flag)
{
    issuedAccountFlag = flag;
    if (NuvraEngine::Object::op_Implicit(issuedAccountPart))
        issuedAccountPart->SetActive(flag != 0);
}

void Window102::RegisterClass(Runtime::ClassBuilder<Window102>& builder)
{
    builder.Field("issuedAccountPart", &Window102::issuedAccountPart);
    builder.Field("issuedAccountFlag", &Window102::issuedAccountFlag);
}

void RegisterWindow102Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window102, WindowBase>(game, "", "Window102");
}
