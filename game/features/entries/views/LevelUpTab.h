// LevelUpTab: tab 0 of window 22, where the selected unit of the entry lists gains levels for two
// of the player's amounts: the next level costs level x the entry lists' per-level price of
// amount B (resource 3) and the level record's amount of amount A (resource 1); no unit goes past
// the main unit's level. A tap on the level-up button asks for one level; holding it past
// `holdDelay` queues levels locally, one a step (the step interval grows by 0.1 a step from above
// 0.5, else stays 0.5), while both amounts and the main level allow, and sends them all on
// release (a send of none sends one); the up-to-max button plans the highest affordable level
// and asks in a three-button dialog. Every level-up is priced action 132 with the payload
// {1, unit, count}; its price is asked for the unit first (forced). Costs equal to the amounts
// are affordable. The progress overlay slides in at the first repeat (local y 0 in 1 s) and out
// after a second at rest (towards 418 in 0.5 s, then parked at -454).
// A level-up done with the button let go plays the level-up effect (60, under `effectAnchor`,
// the page's model in state 6) unless player flag 1360 is set; its end brings the overlay in.
// PlayVoice starts the selected unit's voice line: the first sound of its skin (the unit's 1-based
// skin number into its type's skins), kept in window 22's `voiceSoundId`, played in mode 2; a skin
// number of 0 or past the type's skins plays nothing and leaves `voiceSoundId` as it was. The
// audio manager plays it at full volume.
// Not built yet: the growth lines and the predicted growth (the stat growth formula is not in
// the tree), the overlay's scene effect and the team power's float text. The press and release come from the button's pointer entries
// (OnPointerDown, OnPointerUp). A plain object owned by window 22; main thread.
#pragma once

#include "game/data/player/PlayerRow.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/entries/views/UnitUpgradeTab.h"

#include <cstdint>

class UnitUpgradeWindow;

namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

class LevelUpTab : public UnitUpgradeTab
{
public:
    static constexpr int32_t kLevelAction = 132;
    static constexpr uint8_t kCostResourceA = UnitLevelCost::kResourceA;
    static constexpr uint8_t kCostResourceB = UnitLevelCost::kResourceB;
    static constexpr int32_t kStatCount = 5;
    static constexpr uint32_t kPlanTitleText = 20676;
    static constexpr uint32_t kPlanBodyText = 20869;
    static constexpr uint32_t kCancelText = 20002;
    static constexpr uint32_t kConfirmText = 20001;
    static constexpr uint32_t kFailedText = 68739;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr float kOverlayShownY = 0.0f;
    static constexpr float kOverlayLeavingY = 418.0f;
    static constexpr float kOverlayParkedY = -454.0f;
    static constexpr float kMinStepInterval = 0.5f;
    static constexpr const char* kButtonLabelName = "Label";
    static constexpr const char* kLevelPrefix = "Lv.";
    // The buttons' own enabled sprite (the disabled one is the star page's).
    static constexpr const char* kEnabledButtonSprite = "btn_levelup_on";
    static constexpr int32_t kLevelUpEffect = 60;
    // The player flag that leaves the level-up effect out.
    static constexpr int32_t kNoEffectFlag = 1360;
    static constexpr int32_t kVoiceMode = 2;

    LevelUpTab();

    void GoBack() override { OnBackClick(); }
    void Close() override { OnCloseClick(); }
    void Enter() override;
    void UnitChanged() override;
    void Update() override;
    void DropHold() override { holding = false; }

    void OnBackClick();
    void OnCloseClick();
    void ShowUnit(uint8_t unit);
    void OnMaxLevelClick();
    void OnMaxLevelCost(bool ok, System::ArrayOf<int32_t>* ids);
    void SendQueuedLevels();
    void ConfirmQueuedLevels(System::Object* sender, int32_t value);
    void SendLevelUp(uint8_t unit, uint8_t count);
    void OnLevelUpResult(bool ok, int32_t id);
    void SetResultPending(bool pending);
    void PlayVoice();

    void OnPointerDown();
    void OnPointerUp();
    // One frame of `seconds` (Update passes the frame time).
    void StepFrame(float seconds);
    void ShowPreview(uint16_t level);
    void ShowOverlay(bool animate);
    void HideOverlay();
    void OnOverlayShown();
    void OnOverlayHidden();
    // The marker set, the page's model in state 6 and effect 60 under `effectAnchor`, whose end
    // runs OnEffectDone.
    void PlayLevelUpEffect();
    // The overlay brought in and the result kept on display.
    void OnEffectDone();

    float timeout = 1.0f;
    NuvraEngine::UI::Text* resourceBText = nullptr;
    NuvraEngine::UI::Text* resourceAText = nullptr;
    NuvraEngine::GameObject* panelObject = nullptr;
    NuvraEngine::UI::Text* costBText = nullptr;
    NuvraEngine::UI::Text* costAText = nullptr;
    NuvraEngine::Behaviour* scrollBehaviour = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* statTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* buttons = nullptr;
    bool holding = false;
    NuvraEngine::GameObject* levelUpGroup = nullptr;
    NuvraEngine::Behaviour* maxMarker = nullptr;
    NuvraEngine::GameObject* readyMarker = nullptr;
    NuvraEngine::GameObject* effectAnchor = nullptr;
    int32_t powerAfter = 0;
    int32_t powerBefore = 0;
    int32_t costMultiplier = 0;
    bool markerActive = false;
    bool firstEnter = true;
    int32_t queuedCostB = 0;
    int32_t queuedCostA = 0;
    uint16_t queuedLevels = 0;
    float holdDelay = 1.0f;
    float initialInterval = 0.0f;
    bool repeatStarted = false;
    bool overlayReady = false;
    float holdTimer = 0.0f;
    float stepTimer = 0.0f;
    float stepInterval = 0.0f;
    float idleTimer = 0.0f;
    bool resultPending = false;
    float resultTimer = 0.0f;
    PlayerRow pressRow{};
    NuvraEngine::GameObject* overlayEffectAnchor = nullptr;
    NuvraEngine::GameObject* overlay = nullptr;
    bool overlayUp = false;
    bool overlayParked = true;
    bool requestPending = false;
    float markerTimer = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<LevelUpTab>& builder);

private:
    void SetButtons(bool enabled);
    bool ButtonsInteractable() const;
};

// The pending level-up of one request: sent once action 132's price for the unit is known.
class LevelUpSendClosure final : public System::Object
{
public:
    uint8_t unit = 0;
    uint8_t count = 0;
    LevelUpTab* tab = nullptr;

    void OnPrice(bool ok, System::ArrayOf<int32_t>* ids);
    static void RegisterClass(Runtime::ClassBuilder<LevelUpSendClosure>& builder);
};

void RegisterLevelUpTabClasses(Runtime::Image* game);
