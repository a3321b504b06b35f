// The map window's area map: the image map, the grid map, their markers, the arrow and the
// centring.
#include "game/features/minimap/views/MapWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/views/MapMarker.h"
#include "game/features/scene/SceneMgr.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/lib/generic/PrefabPool.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

using NuvraEngine::Vector2;
using MarkerObjects = System::Collections::Generic::List<MapMarker*>;

namespace
{
// The markers of each map kind, kept for the next fill (capacity 10, at most 40 kept). Init sets
// every field a marker shows, so a reused one carries nothing of its last fill.
ObjectPool<MapMarker>& MarkerObjectsOf(int32_t kind)
{
    // Function-local statics made with new are built on the first call and never destroyed, so
    // markers can still be returned while the program shuts down. Both pools are shared by all map
    // windows. A kind other than the image map falls to the grid pool.
    static auto* s_Image = new ObjectPool<MapMarker>(10, MapWindow::kMarkerLimit, nullptr, nullptr);
    static auto* s_Grid = new ObjectPool<MapMarker>(10, MapWindow::kMarkerLimit, nullptr, nullptr);
    return kind == MapWindow::kImageMapKind ? *s_Image : *s_Grid;
}

// The faults logged, as map kind x 100000 + the cell code or picture number.
std::vector<int32_t>& LoggedMapFaults()
{
    // One list serves all windows and both map kinds, so a fault already logged by one window
    // stays silent in the next until ResetFaultLog empties it.
    static std::vector<int32_t> s_Logged;
    return s_Logged;
}

std::string FaultText(System::Exception* fault)
{
    System::String* message = fault->GetMessage();
    return message != nullptr ? message->ToUtf8() : std::string("no message");
}

// The missing part is raised as a null reference so that FillAreaMap, which catches that type, can
// log it and go on. UpdatePlayerArrow and CentreOnPlayer use this too; called outside a fill, they
// pass the exception to their caller.
NuvraEngine::RectTransform* RectOf(NuvraEngine::UI::Graphic* graphic)
{
    if (!NuvraEngine::Object::op_Implicit(graphic))
        Runtime::ThrowNullReference("the map's arrow is missing");
    return graphic->get_rectTransform();
}
} // namespace

void MapWindow::ResetFaultLog()
{
    LoggedMapFaults().clear();
}

int32_t MapWindow::GetLoggedFaultCount() const
{
    return static_cast<int32_t>(LoggedMapFaults().size());
}

// Logs a fault once per map kind and code, since a fill that fails is likely to fail again on the
// next one. With mapKind 2 and code 37 the key is 200037; a second fault with that key returns
// before the warning. Kinds stay apart as long as codes are below 100000.
void MapWindow::LogFault(const char* what, int32_t code)
{
    std::vector<int32_t>& logged = LoggedMapFaults();
    const int32_t key = mapKind * 100000 + code;
    for (int32_t held : logged)
        if (held == key)
            return;
    logged.push_back(key);
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        ("Map: drawing stopped at " + std::string(mapKind == kGridMapKind ? "cell " : "picture ") +
         std::to_string(code) + ": " + what)
            .c_str()));
}

// Fills the map of the current kind and turns three runtime exceptions into a log entry. A caught
// fault leaves whatever was drawn up to then in place, because nothing is rolled back. Other
// exception types pass through, and a mapKind that is neither grid nor image draws nothing.
void MapWindow::FillAreaMap(uint8_t mapImage)
{
    // The code of the cell (or the picture) being drawn, for the log.
    int32_t at = mapKind == kGridMapKind ? 0 : mapImage;
    try
    {
        if (mapKind == kGridMapKind)
        {
            at = GridCellTable::GetCount() > 0 ? GridCellTable::At(0).code : 0;
            FillGridMap();
        }
        else if (mapKind == kImageMapKind)
            FillImageMap(mapImage);
        return;
    }
    catch (System::NullReferenceException* fault)
    {
        LogFault(FaultText(fault).c_str(), at);
    }
    catch (System::IndexOutOfRangeException* fault)
    {
        LogFault(FaultText(fault).c_str(), at);
    }
    catch (System::ArgumentOutOfRangeException* fault)
    {
        LogFault(FaultText(fault).c_str(), at);
    }
}

