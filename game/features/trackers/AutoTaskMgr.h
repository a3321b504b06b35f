// AutoTaskMgr: the automatic-task switch of window 51. SetAuto keeps the value only while group
// 19's state is set (Group19Mgr) and then flashes window 51 while the switch is on; without that
// state the switch stays off and the flash stops. Plain singleton; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"

class AutoTaskMgr final : public Singleton<AutoTaskMgr>
{
public:
    AutoTaskMgr() {}

    bool GetAuto() const { return autoOn; }
    void SetAuto(bool on);

    static void RegisterClass(Runtime::ClassBuilder<AutoTaskMgr>& builder);

private:
    bool autoOn = false;
};

// Registers the switch's class; later calls do nothing.
void RegisterAutoTaskClasses();
