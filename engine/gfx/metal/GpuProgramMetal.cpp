/*
 * Turns the text of a Metal program into a function object. Create makes the program and runs
 * Init, which picks the stage from the prefix and passes the rest to LoadFunction; that compiles a
 * library and looks up the entry point. Failures are reported through m_NotSupported, so Create
 * returns a program in either case.
 */
#include "engine/gfx/metal/GpuProgramMetal.h"

#include "engine/core/Logging/LogAssert.h"
#include "platform/metal/MetalStandIn.h"

#include <string>

GpuProgramMetal::GpuProgramMetal(std::shared_ptr<MTLDevice> device) : m_Device(std::move(device))
{
    m_ProgramKind = 2;
}

GpuProgramMetal::~GpuProgramMetal() = default;

GpuProgramMetal* GpuProgramMetal::Create(std::shared_ptr<MTLDevice> device, std::string_view text)
{
    auto* program = new GpuProgramMetal(std::move(device));
    program->Init(text);
    return program;
}

void GpuProgramMetal::Init(std::string_view text)
{
    constexpr std::string_view kVertexPrefix = "metal_vs";
    m_Stage = text.substr(0, kVertexPrefix.size()) == kVertexPrefix ? 1 : 2;
    // Both prefixes are eight characters long. A text of eight or fewer leaves an empty source,
    // which CompileMetalLibrary rejects.
    const std::string_view source = text.size() > 8 ? text.substr(8) : std::string_view();
    if (!LoadFunction(source, "xlatMtlMain"))
        m_NotSupported = true;
}

bool GpuProgramMetal::LoadFunction(std::string_view source, std::string_view entry)
{
    if (!m_Device)
        return false;
    std::shared_ptr<MTLLibrary> library = CompileMetalLibrary(*m_Device, source);
    if (!library)
        return false;
    std::string reason;
    m_Function = library->NewFunctionWithName(entry, &reason);
    if (!m_Function)
    {
        // The view need not end in a null character, so it is copied for the %s.
        const std::string name(entry);
        printf_console("Metal: Failed to get shader entry point '%s'\n", name.c_str());
    }
    return m_Function != nullptr;
}

std::shared_ptr<MTLLibrary> CompileMetalLibrary(MTLDevice& device, std::string_view source)
{
    // The recording layer keeps every text; compilation fails only for an empty one.
    std::shared_ptr<MTLLibrary> library = device.NewLibraryWithSource(source);
    if (source.empty())
    {
        printf_console("%s\n%s\n\n", "Compilation failed", "The program text is empty");
        return nullptr;
    }
    return library;
}
