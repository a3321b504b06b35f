// ChallengeMgr: the three-opponent challenge behind window 125, a plain singleton. The server
// offers three opponents at a time (15/11); a win against one is worth points that grow with the
// opponent's level past the rule table's level base and with its power against the player's
// team power. The manager keeps the opponents and the challenge counters (server-held pair
// variables 16, 27, 28, 30 and 31, short variable 50), challenges the selected slot (15/12),
// asks for a new set (15/13) and buys an extra attempt (paid action 58) or a new set of
// opponents (paid action 59) through the paid-action manager. An opponent record of level 0,
// leader 0 and power 0 stands for the player; a grade outside 1..4 shows as 1. Received slots
// above 2 are ignored. The counters' texts go to window 125 and are kept here too. When 15/11
// arrives while window 125 shows, the three cards are revealed (RevealAllRoutine) and the result
// for the selected slot shown once all three finished; the window's buttons act only while the
// reveal is done. The level base of the points is the rule table's row 4 (20 when it names 0).
// While window 125 is open the manager listens to the hub's script-flag channel (Register,
// Unregister): a flag event whose set byte is 0 shows the player's team power and the event's
// value as the count text (text 21132 when not positive) in the window. Plain singleton; main
// thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/playervars/PlayerVarMgr.h"

#include <cstdint>

struct Packet;
struct PacketReader;

namespace System::Collections
{
class IEnumerator;
}

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

struct ChallengeOpponent
{
    uint8_t Slot = 0;
    uint16_t Level = 0;
    uint16_t LeaderId = 0;
    uint8_t Grade = 0;
    uint32_t Power = 0;
    System::String* Name = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ChallengeOpponent>& builder);
};


class WindowBase;

// The change events of the challenge that window 125 (the registered one) follows.
struct ChallengeChange
{
    enum class Kind : uint8_t
    {
        // Slot slot's opponent: text (its name), first (its power), second (its points).
        Slot,
        // A script flag with set byte 0: the team power and the count text of field first.
        Power,
        // The attempts text.
        Attempts,
        // Counter 27: first.
        Counter27,
        // The progress: first of second.
        Progress,
        // The streak status: flag, text.
        Streak,
        // The special counter's text.
        SpecialCounter,
        // The opponents arrived: the cards revealed while the window shows.
        Reveal,
    };
    Kind kind;
    int32_t slot = 0;
    int32_t first = 0;
    int32_t second = 0;
    System::String* text = nullptr;
    bool flag = false;
};

class ChallengeMgr final : public Singleton<ChallengeMgr>, public IGameEventListener<ScriptFlagEvent>
{
public:
    static constexpr int32_t kWindowId = 125;
    static constexpr int32_t kSlotCount = 3;
    static constexpr uint8_t kNoSlot = 255;
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kOpponentsSubtype = 11;
    static constexpr uint8_t kChallengeSubtype = 12;
    static constexpr uint8_t kNewOpponentsSubtype = 13;
    static constexpr uint8_t kExtraAttemptAction = 58;
    static constexpr uint8_t kRefreshAction = 59;
    static constexpr uint8_t kSpecialCounterKey = 50;
    static constexpr uint8_t kTicketKind = 173;
    // The opponent name on the wire: this many UTF-16 code units, padded.
    static constexpr int32_t kNameUnits = 16;
    static constexpr uint8_t kDefaultLevelBase = 20;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kStreakLimit = 5;
    static constexpr uint16_t kPointsRuleKey = 4;

    static constexpr uint32_t kPlayerNameText = 21171;
    static constexpr uint32_t kNoCountText = 21132;
    static constexpr uint32_t kChallengeCaptionText = 21005;
    static constexpr uint32_t kUpdatedText = 21139;
    static constexpr uint32_t kAttemptsText = 21107;
    static constexpr uint32_t kAttemptsCountText = 20146;
    static constexpr uint32_t kStreakText = 20730;
    static constexpr uint32_t kStreakCountText = 20990;
    static constexpr uint32_t kStreakRefreshText = 20736;
    static constexpr uint32_t kDialogTitle = 20496;
    static constexpr uint32_t kBuyAttemptText = 20735;
    static constexpr uint32_t kUseTicketText = 20734;
    static constexpr uint32_t kConfirmLabel = 20001;
    static constexpr uint32_t kShortageTitle = 28098;
    static constexpr uint32_t kShortageText = 28002;
    static constexpr int32_t kShopWindow = 78;

    ChallengeMgr();
    void OnInit() { selectedSlot = kNoSlot; }
    // The logout: the revealed count back to 0.
    void ResetState() { revealedCount = 0; }

    // Slots above 2 ignored; the player's own slot filled in, the grade bounded, the points set.
    void StoreOpponent(ChallengeOpponent opponent);
    // Slots 3 and above ignored: level and power stored, the slot's points recomputed.
    void UpdateOpponent(uint8_t slot, uint16_t level, uint32_t power);
    // floor(floor(x + 15) * factor), x = (level - base) / base (0 when not positive), factor 1.2
    // when power / team power >= 1, 0.9 below 0.8, else 1; base = rule row 4's level base (0: 20).
    uint32_t ComputePoints(uint16_t level, uint32_t power) const;

