// TalentTreeWindow: window 33, the leader's talent tree ("Wi033TalentTree"). Five tabs ("Tb1" to
// "Tb5", each a button with a "Label" text) hold the talent entries of the leader's kind (the kind
// byte of the leader's entry record) in a grid four cells wide ("Grid", a recycling list whose
// lines carry a TalentLineItem): an entry sits in the cell of its slot (line (slot - 1) / 4,
// column (slot - 1) mod 4) and may need other entries of its tab at a level, drawn as the cell's
// connectors (four a cell, one for each column a needed entry can stand in; bright when met, else
// dimmed, the cell's icon dimmed too).
// - Showing asks for the point total (4/60) and the reset's price (priced action 103), lists tab
//   0, labels the tabs (the lowest entry id of each tab with a tab name; a tab without one is
//   hidden and labelled kNoTabText) and selects tab 0 as a click would.
// - Clicks by the object's name (the buttons of those names below the window are wired to it): a
//   tab below its unlock level (the game's five tab levels) is tip 20376 with that level; else the
//   tab is listed, its button the only one not interactable (white, the others dimmed), and its
//   first entry selected. "Learn" and "Reset" are actions, "TotalsShow" and "TotalsHide" show and
//   hide the attribute totals panel ("Totals"); other names do nothing.
// - The detail of the selected entry: its level ("Level": level/max), the next level's point cost
//   ("PointCost", empty at level 10 or past it) and its cost of resource type 3 ("CurrencyCost",
//   (level + 1) x 2000), each red when the player cannot pay it (free points: the total less the
//   spent points). An entry whose needed levels are not all met shows "NeedBlock" with its lines
//   "Need1" to "Need4" coloured (met dark, unmet and unused red), else "LearnBlock"; level 10
//   hides both. The learn button ("LearnButton") shows the cannot-learn or the can-learn sprite.
// - Learning: points short is the three-button dialog 100127/100126 whose third button opens
//   window 42; resource type 3 short the shared shortage prompt; else 4/36 with the entry id
//   (UInt16), once until the reply 1 (OnLearnSucceeded) redraws points, detail and grid.
// - Reset: nothing spent is tip 100611; else the dialog 20716 (text 20725 with the spent points and
//   the amount of resource type 1) whose second button confirms: short of the reset's price, the
//   dialog 28098/28002 whose third button opens window 78; else priced action 103, which on
//   success clears every talent level and redraws, on failure offers to try again (28002 with the
//   missing amount).
// - The detail also names the entry (its slot record: the skill row of the entry's slot record
//   id, "EntryName", "Description", "EntryIcon") and its bonuses ("Bonus1" to "Bonus4", each "Name",
//   "Current", "Next" and "NextLevel"): bonus i of the skill's effect row (the attribute set; the
//   attribute kind in the low byte of param2, base param3, per level param4) at level L is
//   base + (L - 1) x per level; level 0 shows kOverspentText and the base next; the max level no
//   next value; a kind-0 bonus hides its row and ends the rows (a row hidden so shows again for an
//   entry that has that bonus). "Need1" to "Need4" read the
//   needed entry's name, kNeedSeparator and the level.
// - "TotalsShow" opens the attribute totals panel ("Totals": rows "Attr1" to "Attr26", each "Name"
//   and "Value"): over the leader's entries with a level, every bonus adds its value at that level
//   to the row of its kind (AttributeRowOf: row 0 for a kind no row sums). The sums and the spent
//   points are 32-bit: they are shown as they are, never wrapped at 65536.
// - A learn or a reset redraws and shows the change of the formation's power (window 9); a
//   learn plays effect 10 under "EffectAnchor" through the installed effect player.
// Parts are found by name below the window; a missing part is skipped. Owned by the UI manager's
// registry; main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/events/HubChannel.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

class LoopScrollList;
class TalentTreeWindow;
namespace NuvraEngine
{
class Transform;
}

// One bonus line of the detail panel.
struct BonusRowWidgets
{
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* currentText = nullptr;
    NuvraEngine::UI::Text* nextText = nullptr;
    NuvraEngine::GameObject* row = nullptr;
    NuvraEngine::GameObject* nextLevel = nullptr;

    bool operator==(const BonusRowWidgets&) const = default;
    bool Equals(const BonusRowWidgets& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<BonusRowWidgets>& builder);
};

// One row of the attribute totals panel.
struct AttributeRowWidgets
{
    NuvraEngine::UI::Text* valueText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;

    bool operator==(const AttributeRowWidgets&) const = default;
    bool Equals(const AttributeRowWidgets& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<AttributeRowWidgets>& builder);
};

// The parts of one grid cell.
struct TalentCellWidgets
{
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::Behaviour* highlight = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    bool operator==(const TalentCellWidgets&) const = default;
    bool Equals(const TalentCellWidgets& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<TalentCellWidgets>& builder);
};

