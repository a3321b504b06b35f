/*
 * Shows one unit's title ladder as summed attribute totals or as a scrolling list of titles.
 * OnShow reads the unit's row and derives the ladder's first title, then builds the totals and
 * picks a starting tab, so later steps rely on that state. A tab click goes through TitleTabClick
 * to SelectTab and on to ApplyTab, which sets the first title of the tab and refreshes the list.
 * The list's line components find the window again through the UI manager and have it fill their
 * widgets, so the tab's first title must be set before the list refreshes.
 */
#include "game/features/entries/views/UnitTitleBonusWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace
{
using NuvraEngine::GameObject;

System::String* TitleName(const std::string& name)
{
    return System::String::NewUtf8(name.c_str());
}

bool TitleWidgetLive(NuvraEngine::Object* object)
{
    // Uses the object's own bool conversion instead of a plain null test, so a reference whose
    // engine object has been destroyed also counts as missing.
    return NuvraEngine::Object::op_Implicit(object);
}

void SetTitleText(NuvraEngine::UI::Text* text, System::String* value)
{
    // A missing text widget is skipped, so an incomplete prefab loses one label and the rest of
    // the fill goes on.
    if (TitleWidgetLive(text))
        text->set_text(value);
}

// A 16-bit value list entry's text: the value in decimal, attribute 37 in tenths with its
// suffix.
std::string BonusValueText(int32_t kind, uint32_t value)
{
    // For attribute 37 a value of 125 gives "12.5%"; for another attribute it gives "125". The
    // leading plus is added by the callers.
    if (kind == UnitTitleBonusWindow::kTenthsKind)
        return UnitTitleBonusWindow::Tenths(value) + UnitTitleBonusWindow::kTenthsSuffix;
    return std::to_string(value);
}
} // namespace

void TitleRowWidgets::RegisterClass(Runtime::ClassBuilder<TitleRowWidgets>& builder)
{
    builder.Field("name", &TitleRowWidgets::name, Runtime::kFieldPublic);
    builder.Field("bonuses", &TitleRowWidgets::bonuses, Runtime::kFieldPublic);
    builder.Field("lockMarker", &TitleRowWidgets::lockMarker, Runtime::kFieldPublic);
}

void TitleTabWidgets::RegisterClass(Runtime::ClassBuilder<TitleTabWidgets>& builder)
{
    builder.Field("selectable", &TitleTabWidgets::selectable, Runtime::kFieldPublic);
    builder.Field("highlight", &TitleTabWidgets::highlight, Runtime::kFieldPublic);
}

void AttributeTotalRow::RegisterClass(Runtime::ClassBuilder<AttributeTotalRow>& builder)
{
    builder.Field("name", &AttributeTotalRow::name, Runtime::kFieldPublic);
    builder.Field("value", &AttributeTotalRow::value, Runtime::kFieldPublic);
}

void TitleRowItem::Bind()
{
    // Fill calls this each time the line is shown, so the flag limits the searches by name to the
    // first call.
    if (bound)
        return;
    bound = true;
    GameObject* self = get_gameObject();
    widgets.name = FindChildComponent<NuvraEngine::UI::Text>(self, TitleName("Name"));
    widgets.lockMarker = FindNamedChild(self, TitleName("Lock"));
    widgets.bonuses = System::ArrayOf<NuvraEngine::UI::Text*>::New(kBonusTexts);
    // Array index 0 holds "Bonus1", because the object names count from 1.
    for (int32_t i = 0; i < kBonusTexts; ++i)
        widgets.bonuses->At(i) = FindChildComponent<NuvraEngine::UI::Text>(self, TitleName("Bonus" + std::to_string(i + 1)));
}

void TitleRowItem::Fill(int32_t line)
{
    // The widgets must be bound before FillRow receives them. With no live window the line keeps
    // what it showed before.
    Bind();
    if (UnitTitleBonusWindow* window = UnitTitleBonusWindow::Find(); window != nullptr)
        window->FillRow(line, widgets);
}

void TitleRowItem::RegisterClass(Runtime::ClassBuilder<TitleRowItem>& builder)
{
    builder.Field("widgets", &TitleRowItem::widgets, Runtime::kFieldPublic);
    builder.Implements<IListItem>();
}

System::String* UnitTitleBonusWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

UnitTitleBonusWindow* UnitTitleBonusWindow::Find()
{
    UnitTitleBonusWindow* window = nullptr;
    UIMgr* ui = UIMgr::get_Instance();
    // The type of `window` tells the manager which class is wanted; the live check then rejects an
    // object that is registered but already destroyed.
    if (ui == nullptr || !ui->TryGetWindow(kWindowId, window) || !TitleWidgetLive(window))
        return nullptr;
    return window;
}

