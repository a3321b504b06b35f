// Window88Mgr: the activity manager of window 88, a plain singleton (the window's own activity
// manager; ActivityMgr is the group-15 entry cache it asks). Activity kinds 1 to 18 each get one
// Window88Entry when the activity table enables them and are served by one IActivityHandler
// (made by the factory the kind's feature installs, lazily when its slot is empty).
//
// The build (StartBuild, started by every login) waits one frame, makes the entries from the
// activity table (a later row of a kind replaces the earlier), asks the entry cache for each
// entry's detail and, once every answer is in, sorts the tabs and opens window 88 when OpenAt
// asked for it. A detail that fails, is inactive (no definition row) or answers an entry that
// is gone is counted but changes nothing. The tab list, the two row lists of the window (the
// reward rows and the options) with the row click callback, the remote value of 15/101 that
// condition kind 10 compares against, and the forwarding of refreshes to the window (through
// the view hooks window 88 installs) are kept here. Main thread only.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/RewardEntry.h"
#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include <cstdint>

class IActivityHandler;
class Window88Entry;
class PrizeTrackActivity;
class FundActivity;
class LevelPackActivity;
class ValueRewardActivity;
struct PackOfferPage;
class DualRewardActivity;
class ActivityEntry;
struct ActivityRow;

namespace NuvraEngine
{
class Transform;
}

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections
{
class IEnumerator;
namespace Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Generic
} // namespace Collections
} // namespace System

// One reward row of window 88's first list. A reward kind of 0 is an empty slot; state 0 target
// not met, 1 ready to collect, 2 collected.
struct ActivityWindowRow
{
    static constexpr int32_t kRewardCount = 4;

    uint8_t order;
    RewardEntry rewards[kRewardCount];
    System::String* title;
    System::String* secondText;
    System::String* thirdText;
    uint8_t state;

    static void RegisterClass(Runtime::ClassBuilder<ActivityWindowRow>& builder);
};

// One line of window 88's option list: a value kept for the handler, the look (0 normal, 1
// disabled) and the label.
struct ActivityOption
{
    int32_t value;
    int32_t look;
    System::String* label;

    static void RegisterClass(Runtime::ClassBuilder<ActivityOption>& builder);
};

// What window 88 installs so the manager can drive it; a null hook does nothing. Lists: 0 the
// reward rows, 1 the options.
struct Window88View
{
    bool (*isVisible)() = nullptr;
    void (*setListCount)(int32_t list, int32_t first, int32_t count) = nullptr;
    void (*refreshList)(int32_t list) = nullptr;
    void (*refreshTabs)() = nullptr;
    // Selects the tab (when it differs) and refreshes it whole.
    void (*showTab)(uint8_t kind) = nullptr;
    // Opens window 88 with its initial tab (0: none).
    void (*open)(uint8_t initialTab) = nullptr;
    // The main screen's activity notice on or off.
    void (*setNotice)(bool on) = nullptr;
    // Window 88's heading object of the reward list shown or hidden.
    void (*setHeadingActive)(bool active) = nullptr;
    // The transform of window 88's model slot (null: none).
    NuvraEngine::Transform* (*modelSlotTransform)(int32_t slot) = nullptr;
};

// The change events window 88 hears while it is loaded: a tier page shown (its heading takes the
// tier pages' colour), the time left of a tier page or a tier pack (its heading's text), the
// prize track, the fund or the value rewards shown (the window lays the page out from the
// feature's data), a pack offer shown (the window styles it by its kind) and a pack offer's
// selected offer (the window fills it in from packPage); the dual reward shown, its countdown
// (text: the time left while the second reward runs, else null) and its unlock count (text).
struct Window88PageChange
{
    enum class What : uint8_t
    {
        TierShown,
        TimeLeft,
        PrizeTrackShown,
        FundShown,
        ValueRewardShown,
        PackShown,
        PackOfferSelected,
        DualShown,
        DualCountdown,
        DualUnlockCount,
    };
    What what = What::TierShown;
    System::String* text = nullptr;
    PrizeTrackActivity* prizeTrack = nullptr;
    FundActivity* fund = nullptr;
    ValueRewardActivity* valueReward = nullptr;
    int32_t kind = 0;
    const PackOfferPage* packPage = nullptr;
    DualRewardActivity* dual = nullptr;
};

