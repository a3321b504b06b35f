/*
 * Lays out windows 78 and 77 and stores the demo data behind them. Small helpers each build or
 * re-parent one LayoutField, and the two layout functions combine them into flat lists where a
 * parent's name ties a row to its container. The lines of window 78's list are described apart, as
 * parts linked by index, and WireStepCells hands the widgets built from them to the line object.
 * StoreStepChainDemo puts settings, chain record, activity definition and player state into the
 * shared managers, and StepChainTextRows returns the wording for the text ids.
 */
#include "tools/windows/StepChainLayouts.h"

#include "game/features/shop/views/TierProgressWindow.h"
#include "game/features/stepchain/views/Window77.h"
#include "game/features/stepchain/views/Window78.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/ui/UIPrefab.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/windows/BenchListWindow.h"

// Named apart: the library's sources are compiled in batches.
namespace stepchainlayouts
{
using NuvraEngine::Vector2;
using L = StepChainLayout;

constexpr ColorRGBA32 kGround{20, 24, 38, 255};
constexpr ColorRGBA32 kSection{34, 40, 62, 255};
constexpr ColorRGBA32 kEntryPlate{42, 50, 76, 255};
constexpr ColorRGBA32 kButtonTint{64, 96, 160, 255};
constexpr ColorRGBA32 kTitle{255, 220, 110, 255};
constexpr ColorRGBA32 kLine{240, 240, 240, 255};
constexpr ColorRGBA32 kValue{170, 220, 255, 255};

// Takes the row by value and returns it, so that calls can nest inside an initializer list. The
// row's centre is then measured from the parent's instead of the window's.
LayoutField Under(LayoutField row, const std::string& parent)
{
    row.parent = parent;
    return row;
}

LayoutField Picture(const std::string& child, Vector2 centre, Vector2 size, ColorRGBA32 tint)
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size};
    row.tint = tint;
    return row;
}

LayoutField Words(const std::string& child, Vector2 centre, Vector2 size, int32_t fontSize, ColorRGBA32 colour, uint32_t label = 0)
{
    LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    row.labelText = label;
    return row;
}

// A captioned button calling the window's method (null: a button the window binds itself).
LayoutField Press(const std::string& child, Vector2 centre, Vector2 size, uint32_t caption, const char* call)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.captionText = caption;
    row.fontSize = 20;
    row.valueCall = call;
    return row;
}

// The parts of one step cell, in this order under the line (the cell first, its parts under it).
enum StepCellPart : int
{
    // The values are offsets into a cell's run of nodes, so their order must be the one in which
    // AddStepCell pushes the parts. kStepCellParts stands last and so equals their number, 4.
    kStepCell,
    kStepTitle,
    kStepDescription,
    kStepMark,
    kStepCellParts,
};

// Appends one cell's four parts, centred at x on the line. WireStepCells finds a part by its
// index, so the cells must be added in column order to the same vector, with nothing in between.
void AddStepCell(std::vector<LayoutLinePart>& parts, const char* name, float x)
{
    // Read before the pushes, so it is the index the plate is about to get: 0 for the first cell,
    // 4 for the second. The other parts name it as their parent; the plate's own -1 puts it on the
    // line.
    const int cell = static_cast<int>(parts.size());
    LayoutLinePart plate{name, -1, LayoutWidget::Image, {x, 0.0f}, {L::kStepCellWidth, L::kStepLineHeight - 8.0f}};
    plate.tint = kEntryPlate;
    // The title ends 20 short of the cell's right edge and the mark begins 18 short of it, so they
    // do not touch.
    LayoutLinePart title{"Title", cell, LayoutWidget::Text, {-6.0f, 18.0f}, {L::kStepCellWidth - 28.0f, 34.0f}, 20, kLine};
    LayoutLinePart description{"Description", cell, LayoutWidget::Text, {0.0f, -18.0f}, {L::kStepCellWidth - 12.0f, 30.0f}, 16, kValue};
    LayoutLinePart mark{"Mark", cell, LayoutWidget::Image, {L::kStepCellWidth / 2.0f - 12.0f, 28.0f}, {12.0f, 12.0f}};
    mark.tint = ColorRGBA32(90, 200, 120, 255);
    for (const LayoutLinePart& part : {plate, title, description, mark})
        parts.push_back(part);
}

