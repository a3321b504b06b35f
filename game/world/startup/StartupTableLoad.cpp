#include "game/world/startup/StartupTableLoad.h"

#include "game/data/DataMgr.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"

#include <filesystem>

namespace
{
uint32_t g_TableRoutine = 0;
// The shipped bundle's absolute path; empty without one.
std::string g_TableBundlePath;

StartupTableRoutine* TableRoutine()
{
    return static_cast<StartupTableRoutine*>(Runtime::GCHandle::GetTarget(g_TableRoutine));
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
}

std::string GetStartupTableLoadSummary()
{
    const StartupTableRoutine* routine = TableRoutine();
    if (routine == nullptr)
        return std::string();
    const std::vector<std::string> names = routine->GetUncountedNames();
    std::string text = "tables " + std::to_string(static_cast<int>(DataMgr::get_Instance()->GetLoadedTableCount())) +
                       "/" + std::to_string(static_cast<int>(DataMgr::kStartupTableCount));
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? " (not counted: " : ", ") + names[i];
    return names.empty() ? text : text + ")";
}

bool IsStartupTableLoadSettled()
{
    const StartupTableRoutine* routine = TableRoutine();
    return routine != nullptr && (routine->GetState() == -1 || routine->AllLoadsEnded());
}
