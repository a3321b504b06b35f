// AutoTaskMgr: the automatic-task switch of window 51. SetAuto keeps the value only while group
// 19's state is set (Group19Mgr); without that state the switch stays off. Every SetAuto raises
// the switch's change event (Changes) with the value kept: window 51 listens while shown and
// flashes while the switch is on. Plain singleton; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/ClassBuilder.h"

// The switch's change event: the value SetAuto kept.
struct AutoTaskChange
{
    bool on = false;
};

class AutoTaskMgr final : public Singleton<AutoTaskMgr>
{
public:
    AutoTaskMgr() {}

    bool GetAuto() const { return autoOn; }
    void SetAuto(bool on);
    HubChannel<AutoTaskChange>& Changes() { return changes; }

    static void RegisterClass(Runtime::ClassBuilder<AutoTaskMgr>& builder);

private:
    bool autoOn = false;
    HubChannel<AutoTaskChange> changes;
};

// Registers the switch's class; later calls do nothing.
void RegisterAutoTaskClasses();