// Hands the line's two cells their widgets.
void WireStepCells(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // The cast gives null for a null item or another class. Then, or with no cell array or fewer
    // than 2 x 4 = 8 nodes, the line is left as it was, and nodes is never read past its end.
    auto* line = dynamic_cast<StepListLine*>(item);
    if (line == nullptr || line->cells == nullptr || nodes.size() < size_t{StepListLine::kCells} * kStepCellParts)
        return;
    for (int32_t column = 0; column < StepListLine::kCells && column < line->cells->GetLength(); ++column)
    {
        // For the second column's mark this gives 1 x 4 + 3 = 7, the last of the eight nodes.
        const auto at = [&](int part) { return nodes[static_cast<size_t>(column * kStepCellParts + part)]; };
        StepListCell& cell = line->cells->At(column);
        cell.root = parts.Node(at(kStepCell));
        cell.titleText = parts.Get<NuvraEngine::UI::Text>(at(kStepTitle));
        cell.descriptionText = parts.Get<NuvraEngine::UI::Text>(at(kStepDescription));
        cell.stateMark = parts.Node(at(kStepMark));
    }
}

// The leading :: picks the window class, which this function's own name hides inside the
// namespace. The bar and the list are completed first, because the fields list takes copies of
// them and a later change would not reach the layout.
WindowLayout Window78()
{
    using W = ::Window78;
    // Has the centre and size of the BarTrack row, which is listed before it, so the filled part
    // covers the track and the rest of the track shows.
    LayoutField bar{nullptr, LayoutWidget::Image, W::kBarName, {-245.0f, 34.0f}, {389.0f, 19.0f}, BenchListLayout::kPanelSprite};
    bar.tint = ColorRGBA32(90, 200, 120, 255);
    bar.filled = true;
    // The window's entry list refers to the recycling list on the scroll view's content.
    LayoutField list{"entryList", LayoutWidget::List, W::kListName, {232.0f, 8.0f}, {439.0f, 389.0f}};
    list.tint = kSection;
    list.lineHeight = L::kStepLineHeight;
    list.poolSize = 6;
    list.fontSize = 20;
    list.colour = kLine;
    list.lineItem = Runtime::ClassOf<StepListLine>();
    const float cellX = L::kStepCellWidth / 2.0f + 4.0f;
    AddStepCell(list.lineParts, "Cell0", -cellX);
    AddStepCell(list.lineParts, "Cell1", cellX);
    list.lineWire = &WireStepCells;
    WindowLayout layout{"UI078StepChain", Runtime::ClassOf<W>(), {}};
    // Offsets add up through the parents: the next tier's name is at 68 in its group, the group at
    // 34 in a node at -245, so it stands at x -143. Across, the row reads as the remaining points,
    // the words "points to" and the tier's name.
    layout.fields = {Picture("Ground", {0.0f, 0.0f}, {946.0f, 527.0f}, kGround),
                     Picture(W::kSectionNames[0], {-245.0f, 93.0f}, {439.0f, 194.0f}, kSection),
                     Picture(W::kSectionNames[1], {232.0f, 8.0f}, {456.0f, 406.0f}, kSection),
                     Picture(W::kSectionNames[2], {-245.0f, -93.0f}, {439.0f, 101.0f}, kSection),
                     Words("Title", {-245.0f, 228.0f}, {439.0f, 42.0f}, 28, kTitle, L::kTitleText),
                     Words(W::kTierName, {-245.0f, 161.0f}, {389.0f, 37.0f}, 26, kLine),
                     LayoutField{nullptr, LayoutWidget::Node, W::kNextTierObjectName, {-245.0f, 110.0f}, {389.0f, 37.0f}},
                     Under(Words(W::kRemainingName, {-144.0f, 0.0f}, {101.0f, 34.0f}, 22, kValue), W::kNextTierObjectName),
                     Under(LayoutField{nullptr, LayoutWidget::Rect, W::kNextTierGroupName, {34.0f, 0.0f}, {254.0f, 34.0f}},
                           W::kNextTierObjectName),
                     Under(Words("NextTierLead", {-59.0f, 0.0f}, {135.0f, 34.0f}, 20, kLine, L::kNextTierText), W::kNextTierGroupName),
                     Under(Words(W::kNextTierName, {68.0f, 0.0f}, {118.0f, 34.0f}, 22, kLine), W::kNextTierGroupName),
                     Picture("BarTrack", {-245.0f, 34.0f}, {389.0f, 19.0f}, ColorRGBA32(60, 66, 90, 255)),
                     bar,
                     Words(W::kProgressName, {-245.0f, 0.0f}, {389.0f, 34.0f}, 20, kLine),
                     Words("BalanceLead", {-338.0f, -93.0f}, {186.0f, 37.0f}, 22, kLine, L::kBalanceText),
                     Words(W::kBalanceName, {-161.0f, -93.0f}, {186.0f, 37.0f}, 24, kValue),
                     list,
                     Press("TierButton", {-355.0f, -211.0f}, {203.0f, 51.0f}, L::kTierProgressCaption, "OnWindow83Button"),
                     Press("TargetsButton", {-135.0f, -211.0f}, {203.0f, 51.0f}, L::kTargetsCaption, "OnWindow77Button"),
                     Press("BackButton", {363.0f, -228.0f}, {169.0f, 47.0f}, L::kBackCaption, "OnBackButton")};
    return layout;
}

