#include "tools/windows/MapWindowLayouts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/features/minimap/views/MapMarkerListItem.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/minimap/views/WaypointItem.h"
#include "game/lib/generic/ConvertUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/ui/UIPrefab.h"

namespace
{
namespace map_layout
{
using L = MapLayout;
using NuvraEngine::Vector2;
namespace UI = NuvraEngine::UI;

// A marker list line's parts: the button over the whole line, the marker's image and its name on it.
constexpr size_t kLineButton = 0;
constexpr size_t kLineIcon = 1;
constexpr size_t kLineName = 2;

void WireMarkerLine(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    auto* line = dynamic_cast<MapMarkerListItem*>(item);
    if (line == nullptr || nodes.size() <= kLineName)
        return;
    line->button = parts.Get<UI::Button>(nodes[kLineButton]);
    line->icon = parts.Get<UI::Image>(nodes[kLineIcon]);
    line->nameText = parts.Get<UI::Text>(nodes[kLineName]);
}

LayoutField Text(const char* field, const char* child, Vector2 centre, ColorRGBA32 colour, const char* parent = "",
                 Vector2 size = L::kLabelSize)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = L::kFontSize;
    row.colour = colour;
    row.parent = parent;
    return row;
}

LayoutField Under(LayoutField row, const char* parent, bool hidden = false)
{
    row.parent = parent;
    row.hidden = hidden;
    return row;
}

LayoutField Sprite(const char* field, const char* child, Vector2 size, const char* sprite, const char* parent,
                   bool hidden = false)
{
    LayoutField row{field, LayoutWidget::Image, child, {0.0f, 0.0f}, size, sprite};
    return Under(row, parent, hidden);
}

// A detail panel under the waypoint view (hidden until a selection shows it; the field holds
// its RectTransform): its slot container with a row of slots (frame, the slot's tip button
// calling slotCall with its index, icon over it, badge on its corner), its empty hint in the
// container's place and its three labels. `name` prefixes the children.
std::vector<LayoutField> DetailPanel(const std::string& name, const char* panel, const char* container, const char* hint,
                                     const char* frames, const char* icons, const char* badges, const char* labels,
                                     const char* slotCall)
{
    const Vector2 none{0.0f, 0.0f};
    LayoutField back{panel, LayoutWidget::Image, name + "Panel", L::kPanelCentre, L::kPanelSize, L::kLineButtonSprite};
    back = Under(back, "WaypointView", true);
    LayoutField slots = Under(LayoutField{container, LayoutWidget::Node, name + "Slots", none, L::kPanelSize}, back.child.c_str());
    // Each slot's frame is its tip button: a tap passes the slot's index (0 the first).
    LayoutField frame{frames, LayoutWidget::Button, name + "Frame", none, L::kSlotSize, "frame_kind1"};
    frame.parent = slots.child;
    frame.valueCall = slotCall;
    frame.callArgument = 0;
    frame.cellArguments = true;
    frame.centre = {-0.5f * L::kSlotStep * (L::kPanelSlots - 1), 0.0f};
    frame.cellCount = L::kPanelSlots;
    frame.cellStep = {L::kSlotStep, 0.0f};
    LayoutField icon = Sprite(icons, (name + "Icon").c_str(), L::kSlotIconSize, "waypoint_icon_1", frame.child.c_str());
    icon.cellCount = L::kPanelSlots;
    LayoutField badge = Sprite(badges, (name + "Badge").c_str(), L::kSlotBadgeSize, "frame_kind2", frame.child.c_str());
    badge.centre = L::kSlotBadgeCentre;
    badge.cellCount = L::kPanelSlots;
    LayoutField empty = Text(hint, (name + "Empty").c_str(), none, L::kTitleColour, back.child.c_str(), L::kEmptyHintSize);
    empty.fontSize = L::kEmptyHintFontSize;
    // The panel's three labels along its top edge (the window sets their texts).
    LayoutField label = Text(labels, (name + "Label").c_str(), L::kPanelLabelCentre, L::kTitleColour, back.child.c_str(),
                             L::kPanelLabelSize);
    label.fontSize = L::kEmptyHintFontSize;
    label.cellCount = MapWindow::kPanelLabelCount;
    label.cellStep = {L::kPanelLabelSize.x, 0.0f};
    return {back, slots, frame, icon, badge, empty, label};
}

// A waypoint widget template: hidden, its view beside it (the field holds the template's object).
LayoutField Template(const char* field, const char* child, Vector2 size, Runtime::Class* view)
{
    LayoutField row{field, LayoutWidget::Node, child, {0.0f, 0.0f}, size};
    row.companion = view;
    return Under(row, "WorldMap", true);
}
} // namespace map_layout
} // namespace