// The measured progress of one condition: the value, the request type that filled it (kind 16)
// and a second value (type 1's second byte). All 0 when made.
class ProgressHolder final : public System::Object
{
public:
    ProgressHolder() {}

    uint32_t value = 0;
    uint8_t requestType = 0;
    uint32_t second = 0;

    static void RegisterClass(Runtime::ClassBuilder<ProgressHolder>& builder);
};

class Window88Mgr final : public Singleton<Window88Mgr>
{
public:
    static constexpr int32_t kKindCount = 18;
    static constexpr uint32_t kNotOpenText = 20541;
    static constexpr uint32_t kActionText = 28085;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kVisibleOptions = 5;
    static constexpr uint8_t kRequestGroup = 1;
    static constexpr uint8_t kRequestSubtype = 99;
    static constexpr uint32_t kProgressText = 20146;
    static constexpr uint8_t kRemoteGroup = 15;
    static constexpr uint8_t kRemoteSubtype = 101;

    using HandlerFactory = IActivityHandler* (*)();
    using RowCallback = void (*)(System::Object* target, int32_t index);

    Window88Mgr();

    // The login: counted, then a build.
    void OnLogin();
    int32_t GetLoginCount() const { return logins; }

    void Reset();

    // Build and refresh.
    // A new build routine, not started; StartBuild hands one to the routine manager.
    System::Collections::IEnumerator* NewBuildRoutine();
    System::Collections::IEnumerator* StartBuild();
    // One step of the build; false once it has ended.
    bool BuildStep(int32_t& step);
    void OpenAt(int32_t kind);
    void Refresh();
    bool RefreshEntry(int32_t kind);
    void RefreshAllEntries();
    void RefreshHandler(int32_t kind);
    bool DeactivateHandler(int32_t kind);
    void UpdateHandlerTime();
    // The action step of the shown page's handler (nothing when none is shown).
    void InvokePageAction();
    void OnDetail(Window88Entry* entry, bool success, ActivityEntry* detail);

    // Entries and tabs.
    Window88Entry* GetEntry(int32_t kind) const;
    int32_t GetEntryCount() const;
    int32_t GetTabCount() const;
    int32_t GetTabKind(int32_t index) const;
    int32_t IndexOfTab(int32_t kind) const;
    void AddTab(int32_t kind);
    // The tab list replaced by the kinds in order (null: none), as a build that collected them.
    void SetTabs(System::ArrayOf<uint8_t>* kinds);
    static int32_t GetDetailId(int32_t kind);
    static bool IsRowEnabled(const ActivityRow& row);
    static bool IsKindEnabled(int32_t kind);
    bool IsEntryReady(int32_t kind) const;
    void RequestEntryUpdate(int32_t kind);
    bool GetHandler(int32_t kind, IActivityHandler*& handler);
    void UpdateHudNotice();
    void OpenActivityWindow();
    void ShowWindowTab(int32_t kind);
    void ShowCurrentTab() { ShowWindowTab(currentTab); }

    // Rows of the two lists.
    static int32_t CompareRows(const ActivityWindowRow& a, const ActivityWindowRow& b);
    // Sorts the rows (in place), keeps a copy and the callback (null: the not-open tip), then
    // gives the first list one line more than there are rows (line 0 is its heading).
    void PublishItems(System::ArrayOf<ActivityWindowRow>* rows, RowCallback callback, System::Object* target);
    void PublishItemsNoCallback(System::ArrayOf<ActivityWindowRow>* rows);
    void PublishOptions(System::ArrayOf<ActivityOption>* options, RowCallback callback, System::Object* target);
    int32_t GetRowCount() const { return rowCount; }
    ActivityWindowRow GetRow(int32_t index) const;
    int32_t GetOptionCount() const { return optionCount; }
    ActivityOption GetOption(int32_t index) const;
    void OnRowClicked(int32_t index);
    static void ShowNotOpenMessage();

