/*
 * Finds a script assembly by name, loads its module once and runs the entry point, or falls back
 * to an image the program registered itself. LoadScriptAssembly builds the path, returns early for
 * one already loaded, reads the ELF headers of a new file for missing bytes, and only then hands
 * it to the dynamic loader. MarkProgramScriptAssemblies fixes which images count as the program's
 * own. The scene-start hooks and the run-counts source are process-wide slots that other code
 * fills and the player reads later. Nothing here locks, so the shared state relies on a single
 * thread.
 */
#include "engine/scripting/ScriptAssemblyModules.h"

#include "platform/runtime/MetadataRegistry.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
// Built on first call, so it is usable even from another file's static initialiser. The keys are
// path strings exactly as ScriptAssemblyModulePath builds them.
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
// While false, g_ProgramAssemblies is ignored and any image that opens is accepted as the
// program's.
bool g_ProgramAssembliesMarked = false;
std::set<const Runtime::Image*> g_ProgramAssemblies;

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Fills the whole buffer or fails. pread may return fewer bytes than asked, so the loop advances
// by what came; a signal retries, and 0 (end of file) counts as failure.
bool ReadAt(int fd, uint64_t offset, void* into, size_t size)
{
    auto* bytes = static_cast<char*>(into);
    while (size > 0)
    {
        const ssize_t read = pread(fd, bytes, size, static_cast<off_t>(offset));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return false;
        bytes += read;
        offset += static_cast<uint64_t>(read);
        size -= static_cast<size_t>(read);
    }
    return true;
}

// The loader maps a module's segments from the file and reads them as memory: a page of a
// segment that lies past the file's end faults when it is touched (SIGBUS) rather than failing
// the load. So a module whose file is shorter than its header, its segments or its section table
// say is refused here, read with plain reads; "" when the file holds them all (what is no ELF
// module at all is left to the loader, which names it).
std::string CutModuleReason(const std::string& path)
{
    // A file that cannot be opened gives no reason here, so dlopen gets to report the error.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "";
    struct stat status{};
    Elf64_Ehdr header{};
    std::string reason;
    if (fstat(fd, &status) == 0)
    {
        const uint64_t size = static_cast<uint64_t>(status.st_size);
        auto cut = [&](const char* what, uint64_t end) {
            reason = "it is cut short (" + std::to_string(size) + " bytes; its " + what + " end at byte " +
                     std::to_string(end) + ")";
        };
        if (!ReadAt(fd, 0, &header, sizeof header))
        {
            // Too short for a full header, but perhaps still ELF: a 40-byte file starting with the
            // magic is reported as cut, its header ending at byte 64. Without the magic the reason
            // stays empty.
            if (size >= SELFMAG)
            {
                unsigned char magic[SELFMAG];
                if (ReadAt(fd, 0, magic, SELFMAG) && std::memcmp(magic, ELFMAG, SELFMAG) == 0)
                    cut("header", sizeof header);
            }
        }
        else if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64)
        {
            const uint64_t sections = header.e_shoff + uint64_t(header.e_shnum) * header.e_shentsize;
            const uint64_t programs = header.e_phoff + uint64_t(header.e_phnum) * header.e_phentsize;
            // The loop below reads a whole Elf64_Phdr per entry, so a smaller entry size is
            // refused too.
            if (programs > size || header.e_phentsize < sizeof(Elf64_Phdr))
                cut("program headers", programs);
            for (uint16_t i = 0; reason.empty() && i < header.e_phnum; ++i)
            {
                Elf64_Phdr segment{};
                // Only PT_LOAD segments are checked against the size. With offset 4096 and 8192
                // bytes in the file, a segment ends at 12288, so a 10000-byte file is refused.
                if (!ReadAt(fd, header.e_phoff + uint64_t(i) * header.e_phentsize, &segment, sizeof segment))
                    cut("program headers", programs);
                else if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > size)
                    cut("loaded segments", segment.p_offset + segment.p_filesz);
            }
            // A module may carry no section table; with a count of 0 the computed end means
            // nothing and is not tested.
            if (reason.empty() && header.e_shnum != 0 && sections > size)
                cut("section headers", sections);
        }
    }
    close(fd);
    return reason;
}
} // namespace

std::string ScriptAssemblyModulePath(const std::string& folder, const std::string& assemblyName)
{
    std::string stem = assemblyName;
    // One ending at most is removed, and case matters: "Managed" and "Game.dll" give
    // "Managed/Game.so".
    if (EndsWith(stem, ".dll") || EndsWith(stem, ".exe"))
        stem.resize(stem.size() - 4);
    return (folder.empty() ? std::string() : folder + "/") + stem + ".so";
}

void MarkProgramScriptAssemblies()
{
    g_ProgramAssembliesMarked = true;
    // Cleared first, so a repeated call replaces the earlier snapshot instead of adding to it.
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
    // The module file is looked for first, so it wins over a program image of the same name.
    if (!std::filesystem::is_regular_file(path, code))
    {
        const Runtime::Image* image = Runtime::MetadataRegistry::OpenImage(assemblyName);
        // After marking, an image registered later is not enough: it is reported missing unless
        // its module exists.
        if (image != nullptr && (!g_ProgramAssembliesMarked || g_ProgramAssemblies.count(image) != 0))
            return ScriptAssemblySource::kProgram;
        error = std::string("script assembly '") + assemblyName + "' not found: no module '" + path + "'";
        return ScriptAssemblySource::kMissing;
    }
    const std::string cut = CutModuleReason(path);
    if (!cut.empty())
    {
        error = std::string("script assembly module '") + path + "' cannot be loaded: " + cut;
        return ScriptAssemblySource::kBroken;
    }
    // RTLD_NOW makes an unresolved symbol fail here, not in the middle of a script call.
    // RTLD_LOCAL keeps the module's symbols out of the global scope, so every module can export
    // the same entry-point name.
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
        // Closing is fine here because the entry point never ran, so it registered nothing that
        // points into the module.
        dlclose(module);
        error = std::string("script assembly module '") + path + "' has no entry point '" +
                kScriptAssemblyEntryPoint + "'";
        return ScriptAssemblySource::kBroken;
    }
    // Recorded before the entry point runs, so a request for the same path made from inside it
    // returns kModule and does not run it again. The handle is dropped without dlclose, which
    // keeps the code mapped.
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
        // Each hook gets a fresh string, so one hook's reason cannot show up in the next report. A
        // null `report` drops the reasons but still runs every hook.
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
