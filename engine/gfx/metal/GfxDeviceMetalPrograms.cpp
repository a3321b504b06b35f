// The Metal device's programs: binding per stage, constants through the ring, built-in matrices.
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <algorithm>
#include <cstring>

namespace
{
// Binds programs to shader stages and fills their constants, which live in a ring with one block
// per stage. SetShadersThreadable lays out the stage blocks, then unpacks each stage's parameter
// buffer into values and texture bindings. Property blocks and sheets can afterwards overwrite
// single values by name in those same blocks. BeforeDrawCall adds the built-in matrices, binds the
// blocks to the encoder and commits them, so it must run after the other writes for a draw. Values
// are converted from float to the element type that the program declares.
enum ElementType
{
    kElementFloat = 0,
    kElementInt = 1,
    kElementBool = 2,
    kElementHalf = 3,
    kElementShort = 4,
};

// IEEE 754 half precision, mantissa truncated.
uint16_t FloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = (bits >> 16) & 0x8000u;
    // Moves the exponent from a bias of 127 to one of 15. For 1.0 it becomes 127 - 127 + 15 = 15,
    // giving 0x3C00.
    const int32_t exponent = int32_t((bits >> 23) & 0xFF) - 127 + 15;
    const uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity keeps an empty mantissa. For NaN a mantissa bit is set explicitly, because shifting
    // the original down could leave zero and turn it into infinity.
    if (((bits >> 23) & 0xFF) == 0xFF)
        return uint16_t(sign | 0x7C00u | (mantissa != 0 ? 0x200u : 0u));
    // Too large for a half, so it becomes infinity: 65536 has exponent 31 here.
    if (exponent >= 31)
        return uint16_t(sign | 0x7C00u);
    // Subnormal halves have no implicit leading one, so it is added to the mantissa before
    // shifting. For 2 to the power -15 the exponent is 0, and 0x800000 >> 14 gives 0x200. Below
    // -10 nothing would remain but the sign, and the early return also keeps the shift below 32.
    if (exponent <= 0)
    {
        if (exponent < -10)
            return uint16_t(sign);
        return uint16_t(sign | ((mantissa | 0x800000u) >> (14 - exponent)));
    }
    return uint16_t(sign | (uint32_t(exponent) << 10) | (mantissa >> 13));
}

// A float truncated to a 32-bit integer, saturating instead of overflowing.
int32_t TruncateToInt(float value)
{
    // Only NaN differs from itself. It must be caught here, as the range tests below are false for
    // it and the cast would be undefined.
    if (!(value == value))
        return 0;
    // The literal rounds to 2147483648 as a float, so every value that passes this test fits in an
    // int32_t.
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

// Writes `count` floats at `destination` in the element type.
void WriteElements(uint8_t* destination, int type, const float* values, int count, bool matrixShorts)
{
    for (int i = 0; i < count; ++i)
    {
        // Elements are packed without gaps at the size of their type. ElementBytes gives the
        // callers that size for their bounds checks, so the two switches must change together.
        switch (type)
        {
        case kElementFloat: std::memcpy(destination + 4 * i, &values[i], 4); break;
        case kElementHalf:
        {
            const uint16_t half = FloatToHalf(values[i]);
            std::memcpy(destination + 2 * i, &half, 2);
            break;
        }
        case kElementShort:
        {
            const int32_t wide = TruncateToInt(values[i]);
            // Keeps the low 16 bits, so 70000 is stored as 4464.
            const uint16_t narrow = matrixShorts ? uint16_t(uint32_t(wide)) : uint16_t(int16_t(wide));
            std::memcpy(destination + 2 * i, &narrow, 2);
            break;
        }
        case kElementBool: destination[i] = values[i] != 0.0f ? 1 : 0; break;
        // Integers and unlisted types take four bytes each, as in ElementBytes.
        default:
        {
            const int32_t integer = TruncateToInt(values[i]);
            std::memcpy(destination + 4 * i, &integer, 4);
            break;
        }
        }
    }
}

int ElementBytes(int type)
{
    switch (type)
    {
    case kElementHalf:
    case kElementShort: return 2;
    case kElementBool: return 1;
    default: return 4;
    }
}
} // namespace

GpuProgram* GfxDeviceMetal::CreateGpuProgram(std::string_view source, CreateGpuProgramOutput& output)
{
    // Taking up to eight characters from position 0 is valid for a shorter source too; it just
    // fails to match. Sources without a Metal prefix go to the base class.
    if (source.substr(0, 8) == "metal_vs" || source.substr(0, 8) == "metal_fs")
    {
        output.programKind = 0;
        return GpuProgramMetal::Create(m_Device, source);
    }
    return GfxDevice::CreateGpuProgram(source, output);
}

