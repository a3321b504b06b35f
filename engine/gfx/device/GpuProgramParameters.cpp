/*
 * Collects the parameters of a program and serialises their current values. Adding a value,
 * texture or buffer parameter normally grows a running byte total and marks the table changed; the
 * next value lookup or write then sorts the value arrays by name id and rebuilds a packed name
 * index. Writing follows a fixed order: program-level values, the values of each constant buffer,
 * textures, then buffers. The byte total, that order and the array handed on by
 * `BindTextureValues` describe one layout and must change together. Patch records hold offsets
 * into it, so adding parameters can make earlier records stale.
 */
#include "engine/gfx/device/GpuProgramParameters.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/BuiltinInstanceMatrixNames.h"

#include <algorithm>
#include <cstring>

namespace
{
// An int32 element count followed by 16 floats: 4 + 64 bytes. The Add methods sum these sizes and
// `WriteParameterValues` advances by them, so both must use the same constants.
constexpr int32_t kMatrixValueBytes = 68;
constexpr int32_t kVectorValueBytes = 16;
// Must equal sizeof(GfxTextureBinding): whole structs are copied into the buffer and later read
// back as an array.
constexpr int32_t kTextureValueBytes = 12;
constexpr int32_t kBufferValueBytes = 4;

// The unsigned comparison places negative ids above all positive ones; -1 becomes 0xFFFFFFFF and
// so counts as built-in.
bool IsBuiltinParameterID(int32_t id)
{
    return static_cast<uint32_t>(id) >= ShaderPropertyName::kBuiltinVectorTag;
}

// Packs the name id into bits 0-31, the constant buffer into 32-47 and the array position into
// 48-63. Id 5 at position 2 outside any constant buffer gives 0x0002FFFF00000005. Positions must
// fit 16 bits, and 0xFFFF is reserved as the buffer number meaning none.
uint64_t MakeNameIndexEntry(int32_t nameID, uint32_t constantBuffer, size_t index)
{
    return static_cast<uint32_t>(nameID) | (uint64_t{constantBuffer & 0xFFFF} << 32) | (uint64_t{index & 0xFFFF} << 48);
}

int32_t NameIndexID(uint64_t entry)
{
    return static_cast<int32_t>(static_cast<uint32_t>(entry));
}

// Entries move, so a pointer obtained from `FindParameter` before a sort may show a different
// parameter afterwards. The sort is not stable: entries sharing an id end up in no guaranteed
// order.
void SortValueParameters(DynamicArray<GpuProgramParameters::ValueParameter>& values)
{
    std::sort(values.begin(), values.end(),
              [](const GpuProgramParameters::ValueParameter& a, const GpuProgramParameters::ValueParameter& b) {
                  return a.nameID < b.nameID;
              });
}

bool IsPatchedSourceKind(int kind)
{
    return kind == 1 || kind == 2 || kind == 4;
}

// A kind 4 value is a default with no place in a source, so its record stores -1 instead of the
// reported index.
GpuProgramPatchRecord ValuePatch(int kind, int32_t sourceIndex, int32_t nameID, int64_t offset)
{
    return GpuProgramPatchRecord{kind == 4 ? -1 : sourceIndex, nameID, offset, 0, 0};
}
} // namespace

void GpuProgramPatchList::Clear()
{
    floats.Clear();
    vectors.Clear();
    matrices.Clear();
    textures.Clear();
    buffers.Clear();
}

GpuProgramParameters::GpuProgramParameters()
    : m_ValueParams(kMemShader), m_NameIndex(kMemShader), m_BufferParams(kMemShader)
{
}

// Any negative number selects the program-level array. The returned pointer can dangle after the
// next `AddConstantBuffer`, which may reallocate the vector, so callers use it at once.
DynamicArray<GpuProgramParameters::ValueParameter>* GpuProgramParameters::TargetArray(int constantBuffer)
{
    if (constantBuffer < 0)
        return &m_ValueParams;
    NUVRA_FAIL_COND_V(static_cast<size_t>(constantBuffer) >= m_ConstantBuffers.size(), nullptr,
                      "GpuProgramParameters: no such constant buffer");
    return &m_ConstantBuffers[static_cast<size_t>(constantBuffer)].values;
}

