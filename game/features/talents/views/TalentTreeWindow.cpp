/*
 * Draws the talent tree window and carries its clicks to the server. Clicks reach OnClick by
 * object name; a tab click rebuilds the tab's id list, and the recycling grid then calls back into
 * FillLine for the lines it shows. The selected entry, its highlight and the two shortage flags
 * are shared state: ShowDetail sets the flags and OnLearn acts on them. Learning and resetting
 * note the formation power first, and their replies redraw from the stored levels and show the
 * change. The attribute totals are summed on demand over a cached view of the tables.
 */
#include "game/features/talents/views/TalentTreeWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
System::String* TreeName(const std::string& name)
{
    return System::String::NewUtf8(name.c_str());
}

// Named parts can be absent from the window's layout, so callers hand over lookup results untested
// and the guard here turns a missing part into no action. The two setters below work the same way.
void ShowTreePart(GameObject* part, bool shown)
{
    if (Object::op_Implicit(part))
        part->SetActive(shown);
}

void SetTreeText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

void SetTreeColour(NuvraEngine::UI::Graphic* graphic, const NuvraEngine::Color& colour)
{
    if (Object::op_Implicit(graphic))
        graphic->set_color(colour);
}

const NuvraEngine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Static, so one player serves the class. While it is null OnLearnSucceeded leaves the effect out
// and does the rest of its work.
TalentTreeWindow::EffectPlayer s_TreeEffectPlayer = nullptr;

// The attribute kind each row of the totals panel sums.
constexpr uint8_t kRowKinds[TalentTreeWindow::kAttributeRows] = {9,  6,  7,  10, 1,  2,  3,  4,  5,  21, 23, 12, 13,
                                                                  17, 25, 37, 34, 35, 38, 29, 30, 31, 32, 33, 49, 51};
// The row of each kind byte: the highest row summing it, 0 for a kind no row sums.
constexpr std::array<uint8_t, 256> kRowOfKind = [] {
    // Inverts kRowKinds at compile time. Kind 21 stands at index 9 and so gives row 9; kind 9
    // stands at index 0 and gives row 0, the same answer as a kind that is not listed. Rows are
    // written in rising order, which is what makes a later row win if a kind is listed twice.
    std::array<uint8_t, 256> rows{};
    for (int32_t row = 0; row < TalentTreeWindow::kAttributeRows; ++row)
        rows[kRowKinds[row]] = static_cast<uint8_t>(row);
    return rows;
}();

// The slot record of a talent entry is the skill row of its slot record id; its attribute set the
// skill's effect row, whose effect i is bonus i (kind in param2's low byte, base param3, per
// level param4; kind 0 ends the bonuses). Tables not stored yet answer zeroed rows.
SkillRow TalentSkillOf(const TalentEntry& entry)
{
    const DataMgr* data = DataMgr::get_Instance();
    return data->GetSkillTable() != nullptr ? data->GetSkill(entry.slotRecordId) : SkillRow{};
}

SkillEffectRow TalentBonusesOf(uint16_t effectId)
{
    const DataMgr* data = DataMgr::get_Instance();
    return data->GetSkillEffectTable() != nullptr ? data->GetSkillEffect(effectId) : SkillEffectRow{};
}

// What the totals panel reads of the tables for the entries of one kind, in table order: each
// entry's tab, slot and bonuses (the effects of its skill's effect row). It stays valid while the
// talent rows, the skill table and the effect table are the very ones it was read from and the
// two dictionaries are unchanged (their versions); the static source holds them, so a later
// table never takes an address they had. The levels are read at every sum.
struct TotalsSource
{
    const System::ArrayOf<uint8_t>* talentRows = nullptr;
    const DataMgr::Dictionary<uint16_t, SkillRow>* skills = nullptr;
    int32_t skillsVersion = 0;
    const DataMgr::Dictionary<uint16_t, SkillEffectRow>* effects = nullptr;
    int32_t effectsVersion = 0;
    uint8_t kind = 0;

    // The memberwise comparison is the cache test of TotalsEntriesOf. A field added to this struct
    // becomes part of the key by itself, so it should hold only what makes the view stale when it
    // changes.
    bool operator==(const TotalsSource&) const = default;
};

// An entry that can add to the totals. TotalsEntriesOf keeps three promises that
// SumAttributeTotals builds on without testing again: tab is below kTabCount, slot is at least 1
// and bonuses is not null.
struct TotalsEntry
{
    uint8_t tab;
    uint8_t slot;
    const System::ArrayOf<SkillEffectEntry>* bonuses;
};

// The read flag tells a view that was never filled from one read while the tables were missing.
// Without it, a first call for kind 0 with null tables would equal the default source and pass as
// already read.
struct TotalsView
{
    bool read = false;
    TotalsSource source;
    std::vector<TotalsEntry> entries;
};

// Takes the key of the present tables without reading their rows, so testing the cache stays
// cheap. A missing table counts as null with version 0, and storing it later changes the pointer
// and so the key.
TotalsSource CurrentTotalsSource(uint8_t kind)
{
    const DataMgr* data = DataMgr::get_Instance();
    TotalsSource source;
    source.talentRows = EntryRuleTables::get_Instance()->GetTalentEntryRows();
    source.skills = data->GetSkillTable();
    source.skillsVersion = source.skills != nullptr ? source.skills->GetVersion() : 0;
    source.effects = data->GetSkillEffectTable();
    source.effectsVersion = source.effects != nullptr ? source.effects->GetVersion() : 0;
    source.kind = kind;
    return source;
}

// Holds a single view: asking for another kind, or after a table change, refills the same vector.
// The returned reference therefore describes the asked kind only until the next call, and a caller
// should not keep it.
const std::vector<TotalsEntry>& TotalsEntriesOf(uint8_t kind)
{
    static TotalsView s_View;
    const TotalsSource source = CurrentTotalsSource(kind);
    if (s_View.read && s_View.source == source)
        return s_View.entries;
    s_View.entries.clear();
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    const int32_t count = rules->GetTalentEntryCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const TalentEntry entry = rules->GetTalentEntryAt(i);
        // Slot 0 is dropped here because the sum reads the level at slot - 1, and a tab past the
        // last would index outside its array of level tables.
        if (entry.kind != kind || entry.tab >= TalentTreeWindow::kTabCount || entry.slot == 0)
            continue;
        const SkillEffectRow set = TalentBonusesOf(TalentSkillOf(entry).effectId);
        if (set.effects != nullptr)
            s_View.entries.push_back(TotalsEntry{entry.tab, entry.slot, set.effects});
    }
    // The key is stored with the entries it belongs to, so the next call with unchanged tables
    // returns at the comparison above. An empty result is cached as well.
    s_View.source = source;
    s_View.read = true;
    return s_View.entries;
}

// An icon number for which GetIconSprite answers null gets the shared default sprite, so the grid
// cells and the detail fall back in the same way.
NuvraEngine::Sprite* TalentIconOf(const SkillRow& skill)
{
    NuvraEngine::Sprite* sprite = GameUtil::GetIconSprite(skill.iconNumber);
    return sprite != nullptr ? sprite : UIMgr::GetCachedAsset(TreeName(TalentTreeWindow::kDefaultIcon));
}

// The action buttons' cases (the tab buttons are case 0).
enum TreeClickCase : int32_t
{
    kTabCase = 0,
    kLearnCase = 1,
    kResetCase = 2,
    kTotalsShowCase = 3,
    kTotalsHideCase = 4,
};

