// TextInputDialogWindow: window 93, a dialog with a title, one or two input fields and an OK
// button, over the text submission (TextSubmitMgr). Opened with the kind as its one argument:
// kinds 2 and 3 show both fields (each limited to the kind's character limit), kind 4 the first
// field alone (limited to the kind-4 limit); any other kind closes the dialog. OK hands the two
// typed texts to the submission, each cut to its field's character limit (text typed or set by
// any road never goes out longer), runs the kind's submit and closes; closing empties both fields
// and both submission texts. The widgets are found by name below the window when it is set up
// (the k...Name constants); a missing one is skipped. Owned by the UI manager's registry; main
// thread. Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
struct Vector2;
namespace UI
{
class Button;
class InputField;
class Text;
} // namespace UI
} // namespace NuvraEngine

enum class TextSubmitKind : int32_t;

class TextInputDialogWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 93;
    static constexpr uint32_t kTitleText = 38227;
    static constexpr uint32_t kSecondHintText = 38229;
    static constexpr uint32_t kFirstHintText = 38230;
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kOkButtonName = "OkButton";
    static constexpr const char* kFirstInputName = "FirstInput";
    static constexpr const char* kSecondInputName = "SecondInput";
    static constexpr const char* kTwoFieldPartName = "TwoFieldPart";
    static constexpr const char* kPanelName = "Panel";

    TextInputDialogWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void ShowMode(TextSubmitKind kind);
    void Close();
    void Clear();
    // The OK button's action for a kind.
    void Submit(TextSubmitKind kind);

    // Setters of the layouts; field 0 is the first input field, 1 the second.
    void SetTwoFieldPartShown(bool shown);
    void PlacePanel(NuvraEngine::Vector2 position);
    void SetTitle(System::String* text);
    void SetPlaceholder(int32_t field, System::String* text);
    void SetCharacterLimit(int32_t field, int32_t limit);

    static void RegisterClass(Runtime::ClassBuilder<TextInputDialogWindow>& builder);

private:
    NuvraEngine::UI::InputField* Field(int32_t field) const;
    void ShowTwoFieldLayout();
    void ShowOneFieldLayout();
    void BindOk(TextSubmitKind kind);

    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Button* okButton = nullptr;
    NuvraEngine::UI::InputField* firstInput = nullptr;
    NuvraEngine::UI::InputField* secondInput = nullptr;
    NuvraEngine::GameObject* twoFieldPart = nullptr;
    NuvraEngine::RectTransform* panel = nullptr;
};

// The text of an input field cut to its character limit (none when the limit is 0 or less),
// never between the two halves of a surrogate pair; the empty text for a null one.
System::String* LimitedText(System::String* text, int32_t limit);

void RegisterTextInputDialogClasses();
