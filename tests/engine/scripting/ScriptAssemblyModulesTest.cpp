// The loading of script assemblies from modules in a folder, and what a loaded assembly adds to
// the run.
#include "engine/scripting/ScriptAssemblyModules.h"

#include "platform/runtime/MetadataRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The probe modules' folder: the build puts them in probe/ beside this test.
const std::string kProbeFolder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "probe").string();

// The module's count of its entry point's calls; -1 when it is not loaded.
int ProbeEntryCalls(const std::string& path)
{
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return -1;
    const int* calls = static_cast<const int*>(dlsym(module, "gProbeEntryCalls"));
    const int count = calls != nullptr ? *calls : -1;
    dlclose(module);
    return count;
}
} // namespace

TEST(ScriptAssemblyModulesTest, TheModuleIsNamedAfterTheAssemblyWithoutItsEnding)
{
    const struct
    {
        const char* assembly;
        const char* path;
    } cases[] = {
        {"NuvraGameScript.dll", "Managed/NuvraGameScript.so"},
        {"Tool.exe", "Managed/Tool.so"},
        {"Plain", "Managed/Plain.so"},
        {"Odd.dll.txt", "Managed/Odd.dll.txt.so"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptAssemblyModulePath("Managed", c.assembly), c.path) << c.assembly;
}

TEST(ScriptAssemblyModulesTest, AModuleIsLoadedOnceAndItsEntryPointRunsOnce)
{
    const std::string path = kProbeFolder + "/Probe.so";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    for (int load = 0; load < 2; ++load)
    {
        std::string error;
        EXPECT_EQ(LoadScriptAssembly(kProbeFolder, "Probe.dll", error), ScriptAssemblySource::kModule);
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(ProbeEntryCalls(path), 1);
}

TEST(ScriptAssemblyModulesTest, MissingAssembliesAndModulesWithoutTheEntryPointAreNamed)
{
    std::string error;
    // The program's own assemblies need no module; one registered after they were marked (the
    // game's classes in the data's assembly) does.
    static int s_Run = 0;
    const std::string later = "LaterGame" + std::to_string(++s_Run);
    MarkProgramScriptAssemblies();
    Runtime::MetadataRegistry::CreateImage((later + ".dll").c_str());
    EXPECT_EQ(LoadScriptAssembly(kProbeFolder, "mscorlib.dll", error), ScriptAssemblySource::kProgram);
    EXPECT_EQ(error, "");
    EXPECT_EQ(LoadScriptAssembly(kProbeFolder, (later + ".dll").c_str(), error), ScriptAssemblySource::kMissing);
    EXPECT_EQ(error, "script assembly '" + later + ".dll' not found: no module '" + kProbeFolder + "/" + later + ".so'");

    EXPECT_EQ(LoadScriptAssembly(kProbeFolder, "Missing.dll", error), ScriptAssemblySource::kMissing);
    EXPECT_EQ(error, "script assembly 'Missing.dll' not found: no module '" + kProbeFolder + "/Missing.so'");

    const std::string noEntry = kProbeFolder + "/NoEntry.so";
    ASSERT_TRUE(std::filesystem::exists(noEntry)) << noEntry;
    error.clear();
    EXPECT_EQ(LoadScriptAssembly(kProbeFolder, "NoEntry.dll", error), ScriptAssemblySource::kBroken);
    EXPECT_EQ(error, "script assembly module '" + noEntry + "' has no entry point 'NuvraRegisterScriptAssembly'");
    // Not kept loaded, and named again on the next try.
    EXPECT_EQ(ProbeEntryCalls(noEntry), -1);
    error.clear();
    EXPECT_EQ(LoadScriptAssembly(kProbeFolder, "NoEntry.dll", error), ScriptAssemblySource::kBroken);
    EXPECT_NE(error, "");

    // A file that is no module.
    const std::string folder = testing::TempDir() + "script-assembly-modules";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Text.so") << "not a module\n";
    error.clear();
    EXPECT_EQ(LoadScriptAssembly(folder, "Text.dll", error), ScriptAssemblySource::kBroken);
    EXPECT_EQ(error.find("script assembly module '" + folder + "/Text.so' cannot be loaded: "), 0u) << error;
    std::filesystem::remove_all(folder);
}

// A module cut short is refused before the loader maps it (a mapped page past the file's end
// would fault when touched), whatever part of it is gone; it is not loaded.
TEST(ScriptAssemblyModulesTest, AModuleCutShortIsNamedAndNotLoaded)
{
    std::ifstream in(kProbeFolder + "/Probe.so", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 4096u);
    const std::string folder = testing::TempDir() + "script-assembly-cut";
    std::filesystem::create_directories(folder);
    const struct
    {
        size_t kept;
        const char* part;
    } cases[] = {
        {10, "header"}, {whole.size() / 2, ""}, {whole.size() - 1, "section headers"},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kept);
        // A name of its own each time: the loader keeps a path it loaded.
        const std::string name = "Cut" + std::to_string(++n);
        std::ofstream(folder + "/" + name + ".so", std::ios::binary) << whole.substr(0, c.kept);
        std::string error;
        EXPECT_EQ(LoadScriptAssembly(folder, (name + ".dll").c_str(), error), ScriptAssemblySource::kBroken);
        EXPECT_EQ(error.find("script assembly module '" + folder + "/" + name + ".so' cannot be loaded: it is cut short (" +
                             std::to_string(c.kept) + " bytes; its " + c.part),
                  0u)
            << error;
        EXPECT_EQ(ProbeEntryCalls(folder + "/" + name + ".so"), -1);
    }
    std::filesystem::remove_all(folder);
}

namespace
{
std::vector<std::string> gHookCalls;
bool MakesItsPart(std::string&)
{
    gHookCalls.push_back("made");
    return true;
}
bool FailsItsPart(std::string& error)
{
    gHookCalls.push_back("failed");
    error = "cannot make the part";
    return false;
}
void CollectReport(const std::string& error)
{
    gHookCalls.push_back("report: " + error);
}
ScriptRunCounts ThreeUpdates()
{
    ScriptRunCounts counts;
    counts.update = 3;
    counts.moverZ = 0.5f;
    return counts;
}
} // namespace

// The hooks run in the order added, once each; a failure's reason is reported and the rest run.
TEST(ScriptAssemblyModulesTest, SceneStartHooksRunInOrderAndReportFailures)
{
    AddScriptSceneStartHook(&FailsItsPart);
    AddScriptSceneStartHook(&MakesItsPart);
    AddScriptSceneStartHook(&FailsItsPart);
    AddScriptSceneStartHook(nullptr);
    gHookCalls.clear();
    RunScriptSceneStartHooks(&CollectReport);
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"failed", "report: cannot make the part", "made"}));

    EXPECT_EQ(GetScriptRunCounts().update, 0);
    SetScriptRunCountsSource(&ThreeUpdates);
    EXPECT_EQ(GetScriptRunCounts().update, 3);
    EXPECT_EQ(GetScriptRunCounts().moverZ, 0.5f);
    SetScriptRunCountsSource(nullptr);
    EXPECT_EQ(GetScriptRunCounts().update, 0);
}
