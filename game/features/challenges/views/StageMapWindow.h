// StageMapWindow: the class of window 42, the stage map, as far as the run managers and the
// stage replies use it: a strip of chapter and section cells ("Cell0", "Cell1", ... of the
// prefab, one per chapter-stage row of stage 0, each with a chapter root, a section root, a
// completion text and a chest highlight), and a pool of ten stage
// cells ("StageCell0" to "StageCell9", each with a name, a run button, its remaining-count text
// and a note) that show the stages of the one expanded section.
// - Rows by mode: a group's chapter row (chapter 0) and each section row take part in modes 1 to
//   their mode count (the row's last column); the strip shows, for the current mode, the groups
//   having it in ascending order, each its chapter row then its sections of that mode in the
//   table's order (a section listed before its group's chapter row is left out). Cells past the
//   shown rows are hidden.
// - Stage keys: group × 100000 + section × 1000 + stage × 10 + mode (the group and section of
//   the row, the stage counted from 1 while the key has a stage row); section code: group × 100
//   + section. The mode (1 to 3, the tabs) starts at 1.
// - A cell whose first stage is not open is hidden (and counted hidden). A section cell shows
//   its progress (text 20146 with the two counts); a complete section whose claim flag is not set
//   shows the chest highlight.
// - A stage cell shows the stage's name, its three stars ("Star1" to "Star3": the colour of a set
//   goal flag, clear flag then goal flags 2 and 3; kind 4 colours all three by the clear flag)
//   and, with a daily limit and a known counter the run button
//   and the remaining count (text 20552), else the note (text 20702).
// - Names: a shown cell's chapter or section name is its row's title text. The labels "Label1"
//   to "Label5" get texts 160726, 160851, 160852, 20003 and 161488; tab graphics "Tab1" to
//   "Tab3" are light when selected, dimmed otherwise, and only the selected tab's "Mark" shows.
// - Clicks: a stage opens window 45 with [key, 2147483647, 0, 0, 0, 0, 0, 1] when open (else
//   tip 21111); a run button runs the stage's run record the remaining times (RepeatRunMgr); a
//   complete chest claims it with 6/4 (section code UInt32, mode byte; modes 1 to 3 only), an
//   unfinished one shows tip 20547 and previews the section's reward pack of the mode in the item
//   dialog (window 89: texts 28042 and 160378).
// - The strip: the cells stand at whole multiples of the first cell's width ("Strip" is the
//   content, as wide as the shown cells). Opening a section widens the content, shifts the cells
//   behind it right by its stage cells and slides those out of it (0.8 s each, from the pool's
//   holder, the first cell's parent, those past the attached ones a frame apart); the window is
//   busy ("Blocker" shown; a click shows tip 21353) until a slide ends (a section without stages:
//   until its routine ends). A first show with automatic scrolling on opens section 1
//   of group 1 when the player's last stage lies there, else scrolls (1 s) to the cell of that
//   stage when it lies past cell 5 and within the strip.
// - Chests: a complete, unclaimed chest plays its animation and effect 31 under its icon; the
//   icon shows the closed or the opened chest. Stage kinds 2 and 3 show their badge, the
//   special frame and their unit's head ("Portrait"), other kinds the plain frame and the
//   default head, and the first three items of their reward pack ("Reward1" to "Reward3").
// - "ExtraEntry" shows past leader level 16 for a leader with a skill tree.
// RefreshCells (reply 6/4) refills the strip cells; RefreshStageCells (reply 6/3, the run
// managers) the shown stage cells. A missing part is skipped. Owned by the UI manager's
// registry; main thread.
// Block 7 of the game windows.
#pragma once

#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/challenges/views/StageRewardSlots.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

