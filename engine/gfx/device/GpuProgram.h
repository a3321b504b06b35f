// GPU programs and program snippets. A shader carries one compiled text per graphics API, a
// snippet whose first characters name its kind ("!!GLES3", "metal_vs" ...).
// `IsGpuProgramSnippetUnsupported` answers whether the current device can use a snippet,
// `CreateGpuProgramFromSnippet` builds its program (the base of `GfxDevice::CreateGpuProgram`).
// Snippet texts come from downloaded shader assets: every routine here reads only inside the
// view it is given and never uses the text as a format.
//
// OpenGL and Metal programs are made by factories their device layers install; without one the
// snippet gives no program. `GpuProgram` objects are created with `new` and destroyed through
// `GfxDevice::DestroyGpuProgram`. Main thread only.
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <string>
#include <string_view>

class GpuProgramParameters;
struct CreateGpuProgramOutput;

class GpuProgram
{
public:
    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    bool IsSupported() const { return !m_NotSupported; }
    // 6 for GLSL programs on the OpenGL devices; -1 before a device layer sets it.
    int32_t GetProgramKind() const { return m_ProgramKind; }

protected:
    int32_t m_ProgramKind = -1; // OpenGL programs set 6
    bool m_NotSupported = false;
    bool m_SecondFlag = false;
    int32_t m_Reserved = 0;
};

// The attribute routing of a program: which vertex channel feeds each attribute slot.
class ChannelMap
{
public:
    static constexpr int kSlotCount = 32;

    ChannelMap() { Init(); }
    // Masks 0, every slot's source channel -1.
    void Init();
    // Unless slot is -1, the slot reads `channel` and its bit is set in the slot mask; the
    // channel's bit is always set in the channel mask. Out-of-range slots and channels are ignored.
    void Bind(int channel, int slot);

    uint32_t slotMask;
    uint32_t channelMask;
    int8_t sourceChannel[kSlotCount];
};

// Filled while a program is created, then taken over by the shader's sub-program. Owns its
// parameters and channel map, created on first request.
struct CreateGpuProgramOutput
{
    CreateGpuProgramOutput() = default;
    ~CreateGpuProgramOutput();
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;

    GpuProgramParameters& GetParameters();
    ChannelMap& GetChannelMap();
    bool HasParameters() const { return m_Parameters != nullptr; }
    bool HasChannelMap() const { return m_ChannelMap != nullptr; }

    int32_t programKind = 0;
    EngineString name;
    // Set when a text meant for this device could not be made a program (its compiler's or
    // linker's first error, or a text of no kind known): the shader's data is damaged. Empty
    // when the program was made, or when the text is not for this device or exceeds its limits.
    std::string failure;

private:
    GpuProgramParameters* m_Parameters = nullptr;
    ChannelMap* m_ChannelMap = nullptr;
};

// Makes an OpenGL program from a GLSL snippet (prefix removed) or a Metal program from a whole
// Metal snippet; null on failure.
using GpuProgramFactory = GpuProgram* (*)(std::string_view source, CreateGpuProgramOutput& output);
void SetGlslGpuProgramFactory(GpuProgramFactory factory);
void SetMetalGpuProgramFactory(GpuProgramFactory factory);

// The OpenGL device's acceptance of programs of other levels than its context's (set by the
// OpenGL ES layer with its capabilities; all false otherwise).
struct GlslProgramAcceptance
{
    bool es20 = false;
    bool es30 = false;
    bool es31 = false;
};
GlslProgramAcceptance& GetGlslProgramAcceptance();

// The kind of a snippet by its prefix, in the order the prefixes are tested.
enum GpuProgramSnippetKind : int
{
    kSnippetGLSLLegacy,
    kSnippetGLES31AEP,
    kSnippetGLES31,
    kSnippetGLES3,
    kSnippetGLES,
    kSnippetGL3x,
    kSnippetGL4x,
    kSnippetDirect3D,
    kSnippetAGAL,
    kSnippetMetal,
    kSnippetARB,
    kSnippetError,
    kSnippetEmpty,
    kSnippetUnknown,
};
GpuProgramSnippetKind ClassifyGpuProgramSnippet(std::string_view text);

// 1 when the snippet cannot be used on the current device (renderer and level of the global
// device; with no device, or the null device, every snippet is usable), else 0.
int IsGpuProgramSnippetUnsupported(std::string_view text);
// The program for a snippet on the real device's renderer, or null (with the snippet's message
// for error, empty and unknown texts).
GpuProgram* CreateGpuProgramFromSnippet(std::string_view source, CreateGpuProgramOutput& output);

// The contents of every "#ifdef <name>" ... "#endif" block of `text` (nested #if blocks kept);
// the text outside the blocks goes to `remainder` when given. An unterminated block is not taken
// and ends the search.
EngineString ExtractDefineBlock(std::string_view name, std::string_view text, EngineString* remainder);

// 0 to 7 for "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TEXCOORD2", "TEXCOORD3",
// "TANGENT" (ASCII letters compared without case), else -1.
int GetShaderChannelFromName(std::string_view name);