void GfxDeviceMetal::DestroyGpuProgram(const GpuProgram* program)
{
    // A program may be bound to several stages, so each slot is checked. The parameters are
    // dropped along with it, before the delete, so that no stage keeps a pointer to the deleted
    // program.
    for (int stage = 0; stage < 6; ++stage)
        if (m_Programs[stage] == program)
        {
            m_Programs[stage] = nullptr;
            m_Parameters[stage] = nullptr;
        }
    delete program;
}

void GfxDeviceMetal::SetGpuProgramDebugName(GpuProgram* program, const char* name)
{
    // The cast gives null for a null program or one of another type, and the name is then ignored.
    if (auto* metal = dynamic_cast<GpuProgramMetal*>(program))
        metal->SetName(name);
}

bool GfxDeviceMetal::IsShaderActive(ShaderStage stage) const
{
    return stage >= 0 && stage < 6 && m_Programs[stage] != nullptr;
}

void GfxDeviceMetal::SetShadersThreadable(const GfxPassPrograms& programs, const void* const* parameterBlocks)
{
    // The stages are laid out in a first loop and filled in a second, so StageData is asked for
    // only once the sizes of all the stages are known and the block is aligned.
    EnsureRenderPass();
    m_Ring.BeginLayout();
    for (int stage = 1; stage < 6; ++stage)
    {
        // A program of another type becomes null here, which leaves its stage inactive in the
        // later loops and in BeforeDrawCall.
        m_Programs[stage] = dynamic_cast<GpuProgramMetal*>(programs.programs[stage]);
        m_Parameters[stage] = programs.parameters[stage];
        // Only the first constant buffer gets room in the ring. The functions that write values
        // rely on this and use the size of buffer 0 as their limit.
        if (m_Programs[stage] != nullptr && m_Parameters[stage] != nullptr &&
            !m_Parameters[stage]->GetConstantBuffers().empty())
            m_Ring.AddStage(stage, m_Parameters[stage]->GetConstantBuffers()[0].size);
    }
    m_Ring.AlignBlock();
    for (int stage = 1; stage < 6; ++stage)
    {
        if (m_Programs[stage] == nullptr || m_Parameters[stage] == nullptr || parameterBlocks == nullptr ||
            parameterBlocks[stage] == nullptr)
            continue;
        // WriteValueParameters takes the cursor by reference and moves it past the values, which
        // leaves it at the texture bindings.
        const auto* cursor = static_cast<const uint8_t*>(parameterBlocks[stage]);
        const uint8_t* end = cursor + m_Parameters[stage]->GetValuesSize();
        WriteValueParameters(stage, *m_Parameters[stage], cursor, end);
        // The texture bindings follow the values, when the buffer holds them all.
        const size_t textureCount = m_Parameters[stage]->GetTextureParameters().size();
        if (textureCount != 0 && size_t(end - cursor) >= textureCount * sizeof(GfxTextureBinding))
        {
            // Copied out because the position after the values need not be aligned for
            // GfxTextureBinding.
            std::vector<GfxTextureBinding> bindings(textureCount);
            std::memcpy(bindings.data(), cursor, textureCount * sizeof(GfxTextureBinding));
            SetTextures(ShaderStage(stage), int(textureCount), bindings.data());
        }
    }
}

// ---- Properties set directly ----

void GfxDeviceMetal::ApplyPropertyTexture(int32_t nameID, int dimension, TextureID texture)
{
    for (int stage = 1; stage < 6; ++stage)
    {
        if (m_Programs[stage] == nullptr || m_Parameters[stage] == nullptr)
            continue;
        const GpuProgramParameters::TextureParameter* entry = nullptr;
        // A negative dimension matches any texture of that name, and the first match wins.
        for (const GpuProgramParameters::TextureParameter& candidate : m_Parameters[stage]->GetTextureParameters())
            if (candidate.nameID == nameID && (dimension < 0 || candidate.dimension == dimension))
            {
                entry = &candidate;
                break;
            }
        if (entry == nullptr)
            continue;
        // The slot and sampler come from the program's own parameter, so one property can land in
        // different slots in different stages.
        const GfxTextureBinding binding{entry->index, entry->samplerIndex, texture};
        SetTextures(ShaderStage(stage), 1, &binding);
    }
}

