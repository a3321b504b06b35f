// Window113Mgr: hands out window 113 and clears the main screen's badge of the feature behind
// it once the player has seen it. GetWindow answers the cached window while it is alive, else
// looks window 113 up in the UI manager's registry again (null when it is not registered or of
// another class). ClearHudBadge clears the fifth flag of the main screen's badge, refreshes the
// badge and hides the main screen's marker of that feature through the hook the main screen
// installs. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class Window113;

class Window113Mgr final : public Singleton<Window113Mgr>
{
public:
    // The fifth flag byte of the main screen's badge (counting from 1).
    static constexpr int32_t kBadgeFlag = 4;

    Window113Mgr() {}

    Window113* GetWindow();
    static void ClearHudBadge();

    // Sets the main screen's marker widget of this feature inactive when the main screen is
    // loaded and holds it (installed by the main screen; null: nothing).
    static void SetMarkerHider(void (*hider)()) { s_MarkerHider = hider; }

    static void RegisterClass(Runtime::ClassBuilder<Window113Mgr>& builder);

private:
    Window113* window = nullptr;
    // Kept for the window's content (stays null here).
    System::Object* extra = nullptr;

    static inline void (*s_MarkerHider)() = nullptr;
};

// Registers the main screen badge's, window 113's and its manager's classes; later calls do
// nothing.
void RegisterHudBadgeClasses();
