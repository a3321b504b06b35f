// IdleHint: keeps the image of its object hidden after the player acted (Hide) and shows it again
// once 5 seconds of frames passed with the image hidden, unless the model play's option flag is
// on (ModelPlayMgr): then the hint stays hidden and its timer stays where it was. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine::UI
{
class Image;
}

class IdleHint final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr float kShowAfterSeconds = 5.0f;

    IdleHint() {}

    void Awake();
    void Update();
    // One frame of the given length.
    void Tick(float deltaTime);
    void Hide();

    float GetTimer() const { return timer; }
    NuvraEngine::UI::Image* GetImage() const { return image; }

    static void RegisterClass(Runtime::ClassBuilder<IdleHint>& builder);

private:
    NuvraEngine::UI::Image* image = nullptr;
    float timer = 0.0f;
};
