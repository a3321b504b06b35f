#include "game/world/startup/StartupTableLoad.h"

#include "game/data/DataMgr.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/data/tables/FeatureMenuTableLoad.h"
#include "game/data/tables/LineupTableLoad.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <filesystem>

namespace
{
uint32_t g_TableRoutine = 0;
// The handles of the bundle loads beside the routine's (the lineup tables', then the feature
// menu table's; none before the start).
std::vector<uint32_t> g_LineupLoads;
// The shipped bundle's absolute path; empty without one.
std::string g_TableBundlePath;

StartupTableRoutine* TableRoutine()
{
    return static_cast<StartupTableRoutine*>(Runtime::GCHandle::GetTarget(g_TableRoutine));
}

const TableLoadRoutine* LineupLoad(size_t index)
{
    return static_cast<const TableLoadRoutine*>(Runtime::GCHandle::GetTarget(g_LineupLoads[index]));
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
    // The lineup tables and the feature menu table come from the same bundle, beside the data manager's start-up tables.
    const std::vector<LineupTableLoad*> lineups = LineupTableLoads();
    std::vector<TableLoadRoutine*> loads(lineups.begin(), lineups.end());
    loads.push_back(Runtime::New<FeatureMenuTableLoad>());
    for (TableLoadRoutine* load : loads)
    {
        g_LineupLoads.push_back(Runtime::GCHandle::New(load));
        CoroutineMgr::StartRoutine(load);
    }
}

std::string GetStartupTableLoadSummary()
{
    const StartupTableRoutine* routine = TableRoutine();
    if (routine == nullptr)
        return std::string();
    std::vector<std::string> names = routine->GetUncountedNames();
    int counted = static_cast<int>(DataMgr::get_Instance()->GetLoadedTableCount());
    for (size_t i = 0; i < g_LineupLoads.size(); ++i)
    {
        if (LineupLoad(i)->IsCounted())
            ++counted;
        else
            names.push_back(System::String::ToUtf8(LineupLoad(i)->GetAssetName()));
    }
    std::string text = "tables " + std::to_string(counted) + "/" +
                       std::to_string(static_cast<int>(DataMgr::kStartupTableCount) + LineupTables::kTableCount + 1);
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? " (not counted: " : ", ") + names[i];
    return names.empty() ? text : text + ")";
}

bool IsStartupTableLoadSettled()
{
    const StartupTableRoutine* routine = TableRoutine();
    if (routine == nullptr || (routine->GetState() != -1 && !routine->AllLoadsEnded()))
        return false;
    for (size_t i = 0; i < g_LineupLoads.size(); ++i)
        if (LineupLoad(i)->GetState() != -1)
            return false;
    return true;
}
