/*
 * Sets up a small lineup scene from copies of one cube. It first writes units and a formation into
 * the player data, then builds the stage's cells, and then has the lineup manager load, sync and
 * place the models, so each step relies on the one before. The marker window comes last and is
 * optional: if it cannot be set up, the log line says so and the start still succeeds.
 */
#include "tools/demo/lineup/DemoLineup.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/LineupStage.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <iterator>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

namespace
{
// Stage units (the grid's own, some hundreds across) to the scene's.
constexpr float kStageScale = 0.0012f;
// The index is the roster slot and the value is the grid cell, so slot 2 stands on cell 4.
constexpr uint8_t kHeroCells[] = {0, 2, 4, 7};

// The copy's own material takes the colour.
void Tint(GameObject* object, NuvraEngine::Color color)
{
    // An object without a renderer or material is left untinted.
    if (auto* renderer = object->GetComponent<NuvraEngine::Renderer>())
        if (NuvraEngine::Material* material = renderer->get_material())
            material->SetColor(System::String::NewUtf8("_Color"), color);
}

// Position and scale are set after parenting, so both count in the parent's units. Returns null
// when the copy is not a game object, which callers must check.
GameObject* CopyOf(GameObject* original, const char* name, GameObject* parent, Vector3 scale)
{
    auto* copy = Runtime::As<GameObject>(NuvraEngine::Object::Instantiate(original));
    if (copy == nullptr)
        return nullptr;
    copy->set_name(System::String::NewUtf8(name));
    copy->get_transform()->SetParent(parent->get_transform(), false);
    copy->get_transform()->set_localPosition(Vector3{0, 0, 0});
    copy->get_transform()->set_localScale(scale);
    // Shown only: taps and bodies go through it.
    if (auto* collider = copy->GetComponent<NuvraEngine::Collider>())
        collider->set_enabled(false);
    return copy;
}

void LogLineupLine(const std::string& line)
{
    NuvraEngine::Debug::Log(System::String::NewUtf8(line.c_str()));
}
} // namespace

void RegisterDemoLineupScripts()
{
    RegisterLineupClasses();
    RegisterFormationWindowClasses();
}

