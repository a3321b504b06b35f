// RefineItemPanel: window 32's selected entry: its name in the colour of its grade, its level
// against its grade's cap (text 20340, colour entry 9 below the cap, 15 at it), the mark shown
// while it can level up, its badges (the item's icon, the grade's frame, the kind's level label
// when it has a level, and the numbered badge of its stage, hidden for stage 0), its attribute
// rows (names, values and the next level's gains of EntryUpgradeMgr in the manager's row count of
// rows; those rows hidden first, the layout's rows past them untouched) and its info button
// (the item's tip of the entry selected when it is pressed). Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace Events
{
class EngineAction;
}
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The entry's four badge widgets; Reset makes them four null references.
struct RefineBadges
{
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* badge = nullptr;
    NuvraEngine::UI::Text* stepLabel = nullptr;
    void Reset() { *this = RefineBadges{}; }
};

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
    static constexpr const char* kFrameName = "ItemFrame";
    static constexpr const char* kIconName = "ItemIcon";
    static constexpr const char* kBadgeName = "ItemBadge";
    static constexpr const char* kStepLabelName = "StepLabel";
    static constexpr const char* kInfoName = "Info";

    // The widgets under the window's object, by name (a missing one stays null).
    void Bind(NuvraEngine::GameObject* root);
    void Refresh();
    void ShowName();
    void ShowStep();
    void ShowBadges();
    void ShowAttributes();
    // The info button's listeners replaced by the one cached action that shows the selected
    // entry's tip.
    void BindInfoButton();
    static void ShowSelectedTip();
    static NuvraEngine::Events::EngineAction* GetInfoAction();
    // The value column's shown objects back to scale 1.
    void ResetScale();

    // The cap of a grade as the level text shows it: grade 0 reads the first grade's cap, a grade
    // past the caps the next level.
    static uint8_t StepCap(uint8_t grade, uint8_t level);

    NuvraEngine::UI::Text* GetNameText() const { return nameText; }
    NuvraEngine::UI::Text* GetStepText() const { return stepText; }
    NuvraEngine::GameObject* GetRefinableMark() const { return refinableMark; }
    const RefineBadges& GetBadges() const { return badges; }
    NuvraEngine::UI::Button* GetInfoButton() const { return infoButton; }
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
    RefineBadges badges{};
    NuvraEngine::UI::Button* infoButton = nullptr;
    static inline NuvraEngine::Events::EngineAction* s_InfoAction = nullptr;
};
