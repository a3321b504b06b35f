// GuideGate: the gate of the first-play guide (the introduction). IsPending holds while the
// player's flag 1996 (the guide done) is not set; IsIntroScene (id) holds for scene 999 while it
// is pending, never for another scene. The intro's staging in scene 999 (the main character
// placed and playing state 16, the camera rig at its point, event script 20026, window 62) comes
// with the world camera and the actors' model operations. Main thread.
// Block 1 of the game's features.
#pragma once

#include <cstdint>

class GuideGate
{
public:
    static constexpr int32_t kGuideDoneFlag = 1996;
    static constexpr int32_t kIntroScene = 999;
    static constexpr int32_t kIntroScript = 20026;
    static constexpr int32_t kIntroWindow = 62;
    static constexpr int32_t kIntroState = 16;

    static bool IsPending();
    static bool IsIntroScene(int32_t sceneId) { return sceneId == kIntroScene && IsPending(); }
};
