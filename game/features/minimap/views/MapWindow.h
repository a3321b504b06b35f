// MapWindow: window 41, the game's map. Built so far: the area map's parts that the main screen's
// minimap borrows into its own slot (the image map's viewport and content with the scene image
// and its target flag, the grid map's viewport, frame and content with its target flag, the
// portrait image, the map kind and the image map's scale factor), the place each borrowed part
// came from (taken in the init hook, so the minimap can give it back), the minimap's scale and
// Close, which releases the markers and with back set returns to the main screen.
// The area map: FillAreaMap draws the current scene's map of the window's map kind, the image map
// (the scene picture of its map image number, the markers placed by the scale factor) or the grid
// map (up to 20 cells of the grid cell table placed by their codes below everything else, a
// hidden marker 99 skipping its cell, the grid content sized to the bounds, the markers on the
// cells); the markers come from the scene's units, then its areas (a list's records without a
// label make none; without the units' list the image map takes none), at most kMarkerLimit on a
// map, kept in ascending order of their order byte (on the grid, the lowest drawn on top, the
// arrow above all). A range or null fault while drawing stops the drawing where it is and is
// logged once for the cell or picture it came at; any other fault is not caught. UpdatePlayerArrow
// places and turns the player's arrow (on the grid not when its place is unchanged or the hold
// flag is set); CentreOnPlayer moves the content so the arrow stands in the viewport's middle;
// OnMarkerChanged applies a scene object's marker state (a marker left without a sprite goes,
// a newly shown unit gets one); the marker list reads GetMarkerAt and a click shows the target
// flag at the marker; the marker images come from two prefab pools of the window. The views: the
// opening view by purpose and scene flags, the view switch (its button) with its refusals (tips
// 21475 and 21726) and the game states that return to the main screen (5, 6, 8) are decided here; the two
// views are shown with their titles, the area view with the current scene's name by its flag 10
// and the viewport of its map kind; FillForScene draws the scene's map and its waypoints; every
// opening picks its view by purpose and scene flags. Of the show and hide path the hub's
// subscriptions (game state and marker state while shown, the selection from init on) and the
// waypoint groups and the scene's own area map with the waypoints of its world-map scene are
// built, and the portrait (the player's, by portrait set and leader kind) is set on every show.
// Of the waypoint view, the items (WaypointItem, from the window's widget pools), the
// selection's marker and destination text and bounce, the centring on the selection, the pick of
// the selection, the travel button, the detail panels' placement and their slots (panel A the
// collected entries of the point's kind, panel B the destination's spots: frame by grade,
// portrait, badge; an empty list shows the panel's hint) are built. Owned by the UI manager's registry once loaded; main
// thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class RectTransform;
class Sprite;
class Transform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class Image;
class Text;
} // namespace NuvraEngine::UI
namespace NuvraEngine
{
class GameObject;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace DG::Tweening
{
class Sequence;
}
class MapMarker;
class WaypointItem;
class WaypointBadgeView;
struct MapPointRecord;
struct MapRow;
struct MapSelection;
class LoopScrollList;
class PrefabPool;
struct GridCellRecord;
struct MapMarkerRecord;

class MapWindow final : public WindowBase,
                        public IGameEventListener<GameEventCode>,
                        public IGameEventListener<WorldObjectEvent>
{
public:
    static constexpr int32_t kWindowId = WaypointMgr::kMapWindowId;
    // The image map's scale factor: the scene image's width over this.
    static constexpr float kScaleWidth = 200.0f;
    static constexpr uint8_t kImageMapKind = 1;
    static constexpr uint8_t kGridMapKind = 2;
    // The most markers a map holds (its marker pool's upper count).
    static constexpr int32_t kMarkerLimit = 40;
    static constexpr uint8_t kNoView = 0;
    static constexpr uint32_t kNoWaypointViewText = 21475;
    static constexpr uint32_t kNoAreaViewText = 21726;

    MapWindow() {}

    System::String* GetWindowName() override;
    // Remembers the parents of the image map's and the grid map's viewports.
    void OnInit() override;
    // Releases the markers of both maps; with back set, returns to the main screen.
    void Close(bool back);

    // The area map of the window's map kind (other kinds: nothing), then the arrow and the centring.
    void FillAreaMap(uint8_t mapImage);
    void FillImageMap(uint8_t mapImage);
    void FillGridMap();
    void BuildImageMapMarkers();
    void BuildGridMapMarkers();
    // Null when the map already holds kMarkerLimit markers or no marker image can be had.
    MapMarker* CreateMarker(const MapMarkerRecord& record, int32_t kind, float offsetX, float offsetY);
    static int32_t CompareMarkerOrder(const MapMarker* a, const MapMarker* b);
    void PlaceCell(const GridCellRecord& record, NuvraEngine::RectTransform* cell);
    void FitGridContent();
    static System::String* GetCellSpriteName(uint8_t cellType);
    void RaiseImageMapArrow();
    void UpdatePlayerArrow();
    void CentreOnPlayer();
    // A scene object's marker state (6 bytes in the low bits: byte 0 target type, bytes 2-3 id,
    // byte 5 bit 0 shown).
    void OnMarkerChanged(uint64_t state);
    void SetMarkerListCount(int32_t count);
    MapMarker* GetMarkerAt(int32_t index) const;
    // A marker list line's click: the target flag of the map kind at (x, y), shown (a window
    // without it shows none); then the player's character walks to the object in the current
    // scene (MapMarkerSources' mover, stop distance kMarkerStopDistance).
    void OnMarkerListClick(uint8_t targetType, uint16_t objectId, float x, float y);
    static constexpr float kMarkerStopDistance = 2.5f;
    void ReleaseMarkers();
    // A released marker back to its map kind's marker pool (kept for the next fill).
    void ReleaseGridMarker(MapMarker* marker);
    void ReleaseImageMarker(MapMarker* marker);
    void ReleaseImageMarkerObject(NuvraEngine::GameObject* object);
    void ReleaseGridMarkerObject(NuvraEngine::GameObject* object);

    int32_t GetGridMarkerCount() const;
    int32_t GetImageMarkerCount() const;
    MapMarker* GetGridMarker(int32_t index) const;
    NuvraEngine::UI::Image* GetCell(int32_t index) const;
    float GetCellSize() const { return cellSize; }
    float GetGridUnit() const { return gridUnit; }
    float GetGridMinX() const { return gridMinX; }
    float GetGridMinY() const { return gridMinY; }
    float GetGridMaxX() const { return gridMaxX; }
    float GetGridMaxY() const { return gridMaxY; }
    NuvraEngine::Vector2 GetGridArrowPosition() const { return NuvraEngine::Vector2{gridArrowX, gridArrowY}; }
    // The view a show opens for the opening purpose and the scene's flags 6 (area view allowed)
    // and 7 (waypoint view allowed): purpose 2 with flag 6 the area view, purpose 1 with flag 7
    // the waypoint view, anything else closes the window (kNoView).
    static uint8_t ChooseOpeningView(uint8_t purpose, bool areaFlag, bool waypointFlag);
    // The view switch from the current view: to the waypoint view only with a world-map scene
    // id and flag 7 (else tip 21475), to the area view only with flag 6 (else tip 21726); the
    // view to show, or kNoView with the tip's text id in tip.
    static uint8_t ChooseSwitchView(uint8_t current, uint16_t worldMapSceneId, bool areaFlag, bool waypointFlag,
                                    uint32_t& tip);
    // The view switch button: from the current view (MapViewState) over the current scene's
    // world-map scene id and its flags 6 and 7 (ChooseSwitchView), the other view shown, or its
    // refusal's tip (style kSwitchTipStyle).
    void OnSwitchView();
    static constexpr int32_t kSwitchTipStyle = 7;
    // The views. The waypoint view: view 1, title text 20671, the area-view root hidden and the
    // waypoint-view root shown. The area view: view 2, the scene name (the current scene
    // record's name text) in the first scene-name text when the scene has flag 10, else in the
    // second (only that one's holder shown), title text 161518, the map kind text (20670 for
    // the image map, else 20667), only the viewport of the map kind shown, the marker list
    // counted.
    void ShowWaypointView();
    void ShowAreaView();
    // Every opening: shown hides both target flags, then Refresh (shown).
    void OnVisible(bool shown) override;
    // Shown: the image map's scale factor from the scene image's width, then the opening view
    // for the purpose (WaypointMgr) and the scene's flags 6 and 7 (ChooseOpeningView); with no
    // view the window goes back. Shown it first listens to the hub's game state and marker state,
    // shows the player's portrait, rebuilds the waypoint groups and fills the window for the
    // current scene (FillForScene; the map kind is the scene's kind); hidden it stops listening
    // to both.
    void Refresh(bool shown);
    // The portrait image's sprite: the cached portrait of the player's portrait set and the
    // leader's kind (GameUtil::GetPortraitSpriteName); none when the cache lacks it.
    void ShowPlayerPortrait();
    // That portrait (the player's icon on the map and on the main screen's minimap).
    static NuvraEngine::Sprite* PlayerPortraitSprite();
    // Scene flag n of the current scene (false before the map tables arrive or without a scene).
    static bool CurrentSceneHasFlag(int32_t flag);
    // The current scene's map, drawn afresh: the last fill's waypoint items and markers go back
    // to their pools, then the area map of the row's picture (value4), then the waypoints when the
    // row names a world-map scene (GetWorldMapSceneId; 0: none). Every show runs it.
    void FillForScene(const MapRow& scene);
    // The current scene's name: its record's name text (empty without a scene).
    static System::String* GetCurrentSceneName();
    static constexpr uint32_t kWaypointTitleText = 20671;
    static constexpr uint32_t kAreaTitleText = 161518;
    static constexpr uint32_t kImageMapKindText = 20670;
    static constexpr uint32_t kGridMapKindText = 20667;

    // The hub's game state: codes 5, 6 and 8 return to the main screen; others leave the window.
    void OnGameState(int32_t code);
    // The hub's notifications while shown: the game state, and a scene object's marker state
    // (its six bytes as OnMarkerChanged reads them).
    void OnGameEvent(GameEventCode code) override;
    void OnGameEvent(WorldObjectEvent state) override;

    // The waypoint view's selection (the world map's points, WorldMapMgr): the locks again, then
    // the kept selection, or without one the last point leading to the world-map scene, selected
    // (a kept one as a click's, flag 1; a locked point shows tip 21331 and selects nothing);
    // the selection marker is hidden first. Answers the index picked (-1: none).
    int32_t FillWaypoints(uint16_t worldMapSceneId);
    // One waypoint item from the window's pools: its button, icon, label and holder badge widgets
    // taken from their pools, named by the destination scene and put under their parents at the
    // origin (the label keeps its scale), then initialised with the label and badge offsets of
    // their templates. Null when a widget pool is missing.
    WaypointItem* CreateWaypointItem(int32_t index, const MapPointRecord& row, bool locked, bool labelsOn);
    // A selection made: the bounce stopped, the selection marker at the selection's place and its
    // layer last; a locked point hides the marker and both panels and greys its item; an open one
    // shows the marker and its item, then the destination text (text 21031 with the point's two
    // values) for a destination below map image 100, hidden for one above; then the centring.
    // An index outside the items ends it after the marker is placed.
    void OnWaypointSelected(const MapSelection& selection);
    // The selection marker's bounce: 30 up over 0.5 s and back over 0.5 s, looped until stopped;
    // each selection kills the running one (its kill callback forgets it) before the new one.
    void StartBounce();
    void StopBounce();
    void OnBounceKilled();
    DG::Tweening::Sequence* GetBounce() const { return bounce; }
    // The travel button: the selected point's walk (nothing without a selection).
    void OnTravel();
    // The detail panels. Each is shown only with the selection flag set and the other panel
    // hidden, placed by the marker's x (PlaceDetailPanel). Panel A: the collected entries of the
    // group (none for group 0); panel B: the destination scene's spots (each element's low 16
    // bits). Slot i of an entry with a record: frame of grade + 1, the entry's portrait, the
    // badge of grade + 1, shown; of an id without a record: hidden. The slots past the list are
    // hidden; an empty list hides the slot container and shows the empty hint. A list longer
    // than the panel's slots fills the slots it has.
    void ShowGroupItemsPanel(bool shown, uint8_t group, float markerX);
    void ShowSceneItemsPanel(bool shown, const MapRow& destination, float markerX);
    // A slot button: the collected entry (panel A) or the destination's spot (panel B) at the
    // slot, through the world map (slots outside the lists and ids 0 do nothing).
    void OnGroupItemClick(int32_t slot);
    void OnSceneItemClick(int32_t slot);
    // Hides both detail panels.
    void HideItemPanels();
    static constexpr uint32_t kGroupEmptyText = 21476;
    static constexpr uint32_t kSceneEmptyText = 160697;
    static constexpr int32_t kLabelCount = 6;
    static constexpr uint32_t kLabelTexts[kLabelCount] = {20672, 210153, 160696, 20673, 210154, 160696};
    // Each panel's labels: panel A's the first three texts, panel B's the last three.
    static constexpr int32_t kPanelLabelCount = kLabelCount / 2;
    // The item's widgets back to their pools (each that still exists), then the item to its pool.
    void ReleaseWaypointItem(WaypointItem* item);
    void ReleaseWaypointItems();
    int32_t GetWaypointItemCount() const;
    WaypointItem* GetWaypointItem(int32_t index) const;
    // The waypoint groups' item lists again (WorldMapMgr's collected ids by kind).
    void RebuildWaypointGroups();
    // The label flag the waypoint items are made with (installed by its owner; null: labels off).
    static void SetLabelFlagSource(uint8_t (*source)()) { s_LabelFlagSource = source; }
    // Where the waypoint view's opening clears that flag (installed by its owner; null: nowhere).
    static void SetLabelFlagSink(void (*sink)(uint8_t)) { s_LabelFlagSink = sink; }
    static constexpr uint32_t kDestinationText = 21031;

    // The waypoint view's placements: the world-map picture moved so the selection marker stands
    // in the middle without uncovering the viewport's edges; a detail panel anchored to the left
    // edge (x mirrored) for a waypoint on the right half (marker x > 0), else its saved layout.
    void CentreOnSelection();
    void PlaceDetailPanel(NuvraEngine::RectTransform* panel, int32_t savedIndex, float markerX);
    // Takes the detail panels' layouts (anchored position, anchor min, anchor max).
    void SaveDetailPanelLayouts();

    // The faults the area map's drawing stopped at, one a cell code or picture, in their order.
    int32_t GetLoggedFaultCount() const;
    static void ResetFaultLog();
    // The place a viewport came from (its parent when the window was initialised; null before).
    NuvraEngine::Transform* GetImageMapHome() const { return imageMapHome; }
    NuvraEngine::Transform* GetGridMapHome() const { return gridMapHome; }

    // The minimap's scale (1 while the map is its own, 0.6 while the main screen borrows it),
    // stored and returned as a local scale.
    static NuvraEngine::Vector3 SetMinimapScale(float scale);
    static float GetMinimapScale() { return s_MinimapScale; }
    // The window 41 of the UI manager when it is a MapWindow, else null.
    static MapWindow* Get();
    static void ResetStatics() { s_MinimapScale = 1.0f; }

    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::GameObject* waypointViewRoot = nullptr;
    NuvraEngine::GameObject* areaViewRoot = nullptr;
    NuvraEngine::UI::Text* mapKindText = nullptr;
    NuvraEngine::GameObject* sceneNameHolderA = nullptr;
    NuvraEngine::GameObject* sceneNameHolderB = nullptr;
    NuvraEngine::UI::Text* sceneNameTextA = nullptr;
    NuvraEngine::UI::Text* sceneNameTextB = nullptr;
    NuvraEngine::UI::Image* portraitImage = nullptr;
    uint8_t mapKind = 0;
    NuvraEngine::UI::Graphic* imageMapTargetFlag = nullptr;
    NuvraEngine::RectTransform* imageMapViewport = nullptr;
    NuvraEngine::RectTransform* imageMapContent = nullptr;
    float imageMapScaleFactor = 0.0f;
    NuvraEngine::UI::Image* sceneImage = nullptr;
    NuvraEngine::UI::Graphic* gridMapTargetFlag = nullptr;
    NuvraEngine::RectTransform* gridMapViewport = nullptr;
    NuvraEngine::RectTransform* gridMapFrame = nullptr;
    NuvraEngine::RectTransform* gridContent = nullptr;
    NuvraEngine::RectTransform* selectionMarker = nullptr;
    NuvraEngine::UI::Image* worldMapImage = nullptr;
    NuvraEngine::RectTransform* worldMapViewport = nullptr;
    NuvraEngine::RectTransform* detailPanelA = nullptr;
    NuvraEngine::RectTransform* detailPanelB = nullptr;
    // The detail panels' slot containers, empty hints and slots (frame, icon, badge per slot).
    NuvraEngine::GameObject* groupSlotContainer = nullptr;
    NuvraEngine::GameObject* sceneSlotContainer = nullptr;
    NuvraEngine::UI::Text* groupEmptyHint = nullptr;
    NuvraEngine::UI::Text* sceneEmptyHint = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* groupFrames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* groupIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* groupBadges = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* sceneFrames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* sceneIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* sceneBadges = nullptr;
    // The panels' six labels (texts kLabelTexts, set at init): panel A's three, then panel B's
    // (kPanelLabelCount each; a shorter or missing array sets what it holds).
    System::ArrayOf<NuvraEngine::UI::Text*>* groupLabels = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* sceneLabels = nullptr;
    NuvraEngine::UI::Graphic* imageMapArrow = nullptr;
    NuvraEngine::UI::Graphic* gridMapArrow = nullptr;
    NuvraEngine::Transform* imageMapTop = nullptr;
    NuvraEngine::GameObject* imageMarkerTemplate = nullptr;
    NuvraEngine::RectTransform* cellTemplate = nullptr;
    NuvraEngine::GameObject* gridMarkerTemplate = nullptr;
    LoopScrollList* markerList = nullptr;
    // The waypoint items' widgets: parents and templates (the badge's by its view component).
    NuvraEngine::GameObject* iconParent = nullptr;
    NuvraEngine::GameObject* labelParent = nullptr;
    NuvraEngine::GameObject* buttonParent = nullptr;
    NuvraEngine::GameObject* badgeParent = nullptr;
    NuvraEngine::GameObject* iconTemplate = nullptr;
    NuvraEngine::GameObject* labelTemplate = nullptr;
    NuvraEngine::GameObject* buttonTemplate = nullptr;
    WaypointBadgeView* badgeTemplate = nullptr;
    NuvraEngine::UI::Text* destinationText = nullptr;
    NuvraEngine::UI::Graphic* selectionLayer = nullptr;
    // The window base's hold flag for the grid arrow.
    bool holdArrow = false;

    static void RegisterClass(Runtime::ClassBuilder<MapWindow>& builder);

private:
    void BuildMarkersOf(MapMarkerList* records, int32_t kind, float offset);
    void SortMarkers(System::Collections::Generic::List<MapMarker*>* markers);
    System::Collections::Generic::List<MapMarker*>* MarkersOf(int32_t kind) const;
    void LogFault(const char* what, int32_t code);
    void MakeWaypointPools();
    void SetPanelTexts();
    // Fills panel 0 (A) or 1 (B) with the entry ids ids[0 .. count - 1], then its container or hint.
    void FillPanelSlots(int32_t panel, const uint16_t* ids, int32_t count);

    NuvraEngine::Transform* imageMapHome = nullptr;
    NuvraEngine::Transform* gridMapHome = nullptr;
    // Panel A's then panel B's: anchored x, y, anchor-min x, y, anchor-max x, y.
    float savedLayouts[12] = {};
    System::Collections::Generic::List<NuvraEngine::UI::Image*>* cells = nullptr;
    PrefabPool* iconPool = nullptr;
    PrefabPool* buttonPool = nullptr;
    PrefabPool* labelPool = nullptr;
    PrefabPool* badgePool = nullptr;
    System::Collections::Generic::List<WaypointItem*>* waypointItems = nullptr;
    DG::Tweening::Sequence* bounce = nullptr;
    PrefabPool* imageMarkerPool = nullptr;
    PrefabPool* gridMarkerPool = nullptr;
    System::Collections::Generic::List<MapMarker*>* imageMarkers = nullptr;
    System::Collections::Generic::List<MapMarker*>* gridMarkers = nullptr;
    float cellSize = 0.0f;
    float gridArrowX = 0.0f;
    float gridArrowY = 0.0f;
    float gridUnit = 0.0f;
    float gridMinX = 0.0f;
    float gridMinY = 0.0f;
    float gridMaxX = 0.0f;
    float gridMaxY = 0.0f;
    static inline float s_MinimapScale = 1.0f;
    static inline uint8_t (*s_LabelFlagSource)() = nullptr;
    static inline void (*s_LabelFlagSink)(uint8_t) = nullptr;
};

// Registers the map window's class; later calls do nothing.
void RegisterMinimapClasses();
