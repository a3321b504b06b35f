// nuvra-demo-data <bundle folder>: writes the player's demo bundle into the folder, with the game's
// start-up tables as the table bundle the application ships ("Data/Raw/tables.assetbundle") and
// the demo's script assembly, the module built beside this program, in "Data/Managed", and the
// walkable grid of the demo's plane for the pathfinding kit ("Data/Raw/walk.graph").
#include "Classes/EngineInitialization.h"
#include "Classes/PlayerStartup.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptAssemblyModules.h"
#include "tools/demo/DemoDataWriter.h"
#include "tools/demo/DemoScripts.h"
#include "tools/pathfinding/MazeGraph.h"
#include "tools/tables/TableFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0')
    {
        std::fprintf(stderr, "usage: nuvra-demo-data <bundle folder>\n");
        return 1;
    }
    const std::string bundle = argv[1];
    const std::string managed = bundle + "/Data/Managed";
    PlayerProcessSetup();
    InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 0, nullptr);
    RegisterDemoScripts();
    InitializeEngine();
    std::string error;
    if (!WriteDemoData(bundle, error))
    {
        std::fprintf(stderr, "nuvra-demo-data: %s\n", error.c_str());
        return 1;
    }
    // The game's start-up tables, shipped with the application as the table bundle.
    const std::filesystem::path raw = std::filesystem::path(bundle) / "Data" / "Raw";
    std::error_code code;
    std::filesystem::create_directories(raw, code);
    const std::vector<uint8_t> tables = TableFolder::BuildBundle(1);
    std::ofstream out(raw / "tables.assetbundle", std::ios::binary);
    out.write(reinterpret_cast<const char*>(tables.data()), static_cast<std::streamsize>(tables.size()));
    if (code || !out)
    {
        std::fprintf(stderr, "nuvra-demo-data: cannot write %s\n", (raw / "tables.assetbundle").c_str());
        return 1;
    }
    // The walkable grid of the demo's plane: 8 x 8 unit cells from (-4, -4), the cells under the
    // scene's cube and under the resting falling cube blocked (rows run along +x, from z = -4).
    const std::vector<uint8_t> walk = MazeGraph::BytesFromText("........\n"
                                                               "........\n"
                                                               "........\n"
                                                               "...##...\n"
                                                               ".####...\n"
                                                               ".##.....\n"
                                                               "........\n"
                                                               "........\n",
                                                               1.0f, {-4.0f, 0.0f, -4.0f});
    std::ofstream walkOut(raw / "walk.graph", std::ios::binary);
    walkOut.write(reinterpret_cast<const char*>(walk.data()), static_cast<std::streamsize>(walk.size()));
    if (!walkOut)
    {
        std::fprintf(stderr, "nuvra-demo-data: cannot write %s\n", (raw / "walk.graph").c_str());
        return 1;
    }
    // The demo's script assembly, which the player loads from the data.
    const std::filesystem::path module =
        std::filesystem::read_symlink("/proc/self/exe", code).parent_path() / NUVRA_DEMO_SCRIPT_ASSEMBLY_PATH;
    const std::string placed = ScriptAssemblyModulePath(managed, kDemoAssemblyName);
    if (code || !std::filesystem::copy_file(module, placed, std::filesystem::copy_options::overwrite_existing, code))
    {
        std::fprintf(stderr, "nuvra-demo-data: cannot copy %s to %s\n", module.c_str(), placed.c_str());
        return 1;
    }
    std::printf("demo data written to %s\n", bundle.c_str());
    return 0;
}
