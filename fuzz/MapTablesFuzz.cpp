// The map window's tables and replies of arbitrary bytes: grid cell rows (8 bytes each: key,
// position code, hidden marker, cell type, rotation) into window 41's grid map, marker rows (12
// bytes each: id, x, y as thousandths, order, target type, label flag) into both maps, marker
// state values (8 bytes each) into the shown map, and 6/3 bodies through the client's dispatch
// into a shown window 42. The first byte picks the input. A crash, a hang, a sanitizer report, a
// map holding more markers than its pool or an escaped fault is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// The single map window under test, built once by the setup and reused for the whole run, so
// whatever an input leaves in it is still there when the next one starts.
MapWindow* g_Map = nullptr;
// Stands in for the game's marker lists: the two marker picks refill it, and the callbacks below
// hand it to the map while it fills. It stays null until the setup has built the window.
MapMarkerList* g_Records = nullptr;

MapMarkerList* FuzzUnits()
{
    return g_Records;
}
// Linear search in which the first row wins when the input repeats an id. An unknown id gives a
// default record instead of failing.
MapMarkerRecord FuzzUnit(uint16_t id)
{
    for (int32_t i = 0; g_Records != nullptr && i < g_Records->GetCount(); ++i)
        if (g_Records->Get(i).id == id)
            return g_Records->Get(i);
    return MapMarkerRecord{};
}
// Ids divisible by three get an empty text, so 6 gives "" and 7 gives "mark" and both cases are
// reached. The colour argument is left as the caller set it.
System::String* FuzzLook(uint16_t id, NuvraEngine::Color32&)
{
    return System::String::NewUtf8(id % 3 == 0 ? "" : "mark");
}

NuvraEngine::GameObject* Element(const char* name, NuvraEngine::Transform* parent, float w, float h)
{
    auto* element = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    // The handle keeps the element reachable for the collector and is not released, since the
    // elements serve every later input.
    Runtime::GCHandle::New(element);
    element->AddComponent<NuvraEngine::RectTransform>()->set_sizeDelta(NuvraEngine::Vector2{w, h});
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    return element;
}

NuvraEngine::RectTransform* Rect(NuvraEngine::GameObject* object)
{
    return object->GetComponent<NuvraEngine::RectTransform>();
}

NuvraEngine::UI::Image* ImageOf(const char* name, NuvraEngine::Transform* parent)
{
    return Element(name, parent, 8, 8)->AddComponent<NuvraEngine::UI::Image>();
}

bool InitializeMapFuzz()
{
    InitializeGameFuzzEngine("Map Tables Fuzz Domain");
    RegisterGameFeatures();
    // The installer has to be known before Init, and the frames of the last pick depend on the
    // handlers it installs.
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    AddGameFuzzWindow<StageMapWindow>(ui, StageMapWindow::kWindowId);
    StageMapWindow* stages = nullptr;
    // Shown once here and not by each input, because the 6/3 bodies are meant to meet a visible
    // window.
    if (ui->TryGetWindow<StageMapWindow>(StageMapWindow::kWindowId, stages))
        stages->Show(nullptr);

    NuvraEngine::GameObject* root = Element("UI041Map", nullptr, 1136, 640);
    g_Map = root->AddComponent<MapWindow>();
    NuvraEngine::Transform* top = root->get_transform();
    g_Map->gridMapViewport = Rect(Element("GridViewport", top, 220, 220));
    g_Map->gridMapFrame = Rect(Element("GridFrame", g_Map->gridMapViewport, 200, 200));
    g_Map->gridContent = Rect(Element("GridContent", g_Map->gridMapFrame, 10, 10));
    g_Map->cellTemplate = ImageOf("CellTemplate", top)->get_rectTransform();
    g_Map->gridMarkerTemplate = ImageOf("GridMark", top)->get_gameObject();
    g_Map->gridMapArrow = ImageOf("GridArrow", g_Map->gridContent);
    g_Map->gridMapTargetFlag = ImageOf("GridFlag", g_Map->gridContent);
    g_Map->imageMapViewport = Rect(Element("ImageViewport", top, 300, 200));
    g_Map->imageMapContent = Rect(Element("ImageContent", g_Map->imageMapViewport, 400, 200));
    g_Map->sceneImage = ImageOf("SceneImage", g_Map->imageMapContent);
    g_Map->imageMapArrow = ImageOf("ImageArrow", g_Map->sceneImage->get_transform());
    g_Map->imageMapTargetFlag = ImageOf("ImageFlag", g_Map->sceneImage->get_transform());
    g_Map->imageMarkerTemplate = ImageOf("ImageMark", top)->get_gameObject();
    g_Map->imageMapScaleFactor = 2.0f;
    // Runs only after the viewports, contents, templates and arrows above are assigned, so that
    // the window initializes with complete references.
    g_Map->OnInit();
    g_Records = Runtime::New<MapMarkerList>();
    Runtime::GCHandle::New(g_Records);
    // One list answers for both marker sources, so the two maps are filled from the same rows.
    MapMarkerSources::Install(&FuzzUnits, &FuzzUnits, &FuzzUnit, &FuzzLook);
    return true;
}

