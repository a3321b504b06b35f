// TimedEffectMgr: the player's timed effects, a plain singleton: twenty slots, each holding the
// status-effect row of its effect id and the server time at which it ends (a server-time value,
// the days since 1899-12-30 as the server clock counts them; 0 = no end). The effect list (4/116)
// fills the slots; window 7 lists the occupied ones and asks the server to remove one (4/117);
// an effect whose end has passed asks the server for the current list (4/116, empty body).
// Outside data never raises here: a slot number past the twenty, a body shorter than its count
// and an end time that is no date are skipped. Block 1 of the game's features (window 7's
// manager). Main thread.
#pragma once

#include "game/data/records/StatusEffectRow.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct Packet;
struct PacketReader;

struct TimedEffectSlot
{
    StatusEffectRow record;
    double endTime;

    bool operator==(const TimedEffectSlot&) const = default;
    bool Equals(const TimedEffectSlot& other) const { return *this == other; }
};

class TimedEffectMgr final : public Singleton<TimedEffectMgr>
{
public:
    static constexpr int32_t kSlotCount = 20;
    static constexpr int32_t kListWindowId = 7;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kListSubtype = 116;
    static constexpr uint8_t kRemoveSubtype = 117;
    static constexpr int32_t kTipStyle = 7;
    // The two removal failures' messages.
    static constexpr char kRemoveRefusedText[] = "The effect cannot be removed now.";
    static constexpr char kRemoveMissingText[] = "The effect has already ended.";

    TimedEffectMgr();

    // 4/116: byte n, then n x {byte slot, UInt16 effect id, double end time}; after the lines
    // the main actor's speed is refreshed, then the windows (RefreshWindows).
    void OnEffects(PacketReader& body);
    // 4/117 reply: byte result; 2 and 3 show their messages; every result refreshes window 7.
    void OnRemoveResult(uint8_t result);
    // 4/117: byte slot, UInt16 effect id; the id is kept as the last removed one.
    void SendRemove(uint8_t slot, uint16_t effectId);
    // The slot window 7 names for a list entry: the last slot holding the id, else the index.
    int32_t SlotForRemoval(int32_t listIndex, uint16_t effectId) const;
    // Every slot with an end time: a running one refreshes the windows, an ended one asks for the
    // current list.
    void CheckExpiry();
    // The main screen's effect icons, then window 7's list while it is shown: rebuilt, redrawn
    // and, once empty, the window hidden.
    void RefreshWindows();
    void RebuildDisplayList();
    void Reset();
    // True when an occupied slot's effect row holds 113 in one of its byte fields: interacting
    // with another actor then asks for confirmation first.
    static constexpr uint8_t kConfirmInteractionKind = 113;
    bool HasKind113() const;

    const TimedEffectSlot& GetSlot(int32_t index) const;
    System::Collections::Generic::List<TimedEffectSlot>* GetDisplayList() const { return displayList; }
    bool IsReceived() const { return received; }
    uint16_t GetLastRemovedId() const { return lastRemovedId; }

    // The main scene actor takes the player's speed again (the actors live with the world, which
    // installs this at start); with none installed, or no main actor, nothing happens.
    using MainActorRefresher = void (*)();
    static MainActorRefresher SetMainActorRefresher(MainActorRefresher refresher);
    static void RefreshMainActor();
    // Redraws the main screen's effect icons while it is loaded and active (the main screen sits
    // above the effects and installs this at start); with none installed nothing happens.
    using HudRefresher = void (*)();
    static HudRefresher SetHudRefresher(HudRefresher refresher);
    // Redraws window 7's list from the display list (the window sits above the effects and
    // installs this with its classes); with none installed the list is not redrawn.
    using ListRefresher = void (*)();
    static ListRefresher SetListRefresher(ListRefresher refresher);

    static void OnEffectsMessage(Packet& packet);
    static void OnRemoveMessage(Packet& packet);
    // Stores the two handlers in the network client's table.
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<TimedEffectMgr>& builder);

private:
    TimedEffectSlot slots[kSlotCount] = {};
    System::Collections::Generic::List<TimedEffectSlot>* displayList = nullptr;
    bool received = false;
    uint16_t lastRemovedId = 0;
};

// Registers the timed effects' classes in the game's assembly; later calls do nothing.
void RegisterTimedEffectClasses();
