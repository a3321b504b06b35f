// The parse driver of the shader description language: `Marliq::ParseShaderText` lexes and parses
// one text (a leading UTF-8 byte-order mark is skipped) into a new parse tree, recording errors
// and warnings in the given list, and keeps only the named sub-programs the renderer's platform
// test accepts. It answers null when the text was not accepted (a syntax error, "memory
// exhausted"); lexer and grammar diagnostics alone do not make it fail (the caller checks
// `DiagnosticList::HasErrors`). The caller owns and deletes the tree.
//
// Uses process-wide parse state: one parse at a time, main thread. The current shader name stays
// set to the parsed name after the call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Marliq
{
struct ParserShader;
class DiagnosticList;

ParserShader* ParseShaderText(const char* text, size_t length, int32_t renderer, DiagnosticList& diagnostics);

// The name of the shader last parsed (or set by a build for its messages).
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);
} // namespace Marliq
