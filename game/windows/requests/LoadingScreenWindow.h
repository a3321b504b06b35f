// LoadingScreenWindow: window 4, the loading screen of scene and battle changes. Built so far:
// its fade-out. FadeOut kills a running fade, then tweens the alpha of its overlay (a graphic in
// front of the picture and the tip) from where it stands to opaque in kFadeSeconds, and when the
// fade ends hides window 4 through the UI manager (notifying). Without an overlay the window is
// hidden at once. Each show starts with the overlay clear. Calls on a window whose game object is
// gone do nothing. Main thread.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Graphic;
}

namespace DG::Tweening
{
class Tweener;
}

class LoadingScreenWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 4;
    static constexpr float kFadeSeconds = 0.5f;

    LoadingScreenWindow() {}

    void FadeOut();
    void OnVisible(bool visible) override;
    DG::Tweening::Tweener* GetFade() const { return fade; }

    NuvraEngine::UI::Graphic* overlay = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LoadingScreenWindow>& builder);

private:
    void OnFadeDone();
    void KillFade();

    DG::Tweening::Tweener* fade = nullptr;
};
