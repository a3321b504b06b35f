/*
 * Keeps one gated on/off value, stored before it is announced, so a listener calling GetAuto
 * during the event reads the value it was handed.
 */
#include "game/features/trackers/AutoTaskMgr.h"

#include "game/ui/Group19Mgr.h"
#include "platform/runtime/MetadataRegistry.h"

void AutoTaskMgr::SetAuto(bool on)
{
    // Without a Group19Mgr instance nothing is allowed: SetAuto(true) then stores and announces
    // false.
    const bool allowed = Group19Mgr::HasInstance() && Group19Mgr::get_Instance()->IsStateSet();
    autoOn = allowed && on;
    changes.Fire(AutoTaskChange{autoOn});
}

void AutoTaskMgr::RegisterClass(Runtime::ClassBuilder<AutoTaskMgr>& builder)
{
    builder.Field("autoOn", &AutoTaskMgr::autoOn);
}

void RegisterAutoTaskClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<AutoTaskMgr, System::Object>(game, "", "AutoTaskMgr");
}
