// WaitWindow: window 3, the full-screen backdrop that takes the touches while the client waits,
// with the wait sign on top. SetMode 0 (a blocking wait): a dark backdrop (0, 0, 0, 42) and the
// sign shown; mode 1 (a server request): unless RequestWaitMgr's blocking wait is pending, an
// almost clear backdrop (0, 0, 0, 1) that still takes the touches, and the sign hidden; other
// modes change nothing. A show without arguments is mode 0; a show with exactly one argument is
// that mode; any other argument list hides the window at once (notifying). Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Image;
}

class WaitWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 3;

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void SetMode(int32_t mode);

    // The mode last applied (-1 before any).
    int32_t GetAppliedMode() const { return appliedMode; }

    NuvraEngine::UI::Image* backdrop = nullptr;
    NuvraEngine::GameObject* indicator = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<WaitWindow>& builder);

private:
    int32_t appliedMode = -1;
};
