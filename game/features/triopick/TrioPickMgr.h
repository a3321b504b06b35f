// TrioPickMgr: the trio pick of window 130, a plain singleton. The server rolls three candidates
// (other players, or the player's own data), the window rolls its three slots over them, the
// player picks one. A pick costs an attempt: the free ones first, then the paid ones; while the
// server's cooldown runs the pick button offers its reset instead.
// - Requests: Roll (15/21: 0), RollAgain (15/21: 1), SendPick (15/22: the selected index, 255
//   above 3), SendExtra (15/23), RequestHistory (5/51, the history emptied first) and
//   RequestHistoryDetail (5/52: the id); each marks the connection busy.
// - OnCandidatesMessage reads a 15/21 reply (a count, then per candidate slot, level, entry id,
//   grade, power, experience and a fixed name of kNameLength code units), OnPickMessage a 15/22
//   reply (result 2: slot, level, power, experience, then text 21139; other results nothing). Both
//   clear the busy mark; a body that ends inside a record stops before it. The group-15 handlers
//   (Group15Handlers::Register) store them at 15/21 and 15/22.
// - A candidate whose level, entry id and power are all 0 is the player's own data (row 0's level,
//   entry id and grade byte, the lineup's power, text 21171 as the name). Each candidate's
//   experience is turned into the level it reaches from level 1 on the level table.
// - The roll: BeginRoll refuses while a roll runs (state 1), else state 1; the third finished slot
//   makes it 2 (rolled) and window 130 shows the selected index. Roll and RollAgain set it to 0.
//   A 15/21 reply while window 130 shows starts the roll routine (TrioRollRoutine), whose slot
//   routines wait on window 130's animation of each slot.
// - OnHistoryMessage reads the 5/51 reply (a count, then per entry an id, a kind and two 16-byte
//   sub-records) into the history list; it clears the busy mark and stops before a cut entry.
// - RequestState asks the player variables for the counters 32 (free attempts) and 33 (paid ones)
//   and value 65 (the own experience), and the prices of actions 82 (a paid pick) and 83 (the
//   cooldown reset). RequestTimeValue asks for double 7, the cooldown end (OnTimeValue).
// - The pick button: while the cooldown runs the reset dialog (confirmed: action 83, or the
//   no-currency dialog when the currency is below its price); else a free attempt sends the pick;
//   else a paid one asks first, with the tickets (items of kind 173 whose first use value is 2) or
//   for the currency (confirmed: action 82 carrying the pick's body, or the no-currency dialog,
//   whose confirmation opens window 78); else text 21345.
// Block 5 of the game's features. Main thread.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

struct DoubleVarEntry;
struct Packet;
struct PairVarEntry;
struct ShortVarEntry;

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}

// What the trio pick shows on window 130: a slot's candidate, the chosen slot, the free attempts'
// text, the player's own experience, and a slot brought to its candidate, for which the window
// hands back the routine to wait for in `wait` (left null: nothing to wait for). The window hears
// the changes from when it is made until it is destroyed and acts on them while the UI manager
// holds it under its id.
enum class TrioPickStep : uint8_t
{
    UpdateSlot,
    ShowSelected,
    FreeAttemptText,
    OwnExperience,
    AnimateSlot,
};

