// MemberUpgradePage: tab 2 of window 127, one owned collection entry at a time: its name, stage
// (0 to 4) with its experience text and two bars, its four steps (points, in the reached colour
// or grey), and the feeding materials the player holds. The player picks how many of each to
// feed: a material held 5 times or fewer is added one unit a call, one held more often opens the
// number dialog bounded by what is held and by the units that still count towards the last
// stage; the preview shows the stage the picked materials would reach. A horizontal pager of the
// owned entries chooses the one shown. The data are CollectionMgr's; the number dialog answers
// the page that opened it. A stage gained plays the upgrade effect: the effect (kind 0, 24) over
// the page while the model root drops to y 0 and jumps to 325, then back where it was and the
// effect stopped; the effects library installs the player (SetEffectHooks). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
struct Color;
namespace UI
{
class Graphic;
class RawImage;
class Selectable;
class Slider;
class Text;
} // namespace UI
} // namespace NuvraEngine

class LoopScrollList;

class MemberStepWidgets final : public System::Object
{
public:
    NuvraEngine::UI::Graphic* graphic = nullptr;
    NuvraEngine::UI::Text* attributeText = nullptr;
    NuvraEngine::UI::Text* pointsText = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<MemberStepWidgets>& builder);
};

class MemberUpgradePage final : public System::Object
{
public:
    static constexpr uint8_t kTopStage = 4;
    static constexpr int32_t kOneByOneLimit = 5;
    static constexpr uint32_t kNumberTitleText = 20172;
    static constexpr uint32_t kNumberText = 21482;
    static constexpr int32_t kEffectKind = 0;
    static constexpr uint16_t kUpgradeEffect = 24;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.2f;
    static constexpr float kJumpSeconds = 0.1f;
    static constexpr float kJumpHeight = 325.0f;

    // The scene effects (below the effects library): play one looping under a parent, answering
    // its handle; stop a handle.
    using EffectPlayer = System::Object* (*)(int32_t kind, uint16_t effect, bool loop, NuvraEngine::Transform* parent);
    using EffectStopper = void (*)(System::Object* handle);
    static void SetEffectHooks(EffectPlayer player, EffectStopper stopper)
    {
        s_PlayEffect = player;
        s_StopEffect = stopper;
    }

    NuvraEngine::GameObject* root = nullptr;
    LoopScrollList* memberPager = nullptr;
    LoopScrollList* materialList = nullptr;
    System::ArrayOf<MemberStepWidgets*>* steps = nullptr;
    NuvraEngine::GameObject* emptyMaterialHint = nullptr;
    NuvraEngine::UI::Selectable* feedButton = nullptr;
    // Its local position is kept at Init and given back after the upgrade effect.
    NuvraEngine::GameObject* modelRoot = nullptr;
    NuvraEngine::UI::Slider* previewBar = nullptr;
    NuvraEngine::UI::Slider* currentBar = nullptr;
    NuvraEngine::UI::Text* experienceText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::RawImage* backgroundImage = nullptr;

    // The glow picture of the local folder behind the shown member.
    static constexpr const char* kGlowImageName = "member_glow.png";

    void Init();
    // true for an owned entry shows it (any other key changes nothing); false changes nothing
    // (the page shows no model yet).
    void Show(bool show, uint8_t key);
    void AttachGlow();
    void Refresh();
    void UpdateView();
    void PreviousMember();
    void NextMember();
    void UpdateLevelTexts(uint8_t key);
    void RefreshMaterials();
    void UpdatePreview();
    void AddMaterial(int32_t index);
    void ClearMaterial(int32_t index);
    void AddSelectedCount(int32_t count);
    void Feed();
    void PlayUpgradeEffect();
    // The effect's end: the effect stopped and the model root back at its kept position.
    void EndUpgradeEffect(System::Object* handle);
    void SetStepColour(int32_t step, const NuvraEngine::Color& colour);
    void SetVisible(bool visible);
    uint8_t GetCurrentKey() const { return currentKey; }
    uint8_t GetPreviewLevel() const { return previewLevel; }
    uint8_t GetPendingIndex() const { return pendingIndex; }
    int32_t GetShownLine() const { return shownLine; }
    // The most units of the material the number dialog offers for the shown entry: the smaller of
    // the units held and not picked and the units that still count (0 when none do).
    int32_t GetUsefulUnits(int32_t index) const;
    // The page the open number dialog answers.
    static MemberUpgradePage* GetDialogPage() { return s_DialogPage; }

    static void RegisterClass(Runtime::ClassBuilder<MemberUpgradePage>& builder);

private:
    void ShowStageTexts(uint16_t stage, uint16_t cur, uint16_t need);

    static inline MemberUpgradePage* s_DialogPage = nullptr;
    static inline EffectPlayer s_PlayEffect = nullptr;
    static inline EffectStopper s_StopEffect = nullptr;
    NuvraEngine::Vector3 savedModelPosition{};

    int32_t shownLine = -1;
    uint8_t currentKey = 0;
    uint8_t previewLevel = 1;
    uint8_t pendingIndex = 0;
};

// Registers the page's own helper classes in the game's assembly (window 127's registration calls
// it); later calls do nothing.
void RegisterMemberUpgradePageClasses();