// Overwrites a single value in the block of each stage whose program declares the name. Stages
// without the parameter are passed over. The values array must hold 16 floats for a matrix, 4 when
// components is 4, and otherwise at least one.
void GfxDeviceMetal::ApplyPropertyValue(int32_t nameID, bool matrix, int components, const float* values)
{
    for (int stage = 1; stage < 6; ++stage)
    {
        if (m_Programs[stage] == nullptr || m_Parameters[stage] == nullptr)
            continue;
        auto& parameters = const_cast<GpuProgramParameters&>(*m_Parameters[stage]);
        int constantBuffer = -1;
        const GpuProgramParameters::ValueParameter* value = parameters.FindParameter(nameID, &constantBuffer);
        uint8_t* block = m_Ring.StageData(stage);
        // The stage's block holds its first constant buffer only.
        if (value == nullptr || constantBuffer != 0 || block == nullptr)
            continue;
        const int32_t size = parameters.GetConstantBuffers()[0].size;
        if (matrix)
        {
            const int type = value->type == kElementFloat ? kElementFloat : kElementHalf;
            // Sixteen floats need 64 bytes. In a buffer of 256 bytes an index of 192 fits exactly,
            // while 196 is skipped.
            if (value->index >= 0 && int64_t(value->index) + 16 * ElementBytes(type) <= size)
                WriteElements(block + value->index, type, values, 16, true);
            continue;
        }
        // Anything but a four-component value supplies just its first float. A scalar v set on a
        // four-column parameter is therefore written as v, 0, 0, 0.
        float floats[4] = {values[0], 0.0f, 0.0f, 0.0f};
        if (components == 4)
            std::memcpy(floats, values, sizeof(floats));
        const int count = std::clamp<int>(value->columns, 1, 4);
        if (value->index >= 0 && int64_t(value->index) + count * ElementBytes(value->type) <= size)
            WriteElements(block + value->index, value->type == kElementBool ? kElementInt : value->type, floats, count,
                          false);
    }
}

void GfxDeviceMetal::SetShaderProperties(const PropertyBlock& block)
{
    const float* words = block.GetValues();
    const size_t wordCount = block.GetWordCount();
    for (size_t i = 0; i < block.GetEntryCount(); ++i)
    {
        const PropertyBlock::Entry& entry = block.GetEntry(i);
        const bool matrix = entry.rows == 4;
        // Words that the entry's kind will read: 1 for a texture ID, 16 for a matrix, 4 for a
        // vector and 1 for a scalar. It must match what ApplyPropertyValue reads. A vector at
        // offset 10 needs 14 words, so it is skipped when the block has 13.
        const size_t needed = entry.textureDimension != 0 ? 1 : matrix ? 16 : entry.columns == 4 ? 4 : 1;
        // Entries come from scripts: never read past the block's values.
        if (entry.valueOffset < 0 || size_t(entry.valueOffset) + needed > wordCount)
            continue;
        const float* value = words + entry.valueOffset;
        if (entry.textureDimension != 0)
        {
            int32_t texture = 0;
            // The texture ID is stored as raw integer bits in a float slot, so it is copied bit by
            // bit; a numeric conversion would change it.
            std::memcpy(&texture, value, sizeof(texture));
            ApplyPropertyTexture(entry.nameID, entry.textureDimension, TextureID(texture));
        }
        else
            ApplyPropertyValue(entry.nameID, matrix, entry.columns, value);
    }
}

void GfxDeviceMetal::SetShaderProperties(const Marliq::PropertySheet& properties)
{
    using Sheet = Marliq::PropertySheet;
    // A property's kind follows from which index range it falls in. Floats are tested last and by
    // their upper end only, so the other kinds must be ruled out first.
    for (int i = 0; i < properties.GetPropertyCount(); ++i)
    {
        const int32_t nameID = properties.GetPropertyName(i);
        const int32_t offset = properties.GetPropertyOffset(i);
        if (i >= properties.GetKindBegin(Sheet::kTexture) && i < properties.GetKindEnd(Sheet::kTexture))
        {
            const Sheet::TextureEntry entry = properties.GetTextureEntry(offset);
            // The sheet gives no dimension to compare, hence -1. An entry without a slot binds
            // texture ID 0.
            ApplyPropertyTexture(nameID, -1, entry.slot != nullptr ? entry.slot->GetEffectiveTextureID() : 0);
        }
        else if (i >= properties.GetKindBegin(Sheet::kMatrix) && i < properties.GetKindEnd(Sheet::kMatrix))
            ApplyPropertyValue(nameID, true, 16, properties.GetValueFloats(offset));
        else if (i >= properties.GetKindBegin(Sheet::kVector) && i < properties.GetKindEnd(Sheet::kVector))
            ApplyPropertyValue(nameID, false, 4, properties.GetValueFloats(offset));
        else if (i < properties.GetKindEnd(Sheet::kFloat))
            ApplyPropertyValue(nameID, false, 1, properties.GetValueFloats(offset));
    }
}