WindowLayout Window77()
{
    using W = ::Window77;
    // Containers are pushed before their contents, and the rewards nest three deep: entry, place,
    // then frame, icon and count.
    WindowLayout layout{"UI077ChainTarget", Runtime::ClassOf<W>(), {}};
    layout.fields = {Picture("Ground", {0.0f, 0.0f}, {946.0f, 527.0f}, kGround),
                     Picture(W::kFirstPictureName, {-330.0f, 17.0f}, {270.0f, 372.0f}, kSection),
                     Picture(W::kPortraitFrameName, {-330.0f, 51.0f}, {186.0f, 186.0f}, ColorRGBA32(170, 140, 70, 255)),
                     Picture(W::kPortraitName, {-330.0f, 51.0f}, {169.0f, 169.0f}, ColorRGBA32(80, 100, 140, 255)),
                     Picture(W::kSecondPictureName, {-330.0f, -110.0f}, {270.0f, 51.0f}, ColorRGBA32(60, 52, 40, 255)),
                     Words(W::kNameLabelName, {-330.0f, 177.0f}, {254.0f, 42.0f}, 26, kTitle),
                     Words(W::kTitleLabelName, {-330.0f, -110.0f}, {254.0f, 34.0f}, 20, kLine, L::kTargetTitleText),
                     Picture(W::kStartMarkerName, {-439.0f, 220.0f}, {30.0f, 30.0f}, ColorRGBA32(90, 200, 120, 255)),
                     Words("ChainTitle", {169.0f, 228.0f}, {507.0f, 42.0f}, 26, kTitle, L::kChainCaption)};
    for (int32_t i = 0; i < L::kStars; ++i)
        layout.fields.push_back(Picture(W::kStarPrefix + std::to_string(i), {-389.0f + 30.0f * float(i), -152.0f}, {24.0f, 24.0f}, kTitle));
    for (int32_t i = 0; i < L::kEntryViews; ++i)
    {
        // Entry 0 is centred at y 152 and entry 1 at 46; plates 93 high in steps of 106 leave 13
        // between them. The child names below repeat in each entry, so this name, as the parent,
        // tells them apart.
        const std::string entry = W::kEntryPrefix + std::to_string(i);
        layout.fields.push_back(Picture(entry, {169.0f, 152.0f - 106.0f * float(i)}, {592.0f, 93.0f}, kEntryPlate));
        layout.fields.push_back(Under(Words(W::kEntryLabelName, {-185.0f, 22.0f}, {230.0f, 34.0f}, 18, kLine), entry));
        for (int32_t k = 0; k < L::kFlagIcons; ++k)
            layout.fields.push_back(Under(Picture(W::kFlagPrefix + std::to_string(k), {-270.0f + 25.0f * float(k), -24.0f},
                                                  {19.0f, 19.0f}, ColorRGBA32(230, 110, 80, 255)),
                                          entry));
        for (int32_t k = 0; k < L::kRewardPlaces; ++k)
        {
            // Place names repeat in each entry too, so a place's contents are pushed right after
            // the place itself.
            const std::string place = W::kRewardPrefix + std::to_string(k);
            LayoutField button{nullptr, LayoutWidget::Button, place, {-30.0f + 76.0f * float(k), 0.0f}, {71.0f, 71.0f}};
            button.tint = ColorRGBA32(30, 34, 52, 255);
            layout.fields.push_back(Under(button, entry));
            // The grade frame and the item's icon in their own colours, the count under the icon.
            layout.fields.push_back(Under(Picture(W::kRewardFrameName, {0.0f, 0.0f}, {68.0f, 68.0f}, ColorRGBA32(255, 255, 255, 255)), place));
            layout.fields.push_back(Under(Picture(W::kRewardIconName, {0.0f, 10.0f}, {46.0f, 46.0f}, ColorRGBA32(255, 255, 255, 255)), place));
            layout.fields.push_back(Under(Words(W::kRewardCountName, {0.0f, -25.0f}, {68.0f, 20.0f}, 16, kLine), place));
        }
        // No method is named, so a click does nothing until the window binds the button.
        layout.fields.push_back(Under(Press(W::kEntryButtonName, {236.0f, 0.0f}, {100.0f, 47.0f}, L::kActionCaption, nullptr), entry));
    }
    layout.fields.push_back(Press("DetailsButton", {-330.0f, -203.0f}, {186.0f, 47.0f}, L::kDetailsCaption, "OnTargetButton"));
    layout.fields.push_back(Press("ChainButton", {101.0f, -228.0f}, {203.0f, 47.0f}, L::kChainCaption, "OnWindow78Button"));
    layout.fields.push_back(Press("BackButton", {363.0f, -228.0f}, {169.0f, 47.0f}, L::kBackCaption, "OnBackButton"));
    return layout;
}
} // namespace stepchainlayouts

