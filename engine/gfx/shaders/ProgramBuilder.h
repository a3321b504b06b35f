// The build step from parsed program lists to runtime programs: `Marliq::BuildProgram` turns the
// sub-programs parsed for one program kind of a pass into a `Marliq::Program` of variants, leaving
// out variants this device cannot run (another device's snippet kind, or native shadow-map
// variants without native shadow maps). The platform test that keeps the parse from collecting
// other devices' sub-programs is `Marliq::SkipSubProgramForPlatform` (declared with the parser's
// sub-program records). Main thread only.
#pragma once

#include <cstdint>

class GpuProgramParameters;
struct ShaderParameterNameSet;

namespace Marliq
{
class Program;
class SubProgram;
struct ParserProgram;
struct ParserSubProgram;
struct ParserConstantBuffer;

// A new program (one reference, the caller's) of `kind` with the usable variants of `parsed`;
// the first variant's GPU program is made at once.
Program* BuildProgram(const ParserProgram& parsed, int kind, int32_t gpuProgramID, ShaderParameterNameSet* passUsage);
// A new variant with the parsed text, keywords, channel bindings and parameters.
SubProgram* BuildSubProgram(const ParserSubProgram& parsed, ShaderParameterNameSet* passUsage);
} // namespace Marliq
