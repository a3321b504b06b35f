// PrizeTrackActivity: the activity feature of kind 4 (activity 15) of window 88, the prize
// track. The activity has seven paid stages (the link row's elements: requirement = privilege
// level, tableId = the stage's prize row, flagId = the flag set once played; def.values = the
// stage costs in resource 1). A stage is bought with 15/4 {def.id, stage byte}; the server
// credits a prize (3/100 reason 18: OnPrizeCredited picks the tier of the amount gained, the last
// of the seven tier amounts not above it), then accepts the stage (15/4 result 1, value 15:
// StartRun). The run lights the seven markers (image slots 3-9) one every 0.8 s up to the won
// marker, with scene effects 46 (passed), 44 (won, variant 0) or 45 (won, variant 1), ticks once
// a second in its beat window and opens the gain popup two seconds before its end.
//
// Time comes from UpdateRun's frame time (Tick passes the engine's delta time), so a test drives
// the whole timeline. Effects, the popup and the hub's busy overlay go through the installed
// hooks (the world presentation installs the scene effects); sounds through GameAudioMgr.
// Owned by the activity hub; main thread.
// Block 1 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class Window88Entry;

class PrizeStep final : public System::Object
{
public:
    PrizeStep() {}

    int32_t index = 0;
    int32_t effectId = 0;
    int32_t slot = 0;
    float delay = 0.0f;
    // Seconds left before the step's second half (the routine's wait); below 0 when done.
    float remaining = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<PrizeStep>& builder);
};

struct PrizeTrackHooks
{
    // Starts scene effect id under image slot slot of window 88 with the scale offset; returns
    // its handle (null: none). stopEffect is handed the handles playEffect returned.
    System::Object* (*playEffect)(int32_t effectId, int32_t slot, float x, float y, float z) = nullptr;
    void (*stopEffect)(System::Object* handle) = nullptr;
    // The gain popup of resource 1.
    void (*showGain)(int32_t amount) = nullptr;
    // Window 88's busy overlay: on when the run starts, off when it ends (the hub then evaluates
    // its features again and redraws the current one).
    void (*setBusy)(bool busy) = nullptr;
    // Image slot colour (marker lit or reset).
    void (*setSlotColour)(int32_t slot, uint32_t rgba) = nullptr;
};

// The texts window 88 shows of the prize track: the title with the activity's times, the stage,
// the privilege it needs, its cost, the five prizes, the top prize and button 1's (its cost); and
// whether the shown stage can be played.
struct PrizeTrackTexts
{
    static constexpr int32_t kPrizeCount = 5;
    System::String* title = nullptr;
    System::String* stage = nullptr;
    System::String* privilege = nullptr;
    System::String* cost = nullptr;
    System::String* prizes[kPrizeCount] = {};
    System::String* topPrize = nullptr;
    System::String* button = nullptr;
    bool canPlay = false;
};

class PrizeTrackActivity final : public System::Object
{
public:
    static constexpr int32_t kKind = 4;
    static constexpr uint16_t kActivityId = 15;
    static constexpr int32_t kStageCount = 7;
    static constexpr int32_t kFirstMarker = 3;
    static constexpr int32_t kLastMarker = 9;
    static constexpr float kStepSeconds = 0.8f;
    static constexpr uint32_t kMarkerColor = 0x3F4A51FF;
    static constexpr uint32_t kLitColor = 0xFFFFFFFF;
    static constexpr uint32_t kAllDoneText = 210167;
    static constexpr uint32_t kPrivilegeText = 38124;
    static constexpr uint32_t kClosedText = 38258;
    static constexpr uint8_t kResource = 1;
    // Window 88's texts: the title and times, the stage, the privilege needed, the prizes, the
    // top prize and the button.
    static constexpr uint32_t kTitleText = 38116;
    static constexpr uint32_t kTimesText = 38257;
    static constexpr uint32_t kStageText = 38121;
    static constexpr uint32_t kPrivilegeNeededText = 38122;
    static constexpr uint32_t kPrizeText = 38119;
    static constexpr uint32_t kTopPrizeText = 38123;
    static constexpr uint32_t kButtonText = 38120;

