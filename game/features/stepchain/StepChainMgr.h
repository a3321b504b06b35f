// StepChainMgr: the chain of numbered steps windows 77 and 78 present, a plain singleton. The
// steps come from the step table (rows of the client's edition marked 1, by order key, one per
// step key); the player's place in the chain from a progress entry of the activity cache (its
// value 0 names the player counter whose high 16 bits are the current step, its value 2 is the
// step count) and the steps' conditions from player flags and the server-held pair and double
// variables. It builds the current step's title, count text and four rewards from the chain's
// tier rows (the chain record's entry at the current step names the step record and the step
// number; the step record's entries 10-13 are the rewards, entry 5 the title and count), the
// list of every step with its state, and the two main-screen badge objects. A step count of 0
// counts as finished. A progress entry (and its variables) answered while window 78 is shown
// refreshes the window. The server switches the alternative mode (11/1) and its grants for the
// chain (3/100 kind 29) refresh window 77 while it is shown. Windows 77, 78 and the main screen
// are installed by their windows while they are loaded; without them their refreshes are
// skipped. The first main-screen object needs feature 9 open for the player (its bit in the
// player's feature flags). Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <cstdint>

class ActivityEntry;
class StepRow;
class TableFileLoad;
class StepTable;
struct PairVarEntry;
struct DoubleVarEntry;
struct Packet;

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

struct StepReward
{
    uint16_t iconKey;
    System::String* text;
    uint16_t amount;
    int32_t flags;
};

struct StepChainDisplay
{
    static constexpr int32_t kRewardCount = 4;
    System::String* title;
    System::String* countText;
    uint16_t stepNumber;
    uint8_t value;
    StepReward rewards[kRewardCount];
};

class StepListRow final : public System::Object
{
public:
    StepListRow() {}

    uint16_t stepId = 0;
    uint16_t orderKey = 0;
    System::String* title = nullptr;
    System::String* description = nullptr;
    System::String* extraText = nullptr;
    int32_t extraValue = 0;
    uint16_t value = 0;
    uint8_t state = 0;
    int32_t flags = 0;

    static void RegisterClass(Runtime::ClassBuilder<StepListRow>& builder);
};

// Windows 77 and 78 and the main screen's two chain objects as the manager drives them.
class StepChainView
{
public:
    virtual ~StepChainView() = default;
    virtual bool IsWindow77Shown() = 0;
    virtual void RefreshWindow77() = 0;
    virtual bool IsWindow78Shown() = 0;
    virtual void RefreshWindow78() = 0;
    virtual void RefreshWindow78Page() = 0;
    // The main screen (window 2) is shown.
    virtual bool IsMainScreenShown() = 0;
    virtual void SetMainScreenObjects(bool firstActive, bool secondActive) = 0;
};

class StepChainMgr final : public Singleton<StepChainMgr>
{
public:
    static constexpr int32_t kWindow77 = 77;
    static constexpr int32_t kWindow78 = 78;
    static constexpr int32_t kEdition = 4;
    // The player flag without which the chain is never loaded.
    static constexpr int32_t kChainFlag = 1996;
    // The feature whose openness lights the first main-screen object.
    static constexpr int32_t kFeature = 9;
    static constexpr uint16_t kNoIcon = 65535;
    static constexpr int32_t kUnavailableStyle = 7;

    StepChainMgr();

    // Stores the flag, then shows (flag set) or opens (flag 0) window 78.
    void SetWindow78Shown(int32_t flag);
    int32_t GetWindow78Flag() const { return window78Flag; }
    // The same for window 77, storing nothing.
    static void OpenWindow77(int32_t flag);
    static int32_t GetEdition() { return kEdition; }

    // The step rows the chain is built from (null: none). The progress entry and the chain
    // record come from feature setting record 17 (FeatureSettingTables), read at each request.
    void SetStepTable(StepTable* table) { stepTable = table; }
    StepTable* GetStepTable() const { return stepTable; }
    // The step table's file of the table bundle, read at start-up by TableLoad's load (StepTable's
    // file form) into a new step table; a refused file is logged and leaves the table as it was.
    static constexpr const char* kTableName = "ChainStepTable";
    static TableFileLoad* TableLoad();
    static constexpr uint16_t kChainSettingId = 17;