// The program's own size grows on every call, while the shared set counts a name only on its first
// insertion. Two programs reading the same vector through one set each grow by 16 bytes, but the
// set's total grows by 16 once.
void GpuProgramParameters::Changed(int32_t bytes, int32_t nameID, ShaderParameterNameSet* nameSet)
{
    m_ValuesSize += bytes;
    m_Status = 1;
    if (nameSet != nullptr && !IsBuiltinParameterID(nameID) && nameSet->names.Insert(nameID).second)
        nameSet->byteTotal += bytes;
}

void GpuProgramParameters::AddValueParameter(int index, int type, int columns, const char* name, int constantBuffer,
                                             ShaderParameterNameSet* nameSet)
{
    DynamicArray<ValueParameter>* target = TargetArray(constantBuffer);
    if (target == nullptr)
        return;
    const int32_t id = ShaderPropertyName::NameToID(name);
    target->PushBack(ValueParameter{id, index, 1, type, 1, static_cast<uint8_t>(columns), false});
    Changed(kVectorValueBytes, id, nameSet);
}

void GpuProgramParameters::AddMatrixParameter(int index, int type, const char* name, int rows, int columns,
                                              int constantBuffer, ShaderParameterNameSet* nameSet)
{
    // Packs the buffer's name id into the low half and its size into the high half: id 7 with size
    // 64 gives 0x00400007. It stays 0 for program-level matrices and for a buffer number out of
    // range.
    int32_t constantBufferWord = 0;
    if (constantBuffer >= 0 && static_cast<size_t>(constantBuffer) < m_ConstantBuffers.size())
    {
        const ConstantBuffer& buffer = m_ConstantBuffers[static_cast<size_t>(constantBuffer)];
        constantBufferWord = static_cast<int32_t>(static_cast<uint32_t>(buffer.nameID) |
                                                  (static_cast<uint32_t>(buffer.size) << 16));
    }
    // A matrix bound here takes no space in the values buffer, so the byte total, the status and
    // the name set stay untouched.
    if (BindBuiltinInstanceMatrix(m_BuiltinBindings, name, index, rows, columns, constantBufferWord))
        return;

    DynamicArray<ValueParameter>* target = TargetArray(constantBuffer);
    if (target == nullptr)
        return;
    const int32_t id = ShaderPropertyName::NameToID(name);
    target->PushBack(
        ValueParameter{id, index, 1, type, static_cast<uint8_t>(rows), static_cast<uint8_t>(columns), true});
    Changed(kMatrixValueBytes, id, nameSet);
}

void GpuProgramParameters::AddTextureParameter(int index, int samplerIndex, const char* name, int dimension,
                                               ShaderParameterNameSet* nameSet)
{
    const int32_t id = ShaderPropertyName::NameToID(name);
    m_TextureParams.push_back(TextureParameter{id, index, samplerIndex, dimension});
    Changed(kTextureValueBytes, id, nameSet);
}

// Does its own accounting instead of calling `Changed`, because on OpenGL the bytes added to the
// table can differ from the 4 bytes counted for the name.
void GpuProgramParameters::AddBufferParameter(int index, const char* name, ShaderParameterNameSet* nameSet, int valueA,
                                              int valueB)
{
    const int32_t id = ShaderPropertyName::NameToID(name);
    const int32_t renderer = IsRealGfxDeviceCreated() ? GetRealGfxDevice().GetRenderer() : int32_t{kGfxRendererNull};
    const BufferParameter entry{id, index, valueA, valueB};
    int32_t addedBytes = 0;
    if (IsOpenGLRenderer(renderer))
    {
        NUVRA_FAIL_COND_V(index < 0, , "GpuProgramParameters: negative buffer binding index");
        // Fills the gap up to the binding index with placeholders, each of which still takes 4
        // bytes when written. Index 3 on an empty table adds four entries and 16 bytes; a later
        // call for index 1 replaces a placeholder and adds none.
        while (m_BufferParams.size() < static_cast<size_t>(index) + 1)
        {
            m_BufferParams.PushBack(BufferParameter{-1, 0, -1, -1});
            addedBytes += kBufferValueBytes;
        }
        m_BufferParams[static_cast<size_t>(index)] = entry;
    }
    else
    {
        m_BufferParams.PushBack(entry);
        addedBytes = kBufferValueBytes;
    }
    m_ValuesSize += addedBytes;
    m_Status = 1;
    if (nameSet != nullptr && !IsBuiltinParameterID(id) && nameSet->names.Insert(id).second)
        nameSet->byteTotal += kBufferValueBytes;
}

