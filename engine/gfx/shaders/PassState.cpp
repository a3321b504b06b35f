/*
 * Holds a pass's render state and programs and binds both to the device. `InitFromParserState`
 * copies the parsed values and creates the first device states, and `SetProgram` fills the program
 * slots. `Apply` selects a variant per slot from the globally enabled keywords, writes their
 * constant values, binds the programs and then sets the device states recorded for its key. When a
 * variant fails, its keyword set is excluded and selection starts over; when no usable selection
 * is left, the error shader's programs take over. The error shader, its fallback count and the
 * stencil switch are shared by all instances.
 */
#include "engine/gfx/shaders/PassState.h"

#include "engine/core/Utilities/HashMurmur.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PassPropertySource.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/PropertyLookups.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserRenderState.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace Marliq
{
namespace
{
constexpr uint32_t kStateHashSeed = 0x9747b28c;
constexpr int kProgramKindCombinedGlsl = 6;

RuntimeShader* g_ErrorShader = nullptr;
int g_ErrorShaderFallbacks = 0;
bool g_GlobalStencilEnabled = true;

bool IsBuiltinOrLiteral(int32_t id)
{
    // The literal marker -1 has the top two bits set as well, so one test covers literals and
    // built-in ids; ordinary property ids lie below 0x40000000.
    return (static_cast<uint32_t>(id) & 0xC0000000u) != 0;
}

// The float a value has: the literal, or the property's from the sheet, then the global state.
float Evaluate(const ParserValue& value, const PropertySheet* properties)
{
    if (value.property == -1)
        return value.value;
    return LookupFloatProperty(properties, GetGlobalShaderState(), value.property, nullptr);
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Truncation toward zero that stays defined for any float.
int Truncate(float value)
{
    // Only NaN differs from itself. Casting it, or a float outside the int range, is undefined
    // behaviour, so these cases are settled before the cast.
    if (!(value == value))
        return 0;
    // This is the largest float below 2^31, so everything from here up gives the largest int.
    // Values in range lose their fraction: 2.9 gives 2 and -2.9 gives -2.
    if (value >= 2147483520.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

uint8_t ClampedByte(const ParserValue& value, const PropertySheet* properties, int high)
{
    // Clamped before narrowing, so a property value of 300 with a limit of 10 gives 10, not 300
    // mod 256 = 44.
    return static_cast<uint8_t>(Clamp(Truncate(Evaluate(value, properties)), 0, high));
}

bool IsDefaultGroup(const PassState::StencilGroup& group)
{
    // A value bound to a property never counts as default, even while the property holds the
    // default number, so such a group always enables the stencil.
    auto literal = [](const ParserValue& v, float expected) { return v.property == -1 && v.value == expected; };
    return literal(group.compare, 8.0f) && literal(group.pass, 0.0f) && literal(group.fail, 0.0f) &&
           literal(group.zfail, 0.0f);
}

void AddUnique(std::vector<ShaderKeywordSet>& sets, const ShaderKeywordSet& set)
{
    for (const ShaderKeywordSet& known : sets)
    {
        if (known == set)
            return;
    }
    sets.push_back(set);
}

// The value blocks of one apply: 16-byte aligned, on the stack while they fit, else each on the
// heap; freed when the apply ends.
class ValueBlocks
{
public:
    ~ValueBlocks()
    {
        for (int i = 0; i < m_HeapCount; ++i)
            std::free(m_Heap[i]);
    }
    uint8_t* Allocate(size_t size)
    {
        // Rounding up to a multiple of 16 keeps the next block aligned and meets the rule of
        // `aligned_alloc` that the size be a multiple of the alignment: 20 becomes 32.
        size = (size + 15) & ~size_t(15);
        // A block that doesn't fit leaves `m_Used` alone, so a later, smaller one can still go on
        // the stack: after 1008 bytes, a block of 32 goes to the heap, but one of 16 fills the
        // 1024 exactly.
        if (m_Used + size <= sizeof(m_Local))
        {
            uint8_t* block = m_Local + m_Used;
            m_Used += size;
            return block;
        }
        uint8_t* block = static_cast<uint8_t*>(std::aligned_alloc(16, size));
        if (block == nullptr)
            throw std::bad_alloc();
        m_Heap[m_HeapCount++] = block;
        return block;
    }

private:
    alignas(16) uint8_t m_Local[1024];
    size_t m_Used = 0;
    // One entry per program slot is enough because `Apply` allocates at most one block for each; a
    // caller that allocated more could run past the end.
    uint8_t* m_Heap[PassState::kSlotCount] = {};
    int m_HeapCount = 0;
};
} // namespace

void SetGlobalStencilEnabled(bool enabled)
{
    g_GlobalStencilEnabled = enabled;
}

bool IsGlobalStencilEnabled()
{
    return g_GlobalStencilEnabled;
}

void PassState::SetErrorShader(RuntimeShader* shader)
{
    g_ErrorShader = shader;
}

RuntimeShader* PassState::GetErrorShader()
{
    return g_ErrorShader;
}

int PassState::GetErrorShaderFallbackCount()
{
    return g_ErrorShaderFallbacks;
}

void PassState::ResetErrorShaderFallbackCount()
{
    g_ErrorShaderFallbacks = 0;
}

PassState::PassState()
{
    m_StencilReadMask = ParserValue::Literal(255.0f);
    m_StencilWriteMask = ParserValue::Literal(255.0f);
    // Compare 8 is what `IsDefaultGroup` expects of an unused group; another value here would make
    // `BuildDescriptors` enable the stencil.
    for (StencilGroup& group : m_Stencil)
        group.compare = ParserValue::Literal(8.0f);
}

PassState::~PassState()
{
    for (Program*& program : m_Programs)
    {
        if (program != nullptr)
            program->ReleaseDeleting();
        program = nullptr;
    }
}

void PassState::InitFromParserState(const ParserRenderState& parsed, const std::map<int32_t, int32_t>& tags,
                                    ShaderParameterNameSet* passUsage)
{
    m_Cull = parsed.cull;
    m_OffsetUnits = parsed.offsetUnits;
    m_OffsetFactor = parsed.offsetFactor;
    // A shadow caster whose offset is the literal pair 1, 1 gets no offset; other pairs are kept
    // as parsed.
    if (m_OffsetUnits == ParserValue::Literal(1.0f) && m_OffsetFactor == ParserValue::Literal(1.0f) && !tags.empty())
    {
        const auto lightMode = tags.find(ShaderTagRegistry::kLightMode);
        if (lightMode != tags.end() && lightMode->second == ShaderTagRegistry::kShadowCaster)
        {
            m_OffsetUnits = ParserValue::Literal(0.0f);
            m_OffsetFactor = ParserValue::Literal(0.0f);
        }
    }
    m_SrcRGB = parsed.blendSrcRGB;
    m_DstRGB = parsed.blendDstRGB;
    m_SrcAlpha = parsed.blendSrcAlpha;
    m_DstAlpha = parsed.blendDstAlpha;
    m_ColorMask = parsed.colorMask;
    m_AlphaToMask = parsed.alphaToMask;
    m_OpRGB = parsed.blendOpRGB;
    m_OpAlpha = parsed.blendOpAlpha;
    m_DepthTest = parsed.depthTest;
    m_DepthWrite = parsed.depthWrite;
    m_StencilRef = parsed.stencilRef;
    // The reference is read at each apply and isn't part of the device states, so its property
    // joins the pass's usage here, as one 4-byte float. The range test leaves out literals (-1)
    // and built-in ids.
    if (passUsage != nullptr && m_StencilRef.property >= 0 && m_StencilRef.property < 0x40000000 &&
        !passUsage->names.Contains(m_StencilRef.property))
    {
        passUsage->names.Insert(m_StencilRef.property);
        passUsage->byteTotal += 4;
    }
    m_StencilReadMask = parsed.stencilReadMask;
    m_StencilWriteMask = parsed.stencilWriteMask;
    for (int face = 0; face < 3; ++face)
    {
        const ParserValue* source = parsed.stencil[face];
        m_Stencil[face].compare = source[ParserRenderState::kStencilComp];
        m_Stencil[face].pass = source[ParserRenderState::kStencilPass];
        m_Stencil[face].fail = source[ParserRenderState::kStencilFail];
        m_Stencil[face].zfail = source[ParserRenderState::kStencilZFail];
    }
    m_GpuProgramID = parsed.gpuProgramID;
    // Key 0 is also what `ComputeRenderStateKey` gives for an empty list, so a state that reads no
    // properties finds this record. Values bound to properties come from the global sheet here, as
    // no material is at hand.
    CreateDeviceStates(0, &GetGlobalShaderState().GetGlobalProperties());
}

// Turns the stored values, literal or read from properties, into the four device descriptors. Most
// numbers are cut toward zero and clamped to their field's range, so an odd property value still
// gives an index within it.
void PassState::BuildDescriptors(const PropertySheet* properties, GfxBlendState& blend, GfxDepthState& depth,
                                 GfxRasterState& raster, GfxStencilState& stencil) const
{
    blend = GfxBlendState();
    blend.srcColor = ClampedByte(m_SrcRGB, properties, 10);
    blend.dstColor = ClampedByte(m_DstRGB, properties, 10);
    blend.srcAlpha = ClampedByte(m_SrcAlpha, properties, 10);
    blend.dstAlpha = ClampedByte(m_DstAlpha, properties, 10);
    blend.colorOp = ClampedByte(m_OpRGB, properties, 35);
    blend.alphaOp = ClampedByte(m_OpAlpha, properties, 35);
    blend.colorMask = Clamp(Truncate(Evaluate(m_ColorMask, properties)), 0, 15);
    blend.alphaToMask = Evaluate(m_AlphaToMask, properties) != 0.0f ? 1 : 0;

    depth = GfxDepthState();
    depth.writeEnable = Evaluate(m_DepthWrite, properties) != 0.0f ? 1 : 0;
    depth.compare = ClampedByte(m_DepthTest, properties, 8);

    raster = GfxRasterState();
    raster.cullMode = Clamp(Truncate(Evaluate(m_Cull, properties)), 0, 2);
    raster.depthBias = Truncate(Evaluate(m_OffsetUnits, properties));
    raster.slopeBias = Evaluate(m_OffsetFactor, properties);

    stencil = GfxStencilState();
    // The masks keep their low eight bits instead of being clamped: 255 stays 255, 256 becomes 0
    // and -1 becomes 255.
    stencil.readMask = static_cast<uint8_t>(Truncate(Evaluate(m_StencilReadMask, properties)) & 0xFF);
    stencil.writeMask = static_cast<uint8_t>(Truncate(Evaluate(m_StencilWriteMask, properties)) & 0xFF);
    // Group 1 is for the front face and 2 for the back. A non-default group 0 replaces both with
    // cull mode 0, the back one with mode 1 and the front one with mode 2; the other face keeps
    // its own group.
    const StencilGroup* front = &m_Stencil[1];
    const StencilGroup* back = &m_Stencil[2];
    if (!IsDefaultGroup(m_Stencil[0]))
    {
        switch (raster.cullMode)
        {
        case 0: front = back = &m_Stencil[0]; break;
        case 1: back = &m_Stencil[0]; break;
        default: front = &m_Stencil[0]; break;
        }
    }
    // One non-default face is enough to enable the stencil; a default one keeps the descriptor's
    // initial values for its side.
    if (!IsDefaultGroup(*front))
    {
        stencil.frontCompare = ClampedByte(front->compare, properties, 8);
        stencil.frontPass = ClampedByte(front->pass, properties, 7);
        stencil.frontFail = ClampedByte(front->fail, properties, 7);
        stencil.frontDepthFail = ClampedByte(front->zfail, properties, 7);
        stencil.enabled = 1;
    }
    if (!IsDefaultGroup(*back))
    {
        stencil.backCompare = ClampedByte(back->compare, properties, 8);
        stencil.backPass = ClampedByte(back->pass, properties, 7);
        stencil.backFail = ClampedByte(back->fail, properties, 7);
        stencil.backDepthFail = ClampedByte(back->zfail, properties, 7);
        stencil.enabled = 1;
    }
}

int PassState::GetStencilReference(const PropertySheet* properties) const
{
    return Truncate(Evaluate(m_StencilRef, properties));
}

// Adds at most one record per key. A key already present keeps its record and `properties` isn't
// read, so a key has to stand for all the property values the states are built from. Without a
// device the record holds null states.
void PassState::CreateDeviceStates(uint32_t key, const PropertySheet* properties)
{
    for (const DeviceStates& record : m_DeviceStates)
    {
        if (record.key == key)
            return;
    }
    GfxBlendState blend;
    GfxDepthState depth;
    GfxRasterState raster;
    GfxStencilState stencil;
    BuildDescriptors(properties, blend, depth, raster, stencil);
    DeviceStates record = {key, nullptr, nullptr, nullptr, nullptr};
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        record.blend = device.CreateBlendState(blend);
        record.depth = device.CreateDepthState(depth);
        record.raster = device.CreateRasterState(raster);
        record.stencil = device.CreateStencilState(stencil);
    }
    m_DeviceStates.push_back(record);
}

// Lists the properties the device states depend on, each once, and merges them into the shader's
// list. They stay in the order first met in `values`, which is the order `ComputeRenderStateKey`
// hashes them in. The stencil reference is left out because it is passed when the stencil state is
// set.
void PassState::CollectPropertyUsage(const PropertySheet& defaultSheet, std::vector<int32_t>& shaderUsage)
{
    m_ReferencedProperties.clear();
    m_PerDrawEvaluation = false;
    const ParserValue* values[] = {
        &m_SrcRGB,           &m_DstRGB,           &m_SrcAlpha,         &m_DstAlpha,         &m_ColorMask,
        &m_AlphaToMask,      &m_OpRGB,            &m_OpAlpha,          &m_DepthWrite,       &m_DepthTest,
        &m_Cull,             &m_OffsetUnits,      &m_OffsetFactor,     &m_StencilReadMask,  &m_StencilWriteMask,
        &m_Stencil[0].compare, &m_Stencil[0].pass, &m_Stencil[0].fail, &m_Stencil[0].zfail,
        &m_Stencil[1].compare, &m_Stencil[1].pass, &m_Stencil[1].fail, &m_Stencil[1].zfail,
        &m_Stencil[2].compare, &m_Stencil[2].pass, &m_Stencil[2].fail, &m_Stencil[2].zfail,
    };
    for (const ParserValue* value : values)
    {
        const int32_t id = value->property;
        if (IsBuiltinOrLiteral(id))
            continue;
        bool known = false;
        for (const int32_t referenced : m_ReferencedProperties)
            known = known || referenced == id;
        if (!known)
            m_ReferencedProperties.push_back(id);
        // A property that the default sheet doesn't hold as a float makes `Apply` work out its own
        // key at each draw instead of using the caller's.
        if (defaultSheet.FindFloat(id) < 0)
            m_PerDrawEvaluation = true;
    }
    for (const int32_t id : m_ReferencedProperties)
    {
        bool known = false;
        for (const int32_t used : shaderUsage)
            known = known || used == id;
        if (!known)
            shaderUsage.push_back(id);
    }
}

void PassState::SetProgram(int kind, Program* program)
{
    if (program == nullptr || kind < 0 || kind >= kSlotCount)
        return;
    // An unusable program isn't stored and gets no reference: the slot keeps what it had, and the
    // flag makes `IsSupported` answer false.
    if (!program->IsUsable())
    {
        m_Unusable = true;
        return;
    }
    for (const ShaderKeywordSet& set : program->GetExcludedSets())
        AddUnique(m_FailedKeywordSets, set);
    // The new reference is taken before the old one is dropped, so setting the program already in
    // the slot can't delete it in between.
    program->AddRef();
    if (m_Programs[kind] != nullptr)
        m_Programs[kind]->ReleaseDeleting();
    m_Programs[kind] = program;
    // Keeps `SelectSubPrograms` from reusing variants of the replaced program, as long as the
    // current cache generation isn't 0.
    m_LastCacheGeneration = 0;
    program->UpdateShadowKeywordUse();
}

void PassState::ResolveFailedVariants()
{
    if (m_FailedKeywordSets.empty())
        return;
    for (Program* program : m_Programs)
    {
        if (program == nullptr)
            continue;
        // Sets that failed in one program are removed from all of them. This can leave a program
        // with nothing usable, so each is asked again afterwards.
        program->RemoveVariants(m_FailedKeywordSets);
        if (!program->IsUsable())
            m_Unusable = true;
    }
}

bool PassState::IsSupported() const
{
    if (m_Unusable)
        return false;
    if (m_DeviceStates.empty())
        return true;
    GfxBlendState blend;
    GfxDepthState depth;
    GfxRasterState raster;
    GfxStencilState stencil;
    // Properties are read from the global sheet, so the answer is for those values and not for the
    // ones a material may set.
    BuildDescriptors(&GetGlobalShaderState().GetGlobalProperties(), blend, depth, raster, stencil);
    const GraphicsCaps& caps = GetGraphicsCaps();
    auto ownSide = [](int src, int dst) { return src == 3 || src == 6 || dst == 2 || dst == 4; };
    if ((ownSide(blend.srcColor, blend.dstColor) || ownSide(blend.srcAlpha, blend.dstAlpha)) &&
        !caps.hasBlendOwnSideColor)
        return false;
    // Without separate alpha blending, alpha has to use the same factors and operation as colour.
    if (!caps.hasSeparateAlphaBlend &&
        (blend.srcAlpha != blend.srcColor || blend.dstAlpha != blend.dstColor || blend.alphaOp != blend.colorOp))
        return false;
    auto isSub = [](int op) { return op == 1 || op == 2; };
    auto isMinMax = [](int op) { return op == 3 || op == 4; };
    if ((isSub(blend.colorOp) || isSub(blend.alphaOp)) && !caps.hasBlendSubtract)
        return false;
    if ((isMinMax(blend.colorOp) || isMinMax(blend.alphaOp)) && !caps.hasBlendMinMax)
        return false;
    if (blend.colorOp >= 5 && blend.colorOp <= 20 && !caps.hasBlendLogicOps)
        return false;
    if (blend.colorOp >= 21 && !caps.hasAdvancedBlend)
        return false;
    // Operations from 21 up have to be the same for colour and alpha: 21 with 0 is refused even on
    // a device with advanced blending.
    if ((blend.colorOp >= 21 || blend.alphaOp >= 21) && blend.colorOp != blend.alphaOp)
        return false;
    return true;
}

bool PassState::HasShadowVariants() const
{
    for (const Program* program : m_Programs)
    {
        if (program != nullptr && program->UsesShadowKeywords())
            return true;
    }
    return false;
}

bool PassState::SelectSubPrograms(SubProgram* chosen[kSlotCount], SelectionFailure* failure)
{
    if (failure != nullptr)
        *failure = kSelectionOk;
    const ShaderKeywordSet requested = GetGlobalShaderState().GetEnabledKeywords();
    const uint32_t generation = Program::GetCacheGeneration();
    // Reuses the last selection while neither the enabled keywords nor the cache generation has
    // changed. Only successful selections are remembered, so the result set above stands.
    if (m_LastCacheGeneration == generation && m_LastRequested == requested)
    {
        for (int k = 0; k < kSlotCount; ++k)
            chosen[k] = m_LastChosen[k];
        return true;
    }
    ShaderKeywordSet matched;
    int failures = 0;
    bool restarted = false;
    bool failed = false;
    for (int k = 0; k < kSlotCount; ++k)
    {
        chosen[k] = nullptr;
        if (m_Programs[k] == nullptr)
            continue;
        int status = Program::kFound;
        chosen[k] = m_Programs[k]->FindSubProgram(requested, matched, status);
        if (status != Program::kFailed)
            continue;
        // Both the set asked for and the set it matched are excluded in every program, not just
        // the failing one, so that all slots search under the same exclusions in the next round.
        for (Program* program : m_Programs)
        {
            if (program != nullptr)
            {
                program->AddExcludedSet(requested);
                program->AddExcludedSet(matched);
            }
        }
        // Variants found for earlier slots were matched before the exclusion, so they are dropped
        // and searched for again.
        for (int slot = 0; slot < kSlotCount; ++slot)
            chosen[slot] = nullptr;
        restarted = true;
        ++failures;
        // The loop's `++k` turns -1 into slot 0. The limit keeps repeated failures from restarting
        // the search for ever; past it, the selection counts as failed.
        if (failures <= kMaxRestarts)
            k = -1;
        else
            failed = true;
    }
    if (restarted)
    {
        for (const Program* program : m_Programs)
        {
            if (program == nullptr)
                continue;
            for (const ShaderKeywordSet& set : program->GetExcludedSets())
                AddUnique(m_FailedKeywordSets, set);
        }
        // Has to follow the loop above, which gathers the sets it removes, and come before the
        // test below, which reads the `m_Unusable` it may set.
        ResolveFailedVariants();
    }
    const bool programsStand = !restarted || (!m_Unusable && !failed);
    const SubProgram* fragment = chosen[2];
    // A missing vertex variant is accepted unless the fragment variant has a GPU program of the
    // combined GLSL kind.
    const bool vertexOk = chosen[1] != nullptr || fragment == nullptr || fragment->GetGpuProgram() == nullptr ||
                          fragment->GetGpuProgram()->GetProgramKind() != kProgramKindCombinedGlsl;
    if (programsStand && vertexOk)
    {
        // Every answer now comes from the programs' caches, which give the same until cleared; a
        // fragment variant without a vertex one is checked again each time (its program may come
        // later).
        if (!restarted && (chosen[1] != nullptr || chosen[2] == nullptr))
        {
            m_LastRequested = requested;
            m_LastCacheGeneration = generation;
            for (int k = 0; k < kSlotCount; ++k)
                m_LastChosen[k] = chosen[k];
        }
        return true;
    }
    UseErrorShaderPrograms(chosen);
    ++g_ErrorShaderFallbacks;
    if (failure != nullptr)
        *failure = restarted ? kSelectionFailedVariant : kSelectionNoUsableProgram;
    return false;
}

void PassState::UseErrorShaderPrograms(SubProgram* chosen[kSlotCount])
{
    for (int k = 0; k < kSlotCount; ++k)
        chosen[k] = nullptr;
    RuntimeShader* error = g_ErrorShader;
    if (error == nullptr || error->GetSubShaderCount() == 0)
        return;
    SubShader* subShader = error->GetSubShader(error->GetActiveSubShaderIndex());
    if (subShader == nullptr || subShader->GetPassCount() == 0)
        return;
    const Pass* pass = subShader->GetPass(0);
    // When this state is itself the error shader's pass, it can't fall back on its own programs,
    // so the slots stay null.
    if (pass->GetKind() != Pass::kNormal || &pass->GetState() == this)
        return;
    for (int k = 0; k < kSlotCount; ++k)
    {
        const Program* program = pass->GetState().GetProgram(k);
        if (program == nullptr || program->GetSubProgramCount() == 0)
            continue;
        // Takes the first variant whatever the keywords, and asks for its GPU program here because
        // this path doesn't go through `FindSubProgram`.
        chosen[k] = program->GetSubProgram(0);
        chosen[k]->CreateGpuProgram();
    }
}

uint32_t PassState::ComputeRenderStateKey(const std::vector<int32_t>& ids, const PropertySheet* properties)
{
    if (ids.empty())
        return 0;
    std::vector<float> values(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        values[i] = Evaluate(ParserValue{0.0f, ids[i]}, properties);
    // Hashes the raw float bits in list order, so the same values in the same order give the same
    // key. 0.0 and -0.0 are equal but hash apart, which costs at most an extra record.
    return MurmurHash2A(values.data(), values.size() * sizeof(float), kStateHashSeed);
}

const ChannelMap* PassState::Apply(uint32_t key, const PropertySheet* properties, SelectionFailure* failure)
{
    SubProgram* chosen[kSlotCount];
    // Runs before the device check so that `failure` is set even without a device. The result can
    // be ignored: after a failure, `chosen` holds the error shader's variants or nulls.
    SelectSubPrograms(chosen, failure);
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetGfxDevice();

    GfxPassPrograms programs = {};
    ValueBlocks blocks;
    const void* blockPointers[kSlotCount] = {};
    PassPropertySource source(properties);
    // A display list being recorded notes where each value came from, to fetch it again at
    // every replay.
    const bool recording = device.IsRecording();
    // Sized once for all slots, so the addresses kept in `patchPointers` stay valid; it is empty
    // when nothing is recorded.
    std::vector<GpuProgramPatchList> patchLists(recording ? kSlotCount : 0);
    const GpuProgramPatchList* patchPointers[kSlotCount] = {};
    bool missingTexture = false;
    for (int k = 0; k < kSlotCount; ++k)
    {
        SubProgram* sub = chosen[k];
        if (sub == nullptr || sub->GetGpuProgram() == nullptr)
            continue;
        GpuProgramParameters& params = sub->GetParameters();
        if (params.GetStatus() != 2)
            params.PrepareParameters();
        programs.programs[k] = sub->GetGpuProgram();
        programs.parameters[k] = &params;
        const int32_t size = params.GetValuesSize();
        if (size >= 1)
        {
            uint8_t* block = blocks.Allocate(static_cast<size_t>(size));
            // Bytes that no value is written to would otherwise reach the device uninitialised.
            std::memset(block, 0, static_cast<size_t>(size));
            GpuProgramPatchList* patches = recording ? &patchLists[static_cast<size_t>(k)] : nullptr;
            params.WriteParameterValues(source, block, block, patches, recording ? &missingTexture : nullptr);
            patchPointers[k] = patches;
            blockPointers[k] = block;
        }
    }
    if (GfxThreadableDevice* threadable = device.AsThreadableDevice())
    {
        if (recording)
            threadable->SetShadersRecorded(programs, blockPointers, patchPointers, missingTexture);
        else
            threadable->SetShadersThreadable(programs, blockPointers);
    }
    else
        device.SetShadersMainThread(programs);

    // The caller's key is replaced by a hash of the current values, and states are created the
    // first time that key is seen, so the list grows with each new combination drawn.
    if (m_PerDrawEvaluation)
    {
        key = ComputeRenderStateKey(m_ReferencedProperties, properties);
        CreateDeviceStates(key, properties);
    }
    // Looked up only after `CreateDeviceStates`, whose `push_back` may move the records. A key
    // without a record falls back to the first one.
    const DeviceStates* record = m_DeviceStates.empty() ? nullptr : &m_DeviceStates[0];
    for (const DeviceStates& candidate : m_DeviceStates)
    {
        if (candidate.key == key)
        {
            record = &candidate;
            break;
        }
    }
    if (record != nullptr)
    {
        device.SetBlendState(record->blend);
        device.SetDepthState(record->depth);
        device.SetRasterState(record->raster);
        // With the stencil switched off globally, the reference is still sent, but the record's
        // stencil state isn't set.
        if (g_GlobalStencilEnabled)
            device.SetStencilState(record->stencil, GetStencilReference(properties));
        else
            device.SetStencilRefBits(GetStencilReference(properties));
    }
    // After a fallback these are the error shader's channels, so they match the vertex program
    // that was bound.
    return chosen[1] != nullptr ? &chosen[1]->GetChannels() : nullptr;
}
} // namespace Marliq
