// Event chains: the time-limited events of category 10 are the numbered steps of up to five
// chains (a row's kind is chain * 10 + step). EventChainStep keeps what a step shows and checks
// (level, two required player flags, its done flag); EventChain keeps its steps in the order they
// were added, its group-4 counter (pair variable 52 to 56 for chains 1 to 5, none for others) and
// answers the chain's state: the current step is the first not done (the last when all are), an
// emptied chain has no current step, a first id of 0 and is not finished. EventChainMgr, a plain
// singleton behind window 60, builds the chains when it starts from the timed event manager's
// category-10 ids (their rows of the event table) and asks for the chain counters; it builds from
// the category-10 rows it is given (BuildChains) too. It starts a
// step (5/11: the step's id), claims by id (5/12), and resets a whole chain through a paid action
// (its done flags cleared) or completes it on the server's word (5/20 result 1: every done flag
// set). A step's team-member condition looks at the members of the current formation after the
// first: condition type 1, 2 or 3 asks the member's character row for its grade, class kind or
// type kind equal to the value, any other type only a member; type 0 is never met. A step's
// reward icons are the item icons of its reward row's items. A reset or a completion raises the
// chains' change event (Changes), which the chain window (window 60) hears while it is shown.
// Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/TimedEventRecord.h"
#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

struct CharacterRow;
struct PacketReader;

namespace NuvraEngine
{
class Sprite;
}

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

class EventChainStep final : public System::Object
{
public:
    static constexpr uint8_t kChainCategory = 10;

    EventChainStep() {}
    // From an event row: a row not of category 10 gives id 0 (the step is dropped).
    static EventChainStep* FromRecord(const TimedEventRecord& record);

    System::String* GetTitle() const;
    System::String* GetDescription() const;
    System::String* GetChainText() const;
    System::String* GetHint() const;
    bool IsFlagAMet() const;
    bool IsFlagBMet() const;
    bool IsDone() const;
    // Level at least the minimum, both required flags held, not done.
    bool IsAvailable() const;
    // Some member after the first of the current formation meets the condition (type 0: false).
    bool MembersMeetCondition() const;
    // Types 1, 2, 3: the row's grade, class kind, type kind equals the value; other types: true.
    static bool CharacterMeetsCondition(const CharacterRow& row, uint8_t type, uint8_t value);
    // The item icons of the reward row's items whose id is not 0, in row order (empty without
    // the row).
    System::ArrayOf<NuvraEngine::Sprite*>* GetRewardIcons() const;

    uint32_t id = 0;
    uint8_t category = 0;
    uint8_t chainNo = 0;
    uint8_t stepNo = 0;
    uint32_t titleTextId = 0;
    uint32_t descTextId = 0;
    uint32_t chainTextId = 0;
    int32_t rewardId = 0;
    int32_t actionValue = 0;
    uint16_t value38 = 0;
    uint16_t minLevel = 0;
    uint8_t dailyLimit = 0;
    uint16_t counterKey = 0;
    uint8_t conditionType = 0;
    uint8_t conditionValue = 0;
    uint16_t requiredFlagA = 0;
    uint16_t doneFlag = 0;
    uint16_t chainDoneFlag = 0;
    uint32_t hintTextId = 0;
    uint16_t requiredFlagB = 0;
    uint8_t clientFilter = 0;

    static void RegisterClass(Runtime::ClassBuilder<EventChainStep>& builder);
};

class EventChain final : public System::Object
{
public:
    using Steps = System::Collections::Generic::List<EventChainStep*>;

    EventChain() {}
    explicit EventChain(uint8_t number);

    uint8_t GetChainNo() const { return chainNo; }
    Steps* GetSteps() const { return steps; }
    void AddStep(EventChainStep* step);
    // (c2 - c1) modulo 256.
    uint8_t GetRemaining() const { return static_cast<uint8_t>(counter[2] - counter[1]); }
    uint8_t GetCounterKey() const { return counterKey; }
    void SetCounter(uint8_t c0, uint8_t c1, uint8_t c2);
    uint8_t GetCounter(int32_t index) const { return index >= 0 && index < 3 ? counter[index] : 0; }
    uint16_t GetLastDoneFlag() const;
    uint32_t GetFirstId() const;
    uint16_t GetFirstValue38() const;
    bool IsFirstFlagBMet() const;
    System::String* GetFirstChainText() const;
    void SortSteps();
    void ClearDoneFlags();
    void SetDoneFlags();
    void FetchCounter();
    void OnCounter(bool ok, PairVarEntries* values);
    bool IsFinished() const;
    bool AnyAvailable() const;
    EventChainStep* FindStep(uint8_t stepNumber) const;
    EventChainStep* GetCurrentStep() const;

    static uint8_t CounterKeyOf(uint8_t chainNumber);
    static void RegisterClass(Runtime::ClassBuilder<EventChain>& builder);

private:
    Steps* steps = nullptr;
    uint8_t chainNo = 0;
    uint8_t counterKey = 0;
    uint8_t counter[3] = {};
};

// The change event of the chains: a chain reset or completed.
struct EventChainChange
{
};

class EventChainMgr final : public Singleton<EventChainMgr>
{
public:
    static constexpr uint8_t kGroup = 5;
    static constexpr uint8_t kStartSubtype = 11;
    static constexpr uint8_t kClaimSubtype = 12;
    static constexpr uint8_t kDoneSubtype = 20;
    static constexpr uint32_t kResetTitle = 28127;
    static constexpr uint32_t kResetText = 28128;
    static constexpr uint32_t kResetCancelLabel = 20002;
    static constexpr uint32_t kResetConfirmLabel = 21557;
    static constexpr int32_t kDialogStyle = 4;

    using Chains = System::Collections::Generic::Dictionary<uint16_t, EventChain*>;

    EventChainMgr();

    // The singleton's start: the chains of the timed event manager's category-10 ids, then the
    // chain counters asked for.
    void OnInit();
    // The chains from the category-10 rows in list order; rows of other categories are dropped.
    void BuildChains(System::ArrayOf<TimedEventRecord>* categoryTenRows);
    Chains* GetChains() const { return chains; }
    EventChain* GetChain(uint16_t number) const;
    // Pair variables 52 to 56; every chain the answer names takes its value.
    void FetchCounters();
    void OnCounters(bool ok, PairVarEntries* values);
    bool AnyChainAvailable() const;
    bool HasPendingStepAction() const;
    void StartCurrentStep();
    void StartStep(const EventChainStep* step);
    static void Claim(uint32_t id);
    uint8_t GetCurrentChainNo() const { return currentChainNo; }
    uint8_t GetCurrentStepNo() const { return currentStepNo; }

    void AskReset(int32_t actionId, uint16_t argument);
    void OnResetActionKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void ConfirmReset(System::Object* dialog, int32_t argument);
    void OnResetPerformed(bool ok, int32_t actionId);
    // The body of 5/20: result 1 and a chain number complete that chain.
    void OnChainDone(PacketReader& body);

    HubChannel<EventChainChange>& Changes() { return changes; }

    static void RegisterClass(Runtime::ClassBuilder<EventChainMgr>& builder);

private:
    HubChannel<EventChainChange> changes;
    Chains* chains = nullptr;
    int32_t resetActionId = 0;
    uint16_t pendingArgument = 0;
    uint8_t currentChainNo = 0;
    uint8_t currentStepNo = 0;
};

// Registers the event chains' classes in the game's assembly; later calls do nothing.
void RegisterEventChainClasses();
