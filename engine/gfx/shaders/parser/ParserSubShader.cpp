/*
 * Deletes the passes that a parsed subshader holds, through their base class.
 */
#include "engine/gfx/shaders/parser/ParserSubShader.h"

#include "engine/gfx/shaders/parser/ParserPass.h"

namespace Marliq
{
ParserSubShader::~ParserSubShader()
{
    for (ParserBasePass* pass : passes)
        delete pass;
}
} // namespace Marliq
