/*
 * Describes window 196 for the bench and gives it a small window class of its own.
 * LevelEntryListWindowLayout registers the classes, then returns a layout whose single field is
 * the entry list, carrying both the line's parts and the function that wires them into a cell.
 * LevelLineParts and WireLevelEntryLine agree only through the LevelLinePart indices. Once the
 * window runs, OnShow and OnVisible lead to Refresh, which takes the line count from LevelEntryMgr
 * and has the list fill its lines again.
 */
#include "tools/windows/LevelEntryLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/upgrade/views/LevelEntryLineCell.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"

namespace
{
using LevelRows = LevelEntryListLayout;
namespace LevelUI = NuvraEngine::UI;

// The parts of a line, in the order WireLevelEntryLine reads them.
enum LevelLinePart : size_t
{
    // The values are positions in the vector LevelLineParts returns: Background is 0, LevelUp 9,
    // Owned 15. A part added, removed or moved here must change in that vector too, or widgets are
    // read from the wrong nodes.
    kLevelPartBackground,
    kLevelPartGrade,
    kLevelPartFrame,
    kLevelPartIcon,
    kLevelPartName,
    kLevelPartLevel,
    kLevelPartGradeText,
    kLevelPartCost,
    kLevelPartRequirement,
    kLevelPartLevelUp,
    kLevelPartCaption,
    kLevelPartSecond,
    kLevelPartSelected,
    kLevelPartMet,
    kLevelPartMissing,
    kLevelPartOwned,
};

std::vector<LayoutLinePart> LevelLineParts()
{
    auto image = [](const char* name, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, ColorRGBA32 tint) {
        LayoutLinePart part{name, -1, LayoutWidget::Image, centre, size};
        part.tint = tint;
        return part;
    };
    // A parent of -1 hangs the text on the line itself; any other value is the index of an earlier
    // part, and the centre then counts from that part.
    auto text = [](const char* name, int parent, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size) {
        LayoutLinePart part{name, parent, LayoutWidget::Text, centre, size, LevelRows::kFontSize, LevelRows::kTextColour};
        return part;
    };
    const ColorRGBA32 white(255, 255, 255, 255);
    LayoutLinePart levelUp{"LevelUp", -1, LayoutWidget::Button, LevelRows::kLevelUpCentre, LevelRows::kLevelUpSize};
    levelUp.tint = LevelRows::kButtonTint;
    LayoutLinePart second{"Second", -1, LayoutWidget::Button, {420.0f, 34.0f}, {20.0f, 20.0f}};
    second.tint = LevelRows::kButtonTint;
    // The positions fit the 860 wide background, which runs from -430 to 430. LevelUp covers 255
    // to 405 and Second 410 to 430, ending at the right edge. Caption is the one part with a
    // parent: its centre of 0, 0 is the middle of the LevelUp button.
    return {image("Background", {0.0f, 0.0f}, LevelRows::kBackgroundSize, white),
            image("Grade", {-420.0f, 0.0f}, {10.0f, 80.0f}, white),
            image("Frame", {-360.0f, 0.0f}, {76.0f, 76.0f}, white),
            image("Icon", {-360.0f, 0.0f}, {60.0f, 60.0f}, white),
            text("Name", -1, {-170.0f, 22.0f}, {250.0f, 34.0f}),
            text("Level", -1, {-230.0f, -22.0f}, {120.0f, 30.0f}),
            text("GradeText", -1, {-100.0f, -22.0f}, {130.0f, 30.0f}),
            text("Cost", -1, {80.0f, 22.0f}, {150.0f, 34.0f}),
            text("Requirement", -1, {80.0f, -22.0f}, {250.0f, 30.0f}),
            levelUp,
            text("Caption", static_cast<int>(kLevelPartLevelUp), {0.0f, 0.0f}, {140.0f, 34.0f}),
            second,
            image("Selected", {-430.0f, 40.0f}, {12.0f, 12.0f}, LevelRows::kMarkerTint),
            image("Met", {220.0f, 22.0f}, {16.0f, 16.0f}, LevelRows::kMarkerTint),
            image("Missing", {220.0f, -22.0f}, {16.0f, 16.0f}, LevelRows::kMarkerTint),
            image("Owned", {-300.0f, 36.0f}, {16.0f, 16.0f}, LevelRows::kMarkerTint)};
}

void WireLevelEntryLine(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // An item of another class, a null item or fewer than 16 nodes leaves the cell without
    // widgets. The test is against the last enumerator, so a part added after Owned has to replace
    // it here.
    auto* cell = dynamic_cast<LevelEntryLineCell*>(item);
    if (cell == nullptr || nodes.size() <= kLevelPartOwned)
        return;
    LevelEntryLineCell::Widgets w;
    w.assignMode = false;
    w.background = parts.Get<LevelUI::Image>(nodes[kLevelPartBackground]);
    w.gradeGraphic = parts.Get<LevelUI::Image>(nodes[kLevelPartGrade]);
    w.frame = parts.Get<LevelUI::Image>(nodes[kLevelPartFrame]);
    w.icon = parts.Get<LevelUI::Image>(nodes[kLevelPartIcon]);
    w.nameText = parts.Get<LevelUI::Text>(nodes[kLevelPartName]);
    w.levelText = parts.Get<LevelUI::Text>(nodes[kLevelPartLevel]);
    w.gradeText = parts.Get<LevelUI::Text>(nodes[kLevelPartGradeText]);
    w.costText = parts.Get<LevelUI::Text>(nodes[kLevelPartCost]);
    w.requirementText = parts.Get<LevelUI::Text>(nodes[kLevelPartRequirement]);
    // The button and its image are two components of the same LevelUp node, so both reads use one
    // index.
    w.levelUpButton = parts.Get<LevelUI::Button>(nodes[kLevelPartLevelUp]);
    w.buttonImage = parts.Get<LevelUI::Image>(nodes[kLevelPartLevelUp]);
    w.captionText = parts.Get<LevelUI::Text>(nodes[kLevelPartCaption]);
    w.secondButton = parts.Get<LevelUI::Button>(nodes[kLevelPartSecond]);
    // The four markers are handed over as whole nodes, although each was laid out as an image.
    w.selectionMarker = parts.Node(nodes[kLevelPartSelected]);
    w.requirementMetMarker = parts.Node(nodes[kLevelPartMet]);
    w.requirementMissingMarker = parts.Node(nodes[kLevelPartMissing]);
    w.ownedMarker = parts.Node(nodes[kLevelPartOwned]);
    w.lineRoot = cell->get_gameObject();
    cell->SetWidgets(w);
}

void RegisterLevelEntryBenchClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations run, so a call made from within them returns at once instead of
    // registering twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterLoopScrollListClasses();
    RegisterLevelEntryLineCellClasses();
    Runtime::RegisterClass<LevelEntryBenchWindow, WindowBase>(game, "Bench", "LevelEntryBenchWindow");
}
} // namespace