// The picture comes from the asset cache by name: mapImage 7 asks for areamap_7. The number is
// promoted to int by to_string, so it prints as digits, not as a character.
void MapWindow::FillImageMap(uint8_t mapImage)
{
    if (!NuvraEngine::Object::op_Implicit(sceneImage))
        Runtime::ThrowNullReference("the scene image is missing");
    sceneImage->set_sprite(UIMgr::GetCachedAsset(
        System::String::NewUtf8(("areamap_" + std::to_string(mapImage)).c_str())));
    BuildImageMapMarkers();
    // Raised after the markers are built, because a marker parented later would become the last
    // sibling in its place.
    RaiseImageMapArrow();
    SetMarkerListCount(GetImageMarkerCount());
    // The arrow has to be placed before CentreOnPlayer, which centres on the arrow's anchored
    // position and not on the player's own coordinates.
    UpdatePlayerArrow();
    CentreOnPlayer();
}

MarkerObjects* MapWindow::MarkersOf(int32_t kind) const
{
    return kind == kImageMapKind ? imageMarkers : gridMarkers;
}

// Adds one marker for each record that has a label. The same offset serves both axes: 0 on the
// image map, one cell size on the grid map. CreateMarker may return null, for example at the
// marker limit; that record is then left out and the loop goes on. Existing entries are kept, so a
// second call appends to the first.
void MapWindow::BuildMarkersOf(MapMarkerList* records, int32_t kind, float offset)
{
    if (records == nullptr)
        return;
    MarkerObjects* markers = MarkersOf(kind);
    for (int32_t i = 0; i < records->GetCount(); ++i)
    {
        const MapMarkerRecord record = records->Get(i);
        if (!record.HasLabel())
            continue;
        if (MapMarker* marker = CreateMarker(record, kind, offset, offset))
            markers->Add(marker);
    }
}

void MapWindow::SortMarkers(MarkerObjects* markers)
{
    markers->Sort([](MapMarker* a, MapMarker* b) { return CompareMarkerOrder(a, b); });
}

// Without a unit list, the area markers and the sort are skipped as well. The grid fill differs:
// there each source may be missing on its own.
void MapWindow::BuildImageMapMarkers()
{
    MapMarkerList* units = MapMarkerSources::GetUnitMarkers();
    if (units == nullptr)
        return;
    BuildMarkersOf(units, kImageMapKind, 0.0f);
    BuildMarkersOf(MapMarkerSources::GetAreaMarkers(), kImageMapKind, 0.0f);
    SortMarkers(imageMarkers);
}