// Unpacks the packed values in the order of the buffer's parameter list. A vector always takes 16
// bytes, and a matrix takes a 4-byte count followed by that many floats. Input that ends early or
// has a bad count stops the whole read, because the position of the next value is then unknown.
void GfxDeviceMetal::WriteValueParameters(int stage, const GpuProgramParameters& parameters, const uint8_t*& cursor,
                                          const uint8_t* end)
{
    if (parameters.GetConstantBuffers().empty())
        return;
    const GpuProgramParameters::ConstantBuffer& buffer = parameters.GetConstantBuffers()[0];
    uint8_t* block = m_Ring.StageData(stage);
    if (block == nullptr)
        return;
    for (const GpuProgramParameters::ValueParameter& value : buffer.values)
    {
        // Zeroed so that the elements a short matrix leaves out are written as 0.
        float floats[16] = {};
        int count;
        size_t consumed;
        int bytes;
        if (!value.isMatrix)
        {
            if (end - cursor < 16)
                return;
            std::memcpy(floats, cursor, 16);
            // The columns limit what is written, not what is read: a two-column float vector
            // consumes 16 bytes and writes 8.
            count = std::clamp<int>(value.columns, 1, 4);
            consumed = 16;
            bytes = count * ElementBytes(value.type);
        }
        else
        {
            if (end - cursor < 4)
                return;
            int32_t stored;
            std::memcpy(&stored, cursor, 4);
            // The count must not exceed the 16 floats of the local array. A count of 12 needs 4 +
            // 48 = 52 bytes in all.
            if (stored < 0 || stored > 16 || end - cursor < 4 + 4 * int64_t(stored))
                return;
            std::memcpy(floats, cursor + 4, size_t(stored) * 4);
            count = 16;
            consumed = 4 + 4 * size_t(stored);
            bytes = 16 * ElementBytes(value.type);
        }
        // Advanced before the bounds check, so that a skipped entry does not shift the ones after
        // it.
        cursor += consumed;
        // An entry outside its constant buffer is skipped rather than written past the block.
        if (value.index < 0 || int64_t(value.index) + bytes > buffer.size)
            continue;
        WriteElements(block + value.index, value.type, floats, count, value.isMatrix);
    }
}

void GfxDeviceMetal::WriteBuiltinMatrices(int stage, const GpuProgramParameters& parameters)
{
    const BuiltinMatrixBinding* bindings = parameters.GetBuiltinMatrixBindings();
    // Done before the block is checked, so the bindings are passed on even when the stage has no
    // constants in the ring.
    SetBuiltinMatrixBindings(ShaderStage(stage - 1), bindings);
    uint8_t* block = m_Ring.StageData(stage);
    const int32_t size = parameters.GetConstantBuffers().empty() ? 0 : parameters.GetConstantBuffers()[0].size;
    if (block == nullptr)
        return;
    const Matrix4x4f& worldView = m_WorldView;
    for (int i = 0; i < kBuiltinInstanceMatrixCount; ++i)
    {
        const int32_t offset = bindings[i].gpuIndex;
        // A negative index means the program does not use the matrix. Each one takes 64 bytes, so
        // with a size of 128 the last offset that fits is 64.
        if (offset < 0 || int64_t(offset) + 64 > size)
            continue;
        Matrix4x4f matrix;
        // The case numbers are the order of the binding array: world-view-projection, world-view,
        // world, inverse world, transposed world-view, and the inverse transpose of world-view for
        // the rest.
        switch (i)
        {
        case 0: MultiplyMatrices4x4(m_DeviceProjection, worldView, matrix); break;
        case 1: matrix = worldView; break;
        case 2: matrix = m_World; break;
        case 3: Matrix4x4f::InvertAffine(m_World, matrix); break;
        case 4: matrix = worldView; matrix.Transpose(); break;
        default: Matrix4x4f::InvertAffine(worldView, matrix); matrix.Transpose(); break;
        }
        std::memcpy(block + offset, matrix.GetPtr(), 64);
    }
}

void GfxDeviceMetal::BeforeDrawCall()
{
    // The result is not needed here. The call comes first because WriteBuiltinMatrices reads
    // m_WorldView directly.
    GetWorldViewMatrix();
    EnsureRenderPass();
    for (int stage = 1; stage < 6; ++stage)
    {
        if (m_Programs[stage] == nullptr)
            continue;
        // Written for each draw, so a new world matrix takes effect without setting the programs
        // again.
        if (m_Parameters[stage] != nullptr)
            WriteBuiltinMatrices(stage, *m_Parameters[stage]);
        m_Ring.BindStage(stage, *m_Encoder);
    }
    // Comes once, after all the stages have been written and bound.
    m_Ring.CommitBlock();
}
