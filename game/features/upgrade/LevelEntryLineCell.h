// LevelEntryLineCell: the line cell of the level entry lists (LevelEntryMgr), in one of two modes
// set in the prefab. Its widgets are set by the line's prefab; a missing one is skipped. As a
// line of a recycling list, FillItem(line):
// - a line outside the manager's count hides the line root; nothing else changes;
// - assignment mode (assignMode): the line's assignment entry; background palette entry 0; the
//   second button not interactable; the four markers hidden; the level-up button shown, its only
//   listener the assignment of the entry to the manager's current slot (LevelEntryMgr::Assign);
// - levelling mode: the line's entry; background entry 0 when its record is owned, else 9; the
//   owned marker shows that; the selection marker the manager's selected line; caption text
//   210134 outlined in entry 3. Below the maximum level an unmet requirement (the manager's
//   value below the entry's) hides the level-up button and shows text 21456 with the
//   requirement; a met one shows the cost of the current level in entry 6 when the player holds
//   it (resource LevelEntryMgr::kCostResource) and entry 14 when not, the level-up button (image
//   kLevelUpSprite, caption entry 9 outlined in entry 6) whose only listener selects the line
//   and levels the entry up. At the maximum: image kMaxLevelSprite, caption text 21474 in entry
//   1 outlined in entry 3, the button not interactable, the requirement text 21455. Either way
//   the second button's only listener selects the line;
// - both modes: the record's name, its grade's colour, icon, kind frame tinted by kind and grade
//   and kind-grade text, and the level (text 21453 at the maximum). When the record's notice is
//   taken from the manager: scene effect 10 (kind 0) on the icon, the power change from the
//   stats kept before the change to the current ones, and window 9.
// Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/features/upgrade/LevelEntryMgr.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
class Sprite;
namespace UI
{
class Button;
class Graphic;
class Image;
class Outline;
class Text;
} // namespace UI
} // namespace NuvraEngine
namespace Runtime
{
class Image;
}

// The widgets of a level entry line, as the prefab sets them.
struct LevelEntryLineWidgets
{
    bool assignMode;
    NuvraEngine::UI::Graphic* background;
    NuvraEngine::UI::Graphic* gradeGraphic;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Text* levelText;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Text* gradeText;
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::UI::Text* costText;
    NuvraEngine::UI::Text* requirementText;
    NuvraEngine::UI::Button* levelUpButton;
    NuvraEngine::UI::Button* secondButton;
    NuvraEngine::UI::Text* caption;
    NuvraEngine::UI::Outline* captionOutline;
    NuvraEngine::UI::Image* buttonImage;
    NuvraEngine::GameObject* selectionMarker;
    NuvraEngine::GameObject* requirementMetMarker;
    NuvraEngine::GameObject* requirementMissingMarker;
    NuvraEngine::GameObject* ownedMarker;
    NuvraEngine::GameObject* lineRoot;

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryLineWidgets>& builder);
};

class LevelEntryLineCell final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr uint32_t kCaptionText = 210134;
    static constexpr uint32_t kRequirementText = 21456;
    static constexpr uint32_t kMaxCaptionText = 21474;
    static constexpr uint32_t kMaxRequirementText = 21455;
    static constexpr uint32_t kMaxLevelText = 21453;
    static constexpr int32_t kOwnedColour = 0;
    static constexpr int32_t kNotOwnedColour = 9;
    static constexpr int32_t kAffordableColour = 6;
    static constexpr int32_t kShortColour = 14;
    static constexpr int32_t kOutlineColour = 3;
    static constexpr int32_t kCaptionColour = 9;
    static constexpr int32_t kMaxCaptionColour = 1;
    static constexpr int32_t kNoticeEffectKind = 0;
    static constexpr uint16_t kNoticeEffect = 10;
    static constexpr char kLevelUpSprite[] = "btn_entry_level_up";
    static constexpr char kMaxLevelSprite[] = "btn_entry_level_max";
    // The kind frames: kind 2, kinds 3 and 4, any other kind.
    static constexpr const char* kKindFrameSprites[] = {"frame_entry_kind_b", "frame_entry_kind_c", "frame_entry_kind_a"};

    LevelEntryLineCell();

    void FillItem(int32_t line);
    void Fill(int32_t index) override { FillItem(index); }
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    static NuvraEngine::Sprite* KindFrameSprite(int32_t kind);

    // The scene effect started under a transform: (kind, effect id, loop, parent). Installed by
    // the game's start; none: no effect.
    using PlayEffectHook = System::Object* (*)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent);
    static void SetPlayEffect(PlayEffectHook hook) { s_PlayEffect = hook; }

    LevelEntryLineWidgets widgets{};
    bool belowMax = false;
    bool owned = false;
    bool affordable = false;
    uint8_t level = 0;
    LevelEntry entry{};
    LevelEntryRecord record{};

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryLineCell>& builder);

private:
    void FillAssignment(int32_t line);
    void FillLevelling(int32_t line);
    void FillBelowMax(int32_t line);
    void FillAtMax();
    void FillCommon();
    void RaiseNotice();

    static inline PlayEffectHook s_PlayEffect = nullptr;
};

// Registers the cell, its widgets and its click contexts into the game's assembly (once).
void RegisterLevelEntryLineCellClasses(Runtime::Image* game);
