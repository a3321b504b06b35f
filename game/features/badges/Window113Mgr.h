// Window113Mgr: keeps the reference to window 113 (read by scripts; Window113::Find, the view's
// lookup, fills it) and clears the main screen's badge of the feature behind it once the player
// has seen it. ClearHudBadge clears the fifth flag of the main screen's badge, refreshes the
// badge and hides the main screen's marker of that feature through the hook the main screen
// installs. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class WindowBase;

class Window113Mgr final : public Singleton<Window113Mgr>
{
public:
    // The fifth flag byte of the main screen's badge (counting from 1).
    static constexpr int32_t kBadgeFlag = 4;

    Window113Mgr() {}

    // Window 113's cached reference (Window113::Find keeps it).
    WindowBase*& CachedWindow() { return window; }
    static void ClearHudBadge();

    // Sets the main screen's marker widget of this feature inactive when the main screen is
    // loaded and holds it (installed by the main screen; null: nothing).
    static void SetMarkerHider(void (*hider)()) { s_MarkerHider = hider; }

    static void RegisterClass(Runtime::ClassBuilder<Window113Mgr>& builder);

private:
    WindowBase* window = nullptr;
    // Kept for the window's content (stays null here).
    System::Object* extra = nullptr;

    static inline void (*s_MarkerHider)() = nullptr;
};

// Registers the main screen badge's and window 113's manager's classes (window 113's own:
// RegisterWindow113Classes); later calls do nothing.
void RegisterHudBadgeClasses();