void MapWindow::FillGridMap()
{
    // The template's width is the measure for the whole grid: gridUnit becomes the on-screen
    // length of one map unit, used for markers and the player arrow. The bounds go back to zero
    // here because PlaceCell only extends them. Without a template, the measures of the previous
    // fill stay in force.
    if (NuvraEngine::Object::op_Implicit(cellTemplate))
    {
        cellSize = cellTemplate->get_sizeDelta().x;
        gridUnit = cellSize / AreaMapLayout::kCellUnits;
        gridMinX = gridMinY = gridMaxX = gridMaxY = 0.0f;
    }
    const int32_t keys = GridCellTable::GetCount();
    int32_t i = 0;
    bool full = false;
    for (; i < keys; ++i)
    {
        const GridCellRecord record = GridCellTable::At(i);
        if (cells == nullptr)
            Runtime::ThrowNullReference("the grid has no cells");
        // More rows than cells: the cell list's own range error.
        NuvraEngine::UI::Image* cell = cells->Get(i);
        // A hidden row still uses up its cell, so row i and cell i keep matching. It never reaches
        // PlaceCell and therefore does not widen the content.
        if (record.hiddenMarker == AreaMapLayout::kHiddenCell)
        {
            cell->get_gameObject()->SetActive(false);
            continue;
        }
        cell->get_gameObject()->SetActive(true);
        cell->set_sprite(UIMgr::GetCachedAsset(GetCellSpriteName(record.cellType)));
        PlaceCell(record, cell->get_rectTransform());
        // Each drawn cell goes to the bottom of the sibling order, which keeps the markers and the
        // arrow above the cells.
        cell->get_rectTransform()->SetAsFirstSibling();
        // True once the last cell index has been drawn: with a kCellCount of 25, it stops after i
        // = 24. Further rows are not read.
        if (i + 1 > AreaMapLayout::kCellCount - 1)
        {
            full = true;
            break;
        }
    }
    // Switches off cells that the table has no row for: 12 rows and 20 cells hide cells 12 to 19.
    // After the break above, i still points at the cell just drawn, so full keeps this loop from
    // hiding it.
    if (!full && cells != nullptr)
        for (int32_t k = i; k < cells->GetCount(); ++k)
            cells->Get(k)->get_gameObject()->SetActive(false);
    // Needs the final bounds, so it comes after the last PlaceCell. The steps below keep the order
    // of FillImageMap: markers, list count, arrow, centring.
    FitGridContent();
    BuildGridMapMarkers();
    SetMarkerListCount(GetGridMarkerCount());
    UpdatePlayerArrow();
    CentreOnPlayer();
}

System::String* MapWindow::GetCellSpriteName(uint8_t cellType)
{
    return System::String::NewUtf8(("mapcell_" + std::to_string(AreaMapLayout::CellSpriteType(cellType))).c_str());
}

// Turns and positions one cell, then widens the running bounds by its position. The sign is
// flipped, so a rotation of 90 becomes a z angle of -90. The bounds live in four fields between
// calls and must have been reset by FillGridMap before the first cell of a fill.
void MapWindow::PlaceCell(const GridCellRecord& record, NuvraEngine::RectTransform* cell)
{
    cell->set_localRotation(NuvraEngine::Quaternion::Euler(0.0f, 0.0f, -static_cast<float>(record.rotation)));
    cell->set_anchoredPosition(AreaMapLayout::CellPosition(record.code, cellSize));
    AreaMapLayout::Bounds bounds{gridMinX, gridMinY, gridMaxX, gridMaxY};
    bounds.Add(cell->get_anchoredPosition());
    gridMinX = bounds.minX;
    gridMinY = bounds.minY;
    gridMaxX = bounds.maxX;
    gridMaxY = bounds.maxY;
}

// The maximum is the position of the farthest cell, so one more cell size is added to cover that
// cell itself: with cells of 100 and a gridMaxX of 300 the content is 400 wide.
void MapWindow::FitGridContent()
{
    if (NuvraEngine::Object::op_Implicit(gridContent))
        gridContent->set_sizeDelta(Vector2{gridMaxX + cellSize, cellSize + gridMaxY});
}

void MapWindow::BuildGridMapMarkers()
{
    BuildMarkersOf(MapMarkerSources::GetUnitMarkers(), kGridMapKind, cellSize);
    BuildMarkersOf(MapMarkerSources::GetAreaMarkers(), kGridMapKind, cellSize);
    if (gridMarkers->GetCount() > 0)
    {
        SortMarkers(gridMarkers);
        // Runs from the end so that the first marker in sort order is raised last: with three
        // markers the calls go 2, 1, 0. The arrow is raised after this loop to stay above them.
        for (int32_t n = gridMarkers->GetCount() - 1; n >= 0; --n)
            gridMarkers->Get(n)->BringToFront();
    }
    RectOf(gridMapArrow)->SetAsLastSibling();
}