void UnitTitleBonusWindow::InitWidgets()
{
    widgetsFound = true;
    GameObject* self = get_gameObject();
    // The prefab's references win; a widget it leaves unset is found by its name.
    if (overviewPanel == nullptr)
        overviewPanel = FindNamedChild(self, TitleName("Overview"));
    if (listPanel == nullptr)
        listPanel = FindNamedChild(self, TitleName("List"));
    if (titleList == nullptr)
        titleList = FindChildComponent<LoopScrollList>(self, TitleName("Titles"));
    // Unlike the three references above, this array and the tabs are rebuilt here even when the
    // prefab has set them. The rows are searched under overviewPanel, so that panel has to be
    // resolved first.
    overviewRows = System::ArrayOf<AttributeTotalRow>::New(kOverviewRows);
    for (int32_t i = 0; i < kOverviewRows; ++i)
    {
        GameObject* row = FindNamedChild(overviewPanel, TitleName("Total" + std::to_string(i + 1)));
        overviewRows->At(i).name = FindChildComponent<NuvraEngine::UI::Text>(row, TitleName("Name"));
        overviewRows->At(i).value = FindChildComponent<NuvraEngine::UI::Text>(row, TitleName("Value"));
    }
    tabs = System::ArrayOf<TitleTabWidgets>::New(kTabCount);
    for (int32_t i = 0; i < kTabCount; ++i)
    {
        GameObject* tabObject = FindNamedChild(self, TitleName("Tb0" + std::to_string(i + 1)));
        // A tab that is not found keeps its null entries, and SelectTab and OnShow test for them
        // before use.
        if (!TitleWidgetLive(tabObject))
            continue;
        tabs->At(i).selectable = tabObject->GetComponent<NuvraEngine::UI::Button>();
        tabs->At(i).highlight = FindNamedChild(tabObject, TitleName("Highlight"));
        if (!TitleWidgetLive(tabs->At(i).selectable))
            continue;
        // Each tab gets its own click object carrying the tab's game object; the tab number is
        // read from that object's name only when the click arrives.
        auto* click = Runtime::New<TitleTabClick>();
        click->window = this;
        click->tabObject = tabObject;
        // Clearing first leaves the listener added below as the only one added from code, so a
        // click selects the tab once.
        tabs->At(i).selectable->get_onClick()->RemoveAllListeners();
        tabs->At(i).selectable->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&TitleTabClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
    }
}

void TitleTabClick::Invoke()
{
    if (window != nullptr)
        window->SelectTab(tabObject);
}

void TitleTabClick::RegisterClass(Runtime::ClassBuilder<TitleTabClick>& builder)
{
    builder.Field("window", &TitleTabClick::window);
    builder.Field("tabObject", &TitleTabClick::tabObject);
    builder.Method<&TitleTabClick::Invoke>("Invoke");
}

// The four bases start separate ladders of 27 titles, matching the 6 + 9 + 12 lines of the list
// tabs: 2 to 28, 29 to 55, 101 to 127 and 128 to 154. Any nonzero path flag picks the second
// ladder of its pair.
uint8_t UnitTitleBonusWindow::TitleBaseOf(uint8_t pathFlag, bool mainUnit)
{
    if (pathFlag == 0)
        return mainUnit ? 101 : 2;
    return mainUnit ? 128 : 29;
}

// A result of 0 is also the overview's index, but OnShow takes it as "select nothing". Tier 3
// gives tab 1, tier 4 gives tab 2 and tier 7 gives tab 3.
int32_t UnitTitleBonusWindow::TabOfTier(int8_t tier)
{
    if (tier < 0 || tier > 9)
        return 0;
    return tier <= 3 ? 1 : (tier <= 6 ? 2 : 3);
}

std::string UnitTitleBonusWindow::Tenths(uint32_t value)
{
    // 125 splits into 12 and 5 and gives "12.5", 120 gives "12" and 7 gives "0.7". Integer
    // arithmetic keeps the digit exact.
    const std::string whole = std::to_string(value / 10);
    return value % 10 == 0 ? whole : whole + "." + std::to_string(value % 10);
}

void UnitTitleBonusWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (!widgetsFound)
        InitWidgets();
    // Only the third value is read; fewer than three is the runtime's range error.
    if (args == nullptr || args->GetLength() < 3)
        Runtime::ThrowIndexOutOfRange("Window 24 is shown with the unit as its third value.");
    // Narrowed to a byte, the unit index also decides the kind of ladder: index 0 is the main
    // unit.
    unitIndex = static_cast<uint8_t>(args->At(2));
    isMainUnit = unitIndex == 0;
    // CurrentTitle reads this stored row, so it must be set before the ladder base, the totals and
    // the tab are worked out. The row is read again on the next show, not on a tab change.
    unitRow = PlayerDataMgr::get_Instance()->GetUnitRow(unitIndex);
    titleBase = TitleBaseOf(LineupTables::get_Instance()->GetLinkedRecord(unitRow.dataId).pathFlag, isMainUnit);
    if (TitleWidgetLive(titleList))
        titleList->EnsureInit();
    // The totals are built once per show; switching back to the overview tab only makes its panel
    // active again.
    BuildOverview();
    // Must be set before SelectTab, because ApplyTab uses it up to scroll to the current title
    // once.
    firstShow = true;
    const int8_t tier = static_cast<int8_t>(EntryRuleTables::get_Instance()->GetStageRecord(CurrentTitle()).tier);
    const int32_t initial = TabOfTier(tier);
    // When no tab is chosen, the panels, the highlights and `tab` stay as they were.
    if (initial != 0 && tabs->At(initial).selectable != nullptr)
        SelectTab(tabs->At(initial).selectable->get_gameObject());
}

void UnitTitleBonusWindow::BuildOverview()
{
    std::map<int32_t, uint32_t> totals;
    const uint8_t title = CurrentTitle();
    if (title != kNoTitle)
    {
        const EntryRuleTables* rules = EntryRuleTables::get_Instance();
        // For base 2 and title 4 this adds the records of titles 4, 3 and 2. A title below the
        // base runs no pass, so every row shows the default value.
        for (int32_t r = title; r >= titleBase; --r)
        {
            const StageRecord record = rules->GetStageRecord(static_cast<uint8_t>(r));
            for (const StageBonus& bonus : record.bonuses)
                if (bonus.kind != 0)
                    totals[bonus.kind] += bonus.value;
        }
    }
    // More rows than the fixed kinds is the runtime's range error (the prefab keeps within them).
    for (int32_t i = 0; overviewRows != nullptr && i < overviewRows->GetLength(); ++i)
    {
        if (i >= kOverviewRows)
            Runtime::ThrowIndexOutOfRange();
        const int32_t kind = kOverviewKinds[i];
        AttributeTotalRow& row = overviewRows->At(i);
        SetTitleText(row.name, GameUtil::GetAttributeName(kind));
        std::string value = kDefaultValue;
        // An attribute without a total keeps "+0" and its ordinary name; the special name for
        // attribute 37 is set only when a total exists.
        if (const auto found = totals.find(kind); found != totals.end())
        {
            value = kValuePrefix + BonusValueText(kind, found->second);
            if (kind == kTenthsKind)
                SetTitleText(row.name, TextUtil::GetText(kTenthsName));
        }
        SetTitleText(row.value, System::String::NewUtf8(value.c_str()));
    }
}

void UnitTitleBonusWindow::SelectTab(GameObject* tabObject)
{
    if (!TitleWidgetLive(tabObject) || tabs == nullptr)
        return;
    const std::string name = System::String::ToUtf8(tabObject->get_name());
    // The cast to unsigned char is required because isdigit is undefined for negative char values.
    // A name that is too short or has no digits there leaves the current tab unchanged.
    if (name.size() < 4 || !std::isdigit(static_cast<unsigned char>(name[2])) || !std::isdigit(static_cast<unsigned char>(name[3])))
        return;
    // "Tb03" gives 3 - 1 = 2. "Tb00" gives -1 and "Tb05" gives 4, and both are rejected below.
    const int32_t chosen = (name[2] - '0') * 10 + (name[3] - '0') - 1;
    if (chosen < 0 || chosen >= kTabCount)
        return;
    tab = static_cast<uint8_t>(chosen);
    for (int32_t i = 0; i < tabs->GetLength(); ++i)
    {
        const TitleTabWidgets& widgets = tabs->At(i);
        // The chosen tab's button is disabled while the others are enabled, so the open tab cannot
        // be clicked again.
        if (TitleWidgetLive(widgets.selectable))
            widgets.selectable->set_interactable(i != chosen);
        if (TitleWidgetLive(widgets.highlight))
            widgets.highlight->SetActive(i == chosen);
    }
    ApplyTab();
}

