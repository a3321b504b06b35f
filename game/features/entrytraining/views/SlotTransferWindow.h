// SlotTransferWindow: window 27, the slot transfer. The player moves the slot record of one of
// their entries (the main entry, slot position 2, 3 or 4) onto another entry (the candidate) whose
// slot at that position holds another record of the same quality, optionally with booster A (item
// 6551: the rate multiplier 1.5) and booster B (item 6586); request 4/21 carries the main entry,
// the candidate, the position and the two boosters, and the server's one-byte reply 4/21 is shown
// as a tip (OnTransferResult: the multiplier back to 1.0 when no booster A is left, then the full
// refresh, or, when a failed transfer used up a booster B, only the boosters and the rate with
// the candidate kept).
//
// The entries are the player's unit rows (PlayerDataMgr::GetUnitRow), their lists EntryListMgr's
// main and candidate lists; an entry's record is its unit type (DataMgr::GetCharacter: the grade,
// the name and the icon) with the stage of its linked record (LineupTables::GetLinkedRecord); its
// badge is its star rank. A slot record is the skill row of a row's pair at the slot position
// (DataMgr::GetSkill: its name text, kind (value7, 2 = fixed), quality (category), icon number and
// base rate in percent (value27)); positions past the row's pairs read as an empty slot.
//
// The rate: the candidate's base rate / 100 times the multiplier times ((100 - d) x 0.5 + 100) x
// 0.01 in single precision, d the distance of the two stages taken across the byte wrap (0..128);
// shown as the whole percent, at most 100; 0 without a candidate.
//
// A shown entry argument that names none of the player's rows opens the window on the first entry
// with one warning.
//
// The widgets are found by name under the window after load (a missing one stays null and is
// passed over); the lists' cells are SlotTransferEntryCell and SlotTransferCandidateCell, which
// call the fill operations with their widget groups. Main thread. Block 7 of the game's windows.
#pragma once

#include "game/data/player/PlayerRow.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

class LoopScrollList;
struct SkillRow;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One slot cell: root, quality-colour graphic, quality text, name text, level text, selection
// marker, extra object (kept hidden).
struct SlotTransferSlotWidgets
{
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Graphic* qualityGraphic = nullptr;
    NuvraEngine::UI::Text* qualityText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::GameObject* selectedMarker = nullptr;
    NuvraEngine::GameObject* extra = nullptr;
};

// One side of the comparison: icon, name text, quality-colour graphic, quality text, root.
struct SlotTransferCompareWidgets
{
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Graphic* qualityGraphic = nullptr;
    NuvraEngine::UI::Text* qualityText = nullptr;
    NuvraEngine::GameObject* root = nullptr;
};

// One booster toggle: check mark, item icon, owned-count text.
struct SlotTransferBoosterWidgets
{
    NuvraEngine::UI::Image* checkMark = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
};

// A list cell: frame (its object the cell's root; the candidate cell's root is its button), icon,
// level text, badge; the candidate cell adds its button and its selection marker.
struct SlotTransferCellWidgets
{
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Image* badge = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::GameObject* selectedMarker = nullptr;
    // The cells' widgets under the cell's object, by name.
    void Bind(NuvraEngine::GameObject* cell);
};

// The body of request 4/21 in field order: the main entry, the candidate, the slot position and
// the two boosters' item ids (0 for a booster that is off).
struct SlotTransferRequest
{
    uint8_t mainEntry;
    uint8_t candidate;
    uint8_t position;
    uint16_t boosterA;
    uint16_t boosterB;

    static void RegisterClass(Runtime::ClassBuilder<SlotTransferRequest>& builder);
};

class SlotTransferWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 27;
    static constexpr uint16_t kBoosterA = 6551;
    static constexpr uint16_t kBoosterB = 6586;
    static constexpr float kBoosterAMultiplier = 1.5f;
    static constexpr int32_t kSlotCells = 3;
    static constexpr uint8_t kFirstPosition = 2;
    static constexpr uint8_t kTransferGroup = 4;
    static constexpr uint8_t kTransferSubtype = 21;
    static constexpr uint8_t kFixedKind = 2;

    static constexpr uint32_t kTitleText = 20766;
    static constexpr uint32_t kLabelText = 20779;
    static constexpr uint32_t kHintText = 20776;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint32_t kFixedSlotTip = 69976;
    static constexpr uint32_t kNoCandidateTip = 20764;
    static constexpr uint32_t kFixedCandidateTip = 68714;
    static constexpr uint32_t kHelpTip = 20772;
    static constexpr uint32_t kBoosterTitleText = 69872;
    static constexpr uint32_t kBoosterBodyText = 69873;
    static constexpr uint32_t kBoosterANameText = 30106;
    static constexpr uint32_t kBoosterBNameText = 30057;
    static constexpr uint32_t kGetBoosterText = 20004;
    static constexpr uint32_t kConfirmTitleText = 20768;
    static constexpr uint32_t kConfirmFirstText = 20769;
    static constexpr uint32_t kConfirmSecondText = 20770;
    static constexpr uint32_t kConfirmThirdText = 20775;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kDetailWindow = 39;

    static constexpr const char* kName = "UI027SlotTransfer";
    // The rate format (one integer: the percent), the owned-count format, the confirmation's two
    // separators and the check mark's sprites.
    static constexpr const char* kRateFormat = "{0}%";
    static constexpr const char* kCountFormat = "x{0}";
    static constexpr const char* kFirstSeparator = "\n";
    static constexpr const char* kSecondSeparator = "\n";
    static constexpr const char* kCheckOnSprite = "toggle_on";
    static constexpr const char* kCheckOffSprite = "toggle_off";

    SlotTransferWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // The tip text of a 4/21 result code; 0 (no tip) for 0 and 13-255.
    static uint32_t TransferResultText(uint8_t code);
    // The handler of reply 4/21.
    void OnTransferResult(uint8_t code);

    // The stage distance across the byte wrap (0..128) and the rate of a candidate's base rate.
    static uint8_t StageDistance(uint8_t mainStage, uint8_t candidateStage);
    static float ComputeRate(float multiplier, uint8_t baseRate, uint8_t mainStage, uint8_t candidateStage);
    // The shown percent: the whole part of min(rate x 100, 100).
    static int32_t RatePercent(float rate);

    // The window opened on the entry (0: the first entry of the rebuilt main list).
    void Refresh(uint8_t entry);
    void StepEntry(int32_t step);
    void OnPrevEntry() { StepEntry(-1); }
    void OnNextEntry() { StepEntry(1); }
    void OnEntryListSettled() { StepEntry(0); }
    void SelectSlot(int32_t position);
    void OnSelectSlot2() { SelectSlot(2); }
    void OnSelectSlot3() { SelectSlot(3); }
    void OnSelectSlot4() { SelectSlot(4); }
    void ShowCandidate(uint8_t entry);
    void ShowComparison();
    void UpdateRate();
    void ShowBoosters();
    void RefreshEntryList();
    void RefreshCandidateList();
    void OnBoosterToggle(int32_t which);
    void OnBoosterAToggle() { OnBoosterToggle(1); }
    void OnBoosterBToggle() { OnBoosterToggle(2); }
    void ResetBoosters();
    static void OnGetBooster(System::Object* dialog, int32_t value);
    void OnSlotDetail(int32_t side);
    void OnMainSlotDetail() { OnSlotDetail(1); }
    void OnCandidateSlotDetail() { OnSlotDetail(2); }
    void OnConfirm();
    // The request of the current selection and boosters.
    SlotTransferRequest GetRequest() const;
    void SendTransfer();
    void OnTransferConfirmed(System::Object*, int32_t) { SendTransfer(); }
    void OnBack();
    void OnHome();
    void OnHelp();
    // The list cells (a negative index fills nothing).
    void FillEntryCell(int32_t index, SlotTransferCellWidgets& cell);
    void FillCandidateCell(int32_t index, SlotTransferCellWidgets& cell);

    // The selection a transfer is sent with.
    void Select(uint8_t entry, uint8_t candidateEntry, uint8_t position);
    // Booster A on sets the multiplier to 1.5, off back to 1.0; booster B leaves it.
    void SetBoosters(bool a, bool b);
    // The owned count of booster B remembered now (as a refresh does).
    void RememberBoosterCount();

    uint8_t GetMainEntry() const { return mainEntry; }
    uint8_t GetCandidate() const { return candidate; }
    uint8_t GetSlotPosition() const { return slotPosition; }
    int32_t GetLastLine() const { return lastLine; }
    float GetRate() const { return rate; }
    float GetRateMultiplier() const { return rateMultiplier; }
    bool IsBoosterAOn() const { return boosterAOn; }
    bool IsBoosterBOn() const { return boosterBOn; }
    int32_t GetRememberedBoosterCount() const { return rememberedBoosterB; }
    LoopScrollList* GetMainList() const { return mainList; }
    LoopScrollList* GetCandidateList() const { return candidateList; }
    NuvraEngine::UI::Text* GetRateText() const { return rateText; }
    NuvraEngine::GameObject* GetEmptyHint() const { return emptyHint; }
    NuvraEngine::UI::Graphic* GetConfirmGraphic() const { return confirmGraphic; }
    const SlotTransferCompareWidgets& GetCompare(int32_t side) const { return compare[side]; }
    const SlotTransferBoosterWidgets& GetBooster(int32_t which) const { return boosters[which]; }
    const SlotTransferSlotWidgets& GetMainSlot(int32_t cell) const { return mainSlots[cell]; }
    const SlotTransferSlotWidgets& GetCandidateSlot(int32_t cell) const { return candidateSlots[cell]; }

    static void RegisterClass(Runtime::ClassBuilder<SlotTransferWindow>& builder);

