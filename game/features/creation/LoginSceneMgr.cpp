#include "game/features/creation/LoginSceneMgr.h"

#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
UIMgr* Ui()
{
    UIMgr* ui = UIMgr::get_Instance();
    return NuvraEngine::Object::op_Implicit(ui) ? ui : nullptr;
}
} // namespace

void LoginSceneMgr::ShowCharacterCreation()
{
    UIMgr* ui = Ui();
    if (ui == nullptr)
        return;
    ui->HideWindow(kLoginWindow, true);
    ui->ShowWindow(kCreationWindow, System::ArrayOf<int32_t>::New(0));
}

void LoginSceneMgr::RefreshCreationWindow()
{
    UIMgr* ui = Ui();
    if (ui == nullptr || !ui->IsWindowVisible(kCreationWindow))
        return;
    CreationChanges().Fire(CreationChange{AccountStore::get_Instance()->GetIssuedAccountFlag()});
}

void RegisterLoginSceneClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LoginSceneMgr, CachedBehaviour>(game, "", "LoginSceneMgr");
}
