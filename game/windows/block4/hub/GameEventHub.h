// GameEventHub: the plain singleton (Singleton<GameEventHub>) that spreads game events to the
// feature managers. Built so far: the clicked links of shown texts. OnLinkClicked hands the
// link to the link handler the feature side installs (for window links, the UI manager's
// linked-window opening); without a handler a click does nothing. The hub keeps no link.
// This library stands below the UI framework, which reports to the hub; it knows the records
// it passes on only by name. Main thread only.
#pragma once

#include "game/framework/Singleton.h"

struct LinkInfo;

class GameEventHub : public Singleton<GameEventHub>
{
public:
    GameEventHub() {}

    // The handler of clicked links; null uninstalls.
    using LinkHandler = void (*)(const LinkInfo& link);
    static void SetLinkHandler(LinkHandler handler);

    // A link of a shown text was clicked (the caller passes its own copy).
    virtual void OnLinkClicked(const LinkInfo& link);
};

// Registers the hub's class in the game's assembly; later calls do nothing.
void RegisterGameEventHubClasses();
