// OptionNoticeWindow: window 92, a notice of up to three option rows over the value preview
// (ValuePreviewMgr): row i is shown exactly when bit 2^i of the preview's present bits is set and
// carries the preview's text i. Shown without a prepared preview it closes at once; closing
// clears the preview's ready flag. Its first and third actions open window 93 with kind 2 and 3
// and close the notice. The rows are found by name below the window when it is set up (kRowNames,
// each with its text on a child named kRowTextName); a missing one is skipped. Owned by the UI
// manager's registry; main thread. Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

// One option row: its object and its text.
struct OptionRow
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* text;

    bool Equals(const OptionRow& other) const { return root == other.root && text == other.text; }
    static void RegisterClass(Runtime::ClassBuilder<OptionRow>& builder);
};

class OptionNoticeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 92;
    static constexpr int32_t kRowCount = 3;
    static constexpr const char* kRowNames[kRowCount] = {"Row1", "Row2", "Row3"};
    static constexpr const char* kRowTextName = "Text";

    OptionNoticeWindow();

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnVisible(bool visible) override;

    // The rows again from the preview.
    void RefreshRows();

    static void Close();
    static void FirstAction();
    static void ThirdAction();

    static void RegisterClass(Runtime::ClassBuilder<OptionNoticeWindow>& builder);

private:
    System::ArrayOf<OptionRow>* rows = nullptr;
};

void RegisterOptionNoticeClasses();