private:
    static int32_t OwnedCount(uint16_t item);
    static SkillRow SlotRecordAt(const PlayerRow& row, uint8_t position);
    static bool IsFixed(const SkillRow& record);
    void LoadEntry(uint8_t entry);
    void ShowEntrySlots();
    void FillSlotCell(SlotTransferSlotWidgets& cell, const PlayerRow& row, uint8_t position);
    void FillCell(uint8_t entry, SlotTransferCellWidgets& cell);
    void ShowBoosterState(int32_t which, bool on);
    void FullRefresh();

    int32_t rememberedBoosterB = 0;
    NuvraEngine::UI::Text* titleText = nullptr;
    LoopScrollList* candidateList = nullptr;
    NuvraEngine::GameObject* emptyHint = nullptr;
    uint8_t slotPosition = 0;
    SlotTransferCompareWidgets compare[2] = {};
    SlotTransferBoosterWidgets boosters[2] = {};
    float rate = 0.0f;
    bool boosterAOn = false;
    bool boosterBOn = false;
    float rateMultiplier = 1.0f;
    NuvraEngine::UI::Text* rateText = nullptr;
    NuvraEngine::UI::Graphic* confirmGraphic = nullptr;
    NuvraEngine::UI::Text* labelText = nullptr;
    uint8_t mainEntry = 0;
    NuvraEngine::UI::Text* mainNameText = nullptr;
    LoopScrollList* mainList = nullptr;
    SlotTransferSlotWidgets mainSlots[kSlotCells] = {};
    uint8_t candidate = 0;
    NuvraEngine::UI::Image* candidateFrame = nullptr;
    NuvraEngine::UI::Text* candidateNameText = nullptr;
    NuvraEngine::UI::Image* candidateIcon = nullptr;
    NuvraEngine::UI::Text* candidateLevelText = nullptr;
    NuvraEngine::UI::Image* candidateBadge = nullptr;
    SlotTransferSlotWidgets candidateSlots[kSlotCells] = {};
    NuvraEngine::UI::Text* hintText = nullptr;
    int32_t lastLine = -1;
    PlayerRow mainRow{};
    PlayerRow candidateRow{};
};

// The cells of window 27's two lists: each fills itself through the registered window with the
// widgets found under it on its first fill, and keeps the window its last fill found (null when
// there was none).
class SlotTransferCell : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    NuvraEngine::GameObject* GetGameObject() override;
    SlotTransferWindow* GetWindow() const { return window; }
    static void RegisterClass(Runtime::ClassBuilder<SlotTransferCell>& builder);

protected:
    SlotTransferCellWidgets& Widgets();
    SlotTransferWindow* FindWindow();

private:
    SlotTransferCellWidgets cell{};
    SlotTransferWindow* window = nullptr;
    bool bound = false;
};

class SlotTransferEntryCell final : public SlotTransferCell
{
public:
    void Fill(int32_t index) override;
    static void RegisterClass(Runtime::ClassBuilder<SlotTransferEntryCell>&) {}
};

class SlotTransferCandidateCell final : public SlotTransferCell
{
public:
    void Fill(int32_t index) override;
    static void RegisterClass(Runtime::ClassBuilder<SlotTransferCandidateCell>&) {}
};

// The line adapters of window 27's entry and candidate lists.
using Window27LineA = SlotTransferEntryCell;
using Window27LineB = SlotTransferCandidateCell;

// The invoke of a candidate cell's click: ShowCandidate with its entry.
class SlotTransferCandidateClick final : public System::Object
{
public:
    SlotTransferWindow* window = nullptr;
    uint8_t entry = 0;
    void Invoke();
    static void RegisterClass(Runtime::ClassBuilder<SlotTransferCandidateClick>& builder);
};