struct TreeClickName
{
    const char* name;
    int32_t clickCase;
};

// Used in both directions: WireButtons looks up a button for each name, and ClickCaseOf turns a
// clicked object's name back into its case. A new button needs its row here and a case in OnClick.
// The tab names must keep their digit as the third character, because OnClick reads the tab number
// from there.
constexpr TreeClickName kTreeClickNames[] = {
    {"Tb1", kTabCase},          {"Tb2", kTabCase},         {"Tb3", kTabCase},
    {"Tb4", kTabCase},          {"Tb5", kTabCase},         {"Learn", kLearnCase},
    {"Reset", kResetCase},      {"TotalsShow", kTotalsShowCase}, {"TotalsHide", kTotalsHideCase},
};

// -1 for a name outside the table.
int32_t ClickCaseOf(const std::string& name)
{
    for (const TreeClickName& entry : kTreeClickNames)
        if (name == entry.name)
            return entry.clickCase;
    return -1;
}

// Binds a window method as a dialog button's callback. The method is a template argument, so a
// handler with the wrong signature fails to compile. The three handlers used here ignore the
// dialog and the value they are given and simply go on to the next step.
template <void (TalentTreeWindow::*Method)(System::Object*, int32_t)>
DialogCallback* TreeDialogAction(TalentTreeWindow* window)
{
    return static_cast<DialogCallback*>(System::Delegate::Of<Method>(Runtime::ClassOf<DialogCallback>(), window));
}

std::string LevelOf(uint8_t level, uint8_t maxLevel)
{
    return std::to_string(level) + TalentTreeWindow::kLevelSeparator + std::to_string(maxLevel);
}

// The number of leading needed entries that carry a level (at most four).
int32_t NeedCountOf(const TalentEntry& entry)
{
    // Stops at the first prerequisite with level 0, so needed levels of 2, 0 and 5 count as 1.
    // FillLine uses the result to decide how many connectors a cell asks for.
    int32_t count = 0;
    while (count < TalentEntry::kPrereqCount && count < TalentTreeWindow::kNeedLines && entry.prereqs[count].level != 0)
        ++count;
    return count;
}
} // namespace

void TalentCellWidgets::RegisterClass(Runtime::ClassBuilder<TalentCellWidgets>& builder)
{
    builder.Field("root", &TalentCellWidgets::root);
    builder.Field("icon", &TalentCellWidgets::icon);
    builder.Field("highlight", &TalentCellWidgets::highlight);
    builder.Field("levelText", &TalentCellWidgets::levelText);
    builder.Field("button", &TalentCellWidgets::button);
}

void BonusRowWidgets::RegisterClass(Runtime::ClassBuilder<BonusRowWidgets>& builder)
{
    builder.Field("nameText", &BonusRowWidgets::nameText);
    builder.Field("currentText", &BonusRowWidgets::currentText);
    builder.Field("nextText", &BonusRowWidgets::nextText);
    builder.Field("row", &BonusRowWidgets::row);
    builder.Field("nextLevel", &BonusRowWidgets::nextLevel);
}

void AttributeRowWidgets::RegisterClass(Runtime::ClassBuilder<AttributeRowWidgets>& builder)
{
    builder.Field("valueText", &AttributeRowWidgets::valueText);
    builder.Field("nameText", &AttributeRowWidgets::nameText);
}

// Gathers the line's parts once. The cells array doubles as the mark that this has been done, so
// later fills of the recycled line return at the first test and keep the widgets found before.
void TalentLineItem::Bind()
{
    if (cells != nullptr)
        return;
    GameObject* self = get_gameObject();
    cells = System::ArrayOf<TalentCellWidgets>::New(kCells);
    for (int32_t j = 0; j < kCells; ++j)
    {
        TalentCellWidgets& cell = cells->At(j);
        cell.root = FindNamedChild(self, TreeName("Cell" + std::to_string(j + 1)));
        // A missing cell leaves its widgets null at its own index, so the cells after it keep
        // their column numbers. FillLine guards each widget it touches and passes over the gap.
        if (!Object::op_Implicit(cell.root))
            continue;
        cell.icon = FindChildComponent<NuvraEngine::UI::Image>(cell.root, TreeName("Icon"));
        cell.highlight = FindChildComponent<NuvraEngine::UI::Image>(cell.root, TreeName("Highlight"));
        // Highlights start switched off. From then on SelectEntry and FillLine switch on the one
        // that belongs to the selection.
        if (Object::op_Implicit(cell.highlight))
            cell.highlight->set_enabled(false);
        cell.levelText = FindChildComponent<NuvraEngine::UI::Text>(cell.root, TreeName("Level"));
        cell.button = cell.root->GetComponent<NuvraEngine::UI::Button>();
    }
    // Connectors are numbered through the line, four to a cell: Link1 to Link4 belong to the first
    // cell, and Link6 is the second cell's connector for column 2. FillLine computes its index
    // from this layout.
    connectors = System::ArrayOf<NuvraEngine::UI::Image*>::New(kConnectors);
    for (int32_t k = 0; k < kConnectors; ++k)
        connectors->At(k) = FindChildComponent<NuvraEngine::UI::Image>(self, TreeName("Link" + std::to_string(k + 1)));
}

// The line item holds widgets and no talent data; the window decides what they show. A line whose
// owner has not been set is bound but left undrawn, which is why OnShow hands out the owner before
// it refreshes the grid.
void TalentLineItem::Fill(int32_t line)
{
    Bind();
    if (owner != nullptr)
        owner->FillLine(line, cells, connectors);
}

void TalentLineItem::RegisterClass(Runtime::ClassBuilder<TalentLineItem>& builder)
{
    builder.Field("cells", &TalentLineItem::cells);
    builder.Field("connectors", &TalentLineItem::connectors);
    builder.Field("owner", &TalentLineItem::owner);
    builder.Implements<IListItem>();
}

void TalentTreeWindow::CellClick::Invoke()
{
    // The entry is looked up by id at the moment of the click, so the selection takes the table's
    // present row and not a copy from when the cell was filled. The highlight is the one of the
    // cell that was clicked.
    window->SelectEntry(EntryRuleTables::get_Instance()->GetTalentEntry(entryId), highlight);
}

void TalentTreeWindow::CellClick::RegisterClass(Runtime::ClassBuilder<CellClick>& builder)
{
    builder.Field("window", &CellClick::window);
    builder.Field("entryId", &CellClick::entryId);
    builder.Field("highlight", &CellClick::highlight);
    builder.Method<&CellClick::Invoke>("Invoke");
}

// Passes the button's object to OnClick, the same entry point OnShow uses to select the first tab,
// so a real click and a simulated one follow the same path.
void TalentTreeWindow::ButtonClick::Invoke()
{
    window->OnClick(button);
}

void TalentTreeWindow::ButtonClick::RegisterClass(Runtime::ClassBuilder<ButtonClick>& builder)
{
    builder.Field("window", &ButtonClick::window);
    builder.Field("button", &ButtonClick::button);
    builder.Method<&ButtonClick::Invoke>("Invoke");
}

System::String* TalentTreeWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi033TalentTree");
}