// The result is the number to pass as `constantBuffer` to the Add methods. The buffer itself adds
// no value bytes; its parameters do.
int GpuProgramParameters::AddConstantBuffer(const char* name, int size, int bindIndex)
{
    m_ConstantBuffers.push_back(
        ConstantBuffer{ShaderPropertyName::NameToID(name), DynamicArray<ValueParameter>(kMemShader), size, bindIndex});
    m_Status = 1;
    return static_cast<int>(m_ConstantBuffers.size() - 1);
}

void GpuProgramParameters::PrepareParameters()
{
    if (m_Status == 1)
    {
        // Positions are recorded only after each array is sorted, since sorting later would leave
        // the index pointing at the wrong entries.
        m_NameIndex.Clear();
        SortValueParameters(m_ValueParams);
        for (size_t i = 0; i < m_ValueParams.size(); ++i)
            m_NameIndex.PushBack(MakeNameIndexEntry(m_ValueParams[i].nameID, kNotInConstantBuffer, i));
        for (size_t cb = 0; cb < m_ConstantBuffers.size(); ++cb)
        {
            DynamicArray<ValueParameter>& values = m_ConstantBuffers[cb].values;
            SortValueParameters(values);
            for (size_t i = 0; i < values.size(); ++i)
                m_NameIndex.PushBack(MakeNameIndexEntry(values[i].nameID, static_cast<uint32_t>(cb), i));
        }
        std::sort(m_NameIndex.begin(), m_NameIndex.end(),
                  [](uint64_t a, uint64_t b) { return NameIndexID(a) < NameIndexID(b); });
    }
    // A table still at status 0 has had nothing added, so it becomes ready without a rebuild.
    m_Status = 2;
}

// The result points into the parameter arrays, so it holds only until parameters or constant
// buffers are added or the table is prepared again.
const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParameter(int32_t nameID, int* outConstantBuffer)
{
    if (m_Status != 2)
        PrepareParameters();
    for (const uint64_t entry : m_NameIndex)
    {
        if (NameIndexID(entry) != nameID)
            continue;
        const uint32_t cb = static_cast<uint32_t>(entry >> 32) & 0xFFFF;
        const size_t index = static_cast<size_t>(entry >> 48);
        if (outConstantBuffer != nullptr)
            *outConstantBuffer = cb == kNotInConstantBuffer ? -1 : static_cast<int>(cb);
        return cb == kNotInConstantBuffer ? &m_ValueParams[index] : &m_ConstantBuffers[cb].values[index];
    }
    if (outConstantBuffer != nullptr)
        *outConstantBuffer = -1;
    return nullptr;
}

const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParameter(int32_t nameID,
                                                                                         int32_t dimension) const
{
    for (const TextureParameter& texture : m_TextureParams)
    {
        if (texture.nameID == nameID && texture.dimension == dimension)
            return &texture;
    }
    return nullptr;
}

