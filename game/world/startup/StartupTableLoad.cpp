#include "game/world/startup/StartupTableLoad.h"

#include "game/data/DataMgr.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/world/scene/SceneTableFiles.h"
#include "game/features/boards/BoardTableFiles.h"
#include "game/features/catalogue/CatalogMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <filesystem>

namespace
{
uint32_t g_TableRoutine = 0;
// The handles of the loads of the tables with files of their own (none before the start).
std::vector<uint32_t> g_FileLoads;
// The shipped bundle's absolute path; empty without one.
std::string g_TableBundlePath;

StartupTableRoutine* TableRoutine()
{
    return static_cast<StartupTableRoutine*>(Runtime::GCHandle::GetTarget(g_TableRoutine));
}

const TableFileLoad* FileLoad(size_t index)
{
    return static_cast<const TableFileLoad*>(Runtime::GCHandle::GetTarget(g_FileLoads[index]));
}
} // namespace

bool ConfigureStartupTableLoad(const std::string& bundleFolder)
{
    std::error_code code;
    const std::filesystem::path path =
        std::filesystem::absolute(std::filesystem::path(bundleFolder) / "Data" / "Raw" / kTableBundleFile, code);
    g_TableBundlePath = !code && std::filesystem::is_regular_file(path, code) ? path.lexically_normal().string() : "";
    return !g_TableBundlePath.empty();
}

void ConfigureStartupTableLoadWithoutContentHost()
{
    // The bundle's own content folder, when it ships one, stands in for the content server (a
    // local file: no network); otherwise the addresses get no host and nothing is downloaded.
    std::error_code code;
    const std::filesystem::path content = std::filesystem::path(g_TableBundlePath).parent_path() / "content";
    if (!g_TableBundlePath.empty() && std::filesystem::is_directory(content, code))
    {
        ContentSettings::schemePrefix = ResPath::kLocalFileScheme;
        ContentSettings::serverHost = content.string();
        return;
    }
    ContentSettings::serverHost.clear();
}

void RegisterStartupTableLoad()
{
    RegisterGameDataAndSceneClasses();
}

void BeginStartupTableLoad()
{
    if (g_TableRoutine != 0 || g_TableBundlePath.empty())
        return;
    ShippedBundleAssets::Install(
        System::String::NewUtf8((std::string(ResPath::kLocalFileScheme) + g_TableBundlePath).c_str()));
    auto* routine =
        static_cast<StartupTableRoutine*>(dynamic_cast<System::Object*>(DataMgr::get_Instance()->LoadTablesRoutine()));
    g_TableRoutine = Runtime::GCHandle::New(routine);
    CoroutineMgr::StartRoutine(routine);
    // The lineup, craft and task tables come from the same bundle, beside the data manager's
    // start-up tables.
    std::vector<TableFileLoad*> loads = TableFileLoads();
    for (TableFileLoad* load : SceneTableFiles::Loads())
        loads.push_back(load);
    for (TableFileLoad* load : BoardTableFiles::Loads())
        loads.push_back(load);
    for (TableFileLoad* load : UnlockTableFiles::Loads())
        loads.push_back(load);
    // The timed gifts' configuration rows.
    loads.push_back(TimedGiftMgr::ConfigTableLoad());
    // Window 57's topics.
    loads.push_back(CatalogMgr::TableLoad());
    // The step chain's steps (windows 77 and 78).
    loads.push_back(StepChainMgr::TableLoad());
    for (TableFileLoad* load : loads)
    {
        g_FileLoads.push_back(Runtime::GCHandle::New(load));
        CoroutineMgr::StartRoutine(load);
    }
}

std::string GetStartupTableLoadSummary()
{
    const StartupTableRoutine* routine = TableRoutine();
    if (routine == nullptr)
        return std::string();
    std::vector<std::string> names = routine->GetUncountedNames();
    // The routine's own loads that counted: the data manager's count goes on with the tables
    // loaded after the start (a map's, on entering it).
    int counted = static_cast<int>(DataMgr::kStartupTableCount) - static_cast<int>(names.size());
    for (size_t i = 0; i < g_FileLoads.size(); ++i)
    {
        if (FileLoad(i)->IsCounted())
            ++counted;
        else
            names.push_back(System::String::ToUtf8(FileLoad(i)->GetAssetName()));
    }
    std::string text = "tables " + std::to_string(counted) + "/" +
                       std::to_string(static_cast<int>(DataMgr::kStartupTableCount) + kTableFileLoadCount +
                                      SceneTableFiles::kLoadCount + BoardTableFiles::kLoadCount + UnlockTableFiles::kLoadCount + 3);
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? " (not counted: " : ", ") + names[i];
    return names.empty() ? text : text + ")";
}

bool IsStartupTableLoadSettled()
{
    const StartupTableRoutine* routine = TableRoutine();
    if (routine == nullptr || (routine->GetState() != -1 && !routine->AllLoadsEnded()))
        return false;
    for (size_t i = 0; i < g_FileLoads.size(); ++i)
        if (FileLoad(i)->GetState() != -1)
            return false;
    return true;
}