// Finds the window's parts by name. OnShow calls this when tabEntries is still null, so creating
// that list also marks the window as set up. Parts that are not found stay null and are passed
// over when drawing; the arrays keep their full length, so an index still means the same tab, line
// or row.
void TalentTreeWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    const auto text = [&](const char* name) { return FindChildComponent<NuvraEngine::UI::Text>(self, TreeName(name)); };
    tabEntries = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    tabButtons = System::ArrayOf<NuvraEngine::UI::Button*>::New(kTabCount);
    tabLabels = System::ArrayOf<NuvraEngine::UI::Text*>::New(kTabCount);
    for (int32_t i = 0; i < kTabCount; ++i)
    {
        GameObject* tab = FindNamedChild(self, TreeName("Tb" + std::to_string(i + 1)));
        // A missing tab leaves its button and label null instead of shifting the others: At(2)
        // stays the third tab even when the second is absent.
        if (!Object::op_Implicit(tab))
            continue;
        tabButtons->At(i) = tab->GetComponent<NuvraEngine::UI::Button>();
        tabLabels->At(i) = FindChildComponent<NuvraEngine::UI::Text>(tab, TreeName("Label"));
    }
    needTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(kNeedLines);
    for (int32_t j = 0; j < kNeedLines; ++j)
        needTexts->At(j) = text(("Need" + std::to_string(j + 1)).c_str());
    learnButton = FindNamedChild(self, TreeName("LearnButton"));
    nameText = text("EntryName");
    levelText = text("Level");
    descriptionText = text("Description");
    iconImage = FindChildComponent<NuvraEngine::UI::Image>(self, TreeName("EntryIcon"));
    effectAnchor = FindNamedChild(self, TreeName("EffectAnchor"));
    bonusRows = System::ArrayOf<BonusRowWidgets>::New(kBonusRows);
    for (int32_t i = 0; i < kBonusRows; ++i)
    {
        BonusRowWidgets& row = bonusRows->At(i);
        row.row = FindNamedChild(self, TreeName("Bonus" + std::to_string(i + 1)));
        if (!Object::op_Implicit(row.row))
            continue;
        row.nameText = FindChildComponent<NuvraEngine::UI::Text>(row.row, TreeName("Name"));
        row.currentText = FindChildComponent<NuvraEngine::UI::Text>(row.row, TreeName("Current"));
        row.nextText = FindChildComponent<NuvraEngine::UI::Text>(row.row, TreeName("Next"));
        row.nextLevel = FindNamedChild(row.row, TreeName("NextLevel"));
    }
    pointCostText = text("PointCost");
    currencyCostText = text("CurrencyCost");
    // These two texts, and the grid below, may already have been set from outside, since they are
    // accessible fields or hold a value from earlier. They are searched for by name only when they
    // are null.
    if (remainingPointsText == nullptr)
        remainingPointsText = text("Remaining");
    if (currencyText == nullptr)
        currencyText = text("Currency");
    totalsPanel = FindNamedChild(self, TreeName("Totals"));
    attributeRows = System::ArrayOf<AttributeRowWidgets>::New(kAttributeRows);
    attributeTotals = System::ArrayOf<uint32_t>::New(kAttributeRows);
    // The panel is part of the loop condition, so without it no row is looked up. Both arrays
    // exist all the same, with null texts, and the totals can still be summed.
    for (int32_t i = 0; Object::op_Implicit(totalsPanel) && i < kAttributeRows; ++i)
    {
        GameObject* row = FindNamedChild(totalsPanel, TreeName("Attr" + std::to_string(i + 1)));
        if (!Object::op_Implicit(row))
            continue;
        attributeRows->At(i).valueText = FindChildComponent<NuvraEngine::UI::Text>(row, TreeName("Value"));
        attributeRows->At(i).nameText = FindChildComponent<NuvraEngine::UI::Text>(row, TreeName("Name"));
    }
    needBlock = FindNamedChild(self, TreeName("NeedBlock"));
    learnBlock = FindNamedChild(self, TreeName("LearnBlock"));
    if (grid == nullptr)
        grid = FindChildComponent<LoopScrollList>(self, TreeName("Grid"));
    WireButtons();
}

void TalentTreeWindow::WireButtons()
{
    GameObject* self = get_gameObject();
    for (const TreeClickName& entry : kTreeClickNames)
    {
        auto* button = FindChildComponent<NuvraEngine::UI::Button>(self, TreeName(entry.name));
        if (!Object::op_Implicit(button))
            continue;
        // Earlier listeners are removed first, so wiring the window again leaves one handler on a
        // button and not two that would run a click twice. The handler carries the button's object
        // because OnClick chooses by its name.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ButtonClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                       Runtime::New<ButtonClick>(this, button->get_gameObject()))));
    }
}

// The same two listeners are added again in OnVisible and OnShow and are taken off in OnDestroy. A
// further event has to be added in all of these places.
void TalentTreeWindow::OnInit()
{
    EntryListMgr::get_Instance()->TreePointsChanges().AddListener(this);
    PlayerReplyHandlers::TalentLearnedChanges().AddListener(this);
}

void TalentTreeWindow::OnVisible(bool visible)
{
    // Hiding the window does not remove the listeners, so a reply that arrives while it is hidden
    // is still handled.
    if (!visible)
        return;
    EntryListMgr::get_Instance()->TreePointsChanges().AddListener(this);
    PlayerReplyHandlers::TalentLearnedChanges().AddListener(this);
}

TalentTreeWindow* TalentTreeWindow::FindForEntryLists()
{
    return EntryListMgr::CachedWindow<TalentTreeWindow>(EntryListMgr::get_Instance()->CachedWindow33());
}

// Reacts only when the entry lists know this very window as their cached one. Another instance
// that is still listening ignores the event and does not redraw.
void TalentTreeWindow::OnGameEvent(EntryTreePointsChange)
{
    if (FindForEntryLists() == this)
        RefreshPoints();
}

void TalentTreeWindow::OnGameEvent(TalentLearned)
{
    // The player replies reach the window registered under the id.
    TalentTreeWindow* registered = nullptr;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(kWindowId, registered) && registered == this)
        OnLearnSucceeded();
}

void TalentTreeWindow::OnDestroy()
{
    PlayerReplyHandlers::TalentLearnedChanges().RemoveListener(this);
    // The test comes before get_Instance so that the manager is only touched while it exists. The
    // talent event above is reached through a static function and needs no such test.
    if (EntryListMgr::HasInstance())
        EntryListMgr::get_Instance()->TreePointsChanges().RemoveListener(this);
}

// Listeners go on before the requests are sent, so a reply finds the window listening. The window
// does not wait for the replies: it draws at once from the stored values, and RefreshPoints and
// OnResetCostFetched bring in the new ones when they come.
void TalentTreeWindow::OnShow(System::ArrayOf<int32_t>*)
{
    EntryListMgr::get_Instance()->TreePointsChanges().AddListener(this);
    PlayerReplyHandlers::TalentLearnedChanges().AddListener(this);
    if (tabEntries == nullptr)
        InitWidgets();
    SkillTreeMgr::RequestPoints();
    PaidActionMgr::get_Instance()->RequestOne(
        kResetAction,
        static_cast<IdsCallback*>(
            System::Delegate::Of<&TalentTreeWindow::OnResetCostFetched>(Runtime::ClassOf<IdsCallback>(), this)),
        false, 0);
    if (Object::op_Implicit(grid))
    {
        // The pooled rows are asked for only after EnsureInit, and they get their owner before the
        // first RefreshGrid. A row without an owner would return from Fill without drawing its
        // cells.
        grid->EnsureInit();
        for (int32_t p = 0; p < grid->GetPoolSize(); ++p)
            if (GameObject* row = grid->GetRow(p); Object::op_Implicit(row))
                if (auto* item = row->GetComponent<TalentLineItem>(); Object::op_Implicit(item))
                    item->SetOwner(this);
    }
    highlight = nullptr;
    BuildTabList(0);
    RefreshGrid(true);
    // Selecting tab 0 goes through the normal click, so the unlock level, the tab colours and the
    // selection of the first entry are handled in SelectTab alone.
    if (NuvraEngine::UI::Button* first = tabButtons->At(0); Object::op_Implicit(first))
        OnClick(first->get_gameObject());
    ShowTreePart(totalsPanel, false);
    LabelTabs();
}