// Builds one marker from two pools: a prefab pool gives the scene object, MarkerObjectsOf gives
// the MapMarker that describes it. Both have to be returned, each to its own pool. Null means no
// list, a full list or no object from the pool. The caller adds the result to the list; this
// method only reads the list's size.
MapMarker* MapWindow::CreateMarker(const MapMarkerRecord& record, int32_t kind, float offsetX, float offsetY)
{
    MarkerObjects* markers = MarkersOf(kind);
    if (markers == nullptr || markers->GetCount() >= kMarkerLimit)
        return nullptr;
    PrefabPool* pool = kind == kImageMapKind ? imageMarkerPool : gridMarkerPool;
    NuvraEngine::GameObject* object = pool != nullptr ? pool->Get() : nullptr;
    if (object == nullptr)
        return nullptr;
    auto* image = object->GetComponent<NuvraEngine::UI::Image>();
    if (!NuvraEngine::Object::op_Implicit(image))
        Runtime::ThrowNullReference("a marker image has no image");
    NuvraEngine::RectTransform* rect = image->get_rectTransform();
    NuvraEngine::Transform* parent = kind == kImageMapKind
                                         ? (NuvraEngine::Object::op_Implicit(sceneImage) ? sceneImage->get_transform() : nullptr)
                                         : gridContent;
    if (!NuvraEngine::Object::op_Implicit(parent))
        Runtime::ThrowNullReference("the map has no marker parent");
    // Passing true keeps the object's world placement under the new parent, which would leave odd
    // local values on a reused object. The position and scale are therefore set again right after.
    rect->SetParent(parent, true);
    rect->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    rect->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    // Map coordinates are scaled, then shifted: x = 200 with a factor of 0.5 and offset 0 lands at
    // 100.
    if (kind == kImageMapKind)
        rect->set_anchoredPosition(Vector2{record.x * imageMapScaleFactor + offsetX, record.y * imageMapScaleFactor + offsetY});
    else
    {
        gridArrowX = record.x - AreaMapLayout::kGridShift;
        gridArrowY = record.y - AreaMapLayout::kGridShift;
        rect->set_anchoredPosition(AreaMapLayout::GridPoint(record.x, record.y, gridUnit, Vector2{offsetX, offsetY}));
    }
    MapMarker* marker = MarkerObjectsOf(kind).Get();
    // Read back from the rect, so the marker holds the position actually shown, whichever branch
    // set it.
    const Vector2 at = rect->get_anchoredPosition();
    marker->Init(this, record, kind, image, record.order, at.x, at.y);
    return marker;
}

int32_t MapWindow::CompareMarkerOrder(const MapMarker* a, const MapMarker* b)
{
    return AreaMapLayout::CompareOrder(a->GetOrder(), b->GetOrder());
}

// Order matters: imageMapTop is raised after the arrow and so ends up above it when both share a
// parent.
void MapWindow::RaiseImageMapArrow()
{
    RectOf(imageMapArrow)->SetAsLastSibling();
    if (NuvraEngine::Object::op_Implicit(imageMapTop))
        imageMapTop->SetAsLastSibling();
}

// On the grid the arrow uses the same shift and cell offset as the markers: with a cell size of
// 100, a gridUnit of 2 and a player 30 units past kGridShift, px is 160. While holdArrow is set
// the arrow stays put, but gridArrowX and gridArrowY still take the new position.
void MapWindow::UpdatePlayerArrow()
{
    const Vector2 player = MapViewState::GetPlayerPosition();
    if (mapKind == kGridMapKind)
    {
        const float px = cellSize + gridUnit * (player.x - AreaMapLayout::kGridShift);
        const float py = cellSize + gridUnit * (player.y - AreaMapLayout::kGridShift);
        gridArrowX = px;
        gridArrowY = py;
        NuvraEngine::RectTransform* arrow = RectOf(gridMapArrow);
        if (arrow->get_anchoredPosition() == Vector2{px, py} || holdArrow)
            return;
        arrow->set_anchoredPosition(Vector2{px, py});
        const float turn = NuvraEngine::Object::op_Implicit(imageMapContent) ? imageMapContent->get_eulerAngles().z : 0.0f;
        arrow->set_rotation(NuvraEngine::Quaternion::Euler(0.0f, 0.0f, MapViewState::GetFacing() + turn));
    }
    else if (mapKind == kImageMapKind)
    {
        NuvraEngine::RectTransform* arrow = RectOf(imageMapArrow);
        arrow->set_anchoredPosition(Vector2{player.x * imageMapScaleFactor, player.y * imageMapScaleFactor});
        // set_rotation takes a world rotation, so the content's own turn is added to the player's
        // facing. Without it the arrow would point wrongly on a turned map.
        const float turn = NuvraEngine::Object::op_Implicit(imageMapContent) ? imageMapContent->get_eulerAngles().z : 0.0f;
        arrow->set_rotation(NuvraEngine::Quaternion::Euler(0.0f, 0.0f, MapViewState::GetFacing() + turn));
    }
}

