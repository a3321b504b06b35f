// FadeOutEffect: fades the material of the first renderer under its object toward transparency in
// fixed 0.02 s steps, then deactivates the object, restores the starting colour, calls its
// completion action and removes itself. Start takes the renderer (the object's own first, then
// its active children's; none: the component stays idle), its material's colour and a step of
// 0.02 / Duration x 5 of alpha (1/30 for the default 3 s); Update, while active, ends the fade
// once LifeTime (5 s) has run out or the alpha has reached 0, and otherwise takes one step each
// time StepTimer has run down (at most one a frame), writing TintColor's channels with the
// lowered alpha. SetDuration stores the duration and a step of 0.02 / seconds (no factor). A
// material that cannot be read leaves it idle (logged). Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/framework/CachedBehaviour.h"

namespace NuvraEngine
{
class Renderer;
namespace Events
{
class EngineAction;
}
} // namespace NuvraEngine

class FadeOutEffect final : public CachedBehaviour
{
public:
    static constexpr float kStepSeconds = 0.02f;
    static constexpr const char* kColorProperty = "_Color";

    FadeOutEffect() {}

    NuvraEngine::Color GetStartColor() const { return StartColor; }
    void SetDuration(float seconds);
    void RestoreColor();
    void Start();
    void Update();
    void Finish();

    bool IsActive() const { return Active; }
    float GetAlphaStep() const { return AlphaStep; }
    void SetOnFinished(NuvraEngine::Events::EngineAction* action) { OnFinished = action; }

    static void RegisterClass(Runtime::ClassBuilder<FadeOutEffect>& builder);

private:
    NuvraEngine::Renderer* Target = nullptr;
    NuvraEngine::Color StartColor{0, 0, 0, 0};
    bool Active = false;
    float LifeTime = 5.0f;
    float AlphaStep = 0.0f;
    float StepTimer = kStepSeconds;
    float Duration = 3.0f;
    NuvraEngine::Color TintColor{255, 255, 255, 1};
    NuvraEngine::Events::EngineAction* OnFinished = nullptr;
};
