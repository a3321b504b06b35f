/*
 * Runs the game's map window, with an area map of the current scene and a view of world-map
 * waypoints. OnInit makes the lists, pools and saved layouts once; each show then goes from
 * OnVisible through Refresh to FillForScene and on to one of the two view methods. The order
 * inside Refresh matters, because the fill reads the map kind and scale factor, and the view
 * methods read the markers the fill made. MapViewState keeps the view on show, which the switch
 * button later reads. Hub events reach the window between a show and the next hide, while the
 * selection listener stays set from OnInit on.
 */
#include "game/features/minimap/views/MapWindow.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/MapRow.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/views/MapMarker.h"
#include "game/features/minimap/views/MapMarkerListItem.h"
#include "game/features/minimap/views/WaypointItem.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/lib/generic/PrefabPool.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace
{
// Answers null for a part the window was not given, so OnInit can take both homes without checks
// of its own.
NuvraEngine::Transform* ParentOf(NuvraEngine::RectTransform* part)
{
    if (!NuvraEngine::Object::op_Implicit(part))
        return nullptr;
    return part->get_parent();
}
} // namespace

System::String* MapWindow::GetWindowName()
{
    return System::String::NewUtf8("UI041Map");
}

void MapWindow::OnInit()
{
    // Both parents have to be read before the minimap borrows a viewport. Read later, the parent
    // would be the borrower's slot, and the viewport would be given back to the wrong place.
    imageMapHome = ParentOf(imageMapViewport);
    gridMapHome = ParentOf(gridMapViewport);
    cells = Runtime::New<System::Collections::Generic::List<NuvraEngine::UI::Image*>>();
    // The grid's cells are cloned once and kept for every later fill. Without the template or the
    // content the list stays empty but not null, so code that counts it still works.
    if (NuvraEngine::Object::op_Implicit(cellTemplate) && NuvraEngine::Object::op_Implicit(gridContent))
        for (int32_t i = 0; i < AreaMapLayout::kCellCount; ++i)
        {
            auto* copy = NuvraEngine::Object::Instantiate(cellTemplate->get_gameObject());
            auto* image = copy->GetComponent<NuvraEngine::UI::Image>();
            // All clones come from the same template, so when one has no Image the rest would have
            // none either and the loop ends.
            if (!NuvraEngine::Object::op_Implicit(image))
                break;
            // The parent comes first because the position and scale set next are local, that is,
            // relative to that parent.
            image->get_transform()->SetParent(gridContent, true);
            image->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
            image->get_transform()->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
            cells->Add(image);
        }
    gridMarkers = Runtime::New<System::Collections::Generic::List<MapMarker*>>();
    const NuvraEngine::Vector3 origin{0.0f, 0.0f, 0.0f};
    // The quaternion (0, 0, 0, 1) is the identity, meaning no turn; four zeros would not be a
    // valid rotation.
    const NuvraEngine::Quaternion unturned{0.0f, 0.0f, 0.0f, 1.0f};
    // A pool stays null when its template is missing. The two pools are given different parents:
    // grid markers get the viewport itself, image markers the map's content.
    gridMarkerPool = NuvraEngine::Object::op_Implicit(gridMarkerTemplate)
                         ? Runtime::New<PrefabPool>(gridMarkerTemplate, gridMapViewport, origin, unturned)
                         : nullptr;
    imageMarkers = Runtime::New<System::Collections::Generic::List<MapMarker*>>();
    imageMarkerPool = NuvraEngine::Object::op_Implicit(imageMarkerTemplate)
                          ? Runtime::New<PrefabPool>(imageMarkerTemplate, imageMapContent, origin, unturned)
                          : nullptr;
    MakeWaypointPools();
    SaveDetailPanelLayouts();
    if (NuvraEngine::Object::op_Implicit(markerList))
        markerList->EnsureInit();
    SetPanelTexts();
    // The lambda captures nothing and looks the window up on each call, so a selection made while
    // the window is not registered does nothing instead of using a stale pointer. Hiding the
    // window does not remove the listener.
    WorldMapMgr::SetSelectionListener([](const MapSelection& selection) {
        if (MapWindow* window = MapWindow::Get())
            window->OnWaypointSelected(selection);
    });
}

