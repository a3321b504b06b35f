// The lexer of the shader description language: a longest-match scanner with nine modes (main,
// texture, fog, colour-material, stencil, texture-coordinate generation, channel, compare,
// colour-mask). Keywords match without regard to ASCII letter case and win ties against value
// tokens; many carry a numeric value. It counts lines, skips nested block comments and handles
// the "#line", "#warning" and "#error" directives.
//
// The input is a private copy of the text with two NUL bytes appended; scanning never reads past
// them. String values stay valid until `LexerEnd`. Process-wide state: one text at a time, main
// thread.
#pragma once

#include <cstddef>

namespace Marliq
{
union LexerValue
{
    int intValue;
    float floatValue;
    const char* stringValue;
};

enum LexerMode : int
{
    kLexMain = 0,
    kLexTexture,
    kLexFog,
    kLexColorMaterial,
    kLexStencil,
    kLexTexGen,
    kLexChannel,
    kLexCompare,
    kLexColorMask,
    kLexModeCount,
};

void LexerBegin(const char* text, size_t length);
// The next token code (see ShaderTokens.h); its value is in `LexerTokenValue()`.
int Lex();
void LexerEnd();

const LexerValue& LexerTokenValue();
int LexerLine();
LexerMode LexerCurrentMode();

// Adds "Parse error: " + message at the current line, as an error, to the parse's diagnostics.
void ReportParseError(const char* message);
} // namespace Marliq
