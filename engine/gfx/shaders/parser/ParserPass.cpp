/*
 * Destroys parsed passes; a normal pass deletes the program lists in its six slots, empty slots
 * being null.
 */
#include "engine/gfx/shaders/parser/ParserPass.h"

#include "engine/gfx/shaders/parser/ParserSubProgram.h"

namespace Marliq
{
ParserBasePass::~ParserBasePass() = default;

ParserPass::ParserPass() : ParserBasePass(kNormal) {}

ParserPass::~ParserPass()
{
    for (ParserProgram*& program : programs)
    {
        delete program;
        program = nullptr;
    }
}
} // namespace Marliq