// Has to run before the first PlaceDetailPanel, which overwrites the very values read here; taken
// afterwards, a mirrored layout could be saved as the normal one. A missing panel leaves its six
// numbers at 0.
void MapWindow::SaveDetailPanelLayouts()
{
    NuvraEngine::RectTransform* panels[] = {detailPanelA, detailPanelB};
    for (int32_t p = 0; p < 2; ++p)
    {
        if (!NuvraEngine::Object::op_Implicit(panels[p]))
            continue;
        const NuvraEngine::Vector2 at = panels[p]->get_anchoredPosition();
        const NuvraEngine::Vector2 low = panels[p]->get_anchorMin();
        const NuvraEngine::Vector2 high = panels[p]->get_anchorMax();
        const float values[] = {at.x, at.y, low.x, low.y, high.x, high.y};
        // Each panel owns six floats in a row. For panel B (p = 1) the anchor-max x (k = 4) lands
        // at 1 * 6 + 4 = 10.
        for (int32_t k = 0; k < 6; ++k)
            savedLayouts[p * 6 + k] = values[k];
    }
}

// Puts the panel on the side away from the marker. With a saved x of -200, a marker at x 50
// anchors the panel to the left edge at x 200, while a marker at x 0 or below restores the saved
// layout. The panel must exist, as it is used without a check.
void MapWindow::PlaceDetailPanel(NuvraEngine::RectTransform* panel, int32_t savedIndex, float markerX)
{
    // Index 0 means panel A's six floats; any other index means panel B's, which start at element
    // 6.
    const float* saved = savedLayouts + (savedIndex == 0 ? 0 : 6);
    if (markerX > 0.0f)
    {
        // Just the x of both anchors changes. The y values are read back from the panel so that
        // its vertical anchoring stays as it was.
        panel->set_anchorMin(NuvraEngine::Vector2{0.0f, panel->get_anchorMin().y});
        panel->set_anchorMax(NuvraEngine::Vector2{0.0f, panel->get_anchorMax().y});
        panel->set_anchoredPosition(NuvraEngine::Vector2{-saved[0], saved[1]});
        return;
    }
    // All anchors are written again, not the position alone, because an earlier call may have left
    // the panel anchored to the left edge.
    panel->set_anchorMin(NuvraEngine::Vector2{saved[2], saved[3]});
    panel->set_anchorMax(NuvraEngine::Vector2{saved[4], saved[5]});
    panel->set_anchoredPosition(NuvraEngine::Vector2{saved[0], saved[1]});
}

// Moves the picture and not the marker, whose position is only read. If the picture, the viewport
// or the marker is missing, everything stays where it is.
void MapWindow::CentreOnSelection()
{
    if (!NuvraEngine::Object::op_Implicit(worldMapImage) || !NuvraEngine::Object::op_Implicit(worldMapViewport) ||
        !NuvraEngine::Object::op_Implicit(selectionMarker))
        return;
    NuvraEngine::RectTransform* picture = worldMapImage->get_rectTransform();
    const NuvraEngine::Rect whole = picture->get_rect();
    const NuvraEngine::Rect view = worldMapViewport->get_rect();
    const NuvraEngine::Vector2 m = selectionMarker->get_anchoredPosition();
    // Each axis has its own limit, worked out from the picture's size and the viewport's, so a
    // picture much wider than the view but hardly taller can move far sideways and little up or
    // down.
    const float lx = AreaMapLayout::ViewLimit(whole.width, view.width);
    const float ly = AreaMapLayout::ViewLimit(whole.height, view.height);
    picture->set_anchoredPosition(NuvraEngine::Vector2{AreaMapLayout::KeepInView(m.x, lx), AreaMapLayout::KeepInView(m.y, ly)});
}

