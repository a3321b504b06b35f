/*
 * Deletes the subshaders of a parse tree, whose destructors delete their passes.
 */
#include "engine/gfx/shaders/parser/ParserShader.h"

#include "engine/gfx/shaders/parser/ParserSubShader.h"

namespace Marliq
{
ParserShader::~ParserShader()
{
    for (ParserSubShader* subShader : subShaders)
        delete subShader;
}
} // namespace Marliq
