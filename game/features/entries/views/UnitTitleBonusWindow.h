// UnitTitleBonusWindow: window 24, the title ladder of one of the player's units (the third show
// argument; the first two are not read). Tab 0 sums the bonuses of every title from the unit's
// current one down to the first of its ladder (`titleBase`: 2 or 29 by the unit's path, 101 or 128
// for the main unit), one row per attribute of a fixed list; tabs 1-3 list 6, 9 and 12 titles of
// the ladder (from titleBase + 0, + 6 and + 15) with their tier names, names, bonuses and a lock
// marker for titles the unit has not reached. Attribute 37 is shown in tenths with one decimal, and
// its overview row takes text 69999 as its name. The first tab shown after a show is the one of the
// current title's tier (0-3, 4-6, 7-9; none for another tier) and scrolls to the current title. The
// titles are the entry rules' stage rows; a unit at title 1 has none. Widgets the prefab leaves
// unset are found by name under the window's object (InitWidgets): "Overview" with
// "Total1".."Total16" (each "Name" and "Value"), "List" with the list "Titles" whose lines carry a
// TitleRowItem ("Name", "Bonus1".."Bonus3", "Lock"), and the tabs "Tb01".."Tb04" (a button each
// with a "Highlight" child; characters 2 and 3 of a tab's name are its number, 01 the overview).
// The tab buttons are bound when the widgets are found (their listeners replaced by one that
// selects the tab). Sends no request. Owned by the UI manager's registry; main thread. Block 6 of
// the game's windows.
#pragma once

#include "game/data/player/PlayerRow.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

class LoopScrollList;
class UnitTitleBonusWindow;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One title line of tabs 1-3: its name, its bonus texts and its lock marker.
struct TitleRowWidgets
{
    NuvraEngine::UI::Text* name = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* bonuses = nullptr;
    NuvraEngine::GameObject* lockMarker = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TitleRowWidgets>& builder);
};

// One tab: its button and its highlight.
struct TitleTabWidgets
{
    NuvraEngine::UI::Button* selectable = nullptr;
    NuvraEngine::GameObject* highlight = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TitleTabWidgets>& builder);
};

// One overview row: the attribute's name and its total.
struct AttributeTotalRow
{
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* value = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<AttributeTotalRow>& builder);
};

// The list line's component: fills its widgets from window 24 (found through the UI manager).
class TitleRowItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kBonusTexts = 3;

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    // The widgets by name under the line (once per line object: a clone binds its own).
    void Bind();

    TitleRowWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<TitleRowItem>& builder);

private:
    bool bound = false;
};

// A tab button's click: window 24 selects the tab of that object.
class TitleTabClick final : public System::Object
{
public:
    void Invoke();

    UnitTitleBonusWindow* window = nullptr;
    NuvraEngine::GameObject* tabObject = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TitleTabClick>& builder);
};

class UnitTitleBonusWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 24;
    static constexpr const char* kName = "UI024UnitTitleBonus";
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kOverviewRows = 16;
    static constexpr int32_t kTenthsKind = 37;
    static constexpr uint32_t kTenthsName = 69999;
    static constexpr uint8_t kNoTitle = 1;
    // The overview's attributes, in row order.
    static constexpr int32_t kOverviewKinds[kOverviewRows] = {9, 10, 6, 8, 7, 11, 1, 2, 3, 4, 5, 12, 13, 16, 17, 37};
    static constexpr const char* kDefaultValue = "+0";
    static constexpr const char* kValuePrefix = "+";
    static constexpr const char* kTenthsSuffix = "%";
    static constexpr const char* kBonusSeparator = " +";

    UnitTitleBonusWindow() {}

    System::String* GetWindowName() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void InitWidgets();
    void SelectTab(NuvraEngine::GameObject* tabObject);
    void ApplyTab();
    void BuildOverview();
    void FillRow(int32_t line, const TitleRowWidgets& row);
    bool IsRowLocked(uint8_t requiredTitle, int32_t line) const;
    void Close();

    uint8_t CurrentTitle() const { return unitRow.TitleId(); }
    // The title base of a path flag for the main unit or another one.
    static uint8_t TitleBaseOf(uint8_t pathFlag, bool mainUnit);
    // The tab of a title's tier (1..3), 0 for a tier outside 0-9.
    static int32_t TabOfTier(int8_t tier);
    // A value in tenths with one decimal ("12.5", "12" for a whole number).
    static std::string Tenths(uint32_t value);
    // Window 24 while it is registered and of this class, else null.
    static UnitTitleBonusWindow* Find();

    LoopScrollList* titleList = nullptr;
    NuvraEngine::GameObject* overviewPanel = nullptr;
    NuvraEngine::GameObject* listPanel = nullptr;
    uint8_t titleBase = 0;
    int32_t rowBase = 0;
    bool isMainUnit = false;
    uint8_t unitIndex = 0;
    System::ArrayOf<AttributeTotalRow>* overviewRows = nullptr;
    System::ArrayOf<TitleTabWidgets>* tabs = nullptr;
    PlayerRow unitRow{};
    bool firstShow = false;
    uint8_t tab = 0;

    static void RegisterClass(Runtime::ClassBuilder<UnitTitleBonusWindow>& builder);

private:
    // InitWidgets ran (the first show runs it).
    bool widgetsFound = false;
};

void RegisterUnitTitleBonusClasses(Runtime::Image* game);