// The caller provides room for `GetValuesSize` bytes at `buffer`. Offsets are measured from
// `bufferStart`, which may lie earlier when several blocks share one buffer.
uint8_t* GpuProgramParameters::WriteParameterValues(GpuProgramPropertySource& source, uint8_t* buffer,
                                                    const uint8_t* bufferStart, GpuProgramPatchList* patchList,
                                                    bool* outMissingTexture)
{
    // Must precede the writing: preparing sorts the value arrays, and a sort after this point
    // would make the recorded offsets belong to other parameters.
    if (m_Status != 2)
        PrepareParameters();

    auto writeValues = [&](const DynamicArray<ValueParameter>& values) {
        for (const ValueParameter& param : values)
        {
            const int64_t offset = buffer - bufferStart;
            int32_t sourceIndex = -1;
            if (param.isMatrix)
            {
                float matrix[16] = {};
                const int kind = source.GetMatrix(param.nameID, matrix, sourceIndex);
                const int32_t count = 16;
                std::memcpy(buffer, &count, 4);
                std::memcpy(buffer + 4, matrix, sizeof(matrix));
                buffer += kMatrixValueBytes;
                if (patchList != nullptr && IsPatchedSourceKind(kind))
                    patchList->matrices.PushBack(ValuePatch(kind, sourceIndex, param.nameID, offset));
            }
            else if (param.columns == 1)
            {
                // A single float still fills a 16-byte slot; the other three components are
                // written as zero.
                float value[4] = {};
                const int kind = source.GetFloat(param.nameID, value[0], sourceIndex);
                std::memcpy(buffer, value, sizeof(value));
                buffer += kVectorValueBytes;
                if (patchList != nullptr && IsPatchedSourceKind(kind))
                    patchList->floats.PushBack(ValuePatch(kind, sourceIndex, param.nameID, offset));
            }
            else
            {
                float value[4] = {};
                const int kind = source.GetVector(param.nameID, value, sourceIndex);
                std::memcpy(buffer, value, sizeof(value));
                buffer += kVectorValueBytes;
                if (patchList != nullptr && IsPatchedSourceKind(kind))
                    patchList->vectors.PushBack(ValuePatch(kind, sourceIndex, param.nameID, offset));
            }
        }
    };
    writeValues(m_ValueParams);
    for (const ConstantBuffer& cb : m_ConstantBuffers)
        writeValues(cb.values);

    for (const TextureParameter& texture : m_TextureParams)
    {
        const int64_t offset = buffer - bufferStart;
        TextureID id = 0;
        int32_t sourceIndex = -1;
        const int kind = source.GetTexture(texture.nameID, texture.dimension, id, sourceIndex);
        const GfxTextureBinding binding{texture.index, texture.samplerIndex, id};
        std::memcpy(buffer, &binding, sizeof(binding));
        buffer += kTextureValueBytes;
        // The flag is only ever raised, never cleared, so the caller initialises it and can gather
        // it over several calls. Missing textures get no patch record, unlike missing values and
        // buffers.
        if (kind == 4 && outMissingTexture != nullptr)
            *outMissingTexture = true;
        if (patchList != nullptr && (kind == 1 || kind == 2))
        {
            // For kind 2 the source index replaces the name id, marked by the two top bits: index
            // 5 becomes 0xC0000005.
            const int32_t nameWord =
                kind == 2 ? static_cast<int32_t>(static_cast<uint32_t>(sourceIndex) | 0xC0000000u) : texture.nameID;
            patchList->textures.PushBack(
                GpuProgramPatchRecord{sourceIndex, nameWord, offset, texture.index, texture.samplerIndex});
        }
    }

    for (const BufferParameter& param : m_BufferParams)
    {
        const int64_t offset = buffer - bufferStart;
        int32_t value = 0;
        int32_t sourceIndex = -1;
        // Empty entries of a binding-indexed table hold no buffer.
        const int kind = param.nameID == -1 ? 0 : source.GetBuffer(param.nameID, value, sourceIndex);
        std::memcpy(buffer, &value, 4);
        buffer += kBufferValueBytes;
        if (patchList != nullptr && IsPatchedSourceKind(kind))
            patchList->buffers.PushBack(ValuePatch(kind, sourceIndex, param.nameID, offset));
    }
    return buffer;
}

// `values` must point at the first texture entry, past all value parameters. The returned pointer
// is where the buffer values begin, or `values` unchanged when the program has no textures.
const GfxTextureBinding* BindTextureValues(const GfxTextureBinding* values, GfxDevice& device, ShaderStage stage,
                                           const GpuProgramParameters& params)
{
    const size_t count = params.GetTextureParameters().size();
    if (count == 0)
        return values;
    device.SetTextures(stage, static_cast<int>(count), values);
    return values + count;
}

// The length test requires at least one character before the suffix: "a[0]" matches, a bare "[0]"
// does not. The name is read by length and needs no terminator.
bool IsArrayUniformName(const char* name, int length, int arraySize, bool& outEndsWithIndex)
{
    outEndsWithIndex = length >= 4 && std::memcmp(name + length - 3, "[0]", 3) == 0;
    return outEndsWithIndex || arraySize > 1;
}