// A tab's label is the tab name of its lowest entry id carrying one, whatever the entry's kind.
// Every entry is looked at: ids counted from 0 up to the entry count would never reach the last
// id of a table whose ids start at 1.
void TalentTreeWindow::LabelTabs()
{
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    const int32_t count = rules->GetTalentEntryCount();
    for (int32_t i = 0; i < kTabCount; ++i)
    {
        uint32_t name = 0;
        // -1 stands for no entry found yet, so an entry with id 0 can still be chosen. With named
        // entries 7 and 3 on a tab, 3 gives the label whichever row comes first in the table.
        int32_t lowest = -1;
        for (int32_t k = 0; k < count; ++k)
        {
            const TalentEntry entry = rules->GetTalentEntryAt(k);
            if (entry.tab == i && entry.tabNameText != 0 && (lowest < 0 || entry.id < lowest))
            {
                lowest = entry.id;
                name = entry.tabNameText;
            }
        }
        SetTreeText(tabLabels->At(i), name != 0 ? TextUtil::GetText(name) : TreeName(kNoTabText));
        // Setting the state both ways matters when the window is shown again: a tab hidden earlier
        // returns once its entries carry a name.
        if (NuvraEngine::UI::Button* button = tabButtons->At(i); Object::op_Implicit(button))
            button->get_gameObject()->SetActive(name != 0);
    }
}

// Takes the price only when the reply lists the reset action; a null list or one without it leaves
// resetCost as it was, 0 at the start. The amount itself is read from the manager, since the reply
// carries only ids.
void TalentTreeWindow::OnResetCostFetched(bool, System::ArrayOf<int32_t>* ids)
{
    for (int32_t i = 0; ids != nullptr && i < ids->GetLength(); ++i)
        if (ids->At(i) == kResetAction)
            resetCost = PaidActionMgr::get_Instance()->GetCostAmount(kResetAction);
}

void TalentTreeWindow::OnClick(GameObject* clicked)
{
    if (!Object::op_Implicit(clicked))
        return;
    const std::string name = clicked->get_name()->ToUtf8();
    switch (ClickCaseOf(name))
    {
    // Only the names Tb1 to Tb5 lead to this case, so the third character is there and is a digit:
    // Tb3 gives 3. SelectTab takes the number counted from 1.
    case kTabCase: SelectTab(name[2] - '0'); break;
    case kLearnCase: OnLearn(); break;
    case kResetCase: OnReset(); break;
    case kTotalsShowCase: ShowAttributeTotals(true); break;
    case kTotalsHideCase: ShowAttributeTotals(false); break;
    default: break;
    }
}

void TalentTreeWindow::SelectTab(int32_t n)
{
    const System::ArrayOf<uint16_t>* unlock = GameConst::FiveValueTableA();
    // A missing table, or one too short for this tab, gives a needed level of 0, and the tab
    // counts as open.
    const uint16_t needed = unlock != nullptr && n - 1 < unlock->GetLength() ? unlock->At(n - 1) : 0;
    // The test comes before anything is changed, so a locked tab leaves the current tab, its list
    // and the selection as they are. A level equal to the needed one opens the tab.
    if (PlayerDataMgr::get_Instance()->GetMainLevel() < needed)
    {
        TextUtil::ShowTip(kTipStyle, System::StringFormatter::Format(TextUtil::GetText(kTabLockedText),
                                                                     {Runtime::Box(static_cast<int32_t>(needed))}));
        return;
    }
    // Set before the grid is refreshed, because FillLine reads the stored levels by currentTab and
    // not by the tab of the entries it draws.
    currentTab = static_cast<uint8_t>(n - 1);
    for (int32_t i = 0; i < kTabCount; ++i)
    {
        NuvraEngine::UI::Button* button = tabButtons->At(i);
        if (!Object::op_Implicit(button))
            continue;
        const bool current = i == currentTab;
        button->set_interactable(!current);
        SetTreeColour(button->GetComponent<NuvraEngine::UI::Image>(),
                      current ? kWhite : ColorTable::Entry(kDimColour));
    }
    BuildTabList(currentTab);
    // Clearing the highlight lets the refresh below choose a new one: FillLine takes the highlight
    // of the first filled cell it draws while this is null. That is the mark SelectEntry then gets
    // for the tab's first entry.
    highlight = nullptr;
    RefreshGrid(true);
    // A tab without an entry of the leader's kind leaves nothing to select: the detail stays.
    if (tabEntries->GetCount() == 0)
        return;
    selected = GetTabEntry(0);
    ShowPoints();
    SelectEntry(selected, highlight);
    ShowDetail();
}

uint8_t TalentTreeWindow::LeaderKind() const
{
    // Follows unit row 0 to its data id, then to the linked record and its kind byte. It is read
    // anew on each call, so a change of leader shows the next time a tab list or the totals are
    // built.
    return LineupTables::get_Instance()->GetLinkedRecord(PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId).treeClass;
}

void TalentTreeWindow::BuildTabList(uint8_t tab)
{
    const uint8_t kind = LeaderKind();
    tabEntries = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    for (int32_t i = 0; i < rules->GetTalentEntryCount(); ++i)
    {
        const TalentEntry entry = rules->GetTalentEntryAt(i);
        // Kind 0 is barred by itself and not just by the comparison: a leader whose own kind is 0
        // would otherwise be given the table's kind 0 rows, and now gets an empty list.
        if (entry.kind != 0 && entry.kind == kind && entry.tab == tab)
            tabEntries->Add(entry.id);
    }
}

int32_t TalentTreeWindow::GetTabEntryCount() const
{
    return tabEntries == nullptr ? 0 : tabEntries->GetCount();
}

// An index outside the list gives a zeroed entry instead of failing. Callers can tell it by id 0
// or slot 0. The list holds ids alone, so the row is fetched from the table each time.
TalentEntry TalentTreeWindow::GetTabEntry(int32_t index) const
{
    if (index < 0 || index >= GetTabEntryCount())
        return TalentEntry{};
    return EntryRuleTables::get_Instance()->GetTalentEntry((*tabEntries)[index]);
}

// Cells by the last entry's slot: the entries are expected in slot order.
void TalentTreeWindow::RefreshGrid(bool toTop)
{
    if (!Object::op_Implicit(grid))
        return;
    const int32_t count = GetTabEntryCount();
    // The last slot is used and not the number of entries, because slots may have gaps. Entries in
    // slots 1, 3 and 6 need six cells, which makes two lines of four; FillLine hides the cells
    // that have no entry.
    const int32_t cellCount = count == 0 ? 0 : GetTabEntry(count - 1).slot;
    grid->SetItemCount(kColumns, cellCount);
    // Choosing a tab starts at the top, while learning and resetting pass false and leave the
    // player's scroll position alone.
    if (toTop)
        grid->ScrollToLine(0);
    grid->RefreshItems();
}

