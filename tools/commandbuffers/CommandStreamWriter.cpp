/*
 * Appends commands to one growing byte list. A command method first pads the list to a 4-byte
 * boundary and writes the kind, then appends its arguments through small helpers that mostly end
 * in the same word writer. The order of calls inside each method is therefore the encoding itself,
 * and changing it changes the format. No length or end mark is stored, so a reader must know the
 * layout of each kind.
 */
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <cstring>

namespace
{
// The command kinds of the encoding.
enum : uint32_t
{
    // These numbers are stored in the stream, so they must keep their values; the run leaves out
    // 3.
    kDrawRenderer = 0,
    kDrawMesh = 1,
    kDrawProcedural = 2,
    kSetRenderTarget = 4,
    kSetRenderTargetMultiple = 5,
    kBlit = 6,
    kClearRenderTarget = 7,
    kGetTemporaryRT = 8,
    kReleaseTemporaryRT = 9,
    kSetGlobalFloat = 10,
    kSetGlobalVector = 11,
    kSetGlobalMatrix = 12,
    kSetGlobalTexture = 13,
    kIssuePluginEvent = 14,
};
} // namespace

void CommandStreamWriter::AlignTo(size_t alignment)
{
    // Counts from the start of the stream, not from a memory address: 5 bytes aligned to 4 gain
    // three zeros. The alignment must not be 0.
    while (m_Bytes.size() % alignment != 0)
        m_Bytes.push_back(0);
}

void CommandStreamWriter::Begin(uint32_t kind)
{
    // Arguments come in whole words, so this adds bytes only after `Pad` or `Truncate` has left an
    // odd size.
    AlignTo(4);
    Word(kind);
}

void CommandStreamWriter::Word(uint32_t value)
{
    // Shifting puts the low byte first whatever the host's byte order: 0x01020304 is stored as 04
    // 03 02 01.
    for (int i = 0; i < 4; ++i)
        m_Bytes.push_back(uint8_t(value >> (8 * i)));
}

void CommandStreamWriter::Float(float value)
{
    uint32_t bits;
    // Copies the bit pattern unchanged, so 1.0f is written as 0x3F800000.
    memcpy(&bits, &value, 4);
    Word(bits);
}

void CommandStreamWriter::Shorts(int16_t first, int16_t second)
{
    // Going through uint16_t stops a negative first value from sign-extending over the second:
    // (-1, 0) gives 0x0000FFFF.
    Word(uint32_t(uint16_t(first)) | (uint32_t(uint16_t(second)) << 16));
}

void CommandStreamWriter::Floats(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        Float(values[i]);
}

void CommandStreamWriter::TargetTriple(const Target& target)
{
    Int(target.textureID);
    Int(target.builtinType);
    Int(target.nameID);
}

void CommandStreamWriter::DrawRenderer(int32_t rendererID, int32_t materialID, int16_t subMesh, int16_t pass)
{
    Begin(kDrawRenderer);
    Int(rendererID);
    Int(materialID);
    Shorts(subMesh, pass);
}

void CommandStreamWriter::DrawMeshCounts(const float matrix[16], int32_t meshID, int32_t materialID, int16_t subMesh,
                                         int16_t pass, uint32_t descriptorCount, uint32_t valueCount)
{
    Begin(kDrawMesh);
    Floats(matrix, 16);
    Int(meshID);
    Int(materialID);
    Shorts(subMesh, pass);
    Word(descriptorCount);
    Word(valueCount);
}

void CommandStreamWriter::DrawMesh(const float matrix[16], int32_t meshID, int32_t materialID, int16_t subMesh,
                                   int16_t pass, const std::vector<Property>& properties,
                                   const std::vector<float>& values)
{
    // The counts are written even when no data follows: two properties without values give counts
    // 2 and 0 and nothing after them.
    DrawMeshCounts(matrix, meshID, materialID, subMesh, pass, uint32_t(properties.size()), uint32_t(values.size()));
    if (properties.empty() || values.empty())
        return;
    AlignTo(4);
    for (const Property& p : properties)
    {
        // Each property takes 16 bytes: the name, three shape bytes with a zero to fill their
        // word, the array size and the value offset. All properties come before the first value.
        Int(p.nameID);
        m_Bytes.push_back(p.rows);
        m_Bytes.push_back(p.columns);
        m_Bytes.push_back(p.textureDimension);
        m_Bytes.push_back(0);
        Int(p.arraySize);
        Int(p.valueOffset);
    }
    Floats(values.data(), int(values.size()));
}

