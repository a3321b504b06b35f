// The process-wide state of one parse, shared by the parse driver, the lexer and the grammar: the
// tree being filled, the diagnostics list, the renderer whose sub-programs are kept, the current
// pass's six program slots and the skip flag of the sub-program being read. The current shader
// name outlives the parse (see ShaderParser.h). Main thread, one parse at a time.
#pragma once

#include "engine/gfx/shaders/parser/ParserPass.h"

#include <cstdint>

namespace Marliq
{
struct ParserShader;
class DiagnosticList;

struct ParseGlobals
{
    ParserShader* shader = nullptr;
    DiagnosticList* diagnostics = nullptr;
    int32_t renderer = 0;
    ParserProgram* programSlots[ParserBasePass::kProgramSlotCount] = {};
    bool skipSubProgram = false;
};

ParseGlobals& GetParseGlobals();
// Deletes the program lists left in the slots and empties them.
void ClearProgramSlots();
} // namespace Marliq
