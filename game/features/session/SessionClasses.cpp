/*
 * Makes the session's managers known to the runtime by name, once, and then connects the
 * lost-connection handler to its dialog. RegisterGroup1Classes calls it among the other
 * registrations of the session.
 */
#include "game/features/session/SessionClasses.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/functions/Window19Mgr.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/features/selection/SelectionMgr.h"
#include "game/features/session/LostConnectionMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

void RegisterSessionClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call returns at once and registers nothing twice.
    s_Registered = true;
    RegisterGameEventHubClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<AccountStore, System::Object>(game, "", "AccountStore");
    RegisterNativeEventListenerClass();
    Runtime::RegisterClass<ObjectiveMgr, System::Object>(game, "", "ObjectiveMgr");
    Runtime::RegisterClass<LostConnectionMgr, System::Object>(game, "", "LostConnectionMgr");
    Runtime::RegisterClass<ChangeNotifier, System::Object>(game, "", "ChangeNotifier");
    Runtime::RegisterClass<ActivityWatchMgr, System::Object>(game, "", "ActivityWatchMgr");
    Runtime::RegisterClass<Window19Mgr, System::Object>(game, "", "Window19Mgr");
    RegisterTimedGiftClasses();
    Runtime::RegisterClass<SelectionMgr, System::Object>(game, "", "SelectionMgr");
    // Registered as a value type, so unlike the managers around it it names no base class.
    Runtime::RegisterValueType<ProfileEntry>(game, "", "ProfileEntry");
    RegisterLetterClasses();
    Runtime::RegisterClass<ProfileWindowMgr, System::Object>(game, "", "ProfileWindowMgr");
    // Comes last because a press of the button asks for the LostConnectionMgr instance, whose
    // class is registered above. The target is null, as OnDialogConfirm is static and fetches the
    // instance itself.
    ResUpdateMgr::SetLostConnectionAction(static_cast<DialogCallback*>(
        System::Delegate::Of<&LostConnectionMgr::OnDialogConfirm>(Runtime::ClassOf<DialogCallback>(), nullptr)));
}