// Draws one line of the grid into recycled widgets, so whatever an earlier line left behind must
// be overwritten or hidden. Connector states are first collected over all the cells and applied in
// a second pass at the end.
void TalentTreeWindow::FillLine(int32_t line, System::ArrayOf<TalentCellWidgets>* cells,
                                System::ArrayOf<NuvraEngine::UI::Image*>* connectors)
{
    if (cells == nullptr || connectors == nullptr)
        return;
    const int32_t links = connectors->GetLength();
    std::vector<bool> shown(static_cast<size_t>(links), false);
    std::vector<bool> lit(static_cast<size_t>(links), false);
    // All connectors go off first, since the line may have been showing other entries with other
    // needs.
    for (int32_t k = 0; k < links; ++k)
        if (Object::op_Implicit(connectors->At(k)))
            connectors->At(k)->get_gameObject()->SetActive(false);
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const NuvraEngine::Color dim = ColorTable::Entry(kDimColour);
    for (int32_t j = 0; j < cells->GetLength(); ++j)
    {
        const TalentCellWidgets& cell = cells->At(j);
        const uint8_t position = static_cast<uint8_t>(line * kColumns + j);
        TalentEntry entry{};
        bool found = false;
        for (int32_t i = 0; i < GetTabEntryCount() && !found; ++i)
        {
            entry = GetTabEntry(i);
            found = entry.slot == position + 1;
        }
        if (!found)
        {
            ShowTreePart(cell.root, false);
            continue;
        }
        if (Object::op_Implicit(cell.highlight) && highlight == cell.highlight)
            cell.highlight->set_enabled(true);
        // The first filled cell offers its highlight when none is chosen, as after a tab change.
        // It is only remembered here; SelectEntry switches it on.
        if (highlight == nullptr)
            highlight = cell.highlight;
        ShowTreePart(cell.root, true);
        SetTreeText(cell.levelText, TreeName(LevelOf(player->GetTalentLevel(currentTab, entry.slot), entry.maxLevel)));
        if (Object::op_Implicit(cell.icon))
        {
            cell.icon->set_sprite(TalentIconOf(TalentSkillOf(entry)));
            // White is put back before the needs are looked at, because the recycled icon may
            // still be dimmed from another entry. The loop below only ever dims it, so a single
            // unmet need is enough, whatever order the needs come in.
            cell.icon->set_color(kWhite);
        }
        const int32_t needs = NeedCountOf(entry);
        for (int32_t p = 0; p < needs; ++p)
        {
            const TalentPrereq& need = entry.prereqs[p];
            // The column counts from 1, and a remainder of 0 means the fourth: slot 6 gives column
            // 2, slot 8 gives column 4.
            const int32_t column = need.slot % kColumns == 0 ? kColumns : need.slot % kColumns;
            // Matches the numbering of the Link objects. For the second cell (j = 1) and a needed
            // entry in slot 3, the index is 4 + 3 - 1 = 6, which is Link7.
            const int32_t index = kColumns * j + column - 1;
            if (index >= links)
                continue;
            shown[static_cast<size_t>(index)] = true;
            if (player->GetTalentLevel(currentTab, need.slot) < need.level)
                SetTreeColour(cell.icon, dim);
            else
                lit[static_cast<size_t>(index)] = true;
        }
        if (Object::op_Implicit(cell.button))
        {
            // The recycled cell may still carry the click of the entry it showed before. Without
            // the removal, one click would select both entries in turn.
            cell.button->get_onClick()->RemoveAllListeners();
            cell.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&CellClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                         Runtime::New<CellClick>(this, entry.id, cell.highlight))));
        }
    }
    for (int32_t k = 0; k < links; ++k)
    {
        NuvraEngine::UI::Image* link = connectors->At(k);
        if (!Object::op_Implicit(link))
            continue;
        if (shown[static_cast<size_t>(k)])
            link->get_gameObject()->SetActive(true);
        link->set_color(lit[static_cast<size_t>(k)] ? kWhite : dim);
        // A lit connector becomes the last of its siblings so that dimmed connectors crossing it
        // do not cover it.
        if (lit[static_cast<size_t>(k)])
            link->get_transform()->SetAsLastSibling();
    }
}

namespace
{
// A slot's column, 1 to 4 (a multiple of four is column 4).
float TalentColumnOf(float slot)
{
    // Slot 7 leaves 3 and slot 8 leaves 0, which stands for column 4. fmod keeps the sign of its
    // first argument, hence the absolute value in the return.
    const float column = std::fmod(slot, static_cast<float>(TalentTreeWindow::kColumns));
    return column == 0.0f ? static_cast<float>(TalentTreeWindow::kColumns) : std::fabs(column);
}
} // namespace

// Shapes a connector between two slots, given as numbers from 1. Slots in different columns get
// the diagonal sprite, stretched over the distance and mirrored when from lies to the right of to;
// slots in the same column get the straight sprite at a fixed size. A missing connector is left
// alone.
void TalentTreeWindow::PlaceConnector(NuvraEngine::UI::Image* connector, int32_t siblingIndex, float from, float to)
{
    if (!Object::op_Implicit(connector))
        return;
    auto* rect = static_cast<NuvraEngine::RectTransform*>(connector->get_transform());
    NuvraEngine::Transform* parent = rect->get_parent();
    const float d = TalentColumnOf(from);
    const float e = TalentColumnOf(to);
    if (d != e)
    {
        // The connector's parent is moved and not the connector itself, so the order changes among
        // the parents. A diagonal goes one place further back in the order than a straight one
        // with the same index.
        if (Object::op_Implicit(parent))
            parent->SetSiblingIndex(siblingIndex + 1);
        connector->set_sprite(UIMgr::GetCachedAsset(TreeName(kDiagonalLinkSprite)));
        const float columns = static_cast<float>(kColumns);
        rect->set_sizeDelta(NuvraEngine::Vector2{kCellPitch * std::fabs(d - e) + 17.0f,
                                                 (std::ceil(from / columns) - std::ceil(to / columns)) * kCellPitch - 45.0f});
        if (d > e)
        {
            rect->set_localScale(NuvraEngine::Vector3{-1.0f, 1.0f, 1.0f});
            rect->set_localPosition(NuvraEngine::Vector3{8.63f, 28.0f, 0.0f});
            return;
        }
        rect->set_localPosition(NuvraEngine::Vector3{-7.5f, 28.0f, 0.0f});
        rect->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
        return;
    }
    if (Object::op_Implicit(parent))
        parent->SetSiblingIndex(siblingIndex);
    connector->set_sprite(UIMgr::GetCachedAsset(TreeName(kStraightLinkSprite)));
    rect->set_sizeDelta(NuvraEngine::Vector2{36.0f, 56.0f});
    rect->set_localPosition(NuvraEngine::Vector3{-17.6f, 21.8f, 0.0f});
    // The scale is written back even though it is the plain one, since the same connector may have
    // been mirrored by an earlier diagonal.
    rect->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
}

void TalentTreeWindow::SelectEntry(const TalentEntry& entry, NuvraEngine::Behaviour* mark)
{
    // Off comes before on because mark can be the very highlight that is lit now: RefreshPoints
    // passes the current one back, and the other order would leave it dark.
    if (Object::op_Implicit(highlight))
        highlight->set_enabled(false);
    if (Object::op_Implicit(mark))
        mark->set_enabled(true);
    highlight = mark;
    selected = entry;
    ShowDetail();
}

