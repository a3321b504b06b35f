// The page layout demo, with the player's -window 88 or a scenario's "window 88" line (window 88
// laid out from the page layout table, opened from the demo's window bundle): at scene start a watcher is made that, once the
// start-up tables hold the page layout table, gives window 88's manager the table's pages (ids 1
// to 255 that have a row, in id order) as its page list, so the offline player's window shows
// them with their tab rows. Each time window 88, shown, has laid out another page, the page is
// logged through the engine's log, one line: "Demo windows: window 88 page <id> " and the texts
// the page shows (its title, then its text slots and labelled buttons in slot order, those that
// are shown and not empty) joined by " | ". A tap on a tab row logs that row's page.
//
// `RegisterDemoPageScripts` registers the classes (with the other demo scripts);
// `StartDemoPages` is a scene-start hook (nothing unless window 88 is asked for). Main thread.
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
} // namespace Demo

// The texts window 88's built page shows, joined by " | " (empty when the window is not shown).
std::string DemoPageTexts();
void RegisterDemoPageScripts();
bool StartDemoPages(std::string& error);
