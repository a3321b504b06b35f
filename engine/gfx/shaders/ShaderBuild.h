// The build of runtime shaders from shader texts: `Marliq::ParseAndBuildShader` parses a text
// and turns the parse tree into a `Marliq::RuntimeShader`: the shader's usable subshaders with
// their passes, render states and programs, the default property values, then the fallback
// shader's subshaders; subshaders and passes this device cannot run are left out. Other shaders
// named by "Fallback" and "UsePass" are found through the shader name lookup (RuntimeShader.h).
//
// A text with errors gives no runtime shader; a shader left without subshaders gives none with
// a warning (unless it says "Fallback" "Off"). Diagnostics go to the given list. Main thread
// only, one build at a time (the parse state is process-wide).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Marliq
{
class DiagnosticList;
class Pass;
class PropertySheet;
class RuntimeShader;
class SubShader;
class ParserBasePass;
class ParserGrabPass;
class ParserPass;
struct ParserShader;
struct ParserSubShader;

// The runtime shader (owned by the caller), or null; `parsedOut` receives the parse tree (owned
// by the caller, null when the text was not accepted).
RuntimeShader* ParseAndBuildShader(const char* text, size_t length, ParserShader*& parsedOut,
                                   DiagnosticList& diagnostics, int32_t renderer);
// Never null.
RuntimeShader* BuildRuntimeShader(const ParserShader& parsed, DiagnosticList& diagnostics);
// Null when a use-pass of it resolves to no pass.
SubShader* BuildSubShader(const ParserSubShader& parsed, DiagnosticList& diagnostics);
// Null for a deferred pass on a device without deferred shading.
Pass* BuildPass(const ParserPass& parsed);
Pass* BuildGrabPass(const ParserGrabPass& parsed);
// The default sheet of the declared properties (one reference, the caller's).
PropertySheet* BuildDefaultPropertySheet(const ParserShader& parsed);
} // namespace Marliq