void CommandStreamWriter::DrawProcedural(const float matrix[16], int32_t materialID, int32_t pass, int32_t topology,
                                         int32_t vertexCount, int32_t instanceCount)
{
    Begin(kDrawProcedural);
    Floats(matrix, 16);
    Int(materialID);
    Int(pass);
    Int(topology);
    Int(vertexCount);
    Int(instanceCount);
    Word(0);
    Word(0);
}

void CommandStreamWriter::SetRenderTarget(const Target& target, int32_t mip, int32_t face)
{
    Begin(kSetRenderTarget);
    TargetTriple(target);
    Int(mip);
    Int(face);
}

void CommandStreamWriter::SetRenderTargets(int32_t count, const std::vector<Target>& colors, const Target& depth,
                                           int32_t mip, int32_t face)
{
    Begin(kSetRenderTargetMultiple);
    Int(count);
    // Slots not filled keep the defaults of `Target`: texture ID and type 0, name ID -1.
    Target padded[8];
    for (size_t i = 0; i < colors.size() && i < 8; ++i)
        padded[i] = colors[i];
    // The eight targets are stored as three arrays, one per field, not as triples, and always in
    // full. The command is thus 31 words long whatever `count` says.
    for (const Target& t : padded)
        Int(t.textureID);
    for (const Target& t : padded)
        Int(t.builtinType);
    for (const Target& t : padded)
        Int(t.nameID);
    TargetTriple(depth);
    Int(mip);
    Int(face);
}

void CommandStreamWriter::Blit(const Target& source, const Target& destination, int32_t materialID, int16_t pass)
{
    Begin(kBlit);
    TargetTriple(source);
    TargetTriple(destination);
    Int(materialID);
    // The pass shares its word with a zero upper half.
    Shorts(pass, 0);
}

void CommandStreamWriter::ClearRenderTarget(const float color[4], uint32_t flags, float depth, uint32_t stencil)
{
    Begin(kClearRenderTarget);
    Floats(color, 4);
    Word(flags);
    Float(depth);
    Word(stencil);
}

void CommandStreamWriter::GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t colorFormat,
                                         int32_t depthFormat, int32_t filterMode, int32_t readWrite,
                                         int32_t antiAliasing)
{
    Begin(kGetTemporaryRT);
    for (const int32_t v : {nameID, width, height, colorFormat, depthFormat, filterMode, readWrite, antiAliasing})
        Int(v);
}

void CommandStreamWriter::ReleaseTemporaryRT(int32_t nameID)
{
    Begin(kReleaseTemporaryRT);
    Int(nameID);
}

void CommandStreamWriter::SetGlobalFloat(int32_t nameID, float value)
{
    Begin(kSetGlobalFloat);
    Int(nameID);
    Float(value);
}

void CommandStreamWriter::SetGlobalVector(int32_t nameID, const float value[4])
{
    Begin(kSetGlobalVector);
    Int(nameID);
    Floats(value, 4);
}

void CommandStreamWriter::SetGlobalMatrix(int32_t nameID, const float value[16])
{
    Begin(kSetGlobalMatrix);
    Int(nameID);
    Floats(value, 16);
}

void CommandStreamWriter::SetGlobalTexture(int32_t nameID, const Target& texture)
{
    Begin(kSetGlobalTexture);
    Int(nameID);
    TargetTriple(texture);
}

void CommandStreamWriter::IssuePluginEvent(void (*callback)(int), int32_t eventID)
{
    Begin(kIssuePluginEvent);
    // The pointer starts on an 8-byte boundary of the stream. A kind at offset 0 ends at 4, so
    // four zeros follow and the pointer is at 8; a kind at offset 4 needs none.
    AlignTo(8);
    // Widened to 64 bits first, so the shift by 32 is also valid where pointers have 32 bits; the
    // high word is then 0.
    const uint64_t pointer = uint64_t(reinterpret_cast<uintptr_t>(callback));
    Word(uint32_t(pointer));
    Word(uint32_t(pointer >> 32));
    Int(eventID);
    // Fills the event ID's 8-byte unit, so the command ends on an 8-byte boundary.
    Word(0);
}

void CommandStreamWriter::Raw(uint32_t word)
{
    // The word is still aligned like any other kind.
    Begin(word);
}

void CommandStreamWriter::Pad(size_t bytes)
{
    // Does not align: `Pad(3)` at size 8 leaves 11, and the next command starts at 12.
    m_Bytes.insert(m_Bytes.end(), bytes, 0);
}
