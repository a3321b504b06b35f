// The page layout demo, with the player's -window 88 or a scenario's "window 88" line (window 88
// laid out from the page layout table, opened from the demo's window bundle): at scene start a watcher is made that, once the
// start-up tables hold the page layout table, gives window 88's manager the table's pages (ids 1
// to 255 that have a row, in id order) as its page list, so the offline player's window shows
// them with their tab rows. Each time window 88, shown, has laid out another page, the page is
// logged through the engine's log, one line: "Demo windows: window 88 page <id> " and the texts
// the page shows (its title, then its text slots and labelled buttons in slot order, those that
// are shown and not empty) joined by " | ". A tap on a tab row logs that row's page.
//
// With window 112 asked for, a second watcher logs window 112's task cards once, when the
// window is shown over the timed gifts' state (the server's answers): "Demo windows: window 112
// cards " and each card's shown texts (its duration and remaining time while it waits or can be
// claimed; a taken card's front is hidden), the cards joined by " / ".
//
// `RegisterDemoPageScripts` registers the classes (with the other demo scripts);
// `StartDemoPages` is a scene-start hook (nothing unless window 88 is asked for), as is
// `StartDemoGiftCards`, which also runs in a game session (nothing unless window 112 is asked
// for). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Demo
{
class PageBuildWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool listed = false;
    int32_t lastPage = 0;
    static void RegisterClass(Runtime::ClassBuilder<PageBuildWatch>& builder);
};

class GiftCardWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool logged = false;
    // Frames shown with every card empty; logged as it is after kFillFrames.
    int32_t shownFrames = 0;
    static constexpr int32_t kFillFrames = 30;
    static void RegisterClass(Runtime::ClassBuilder<GiftCardWatch>& builder);
};
} // namespace Demo

// The texts window 88's built page shows, joined by " | " (empty when the window is not shown).
std::string DemoPageTexts();
void RegisterDemoPageScripts();
bool StartDemoPages(std::string& error);
bool StartDemoGiftCards(std::string& error);
