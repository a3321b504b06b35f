/*
 * Holds the saved account and password with their flags, and sets up the managers of this feature
 * block. RegisterGameBlock4Classes is the entry point: it registers the event hub first, then the
 * block's classes and value types, and finally gives the update manager its action for a lost
 * connection. StartLoginRoutine links the login state to the coroutine manager.
 */
#include "game/windows/block4/AccountStore.h"

#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/windows/block3/login/LoginMgr.h"
#include "game/windows/block4/ActivityWatchMgr.h"
#include "game/windows/block4/ChangeNotifier.h"
#include "game/windows/block4/GameEventHub.h"
#include "game/windows/block4/LoginReportMgr.h"
#include "game/windows/block4/LostConnectionMgr.h"
#include "game/windows/block4/ObjectiveMgr.h"
#include "game/windows/block4/ProfileWindowMgr.h"
#include "game/windows/block4/SelectionMgr.h"
#include "game/windows/block4/Window112Mgr.h"
#include "game/windows/block4/Window19Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

void AccountStore::SaveCredentials(System::String* savedAccount, System::String* savedPassword, bool flag)
{
    // Only the references are stored here, and each call replaces the pair together with its flag,
    // so the three belong to the same save.
    account = savedAccount;
    password = savedPassword;
    credentialsFlag = flag;
}

void AccountStore::StartLoginRoutine()
{
    // The routine comes from LoginMgr; this class only gets it started and keeps no handle to it.
    CoroutineMgr::StartRoutine(LoginMgr::get_Instance()->CreateFollowUpRoutine());
}

void AccountStore::RegisterClass(Runtime::ClassBuilder<AccountStore>& builder)
{
    builder.Field("flag2", &AccountStore::flag2);
    builder.Field("flag13", &AccountStore::flag13);
    builder.Field("account", &AccountStore::account);
    builder.Field("password", &AccountStore::password);
    builder.Field("credentialsFlag", &AccountStore::credentialsFlag);
    builder.Field("issuedAccountFlag", &AccountStore::issuedAccountFlag);
}

void RegisterGameBlock4Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call returns at once and a class is not registered
    // twice.
    s_Registered = true;
    // The hub's function has a once-only guard of its own, so it does no harm if the hub was
    // registered earlier.
    RegisterGameEventHubClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<AccountStore, System::Object>(game, "", "AccountStore");
    Runtime::RegisterClass<LoginReportMgr, System::Object>(game, "", "LoginReportMgr");
    Runtime::RegisterClass<ObjectiveMgr, System::Object>(game, "", "ObjectiveMgr");
    Runtime::RegisterClass<LostConnectionMgr, System::Object>(game, "", "LostConnectionMgr");
    Runtime::RegisterClass<ChangeNotifier, System::Object>(game, "", "ChangeNotifier");
    Runtime::RegisterClass<ActivityWatchMgr, System::Object>(game, "", "ActivityWatchMgr");
    Runtime::RegisterClass<Window19Mgr, System::Object>(game, "", "Window19Mgr");
    // Value types are registered without a base class, unlike the managers around them, which
    // derive from System::Object.
    Runtime::RegisterValueType<Window112Timer>(game, "", "Window112Timer");
    Runtime::RegisterClass<Window112Mgr, System::Object>(game, "", "Window112Mgr");
    Runtime::RegisterClass<SelectionMgr, System::Object>(game, "", "SelectionMgr");
    Runtime::RegisterValueType<ProfileEntry>(game, "", "ProfileEntry");
    Runtime::RegisterClass<ProfileWindowMgr, System::Object>(game, "", "ProfileWindowMgr");
    // Left until LostConnectionMgr is registered, since the delegate made here points to one of
    // its methods.
    ResUpdateMgr::SetLostConnectionAction(static_cast<DialogCallback*>(
        System::Delegate::Of<&LostConnectionMgr::OnDialogConfirm>(Runtime::ClassOf<DialogCallback>(), nullptr)));
}
