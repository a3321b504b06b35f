#include "engine/scripting/ScriptAssemblyModules.h"

#include "platform/runtime/MetadataRegistry.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
std::set<std::string>& LoadedModules()
{
    static std::set<std::string> s_Loaded;
    return s_Loaded;
}

std::vector<ScriptSceneStartHook>& SceneStartHooks()
{
    static std::vector<ScriptSceneStartHook> s_Hooks;
    return s_Hooks;
}

ScriptRunCounts (*g_RunCountsSource)() = nullptr;
bool g_ProgramAssembliesMarked = false;
std::set<const Runtime::Image*> g_ProgramAssemblies;

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
} // namespace

std::string ScriptAssemblyModulePath(const std::string& folder, const std::string& assemblyName)
{
    std::string stem = assemblyName;
    if (EndsWith(stem, ".dll") || EndsWith(stem, ".exe"))
        stem.resize(stem.size() - 4);
    return (folder.empty() ? std::string() : folder + "/") + stem + ".so";
}

void MarkProgramScriptAssemblies()
{
    g_ProgramAssembliesMarked = true;
    g_ProgramAssemblies.clear();
    for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
        g_ProgramAssemblies.insert(Runtime::MetadataRegistry::GetImageAt(i));
}

ScriptAssemblySource LoadScriptAssembly(const std::string& folder, const char* assemblyName, std::string& error)
{
    const std::string path = ScriptAssemblyModulePath(folder, assemblyName);
    if (LoadedModules().count(path) != 0)
        return ScriptAssemblySource::kModule;
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code))
    {
        const Runtime::Image* image = Runtime::MetadataRegistry::OpenImage(assemblyName);
        if (image != nullptr && (!g_ProgramAssembliesMarked || g_ProgramAssemblies.count(image) != 0))
            return ScriptAssemblySource::kProgram;
        error = std::string("script assembly '") + assemblyName + "' not found: no module '" + path + "'";
        return ScriptAssemblySource::kMissing;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        const char* reason = dlerror();
        error = std::string("script assembly module '") + path + "' cannot be loaded: " +
                (reason != nullptr ? reason : "unknown reason");
        return ScriptAssemblySource::kBroken;
    }
    auto* entry = reinterpret_cast<ScriptAssemblyEntryPoint*>(dlsym(module, kScriptAssemblyEntryPoint));
    if (entry == nullptr)
    {
        dlclose(module);
        error = std::string("script assembly module '") + path + "' has no entry point '" +
                kScriptAssemblyEntryPoint + "'";
        return ScriptAssemblySource::kBroken;
    }
    LoadedModules().insert(path);
    entry();
    return ScriptAssemblySource::kModule;
}

void AddScriptSceneStartHook(ScriptSceneStartHook hook)
{
    std::vector<ScriptSceneStartHook>& hooks = SceneStartHooks();
    if (hook != nullptr && std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
        hooks.push_back(hook);
}

void RunScriptSceneStartHooks(void (*report)(const std::string& error))
{
    for (ScriptSceneStartHook hook : SceneStartHooks())
    {
        std::string error;
        if (!hook(error) && report != nullptr)
            report(error);
    }
}

void SetScriptRunCountsSource(ScriptRunCounts (*source)())
{
    g_RunCountsSource = source;
}

ScriptRunCounts GetScriptRunCounts()
{
    return g_RunCountsSource != nullptr ? g_RunCountsSource() : ScriptRunCounts{};
}