struct TrioPickChange
{
    TrioPickStep step = TrioPickStep::UpdateSlot;
    // The slot (UpdateSlot, AnimateSlot), the selected index (ShowSelected) or the own level.
    int32_t index = 0;
    System::String* name = nullptr;
    // The candidate's power, or the own experience's value.
    uint32_t power = 0;
    int32_t experienceLevel = 0;
    uint16_t characterId = 0;
    uint8_t outfit = 0;
    System::Object* wait = nullptr;
};

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One candidate of a 15/21 reply, read whole by the record reader in this field order (the name a
// fixed text of TrioPickMgr::kNameLength code units, cleaned after reading).
struct TrioCandidate
{
    uint8_t slot;
    uint16_t level;
    uint16_t entryId;
    uint8_t grade;
    uint32_t power;
    uint32_t experience;
    // Kept by the manager per slot (GetCandidate fills it in).
    System::String* name;

    static void RegisterClass(Runtime::ClassBuilder<TrioCandidate>& builder);
};

// One entry of the history panel (5/51): the entry's id and kind with its two 16-byte
// sub-records, kept as they were read (records: 32 bytes, the first sub-record then the second).
struct TrioHistoryEntry
{
    int32_t id;
    uint8_t kind;
    System::ArrayOf<uint8_t>* records;

    bool Equals(const TrioHistoryEntry& other) const
    {
        return id == other.id && kind == other.kind && records == other.records;
    }
    int32_t GetHashCode() const { return id; }
    static void RegisterClass(Runtime::ClassBuilder<TrioHistoryEntry>& builder);
};

class TrioPickMgr final : public Singleton<TrioPickMgr>
{
public:
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kRollSubtype = 21;
    static constexpr uint8_t kPickSubtype = 22;
    static constexpr uint8_t kExtraSubtype = 23;
    static constexpr uint8_t kHistoryGroup = 5;
    static constexpr uint8_t kHistorySubtype = 51;
    static constexpr uint8_t kHistoryDetailSubtype = 52;
    static constexpr int32_t kSlotCount = 3;
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kCandidateWireSize = 1 + 2 + 2 + 1 + 4 + 4 + 2 * kNameLength;
    static constexpr int32_t kHistoryRecordSize = 16;
    static constexpr int32_t kHistoryWireSize = 4 + 1 + 2 * kHistoryRecordSize;
    // Server double 7: the cooldown end.
    static constexpr uint8_t kCooldownValue = 7;
    // The roll waits this long before the slots start.
    static constexpr float kRollDelaySeconds = 0.2f;
    static constexpr uint32_t kOwnNameText = 21171;
    static constexpr uint32_t kPickResultText = 21139;
    static constexpr uint32_t kNoAttemptText = 21345;
    static constexpr uint32_t kFreeAttemptText = 21333;
    static constexpr uint32_t kFreeAttemptCountText = 20146;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kResetTitleText = 21342;
    static constexpr uint32_t kResetText = 21343;
    static constexpr uint32_t kPaidTitleText = 20496;
    static constexpr uint32_t kTicketText = 21340;
    static constexpr uint32_t kCurrencyText = 21341;
    static constexpr uint32_t kNoCurrencyTitleText = 28098;
    static constexpr uint32_t kNoCurrencyText = 28002;
    static constexpr uint32_t kButtonText = 20001;
    static constexpr uint32_t kPickCaptionText = 21005;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kShopWindow = 78;
    static constexpr int32_t kPickAction = 82;
    static constexpr int32_t kResetAction = 83;
    static constexpr int32_t kAction58 = 58;
    static constexpr uint8_t kTicketKind = 173;
    static constexpr uint16_t kTicketUse = 2;
    static constexpr uint8_t kOwnValue = 65;
    static constexpr uint8_t kFreeCounter = 32;
    static constexpr uint8_t kPaidCounter = 33;
    // Where the grade sits in an owned entry row's wire form.
    static constexpr int32_t kGradeOffset = 12;

    enum : uint8_t
    {
        kIdle = 0,
        kRolling = 1,
        kRolled = 2,
    };

    // What the pick button did.
    enum class PickChoice : uint8_t
    {
        ResetDialog,
        FreePick,
        PaidPick,
        NoAttempts,
    };

    TrioPickMgr() {}

    // Requests.
    void Roll() { SendRoll(0); }
    void RollAgain() { SendRoll(1); }
    void SendPick();
    void SendExtra();
    void RequestHistory();
    void RequestHistoryDetail(uint32_t id);

    // Replies (15/21, 15/22 and the history's 5/51).
    static void OnCandidatesMessage(Packet& packet);
    static void OnPickMessage(Packet& packet);
    static void OnHistoryMessage(Packet& packet);

    void AddHistory(const TrioHistoryEntry& entry);
    int32_t GetHistoryCount() const;
    // A zeroed entry out of range.
    TrioHistoryEntry GetHistory(int32_t index) const;

    void SetCandidate(TrioCandidate record);
    void UpdateCandidate(uint8_t slot, uint16_t level, uint32_t power, uint32_t experience);
    // Zeroed past the slots.
    TrioCandidate GetCandidate(int32_t slot) const;
    int32_t GetExperienceLevel(int32_t slot) const;

    // The roll: false (nothing changes) while one runs.
    bool BeginRoll();
    // The roll over the slots (TrioRollRoutine), started by the 15/21 reply while window 130 shows,
    // and the routine of one slot (TrioSlotRoutine).
    System::Collections::IEnumerator* CreateRollRoutine();
    System::Collections::IEnumerator* CreateSlotRoutine(int32_t slot);
    void OnSlotFinished();
    void ResetRoll();
    uint8_t GetState() const { return state; }
    bool IsIdle() const { return state != kRolling; }
    uint8_t GetFinishedSlots() const { return finishedSlots; }

    // The server's byte pair of a counter (32 free attempts, 33 paid ones: used, then max).
    void OnCounter(uint8_t index, uint8_t used, uint8_t max);
    // Server value 65: the player's own experience.
    void OnValue65(uint32_t value);
    // Asks the player variables for double 7 (the cooldown end); OnTimeValues keeps it.
    void RequestTimeValue();
    void OnTimeValues(bool ok, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* values);
    void OnTimeValue(double cooldownEnd) { timeValue = cooldownEnd; }
    double GetTimeValue() const { return timeValue; }
    // Set by window 130 while the cooldown end lies ahead.
    void SetCooldownActive(bool active) { cooldownActive = active ? 1 : 0; }
    bool IsCooldownActive() const { return cooldownActive != 0; }
    int32_t GetOwnExperienceLevel() const { return ownLevel; }
    System::String* FreeAttemptsText() const;

    PickChoice OnPickButton();
    void RequestState();
    void OnCounters(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* counters);
    void OnValues(bool ok, System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>* values);
    void OnPrices(bool ok, System::ArrayOf<int32_t>* ids);
    uint32_t GetPrice(int32_t action) const { return action == kPickAction ? price82 : action == kResetAction ? price83 : 0; }
    static uint32_t CountTickets();
    void PickWithCurrency();
    void ResetWithCurrency();
    void OnPerformed82(bool ok, int32_t actionId);
    void OnPerformed83(bool ok, int32_t actionId);
    // A successful perform of action 58 asks for its price again.
    void OnPerformed58(bool ok, int32_t actionId);
    // The dialogs' confirmations.
    void OnResetConfirmed(System::Object*, int32_t) { ResetWithCurrency(); }
    void OnCurrencyConfirmed(System::Object*, int32_t) { PickWithCurrency(); }
    void OnTicketConfirmed(System::Object*, int32_t) { SendPick(); }
    void OnNoCurrencyConfirmed(System::Object*, int32_t);
    void SetSelected(uint8_t index) { selected = index; }
    uint8_t GetSelected() const { return selected; }

    static constexpr int32_t kWindowId = 130;
    // The change events window 130 hears.
    static HubChannel<TrioPickChange*>& Changes();

    void OnInit();
    static void RegisterClass(Runtime::ClassBuilder<TrioPickMgr>& builder);

private:
    void SendRoll(int32_t again);
    void WritePick() const;
    void ShowNoCurrencyDialog();
    void RequestPrice(int32_t action);
    System::String*& NameOf(int32_t slot) { return slot == 0 ? name0 : slot == 1 ? name1 : name2; }
    System::String* NameAt(int32_t slot) const { return slot == 0 ? name0 : slot == 1 ? name1 : name2; }

    System::String* name0 = nullptr;
    System::String* name1 = nullptr;
    System::String* name2 = nullptr;
    TrioCandidate candidates[kSlotCount] = {};
    int32_t experienceLevels[kSlotCount] = {};
    uint8_t freeUsed = 0;
    uint8_t freeMax = 0;
    uint8_t paidUsed = 0;
    uint8_t paidMax = 0;
    double timeValue = 0;
    int32_t ownLevel = 0;
    uint32_t ownValue = 0;
    uint8_t finishedSlots = 0;
    uint8_t state = kIdle;
    uint8_t selected = 0;
    uint8_t cooldownActive = 0;
    uint32_t price82 = 0;
    uint32_t price83 = 0;
    System::Collections::Generic::List<TrioHistoryEntry>* history = nullptr;
};

// The roll over the three slots: refused at once while a roll runs; else the roll's state, a
// wait of kRollDelaySeconds, the slot routines started (each its own routine), a wait frame by
// frame until the roll is no longer running, then window 130 shows the selected index.
class TrioRollRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    TrioRollRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<TrioRollRoutine>& builder);

private:
    System::Object* current = nullptr;
    int32_t state = 0;
};

// One slot of the roll: window 130's animation of the slot over a copy of its candidate (waited
// on; none without the window), then the slot counts as finished.
class TrioSlotRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    TrioSlotRoutine() {}
    explicit TrioSlotRoutine(int32_t slotIndex) : slot(slotIndex) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<TrioSlotRoutine>& builder);

private:
    System::Object* current = nullptr;
    int32_t slot = 0;
    int32_t state = 0;
};

// Registers the trio pick's classes (its manager, its records and routines) in the game's assembly;
// later calls do nothing (window 130's are its views' own: RegisterWindow130Classes).
void RegisterTrioPickClasses();