namespace NuvraEngine
{
class Behaviour;
class GameObject;
class RectTransform;
class Transform;
struct Vector2;
struct Vector3;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class ItemCellView;
struct ChapterStageRow;
struct StageRow;

// The parts of one strip cell.
struct StageMapCellView
{
    NuvraEngine::GameObject* chapterRoot = nullptr;
    NuvraEngine::UI::Text* chapterName = nullptr;
    NuvraEngine::GameObject* sectionRoot = nullptr;
    // The cell object's own button.
    NuvraEngine::UI::Button* cellButton = nullptr;
    NuvraEngine::UI::Text* sectionName = nullptr;
    NuvraEngine::UI::Text* completionText = nullptr;
    NuvraEngine::GameObject* chestHighlight = nullptr;
    // The chest icon's button.
    NuvraEngine::UI::Button* chestButton = nullptr;
    NuvraEngine::Behaviour* chestAnimation = nullptr;
    // The running chest effect's handle (none: null).
    System::Object* chestEffect = nullptr;
    NuvraEngine::UI::Image* chestIcon = nullptr;

    bool operator==(const StageMapCellView&) const = default;
    bool Equals(const StageMapCellView& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<StageMapCellView>& builder);
};

struct StageMapCell
{
    int32_t index = 0;
    uint32_t rowId = 0;
    System::Collections::Generic::List<uint32_t>* stageKeys = nullptr;
    NuvraEngine::GameObject* cellObject = nullptr;
    StageMapCellView view{};

    bool operator==(const StageMapCell&) const = default;
    bool Equals(const StageMapCell& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<StageMapCell>& builder);
};

// The parts of one pooled stage cell, with the key it shows (0: none).
struct StageCellView
{
    NuvraEngine::GameObject* root = nullptr;
    // The root's own button.
    NuvraEngine::UI::Button* stageButton = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* runButton = nullptr;
    NuvraEngine::UI::Text* remainingText = nullptr;
    NuvraEngine::UI::Text* noteText = nullptr;
    NuvraEngine::UI::Image* portraitImage = nullptr;
    NuvraEngine::UI::Image* frameImage = nullptr;
    NuvraEngine::UI::Image* badgeImage = nullptr;
    NuvraEngine::UI::Text* badgeText = nullptr;
    NuvraEngine::UI::Graphic* star1 = nullptr;
    NuvraEngine::UI::Graphic* star2 = nullptr;
    NuvraEngine::UI::Graphic* star3 = nullptr;
    // "Reward1" to "Reward3": the first three items of the stage's reward pack.
    System::ArrayOf<ItemCellView*>* rewardSlots = nullptr;
    // The cell's last slide (a tween kept after it ends), killed when the next one starts.
    System::Object* slide = nullptr;
    uint32_t key = 0;
    int32_t remaining = 0;

    bool operator==(const StageCellView&) const = default;
    bool Equals(const StageCellView& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<StageCellView>& builder);
};

class StageMapWindow final : public WindowBase, public IGameEventListener<StageMapChange>
{
public:
    static constexpr int32_t kWindowId = 42;
    static constexpr int32_t kPoolSize = 10;
    static constexpr int32_t kDetailWindowId = 45;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint8_t kGroup = 6;
    static constexpr uint8_t kChestSubtype = 4;
    static constexpr uint32_t kCompletionText = 20146;
    static constexpr uint32_t kRemainingText = 20552;
    static constexpr uint32_t kNoRunsText = 20702;
    static constexpr uint32_t kClosedStageText = 21111;
    static constexpr uint32_t kUnfinishedChestText = 20547;
    static constexpr uint32_t kPreviewTitle = 28042;
    static constexpr uint32_t kPreviewText = 160378;
    static constexpr int32_t kLabelCount = 5;
    static constexpr uint32_t kLabelTexts[kLabelCount] = {160726, 160851, 160852, 20003, 161488};
    static constexpr int32_t kTabCount = 3;
    static constexpr uint32_t kBusyText = 21353;
    static constexpr uint32_t kNoticeText = 20541;
    static constexpr int32_t kTalentWindowId = 33;
    static constexpr float kSlideSeconds = 0.8f;
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr uint16_t kChestEffect = 31;
    static constexpr uint16_t kExtraEntryLevel = 16;
    static constexpr uint8_t kNoTreeClass = 9;
    static constexpr const char* kStripName = "Strip";
    static constexpr const char* kBlockerName = "Blocker";
    static constexpr const char* kExtraEntryName = "ExtraEntry";
    // The UI sprites of the chests, the kind badges and the frames.
    static constexpr const char* kChestClosedSprite = "stage_chest_closed";
    static constexpr const char* kChestOpenedSprite = "stage_chest_opened";
    static constexpr const char* kBadgeKind2Sprite = "stage_badge_2";
    static constexpr const char* kBadgeKind3Sprite = "stage_badge_3";
    static constexpr const char* kSpecialFrameSprite = "stage_frame_special";
    static constexpr const char* kPlainFrameSprite = "stage_frame_plain";
    static constexpr int32_t kRewardSlotCount = kStageRewardSlotCount;

