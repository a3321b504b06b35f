// IntroStaging: the staging of the game's first scene (999) while the player's intro lasts (flag
// 1996 clear, GuideGate::IsIntroScene). The scene actor manager runs StageIntro when the main
// actor is spawned there (Install hooks it in); StageIntro itself does not check the scene:
// 1. the main actor's model flag is cleared (SceneActor::SetModelFlag);
// 2. the world camera (the main camera's FollowCamera, the rig) stops following and its object is
//    placed at kCameraPosition;
// 3. the main actor's model object is placed at kCharPosition with local Euler angles kCharEuler;
// 4. the main actor plays animator state kind kIntroState;
// 5. event script kIntroScript starts on the model object (source 2, kind 0, owner 0);
// 6. window kIntroWindow is shown without arguments (by the UI manager, when there is one).
// Without a main actor steps 1, 3, 4 and 5 are skipped (without its model object, 3 to 5);
// without a camera, step 2.
// Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

class IntroStaging
{
public:
    static constexpr int32_t kIntroState = 16;
    static constexpr NuvraEngine::Vector3 kCharPosition{76.938f, 11.0f, 69.25f};
    static constexpr NuvraEngine::Vector3 kCharEuler{0.0f, 30.0f, 0.0f};
    static constexpr NuvraEngine::Vector3 kCameraPosition{74.09f, 0.93f, 68.69f};
    static constexpr int32_t kIntroScript = 20026;
    static constexpr uint8_t kScriptSource = 2;
    static constexpr int32_t kIntroWindow = 62;

    static void StageIntro();
    static void Install();
};