// Low byte first: 0x34 0x12 gives 0x1234.
uint16_t Word(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
int32_t Int(const uint8_t* p)
{
    uint32_t value = 0;
    // Copied because a row's value may start at an unaligned address.
    std::memcpy(&value, p, 4);
    return static_cast<int32_t>(value);
}

void CheckMarkers()
{
    // A count equal to the limit is still valid. The abort is what turns a broken count into a
    // finding.
    if (g_Map->GetGridMarkerCount() > MapWindow::kMarkerLimit || g_Map->GetImageMarkerCount() > MapWindow::kMarkerLimit)
        std::abort();
}

void FillBoth()
{
    // The grid map goes first and the image map last; the marker states of pick 2 and their check
    // rely on the image map being the one left filled.
    for (uint8_t kind : {MapWindow::kGridMapKind, MapWindow::kImageMapKind})
    {
        g_Map->mapKind = kind;
        g_Map->FillAreaMap(kind);
        CheckMarkers();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static's initializer runs on the first input only.
    static const bool initialized = InitializeMapFuzz();
    (void)initialized;
    // An empty input has no pick byte to read. The upper bound leaves a body of at most 65528
    // bytes, which is 8191 grid rows.
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t pick = data[0] % 4;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    g_Map->Close(false);
    if (pick == 0)
    {
        std::vector<GridCellRecord> rows;
        // Only whole rows are read: a body of 20 bytes gives two, and its last four bytes are
        // ignored.
        for (size_t at = 0; at + 8 <= length; at += 8)
        {
            GridCellRecord cell;
            cell.code = Word(body + at);
            cell.value2 = body[at + 2];
            cell.value4 = body[at + 3];
            cell.hiddenMarker = body[at + 4];
            cell.cellType = body[at + 5];
            cell.rotation = Word(body + at + 6);
            rows.push_back(cell);
        }
        GridCellTable::Store(rows);
        g_Map->mapKind = MapWindow::kGridMapKind;
        g_Map->FillAreaMap(0);
        CheckMarkers();
    }
    else if (pick == 1 || pick == 2)
    {
        // Without this the rows of an earlier input would mix with the new ones.
        g_Records->Clear();
        // Pick 2 stops at eight rows to leave bytes for states: a body of 112 bytes gives eight
        // rows (96 bytes) and two states, where pick 1 would read nine rows.
        const size_t rows = pick == 1 ? length / 12 : std::min<size_t>(length / 12, 8);
        for (size_t r = 0; r < rows; ++r)
        {
            const uint8_t* p = body + r * 12;
            MapMarkerRecord record;
            record.id = Word(p);
            // The remainder keeps its sign, so x stays between -999.999 and 999.999; 1234567
            // becomes 234.567.
            record.x = static_cast<float>(Int(p + 2) % 1000000) / 1000.0f;
            // Unsigned tenths shifted down by 1000: 0 gives -1000, 12500 gives 250 and 65535 gives
            // 5553.5.
            record.y = static_cast<float>(Word(p + 6)) / 10.0f - 1000.0f;
            record.order = p[8];
            record.targetType = p[9];
            // A quarter of the byte's values leave the label null, so the maps also meet markers
            // without one.
            record.label = p[10] % 4 == 0 ? nullptr : System::String::NewUtf8("mark");
            record.name = System::String::NewUtf8("name");
            g_Records->Add(record);
        }
        FillBoth();
        if (pick == 2)
        {
            // The rest as marker states into the map last filled.
            for (size_t at = rows * 12; at + 8 <= length; at += 8)
            {
                uint64_t state = 0;
                std::memcpy(&state, body + at, 8);
                g_Map->OnMarkerChanged(state);
                CheckMarkers();
                // Each index below the reported count must yield a marker, checked again after
                // every state because a state may change the markers.
                for (int32_t i = 0; i < g_Map->GetImageMarkerCount(); ++i)
                    if (g_Map->GetMarkerAt(i) == nullptr)
                        std::abort();
            }
        }
    }
    else
    {
        // The body goes in unparsed and may be empty, which leaves all length checks to the
        // handler.
        DispatchGameFuzzFrame(StageMapWindow::kGroup, 3, body, length);
    }
    return 0;
}
