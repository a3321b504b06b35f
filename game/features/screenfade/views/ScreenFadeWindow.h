// ScreenFadeWindow: window 65, a colour over the whole screen that fades from one colour to
// another. Whoever fades shows the window (empty arguments) and then hands the fade to the
// game-event hub's fade channel (Window65Event: the start and end colours, the seconds and the
// hide flag; the event scripts' fade action is one), which the shown window hears. Shown, the
// window listens to the fade channel and to the hub's state codes and disables its overlay until
// a fade comes; hidden, it stops listening and a fade under way stops where it is. Fade: the
// overlay takes the start colour, is enabled and turns to the end colour in a straight line over
// the seconds (0 or less: at once); with the hide flag the window hides itself (with notice) as
// the fade ends, else the end colour stays until someone hides the window. State code 5 hides it
// at once; other codes change nothing. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Graphic;
}
namespace DG::Tweening
{
class Tween;
}

class ScreenFadeWindow final : public WindowBase,
                               public IGameEventListener<Window65Event>,
                               public IGameEventListener<GameEventCode>
{
public:
    static constexpr int32_t kWindowId = 65;
    static constexpr int32_t kHideStateKind = 5;

    ScreenFadeWindow() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void OnGameEvent(Window65Event request) override { Fade(request); }
    void OnGameEvent(GameEventCode code) override { OnStateEvent(static_cast<int32_t>(code)); }

    void Fade(const Window65Event& request);
    void OnStateEvent(int32_t kind);
    // Window 65 hidden through the UI manager, with notice.
    static void Hide();
    void OnFadeDone();
    void OnDestroy();

    NuvraEngine::UI::Graphic* GetOverlay() const { return overlay; }
    void SetOverlay(NuvraEngine::UI::Graphic* graphic) { overlay = graphic; }
    // The fade's progress from the start colour (0) to the end colour (1), the overlay's colour with it.
    float GetProgress() const { return progress; }
    void SetProgress(float value);

    static void RegisterClass(Runtime::ClassBuilder<ScreenFadeWindow>& builder);

private:
    void StopFade();
    void Listen(bool on);

    NuvraEngine::UI::Graphic* overlay = nullptr;
    DG::Tweening::Tween* fade = nullptr;
    NuvraEngine::Color from{};
    NuvraEngine::Color to{};
    float progress = 0.0f;
    bool hideWhenDone = false;
};

// Registers the window's class; later calls do nothing.
void RegisterScreenFadeClasses();