// A grid line: four cells "Cell1" to "Cell4" (each with "Icon", "Highlight" and "Level"; the cell
// is the button) and sixteen connectors "Link1" to "Link16" (four a cell), gathered on first use,
// when the cells' highlights are turned off (the window turns on the selected one's).
class TalentLineItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kCells = 4;
    static constexpr int32_t kConnectors = 16;

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void SetOwner(TalentTreeWindow* window) { owner = window; }
    void Bind();

    System::ArrayOf<TalentCellWidgets>* cells = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* connectors = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TalentLineItem>& builder);

private:
    TalentTreeWindow* owner = nullptr;
};

class TalentTreeWindow final : public WindowBase,
                               public IGameEventListener<EntryTreePointsChange>,
                               public IGameEventListener<TalentLearned>
{
public:
    static constexpr int32_t kWindowId = 33;
    static constexpr int32_t kTabCount = 5;
    static constexpr int32_t kColumns = 4;
    static constexpr int32_t kNeedLines = 4;
    static constexpr int32_t kBonusRows = 4;
    static constexpr int32_t kAttributeRows = 26;
    // Rows 0 to kNamedRows - 1 are named by the attribute name, the others by the rate name.
    static constexpr int32_t kNamedRows = 15;
    static constexpr int32_t kLearnEffect = 10;
    static constexpr uint8_t kCurrencyType = 3;
    static constexpr uint8_t kResetCurrencyType = 1;
    static constexpr uint32_t kCurrencyStep = 2000;
    static constexpr int32_t kMaxLevel = 10;
    static constexpr int32_t kResetAction = 103;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kLearnSubtype = 36;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kDimColour = 45;
    static constexpr int32_t kMetColour = 6;
    static constexpr int32_t kShortColour = 10;
    static constexpr int32_t kPayableColour = 9;
    static constexpr uint32_t kTabLockedText = 20376;
    static constexpr uint32_t kPointsShortTitle = 100127;
    static constexpr uint32_t kPointsShortText = 100126;
    static constexpr uint32_t kCloseLabel = 20002;
    static constexpr uint32_t kConfirmLabel = 20001;
    static constexpr uint32_t kNothingSpentText = 100611;
    static constexpr uint32_t kResetTitle = 20716;
    static constexpr uint32_t kResetText = 20725;
    static constexpr uint32_t kResetShortTitle = 28098;
    static constexpr uint32_t kResetShortText = 28002;
    static constexpr uint32_t kResetShortLabel = 20004;
    static constexpr int32_t kPointsWindow = 42;
    static constexpr int32_t kResetWindow = 78;
    // Shown for a remaining point count below 0 (the stored levels spent more than the total).
    static constexpr const char* kOverspentText = "-";
    static constexpr const char* kNoTabText = "-";
    static constexpr const char* kLevelSeparator = "/";
    static constexpr const char* kNeedSeparator = " Lv.";
    static constexpr const char* kDefaultIcon = "talent_icon_default";
    static constexpr const char* kCannotLearnSprite = "talent_learn_off";
    static constexpr const char* kCanLearnSprite = "talent_learn_on";
    static constexpr const char* kDiagonalLinkSprite = "talent_link_diagonal";
    static constexpr const char* kStraightLinkSprite = "talent_link_straight";
    // The distance between two cells of the grid.
    static constexpr float kCellPitch = 88.0f;

    // A cell's click: selects the entry it was made with, with the cell's highlight.
    class CellClick final : public System::Object
    {
    public:
        CellClick() {}
        CellClick(TalentTreeWindow* owner, uint16_t id, NuvraEngine::Behaviour* mark)
            : window(owner), entryId(id), highlight(mark)
        {
        }
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<CellClick>& builder);

    private:
        TalentTreeWindow* window = nullptr;
        uint16_t entryId = 0;
        NuvraEngine::Behaviour* highlight = nullptr;
    };

    // A named button's click: the dispatcher with the button's object.
    class ButtonClick final : public System::Object
    {
    public:
        ButtonClick() {}
        ButtonClick(TalentTreeWindow* owner, NuvraEngine::GameObject* object) : window(owner), button(object) {}
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<ButtonClick>& builder);

    private:
        TalentTreeWindow* window = nullptr;
        NuvraEngine::GameObject* button = nullptr;
    };

    TalentTreeWindow() {}

    // The attribute kind a totals row sums (0 past row 25).
    static uint8_t RowAttributeKind(int32_t row);
    // The highest row summing the kind; 0 when no row does.
    static uint8_t AttributeRowOf(int32_t kind);
    // The value of a bonus at a level from 1: base + (level - 1) x per level, in 32 bits.
    static uint32_t BonusAt(uint16_t base, uint16_t perLevel, uint8_t level);
    // The totals panel's sums into totals[kAttributeRows] (cleared first): every talent entry of
    // the kind, in table order, with a level adds each of its bonuses at that level.
    static void SumAttributeTotals(uint8_t kind, uint32_t* totals);

    // Plays a scene effect under the parent (kind 0, flag 0); installed by the world's start-up.
    using EffectPlayer = void (*)(int32_t effect, NuvraEngine::Transform* parent);
    static void SetEffectPlayer(EffectPlayer player);

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    // Window 33 as the entry lists keep it: the cached window while it is alive, else the
    // registered one when it is a TalentTreeWindow (else null), cached.
    static TalentTreeWindow* FindForEntryLists();
    // The talent point total stored (the entry lists' TreePointsChanges, heard from OnInit or the
    // first show until the object is destroyed): RefreshPoints, as the lists' window 33.
    void OnGameEvent(EntryTreePointsChange change) override;
    // A talent learned (the player replies' TalentLearnedChanges, heard as long as the points):
    // OnLearnSucceeded, as the registered window 33.
    void OnGameEvent(TalentLearned learned) override;
    // Leaves the entry lists' events.
    void OnDestroy();

    void OnClick(NuvraEngine::GameObject* clicked);
    void OnHome();
    void OnBack();
    void OpenWindow78();
    static void OpenWindow42();
    void OnResetCostFetched(bool ok, System::ArrayOf<int32_t>* ids);

    // The leader's entries of the tab in table order (entries of kind 0 never).
    void BuildTabList(uint8_t tab);
    void RefreshGrid(bool toTop);
    void FillLine(int32_t line, System::ArrayOf<TalentCellWidgets>* cells,
                  System::ArrayOf<NuvraEngine::UI::Image*>* connectors);
    void SelectEntry(const TalentEntry& entry, NuvraEngine::Behaviour* mark);
    void ShowDetail();
    void ShowPoints();
    // Lays out one connector from slot `from` to slot `to` (1-based): across columns the diagonal
    // line (its parent at sibling index + 1), pitch x the columns apart + 17 wide and the lines
    // apart x pitch - 45 high, mirrored when it runs to a lower column; in one column the straight
    // line (its parent at the sibling index), 36 x 56. The window's own drawing does not call it.
    void PlaceConnector(NuvraEngine::UI::Image* connector, int32_t siblingIndex, float from, float to);
    // After the 4/60 reply stored the point total: the points and the selected entry again.
    void RefreshPoints();

    void OnLearn();
    // The reply 4/36 with result 1.
    void OnLearnSucceeded();
    void OnReset();
    void ConfirmReset();
    void OnResetDone(bool ok, int32_t actionId);
    void ShowAttributeTotals(bool show);
    void OnConfirmChoice(System::Object* dialog, int32_t value) { ConfirmReset(); }
    void OnPointsChoice(System::Object* dialog, int32_t value) { OpenWindow42(); }
    void OnResetWindowChoice(System::Object* dialog, int32_t value) { OpenWindow78(); }

    uint8_t GetCurrentTab() const { return currentTab; }
    int32_t GetTabEntryCount() const;
    TalentEntry GetTabEntry(int32_t index) const;
    const TalentEntry& GetSelectedEntry() const { return selected; }
    NuvraEngine::Behaviour* GetHighlight() const { return highlight; }
    int32_t GetResetCost() const { return resetCost; }
    bool IsLearnPending() const { return learnPending; }
    bool IsPointsShort() const { return pointsShort; }
    bool IsCurrencyShort() const { return currencyShort; }
    LoopScrollList* GetGrid() const { return grid; }
    // The last sums the totals panel showed (0 before it opened).
    uint32_t GetAttributeTotal(int32_t row) const;
    int32_t GetRatingBefore() const { return ratingBefore; }
    int32_t GetRatingAfter() const { return ratingAfter; }

    NuvraEngine::UI::Text* remainingPointsText = nullptr;
    NuvraEngine::UI::Text* currencyText = nullptr;
    // The grid, when the layout names it (else found on "Grid").
    LoopScrollList* grid = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TalentTreeWindow>& builder);