void UnitTitleBonusWindow::ApplyTab()
{
    const bool overview = tab == 0;
    if (TitleWidgetLive(overviewPanel))
        overviewPanel->SetActive(overview);
    if (TitleWidgetLive(listPanel))
        listPanel->SetActive(!overview);
    if (overview)
        return;
    static constexpr int32_t kTabFirst[kTabCount] = {0, 0, 6, 15};
    static constexpr int32_t kTabLines[kTabCount] = {0, 6, 9, 12};
    // With base 29, tab 2 starts at title 35 and its nine lines run to title 43. FillRow adds the
    // line number to this value, so it must change before the list is refreshed.
    rowBase = titleBase + kTabFirst[tab];
    const int32_t lines = kTabLines[tab];
    if (TitleWidgetLive(titleList))
        titleList->SetLineCount(lines, false);
    const uint8_t title = CurrentTitle();
    uint8_t line = 0;
    if (title != kNoTitle && firstShow)
    {
        if (tab == 1)
            line = std::min<uint8_t>(static_cast<uint8_t>(title - titleBase), 4);
        else
            line = static_cast<uint8_t>(std::min(title - rowBase, lines - 3));
        firstShow = false;
    }
    if (TitleWidgetLive(titleList))
    {
        titleList->ScrollToLine(line, false);
        // The same line number stands for another title after a tab change, so the visible lines
        // have to be filled again.
        titleList->RefreshItems();
    }
}

bool UnitTitleBonusWindow::IsRowLocked(uint8_t requiredTitle, int32_t line) const
{
    const uint8_t title = CurrentTitle();
    // A unit at title 1 is below every ladder base, so all its rows are locked.
    return title < titleBase || title - titleBase < line || title < requiredTitle;
}

void UnitTitleBonusWindow::FillRow(int32_t line, const TitleRowWidgets& row)
{
    // The highest title reached is 128 + 15 + 11 = 154, which fits the byte.
    const StageRecord record = EntryRuleTables::get_Instance()->GetStageRecord(static_cast<uint8_t>(line + rowBase));
    SetTitleText(row.name, System::StringFormatter::Concat({GameUtil::GetPrefixText(record.tier), TextUtil::GetText(record.nameTextId)}));
    if (TitleWidgetLive(row.lockMarker))
        row.lockMarker->SetActive(IsRowLocked(record.RequiredTitle(), line));
    // A row with more bonus texts than the record's entries ends with the runtime's range error.
    for (int32_t i = 0; row.bonuses != nullptr && i < row.bonuses->GetLength(); ++i)
    {
        if (i >= StageRecord::kBonusCount)
            Runtime::ThrowIndexOutOfRange();
        const StageBonus& bonus = record.bonuses[i];
        if (bonus.kind == 0)
        {
            // The text is cleared because the same line object may have shown another title's
            // bonus before.
            SetTitleText(row.bonuses->At(i), System::String::GetEmpty());
            continue;
        }
        SetTitleText(row.bonuses->At(i),
                     System::StringFormatter::Concat({GameUtil::GetAttributeName(bonus.kind), System::String::NewUtf8(kBonusSeparator),
                                                      System::String::NewUtf8(BonusValueText(bonus.kind, bonus.value).c_str())}));
    }
}

void UnitTitleBonusWindow::Close()
{
    // Hides by window id. widgetsFound stays set, so the same object keeps its widgets and
    // listeners if it is shown again.
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void UnitTitleBonusWindow::RegisterClass(Runtime::ClassBuilder<UnitTitleBonusWindow>& builder)
{
    builder.Field("titleList", &UnitTitleBonusWindow::titleList, Runtime::kFieldPublic);
    builder.Field("overviewPanel", &UnitTitleBonusWindow::overviewPanel, Runtime::kFieldPublic);
    builder.Field("listPanel", &UnitTitleBonusWindow::listPanel, Runtime::kFieldPublic);
    builder.Field("overviewRows", &UnitTitleBonusWindow::overviewRows, Runtime::kFieldPublic);
    builder.Field("tabs", &UnitTitleBonusWindow::tabs, Runtime::kFieldPublic);
    builder.Method<&UnitTitleBonusWindow::SelectTab>("SelectTab");
    builder.Method<&UnitTitleBonusWindow::Close>("Close");
}

void RegisterUnitTitleBonusClasses(Runtime::Image* game)
{
    // The value types come before the classes that hold them: TitleRowItem has a TitleRowWidgets
    // field, and the window has arrays of the other two.
    Runtime::RegisterValueType<TitleRowWidgets>(game, "", "TitleRowWidgets");
    Runtime::RegisterValueType<TitleTabWidgets>(game, "", "TitleTabWidgets");
    Runtime::RegisterValueType<AttributeTotalRow>(game, "", "AttributeTotalRow");
    Runtime::RegisterClass<TitleRowItem, NuvraEngine::MonoBehaviour>(game, "", "TitleRowItem");
    Runtime::RegisterClass<TitleTabClick, System::Object>(game, "", "TitleTabClick");
    Runtime::RegisterClass<UnitTitleBonusWindow, WindowBase>(game, "", "UnitTitleBonusWindow");
}