    // The chest effect, played in the world's effects (installed at start; none: no effect).
    struct EffectHooks
    {
        System::Object* (*play)(int32_t kind, uint16_t id, bool flag, NuvraEngine::Transform* parent,
                                NuvraEngine::Vector3 offset) = nullptr;
        void (*stop)(System::Object* handle) = nullptr;
    };
    static void SetEffectHooks(const EffectHooks& hooks);

    // The routines of an opened section: scroll to the cell, then fill its stage cells.
    class ExpandRoutine final : public System::Object,
                                public System::Collections::IEnumerator,
                                public System::IDisposable
    {
    public:
        ExpandRoutine() {}
        ExpandRoutine(StageMapWindow* owner, int32_t cell) : index(cell), window(owner) {}

        bool MoveNext() override;
        System::Object* get_Current() override { return current; }
        void Reset() override;
        void Dispose() override;

        static void RegisterClass(Runtime::ClassBuilder<ExpandRoutine>& builder);

    private:
        System::Object* current = nullptr;
        int32_t state = 0;
        int32_t index = 0;
        StageMapWindow* window = nullptr;
    };
    // Sets the content's x to the cell's place in its first step and ends.
    class ScrollToCellRoutine final : public System::Object,
                                      public System::Collections::IEnumerator,
                                      public System::IDisposable
    {
    public:
        ScrollToCellRoutine() {}
        ScrollToCellRoutine(StageMapWindow* owner, int32_t cell) : index(cell), window(owner) {}

        bool MoveNext() override;
        System::Object* get_Current() override { return nullptr; }
        void Reset() override;
        void Dispose() override;

        static void RegisterClass(Runtime::ClassBuilder<ScrollToCellRoutine>& builder);

    private:
        int32_t state = 0;
        int32_t index = 0;
        StageMapWindow* window = nullptr;
    };
    // Fills and slides out the cell's stage cells: those past the attached count one a frame.
    class FillStagesRoutine final : public System::Object,
                                    public System::Collections::IEnumerator,
                                    public System::IDisposable
    {
    public:
        FillStagesRoutine() {}
        FillStagesRoutine(StageMapWindow* owner, int32_t cell) : index(cell), window(owner) {}

        bool MoveNext() override;
        System::Object* get_Current() override { return current; }
        void Reset() override;
        void Dispose() override;

        static void RegisterClass(Runtime::ClassBuilder<FillStagesRoutine>& builder);

    private:
        System::Object* current = nullptr;
        int32_t state = 0;
        int32_t index = 0;
        int32_t next = 0;
        StageMapWindow* window = nullptr;
    };

    // The buttons' listeners: each calls the window's handler with the value it was made with
    // (a cell index, a stage key, a section code, a stage key with its remaining runs).
    class IndexButtonClosure final : public System::Object
    {
    public:
        IndexButtonClosure() {}
        IndexButtonClosure(StageMapWindow* owner, int32_t value) : window(owner), index(value) {}
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<IndexButtonClosure>& builder);

