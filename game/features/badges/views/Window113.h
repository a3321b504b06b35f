// Window113 (TwoPageInfoWindow): window 113, two pages of fixed content with two sub-tabs, opened
// with the page number. Each show starts on sub-tab 1. A refresh of the sub-tabs or of the page
// hides the three optional panels; the selected sub-tab's label and icon are (245, 245, 245), its
// marker and content shown, the other's (153, 153, 153) and hidden; page k's two objects are shown
// exactly when k is the page, and page 1 hides both sub-tabs' contents and writes text 20704 to
// its heading; page 1's two pictures (kPicturePathA and kPicturePathB below its first object) are
// loaded from the local image cache. Panel C shows text 20993 with text 21210; the variant view shows page 0's first
// object and page 1's second with text 21200 (flag set, panel B) or 21209 (flag clear, panel A).
// The prefab's parts are found by name when the window is set up: "Page<k>First" and
// "Page<k>Second" (k 0 and 1), "PanelA", "PanelB", "PanelC" (its text on the child "Text"),
// "SubTab<i>" (i 1 and 2) with their "Label", "Marker" and "Icon" children, and "Content<i>";
// page 1's heading is the text at kHeadingPath below its first object, the variant text the one
// at kVariantTextPath below its second. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Graphic;
}
} // namespace NuvraEngine

class Window113 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 113;
    static constexpr int32_t kPageCount = 2;
    static constexpr int32_t kSubTabCount = 2;
    static constexpr uint32_t kHeadingText = 20704;
    static constexpr uint32_t kPanelCText = 20993;
    static constexpr uint32_t kPanelCArgumentText = 21210;
    static constexpr uint32_t kVariantSetText = 21200;
    static constexpr uint32_t kVariantClearText = 21209;
    static constexpr const char* kHeadingPath = "Info/Heading";
    static constexpr const char* kVariantTextPath = "Info/Text";
    // Page 1's two pictures below its first object, from the local image cache.
    static constexpr const char* kPicturePathA = "Info/PictureA";
    static constexpr const char* kPicturePathB = "Info/PictureB";
    static constexpr const char* kPictureA = "info_page_a.png";
    static constexpr const char* kPictureB = "info_page_b.png";

    Window113() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void SelectSubTab(int32_t value);
    void ShowSubTabs();
    void ShowPage();
    void ShowPanelC(bool on);
    void ShowVariant(bool flag);
    void ShowFirstOfSecondPage();
    // Hooks of a list panel: no effect.
    void OnItem(System::Object* item) {}
    void OnCloseButton();

    uint8_t GetPage() const { return page; }
    int32_t GetSubTab() const { return subTab; }

    // The window cached in Window113Mgr's reference while it is alive; else window 113 looked up
    // in the UI manager's registry again (null when it is not registered or of another class),
    // cached.
    static Window113* Find();

    static void RegisterClass(Runtime::ClassBuilder<Window113>& builder);

private:
    void HidePanels();

    System::ArrayOf<NuvraEngine::GameObject*>* pages = nullptr;
    uint8_t page = 0;
    NuvraEngine::GameObject* panelA = nullptr;
    NuvraEngine::GameObject* panelB = nullptr;
    NuvraEngine::GameObject* panelC = nullptr;
    int32_t subTab = 1;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* subTabLabels = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* subTabMarkers = nullptr;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* subTabIcons = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* subTabContents = nullptr;
};

using TwoPageInfoWindow = Window113;

// Registers window 113's class in the game's assembly; later calls do nothing.
void RegisterWindow113Classes();
