// OptionMenuWindow (MenuListWindow): window 126, a list of menu entries (a label and an action
// each) in a recycling list under two titles and an image. Its one opening argument chooses the
// source of the entries: kind 0 the plain source, kind 1 the source with the menu's value; each is
// made once, on first use, and kept; another kind keeps the current source (shown before any
// source exists, the window lists nothing). Find answers it. The list's
// items fill themselves from the current source's entries. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
class MenuListSource;
namespace NuvraEngine::UI
{
class RawImage;
class Text;
} // namespace NuvraEngine::UI

class OptionMenuWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 126;

    OptionMenuWindow() {}

    System::String* GetWindowName() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void Open(System::ArrayOf<int32_t>* args) { OnShow(args); }
    void Refresh();
    void ScrollToTop() { ScrollTo(0); }
    void ScrollTo(int32_t line);
    void InitList();
    void Close();
    void SetTitle(uint32_t textId);
    void SetSubtitle(uint32_t textId);
    // The named picture of the local folder, shown in the window's image.
    void SetImage(System::String* name);

    MenuListSource* GetCurrentSource() const { return current; }
    void SetWidgets(NuvraEngine::UI::Text* titleText, NuvraEngine::UI::Text* subtitleText, NuvraEngine::UI::RawImage* picture,
                    LoopScrollList* entryList);

    // Window 126 when it is registered and an OptionMenuWindow, else null.
    static OptionMenuWindow* Find();

    static void RegisterClass(Runtime::ClassBuilder<OptionMenuWindow>& builder);

private:
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* subtitle = nullptr;
    NuvraEngine::UI::RawImage* image = nullptr;
    LoopScrollList* list = nullptr;
    MenuListSource* current = nullptr;
    MenuListSource* plainSource = nullptr;
    MenuListSource* valueSource = nullptr;
};

using MenuListWindow = OptionMenuWindow;

// Registers window 126's class in the game's assembly; later calls do nothing.
void RegisterOptionMenuWindowClasses();
