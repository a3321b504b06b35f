// `GpuProgramParameters`: the table of everything a compiled GPU program reads besides vertex
// data (value parameters, textures, buffers, constant buffers, built-in instance matrix
// bindings), each named by a shader property name id. The shader loader and the OpenGL uniform
// discovery fill it while a program is created; before a draw `WriteParameterValues` turns it
// into a flat values buffer of exactly `GetValuesSize` bytes, asking a property source for every
// value. Owned by `CreateGpuProgramOutput`, then by the shader's sub-program. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Containers/SortedIntSet.h"
#include "engine/gfx/device/GfxDevice.h"

#include <cstdint>
#include <vector>

// A texture binding as the device receives it (12 bytes).
struct GfxTextureBinding
{
    int32_t textureUnit;
    int32_t samplerIndex;
    TextureID textureID;
};

// The parameter names a set of programs reads and the value bytes they take (built-in names are
// not counted).
struct ShaderParameterNameSet
{
    SortedIntSet names;
    int32_t byteTotal = 0;
};

// Where each written value came from and where it sits, so it can be patched later.
struct GpuProgramPatchRecord
{
    int32_t sourceIndex;
    int32_t nameWord;
    int64_t byteOffset; // of the value's entry from the start of the values buffer
    int32_t index;
    int32_t samplerIndex;
};

struct GpuProgramPatchList
{
    DynamicArray<GpuProgramPatchRecord> floats;
    DynamicArray<GpuProgramPatchRecord> vectors;
    DynamicArray<GpuProgramPatchRecord> matrices;
    DynamicArray<GpuProgramPatchRecord> textures;
    DynamicArray<GpuProgramPatchRecord> buffers;

    void Clear();
};

// The current values of parameters (the material's and the renderer's properties). Every query
// answers the source kind (1 to 4; 4 means the value is missing and a default was given) and the
// index of the value in its source.
class GpuProgramPropertySource
{
public:
    virtual int GetFloat(int32_t nameID, float& value, int32_t& sourceIndex) = 0;
    virtual int GetVector(int32_t nameID, float value[4], int32_t& sourceIndex) = 0;
    virtual int GetMatrix(int32_t nameID, float value[16], int32_t& sourceIndex) = 0;
    virtual int GetTexture(int32_t nameID, int32_t dimension, TextureID& texture, int32_t& sourceIndex) = 0;
    virtual int GetBuffer(int32_t nameID, int32_t& value, int32_t& sourceIndex) = 0;

protected:
    ~GpuProgramPropertySource() = default;
};

class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        int32_t nameID;
        int32_t index;
        int32_t arraySize;
        int32_t type;
        uint8_t rows;
        uint8_t columns;
        bool isMatrix;
    };
    struct TextureParameter
    {
        int32_t nameID;
        int32_t index;
        int32_t samplerIndex;
        int32_t dimension;
    };
    struct BufferParameter
    {
        int32_t nameID;
        int32_t index;
        int32_t valueA;
        int32_t valueB;
    };
    struct ConstantBuffer
    {
        int32_t nameID;
        DynamicArray<ValueParameter> values;
        int32_t size;
        // The slot the program reads the buffer from; -1 when the program text names none.
        int32_t bindIndex = -1;
    };

    static constexpr uint32_t kNotInConstantBuffer = 0xFFFF;

    GpuProgramParameters();

    // Appends a vector or float parameter (16 value bytes) to the program (constantBuffer < 0)
    // or to that constant buffer.
    void AddValueParameter(int index, int type, int columns, const char* name, int constantBuffer,
                           ShaderParameterNameSet* nameSet);
    // Appends a matrix parameter (68 value bytes), or only binds a built-in instance matrix.
    void AddMatrixParameter(int index, int type, const char* name, int rows, int columns, int constantBuffer,
                            ShaderParameterNameSet* nameSet);
    void AddTextureParameter(int index, int samplerIndex, const char* name, int dimension,
                             ShaderParameterNameSet* nameSet);
    // On an OpenGL renderer the buffer table is indexed by binding index; elsewhere appended.
    void AddBufferParameter(int index, const char* name, ShaderParameterNameSet* nameSet, int valueA, int valueB);
    // Adds an empty constant buffer read from slot `bindIndex` (-1: none named); its index.
    int AddConstantBuffer(const char* name, int size, int bindIndex = -1);

    // Rebuilds the name index after changes.
    void PrepareParameters();
    // The value parameter with the id (the first in the name index), and its constant buffer
    // (-1 for none); null when absent.
    const ValueParameter* FindParameter(int32_t nameID, int* outConstantBuffer = nullptr);
    const TextureParameter* FindTextureParameter(int32_t nameID, int32_t dimension) const;

    // Writes the values buffer at `buffer` (layout of the value sizes) and returns its end.
    uint8_t* WriteParameterValues(GpuProgramPropertySource& source, uint8_t* buffer, const uint8_t* bufferStart,
                                  GpuProgramPatchList* patchList, bool* outMissingTexture);

    int32_t GetValuesSize() const { return m_ValuesSize; }
    int32_t GetStatus() const { return m_Status; }
    const DynamicArray<ValueParameter>& GetValueParameters() const { return m_ValueParams; }
    const DynamicArray<uint64_t>& GetNameIndex() const { return m_NameIndex; }
    const std::vector<TextureParameter>& GetTextureParameters() const { return m_TextureParams; }
    const DynamicArray<BufferParameter>& GetBufferParameters() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinMatrixBinding* GetBuiltinMatrixBindings() const { return m_BuiltinBindings; }
    BuiltinMatrixBinding* GetBuiltinMatrixBindings() { return m_BuiltinBindings; }

private:
    DynamicArray<ValueParameter>* TargetArray(int constantBuffer);
    void Changed(int32_t bytes, int32_t nameID, ShaderParameterNameSet* nameSet);

    DynamicArray<ValueParameter> m_ValueParams;
    DynamicArray<uint64_t> m_NameIndex;
    std::vector<TextureParameter> m_TextureParams;
    DynamicArray<BufferParameter> m_BufferParams;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinMatrixBinding m_BuiltinBindings[kBuiltinInstanceMatrixCount];
    int32_t m_ValuesSize = 0;
    int32_t m_Status = 0;
};

// Hands the program's texture bindings at `values` to the device; the end of those bindings.
const GfxTextureBinding* BindTextureValues(const GfxTextureBinding* values, GfxDevice& device, ShaderStage stage,
                                           const GpuProgramParameters& params);

// Whether a uniform is an array: its name ends in "[0]" (also reported in outEndsWithIndex) or
// its array size is above 1.
bool IsArrayUniformName(const char* name, int length, int arraySize, bool& outEndsWithIndex);
