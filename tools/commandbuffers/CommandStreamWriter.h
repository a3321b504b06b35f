// `CommandStreamWriter`: writes rendering command streams in the byte encoding the command-buffer
// replay reads (engine/gfx/effects/CommandBuffer.h): each command at the next 4-byte boundary, a
// uint32 kind, then its little-endian 32-bit arguments. Tests, fuzz seeds and benchmarks write
// their streams with it; it does not check what it is given, so malformed streams can be made on
// purpose (`Raw`, `Pad`, `Truncate`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CommandStreamWriter
{
public:
    // (texture instance ID, built-in type, temporary name ID).
    struct Target
    {
        int32_t textureID = 0;
        int32_t builtinType = 0;
        int32_t nameID = -1;
    };
    static Target Texture(int32_t textureID) { return Target{textureID, 0, -1}; }
    static Target Builtin(int32_t type) { return Target{0, type, -1}; }
    static Target Temporary(int32_t nameID) { return Target{0, 0, nameID}; }

    // One per-draw property: name, shape, offset of its first value (in words).
    struct Property
    {
        int32_t nameID;
        uint8_t rows;
        uint8_t columns;
        uint8_t textureDimension;
        int32_t arraySize;
        int32_t valueOffset;
    };

    void DrawRenderer(int32_t rendererID, int32_t materialID, int16_t subMesh, int16_t pass);
    // The property data follows only when both lists are non-empty; `descriptorCount` and
    // `valueCount` are written as given (they may disagree with the lists).
    void DrawMesh(const float matrix[16], int32_t meshID, int32_t materialID, int16_t subMesh, int16_t pass,
                  const std::vector<Property>& properties = {}, const std::vector<float>& values = {});
    void DrawMeshCounts(const float matrix[16], int32_t meshID, int32_t materialID, int16_t subMesh, int16_t pass,
                        uint32_t descriptorCount, uint32_t valueCount);
    void DrawProcedural(const float matrix[16], int32_t materialID, int32_t pass, int32_t topology,
                        int32_t vertexCount, int32_t instanceCount);
    void SetRenderTarget(const Target& target, int32_t mip = 0, int32_t face = -1);
    // `count` is written as given; up to 8 colour targets are stored, the rest zero.
    void SetRenderTargets(int32_t count, const std::vector<Target>& colors, const Target& depth, int32_t mip = 0,
                          int32_t face = -1);
    void Blit(const Target& source, const Target& destination, int32_t materialID = 0, int16_t pass = -1);
    void ClearRenderTarget(const float color[4], uint32_t flags, float depth, uint32_t stencil);
    void GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t colorFormat = 7,
                        int32_t depthFormat = 0, int32_t filterMode = 1, int32_t readWrite = 0,
                        int32_t antiAliasing = 1);
    void ReleaseTemporaryRT(int32_t nameID);
    void SetGlobalFloat(int32_t nameID, float value);
    void SetGlobalVector(int32_t nameID, const float value[4]);
    void SetGlobalMatrix(int32_t nameID, const float value[16]);
    void SetGlobalTexture(int32_t nameID, const Target& texture);
    void IssuePluginEvent(void (*callback)(int), int32_t eventID);

    // A bare kind with no arguments (an unknown kind, or a command cut short).
    void Raw(uint32_t word);
    void Pad(size_t bytes);
    void Truncate(size_t size) { m_Bytes.resize(size); }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

private:
    void Begin(uint32_t kind);
    void Word(uint32_t value);
    void Int(int32_t value) { Word(uint32_t(value)); }
    void Float(float value);
    void Shorts(int16_t first, int16_t second);
    void Floats(const float* values, int count);
    void TargetTriple(const Target& target);
    void AlignTo(size_t alignment);

    std::vector<uint8_t> m_Bytes;
};
