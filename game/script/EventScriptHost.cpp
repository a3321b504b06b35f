/*
 * Keeps a single hook table for the process and puts static calls in front of it that cope with a
 * null hook. Each wrapper reads the table at the moment of the call, so a later Install takes
 * effect at once. Without its hook a query gives a fixed answer and a notice does nothing.
 */
#include "game/script/EventScriptHost.h"

namespace
{
EventScriptHost& Host()
{
    static EventScriptHost host;
    return host;
}
} // namespace

void EventScriptHost::Install(const EventScriptHost& host)
{
    // The whole struct is assigned, not merged, so a hook left null in the new table clears one
    // installed earlier.
    Host() = host;
}

const EventScriptHost& EventScriptHost::Get()
{
    return Host();
}

bool EventScriptHost::InBattle()
{
    return Host().isInBattle != nullptr && Host().isInBattle();
}

bool EventScriptHost::BattleBusy()
{
    return Host().isBattleBusy != nullptr && Host().isBattleBusy();
}

bool EventScriptHost::SceneReady()
{
    return Host().isSceneReady == nullptr || Host().isSceneReady();
}

bool EventScriptHost::ActivityUnderway()
{
    return Host().isActivityUnderway != nullptr && Host().isActivityUnderway();
}

bool EventScriptHost::GuidePending()
{
    return Host().isGuidePending != nullptr && Host().isGuidePending();
}

void EventScriptHost::NotifyHub(int32_t code)
{
    if (Host().notifyHub != nullptr)
        Host().notifyHub(code);
}

uint16_t EventScriptHost::SceneValue()
{
    return Host().sceneValue != nullptr ? Host().sceneValue() : 0;
}

void EventScriptHost::NotifyFlagChanged(int32_t flag, bool set)
{
    if (Host().notifyFlagChanged != nullptr)
        Host().notifyFlagChanged(flag, set);
}

void EventScriptHost::PlayMainActorState(int32_t stateKind)
{
    if (Host().playMainActorState != nullptr)
        Host().playMainActorState(stateKind);
}

void EventScriptHost::SetSceneActorsVisible(bool visible)
{
    if (Host().setSceneActorsVisible != nullptr)
        Host().setSceneActorsVisible(visible);
}
