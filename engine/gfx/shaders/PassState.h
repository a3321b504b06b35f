// `Marliq::PassState`: the render state and the six program slots of one normal pass. Settings
// are parsed values (a literal, or a shader property looked up per draw), so the state keeps
// them and makes the device's state objects per key: record 0 (key 0) from the literal and global
// values at build time, further records for a material's key or, when some value refers to a
// property that is not one of the shader's float properties, for the key of the current values
// at every apply. `Apply` picks the program variants for the enabled keywords (restarting the
// walk at most nine times while variants fail, then drawing with the error shader's programs),
// binds the programs with their values and sets the four device states.
//
// Ownership: holds one reference to each program (released by the destructor); device state
// handles belong to the device. Main thread (the rendering thread) only.
#pragma once

#include "engine/gfx/shaders/ShaderKeywordSet.h"
#include "engine/gfx/shaders/parser/ParserValue.h"

#include <cstdint>
#include <map>
#include <vector>

class ChannelMap;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;
struct GfxBlendState;
struct GfxDepthState;
struct GfxRasterState;
struct GfxStencilState;
struct ShaderParameterNameSet;

namespace Marliq
{
class Program;
class PropertySheet;
class RuntimeShader;
class SubProgram;
struct ParserRenderState;

class PassState
{
public:
    static constexpr int kSlotCount = 6;
    // Walks of the program slots that may restart after a failed variant.
    static constexpr int kMaxRestarts = 9;

    struct DeviceStates
    {
        uint32_t key;
        const DeviceBlendState* blend;
        const DeviceDepthState* depth;
        const DeviceRasterState* raster;
        const DeviceStencilState* stencil;
    };
    // A stencil group: compare, pass, fail, depth-fail.
    struct StencilGroup
    {
        ParserValue compare;
        ParserValue pass;
        ParserValue fail;
        ParserValue zfail;
    };

    PassState();
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    // Takes the settings of a parsed pass and makes record 0. Shadow-caster passes ("LightMode"
    // "ShadowCaster") written with the literal offset 1, 1 get no depth offset.
    void InitFromParserState(const ParserRenderState& parsed, const std::map<int32_t, int32_t>& tags,
                             ShaderParameterNameSet* passUsage);
    // Makes the device states of the key unless a record of it exists.
    void CreateDeviceStates(uint32_t key, const PropertySheet* properties);
    // The referenced properties and per-draw evaluation; ids missing from `shaderUsage` are added.
    void CollectPropertyUsage(const PropertySheet& defaultSheet, std::vector<int32_t>& shaderUsage);
    // Stores a usable program in the slot (taking a reference); an unusable one makes the state
    // unusable.
    void SetProgram(int kind, Program* program);
    // Removes from every program the variants of the state's failed keyword sets.
    void ResolveFailedVariants();
    bool IsSupported() const;
    bool HasShadowVariants() const;
    // How a selection that fell back to the error shader's programs failed (what the shader
    // asset records for its next pending-fallback pass).
    enum SelectionFailure : int
    {
        kSelectionOk = 0,
        kSelectionNoUsableProgram = 1,
        kSelectionFailedVariant = 2,
    };
    // The variant of each slot for the enabled keywords; false when the error shader's programs
    // had to be used (`failure`, when given, tells why).
    bool SelectSubPrograms(SubProgram* chosen[kSlotCount], SelectionFailure* failure = nullptr);
    // Binds programs and values, sets the device states; the vertex variant's channels or null.
    const ChannelMap* Apply(uint32_t key, const PropertySheet* properties, SelectionFailure* failure = nullptr);
    // The 32-bit key of the current values of the ids (0 for an empty list).
    static uint32_t ComputeRenderStateKey(const std::vector<int32_t>& ids, const PropertySheet* properties);

    Program* GetProgram(int kind) const { return m_Programs[kind]; }
    bool IsUnusable() const { return m_Unusable; }
    bool NeedsPerDrawEvaluation() const { return m_PerDrawEvaluation; }
    const std::vector<int32_t>& GetReferencedProperties() const { return m_ReferencedProperties; }
    const std::vector<DeviceStates>& GetDeviceStates() const { return m_DeviceStates; }
    const std::vector<ShaderKeywordSet>& GetFailedKeywordSets() const { return m_FailedKeywordSets; }
    // The descriptors the values give for the current properties (as `CreateDeviceStates` makes).
    void BuildDescriptors(const PropertySheet* properties, GfxBlendState& blend, GfxDepthState& depth,
                          GfxRasterState& raster, GfxStencilState& stencil) const;
    int GetStencilReference(const PropertySheet* properties) const;

    // The runtime shader whose first pass's programs draw when a pass has none that works (the
    // error shader); null for none.
    static void SetErrorShader(RuntimeShader* shader);
    static RuntimeShader* GetErrorShader();
    // Passes that fell back to the error shader's programs since start-up (or the last reset).
    static int GetErrorShaderFallbackCount();
    static void ResetErrorShaderFallbackCount();

private:
    void UseErrorShaderPrograms(SubProgram* chosen[kSlotCount]);

    std::vector<DeviceStates> m_DeviceStates;
    ParserValue m_StencilRef;
    Program* m_Programs[kSlotCount] = {};
    // The last selection that needed no fallback: while the enabled keywords and the programs'
    // cached answers (their generation; 0 for none kept) stay as they were, it is the answer.
    ShaderKeywordSet m_LastRequested;
    SubProgram* m_LastChosen[kSlotCount] = {};
    uint32_t m_LastCacheGeneration = 0;
    std::vector<ShaderKeywordSet> m_FailedKeywordSets;
    bool m_Unusable = false;
    std::vector<int32_t> m_ReferencedProperties;
    bool m_PerDrawEvaluation = false;
    ParserValue m_SrcRGB, m_DstRGB, m_SrcAlpha, m_DstAlpha, m_OpRGB, m_OpAlpha, m_ColorMask, m_AlphaToMask;
    ParserValue m_DepthWrite, m_DepthTest;
    ParserValue m_Cull, m_OffsetUnits, m_OffsetFactor;
    ParserValue m_StencilReadMask, m_StencilWriteMask;
    StencilGroup m_Stencil[3];
    int32_t m_GpuProgramID = -1;
};

// The global stencil switch: passes set their stencil state only while it is on (the default).
void SetGlobalStencilEnabled(bool enabled);
bool IsGlobalStencilEnabled();
} // namespace Marliq
