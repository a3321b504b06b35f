// nuvra-demo-data <bundle folder>: writes the player's demo bundle into the folder.
#include "Classes/EngineInitialization.h"
#include "Classes/PlayerStartup.h"
#include "engine/scripting/MonoManager.h"
#include "tools/demo/DemoDataWriter.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>
#include <string>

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
    std::printf("demo data written to %s\n", bundle.c_str());
    return 0;
}