System::String* LevelEntryBenchWindow::GetWindowName()
{
    return System::String::NewUtf8(LevelRows::kWindowName);
}

void LevelEntryBenchWindow::OnInit()
{
    if (NuvraEngine::Object::op_Implicit(entryList))
        entryList->EnsureInit();
}

void LevelEntryBenchWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh();
}

void LevelEntryBenchWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    (void)args;
    Refresh();
}

void LevelEntryBenchWindow::Refresh()
{
    if (!NuvraEngine::Object::op_Implicit(entryList))
        return;
    // The count is read anew at each call, so entries that came or went since the last show are
    // noticed. It is set before RefreshItems, so that the lines are filled against the new count.
    entryList->SetLineCount(LevelEntryMgr::get_Instance()->GetCount());
    entryList->RefreshItems();
}

void LevelEntryBenchWindow::RegisterClass(Runtime::ClassBuilder<LevelEntryBenchWindow>& builder)
{
    // LevelEntryListWindowLayout gives its list field the same name, "entryList"; rename the two
    // together.
    builder.Field("entryList", &LevelEntryBenchWindow::entryList).Attribute(Runtime::New<NuvraEngine::SerializeField>());
}

WindowLayout LevelEntryListWindowLayout()
{
    RegisterLevelEntryBenchClasses();
    LayoutField list{"entryList", LayoutWidget::List, "Entries", LevelRows::kListCentre, LevelRows::kListSize};
    list.lineHeight = LevelRows::kLineHeight;
    list.poolSize = LevelRows::kPoolSize;
    list.fontSize = LevelRows::kFontSize;
    list.colour = LevelRows::kTextColour;
    list.tint = LevelRows::kListTint;
    list.lineItem = Runtime::ClassOf<LevelEntryLineCell>();
    list.lineParts = LevelLineParts();
    list.lineWire = &WireLevelEntryLine;
    return WindowLayout{LevelRows::kWindowName, Runtime::ClassOf<LevelEntryBenchWindow>(), {list}};
}

std::vector<std::pair<uint32_t, std::u16string>> LevelEntryListTextRows()
{
    return {{LevelRows::kNameTextBase, u"Ember Strike"},
            {LevelRows::kNameTextBase + 1, u"Stone Ward"},
            {LevelRows::kNameTextBase + 2, u"Gale Step"},
            {LevelRows::kNameTextBase + 3, u"Tide Call"},
            {LevelEntryLineCell::kLevelCaptionText, u"Level up"},
            {LevelEntryLineCell::kMaxCaptionText, u"Mastered"},
            {LevelEntryLineCell::kMaxLevelText, u"MAX"},
            {LevelEntryLineCell::kMaxRequirementText, u"Fully trained"},
            {LevelEntryLineCell::kRequirementText, u"Needs rank {0}"},
            {69901, u"Common"},
            {69902, u"Fine"},
            {69903, u"Rare"}};
}
