// LevelEntryLineCell: a line of a recycling list showing one levelled entry of LevelEntryMgr, in
// the levelling mode (its button levels the entry up) or, with `assignMode` set on the prefab, in
// the assignment mode (its button assigns the entry to the manager's current slot, 4/24).
//
// Fill(line): a line outside 0 .. count - 1 hides the line root; else the root is shown and:
// - assignment mode: background colour 0, the second button's behaviour disabled, the four
//   markers hidden, the level-up button shown and bound to Assign(current slot, entry id);
// - levelling mode: background colour 0 when the record is owned, colour 9 otherwise; the owned
//   marker shows ownership, the selection marker the manager's selected line; caption text
//   210134 with outline colour 3. Below the maximum level: a requirement above the manager's
//   requirement value hides the level-up button and the met marker and shows the missing marker
//   and the requirement text (21456 with the requirement); otherwise the met marker, the cost of
//   the current level in colour 6 when the spend amount covers it and colour 14 when not, the
//   level-up button shown and interactable with caption colour 9, outline colour 6, the button
//   image kLevelButtonSprite, bound to SelectLine(line, 1) then LevelUp(entry id, 0). At the
//   maximum: both requirement markers hidden, button image kMaxButtonSprite, caption 21474 in
//   colour 1 with outline colour 3, the button not interactable, the requirement text 21455.
//   Either way the second button selects the line. Listeners are replaced, never added.
// - both: the name text, the grade graphic's grade colour, the icon (the UI asset of the
//   record's icon id), the level in decimal (21453 at the maximum), the frame in the colour of
//   the record's kind and grade with its kind's frame sprite (KindFrameSprite), the grade text
//   (69899 for kinds 3 and 4, else 69900 + grade); an entry whose record id is in the manager's
//   notice list takes it out, once: scene effect 10 (kind 0) on the icon, the power change from
//   the formation's power with the stats kept before the change to its power now, window 9.
// Missing widgets are skipped. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/upgrade/LevelEntryMgr.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Sprite;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Shadow;
class Text;
} // namespace UI
} // namespace NuvraEngine

class LevelEntryLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr uint32_t kLevelCaptionText = 210134;
    static constexpr uint32_t kRequirementText = 21456;
    static constexpr uint32_t kMaxLevelText = 21453;
    static constexpr uint32_t kMaxCaptionText = 21474;
    static constexpr uint32_t kMaxRequirementText = 21455;
    static constexpr uint32_t kKindGradeText = 69899;
    static constexpr uint32_t kGradeTextBase = 69900;
    static constexpr int32_t kOwnedColour = 0;
    static constexpr int32_t kUnownedColour = 9;
    static constexpr int32_t kOutlineColour = 3;
    static constexpr int32_t kAffordableColour = 6;
    static constexpr int32_t kUnaffordableColour = 14;
    static constexpr int32_t kLevelCaptionColour = 9;
    static constexpr int32_t kMaxCaptionColour = 1;
    static constexpr const char* kLevelButtonSprite = "btn_entry_levelup";
    static constexpr const char* kMaxButtonSprite = "btn_entry_levelmax";
    // The kind frames: kind 2, kinds 3 and 4, any other kind.
    static constexpr const char* kKindFrameSprites[] = {"frame_entry_kind_b", "frame_entry_kind_c", "frame_entry_kind_a"};
    static constexpr int32_t kNoticeEffectKind = 0;
    static constexpr uint16_t kNoticeEffect = 10;

    struct Widgets
    {
        bool assignMode = false;
        NuvraEngine::UI::Graphic* background = nullptr;
        NuvraEngine::UI::Graphic* gradeGraphic = nullptr;
        NuvraEngine::UI::Image* icon = nullptr;
        NuvraEngine::UI::Text* levelText = nullptr;
        NuvraEngine::UI::Image* frame = nullptr;
        NuvraEngine::UI::Text* gradeText = nullptr;
        NuvraEngine::UI::Text* nameText = nullptr;
        NuvraEngine::UI::Text* costText = nullptr;
        NuvraEngine::UI::Text* requirementText = nullptr;
        NuvraEngine::UI::Button* levelUpButton = nullptr;
        NuvraEngine::UI::Button* secondButton = nullptr;
        NuvraEngine::UI::Text* captionText = nullptr;
        NuvraEngine::UI::Shadow* captionOutline = nullptr;
        NuvraEngine::UI::Image* buttonImage = nullptr;
        NuvraEngine::GameObject* selectionMarker = nullptr;
        NuvraEngine::GameObject* requirementMetMarker = nullptr;
        NuvraEngine::GameObject* requirementMissingMarker = nullptr;
        NuvraEngine::GameObject* ownedMarker = nullptr;
        NuvraEngine::GameObject* lineRoot = nullptr;

        static void RegisterClass(Runtime::ClassBuilder<Widgets>& builder);
    };

    static NuvraEngine::Sprite* KindFrameSprite(int32_t kind);

    // The scene effect started under a transform: (kind, effect id, loop, parent). Installed by
    // the game's start; none: no effect.
    using PlayEffectHook = System::Object* (*)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent);
    static void SetPlayEffect(PlayEffectHook hook) { s_PlayEffect = hook; }

    void Fill(int32_t line) override;
    void FillItem(int32_t line) { Fill(line); }
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    void SetWidgets(const Widgets& value) { widgets = value; }
    const Widgets& GetWidgets() const { return widgets; }
    bool IsBelowMax() const { return belowMax; }
    bool IsOwned() const { return owned; }
    bool IsAffordable() const { return affordable; }
    uint8_t GetLevel() const { return level; }

    // The click handlers bound to the line's buttons.
    void OnLevelUp();
    void OnAssign();
    void OnSelect();

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryLineCell>& builder);

private:
    void FillAssign();
    void FillLevelling();
    void FillCommon();
    void RaiseNotice();

    static inline PlayEffectHook s_PlayEffect = nullptr;

    Widgets widgets;
    bool belowMax = false;
    bool owned = false;
    bool affordable = false;
    uint8_t level = 0;
    int32_t line = -1;
    LevelEntry entry;
    uint16_t recordId = 0;
};

// Registers the cell's and the manager's classes; later calls do nothing.
void RegisterLevelEntryLineCellClasses();