    // The row parent whose rows show window 88's heading (ActivityRowView::FillLine).
    static constexpr const char* kHeadingContainerName = "RowHeadingContent";

    // Events.
    void SetRemoteValue(uint16_t value)
    {
        remoteValue = value;
        remoteValueStale = false;
    }
    uint16_t GetRemoteValue() const { return remoteValue; }
    bool IsRemoteValueStale() const { return remoteValueStale; }
    // Only while window 88 is visible: the entries refreshed and the tab shown again; code 64
    // (the exchange's purchase) shows the exchange's product, code 10 the action tip.
    void OnActionResult(int32_t code);
    // Window 88 hidden: the entries refreshed. Visible: the follow-up of the code first (9, 10,
    // 13, 14, 15: the one its kind's feature installs; 64: the exchange's product), then, but for
    // code 15, the entries refreshed and the tab shown again.
    void OnHandlerEvent(int32_t code);
    static void SetEventFollowUp(int32_t code, void (*followUp)());
    // The hub's listener of the group-15 results: a claim's activity id goes to OnHandlerEvent, a
    // use's to OnActionResult.
    static void OnActivityResult(bool claim, uint16_t value, uint8_t extra, bool flag);

    // Conditions of the reward rows (Window88Conditions.cpp). Kinds outside 2..28 measure 0 and
    // are never met; kind 10 asks for the remote value (15/101 {2, 18}) while it is stale and
    // measures 0; kind 16 fills its holder when the group-4 reply of its type (1 4/106, 2 4/114,
    // 3 4/119) comes.
    static ProgressHolder* EvaluateCondition(int32_t kind, int32_t type, int32_t id);
    bool IsConditionMet(int32_t kind, const ProgressHolder* holder, int64_t target) const;
    System::String* GetProgressText(int32_t kind, int64_t target, int64_t current) const;
    // The counts of condition kinds 17, 19, 23 and 28 by (kind, type), installed by the features
    // that keep them; without one they measure 0. Kind 15 measures the feature-state notices
    // counted since the last reset (FeatureStateMgr::GetNoticeCount). Kinds 18, 20, 21 and 22
    // measure the units other than the main unit whose character grade, character class, level or
    // star rank is at least the type (PlayerDataMgr::CountUnitsByTableGrade, CountUnitsByTableClass,
    // CountUnitsByLevel, CountUnitsByRank), kind 25 the power of the current formation
    // (PlayerDataMgr::GetFormationPower).
    static void SetCountSource(uint32_t (*source)(int32_t kind, uint8_t type)) { s_CountSource = source; }
    void OnKind6Changed();

    uint8_t GetCurrentTab() const { return currentTab; }
    void SetCurrentTab(uint8_t kind) { currentTab = kind; }
    // The main unit's level before its change (4/10 hands each change's old level): the level
    // pack (kind 7's feature) notes it for its prompt of a new level band when it holds none yet
    // and the id is not 0 (LevelPackActivity::NoteOldLevel).
    void KeepFirstOldId(uint16_t id);
    // The level pack of kind 7's handler (made on first use; null without its factory).
    LevelPackActivity* GetLevelPack();
    int32_t GetDisplayMode() const { return displayMode; }
    void SetDisplayMode(int32_t mode) { displayMode = mode; }
    int32_t GetSelectedOption() const { return selectedOption; }
    void SetSelectedOption(int32_t index) { selectedOption = index; }
    int32_t GetAnswersReceived() const { return answersReceived; }
    uint32_t GetAnswersExpected() const { return answersExpected; }
    bool IsOpenWhenBuilt() const { return openWhenBuilt; }
    uint32_t GetInitialTab() const { return initialTab; }

