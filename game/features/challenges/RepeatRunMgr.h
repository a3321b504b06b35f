// RepeatRunMgr: whether the player may run a run record once or several times, and the run
// requests of message group 6, a plain singleton. A run costs the record's cost of the refill
// counter (RefillCounterMgr); several runs at once are as many as the counter affords, at most
// 10 unless the player asked for at least what it affords (ClampRunCount). Refusals are a tip
// (prerequisites, 21479), the unlock dialog (repeat runs not yet open), the refill flow (counter
// below the cost) or the full-bag dialog (28097); a run count below the one asked for is sent
// and then told (28116). A request of 0 runs or fewer is a single run of the single-run manager
// (6/7). The run records are held here by id until the data manager keeps their table (a
// missing id is logged and counts as not unlocked). The windows keep one selected value here;
// the logout clears it. Plain singleton; main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

struct RunRecord
{
    uint32_t id = 0;
    uint8_t cost = 0;
    uint16_t gateFlag = 0;
    uint16_t flagA = 0;
    uint16_t flagB = 0;
    uint16_t flagC = 0;

    static void RegisterClass(Runtime::ClassBuilder<RunRecord>& builder);
};

// The run of a single record (6/7 with the id as UInt32); the last id sent is kept.
class SingleRunMgr final : public Singleton<SingleRunMgr>
{
public:
    static constexpr uint8_t kGroup = 6;
    static constexpr uint8_t kRunSubtype = 7;

    SingleRunMgr() {}
    void Run(uint32_t recordId);
    uint32_t GetRecordId() const { return recordId; }

    static void RegisterClass(Runtime::ClassBuilder<SingleRunMgr>& builder);

private:
    uint32_t recordId = 0;
};

// The change events of the runs and stages that windows 45 and 42 follow: visibleOnly, only a
// shown window acts (after a run or a progress change), else a registered one, shown or not.
struct StageDetailChange
{
    bool visibleOnly;
};
struct StageMapChange
{
    // true: the stage cells (after a run or a progress change, shown only); false: the strip
    // cells (registered, shown or not).
    bool stageCells;
};

class RepeatRunMgr final : public Singleton<RepeatRunMgr>
{
public:
    static constexpr uint8_t kGroup = 6;
    static constexpr uint8_t kSubSubtype = 5;
    static constexpr uint8_t kRunsSubtype = 9;
    static constexpr int32_t kAsManyAsPossible = 255;
    static constexpr int32_t kRunCap = 10;
    static constexpr int32_t kRepeatFeature = 8;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;

    static constexpr uint32_t kPrerequisiteText = 21479;
    static constexpr uint32_t kFewerRunsText = 28116;
    static constexpr uint32_t kUnlockTitle = 161509;
    static constexpr uint32_t kUnlockText = 161510;
    static constexpr uint32_t kUnlockLabel1 = 20513;
    static constexpr uint32_t kUnlockLabel2 = 21085;
    static constexpr uint32_t kFullTitle = 28097;
    static constexpr uint32_t kFullText = 38144;
    static constexpr uint32_t kFullLabel18 = 38142;
    static constexpr uint32_t kFullLabel71 = 38143;
    static constexpr int32_t kUnlockWindowA = 36;
    static constexpr int32_t kUnlockWindowB = 83;
    static constexpr int32_t kPickWindow = 18;

    RepeatRunMgr();

    int32_t GetSelected() const { return selected; }
    void SetSelected(int32_t value) { selected = value; }
    void ClearSelected() { selected = 0; }

    // The run records by id (a later record of the same id replaces the earlier one).
    void SetRecords(System::ArrayOf<RunRecord>* records);
    RunRecord GetRecord(uint32_t id) const;
    bool HasRecord(uint32_t id) const;
    bool IsUnlocked(uint32_t id) const;
    bool IsGateOpen(uint32_t id) const;
    static bool MeetsPrerequisites(const RunRecord& record);
    static bool CanRepeat(const RunRecord& record);
    static bool HasEnoughAmount(const RunRecord& record);
    // The runs to send for a request (see RepeatRunMgr.cpp); 0 when the cost is 0.
    static int32_t ClampRunCount(const RunRecord& record, int32_t requested);
    static int32_t MakeTierId(int32_t kind, int32_t group, int32_t sub, int32_t tier)
    {
        return kind * 100000 + group * 1000 + sub * 10 + tier;
    }
    static int32_t MakeGroupKey(int32_t kind, int32_t group) { return kind * 100 + group; }
    // A complete tier of a run group whose reward is not claimed: the stage rules' walk of the
    // chapter table (group kind = mode, group number = chapter); false before the table is loaded.
    static bool HasUnclaimedTier();

    // Several runs, a single run, and the check of the refill, single-run and full-bag steps
    // (true only when all pass; nothing is sent then).
    void Run(System::Object* caller, const RunRecord& record, int32_t requested);
    void RunOnce(System::Object* caller, const RunRecord& record, int32_t requested);
    bool CheckRun(System::Object* caller, const RunRecord& record, int32_t requested);
    // 6/9: id UInt32, count Byte. 6/5: id UInt32, value Byte.
    static void SendRuns(const RunRecord& record, int32_t count);
    static void SendSubRequest(uint32_t recordId, uint8_t value);

    void ShowFullDialog(System::Object* caller);
    static void GoToWindow18();
    static void GoToWindow71();
    // 2: window 83 without arguments; 1: window 36 with [0]; others nothing.
    static void GoToUnlockWindow(int32_t choice);
    void OnUnlockChoice(System::Object* dialog, int32_t choice) { GoToUnlockWindow(choice); }
    void OnFullChoice(System::Object* dialog, int32_t choice);

    // The stage windows after a run or a progress change: window 45 refreshed, then window 42's
    // stage cells, each only while registered as its class and visible (also the step of 6/3).
    // The other features' windows of the step run before window 45 and between 45 and 42
    // (windows 60 and 48, installed at start; null: none).
    static void RefreshWindows();
    static void SetOtherWindowSteps(void (*beforeDetail)(), void (*afterDetail)());
    // Reply 6/4 op 1: window 42's strip cells, while registered as its class (shown or not).
    static void RefreshStageMapList();
    // Reply 6/8 op 1: window 45, while registered as its class (shown or not).
    static void RefreshStageDetail();
    // Raised by the refreshes above; windows 45 and 42 follow them.
    HubChannel<StageDetailChange>& DetailChanges() { return detailChanges; }
    HubChannel<StageMapChange>& MapChanges() { return mapChanges; }

    static void RegisterClass(Runtime::ClassBuilder<RepeatRunMgr>& builder);

private:
    HubChannel<StageDetailChange> detailChanges;
    HubChannel<StageMapChange> mapChanges;
    // Steps 3 to 5 of a run: false after the refill flow, the single run or the full dialog.
    bool PassesRunChecks(System::Object* caller, const RunRecord& record, int32_t requested);

    System::Collections::Generic::Dictionary<uint32_t, RunRecord>* records = nullptr;
    int32_t selected = 0;
};

// Registers the run managers' and the stage windows' classes in the game's assembly; later calls
// do nothing.
void RegisterRepeatRunClasses();
// Hands the window steps of the replies 6/3, 6/4 and 6/8 to the group-6 handlers.
void InstallStageWindowSteps();