private:
    uint8_t LeaderKind() const;
    void SelectTab(int32_t n);
    void LabelTabs();
    void WireButtons();
    void SendLearn();
    void ShowBonusRows(uint16_t effectId, uint8_t level, uint8_t maxLevel);
    void ShowRatingChange();

    int32_t resetCost = 0;
    NuvraEngine::GameObject* learnButton = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* tabButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* tabLabels = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    System::ArrayOf<BonusRowWidgets>* bonusRows = nullptr;
    System::ArrayOf<AttributeRowWidgets>* attributeRows = nullptr;
    System::ArrayOf<uint32_t>* attributeTotals = nullptr;
    NuvraEngine::GameObject* effectAnchor = nullptr;
    NuvraEngine::UI::Text* pointCostText = nullptr;
    NuvraEngine::UI::Text* currencyCostText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* needTexts = nullptr;
    NuvraEngine::GameObject* totalsPanel = nullptr;
    NuvraEngine::GameObject* needBlock = nullptr;
    NuvraEngine::GameObject* learnBlock = nullptr;
    NuvraEngine::Behaviour* highlight = nullptr;
    uint8_t currentTab = 0;
    TalentEntry selected{};
    bool namesPending = true;
    bool learnPending = false;
    int32_t ratingBefore = 0;
    int32_t ratingAfter = 0;
    bool pointsShort = false;
    bool currencyShort = false;
    // The ids of the current tab's entries, in table order.
    System::Collections::Generic::List<uint16_t>* tabEntries = nullptr;
};

// Registers window 33's classes (the window, its clicks, its line item and widget records) in the
// game's assembly; later calls do nothing.
void RegisterTalentTreeWindowClasses();