void TalentTreeWindow::ShowDetail()
{
    const TalentEntry& entry = selected;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t level = player->GetTalentLevel(currentTab, entry.slot);
    const SkillRow skill = TalentSkillOf(entry);
    if (Object::op_Implicit(iconImage))
        iconImage->set_sprite(TalentIconOf(skill));
    SetTreeText(descriptionText, TextUtil::GetText(skill.descriptionText));
    SetTreeText(nameText, TextUtil::GetText(skill.nameText));
    SetTreeText(levelText, TreeName(LevelOf(level, entry.maxLevel)));
    ShowBonusRows(skill.effectId, level, entry.maxLevel);
    // Guards both reads of kPointCosts in this method. Levels 0 to 9 have a next cost; at 10 or
    // more the index would lie past the table, so the text is emptied and the shortage tests are
    // left out.
    const bool costed = level < SkillTreeMgr::kLevelCount;
    SetTreeText(pointCostText,
                costed ? TreeName(std::to_string(SkillTreeMgr::kPointCosts[level])) : TextUtil::GetEmptyText());
    // The price rises by one step per level: level 0 asks 2000 and level 4 asks 10000. Unlike the
    // point cost it needs no table and so no limit on the level.
    const uint32_t currencyCost = (static_cast<uint32_t>(level) + 1) * kCurrencyStep;
    SetTreeText(currencyCostText, TreeName(std::to_string(currencyCost)));

    // The needed levels: lines in order, one for each needed entry of the prerequisite list.
    bool met[kNeedLines] = {};
    int32_t unmet = 0;
    int32_t line = 0;
    // All four lines are emptied first, since the last entry shown may have used more of them.
    for (int32_t j = 0; j < kNeedLines; ++j)
        SetTreeText(needTexts->At(j), TextUtil::GetEmptyText());
    for (const TalentPrereq& need : entry.prereqs)
    {
        if ((need.slot == 0 && need.level == 0) || line >= kNeedLines)
            continue;
        // The needed entry of the tab by its slot (none found: the line has no name).
        TalentEntry needed{};
        // The search ends at the first match, because a found entry has an id other than 0. Only
        // entries of the current tab are searched, so a needed slot means a slot of the same tab.
        for (int32_t i = 0; i < GetTabEntryCount() && needed.id == 0; ++i)
            if (const TalentEntry candidate = GetTabEntry(i); candidate.slot == need.slot)
                needed = candidate;
        System::String* name = needed.id != 0 ? TextUtil::GetText(TalentSkillOf(needed).nameText) : TextUtil::GetEmptyText();
        SetTreeText(needTexts->At(line),
                    TreeName(name->ToUtf8() + kNeedSeparator + std::to_string(need.level)));
        met[line] = player->GetTalentLevel(currentTab, need.slot) >= need.level;
        unmet += met[line] ? 0 : 1;
        ++line;
    }
    if (unmet > 0)
    {
        ShowTreePart(needBlock, true);
        ShowTreePart(learnBlock, false);
        // Lines without a need keep met at false and take the unmet colour; their text is empty,
        // so nothing of it is seen.
        for (int32_t j = 0; j < kNeedLines; ++j)
            SetTreeColour(needTexts->At(j), ColorTable::Entry(met[j] ? kMetColour : kShortColour));
    }
    else
    {
        ShowTreePart(needBlock, false);
        ShowTreePart(learnBlock, true);
        // Both flags are cleared before the tests, so an entry with no next cost does not keep the
        // shortage found for the entry shown before it.
        pointsShort = false;
        currencyShort = false;
        if (costed)
        {
            // The difference is taken in signed 64 bits because the stored levels may have spent
            // more than the total. With 20 points and 24 spent it is -4 and counts as short; in
            // unsigned arithmetic it would wrap to a huge number and look payable. Having exactly
            // the cost is enough.
            const int64_t free = static_cast<int64_t>(SkillTreeMgr::GetPointTotal()) -
                                 static_cast<int64_t>(SkillTreeMgr::GetSpentPoints());
            pointsShort = free < SkillTreeMgr::kPointCosts[level];
            SetTreeColour(pointCostText, ColorTable::Entry(pointsShort ? kShortColour : kPayableColour));
            currencyShort = player->GetResourceAmount(kCurrencyType) < currencyCost;
            SetTreeColour(currencyCostText, ColorTable::Entry(currencyShort ? kShortColour : kPayableColour));
        }
    }
    if (Object::op_Implicit(learnButton))
        if (auto* image = learnButton->GetComponent<NuvraEngine::UI::Image>(); Object::op_Implicit(image))
            image->set_sprite(UIMgr::GetCachedAsset(TreeName(pointsShort || currencyShort ? kCannotLearnSprite : kCanLearnSprite)));
    // Comes last so that it overrides the block chosen above: at the top level there is nothing
    // left to learn or to need.
    if (level == kMaxLevel)
    {
        ShowTreePart(needBlock, false);
        ShowTreePart(learnBlock, false);
    }
}

void TalentTreeWindow::ShowBonusRows(uint16_t effectId, uint8_t level, uint8_t maxLevel)
{
    const SkillEffectRow set = TalentBonusesOf(effectId);
    for (int32_t i = 0; bonusRows != nullptr && i < bonusRows->GetLength(); ++i)
    {
        const BonusRowWidgets& row = bonusRows->At(i);
        // Past the end of the effects, or without an effect row, a zeroed bonus is used. It looks
        // the same as the mark that ends the bonuses, so both cases go through the test below.
        const SkillEffectEntry bonus = set.effects != nullptr && i < set.effects->GetLength() ? set.effects->At(i)
                                                                                                : SkillEffectEntry{};
        if (bonus.param2 == 0)
        {
            ShowTreePart(row.row, false);
            return;
        }
        // A line an entry with fewer bonuses hid shows again for an entry that has the bonus.
        ShowTreePart(row.row, true);
        SetTreeText(row.nameText, GameUtil::GetAttributeName(bonus.param2 & 0xFF));
        ShowTreePart(row.nextLevel, true);
        if (level == 0)
        {
            SetTreeText(row.currentText, TreeName(kOverspentText));
            // The base value is what the bonus gives at level 1, so an entry not yet learned shows
            // it as its next value, with a dash for the present one.
            SetTreeText(row.nextText, TreeName(std::to_string(bonus.param3)));
            continue;
        }
        SetTreeText(row.currentText, TreeName(std::to_string(BonusAt(bonus.param3, bonus.param4, level))));
        if (level < maxLevel)
        {
            SetTreeText(row.nextText, TreeName(std::to_string(BonusAt(bonus.param3, bonus.param4, static_cast<uint8_t>(level + 1)))));
            continue;
        }
        SetTreeText(row.nextText, TextUtil::GetEmptyText());
        // At the top level there is no next value, so the part switched on a few lines above is
        // hidden again and the text is emptied.
        ShowTreePart(row.nextLevel, false);
    }
}

// The first level gives the base and each further one adds perLevel: base 50 with 20 a level is 50
// + 2 x 20 = 90 at level 3. The level must be at least 1, because level - 1 is unsigned and would
// wrap at 0; the callers here deal with level 0 beforehand.
uint32_t TalentTreeWindow::BonusAt(uint16_t base, uint16_t perLevel, uint8_t level)
{
    return base + (static_cast<uint32_t>(level) - 1u) * perLevel;
}

