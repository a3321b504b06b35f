// NoticePictureWindow: window 117, one downloaded notice picture of NoticePageMgr at a time with
// the do-not-show-again toggle (the manager's mark-as-seen flag). Shown with one argument it shows
// that page's picture (the toggle taking the manager's flag; a page without a picture moves on at
// once); with another number of arguments it moves on. The next button hides the picture and
// moves on (the manager reports a page marked seen, 4/55); the toggle's change sets the flag. The
// prefab's parts are found by name when the window is set up ("Picture", "Toggle"). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class RawImage;
class Toggle;
} // namespace NuvraEngine::UI

class NoticePictureWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 117;
    static constexpr const char* kPictureName = "Picture";
    static constexpr const char* kToggleName = "Toggle";

    NoticePictureWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void ShowPicture(int32_t index);
    void OnNextButton();
    void OnToggleChanged(bool on);

    NuvraEngine::UI::RawImage* GetPicture() const { return picture; }
    NuvraEngine::UI::Toggle* GetToggle() const { return toggle; }

    static void RegisterClass(Runtime::ClassBuilder<NoticePictureWindow>& builder);

private:
    NuvraEngine::UI::RawImage* picture = nullptr;
    NuvraEngine::UI::Toggle* toggle = nullptr;
};

// Registers the window; later calls do nothing.
void RegisterNoticePictureWindowClasses();