    bool IsAltMode() const { return altMode; }
    int32_t GetListRowCount() const;
    uint16_t GetEntryId() const { return entryId; }
    bool IsAtFirstStep() const { return currentStep == 0; }
    System::String* GetDisplayTitle() const { return display.title; }
    const StepChainDisplay& GetDisplay() const { return display; }
    bool IsFinished() const { return currentStep >= stepCount; }
    bool IsInProgress() const { return currentStep < stepCount; }
    int32_t GetCurrentStep() const { return currentStep; }
    int32_t GetStepCount() const { return stepCount; }
    uint8_t GetEntryByte() const { return entryByte; }
    bool IsLoaded() const { return loaded; }
    bool TryGetListRow(int32_t index, StepListRow*& row) const;
    int32_t GetStepRowCount() const;

    static void ShowUnavailableTip();
    static void RefreshWindow78(void (*routine)(StepChainMgr* mgr));
    static void RefreshWindow78Page();
    void OnWindow77Event();

    // Network entries: 11/1 (mode), 4/100 (after the counter is stored).
    void SetAltMode(bool mode);
    // 11/1's body (read by the notice groups' handler, which then opens the server's activity
    // page): the alternative mode is the second byte (not 0: on); a shorter body changes nothing.
    static void OnModeMessage(Packet& packet);
    void OnCounterChanged();
    void Reset();

    void EnsureLoaded();
    void LoadSteps();
    void CollectVarIds();
    void RequestProgressEntry();
    void OnProgressEntry(bool ok, ActivityEntry* entry);
    void RefreshFromServer();
    void Rebuild();
    void BuildCurrentStepDisplay();
    void RebuildList();
    void BuildList();
    void BuildListAltMode();
    void UpdateMainScreenBadge();

    uint16_t FindRewardIcon(int32_t value) const;
    static System::String* FormatCountText(int32_t n);
    System::String* DescribeStep(const StepRow* step, bool last) const;
    uint8_t GetStepState(const StepRow* step, bool last) const;
    bool IsStepConditionMet(const StepRow* step) const;
    bool IsStepValueReached(const StepRow* step) const;

    // Installed by the windows while they are loaded (null: none).
    static void SetView(StepChainView* view) { s_View = view; }

    static void RegisterClass(Runtime::ClassBuilder<StepChainMgr>& builder);

private:
    static bool ReadTableFile(int32_t table, const uint8_t* bytes, size_t length);
    void RequestVariables(bool refresh);
    void OnDoubleVars(bool ok, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* vars);
    void OnPairVars(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* vars);
    void OnPairVarsForRefresh(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* vars);
    void OnDoubleVarsForRefresh(bool ok, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* vars);
    // Rebuild, then window 78's refresh while it is shown (its list was filled as it showed).
    void RebuildAndShow();
    StepListRow* MakeRow(const StepRow* step, bool last, bool described) const;
    void StoreList(System::Collections::Generic::Dictionary<uint16_t, StepListRow*>* built);

    StepChainDisplay display{};
    uint8_t entryByte = 0;
    System::Collections::Generic::Dictionary<uint16_t, StepRow*>* steps = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* pairVars = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* doubleVars = nullptr;
    System::Collections::Generic::Dictionary<uint16_t, StepListRow*>* listRows = nullptr;
    System::Collections::Generic::List<uint8_t>* pairVarIds = nullptr;
    System::Collections::Generic::List<uint8_t>* doubleVarIds = nullptr;
    System::Collections::Generic::List<StepListRow*>* listView = nullptr;
    bool hasSetting = false;
    uint16_t settingEntryId = 0;
    uint16_t settingChainId = 0;
    uint16_t entryId = 0;
    uint16_t chainId = 0;
    StepTable* stepTable = nullptr;
    int32_t window78Flag = 0;
    int32_t currentStep = 0;
    int32_t stepCount = 0;
    bool altMode = false;
    bool loaded = false;

    static inline StepChainView* s_View = nullptr;
};

// Registers the step chain's classes in the game's assembly; later calls do nothing.
void RegisterStepChainClasses();
