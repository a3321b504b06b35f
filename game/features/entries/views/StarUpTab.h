// StarUpTab: tab 2 of window 22, where the selected unit's star (1 to 7) rises by one as priced
// action 111 + star (112..117) with the payload {unit, the four material places}. When the
// material unit last placed has more stars than its type's grade + 1 the player confirms first
// in a three-button dialog; at star 7 no request is made. The prices of the six actions are
// asked on every enter. A success stores the new star in the unit's row and shows the result:
// the title (21582 with the type's name and the new star) and, for a new star 4 to 6 of a unit
// other than the player's own, the ability the star opens (entry star - 2 of the unit's skills;
// else text 21603 and the panel hidden).
//
// The page (Refresh): both stars' sprites ("star_" and the star), the five main stats at the
// current star and at the next (the player data's calculation over the row with the next star),
// the step's cost and the four material slots from the star's requirement row
// (GetStarMaterials: the entry rule tables' grade requirements keyed star + 1, star + 101 for the
// main unit's types; item id 0xFFFF asks for another unit of the same type chosen in window 16,
// 0 is no material). The button goes once all four slots are satisfied; the material area shows
// below star 7 except for the player's own unit of type 1 or 2, and the top-star hint shows
// otherwise. A unit slot's tap opens window 16 with [6, unit, slot] over the unit's idle same-type
// units (message 21604 when there are none); the choice there comes back through
// OnMaterialChosen.
// The success display loads the unit's model under the result overlay and plays effects 51 and 52
// under window 22's two effect anchors. Not built yet: the model's animation once loaded, the
// ability's icon (the skill rows carry no icon number). A plain object owned by window 22; main thread.
#pragma once

#include "game/data/player/PlayerRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/features/entries/views/UnitUpgradeTab.h"

#include <cstdint>

class UnitUpgradeWindow;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class StarUpTab : public UnitUpgradeTab
{
public:
    static constexpr int32_t kStarSteps = 6;
    static constexpr int32_t kFirstAction = 112;
    static constexpr uint8_t kTopStar = 7;
    static constexpr uint32_t kConfirmTitleText = 69745;
    static constexpr uint32_t kConfirmBodyText = 69746;
    static constexpr uint32_t kFailedText = 980068;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kStatCount = 5;
    static constexpr int32_t kSlots = 4;
    static constexpr uint16_t kSameTypeUnit = 0xFFFF;
    static constexpr uint8_t kNoUnit = 255;
    static constexpr uint32_t kNoCandidateText = 21604;
    static constexpr uint32_t kResultTitleText = 21582;
    static constexpr uint32_t kNoAbilityText = 21603;
    static constexpr int32_t kPickerWindowId = 16;
    static constexpr int32_t kPickerMode = 6;
    static constexpr const char* kStarSpritePrefix = "star_";
    static constexpr const char* kEmptyFrameSprite = "slot_frame_empty";
    static constexpr const char* kEmptySkillSprite = "skill_empty";
    static constexpr const char* kEnabledButtonSprite = "btn_upgrade_on";
    static constexpr const char* kDisabledButtonSprite = "btn_upgrade_off";
    // Keys of the main unit's types are offset by this much.
    static constexpr uint8_t kMainTypeKeyOffset = 100;
    // Type ids 1 to this are the player's own unit's types.
    static constexpr uint16_t kMainTypeLimit = 10;

    StarUpTab();

    void Enter() override;
    void UnitChanged() override { Refresh(); }
    void Update() override {}

    void OnCostsReceived(bool ok, System::ArrayOf<int32_t>* ids);
    void ConfirmStarUp();
    void OnConfirmed(System::Object* sender, int32_t value);
    void RequestStarUp(const PlayerRow& record);
    void OnActionReady(bool ok, System::ArrayOf<int32_t>* ids);
    void OnStarUpResult(bool ok, int32_t id);
    void ShowResult();
    static constexpr uint16_t kResultEffects[2] = {51, 52};
    // The page for window 22's selected unit.
    void Refresh();
    void OnStarUpClick() { ConfirmStarUp(); }
    void OnMaterialSlotClick(int32_t slot) override;
    // A unit was chosen in window 16 for a slot of this page: back to window 22.
    static void OnMaterialChosen();
    // The requirement row of the record's next star (a zeroed row when missing).
    static GradeRequirementRecord GetStarMaterials(const PlayerRow& record);
    // The five main stats of the unit at its row with the star given.
    static void StatsAtStar(uint8_t unit, uint8_t star, uint16_t (&stats)[kStatCount]);
    uint32_t GetStarCost(int32_t step) const { return step >= 0 && step < kStarSteps ? starCosts[step] : 0; }

    bool firstEnter = true;
    int32_t starActions[kStarSteps] = {};
    uint32_t starCosts[kStarSteps] = {};
    // The record the confirmation holds.
    PlayerRow pendingRecord{};
    NuvraEngine::UI::Image* currentStarImage = nullptr;
    NuvraEngine::UI::Image* nextStarImage = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* currentStatTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* nextStatTexts = nullptr;
    NuvraEngine::UI::Button* starUpButton = nullptr;
    NuvraEngine::UI::Image* skillIcon = nullptr;
    NuvraEngine::UI::Text* skillText = nullptr;
    NuvraEngine::UI::Text* skillNameText = nullptr;
    NuvraEngine::GameObject* skillPanel = nullptr;
    NuvraEngine::GameObject* materialArea = nullptr;
    NuvraEngine::GameObject* maxHint = nullptr;
    NuvraEngine::UI::Text* costText = nullptr;
    uint8_t slotChoice[kSlots] = {kNoUnit, kNoUnit, kNoUnit, kNoUnit};
    uint8_t satisfiedSlots = 0;
    int32_t lastUnit = kNoUnit;

    static void RegisterClass(Runtime::ClassBuilder<StarUpTab>& builder);
};

void RegisterStarUpTabClasses(Runtime::Image* game);