    private:
        StageMapWindow* window = nullptr;
        int32_t index = 0;
    };
    class KeyButtonClosure final : public System::Object
    {
    public:
        KeyButtonClosure() {}
        KeyButtonClosure(StageMapWindow* owner, uint32_t value) : window(owner), key(value) {}
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<KeyButtonClosure>& builder);

    private:
        StageMapWindow* window = nullptr;
        uint32_t key = 0;
    };
    class ChestClosure final : public System::Object
    {
    public:
        ChestClosure() {}
        ChestClosure(StageMapWindow* owner, uint32_t code) : window(owner), sectionCode(code) {}
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<ChestClosure>& builder);

    private:
        StageMapWindow* window = nullptr;
        uint32_t sectionCode = 0;
    };
    class SweepClosure final : public System::Object
    {
    public:
        SweepClosure() {}
        SweepClosure(StageMapWindow* owner, int32_t runs, uint32_t stage) : window(owner), remaining(runs), key(stage) {}
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<SweepClosure>& builder);

    private:
        StageMapWindow* window = nullptr;
        int32_t remaining = 0;
        uint32_t key = 0;
    };
    // Each replaces every listener of the button by one calling OnCellClick or OnStageClick.
    static void BindIndexButton(NuvraEngine::UI::Button* button, StageMapWindow* window, int32_t index);
    static void BindKeyButton(NuvraEngine::UI::Button* button, StageMapWindow* window, uint32_t key);

    StageMapWindow() {}

    System::String* GetWindowName() override;
    // Finds the cells and the pool and builds the cells' rows from the chapter-stage table.
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // Made visible: as a show.
    void OnVisible(bool visible) override;
    // The runs or stages changed (heard from being set up or shown until the object is
    // destroyed): RefreshStageCells (shown only) or RefreshCells, when this is the registered
    // window 42.
    void OnGameEvent(StageMapChange change) override;
    // Leaves the runs' events.
    void OnDestroy();

    static uint32_t MakeStageKey(uint32_t group, uint32_t section, uint32_t stage, uint8_t mode)
    {
        return group * 100000 + section * 1000 + stage * 10 + mode;
    }
    static uint32_t MakeSectionCode(uint32_t group, uint32_t section) { return group * 100 + section; }

    // Values of 256 and above are ignored; else the mode's low byte, then Refresh.
    void SelectMode(int32_t mode);
    void SetLabels();
    void UpdateTabs();
    // The cells' stage keys for the mode, the cells filled, the expanded cell closed.
    void Refresh();
    void RefreshCells();
    void RefreshStageCells();
    // Opens the section of cell `index` (a chapter cell or an index outside does nothing; busy:
    // tip 21353); the open cell again closes it. Its stage cells are attached to it when its
    // first stage passes the mode's test (mode 1: cleared; 2 and 3: open), then the expand
    // routine runs.
    void OnCellClick(int32_t index);
    void Collapse();
    System::Collections::IEnumerator* NewExpandRoutine(int32_t index);
    // From the player's last stage (see the top).
    void ScrollToProgress();
    void UpdateExtraEntry();
    void SetBusy(bool value);
    bool IsBusy() const { return busy; }

    // Mode 1 again with the tabs' refresh; the close and back buttons also turn the automatic
    // scrolling back on before leaving.
    void ResetMode();
    void OnCloseToMain();
    void OnBack();
    void SetAutoScroll(bool value) { autoScroll = value; }
    // Window 33 with [0], automatic scrolling off.
    void OnOpenWindow33();
    void OnNoticeClick();

    void OnStageClick(uint32_t key);
    // Pool entry `i`'s run button.
    void OnRunClick(int32_t i);
    void OnChestClick(uint32_t sectionCode);
    static void SendChestClaim(uint32_t sectionCode, uint8_t mode);

    uint8_t GetMode() const { return mode; }
    int32_t GetExpandedCell() const { return expandedCell; }
    int32_t GetShownStageCount() const { return shownStageCount; }
    int32_t GetHiddenCellCount() const { return hiddenCellCount; }
    bool IsAutoScroll() const { return autoScroll; }
    int32_t GetCellCount() const;
    StageMapCell GetCell(int32_t index) const;
    StageCellView GetStageCell(int32_t i) const;
    int32_t GetCellWidth() const { return cellWidth; }
    // Position k of the strip (zero outside).
    NuvraEngine::Vector2 GetPosition(int32_t k) const;
    NuvraEngine::RectTransform* GetContent() const { return stripContent; }

    static void RegisterClass(Runtime::ClassBuilder<StageMapWindow>& builder);

