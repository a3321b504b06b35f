/*
 * Collects what the body of one sub-program declares. The static functions append to the lists of
 * the given record, except SetKeywords, which replaces the set. Vector and matrix parameters
 * depend on the order of calls, because they go to the constant buffer added last. ParserProgram
 * deletes the sub-programs in its list.
 */
#include "engine/gfx/shaders/parser/ParserSubProgram.h"

#include "engine/gfx/shaders/ShaderKeywords.h"

namespace Marliq
{
ParserSubProgram::ParserSubProgram()
{
    // The sizes save reallocations for small programs and are no limits.
    vectors.reserve(8);
    matrices.reserve(4);
    textures.reserve(4);
}

void ParserSubProgram::SetKeywords(ParserSubProgram& sub, const std::vector<std::string>& names)
{
    // Clearing first means a second call does not merge with the first.
    sub.keywords.Clear();
    for (const std::string& name : names)
        sub.keywords.Enable(ShaderKeywords::Create(name.c_str()));
}

void ParserSubProgram::AddConstantBuffer(ParserSubProgram& sub, const std::string& name, int32_t size)
{
    ParserConstantBuffer buffer;
    buffer.name = name;
    buffer.size = size;
    sub.constantBuffers.push_back(std::move(buffer));
}

void ParserSubProgram::AddConstantBufferBinding(ParserSubProgram& sub, const std::string& name, int32_t index)
{
    sub.constantBufferBindings.push_back(ParserNamedIndex{name, index});
}

void ParserSubProgram::AddVectorParameter(ParserSubProgram& sub, int32_t type, int32_t index, int32_t dimension,
                                          const std::string& name)
{
    ParserVectorParameter parameter{name, type, index, dimension};
    // Parameters added before the first buffer stay in the sub-program's own list; after buffers A
    // and B are added, they go to B, and A gets no more.
    if (sub.constantBuffers.empty())
        sub.vectors.push_back(std::move(parameter));
    else
        sub.constantBuffers.back().vectors.push_back(std::move(parameter));
}

void ParserSubProgram::AddMatrixParameter(ParserSubProgram& sub, int32_t type, int32_t index,
                                          const std::string& name, int32_t rows)
{
    ParserMatrixParameter parameter{name, type, index, rows};
    if (sub.constantBuffers.empty())
        sub.matrices.push_back(std::move(parameter));
    else
        sub.constantBuffers.back().matrices.push_back(std::move(parameter));
}

void ParserSubProgram::AddTextureBinding(ParserSubProgram& sub, int32_t textureIndex, const std::string& name,
                                         int32_t dimension, int32_t samplerIndex)
{
    sub.textures.push_back(ParserTextureBinding{name, textureIndex, samplerIndex, dimension});
}

ParserProgram::~ParserProgram()
{
    for (ParserSubProgram* sub : subPrograms)
        delete sub;
}
} // namespace Marliq
