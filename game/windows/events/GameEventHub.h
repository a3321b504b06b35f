// GameEventHub: the plain singleton that spreads game events to the feature managers. Built so
// far: the UI manager registers with it when it starts and unregisters when it is destroyed;
// every window shown or hidden through the UI manager reaches OnWindowEvent, which hands the
// window id and the kind (1 shown, 2 hidden) to the window-event listeners in the order they
// were added. A link clicked in a shown text reaches OnLinkClicked, which keeps a copy of it and
// counts it (what the game does with a link, opening the linked window included, is not built
// yet). RegisterGameEventHubClasses installs the hub as the UI manager's event sink and as the
// click handler of link texts. The player data's periodic reset reaches NotifyPeriodicReset,
// which counts it (the managers that follow the reset listen through the hub once they exist).
// Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/ui/LinkInfo.h"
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
    virtual void OnLinkClicked(LinkInfo link);

    // The registered UI manager (null before RegisterUIMgr and after its UnregisterUIMgr).
    UIMgr* GetUIMgr() const { return uiMgr; }
    void AddWindowListener(WindowEventCallback* listener);
    void RemoveWindowListener(WindowEventCallback* listener);
    // The link last clicked (all fields zero and null before the first) and the number of clicks.
    const LinkInfo& GetLastLink() const { return lastLink; }
    int32_t GetLinkClickCount() const { return linkClicks; }
    void NotifyPeriodicReset() { ++periodicResets; }
    int32_t GetPeriodicResetCount() const { return periodicResets; }

    static void RegisterClass(Runtime::ClassBuilder<GameEventHub>& builder);

private:
    UIMgr* uiMgr = nullptr;
    WindowEventCallback* windowListeners = nullptr;
    LinkInfo lastLink{};
    int32_t linkClicks = 0;
    int32_t periodicResets = 0;
};

// Registers the hub's classes and installs it as the UI manager's event sink and the link texts'
// click handler; later calls do nothing.
void RegisterGameEventHubClasses();
