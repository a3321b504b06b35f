// ItemPromptWindow: window 89, a prompt with a title, up to two message texts, a grid of items
// (four a line), a confirm button and an optional second button, over the item dialog
// (ItemDialogMgr), which holds everything it shows. Shown, it fills itself from the item dialog:
// the title and messages (the message area only while a message is there), the panel sized to
// the content (450 wide; 270, 300, 345 or 405 high for no message, a first message, a second
// message, an option), the option button only when the dialog has its confirm action, the grid's
// lines for the dialog's display entries (scrolling only past two full lines). Its confirm button
// ends the dialog through ItemDialogMgr::Close (the dialog's closing action, once, then window 89
// hidden); its option button runs the dialog's confirm action through ItemDialogMgr::Confirm and
// leaves the window open. Hiding it changes nothing. The widgets are found by name below the
// window when it is set up (the k...Name constants, the two messages kMessageNames; the grid's
// list and its scroll switch only where the prefab set no reference to them); a missing one is
// skipped. Owned by the UI manager's registry; main thread. Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class Behaviour;
class GameObject;
class RectTransform;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class LoopScrollList;

class ItemPromptWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 89;
    static constexpr int32_t kItemsPerLine = 4;
    // Past this many entries the grid scrolls.
    static constexpr int32_t kUnscrolledItems = 8;
    static constexpr float kPanelWidth = 450.0f;
    static constexpr const char* kGridName = "ItemGrid";
    static constexpr const char* kScrollName = "ItemScroll";
    static constexpr const char* kMessageNames[2] = {"Message1", "Message2"};
    static constexpr const char* kOptionButtonName = "OptionButton";
    static constexpr const char* kPanelName = "Panel";
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kMessageAreaName = "MessageArea";

    ItemPromptWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    static void OnConfirmButton();
    static void OnOptionButton();

    static void RegisterClass(Runtime::ClassBuilder<ItemPromptWindow>& builder);

private:
    void Fill();
    void PlacePanel(float height, float y);

    LoopScrollList* itemGrid = nullptr;
    NuvraEngine::Behaviour* scrollSwitch = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* messageTexts = nullptr;
    NuvraEngine::GameObject* optionButton = nullptr;
    NuvraEngine::RectTransform* panel = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::GameObject* messageArea = nullptr;
};

void RegisterItemPromptClasses();
