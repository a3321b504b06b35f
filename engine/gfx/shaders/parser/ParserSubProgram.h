// `Marliq::ParserSubProgram`: one kept sub-program of a parsed "Program" block: its program text,
// vertex channel bindings, keyword set and the parameter, texture, buffer and constant-buffer
// bindings written in its body. `Marliq::ParserProgram` is the list of sub-programs of one
// program kind and owns them. Built by the grammar, then read by the program build; main thread.
#pragma once

#include "engine/gfx/shaders/ShaderKeywordSet.h"
#include "engine/gfx/shaders/parser/ParserChannelBindings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Marliq
{
struct ParserVectorParameter
{
    std::string name;
    int32_t type = 0; // 0 float, 1 integer, 2 boolean, 3 half, 4 short
    int32_t index = 0;
    int32_t dimension = 0;
};

struct ParserMatrixParameter
{
    std::string name;
    int32_t type = 0; // 0 float, 3 half
    int32_t index = 0;
    int32_t rows = 0;
};

struct ParserTextureBinding
{
    std::string name;
    int32_t textureIndex = 0;
    int32_t samplerIndex = 0;
    int32_t dimension = 0;
};

struct ParserNamedIndex
{
    std::string name;
    int32_t index = 0;
};

struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserMatrixParameter> matrices;
    std::vector<ParserVectorParameter> vectors;
    int32_t size = 0;
};

struct ParserSubProgram
{
    std::string programText;
    ParserChannelBindings channels;
    ShaderKeywordSet keywords;
    std::vector<ParserVectorParameter> vectors;
    std::vector<ParserMatrixParameter> matrices;
    std::vector<ParserTextureBinding> textures;
    std::vector<ParserNamedIndex> buffers;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserNamedIndex> constantBufferBindings;

    ParserSubProgram();

    // The keyword set := the bits of `ShaderKeywords::Create` of each name.
    static void SetKeywords(ParserSubProgram& sub, const std::vector<std::string>& names);
    // Appends a constant buffer; parameters added afterwards go into the last one.
    static void AddConstantBuffer(ParserSubProgram& sub, const std::string& name, int32_t size);
    static void AddConstantBufferBinding(ParserSubProgram& sub, const std::string& name, int32_t index);
    static void AddVectorParameter(ParserSubProgram& sub, int32_t type, int32_t index, int32_t dimension,
                                   const std::string& name);
    static void AddMatrixParameter(ParserSubProgram& sub, int32_t type, int32_t index, const std::string& name,
                                   int32_t rows);
    static void AddTextureBinding(ParserSubProgram& sub, int32_t textureIndex, const std::string& name,
                                  int32_t dimension, int32_t samplerIndex);
};

struct ParserProgram
{
    std::vector<ParserSubProgram*> subPrograms;

    ParserProgram() = default;
    ParserProgram(const ParserProgram&) = delete;
    ParserProgram& operator=(const ParserProgram&) = delete;
    ~ParserProgram();
};

// True when a named sub-program is not for the given renderer (the device's platform words).
// Defined with the program build.
bool SkipSubProgramForPlatform(int32_t renderer, const char* platformName);
} // namespace Marliq