bool StartDemoLineup(std::string& error)
{
    GameObject* cube = GameObject::Find(System::String::NewUtf8("Cube"));
    // A scene without the cube is no error: the hook succeeds before it touches the player data.
    if (cube == nullptr)
        return true;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Slots 0 to 3 get units with data ids 10 to 13. They are stored before the formation entries
    // that refer to these slots.
    for (int32_t slot = 0; slot < static_cast<int32_t>(std::size(kHeroCells)); ++slot)
    {
        PlayerRow hero{};
        hero.dataId = static_cast<uint16_t>(10 + slot);
        player->StoreUnit(slot, hero);
    }
    for (int32_t e = 0; e < LineupMgr::kMemberCount; ++e)
    {
        const bool hero = e < static_cast<int32_t>(std::size(kHeroCells));
        // An entry packs the cell in the high byte and the slot in the low byte: entry 2 on cell 4
        // gives 2 | (4 << 8) = 0x0402. Entries past the four heroes are filled with 0xFFFF.
        player->SetFormationEntry(0, e, hero ? static_cast<uint16_t>(e | (kHeroCells[e] << 8)) : 0xFFFF);
    }
    player->SetCurrentFormation(0);

    auto* root = Runtime::New<GameObject>(System::String::NewUtf8("Demo Lineup"));
    // Low in the view, in front of the scene's cube, clear of the red lamp's pool.
    root->get_transform()->set_position(Vector3{0.1f, 2.3f, -5.2f});
    // Children are laid out in stage units and shrunk here: a tile's scale of 70 comes to 70 x
    // 0.0012 = 0.084 in the scene.
    root->get_transform()->set_localScale(Vector3{kStageScale, kStageScale, kStageScale});
    LineupStage* stage = root->AddComponent<LineupStage>();
    if (stage == nullptr)
    {
        error = "cannot make the demo's lineup stage";
        return false;
    }
    std::string cells;
    for (int32_t cell = 0; cell < LineupMgr::kCellCount; ++cell)
    {
        const std::string name = "Lineup Cell " + std::to_string(cell);
        auto* holder = Runtime::New<GameObject>(System::String::NewUtf8(name.c_str()));
        holder->get_transform()->SetParent(root->get_transform(), false);
        // The tile hangs on the root, while a hero copy hangs on the cell's holder, so moving a
        // holder would carry its model but leave the tile in place.
        GameObject* tile = CopyOf(cube, "Lineup Tile", root, Vector3{70, 6, 70});
        const LineupVector at = LineupMgr::GetCellPosition(cell);
        if (tile != nullptr)
        {
            // The tile sits 45 stage units below the cell's position, under the model.
            tile->get_transform()->set_localPosition(Vector3{at.x, at.y - 45, at.z});
            Tint(tile, NuvraEngine::Color{0.35f, 0.4f, 0.5f, 1});
        }
        GameObject* model = nullptr;
        // Cells not in the table, such as 1 or 3, keep a null model; cell 7 matches the last entry
        // and gets a copy.
        for (uint8_t heroCell : kHeroCells)
            if (heroCell == cell)
                model = CopyOf(cube, "Lineup Hero", holder, Vector3{40, 80, 40});
        if (model != nullptr)
            Tint(model, NuvraEngine::Color{1, 0.55f, 0.1f, 1});
        // Lists for the log the cells whose copy was really made.
        if (model != nullptr)
            cells += " " + std::to_string(cell);
        // Every cell is handed over, with a null model where no hero stands.
        stage->SetCell(cell, holder, model);
    }

    LineupMgr* lineups = LineupMgr::get_Instance();
    // The stage has all its cells by now and starts following before the lineups are loaded and
    // placed. The sync comes after the formation was written above, and placing comes last, once
    // the current lineup is set.
    stage->FollowLineups();
    lineups->LoadLineups();
    lineups->SyncCurrentLineupFromPlayer();
    lineups->PlaceLineupModels();

    // Window 13 carries the marker; it sits in front of the grid (the marker's own depth).
    std::string marker = "no marker";
    // Tested first so that the demo does not ask for a UI manager that is not there.
    if (UIMgr::HasInstance())
    {
        auto* windowObject = Runtime::New<GameObject>(System::String::NewUtf8("Demo Lineup Window"));
        auto* window = windowObject->AddComponent<FormationWindow>();
        auto* markerRoot = Runtime::New<GameObject>(System::String::NewUtf8("Demo Lineup Marker Root"));
        markerRoot->get_transform()->SetParent(root->get_transform(), false);
        markerRoot->get_transform()->set_localPosition(Vector3{0, -40, -600});
        auto* markerObject = Runtime::New<GameObject>(System::String::NewUtf8("Demo Lineup Marker"));
        markerObject->get_transform()->SetParent(markerRoot->get_transform(), false);
        GameObject* graphic = CopyOf(cube, "Lineup Marker Graphic", markerObject, Vector3{1, 1, 1});
        // The order matters: registration is tried once both the window and the graphic exist, and
        // a refusal leaves the text at "no marker".
        if (window != nullptr && graphic != nullptr && UIMgr::get_Instance()->RegisterWindow(FormationWindow::kWindowId, window))
        {
            // The window gets its marker object and graphic before PlaceMarker is called on it
            // below.
            window->markerObject = markerObject;
            window->markerGraphic = graphic->get_transform();
            Tint(graphic, NuvraEngine::Color{1, 0.95f, 0.2f, 1});
            // A flat graphic in its own x-y plane, laid on the grid: its scales take x and y.
            graphic->get_transform()->set_localScale(Vector3{1, 1, 0.1f});
            // A quarter turn about x lays the graphic's x-y plane onto the grid's x-z plane.
            markerObject->get_transform()->set_localEulerAngles(Vector3{90, 0, 0});
            markerObject->get_transform()->set_localScale(Vector3{50, 50, 50});
            window->PlaceMarker(4);
            marker = "marker on cell 4";
        }
    }
    LogLineupLine("Demo lineup: " + std::to_string(std::size(kHeroCells)) + " heroes on cells" + cells + ", " + marker);

    return true;
}