    static void SetHandlerFactory(int32_t kind, HandlerFactory factory);
    // The kind's factory (null outside kinds 1 to 18 or when none is installed).
    static HandlerFactory GetHandlerFactory(int32_t kind) { return kind >= 1 && kind <= kKindCount ? s_Factories[kind] : nullptr; }
    // The change events of window 88's pages; a window listens while it is loaded.
    HubChannel<Window88PageChange>& PageChanges() { return pageChanges; }
    bool HasLoadedView() const { return pageChanges.GetListenerCount() > 0; }
    static void SetView(const Window88View& value) { s_View = value; }
    static const Window88View& GetView() { return s_View; }
    // The window-78 manager's hide flag (category-2 rows are shown only while it is off).
    static void SetHideFlagSource(bool (*source)()) { s_HideFlag = source; }

    // The pages of window 88 laid out from the page layout table: the tabs are its pages (a
    // page id is a tab kind), a page's handler is its kind's handler.
    int32_t GetPageCount() const { return GetTabCount(); }
    // The page id at the index; 0 outside the list.
    int32_t GetPageAt(int32_t index) const { return GetTabKind(index); }
    // The last index holding the page id; 0 when none does.
    int32_t IndexOfPage(int32_t page) const { return IndexOfTab(page); }
    // The page's handler refreshes and fills the page, then the tabs are redrawn (a page without
    // a handler: nothing).
    void FillPage(int32_t page) { RefreshHandler(page); }
    void LeavePage(int32_t page) { DeactivateHandler(page); }
    // False without the page's layout row or for availability 0; availability 2 only while the
    // window-78 manager's hide flag is clear; true for other values.
    static bool IsPageAvailable(uint8_t page);
    int32_t GetLayoutStyle() const { return layoutStyle; }
    void SetLayoutStyle(int32_t style) { layoutStyle = style; }
    int32_t GetListBSelection() const { return listBSelection; }
    void SetListBSelection(int32_t selection) { listBSelection = selection; }
    // Window 88's list A (list 0) / list B (list 1): the line count and the first line, then a
    // redraw (nothing without the window's hooks).
    static void SetListALinesStatic(int32_t firstLine, int32_t lineCount);
    static void SetListBLinesStatic(int32_t firstLine, int32_t lineCount);

    static void RegisterClass(Runtime::ClassBuilder<Window88Mgr>& builder);

private:
    bool IsWindowVisible() const;
    void ShowExchangeProduct();
    void RequestEntryDetail(int32_t detailId, Window88Entry* entry);

    int32_t logins = 0;
    // Handlers are kept as objects (the interface is no registered class).
    System::Object* currentHandler = nullptr;
    System::ArrayOf<System::Object*>* handlers = nullptr;
    bool remoteValueStale = true;
    uint16_t remoteValue = 0;
    System::Collections::Generic::Dictionary<uint8_t, Window88Entry*>* entries = nullptr;
    System::Collections::Generic::List<uint8_t>* tabs = nullptr;
    int32_t answersReceived = 0;
    uint32_t answersExpected = 0;
    uint8_t currentTab = 0;
    bool collectingTabs = false;
    bool openWhenBuilt = false;
    uint32_t initialTab = 0;
    int32_t displayMode = 0;
    System::Object* windowHandler = nullptr;
    RowCallback rowCallback = nullptr;
    System::Object* rowTarget = nullptr;
    System::ArrayOf<ActivityWindowRow>* rows = nullptr;
    int32_t rowCount = 0;
    System::ArrayOf<ActivityOption>* options = nullptr;
    int32_t optionCount = 0;
    int32_t selectedOption = 0;
    int32_t layoutStyle = 0;
    int32_t listBSelection = 0;
    HubChannel<Window88PageChange> pageChanges;

    static inline HandlerFactory s_Factories[kKindCount + 1] = {};
    static constexpr int32_t kFirstEventCode = 9;
    static constexpr int32_t kLastEventCode = 15;
    static constexpr int32_t kExchangeCode = 64;
    static inline void (*s_FollowUps[kLastEventCode - kFirstEventCode + 1])() = {};
    static inline Window88View s_View{};
    static inline bool (*s_HideFlag)() = nullptr;
    static inline uint32_t (*s_CountSource)(int32_t, uint8_t) = nullptr;
};

// The manager of window 88's pages.
using PageLayoutMgr = Window88Mgr;

// Registers the manager's classes and records in the game's assembly; later calls do nothing.
void RegisterWindow88Classes();
