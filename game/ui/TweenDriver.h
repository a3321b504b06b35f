// TweenDriver: the component that steps the tweening library once a frame: its Update, run by
// the engine's update pass, moves every tween by the frame's scaled delta time. One is enough
// for the game (on an object kept across scenes, such as the UI manager's); a second one would
// step the tweens twice a frame, so Awake of a second one disables it. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

class TweenDriver final : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void Update();
    void OnDestroy();

    static void RegisterClass(Runtime::ClassBuilder<TweenDriver>& builder);
};

// Registers the tweening classes and the driver, and sends the library's warnings to the
// engine's log; later calls do nothing.
void RegisterTweenDriverClasses();
