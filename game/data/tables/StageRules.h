// StageRules: the chapter screens' rules over the stage, chapter-reward, chapter and item-list
// tables and the player's progress.
// - A stage exists when its id is stored; it is open when it exists and its requiredFlag is 0 or
//   set in the player's stage flags; cleared when it exists and its clearFlag is set.
// - Window 42 opens only when stage 101011 is cleared; otherwise the gate shows text 20543
//   followed directly by that stage's name in message style 7 and refuses.
// - A chapter reward is waiting when, for a chapter entry (stage 0, mode not 0, chapter 1 to 255,
//   step count value6 not 0), one of its steps 1 to n has a chapter-step record of two equal
//   bytes and a reward claim flag not set in the player's reward flags.
// - Attempts left on the stage panel: attemptLimit minus the player's use counter
//   attemptCounterId (a counter past the player's counters reads 255); 10 when attemptLimit is 0.
// - An item of a list is highlighted when the list's row holds an entry of that kind and id.
// - The two category lists are the non-zero category1 (first) or category2 (second) bytes of the
//   category rows in table order, repeats kept.
// Static; main thread. The tables must be stored (NullReferenceException otherwise).
#pragma once

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class DataMgr;
struct StageRow;

class StageRules
{
public:
    static constexpr uint32_t kGateStageId = 101011;
    static constexpr uint32_t kGateText = 20543;
    static constexpr int32_t kGateWindowId = 42;
    static constexpr int32_t kGateStyle = 7;

    static bool Exists(const DataMgr& data, uint32_t stageId);
    static bool IsOpen(const DataMgr& data, uint32_t stageId);
    static bool IsCleared(const DataMgr& data, uint32_t stageId);
    // True when window 42 may open; else the refusal tip is shown.
    static bool PassesWindow42Gate(const DataMgr& data);
    static constexpr int32_t kUnlimitedAttempts = 10;

    static bool HasUnclaimedChapterReward(const DataMgr& data);
    static int32_t AttemptsLeft(const StageRow& stage);
    static bool IsItemHighlighted(const DataMgr& data, uint16_t listId, uint8_t kind, uint16_t itemId);
    static System::Collections::Generic::List<uint8_t>* CategoryList(const DataMgr& data, bool second);
};