WindowLayout Window78Layout() { return stepchainlayouts::Window78(); }

WindowLayout Window77Layout() { return stepchainlayouts::Window77(); }

// Reads the activity definitions already held and stores them back with one more, so the tables'
// own must be loaded before this runs.
void StoreStepChainDemo()
{
    using L = StepChainLayout;
    static_assert(L::kDemoSteps == static_cast<int32_t>(LoopbackGameWorld::kChainSteps));
    // Ties the setting to the chain record stored next and to the activity definition added
    // further down; the three must keep using the same ids.
    FeatureSettingTables::StoreFeatureSettings({{StepChainMgr::kChainSettingId, LoopbackGameWorld::kChainProgressEntry, L::kDemoChain, {}}});
    // The chain record: a step a tier entry, each naming its step number (no step record of
    // rewards).
    auto* chainRows = System::ArrayOf<TemplateLevelRow>::New(1);
    chainRows->At(0).id = L::kDemoChain;
    // The array must exist before the loop writes to it. Steps count from 1, so entry 0 names step
    // 1.
    chainRows->At(0).levels = System::ArrayOf<TemplateLevelEntry>::New(L::kDemoSteps);
    for (int32_t i = 0; i < L::kDemoSteps; ++i)
        chainRows->At(0).levels->At(i) = TemplateLevelEntry{0, 0, 0, static_cast<uint16_t>(i + 1)};
    DataMgr::get_Instance()->StoreTemplateLevelRows(chainRows);
    // The progress entry's definition (server-timed, so that its record comes from the server)
    // beside the tables' own.
    ActivityTables* activities = ActivityTables::get_Instance();
    System::ArrayOf<ActivityDef>* held = activities->GetActivityDefs();
    const int32_t count = held == nullptr ? 0 : held->GetLength();
    // With 5 definitions held the new array has 6: indexes 0 to 4 are copied and the chain's entry
    // goes to 5. With none held, count is 0 and that entry stands alone.
    auto* defs = System::ArrayOf<ActivityDef>::New(count + 1);
    for (int32_t i = 0; i < count; ++i)
        defs->At(i) = held->At(i);
    // Init runs before the assignments, so the values set here are the ones that remain.
    defs->At(count).Init(0);
    defs->At(count).key = 1;
    defs->At(count).id = LoopbackGameWorld::kChainProgressEntry;
    defs->At(count).serverTimed = 1;
    activities->StoreActivityDefs(defs);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(StepChainMgr::kChainFlag, true);
    player->SetCounterById(LoopbackGameWorld::kChainCounter, L::kDemoCurrentStep, true);
}

std::vector<std::pair<uint32_t, std::u16string>> StepChainTextRows()
{
    using L = StepChainLayout;
    // Step titles take five ids in a row from kDemoStepTitleBase and step texts four from
    // kDemoStepTextBase, so these runs must not meet each other or another row's id. With 30 and
    // 100 the progress row reads "30 / 100".
    return {{L::kTitleText, u"Privileges"},
            {L::kTargetsCaption, u"Targets"},
            {L::kTierProgressCaption, u"Tier rewards"},
            {L::kBackCaption, u"Back"},
            {L::kActionCaption, u"Go"},
            {L::kDetailsCaption, u"Details"},
            {L::kChainCaption, u"Privileges"},
            {L::kBalanceText, u"Gems held"},
            {L::kNextTierText, u"points to"},
            {L::kTargetTitleText, u"Chain target"},
            {Window78::kProgressText, u"{0} / {1}"},
            {Window77::kUnusableText, u"Not open yet"},
            // Window 83's points to the next tier, before the next tier's name.
            {TierProgressWindow::kRemainingText, u"{0} pts to"},
            {20394, u"Novice"},
            {20379, u"Bronze"},
            {20380, u"Silver"},
            {20381, u"Gold"},
            {L::kDemoStepTitleBase, u"{0}. Harbour pass"},
            {L::kDemoStepTitleBase + 1, u"{0}. Market stall"},
            {L::kDemoStepTitleBase + 2, u"{0}. Guild seat"},
            {L::kDemoStepTitleBase + 3, u"{0}. Lighthouse key"},
            {L::kDemoStepTitleBase + 4, u"{0}. Crown charter"},
            {L::kDemoStepTextBase, u"Waits past step {0}"},
            {L::kDemoStepTextBase + 1, u"Open now"},
            {L::kDemoStepTextBase + 2, u"Waited past step {0}"},
            {L::kDemoStepTextBase + 3, u"Opened"}};
}
