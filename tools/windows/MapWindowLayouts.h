// Window 41 ("UI041Map", MapWindow) for the window bench and the demo: the title, the map kind's
// caption, the two scene-name labels and the view switch button; the area view's root with the
// grid map (its viewport, frame and content, the target flag, the player's arrow, the cell and
// marker templates the window copies) and the marker list, whose lines (MapMarkerListItem) show a
// marker's sprite and name over the line's button; the waypoint view's root (hidden until that
// view shows) with the world-map picture in its viewport, the selection marker and layer, the
// waypoint items' parents and templates (the icon, label and badge views with their named parts,
// the button), the two detail panels (their slot containers, slots, empty hints and three labels each), the
// destination text and the travel button. Its text rows: the area view's title,
// the grid map's caption, a scene name of the demo (the name text a scene record of the fixtures
// and the demo names), the switch and travel buttons' captions, the panels' empty hints and labels and the
// names of the demo scene's two marked areas and of the demo's maps and world-map points; the
// demo's map, scene settings and arrival rows (MapDemoMapRows ...). Main thread; the map window's class must be registered
// (RegisterMinimapClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MapLayout
{
    static constexpr int32_t kWindowId = 41;
    static constexpr const char* kWindowName = "UI041Map";
    // Canvas units from the centre (the screen spans +-480 x +-270 of them): the map kind's
    // caption and the title side by side along the top, the scene names under them.
    static constexpr NuvraEngine::Vector2 kTitleCentre{200.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kKindCentre{-260.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kSceneNameCentre{0.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kFirstSceneNameCentre{0.0f, 125.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{420.0f, 50.0f};
    // The grid map on the left, the marker list on the right, under the labels.
    static constexpr NuvraEngine::Vector2 kViewportSize{400.0f, 360.0f};
    static constexpr NuvraEngine::Vector2 kViewportCentre{-170.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kFrameSize{380.0f, 340.0f};
    static constexpr NuvraEngine::Vector2 kCellSize{40.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kMarkSize{28.0f, 28.0f};
    // The grid's ground, the frame's plate under the cells.
    static constexpr ColorRGBA32 kGridGroundTint{34, 52, 44, 255};
    // The player's portrait on the selection, above its flag.
    static constexpr NuvraEngine::Vector2 kPortraitSize{48.0f, 48.0f};
    static constexpr NuvraEngine::Vector2 kPortraitCentre{0.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kListCentre{250.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kListSize{340.0f, 360.0f};
    static constexpr float kLineHeight = 56.0f;
    static constexpr NuvraEngine::Vector2 kLineButtonSize{320.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kLineIconCentre{-130.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kLineIconSize{36.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kLineNameCentre{30.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kLineNameSize{240.0f, 44.0f};
    static constexpr int32_t kLineFontSize = 26;
    static constexpr ColorRGBA32 kListTint{24, 34, 46, 255};
    static constexpr ColorRGBA32 kLineNameColour{255, 255, 255, 255};
    // The waypoint view: the world-map picture in its viewport, the items' widgets on it.
    static constexpr NuvraEngine::Vector2 kWorldViewportCentre{0.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kWorldViewportSize{860.0f, 380.0f};
    // The world map a little larger than its viewport, so that its moves keep it on the screen.
    static constexpr NuvraEngine::Vector2 kWorldMapSize{880.0f, 400.0f};
    static constexpr ColorRGBA32 kWorldMapTint{46, 84, 70, 255};
    static constexpr NuvraEngine::Vector2 kWaypointSize{60.0f, 60.0f};
    static constexpr NuvraEngine::Vector2 kWaypointButtonSize{76.0f, 76.0f};
    static constexpr NuvraEngine::Vector2 kWaypointNameSize{160.0f, 34.0f};
    static constexpr NuvraEngine::Vector2 kWaypointLabelSize{150.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kDestinationCentre{0.0f, -240.0f};
    // The two detail panels (A: the group's items, B: the destination's), one over the other on
    // the picture's right half (the window mirrors a panel to the left half for a waypoint on the
    // right): their slots in a row, each slot's frame with the item's icon and grade badge on it.
    static constexpr NuvraEngine::Vector2 kPanelCentre{250.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kPanelSize{300.0f, 150.0f};
    static constexpr int32_t kPanelSlots = 4;
    static constexpr NuvraEngine::Vector2 kSlotSize{56.0f, 56.0f};
    static constexpr float kSlotStep = 66.0f;
    static constexpr NuvraEngine::Vector2 kSlotIconSize{44.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kSlotBadgeSize{20.0f, 20.0f};
    static constexpr NuvraEngine::Vector2 kSlotBadgeCentre{18.0f, 18.0f};
    static constexpr NuvraEngine::Vector2 kEmptyHintSize{280.0f, 40.0f};
    // Each panel's three labels in a row along its top edge.
    static constexpr NuvraEngine::Vector2 kPanelLabelCentre{-96.0f, 52.0f};
    static constexpr NuvraEngine::Vector2 kPanelLabelSize{96.0f, 30.0f};
    static constexpr int32_t kEmptyHintFontSize = 22;
    // The layout's own sprites (MapSpriteSpecs): the target flag, the player's arrow and the marker
    // lines' button.
    static constexpr const char* kTargetFlagSprite = "map_target_flag";
    static constexpr const char* kArrowSprite = "map_player_arrow";
    static constexpr const char* kLineButtonSprite = "map_line_button";
    // The view switch button, right of the scene name, and its caption.
    static constexpr NuvraEngine::Vector2 kSwitchCentre{340.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kSwitchSize{170.0f, 44.0f};
    static constexpr uint32_t kSwitchCaptionText = 930044;
    // The waypoint view's travel button (the selected point's walk), under the picture.
    static constexpr NuvraEngine::Vector2 kTravelCentre{340.0f, -240.0f};
    static constexpr uint32_t kTravelCaptionText = 930048;
    // The names of the demo scene's two marked areas.
    static constexpr uint32_t kDemoGateNameText = 930042;
    static constexpr uint32_t kDemoMarketNameText = 930043;
    static constexpr int32_t kFontSize = 32;
    static constexpr ColorRGBA32 kTitleColour{255, 232, 193, 255};
    static constexpr ColorRGBA32 kSceneNameColour{120, 220, 255, 255};
    // The demo scene name's text id.
    static constexpr uint32_t kDemoSceneNameText = 930041;
    // The demo's maps: the harbour (map 1, where the loopback world enters) and the marsh (map 2),
    // the destinations of the world map's two points; the scene settings both share (the area and
    // the waypoint view allowed) and the marsh's name text. The world map's points name their
    // destinations by the points' own name texts (640001, 640002).
    static constexpr uint16_t kDemoHarbourMap = 1;
    static constexpr uint16_t kDemoMarshMap = 2;
    static constexpr uint16_t kDemoSceneSettings = 4;
    static constexpr uint32_t kDemoMarshNameText = 930049;
    static constexpr uint32_t kDemoHarbourPointText = 640001;
    static constexpr uint32_t kDemoMarshPointText = 640002;
};

WindowLayout MapWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> MapWindowTextRows();
// The demo's map table rows ("DataTable05", numbers in file field order): the harbour (its name
// kDemoSceneNameText, an open world's grid map, scene settings kDemoSceneSettings, the worn
// blade and the draught as its items on the world map, world-map scene 1: the first point's
// destination) and the marsh (kDemoMarshNameText, the same settings, world-map scene 2).
std::vector<std::vector<uint32_t>> MapDemoMapRows();
// The demo's scene settings rows ("DataTable06"): kDemoSceneSettings with scene flags 6 (the area
// view) and 7 (the waypoint view), no unlock flag.
std::vector<std::vector<uint32_t>> MapDemoSceneRows();
// The demo's arrival table rows ("DataTable18"): one per world-map point, its id the point's walk
// target, in the point's destination map, on the demo plane's open ground, facing 90 degrees.
std::vector<std::vector<uint32_t>> MapDemoArrivalRows();
// The layout's sprites: the target flag (a yellow disc), the player's arrow (a white disc under a
// dark rim) and the marker lines' button (a dark sliced box under a light rim).
std::vector<UISpriteSpec> MapSpriteSpecs();
