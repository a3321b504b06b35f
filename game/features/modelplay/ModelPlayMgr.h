// ModelPlayMgr: window 110's model play, a plain singleton over the tap game (TapEventMgr): the
// state record the server sent (null before one arrived) with the player's option flag (on: the
// game taps by itself, the play's hints stay hidden and a tap on the model plays nothing), the
// stored result, the two counts, the rule lines and the reward mark; the thresholds are the tap
// game's goals (the last one's score is the play's maximum). StartPlay starts the game (automatic
// while the option is on); each tap steps it. The window is told what the game does (InstallView):
// the seconds left, the outcome banners (back to none after 3 seconds), and per step one action of
// the model (the plain step action 1, the double step action 2, outcome 1 action 3, outcome 2
// action 4) and, from half the maximum on, the progress. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System
class ModelPreview;

// What the model play shows on window 110: the whole window, the taps' progress, the countdown,
// the result, the stage, an action's marker, the start's answer and a step of the game (the
// action its preview's model plays, and the progress from half the maximum on). The window hears
// the changes from when it is made until it is destroyed and acts on them while the UI manager
// holds it under its id.
enum class ModelPlayStep : uint8_t
{
    Refresh,
    Countdown,
    Stage,
    Step,
    Result,
    StartAnswered,
    Marker,
};

struct ModelPlayChange
{
    ModelPlayStep step = ModelPlayStep::Refresh;
    // The seconds, the stage, the result, the marker's kind, or the step's action (1-4).
    int32_t value = 0;
    // The step's tap count, shown when showProgress; the marker's state in `active`.
    int32_t taps = 0;
    bool showProgress = false;
    bool active = false;
};

class ModelPlayState final : public System::Object
{
public:
    ModelPlayState() {}

    bool optionFlag = false;
    // The result the play's report got back (0: no reward).
    uint8_t result = 0;
    int32_t firstCount = 0;
    int32_t secondCount = 0;
    System::ArrayOf<System::String*>* ruleLines = nullptr;
    bool rewardShown = false;

    static void RegisterClass(Runtime::ClassBuilder<ModelPlayState>& builder);
};

class ModelPlayMgr final : public Singleton<ModelPlayMgr>
{
public:
    static constexpr int32_t kWindowId = 110;
    static constexpr uint16_t kEntryId = 19;

    ModelPlayMgr() {}

    ModelPlayState* GetState() const { return state; }
    void SetState(ModelPlayState* value) { state = value; }
    // The option flag of the state record; off without one.
    bool IsOptionOn() const { return state != nullptr && state->optionFlag; }
    void SetOption(bool on);

    // The change events window 110 hears.
    static HubChannel<ModelPlayChange>& Changes();
    // The window refreshes when the state record is there.
    void Refresh();
    // The play's maximum (the last threshold's score) and the last threshold's value; 0 without.
    int32_t GetMaxTaps() const;
    uint16_t GetLastThresholdValue() const;
    void StartPlay();
    void OnTap();
    // The play's result: stored, and shown by the window.
    void OnResult(uint8_t value);
    uint8_t GetResult() const { return state != nullptr ? state->result : 0; }
    // An accepted use or claim of an activity: the use of entry 19 starts the window's intro, its
    // claim carries the play's result; other entries are not the play's.
    static void OnActivityResult(bool claim, uint16_t value, uint8_t extra);

    // Tells the window what the tap game does (see above).
    static void InstallView();
    // The model action a step of the outcome plays (1 to 4).
    static int32_t ActionOfOutcome(int32_t outcome);

    static void RegisterClass(Runtime::ClassBuilder<ModelPlayMgr>& builder);

private:
    ModelPlayState* state = nullptr;
};
