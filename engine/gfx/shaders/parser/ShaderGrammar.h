// The grammar of the shader description language: `Marliq::ParseTokens` pulls tokens from the
// lexer and fills the parse globals' `Marliq::ParserShader`. Render state lives on the parser
// state stack, one record per open level (shader, Category, SubShader, Pass), each starting as a
// copy of the enclosing level's. The first token that fits no production ends the parse with
// "syntax error"; nesting beyond the bounded parser stack ends it with "memory exhausted". Both are
// reported through `ReportParseError`. The parse never recurses on the C stack for nesting.
//
// Expects the driver to have set the parse globals and pushed the shader-level state. Main
// thread, one parse at a time.
#pragma once

#include <cstdint>

namespace Marliq
{
// 0 when the text was accepted, 1 after a syntax error, 2 when the parser stack overflowed.
int32_t ParseTokens();

// The bound of the parser stack, in entries.
constexpr int32_t kMaxParserStackEntries = 10000;
} // namespace Marliq
