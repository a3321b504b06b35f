// TitleStage: the 3D stage behind the login window (101) and the window's entrance. StartLoad
// starts the load routine: the first time it fetches and keeps window 101 (only when it is a
// Window101), loads the stage asset kStageAsset and puts an instance of it under the singleton's
// object, then plays the pop-in; once loaded, a further StartLoad replays only the pop-in. The
// pop-in is one sequence: kPopInWait seconds, the window's transform scaled to (1, 1, 1) over
// kPopInSeconds with the out-bounce ease (30), kOpenNextWait seconds, then OpenNext. OpenNext
// does nothing until the data manager has its account object (AccountObject); then the child
// panel of a visible window 101 is hidden and window 58 opens with no arguments. Clear kills the sequence without completing it and destroys the
// stage. A component singleton (MonoSingleton<TitleStage>). Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

#include <cstdint>

namespace DG::Tweening
{
class Sequence;
class TweenCallback;
} // namespace DG::Tweening
class Window101;

class TitleStage final : public MonoSingleton<TitleStage>
{
public:
    static constexpr const char* kStageAsset = "TitleStage";
    static constexpr int32_t kLoginWindow = 101;
    static constexpr int32_t kNextWindow = 58;
    static constexpr float kPopInWait = 3.0f;
    static constexpr float kPopInSeconds = 0.2f;
    static constexpr float kOpenNextWait = 0.8f;
    static constexpr int32_t kPopInEase = 30;

    TitleStage() {}

    static void StartLoad();
    void PlayPopIn();
    static void OpenNext();
    void Clear();

    bool IsLoading() const { return loading; }
    NuvraEngine::GameObject* GetStageObject() const { return stageObject; }
    DG::Tweening::Sequence* GetTween() const { return tween; }
    Window101* GetWindow() const { return window101; }

    // Forgets the cached callback (tests).
    static void ResetStatics();

    static void RegisterClass(Runtime::ClassBuilder<TitleStage>& builder);

private:
    static bool BeginLoad();
    static void FinishLoad(NuvraEngine::GameObject* stage);

    bool loading = false;
    NuvraEngine::GameObject* stageObject = nullptr;
    Window101* window101 = nullptr;
    DG::Tweening::Sequence* tween = nullptr;
};

// Registers the title and role stages' classes in the game's image; later calls do nothing.
void RegisterStageClasses(Runtime::Image* image);