// A row out of range answers 0, a kind that no row of the table has.
uint8_t TalentTreeWindow::RowAttributeKind(int32_t row)
{
    return row >= 0 && row < kAttributeRows ? kRowKinds[row] : 0;
}

// Kinds outside a byte answer row 0, just as unlisted ones do, so a result of 0 does not by itself
// prove that the kind has a row.
uint8_t TalentTreeWindow::AttributeRowOf(int32_t kind)
{
    return kind >= 0 && kind < static_cast<int32_t>(kRowOfKind.size()) ? kRowOfKind[static_cast<size_t>(kind)] : 0;
}

// Fills totals from the learned levels of the leader's entries. The array must have room for
// kAttributeRows values and is zeroed first, so it needs no preparation. Two learned entries with
// a kind 1 bonus of base 10 and 5 a level, at levels 1 and 3, put 10 + 20 = 30 into row 4.
void TalentTreeWindow::SumAttributeTotals(uint8_t kind, uint32_t* totals)
{
    std::fill(totals, totals + kAttributeRows, 0u);
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The level tables are fetched once per tab, ahead of the loop, while the entries come from
    // the cached view. Only the levels are read fresh, which is why learning does not make the
    // view stale.
    const System::ArrayOf<uint8_t>* levels[kTabCount] = {};
    for (int32_t tab = 0; tab < kTabCount; ++tab)
        levels[tab] = player->GetTalentTable(tab);
    for (const TotalsEntry& entry : TotalsEntriesOf(kind))
    {
        // The level at the entry's slot (0 outside the tab's levels).
        const System::ArrayOf<uint8_t>* tabLevels = levels[entry.tab];
        // Slots count from 1, so a slot equal to the length is still the last valid one. A tab
        // without stored levels adds nothing.
        if (tabLevels == nullptr || entry.slot > tabLevels->GetLength())
            continue;
        const uint8_t level = tabLevels->Data()[entry.slot - 1];
        if (level == 0)
            continue;
        const SkillEffectEntry* bonuses = entry.bonuses->Data();
        for (int32_t b = 0; b < entry.bonuses->GetLength(); ++b)
            if (bonuses[b].param2 != 0)
                totals[kRowOfKind[bonuses[b].param2 & 0xFF]] += BonusAt(bonuses[b].param3, bonuses[b].param4, level);
    }
}

void TalentTreeWindow::ShowAttributeTotals(bool show)
{
    ShowTreePart(totalsPanel, show);
    if (!show || attributeRows == nullptr)
        return;
    // The names belong to the rows and not to the talents, so they are written the first time the
    // panel opens; later openings only write values.
    if (namesPending)
    {
        for (int32_t row = 0; row < kAttributeRows; ++row)
            SetTreeText(attributeRows->At(row).nameText, row < kNamedRows
                                                              ? GameUtil::GetAttributeName(RowAttributeKind(row))
                                                              : GameUtil::GetCodeText(RowAttributeKind(row)));
        namesPending = false;
    }
    // Passing the address of the first element hands over the whole array, which InitWidgets makes
    // kAttributeRows long. It is created right after attributeRows, so the null test above covers
    // both.
    SumAttributeTotals(LeaderKind(), &attributeTotals->At(0));
    for (int32_t row = 0; row < kAttributeRows; ++row)
        SetTreeText(attributeRows->At(row).valueText, TreeName(std::to_string(attributeTotals->At(row))));
}

// Gives the sum from the last time the panel was shown and does not add anything up itself. Before
// that, or for a row out of range, the answer is 0.
uint32_t TalentTreeWindow::GetAttributeTotal(int32_t row) const
{
    return attributeTotals != nullptr && row >= 0 && row < attributeTotals->GetLength() ? attributeTotals->At(row) : 0;
}

void TalentTreeWindow::SetEffectPlayer(EffectPlayer player)
{
    s_TreeEffectPlayer = player;
}

// Compares against ratingBefore, which OnLearn and OnReset take before their request goes out. It
// has to run after the new levels are stored, or both numbers would be the same.
void TalentTreeWindow::ShowRatingChange()
{
    ratingAfter = PlayerDataMgr::get_Instance()->GetFormationPower();
    FloatTextMgr::get_Instance()->ShowValueChange(ratingBefore, ratingAfter);
    FloatTextMgr::OpenWindow9();
}

void TalentTreeWindow::ShowPoints()
{
    // Signed 64 bits let an overspent tree show as negative, which is drawn as a dash: 20 points
    // with 24 spent gives -4 and so the dash.
    const int64_t remaining = static_cast<int64_t>(SkillTreeMgr::GetPointTotal()) -
                              static_cast<int64_t>(SkillTreeMgr::GetSpentPoints());
    SetTreeText(remainingPointsText, TreeName(remaining >= 0 ? std::to_string(remaining) : kOverspentText));
    SetTreeText(currencyText, TreeName(std::to_string(PlayerDataMgr::get_Instance()->GetResourceAmount(kCurrencyType))));
}

void TalentTreeWindow::RefreshPoints()
{
    ShowPoints();
    // The event can arrive between OnInit and the first showing, when no widgets have been
    // gathered; the null list tells that case. Otherwise the same entry is selected again, because
    // new free points can change its colours and its learn button.
    if (tabEntries != nullptr)
        SelectEntry(selected, highlight);
}

void TalentTreeWindow::OnLearn()
{
    // Works from the flags that ShowDetail left, so it agrees with the button the player sees.
    // Points are tested before the resource, and with both short only the points dialog appears.
    if (pointsShort)
    {
        PromptMgr::get_Instance()->ShowThreeButtonDialog(
            TextUtil::GetText(kPointsShortTitle), TextUtil::GetText(kPointsShortText), nullptr, 0, nullptr, 0,
            TextUtil::GetText(kCloseLabel), TreeDialogAction<&TalentTreeWindow::OnPointsChoice>(this), 0,
            TextUtil::GetText(kConfirmLabel), kDialogStyle);
        return;
    }
    if (currencyShort)
    {
        RewardPromptUtil::ShowNotEnoughResource(kCurrencyType, 0);
        return;
    }
    // A second press while the first request is open sends nothing. OnLearnSucceeded clears the
    // flag.
    if (learnPending)
        return;
    // Has to be read before sending, since the reply changes the levels and with them the power
    // that ShowRatingChange compares.
    ratingBefore = PlayerDataMgr::get_Instance()->GetFormationPower();
    learnPending = true;
    SendLearn();
}

void TalentTreeWindow::SendLearn()
{
    // The body is written before Send is called. It holds just the id of the selected entry; the
    // wanted level is not part of it.
    PacketCodec::WriteUInt16(selected.id);
    NetClient::Send(kGroup, kLearnSubtype, true);
}

// Redraws from the stored levels, so these must already hold the new level when the event arrives.
// The grid is refreshed whole because the new level may also meet the needs of other entries, but
// it keeps its scroll position.
void TalentTreeWindow::OnLearnSucceeded()
{
    if (s_TreeEffectPlayer != nullptr && Object::op_Implicit(effectAnchor))
        s_TreeEffectPlayer(kLearnEffect, effectAnchor->get_transform());
    learnPending = false;
    ShowPoints();
    ShowDetail();
    RefreshGrid(false);
    ShowRatingChange();
}