    // The hub's script-flag channel, while window 125 is open (the remove does nothing without a
    // hub). Nothing while the window is not alive or the event's set byte is not 0.
    void Register();
    void Unregister();
    void OnRelease() { Unregister(); }
    void OnGameEvent(ScriptFlagEvent event) override { OnHubEvent(event); }
    void OnHubEvent(ScriptFlagEvent event);
    // n as decimal text when positive, else text 21132.
    static System::String* FormatCountText(int32_t n);

    // 15/11 (empty): the revealed count becomes 3.
    void RequestOpponents();
    // The challenge button: a free attempt challenges; else a ticket offers itself, else the
    // extra attempt is offered for money.
    void Challenge();
    // 15/12: the selected slot (0..2) and (its points + counter 27) modulo 256 as Int16; any
    // other slot 255 and SByte 0.
    void SendChallenge();
    void RequestNewOpponentsCheck();
    // Paid action 59 unless the money falls short (the shortage dialog then).
    void BuyOpponentRefresh();
    // Paid action 58 carrying the challenge body unless the money falls short.
    void BuyExtraAttempt();
    // Pair variables 16, 28, 27, 31, 30; short variable 50; the prices of actions 58 and 59.
    void FetchCounters();
    // The held counts of the bag's kind-173 items whose first parameter is 1.
    static uint32_t CountTickets();

    void OnCounters(bool ok, PairVarEntries* counters);
    void OnSpecialCounter(bool ok, ShortVarEntries* values);
    void OnActionsKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void OnRefreshPerformed(bool ok, int32_t actionId);
    void OnExtraAttemptPerformed(bool ok, int32_t actionId);
    void OnChallengeConfirmed(System::Object* dialog, int32_t value) { SendChallenge(); }
    void OnBuyAttemptConfirmed(System::Object* dialog, int32_t value) { BuyExtraAttempt(); }
    void OnShortageConfirmed(System::Object* dialog, int32_t value);

    // Message input: 15/11 (count, then the opponents) and 15/12 (result; 2 with slot, level,
    // power). Short bodies stop at their end: an opponent cut short is not stored.
    void OnOpponents(PacketReader& body);
    void OnChallengeReply(PacketReader& body);
    static void OnOpponentsMessage(Packet& packet);
    static void OnChallengeMessage(Packet& packet);
    static void RegisterHandlers();

    ChallengeOpponent GetOpponent(int32_t slot) const;
    uint16_t GetPoints(int32_t slot) const { return slot >= 0 && slot < kSlotCount ? points[slot] : 0; }
    bool IsRevealDone() const { return revealedCount == kSlotCount; }
    uint8_t GetRevealedCount() const { return revealedCount; }
    void SetRevealedCount(uint8_t value) { revealedCount = value; }
    // Window 125 while it is registered as its class and alive (the lookup is kept while alive).
    // Window 125 as last found (ChallengeWindow::Find keeps it); null before.
    WindowBase* GetFoundWindow() const { return window; }
    void SetFoundWindow(WindowBase* found) { window = found; }
    // Raised by the replies and the script flags; window 125 follows them.
    HubChannel<ChallengeChange>& Changes() { return changes; }
    // A new reveal of all three cards, for the routine manager.
    uint8_t GetSelectedSlot() const { return selectedSlot; }
    void SetSelectedSlot(uint8_t slot) { selectedSlot = slot; }
    uint8_t GetCounter27() const { return counter27Low; }
    uint16_t GetSpecialCounter() const { return specialCounter; }
    uint8_t GetAttemptsUsed() const { return attemptsUsed; }
    uint8_t GetAttemptsTotal() const { return attemptsTotal; }
    uint8_t GetProgressNow() const { return progressNow; }
    uint8_t GetProgressMax() const { return progressMax; }
    uint8_t GetStreak() const { return streak; }
    uint32_t GetRefreshCost() const { return refreshCost; }
    uint32_t GetExtraAttemptCost() const { return extraAttemptCost; }
    // What window 125 shows: the attempts text, the streak status (flag, text).
    System::String* GetAttemptsText() const { return attemptsText; }
    System::String* GetStreakText() const { return streakText; }
    bool GetStreakFlag() const { return streakFlag; }

    static void RegisterClass(Runtime::ClassBuilder<ChallengeMgr>& builder);

private:
    void ShowStreakStatus();
    void ShowShortageDialog();
    void WriteChallengeBody();
    static uint32_t Currency();

    System::ArrayOf<ChallengeOpponent>* opponents = nullptr;
    WindowBase* window = nullptr;
    HubChannel<ChallengeChange> changes;
    System::String* attemptsText = nullptr;
    System::String* streakText = nullptr;
    uint32_t refreshCost = 0;
    uint32_t extraAttemptCost = 0;
    uint16_t points[kSlotCount] = {};
    uint16_t specialCounter = 0;
    uint8_t attemptsUsed = 0;
    uint8_t attemptsTotal = 0;
    uint8_t counter31Low = 0;
    uint8_t counter31High = 0;
    uint8_t progressNow = 0;
    uint8_t progressMax = 0;
    uint8_t counter27Low = 0;
    uint8_t counter27High = 0;
    uint8_t counter27Copy = 0;
    uint8_t streak = 0;
    uint8_t streakHigh = 0;
    uint8_t revealedCount = 0;
    uint8_t selectedSlot = kNoSlot;
    bool streakFlag = false;
};

// Registers the challenge's classes in the game's assembly; later calls do nothing.
void RegisterChallengeClasses();