    PrizeTrackActivity();

    int32_t GetState() const { return state; }
    void Init(Window88Entry* entry);
    void Evaluate();
    void Close();
    // Window 88's frame: closes the feature outside its times, then UpdateRun with the engine's
    // frame time.
    void Tick();
    void UpdateRun(float frameTime);

    // Tells the loaded window 88 the track is shown (Window88Mgr::PageChanges): the window lays
    // out GetTexts, resets the markers and has button 1 call Play.
    void Show();
    PrizeTrackTexts GetTexts() const;
    // Button 1. Returns whether 15/4 went out.
    bool Participate();
    void Play() { Participate(); }
    // A stage is left, the balance of resource 1 pays its cost and the privilege reaches its
    // requirement (button 1's sprite).
    bool CanPlayShownStage() const;
    void OnPrizeCredited();
    void StartRun();
    void ResetMarkers();
    void ClearEffects();

    static void SetHooks(const PrizeTrackHooks& hooks) { s_Hooks = hooks; }
    static const PrizeTrackHooks& GetHooks() { return s_Hooks; }
    // Draws the run's variant (0 or 1); null: the engine's random range.
    static void SetVariantDraw(int32_t (*draw)()) { s_VariantDraw = draw; }

    bool IsRunning() const { return running; }
    bool IsClosed() const { return closed; }
    uint16_t GetTarget() const { return target; }
    uint16_t GetCurrent() const { return current; }
    uint8_t GetVariant() const { return variant; }
    uint8_t GetStageIndex() const { return stageIndex; }
    int32_t GetShownStage() const { return shownStage; }
    int32_t GetTier() const { return tier; }
    int32_t GetGained() const { return gained; }
    float GetDuration() const { return duration; }
    float GetBeatStart() const { return beatStart; }
    float GetBeatEnd() const { return beatEnd; }
    float GetPrizeTime() const { return prizeTime; }
    bool IsPrizeShown() const { return prizeShown; }
    int32_t GetPrizeValueCount() const;
    uint32_t GetPrizeValue(int32_t index) const;
    int32_t GetEffectCount() const;

    static void RegisterClass(Runtime::ClassBuilder<PrizeTrackActivity>& builder);

private:
    uint32_t StageCost(int32_t index) const { return def.AmountAt(index); }
    LinkItem Stage(int32_t index) const;
    void PlayStepEffect(int32_t index, int32_t effectId, int32_t slot, float delay, const float* offset);
    void FinishStep(PrizeStep* step);
    bool Pending(int32_t slot) const;
    void SetPending(int32_t slot, bool value);

    int32_t state = 0;
    Window88Entry* entry = nullptr;
    ActivityDef def{};
    LinkRow link{};
    LinkRow prizeRow{};
    System::DateTime startTime{};
    System::DateTime endTime{};
    bool closed = false;
    uint32_t prizeValues[kStageCount] = {};
    int32_t prizeValueCount = 0;
    System::ArrayOf<System::Object*>* effects = nullptr;
    int32_t effectCount = 0;
    System::ArrayOf<PrizeStep*>* steps = nullptr;
    int32_t stepCount = 0;
    bool pending[kLastMarker + 1] = {};
    bool running = false;
    uint16_t target = kFirstMarker;
    uint16_t current = kFirstMarker;
    uint8_t variant = 0;
    uint8_t stageIndex = 0;
    int32_t shownStage = 0;
    bool allDone = false;
    int32_t balanceBefore = 0;
    int32_t gained = 0;
    int32_t tier = 0;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float stepTimer = 0.0f;
    float prizeTime = 0.0f;
    bool prizeShown = false;
    float beatStart = 0.0f;
    float beatEnd = 0.0f;
    bool beatStarted = false;
    bool beatDone = false;
    float beatTimer = 0.0f;
    bool beatArmed = false;

    static inline PrizeTrackHooks s_Hooks{};
    static inline int32_t (*s_VariantDraw)() = nullptr;
};
