// GameEventHub: the plain singleton that spreads game events to the feature managers. Built so
// far: the UI manager registers with it when it starts and unregisters when it is destroyed;
// every window shown or hidden through the UI manager reaches OnWindowEvent, which hands the
// window id and the kind (1 shown, 2 hidden) to the window-event listeners in the order they
// were added. RegisterGameEventHubClasses installs the hub as the UI manager's event sink.
// Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/ui/NavEntry.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class UIMgr;

// (int32 window id, int32 kind).
class WindowEventCallback final : public System::MulticastDelegate
{
};

class GameEventHub : public Singleton<GameEventHub>
{
public:
    GameEventHub() {}

    virtual void RegisterUIMgr(UIMgr* manager);
    virtual void UnregisterUIMgr(UIMgr* manager);
    virtual void OnWindowEvent(WindowEvent event);

    // The registered UI manager (null before RegisterUIMgr and after its UnregisterUIMgr).
    UIMgr* GetUIMgr() const { return uiMgr; }
    void AddWindowListener(WindowEventCallback* listener);
    void RemoveWindowListener(WindowEventCallback* listener);

    static void RegisterClass(Runtime::ClassBuilder<GameEventHub>& builder);

private:
    UIMgr* uiMgr = nullptr;
    WindowEventCallback* windowListeners = nullptr;
};

// Registers the hub's classes and installs it as the UI manager's event sink; later calls do
// nothing.
void RegisterGameEventHubClasses();
