// Script assemblies shipped as loadable modules. The data's script manager names its assemblies
// ("m_AssemblyNames"); one that the program does not carry itself comes as a module in the data's
// "Managed" folder, named after the assembly without its ".dll" or ".exe" ending, with the
// platform's ".so" ("NuvraGameScript.dll" is "NuvraGameScript.so"). A module exports one C entry
// point, kScriptAssemblyEntryPoint, that registers the assembly's classes in the metadata registry
// under the assembly's image, and what its scripts add to the run (below). Its engine and game
// symbols are the program's: a shared-library build links the libraries, a static one resolves
// them against the executable, which exports its symbols.
//
// Main thread, before the script manager opens its images. A loaded module stays loaded for the
// process (the classes it registered point into it).
#pragma once

#include <cstdint>
#include <string>

extern "C" {
using ScriptAssemblyEntryPoint = void();
}
inline constexpr const char* kScriptAssemblyEntryPoint = "NuvraRegisterScriptAssembly";

enum class ScriptAssemblySource
{
    kProgram, // no module; the assembly is one of the program's own
    kModule,  // the module was loaded (now or earlier) and its entry point ran
    kMissing, // neither a module nor an image of the program
    kBroken   // the module is there but cannot be loaded or has no entry point
};

// The module file of an assembly in a folder: "<folder>/<name without .dll or .exe>.so".
std::string ScriptAssemblyModulePath(const std::string& folder, const std::string& assemblyName);
// The images registered so far are the program's own assemblies (the engine's): a name among them
// needs no module. Until this is called every registered image counts so. Call it once the
// engine's script classes are registered and before the game's are: the game's classes go into
// the data's assembly, whose scripts still come from its module.
void MarkProgramScriptAssemblies();
// Loads the assembly's module from the folder when there is one (its entry point runs once per
// path), else looks for the program's own assembly of that name. kMissing and kBroken set `error`.
// A module file shorter than its headers say (cut short) is kBroken before the loader maps it.
ScriptAssemblySource LoadScriptAssembly(const std::string& folder, const char* assemblyName, std::string& error);

// What a loaded assembly adds to the player's run.
// Runs once the first scene is loaded, before the first frame; false with the reason in `error`
// when a part of what it makes could not be made (the run goes on).
using ScriptSceneStartHook = bool (*)(std::string& error);
// Hooks run in the order they were added; a hook added twice runs once.
void AddScriptSceneStartHook(ScriptSceneStartHook hook);
// Runs every hook; each failure's reason goes to `report`.
void RunScriptSceneStartHooks(void (*report)(const std::string& error));

// What the data's scripts counted, for the player's summary: the calls of their behaviours'
// Awake, Start and Update, the steps of their coroutines and where the object they move is.
struct ScriptRunCounts
{
    int64_t awake = 0;
    int64_t start = 0;
    int64_t update = 0;
    int64_t coroutineSteps = 0;
    float moverX = 0.0f;
    float moverY = 0.0f;
    float moverZ = 0.0f;
};
void SetScriptRunCountsSource(ScriptRunCounts (*source)());
// All zero without a source.
ScriptRunCounts GetScriptRunCounts();
