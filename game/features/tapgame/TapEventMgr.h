// The tap game event (feature entry 19): the player taps to drive a counter to the goal within
// 30 seconds, with random effects past half the goal and an optional automatic mode.
// TapEventMgr, a plain singleton, keeps the goal steps (the last one is the game's goal) and
// owns the one TapGameState, which runs one game at a time with three routines (the countdown,
// the automatic taps, the effect timer) and reports the score in message 15/4. Built so far: the
// goals as the entry's goal array gives them, the game with its routines and its report, and the
// view window 110 installs (TapGameView); loading the entry from the feature-entry cache and its
// daily time windows come with the feature-entry cache. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

template <class T>
class WeightedPicker;

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct TapGoal
{
    int32_t score;
    uint16_t value;

    bool Equals(const TapGoal& other) const { return score == other.score && value == other.value; }
    static void RegisterClass(Runtime::ClassBuilder<TapGoal>& builder);
};

// What window 110 shows of a game (installed by the window's feature; none: nothing shown): the
// seconds left once a second, the effect an outcome timer shows (0 when it ends), and each step
// with the outcome that ruled it and the counter after it.
struct TapGameView
{
    void (*countdown)(int32_t secondsLeft) = nullptr;
    void (*effect)(int32_t outcome) = nullptr;
    void (*step)(int32_t outcome, uint8_t counter) = nullptr;
};

class TapGameState final : public System::Object
{
public:
    static constexpr int32_t kSeconds = 30;
    static constexpr int32_t kWarningSeconds = 10;
    static constexpr int32_t kWarningSound = 1051;
    static constexpr float kAutoTapSeconds = 0.5f;
    static constexpr float kEffectSeconds = 3.0f;
    static constexpr uint16_t kEntryId = 19;

    // The effect table: none (55 of 99 draws), 3, 2 and 1 (15 each), in this order.
    TapGameState();

    // Nothing while a game runs; else counter 0, running, the countdown and (automatic mode) the
    // automatic taps start.
    void Start();
    // One tap (see TapEventMgr.cpp): past half the goal an effect may be drawn; effect 3 adds 2,
    // no effect 1, effects 1 and 2 nothing; reaching the goal finishes.
    void Step();
    // Stops the game and sends 15/4: 19, then the goal's score in automatic mode, else the
    // counter (sent also when no game ran).
    void Finish();
    void OnEventClosed() {}

    uint8_t GetCounter() const { return counter; }
    int32_t GetOutcome() const { return outcome; }
    bool IsRunning() const { return running; }
    bool GetAutoPlay() const { return autoPlay; }
    void SetAutoPlay(bool value) { autoPlay = value; }
    // The outcome the effect draw takes; the effect timer sets it back to 0.
    void SetOutcome(int32_t value) { outcome = value; }
    WeightedPicker<int32_t>* GetOutcomes() const { return outcomes; }

    static void RegisterClass(Runtime::ClassBuilder<TapGameState>& builder);

private:
    WeightedPicker<int32_t>* outcomes = nullptr;
    int32_t outcome = 0;
    uint8_t counter = 0;
    bool running = false;
    bool autoPlay = false;
};

class TapEventMgr final : public Singleton<TapEventMgr>
{
public:
    TapEventMgr();

    TapGameState* GetGame() const { return game; }
    static void SetView(const TapGameView& view);
    // The goal steps from the entry's goal array, in order: elements of value 0 are skipped.
    void SetGoals(const TapGoal* goals, int32_t count);
    int32_t GetGoalCount() const;
    // Score and value of the last goal; 0 without goals.
    int32_t GetGoalScore() const;
    uint16_t GetGoalValue() const;
    // The game's reset of all managers: automatic mode off.
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<TapEventMgr>& builder);

private:
    TapGameState* game = nullptr;
    System::Collections::Generic::List<TapGoal>* goals = nullptr;
};

// The game's three routines, explicit state machines over the engine's waits.
class TapCountdownRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit TapCountdownRoutine(TapGameState* state = nullptr) : game(state) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}
    int32_t GetSecondsLeft() const { return secondsLeft; }
    static void RegisterClass(Runtime::ClassBuilder<TapCountdownRoutine>& builder);

private:
    TapGameState* game = nullptr;
    int32_t secondsLeft = 0;
    int32_t step = 0;
    System::Object* current = nullptr;
};

class TapAutoRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit TapAutoRoutine(TapGameState* state = nullptr) : game(state) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}
    static void RegisterClass(Runtime::ClassBuilder<TapAutoRoutine>& builder);

private:
    TapGameState* game = nullptr;
    System::Object* current = nullptr;
};

class TapEffectRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit TapEffectRoutine(TapGameState* state = nullptr) : game(state) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}
    static void RegisterClass(Runtime::ClassBuilder<TapEffectRoutine>& builder);

private:
    TapGameState* game = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};

// Registers the tap game's classes in the game's assembly; later calls do nothing.
void RegisterTapEventClasses();