private:
    void BuildChapterMap();
    // The chapter-stage rows of stage 0 among ids 1 to the row count.
    int32_t CountCells() const;
    void CollectRows();
    void BuildGrid();
    void FillCell(StageMapCell& cell);
    void ShowChest(StageMapCellView& view, bool complete, bool claimed);
    void FillStageCell(StageCellView& view, uint32_t key);
    // The stage's run record run `runs` times (RepeatRunMgr::Run); nothing without a record.
    void RunStage(uint32_t key, int32_t runs);
    static void ShowKind(const StageCellView& view, const StageRow& stage);
    // Kinds 2 and 3: the head of the stage's unit (its preview column); else the default head.
    static void ShowPortrait(const StageCellView& view, const StageRow& stage);
    static void ShowStars(const StageCellView& view, const StageRow& stage);
    // A slot past the pack's items shows the empty slot, its button off.
    static void ShowRewards(const StageCellView& view, uint16_t rewardId);
    void CollectStageKeys(StageMapCell& cell);
    ChapterStageRow GetRow(uint32_t rowId) const;
    void SetContentWidth(int32_t n);
    void GrowContent(int32_t n);
    void ShiftCells(int32_t index, int32_t n);
    void AttachStageCells(int32_t n, NuvraEngine::GameObject* cellObject);
    void DetachStageCells();
    void ScrollToCell(int32_t index);
    // Fills pool entry i with key i of the cell and slides it out.
    void FillStage(int32_t index, int32_t i);
    int32_t StageCountOf(int32_t index) const;
    // The slide started (null without one).
    System::Object* ShowStageCell(NuvraEngine::GameObject* root, int32_t i);
    System::Object* TweenBy(NuvraEngine::GameObject* object, NuvraEngine::Vector2 offset);
    void EndBusy() { SetBusy(false); }
    void PlaceCells();

    NuvraEngine::RectTransform* stripContent = nullptr;
    NuvraEngine::GameObject* stageHolder = nullptr;
    NuvraEngine::GameObject* blocker = nullptr;
    NuvraEngine::GameObject* extraEntry = nullptr;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    System::ArrayOf<NuvraEngine::Vector2>* positions = nullptr;
    System::Collections::Generic::List<StageMapCell>* cells = nullptr;
    System::Collections::Generic::List<StageCellView>* stageCells = nullptr;
    // Group x 10 + mode: the group's chapter row id, then its section row ids.
    System::Collections::Generic::Dictionary<int32_t, System::Collections::Generic::List<uint32_t>*>* chapterMap = nullptr;
    // The row ids of the current mode in strip order.
    System::Collections::Generic::List<uint32_t>* shownRows = nullptr;
    NuvraEngine::UI::Text* labels[kLabelCount] = {};
    NuvraEngine::UI::Graphic* tabs[kTabCount] = {};
    NuvraEngine::GameObject* tabMarks[kTabCount] = {};
    int32_t expandedCell = -1;
    int32_t shownStageCount = 0;
    bool busy = false;
    uint8_t mode = 1;
    bool built = false;
    bool autoScroll = true;
    int32_t hiddenCellCount = 0;
};

// Registers the classes of windows 45 and 42 in the game's assembly; later calls do nothing.
void RegisterStageWindowClasses();
