// The writer's half of the demo's navigation (DemoNavigation.h): the mesh data and the settings.
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/NavMeshSettings.h"
#include "tools/demo/DemoNavigation.h"
#include "tools/navigation/NavTileWriter.h"

bool AddDemoNavigation(const std::function<Nuvra::Object*(int32_t)>& make, std::vector<Nuvra::Object*>& scene,
                       std::string& error)
{
    auto* data = static_cast<Nuvra::NavMeshData*>(make(Nuvra::NavMeshData::kClassID));
    auto* settings = static_cast<Nuvra::NavMeshSettings*>(make(Nuvra::NavMeshSettings::kClassID));
    if (data == nullptr || settings == nullptr)
    {
        error = "cannot make the scene's navigation mesh";
        return false;
    }
    data->SetName("Demo NavMesh");
    data->m_NavMeshParams = NavMeshParams{2.0f, 1.0f, 0.25f, 0.3f, 0.1f};
    // Cells -2 .. 1 on both axes cover the ground's -4 .. 4; the quads touching the origin stay
    // out, one in each of the four middle tiles.
    for (int cy = -2; cy <= 1; ++cy)
        for (int cx = -2; cx <= 1; ++cx)
        {
            NavGridTileSpec spec;
            spec.cellX = cx;
            spec.cellY = cy;
            spec.tileSize = 2.0f;
            spec.cellsPerSide = 2;
            if ((cx == -1 || cx == 0) && (cy == -1 || cy == 0))
                spec.holes = {(cx == -1 ? 1 : 0) + (cy == -1 ? 1 : 0) * 2};
            data->m_NavMeshTiles.push_back({MakeGridTile(spec).Write()});
        }
    settings->SetNavMeshDataID(data->GetInstanceID());
    scene.insert(scene.end(), {data, settings});
    return true;
}
