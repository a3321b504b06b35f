// TierActivityHandlers: the handlers of activity kinds 8 to 17 of window 88, two designs over
// the activity's tier table (its link row: target, caption text, reward set, collected flag):
// - CounterTierHandler (kinds 8 to 12): the progress is one number, the high 16 bits the
//   player's counter named by the definition's amount 1, the low 16 bits the one named by
//   amount 2 (each the high half of its counter);
// - ConditionTierHandler (kinds 13 to 17): the progress is the condition (kind, type, id) of
//   the definition's amounts 0, 1 and 2, measured by Window88Mgr::EvaluateCondition.
// A tier with reward set 0 gives no row; a row's order is its tier's position in the table. A
// reached tier is collectable (state 2 for the handler) until its flag is set; once the end time
// has passed the handler reports 3. Show colours window 88's text 1 gold before publishing the
// rows; UpdateTime writes the time left into it (days, then the clock). Claim sends 15/4 {rule
// key, 1, tier position}. One object per kind slot; main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/features/activities/IActivityHandler.h"
#include "game/features/activities/Window88Mgr.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class TierActivityHandler : public IActivityHandler
{
public:
    static constexpr uint8_t kClaimByte = 1;
    static constexpr int32_t kMaxTiers = 31;

    int32_t GetState() override { return state; }
    void SetEntry(Window88Entry* value) override;
    void Show() override;
    void Deactivate() override {}
    void UpdateTime() override;
    // The row at the index of the list last published (sorted); nothing outside it.
    void Claim(int32_t index);

    int32_t GetRowCount() const { return rowCount; }
    Window88Entry* GetEntry() const { return entry; }
    ActivityWindowRow GetRow(int32_t index) const;
    bool IsExpired() const { return expired; }

    static void RegisterClass(Runtime::ClassBuilder<TierActivityHandler>& builder);

protected:
    TierActivityHandler() {}

    struct Progress
    {
        // The row's progress text and whether its tier is reached.
        System::String* (*text)(const TierActivityHandler& self, const LinkItem& tier);
        bool (*reached)(const TierActivityHandler& self, const LinkItem& tier);
    };
    void BuildRows(const Progress& progress);
    void CheckExpiry();
    // Tells the loaded window 88 a tier page is shown (its heading in the tier pages' colour).
    static void ColourHeading();

    int32_t state = 0;
    Window88Entry* entry = nullptr;
    ActivityDef rule{};
    LinkRow tiers{};
    System::DateTime endTime{};
    bool expired = false;
    // The server second the heading's time left was last written for (-1: none since the show).
    int64_t shownSecond = -1;
    System::ArrayOf<ActivityWindowRow>* rows = nullptr;
    int32_t rowCount = 0;
    // The measured progress of the current refresh.
    int64_t progressValue = 0;
    ProgressHolder* holder = nullptr;
};

class CounterTierHandler final : public TierActivityHandler
{
public:
    CounterTierHandler() {}
    void Refresh() override;
    // The combined counter value (counter a high, counter b low).
    static int32_t CombineCounters(uint32_t counterA, uint32_t counterB);
};

class ConditionTierHandler final : public TierActivityHandler
{
public:
    ConditionTierHandler() {}
    void Refresh() override;
};

// Installs the handler factories of kinds 8 to 17 and registers the classes; later calls do
// nothing.
void RegisterTierHandlerClasses();
