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
// - Clicks by the object's name: a tab below its unlock level (the game's five tab levels) is tip
//   20376 with that level; else the tab is listed, its button the only one not interactable
//   (white, the others dimmed), and its first entry selected. "Learn" and "Reset" are actions,
//   "TotalsHide" hides the attribute totals panel ("Totals"); "TotalsShow" waits for the panel's
//   sums (the attribute set table); other names do nothing.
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
// Parts are found by name below the window; a missing part is skipped. Owned by the UI manager's
// registry; main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/EntryRuleRows.h"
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
// is the button) and sixteen connectors "Link1" to "Link16" (four a cell), gathered on first use.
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

class TalentTreeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 33;
    static constexpr int32_t kTabCount = 5;
    static constexpr int32_t kColumns = 4;
    static constexpr int32_t kNeedLines = 4;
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
    static constexpr const char* kDefaultIcon = "talent_icon_default";
    static constexpr const char* kCannotLearnSprite = "talent_learn_off";
    static constexpr const char* kCanLearnSprite = "talent_learn_on";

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

    TalentTreeWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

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
    // After the 4/60 reply stored the point total: the points and the selected entry again.
    void RefreshPoints();

    void OnLearn();
    // The reply 4/36 with result 1.
    void OnLearnSucceeded();
    void OnReset();
    void ConfirmReset();
    void OnResetDone(bool ok, int32_t actionId);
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

    NuvraEngine::UI::Text* remainingPointsText = nullptr;
    NuvraEngine::UI::Text* currencyText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TalentTreeWindow>& builder);

private:
    uint8_t LeaderKind() const;
    void SelectTab(int32_t n);
    void LabelTabs();
    void SendLearn();

    int32_t resetCost = 0;
    NuvraEngine::GameObject* learnButton = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* tabButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* tabLabels = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* pointCostText = nullptr;
    NuvraEngine::UI::Text* currencyCostText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* needTexts = nullptr;
    NuvraEngine::GameObject* totalsPanel = nullptr;
    NuvraEngine::GameObject* needBlock = nullptr;
    NuvraEngine::GameObject* learnBlock = nullptr;
    NuvraEngine::Behaviour* highlight = nullptr;
    uint8_t currentTab = 0;
    TalentEntry selected{};
    bool learnPending = false;
    bool pointsShort = false;
    bool currencyShort = false;
    LoopScrollList* grid = nullptr;
    // The ids of the current tab's entries, in table order.
    System::Collections::Generic::List<uint16_t>* tabEntries = nullptr;
};