WindowLayout MapWindowLayout()
{
    using namespace map_layout;
    using L = MapLayout;
    using NuvraEngine::Vector2;
    const Vector2 none{0.0f, 0.0f};
    LayoutField markers{"markerList", LayoutWidget::List, "MarkerList", L::kListCentre, L::kListSize};
    markers.lineHeight = L::kLineHeight;
    markers.poolSize = 6;
    markers.tint = L::kListTint;
    markers.fontSize = L::kLineFontSize;
    markers.lineItem = Runtime::ClassOf<MapMarkerListItem>();
    LayoutLinePart tap{"Tap", -1, LayoutWidget::Button, none, L::kLineButtonSize};
    tap.sprite = L::kLineButtonSprite;
    LayoutLinePart icon{"Icon", static_cast<int>(kLineButton), LayoutWidget::Image, L::kLineIconCentre, L::kLineIconSize};
    LayoutLinePart name{"Name", static_cast<int>(kLineButton), LayoutWidget::Text, L::kLineNameCentre, L::kLineNameSize};
    name.fontSize = L::kLineFontSize;
    name.colour = L::kLineNameColour;
    markers.lineParts = {tap, icon, name};
    markers.lineWire = &WireMarkerLine;
    markers.parent = "AreaView";

    LayoutField worldMap{"worldMapImage", LayoutWidget::Image, "WorldMap", none, L::kWorldMapSize};
    worldMap.tint = L::kWorldMapTint;
    worldMap.parent = "WorldViewport";
    LayoutField switchView{nullptr, LayoutWidget::Button, "SwitchView", L::kSwitchCentre, L::kSwitchSize,
                           L::kLineButtonSprite};
    switchView.captionText = L::kSwitchCaptionText;
    switchView.fontSize = L::kLineFontSize;
    switchView.tint = L::kListTint;
    switchView.valueCall = "OnSwitchView";
    LayoutField travel = switchView;
    travel.child = "Travel";
    travel.centre = L::kTravelCentre;
    travel.captionText = L::kTravelCaptionText;
    travel.valueCall = "OnTravel";
    travel.parent = "WaypointView";
    // The waypoint view is stored hidden, so the travel button's caption carries its text.
    travel.captionShown = LayoutRowText(MapWindowTextRows(), L::kTravelCaptionText);
    // A waypoint's button is a clear tap area a little wider than its icon, over it.
    LayoutField button{"buttonTemplate", LayoutWidget::ButtonObject, "ButtonTemplate", none, L::kWaypointButtonSize};
    button.tint = ColorRGBA32(255, 255, 255, 0);

    LayoutField gridGround = Sprite(nullptr, "GridGround", L::kFrameSize, "", "GridFrame");
    // The grid map's frame clips its cells to its ground (the main screen's minimap borrows the
    // frame at its own scale).
    LayoutField gridFrame{"gridMapFrame", LayoutWidget::Rect, "GridFrame", none, L::kFrameSize};
    gridFrame.companion = Runtime::ClassOf<NuvraEngine::UI::RectMask2D>();
    gridFrame.parent = "GridViewport";
    gridGround.tint = L::kGridGroundTint;
    WindowLayout layout{
        L::kWindowName,
        Runtime::ClassOf<MapWindow>(),
        {Text("titleText", "Title", L::kTitleCentre, L::kTitleColour),
         Under(LayoutField{"waypointViewRoot", LayoutWidget::Node, "WaypointView", none, none}, "", true),
         LayoutField{"areaViewRoot", LayoutWidget::Node, "AreaView", none, none},
         Text("mapKindText", "MapKind", L::kKindCentre, L::kTitleColour, "AreaView"),
         Text("sceneNameTextA", "SceneNameFirst", L::kFirstSceneNameCentre, L::kSceneNameColour),
         Text("sceneNameTextB", "SceneName", L::kSceneNameCentre, L::kSceneNameColour),
         switchView,
         // The grid map, its flag and arrow on its content.
         Under(LayoutField{"gridMapViewport", LayoutWidget::Rect, "GridViewport", L::kViewportCentre, L::kViewportSize},
               "AreaView"),
         gridFrame,
         // The grid's ground under its cells (the main screen's minimap shows it too).
         gridGround,
         Under(LayoutField{"gridContent", LayoutWidget::Rect, "GridContent", none, L::kCellSize}, "GridFrame"),
         Sprite("gridMapTargetFlag", "GridFlag", L::kMarkSize, L::kTargetFlagSprite, "GridContent", true),
         // The waypoint view: the world-map picture in its viewport, the selection on it.
         Under(LayoutField{"worldMapViewport", LayoutWidget::Rect, "WorldViewport", L::kWorldViewportCentre,
                           L::kWorldViewportSize},
               "WaypointView"),
         worldMap,
         Under(LayoutField{"selectionMarker", LayoutWidget::Rect, "Selection", none, L::kMarkSize}, "WorldMap"),
         Sprite("gridMapArrow", "GridArrow", L::kMarkSize, L::kArrowSprite, "GridContent"),
         Sprite("cellTemplate", "CellTemplate", L::kCellSize, "", "AreaView", true),
         Sprite("gridMarkerTemplate", "GridMarkTemplate", L::kMarkSize, "", "AreaView", true),
         markers,
         // The waypoint items' parents and templates.
         Under(LayoutField{"iconParent", LayoutWidget::Node, "Icons", none, L::kWorldMapSize}, "WorldMap"),
         Under(LayoutField{"labelParent", LayoutWidget::Node, "Labels", none, L::kWorldMapSize}, "WorldMap"),
         Under(LayoutField{"buttonParent", LayoutWidget::Node, "Buttons", none, L::kWorldMapSize}, "WorldMap"),
         Under(LayoutField{"badgeParent", LayoutWidget::Node, "Badges", none, L::kWorldMapSize}, "WorldMap"),
         Template("iconTemplate", "IconTemplate", L::kWaypointSize, Runtime::ClassOf<WaypointIconView>()),
         Sprite(nullptr, WaypointIconView::kIconName, L::kWaypointSize, "waypoint_icon_1", "IconTemplate"),
         // The name and the lock mark go with the icon, which the window places at its waypoint.
         Text(nullptr, WaypointIconView::kNameName, {0.0f, -44.0f}, L::kTitleColour, WaypointIconView::kIconName, L::kWaypointNameSize),
         Sprite(nullptr, WaypointIconView::kLockName, L::kMarkSize, "bag_cell_locked", WaypointIconView::kIconName),
         Template("labelTemplate", "LabelTemplate", L::kWaypointLabelSize, Runtime::ClassOf<WaypointLabelView>()),
         Under(LayoutField{nullptr, LayoutWidget::Rect, WaypointLabelView::kFrameName, none, L::kWaypointLabelSize},
               "LabelTemplate"),
         Text(nullptr, WaypointLabelView::kTextName, none, L::kTitleColour, "LabelTemplate", L::kWaypointLabelSize),
         Under(button, "WorldMap", true),
         Template("badgeTemplate", "BadgeTemplate", L::kWaypointLabelSize, Runtime::ClassOf<WaypointBadgeView>()),
         Sprite(nullptr, WaypointBadgeView::kBackName, L::kWaypointLabelSize, "frame_kind1", "BadgeTemplate"),
         Sprite(nullptr, WaypointBadgeView::kKindFrameName, L::kMarkSize, "frame_kind2", "BadgeTemplate"),
         Text(nullptr, WaypointBadgeView::kTextName, none, L::kTitleColour, "BadgeTemplate", L::kWaypointLabelSize),
         Text("destinationText", "Destination", L::kDestinationCentre, L::kTitleColour, "WaypointView"),
         travel,
         Sprite("selectionLayer", "SelectionLayer", L::kMarkSize, L::kTargetFlagSprite, "Selection"),
         // The player's portrait above the selection's flag (the window sets its sprite).
         Under(LayoutField{"portraitImage", LayoutWidget::Image, "Portrait", L::kPortraitCentre, L::kPortraitSize}, "Selection")}};
    for (LayoutField& row : DetailPanel("Group", "detailPanelA", "groupSlotContainer", "groupEmptyHint", "groupFrames",
                                        "groupIcons", "groupBadges", "groupLabels", "OnGroupItemClick"))
        layout.fields.push_back(std::move(row));
    for (LayoutField& row : DetailPanel("Scene", "detailPanelB", "sceneSlotContainer", "sceneEmptyHint", "sceneFrames",
                                        "sceneIcons", "sceneBadges", "sceneLabels", "OnSceneItemClick"))
        layout.fields.push_back(std::move(row));
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> MapWindowTextRows()
{
    return {{MapWindow::kAreaTitleText, u"Area map"},
            {MapWindow::kGridMapKindText, u"Grid"},
            {MapLayout::kDemoSceneNameText, u"Harbour Town"},
            {MapLayout::kSwitchCaptionText, u"Switch map"},
            {MapLayout::kTravelCaptionText, u"Travel"},
            {MapWindow::kGroupEmptyText, u"Nothing to gather here yet"},
            {MapWindow::kSceneEmptyText, u"No items at this place"},
            {MapLayout::kDemoGateNameText, u"Harbour Gate"},
            {MapLayout::kDemoMarketNameText, u"Fish Market"},
            {MapLayout::kDemoMarshNameText, u"Reed Marsh"},
            {MapLayout::kDemoHarbourPointText, u"Harbour Town"},
            {MapLayout::kDemoMarshPointText, u"Reed Marsh"},
            {MapWindow::kLabelTexts[0], u"Gathered"},
            {MapWindow::kLabelTexts[1], u"Found"},
            {MapWindow::kLabelTexts[2], u"Details"},
            {MapWindow::kLabelTexts[3], u"Goods"},
            {MapWindow::kLabelTexts[4], u"Sold here"}};
}

std::vector<std::vector<uint32_t>> MapDemoMapRows()
{
    using L = MapLayout;
    // id, name text, three bytes (the second the map image: below the small scenes' sets, an open
    // world's), two words, a byte, the four items on the world map, two words (the music), the
    // scene settings, the world-map scene, a word.
    return {{L::kDemoHarbourMap, L::kDemoSceneNameText, 0, 0, 0, 0, 0, 0, 301, 302, 0, 0, 0, 0, L::kDemoSceneSettings, 1, 0},
            {L::kDemoMarshMap, L::kDemoMarshNameText, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L::kDemoSceneSettings, 2, 0}};
}

std::vector<std::vector<uint32_t>> MapDemoSceneRows()
{
    // The scene flags' word with switches 6 (the area view) and 7 (the waypoint view) on, as the
    // game tests them.
    uint32_t flags = 0;
    for (int32_t bit = 0; bit < 32; ++bit)
        for (int32_t flag : {6, 7})
            if (ConvertUtil::IsBitSet32(static_cast<int32_t>(1u << bit), flag))
                flags |= 1u << bit;
    // id, a word, the unlock flag, a byte, the scene flags, the rest 0.
    return {{MapLayout::kDemoSceneSettings, 0, 0, 0, flags}};
}

std::vector<std::vector<uint32_t>> MapDemoArrivalRows()
{
    // id, kind, map, x and z in thousandths, a word, two lengths, the angle in thousandths of a
    // degree, a byte, a word. The points' destinations in their order: the harbour, the marsh.
    const uint16_t maps[] = {MapLayout::kDemoHarbourMap, MapLayout::kDemoMarshMap};
    const int32_t places[][2] = {{2500, 2500}, {-1500, 3000}};
    std::vector<std::vector<uint32_t>> rows;
    const std::vector<MapPointRecord> points = FixedRowTableFiles::MapPointDemoRows();
    for (size_t i = 0; i < points.size() && i < 2; ++i)
        rows.push_back({points[i].walkTarget, 1, maps[i], static_cast<uint32_t>(places[i][0]),
                        static_cast<uint32_t>(places[i][1]), 0, 0, 0, 90000});
    return rows;
}

std::vector<UISpriteSpec> MapSpriteSpecs()
{
    const Vector4f none(0, 0, 0, 0);
    const Vector4f rim(6, 6, 6, 6);
    return {{MapLayout::kTargetFlagSprite, 32, 32, none, none, ColorRGBA32(250, 210, 60, 255), ColorRGBA32(120, 80, 10, 255),
             UISpriteSpec::Shape::Disc},
            {MapLayout::kArrowSprite, 32, 32, none, none, ColorRGBA32(240, 240, 240, 255), ColorRGBA32(30, 30, 30, 255),
             UISpriteSpec::Shape::Disc},
            {MapLayout::kLineButtonSprite, 32, 32, rim, none, ColorRGBA32(52, 66, 84, 255), ColorRGBA32(170, 180, 200, 255),
             UISpriteSpec::Shape::Box}};
}
