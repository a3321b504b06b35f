// SlotDetailWindow: the class of window 39, the detail pop-up of one slot record (the entries'
// slot contents: DataMgr's skill rows) at a level, shown over the other windows (layer 7)
// without touching the navigation stack. Shown with {kind, slot record id, level} it fills
// the record's name, its quality colour (the record's quality byte, value 9), icon, frame (the
// frame byte, value 8, + 1), the level, the category line (text 21450 with the category text,
// the record's third text), the value line (text 21451 with the value byte, value 10, or text
// 69981 for 0) and the level's description; kind 0 shows the main area alone on a background of
// 474.5 x 340.0, any other kind the extra area too on 474.5 x 401.4. A missing record (id 0, or
// no slot records loaded) or an argument array of another length than 3 hides the window (a
// hidden one stays as it is). Shown without arguments (or hidden) it refills with record 1 at
// level 1 in the plain layout. Its
// button ("GoTo131") hides it and opens window 131. Widgets are found by name after load (a
// missing one stays null and is skipped). Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The kind of a show: 0 the plain detail; any other value (callers pass 1 and 2) with the
// extra area.
enum class SlotDetailKind : int32_t
{
    Plain = 0,
    Extra = 1,
    ExtraOther = 2,
};

class SlotDetailWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 39;
    static constexpr int32_t kLinkedWindow = 131;
    static constexpr uint32_t kCategoryText = 21450;
    static constexpr uint32_t kValueText = 21451;
    static constexpr uint32_t kNoValueText = 69981;
    static constexpr float kWidth = 474.5f;
    static constexpr float kPlainHeight = 340.0f;
    static constexpr float kExtraHeight = 401.4f;

    static constexpr const char* kName = "UI039SlotDetail";
    static constexpr const char* kBackgroundName = "Background";
    static constexpr const char* kNameName = "Name";
    static constexpr const char* kQualityName = "Quality";
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kLevelName = "Level";
    static constexpr const char* kCategoryName = "Category";
    static constexpr const char* kValueName = "Value";
    static constexpr const char* kDescriptionName = "Description";
    static constexpr const char* kFrameName = "Frame";
    static constexpr const char* kMainAreaName = "MainArea";
    static constexpr const char* kExtraAreaName = "ExtraArea";
    static constexpr const char* kGoToName = "GoTo131";

    // The level's description of a slot record (the entry lists install theirs; none: empty).
    using DescriptionBuilder = System::String* (*)(uint16_t slotId, int32_t level);
    static void SetDescriptionBuilder(DescriptionBuilder builder) { s_DescriptionBuilder = builder; }

    SlotDetailWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void Fill(int32_t kind, uint16_t slotId, int32_t level);
    void Hide();
    void OnGoToWindow131();

    SlotDetailKind GetKind() const { return kind; }
    uint16_t GetSlotId() const { return slotId; }
    uint16_t GetLevel() const { return level; }
    NuvraEngine::RectTransform* GetBackground() const { return background; }
    NuvraEngine::UI::Text* GetLevelText() const { return levelText; }
    NuvraEngine::UI::Text* GetValueText() const { return valueText; }
    NuvraEngine::GameObject* GetExtraArea() const { return extraArea; }

    static void RegisterClass(Runtime::ClassBuilder<SlotDetailWindow>& builder);

private:
    static inline DescriptionBuilder s_DescriptionBuilder = nullptr;

    NuvraEngine::RectTransform* background = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Graphic* qualityGraphic = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* categoryText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::GameObject* mainArea = nullptr;
    NuvraEngine::GameObject* extraArea = nullptr;
    SlotDetailKind kind = SlotDetailKind::Plain;
    uint16_t slotId = 0;
    uint16_t level = 0;
};

// Registers the window's class in the game's assembly; later calls do nothing.
void RegisterSlotDetailClasses();