// Moves the content, not the arrow, so that the arrow comes to the middle of the viewport. The
// content's turn and the view scale enter the calculation because both change where the arrow's
// position falls on screen.
void MapWindow::CentreOnPlayer()
{
    const bool image = mapKind == kImageMapKind;
    NuvraEngine::RectTransform* content = image ? imageMapContent : gridContent;
    NuvraEngine::UI::Graphic* arrow = image ? imageMapArrow : gridMapArrow;
    NuvraEngine::RectTransform* viewport = image ? imageMapViewport : gridMapFrame;
    if (!NuvraEngine::Object::op_Implicit(content) || !NuvraEngine::Object::op_Implicit(viewport))
        Runtime::ThrowNullReference("the map has no content or viewport");
    const Vector2 p = RectOf(arrow)->get_anchoredPosition();
    const float theta = content->get_localEulerAngles().z;
    content->set_anchoredPosition(
        AreaMapLayout::CentreContent(p, theta, MapViewState::GetScale(), viewport->get_rect().center()));
}

// Applies one packed change to the markers of the current map. Bits 0 to 7 hold the target type,
// bits 16 to 31 the id and bit 40 the shown flag: 0x10000070003 is type 3, id 7, shown. Id 0
// stands for no object and is ignored. Type and id must both match, since ids may repeat between
// types.
void MapWindow::OnMarkerChanged(uint64_t state)
{
    const uint16_t id = static_cast<uint16_t>((state >> 16) & 0xffffu);
    if (id == 0)
        return;
    const uint8_t targetType = static_cast<uint8_t>(state & 0xffu);
    const bool shown = ((state >> 40) & 1u) != 0;
    MarkerObjects* markers = MarkersOf(mapKind == kImageMapKind ? kImageMapKind : kGridMapKind);
    if (markers == nullptr)
        return;
    bool matched = false;
    for (int32_t i = markers->GetCount() - 1; i >= 0; --i)
    {
        MapMarker* marker = markers->Get(i);
        if (marker->GetTargetType() != targetType || marker->GetId() != id)
            continue;
        matched = true;
        marker->ApplyState(state);
        // An empty sprite name after the update means there is nothing left to show. The marker
        // leaves the list before it goes back to the pool, so the list never holds an object that
        // a later CreateMarker could hand out again.
        if (System::String::IsNullOrEmpty(marker->GetSpriteName()))
        {
            marker->Release();
            markers->RemoveAt(i);
            if (mapKind == kImageMapKind)
                ReleaseImageMarker(marker);
            else
                ReleaseGridMarker(marker);
        }
        break;
    }
    // Only a change with the shown flag may create a marker; a hide for an unknown object needs no
    // work. The offset must equal the one used by the fill, or the new marker would sit one cell
    // off on the grid.
    if (!matched && shown)
    {
        const MapMarkerRecord record = MapMarkerSources::GetUnitMarker(id);
        if (record.HasLabel())
        {
            const int32_t kind = mapKind == kImageMapKind ? kImageMapKind : kGridMapKind;
            const float offset = kind == kGridMapKind ? cellSize : 0.0f;
            if (MapMarker* marker = CreateMarker(record, kind, offset, offset))
                markers->Add(marker);
        }
    }
    SetMarkerListCount(markers->GetCount());
}