void TalentTreeWindow::OnReset()
{
    const uint32_t spent = SkillTreeMgr::GetSpentPoints();
    if (spent == 0)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kNothingSpentText));
        return;
    }
    // Noted here and not in ConfirmReset, because the retry dialog after a failed reset leads
    // straight to ConfirmReset and must still compare with the power from before the first
    // attempt.
    ratingBefore = PlayerDataMgr::get_Instance()->GetFormationPower();
    const uint32_t amount = PlayerDataMgr::get_Instance()->GetResourceAmount(kResetCurrencyType);
    PromptMgr::get_Instance()->ShowTwoButtonDialog(
        TextUtil::GetText(kResetTitle),
        System::StringFormatter::Format(TextUtil::GetText(kResetText), {Runtime::Box(spent), Runtime::Box(amount)}),
        nullptr, 0, TreeDialogAction<&TalentTreeWindow::OnConfirmChoice>(this), 0, TextUtil::GetText(kConfirmLabel),
        kDialogStyle);
}

void TalentTreeWindow::ConfirmReset()
{
    const uint32_t amount = PlayerDataMgr::get_Instance()->GetResourceAmount(kResetCurrencyType);
    // The amount is unsigned and the price signed; widening to 64 bits compares them by value
    // instead of converting the price to unsigned. An amount equal to the price is enough.
    if (static_cast<int64_t>(amount) < resetCost)
    {
        PromptMgr::get_Instance()->ShowThreeButtonDialog(
            TextUtil::GetText(kResetShortTitle), TextUtil::GetText(kResetShortText), nullptr, 0, nullptr, 0,
            TextUtil::GetEmptyText(), TreeDialogAction<&TalentTreeWindow::OnResetWindowChoice>(this), 0,
            TextUtil::GetText(kResetShortLabel), kDialogStyle);
        return;
    }
    PaidActionMgr::get_Instance()->Perform(
        kResetAction,
        static_cast<ActionCallback*>(
            System::Delegate::Of<&TalentTreeWindow::OnResetDone>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

void TalentTreeWindow::OnResetDone(bool ok, int32_t)
{
    if (ok)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // The levels are cleared before anything is redrawn, since points, detail and grid all
        // read them. Unit row 0 is refreshed after that and before ShowRatingChange, which reads
        // the new power.
        player->ClearTalentLevels();
        ShowPoints();
        SelectEntry(selected, highlight);
        RefreshGrid(false);
        player->RefreshUnit(0);
        ShowRatingChange();
        return;
    }
    const uint32_t missing =
        static_cast<uint32_t>(resetCost) - PlayerDataMgr::get_Instance()->GetResourceAmount(kResetCurrencyType);
    // Its confirm button leads back to ConfirmReset, so another attempt tests the amount again
    // before it performs the action.
    PromptMgr::get_Instance()->ShowTwoButtonDialog(
        TextUtil::GetText(kResetShortTitle),
        System::StringFormatter::Format(TextUtil::GetText(kResetShortText), {Runtime::Box(missing)}), nullptr, 0,
        TreeDialogAction<&TalentTreeWindow::OnConfirmChoice>(this), 0, TextUtil::GetText(kResetShortLabel),
        kDialogStyle);
}

void TalentTreeWindow::OnHome()
{
    UIMgr::get_Instance()->BackToMain();
}

void TalentTreeWindow::OnBack()
{
    UIMgr::get_Instance()->GoBack();
}

void TalentTreeWindow::OpenWindow78()
{
    UIMgr::get_Instance()->OpenWindow(kResetWindow, System::ArrayOf<int32_t>::New(0));
}

void TalentTreeWindow::OpenWindow42()
{
    UIMgr::get_Instance()->OpenWindow(kPointsWindow, System::ArrayOf<int32_t>::New(0));
}

void TalentTreeWindow::RegisterClass(Runtime::ClassBuilder<TalentTreeWindow>& builder)
{
    // Only these three methods are registered by name. The click, dialog and reply handlers are
    // bound through Delegate::Of and are not listed here.
    builder.Method<&TalentTreeWindow::OnDestroy>("OnDestroy");
    // The home and back buttons of the window.
    builder.Method<&TalentTreeWindow::OnHome>("OnHome");
    builder.Method<&TalentTreeWindow::OnBack>("OnBack");
    builder.Field("remainingPointsText", &TalentTreeWindow::remainingPointsText);
    builder.Field("currencyText", &TalentTreeWindow::currencyText);
    builder.Field("grid", &TalentTreeWindow::grid, Runtime::kFieldPublic);
    builder.Field("resetCost", &TalentTreeWindow::resetCost);
    builder.Field("learnButton", &TalentTreeWindow::learnButton);
    builder.Field("tabButtons", &TalentTreeWindow::tabButtons);
    builder.Field("tabLabels", &TalentTreeWindow::tabLabels);
    builder.Field("nameText", &TalentTreeWindow::nameText);
    builder.Field("levelText", &TalentTreeWindow::levelText);
    builder.Field("descriptionText", &TalentTreeWindow::descriptionText);
    builder.Field("iconImage", &TalentTreeWindow::iconImage);
    builder.Field("bonusRows", &TalentTreeWindow::bonusRows);
    builder.Field("attributeRows", &TalentTreeWindow::attributeRows);
    builder.Field("attributeTotals", &TalentTreeWindow::attributeTotals);
    builder.Field("effectAnchor", &TalentTreeWindow::effectAnchor);
    builder.Field("pointCostText", &TalentTreeWindow::pointCostText);
    builder.Field("currencyCostText", &TalentTreeWindow::currencyCostText);
    builder.Field("needTexts", &TalentTreeWindow::needTexts);
    builder.Field("totalsPanel", &TalentTreeWindow::totalsPanel);
    builder.Field("needBlock", &TalentTreeWindow::needBlock);
    builder.Field("learnBlock", &TalentTreeWindow::learnBlock);
    builder.Field("highlight", &TalentTreeWindow::highlight);
    builder.Field("currentTab", &TalentTreeWindow::currentTab);
    builder.Field("namesPending", &TalentTreeWindow::namesPending);
    builder.Field("learnPending", &TalentTreeWindow::learnPending);
    builder.Field("ratingBefore", &TalentTreeWindow::ratingBefore);
    builder.Field("ratingAfter", &TalentTreeWindow::ratingAfter);
    builder.Field("pointsShort", &TalentTreeWindow::pointsShort);
    builder.Field("currencyShort", &TalentTreeWindow::currencyShort);
    builder.Field("tabEntries", &TalentTreeWindow::tabEntries);
}

void RegisterTalentTreeWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call made while they run returns at once. The value types
    // follow first and then the classes whose arrays hold them.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterLoopScrollListClasses();
    Runtime::RegisterValueType<TalentCellWidgets>(game, "", "TalentCellWidgets");
    Runtime::RegisterValueType<BonusRowWidgets>(game, "", "BonusRowWidgets");
    Runtime::RegisterValueType<AttributeRowWidgets>(game, "", "AttributeRowWidgets");
    Runtime::RegisterClass<TalentLineItem, NuvraEngine::MonoBehaviour>(game, "", "TalentLineItem");
    Runtime::RegisterClass<TalentTreeWindow::CellClick, System::Object>(game, "", "TalentTreeWindow/CellClick");
    Runtime::RegisterClass<TalentTreeWindow::ButtonClick, System::Object>(game, "", "TalentTreeWindow/ButtonClick");
    Runtime::RegisterClass<TalentTreeWindow, WindowBase>(game, "", "TalentTreeWindow");
}