// Waypoint items and markers go back to their pools whatever the argument is. With back false the
// window is emptied but the UI manager is not asked to change screens.
void MapWindow::Close(bool back)
{
    ReleaseWaypointItems();
    ReleaseMarkers();
    if (back && UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

// There is no fallback to the other view: purpose 1 in a scene that has only flag 6 gives kNoView,
// although the area view would be allowed there.
uint8_t MapWindow::ChooseOpeningView(uint8_t purpose, bool areaFlag, bool waypointFlag)
{
    if (purpose == MapViewState::kAreaView && areaFlag)
        return MapViewState::kAreaView;
    if (purpose == MapViewState::kWaypointView && waypointFlag)
        return MapViewState::kWaypointView;
    return kNoView;
}

// The tip is cleared first, so it is non-zero exactly when the answer is kNoView. For example,
// from the area view with flag 7 set but scene id 0 the answer is kNoView with tip 21475.
uint8_t MapWindow::ChooseSwitchView(uint8_t current, uint16_t worldMapSceneId, bool areaFlag, bool waypointFlag,
                                    uint32_t& tip)
{
    tip = 0;
    if (current == MapViewState::kAreaView)
    {
        if (worldMapSceneId != 0 && waypointFlag)
            return MapViewState::kWaypointView;
        tip = kNoWaypointViewText;
        return kNoView;
    }
    // Reached from every view other than the area view, so a state with no view yet also asks for
    // the area view. The world-map scene id plays no part in this direction.
    if (areaFlag)
        return MapViewState::kAreaView;
    tip = kNoAreaViewText;
    return kNoView;
}

void MapWindow::OnSwitchView()
{
    // Without a scene manager the id is 0 and both flags below are false, so the button ends in a
    // refusal tip from either view.
    const uint16_t worldMapScene =
        SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetSceneRecord().GetWorldMapSceneId() : 0;
    uint32_t tip = 0;
    const uint8_t view =
        ChooseSwitchView(MapViewState::GetView(), worldMapScene, CurrentSceneHasFlag(6), CurrentSceneHasFlag(7), tip);
    if (view == MapViewState::kWaypointView)
        ShowWaypointView();
    else if (view == MapViewState::kAreaView)
        ShowAreaView();
    else
        TextUtil::ShowTip(kSwitchTipStyle, TextUtil::GetText(tip));
}

// Adds to waypointItems without clearing it, so the old items must be released first, as
// FillForScene does. The locks are refreshed before the loop because each item is made with its
// point's lock state.
int32_t MapWindow::FillWaypoints(uint16_t worldMapSceneId)
{
    WorldMapMgr* points = WorldMapMgr::get_Instance();
    points->RefreshLocks();
    // An index of -1 means nothing is selected yet. Any other value is kept as the pick, and the
    // loop then only makes items.
    const int32_t kept = points->GetSelectedIndex();
    int32_t pick = kept;
    // Read once before the loop, so all items of one fill agree on their labels.
    const bool labelsOn = s_LabelFlagSource != nullptr && s_LabelFlagSource() != 0;
    for (int32_t i = 0; i < points->GetPointCount(); ++i)
    {
        if (WaypointItem* item = CreateWaypointItem(i, *points->GetPoint(i), points->IsLocked(i), labelsOn))
            waypointItems->Add(item);
        // The loop does not stop at a match, so the last one wins: if points 3 and 7 both lead to
        // the scene, 7 is picked. With no match the pick stays -1.
        if (kept == -1 && points->GetPoint(i)->sceneId == worldMapSceneId)
            pick = i;
    }
    // Hidden before the selection is tried, because a selection that succeeds shows the marker
    // again. Hiding it afterwards would undo that, while a refused selection should leave it
    // hidden.
    if (NuvraEngine::Object::op_Implicit(selectionMarker))
        selectionMarker->get_gameObject()->SetActive(false);
    points->TrySelect(pick, kept != -1 ? 1 : 0);
    return pick;
}

namespace
{
// This helper and the two after it skip parts the window was not given, so the view methods can
// run straight through on an incomplete layout.
void ShowIfThere(NuvraEngine::GameObject* object, bool shown)
{
    if (NuvraEngine::Object::op_Implicit(object))
        object->SetActive(shown);
}

void SetTextIfThere(NuvraEngine::UI::Text* text, System::String* value)
{
    if (NuvraEngine::Object::op_Implicit(text))
        text->set_text(value);
}

void ShowRectIfThere(NuvraEngine::RectTransform* rect, bool shown)
{
    if (NuvraEngine::Object::op_Implicit(rect))
        rect->get_gameObject()->SetActive(shown);
}

// The screen canvas stops being pixel-perfect (nothing before the UI root has one).
void ResetCanvasPixelPerfect()
{
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->GetScreenCanvas() != nullptr)
        UIMgr::get_Instance()->SetCanvasPixelPerfect(false);
}
} // namespace

System::String* MapWindow::GetCurrentSceneName()
{
    if (!SceneMgr::HasInstance())
        return System::String::NewUtf8("");
    return TextUtil::GetText(SceneMgr::get_Instance()->GetSceneRecord().nameText);
}

bool MapWindow::CurrentSceneHasFlag(int32_t flag)
{
    // Before the map tables arrive no scene has a flag.
    DataMgr* data = DataMgr::get_Instance();
    // The checks run left to right and stop at the first failure, so the scene record is read and
    // the flag looked up only once the scene manager and both tables are there.
    return SceneMgr::HasInstance() && data->GetMapTable() != nullptr && data->GetMapSceneTable() != nullptr &&
           GameUtil::RowHasSceneFlag(SceneMgr::get_Instance()->GetSceneRecord().id, flag);
}

void MapWindow::OnVisible(bool shown)
{
    if (shown)
    {
        // A click in the marker list shows one of these flags. They are cleared on show so that a
        // target from the last visit does not reappear; a hide leaves them alone.
        if (NuvraEngine::Object::op_Implicit(imageMapTargetFlag))
            imageMapTargetFlag->get_gameObject()->SetActive(false);
        if (NuvraEngine::Object::op_Implicit(gridMapTargetFlag))
            gridMapTargetFlag->get_gameObject()->SetActive(false);
    }
    Refresh(shown);
}

void MapWindow::Refresh(bool shown)
{
    if (!shown)
    {
        // Hiding tolerates a hub that no longer exists, whereas showing takes the hub for granted.
        // Both listeners added on show are removed here, so the two lists must be changed
        // together.
        if (GameEventHub::HasInstance())
        {
            GameEventHub::get_Instance()->RemoveListener<WorldObjectEvent>(this);
            GameEventHub::get_Instance()->RemoveListener<GameEventCode>(this);
        }
        ResetCanvasPixelPerfect();
        return;
    }
    GameEventHub::get_Instance()->AddListener<GameEventCode>(this);
    GameEventHub::get_Instance()->AddListener<WorldObjectEvent>(this);
    ShowPlayerPortrait();
    RebuildWaypointGroups();
    // Has to precede FillForScene, since image map markers are placed by this factor. A picture
    // 500 wide gives 500 / 200 = 2.5. Without a scene image the last value stays, which is 0 at
    // first.
    if (NuvraEngine::Object::op_Implicit(sceneImage))
        imageMapScaleFactor = sceneImage->get_rectTransform()->get_rect().width / kScaleWidth;
    // The current scene's own map: its kind is the scene's (1 a small scene's picture, 2 an open
    // world's grid), its picture the scene's map image.
    if (SceneMgr::HasInstance())
    {
        SceneMgr* scene = SceneMgr::get_Instance();
        // Set before the fill because it decides which map is drawn. A kind other than 1 or 2
        // draws no map.
        mapKind = static_cast<uint8_t>(scene->get_SceneKind());
        FillForScene(scene->GetSceneRecord());
    }
    // The view is chosen after the fill, so ShowAreaView hands the marker list the count of the
    // new markers and not that of the last scene.
    const uint8_t view = ChooseOpeningView(WaypointMgr::GetOpenPurpose(), CurrentSceneHasFlag(6), CurrentSceneHasFlag(7));
    if (view == MapViewState::kAreaView)
        ShowAreaView();
    else if (view == MapViewState::kWaypointView)
        ShowWaypointView();
    else if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void MapWindow::ShowPlayerPortrait()
{
    if (!NuvraEngine::Object::op_Implicit(portraitImage))
        return;
    portraitImage->set_sprite(PlayerPortraitSprite());
}

NuvraEngine::Sprite* MapWindow::PlayerPortraitSprite()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    return UIMgr::GetCachedAsset(GameUtil::GetPortraitSpriteName(player->GetPortraitFlag(), player->GetLeaderKind()));
}

void MapWindow::ShowWaypointView()
{
    // Stored so that OnSwitchView knows which view it is leaving.
    MapViewState::SetView(MapViewState::kWaypointView);
    SetTextIfThere(titleText, TextUtil::GetText(kWaypointTitleText));
    ShowIfThere(areaViewRoot, false);
    ShowIfThere(waypointViewRoot, true);
    ResetCanvasPixelPerfect();
    // Clears the label flag only after FillWaypoints has read it in the same Refresh. The items
    // just made keep their labels, and the next fill makes items without them unless the flag is
    // set again.
    if (s_LabelFlagSink != nullptr)
        s_LabelFlagSink(0);
}

void MapWindow::ShowAreaView()
{
    MapViewState::SetView(MapViewState::kAreaView);
    // One flag picks both the holder and the text inside it, so the name is written to the text
    // whose holder is shown. The other text keeps its old content, hidden.
    const bool first = CurrentSceneHasFlag(10);
    ShowIfThere(sceneNameHolderA, first);
    ShowIfThere(sceneNameHolderB, !first);
    SetTextIfThere(first ? sceneNameTextA : sceneNameTextB, GetCurrentSceneName());
    SetTextIfThere(titleText, TextUtil::GetText(kAreaTitleText));
    ShowIfThere(areaViewRoot, true);
    // Any kind but the image map's gets the grid text here, while each viewport below needs its
    // exact kind. For kind 0 this means the grid text with both viewports hidden.
    SetTextIfThere(mapKindText, TextUtil::GetText(mapKind == kImageMapKind ? kImageMapKindText : kGridMapKindText));
    ShowRectIfThere(imageMapViewport, mapKind == kImageMapKind);
    ShowRectIfThere(gridMapViewport, mapKind == kGridMapKind);
    ShowIfThere(waypointViewRoot, false);
    // The list is counted from the markers already on the map, so they must be built before this
    // call. Every kind except the grid counts the image map's markers.
    SetMarkerListCount(mapKind == kGridMapKind ? GetGridMarkerCount() : GetImageMarkerCount());
    ResetCanvasPixelPerfect();
}

void MapWindow::FillForScene(const MapRow& scene)
{
    // A show that follows a hide without Close would otherwise add a second set of items and
    // markers to the first.
    ReleaseWaypointItems();
    ReleaseMarkers();
    FillAreaMap(scene.value4);
    // With id 0 FillWaypoints does not run at all: the item list stays empty, no locks are
    // refreshed and the world map's selection is left as it was.
    if (scene.GetWorldMapSceneId() != 0)
        FillWaypoints(scene.GetWorldMapSceneId());
}

void MapWindow::OnGameEvent(GameEventCode code)
{
    OnGameState(static_cast<int32_t>(code));
}

void MapWindow::OnGameEvent(WorldObjectEvent state)
{
    // Packs the event into the layout OnMarkerChanged reads. Flag 2, zero 0, id 0x0102 and extra
    // {0, 1} give 0x010001020002, where bit 40 says shown. Each part is widened to 64 bits before
    // its shift, because shifting a 32-bit value by 32 or more is undefined.
    const uint64_t value = static_cast<uint64_t>(state.flag) | static_cast<uint64_t>(state.zero) << 8 |
                           static_cast<uint64_t>(state.id) << 16 | static_cast<uint64_t>(state.extra[0]) << 32 |
                           static_cast<uint64_t>(state.extra[1]) << 40;
    OnMarkerChanged(value);
}

void MapWindow::OnGameState(int32_t code)
{
    if ((code == 5 || code == 6 || code == 8) && UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

// Only records the number and builds a uniform scale from it, so 0.6 gives (0.6, 0.6, 0.6). No
// transform is touched; the caller applies the result. The value is static and so outlives any one
// window.
NuvraEngine::Vector3 MapWindow::SetMinimapScale(float scale)
{
    s_MinimapScale = scale;
    return NuvraEngine::Vector3{scale, scale, scale};
}

// Callers must expect null, since the window may not be loaded or the UI manager may not be there.
// The out value is used only when the lookup reports success.
MapWindow* MapWindow::Get()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    MapWindow* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow<MapWindow>(kWindowId, window) ? window : nullptr;
}

// Tells the runtime the class's fields and methods by name. The strings are separate from the
// member names, so renaming a member in C++ does not rename it here. The public fields follow the
// order of their declarations.
void MapWindow::RegisterClass(Runtime::ClassBuilder<MapWindow>& builder)
{
    builder.Field("titleText", &MapWindow::titleText, Runtime::kFieldPublic);
    builder.Field("waypointViewRoot", &MapWindow::waypointViewRoot, Runtime::kFieldPublic);
    builder.Field("areaViewRoot", &MapWindow::areaViewRoot, Runtime::kFieldPublic);
    builder.Field("mapKindText", &MapWindow::mapKindText, Runtime::kFieldPublic);
    builder.Field("sceneNameHolderA", &MapWindow::sceneNameHolderA, Runtime::kFieldPublic);
    builder.Field("sceneNameHolderB", &MapWindow::sceneNameHolderB, Runtime::kFieldPublic);
    builder.Field("sceneNameTextA", &MapWindow::sceneNameTextA, Runtime::kFieldPublic);
    builder.Field("sceneNameTextB", &MapWindow::sceneNameTextB, Runtime::kFieldPublic);
    builder.Field("portraitImage", &MapWindow::portraitImage, Runtime::kFieldPublic);
    builder.Field("mapKind", &MapWindow::mapKind, Runtime::kFieldPublic);
    builder.Field("imageMapTargetFlag", &MapWindow::imageMapTargetFlag, Runtime::kFieldPublic);
    builder.Field("imageMapViewport", &MapWindow::imageMapViewport, Runtime::kFieldPublic);
    builder.Field("imageMapContent", &MapWindow::imageMapContent, Runtime::kFieldPublic);
    builder.Field("imageMapScaleFactor", &MapWindow::imageMapScaleFactor, Runtime::kFieldPublic);
    builder.Field("sceneImage", &MapWindow::sceneImage, Runtime::kFieldPublic);
    builder.Field("gridMapTargetFlag", &MapWindow::gridMapTargetFlag, Runtime::kFieldPublic);
    builder.Field("gridMapViewport", &MapWindow::gridMapViewport, Runtime::kFieldPublic);
    builder.Field("gridMapFrame", &MapWindow::gridMapFrame, Runtime::kFieldPublic);
    builder.Field("gridContent", &MapWindow::gridContent, Runtime::kFieldPublic);
    builder.Field("selectionMarker", &MapWindow::selectionMarker, Runtime::kFieldPublic);
    builder.Field("worldMapImage", &MapWindow::worldMapImage, Runtime::kFieldPublic);
    builder.Field("worldMapViewport", &MapWindow::worldMapViewport, Runtime::kFieldPublic);
    builder.Field("detailPanelA", &MapWindow::detailPanelA, Runtime::kFieldPublic);
    builder.Field("detailPanelB", &MapWindow::detailPanelB, Runtime::kFieldPublic);
    builder.Field("groupSlotContainer", &MapWindow::groupSlotContainer, Runtime::kFieldPublic);
    builder.Field("sceneSlotContainer", &MapWindow::sceneSlotContainer, Runtime::kFieldPublic);
    builder.Field("groupEmptyHint", &MapWindow::groupEmptyHint, Runtime::kFieldPublic);
    builder.Field("sceneEmptyHint", &MapWindow::sceneEmptyHint, Runtime::kFieldPublic);
    builder.Field("groupFrames", &MapWindow::groupFrames, Runtime::kFieldPublic);
    builder.Field("groupIcons", &MapWindow::groupIcons, Runtime::kFieldPublic);
    builder.Field("groupBadges", &MapWindow::groupBadges, Runtime::kFieldPublic);
    builder.Field("sceneFrames", &MapWindow::sceneFrames, Runtime::kFieldPublic);
    builder.Field("sceneIcons", &MapWindow::sceneIcons, Runtime::kFieldPublic);
    builder.Field("sceneBadges", &MapWindow::sceneBadges, Runtime::kFieldPublic);
    builder.Field("groupLabels", &MapWindow::groupLabels, Runtime::kFieldPublic);
    builder.Field("sceneLabels", &MapWindow::sceneLabels, Runtime::kFieldPublic);
    builder.Field("imageMapArrow", &MapWindow::imageMapArrow, Runtime::kFieldPublic);
    builder.Field("gridMapArrow", &MapWindow::gridMapArrow, Runtime::kFieldPublic);
    builder.Field("imageMapTop", &MapWindow::imageMapTop, Runtime::kFieldPublic);
    builder.Field("imageMarkerTemplate", &MapWindow::imageMarkerTemplate, Runtime::kFieldPublic);
    builder.Field("cellTemplate", &MapWindow::cellTemplate, Runtime::kFieldPublic);
    builder.Field("gridMarkerTemplate", &MapWindow::gridMarkerTemplate, Runtime::kFieldPublic);
    builder.Field("markerList", &MapWindow::markerList, Runtime::kFieldPublic);
    builder.Field("iconParent", &MapWindow::iconParent, Runtime::kFieldPublic);
    builder.Field("labelParent", &MapWindow::labelParent, Runtime::kFieldPublic);
    builder.Field("buttonParent", &MapWindow::buttonParent, Runtime::kFieldPublic);
    builder.Field("badgeParent", &MapWindow::badgeParent, Runtime::kFieldPublic);
    builder.Field("iconTemplate", &MapWindow::iconTemplate, Runtime::kFieldPublic);
    builder.Field("labelTemplate", &MapWindow::labelTemplate, Runtime::kFieldPublic);
    builder.Field("buttonTemplate", &MapWindow::buttonTemplate, Runtime::kFieldPublic);
    builder.Field("badgeTemplate", &MapWindow::badgeTemplate, Runtime::kFieldPublic);
    builder.Field("destinationText", &MapWindow::destinationText, Runtime::kFieldPublic);
    builder.Field("selectionLayer", &MapWindow::selectionLayer, Runtime::kFieldPublic);
    builder.Field("holdArrow", &MapWindow::holdArrow, Runtime::kFieldPublic);
    // From here on the fields are private and registered without the public flag. The private
    // floats, such as the saved layouts, the cell size and the grid bounds, are not registered.
    builder.Field("imageMapHome", &MapWindow::imageMapHome);
    builder.Field("gridMapHome", &MapWindow::gridMapHome);
    builder.Field("cells", &MapWindow::cells);
    builder.Field("iconPool", &MapWindow::iconPool);
    builder.Field("buttonPool", &MapWindow::buttonPool);
    builder.Field("labelPool", &MapWindow::labelPool);
    builder.Field("badgePool", &MapWindow::badgePool);
    builder.Field("waypointItems", &MapWindow::waypointItems);
    builder.Field("bounce", &MapWindow::bounce);
    builder.Field("imageMarkerPool", &MapWindow::imageMarkerPool);
    builder.Field("gridMarkerPool", &MapWindow::gridMarkerPool);
    builder.Field("imageMarkers", &MapWindow::imageMarkers);
    builder.Field("gridMarkers", &MapWindow::gridMarkers);
    // These methods can be reached by name. Among them are the handlers of the travel, view switch
    // and slot buttons, and the callback that forgets the bounce when it is killed.
    builder.Method<&MapWindow::OnTravel>("OnTravel");
    builder.Method<&MapWindow::OnSwitchView>("OnSwitchView");
    builder.Method<&MapWindow::OnGroupItemClick>("OnGroupItemClick");
    builder.Method<&MapWindow::OnSceneItemClick>("OnSceneItemClick");
    builder.Method<&MapWindow::HideItemPanels>("HideItemPanels");
    builder.Method<&MapWindow::OnBounceKilled>("OnBounceKilled");
}

void RegisterMinimapClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations and not after, so a call made while they are still running
    // returns at once instead of registering everything twice. It is a plain flag, meant for the
    // main thread.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterMapMarkerRecord();
    RegisterWaypointItemClasses();
    Runtime::RegisterClass<MapMarker, System::Object>(game, "", "MapMarker");
    // The marker images' pools (the world registers the class too, for its avatars).
    if (!Runtime::ClassOf<PrefabPool>()->IsRegistered())
        Runtime::RegisterClass<PrefabPool, System::Object>(game, "", "PrefabPool");
    Runtime::RegisterClass<MapWindow, WindowBase>(game, "", "MapWindow");
    Runtime::RegisterClass<MapMarkerListItem, NuvraEngine::UI::UIBehaviour>(game, "", "MapMarkerListItem");
}