// Does nothing while the window is inactive or another view is open. Each call also scrolls the
// list back to its first line, so a marker change moves the reader to the top.
void MapWindow::SetMarkerListCount(int32_t count)
{
    if (!get_isActiveAndEnabled() || MapViewState::GetView() != MapViewState::kAreaView ||
        !NuvraEngine::Object::op_Implicit(markerList))
        return;
    markerList->SetLineCount(count, false);
    markerList->ScrollToLine(0, false);
    markerList->RefreshItems();
}

// Gives the list its row data. An unknown map kind yields null here, whereas MarkersOf would fall
// back to the grid markers.
MapMarker* MapWindow::GetMarkerAt(int32_t index) const
{
    MarkerObjects* markers = mapKind == kGridMapKind ? gridMarkers : mapKind == kImageMapKind ? imageMarkers : nullptr;
    if (markers == nullptr || index < 0 || index >= markers->GetCount())
        return nullptr;
    return markers->Get(index);
}

void MapWindow::OnMarkerListClick(uint8_t targetType, uint16_t objectId, float x, float y)
{
    NuvraEngine::UI::Graphic* flag = mapKind == kImageMapKind ? imageMapTargetFlag : gridMapTargetFlag;
    // A window without the map kind's flag shows none and still walks.
    if (NuvraEngine::Object::op_Implicit(flag))
    {
        RectOf(flag)->set_anchoredPosition(Vector2{x, y});
        flag->get_gameObject()->SetActive(true);
    }
    // The flag stands even when the walk cannot start: the mover decides.
    const uint16_t scene = SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetSceneValue() : 0;
    // With no scene manager the scene is passed as 0.
    MapMarkerSources::MoveToTarget(scene, targetType, objectId, kMarkerStopDistance);
}

// Empties both kinds, whatever mapKind is now, since the kind may have changed since the fill.
// Each marker lets go of its own parts first and is then pooled. The lists are cleared but kept;
// uncleared, the next fill would append to markers already in the pool.
void MapWindow::ReleaseMarkers()
{
    if (gridMarkers != nullptr)
        for (int32_t i = 0; i < gridMarkers->GetCount(); ++i)
        {
            gridMarkers->Get(i)->Release();
            ReleaseGridMarker(gridMarkers->Get(i));
        }
    if (imageMarkers != nullptr)
        for (int32_t i = 0; i < imageMarkers->GetCount(); ++i)
        {
            imageMarkers->Get(i)->Release();
            ReleaseImageMarker(imageMarkers->Get(i));
        }
    if (gridMarkers != nullptr)
        gridMarkers->Clear();
    if (imageMarkers != nullptr)
        imageMarkers->Clear();
}

void MapWindow::ReleaseGridMarker(MapMarker* marker)
{
    MarkerObjectsOf(kGridMapKind).Release(marker);
}

void MapWindow::ReleaseImageMarker(MapMarker* marker)
{
    MarkerObjectsOf(kImageMapKind).Release(marker);
}

// Takes back the scene object, while ReleaseImageMarker takes back the MapMarker. Without a pool
// the object is left as it is.
void MapWindow::ReleaseImageMarkerObject(NuvraEngine::GameObject* object)
{
    if (imageMarkerPool != nullptr)
        imageMarkerPool->Release(object);
}

void MapWindow::ReleaseGridMarkerObject(NuvraEngine::GameObject* object)
{
    if (gridMarkerPool != nullptr)
        gridMarkerPool->Release(object);
}

int32_t MapWindow::GetGridMarkerCount() const
{
    return gridMarkers == nullptr ? 0 : gridMarkers->GetCount();
}

int32_t MapWindow::GetImageMarkerCount() const
{
    return imageMarkers == nullptr ? 0 : imageMarkers->GetCount();
}

// The count is 0 for a missing list, so the range test also covers null.
MapMarker* MapWindow::GetGridMarker(int32_t index) const
{
    return index >= 0 && index < GetGridMarkerCount() ? gridMarkers->Get(index) : nullptr;
}

// The index is the row's position in GridCellTable, not the cell code.
NuvraEngine::UI::Image* MapWindow::GetCell(int32_t index) const
{
    return cells != nullptr && index >= 0 && index < cells->GetCount() ? cells->Get(index) : nullptr;
}
