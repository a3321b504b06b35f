// RefineItemPanel: window 32's selected entry: its name in the colour of its grade, its level
// against its grade's cap (text 20340, colour entry 9 below the cap, 15 at it), the mark shown
// while it can level up, and its attribute rows (names, values and the next level's gains of
// EntryUpgradeMgr, as many as the layout has rows; the other rows hidden). The badges and the
// info button wait for the badge sprites and the item tip. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class RefineItemPanel final : public System::Object
{
public:
    static constexpr uint32_t kStepText = 20340;
    static constexpr int32_t kBelowCapColour = 9;
    static constexpr int32_t kAtCapColour = 15;
    static constexpr int32_t kRowCount = 6;
    static constexpr const char* kNameName = "ItemName";
    static constexpr const char* kStepName = "Step";
    static constexpr const char* kRefinableName = "Refinable";
    // Rows "Attribute0" to "Attribute5", each with these three texts.
    static constexpr const char* kRowPrefix = "Attribute";
    static constexpr const char* kRowLabelName = "Name";
    static constexpr const char* kRowValueName = "Value";
    static constexpr const char* kRowNextName = "Next";

    // The widgets under the window's object, by name (a missing one stays null).
    void Bind(NuvraEngine::GameObject* root);
    void Refresh();
    void ShowName();
    void ShowStep();
    void ShowAttributes();
    // The value column's shown objects back to scale 1.
    void ResetScale();

    // The cap of a grade as the level text shows it: grade 0 reads the first grade's cap, a grade
    // past the caps the next level.
    static uint8_t StepCap(uint8_t grade, uint8_t level);

    NuvraEngine::UI::Text* GetNameText() const { return nameText; }
    NuvraEngine::UI::Text* GetStepText() const { return stepText; }
    NuvraEngine::GameObject* GetRefinableMark() const { return refinableMark; }
    NuvraEngine::GameObject* GetRow(int32_t row) const;
    NuvraEngine::UI::Text* GetCell(int32_t column, int32_t row) const;

    static void RegisterClass(Runtime::ClassBuilder<RefineItemPanel>& builder);

private:
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* stepText = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* nameRows = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* nameColumn = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* valueColumn = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* nextColumn = nullptr;
    NuvraEngine::GameObject* refinableMark = nullptr;
};
