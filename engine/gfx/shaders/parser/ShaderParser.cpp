/*
 * Drives one parse: fills the shared parse globals and the state stack, runs lexer and grammar
 * over the text, then undoes the set-up whether or not the text was accepted. The grammar finds
 * its tree, diagnostics and program slots through those globals. The current shader name is the
 * one piece of state left set afterwards.
 */
#include "engine/gfx/shaders/parser/ShaderParser.h"

#include "engine/gfx/shaders/parser/ParseGlobals.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/shaders/parser/ParserState.h"
#include "engine/gfx/shaders/parser/ParserStateStack.h"
#include "engine/gfx/shaders/parser/ParserSubProgram.h"
#include "engine/gfx/shaders/parser/ShaderGrammar.h"
#include "engine/gfx/shaders/parser/ShaderLexer.h"

namespace Marliq
{
namespace
{
std::string& CurrentShaderName()
{
    // Never deleted, so references to the name stay valid even during static destruction.
    static std::string* name = new std::string();
    return *name;
}
} // namespace

ParseGlobals& GetParseGlobals()
{
    static ParseGlobals globals;
    return globals;
}

void ClearProgramSlots()
{
    for (ParserProgram*& slot : GetParseGlobals().programSlots)
    {
        delete slot;
        slot = nullptr;
    }
}

const std::string& GetCurrentShaderName()
{
    return CurrentShaderName();
}

void SetCurrentShaderName(const std::string& name)
{
    CurrentShaderName() = name;
}

ParserShader* ParseShaderText(const char* text, size_t length, int32_t renderer, DiagnosticList& diagnostics)
{
    if (text == nullptr)
        length = 0;
    if (length >= 3 && (unsigned char)text[0] == 0xEF && (unsigned char)text[1] == 0xBB &&
        (unsigned char)text[2] == 0xBF)
    {
        text += 3;
        length -= 3;
    }
    ParseGlobals& globals = GetParseGlobals();
    globals.renderer = renderer;

    ParserState shaderLevel;
    shaderLevel.SetShaderDefaults();
    std::string& name = CurrentShaderName();
    name.clear();
    name.reserve(99);
    PushState(&shaderLevel);
    globals.diagnostics = &diagnostics;
    ParserShader* shader = new ParserShader();
    globals.shader = shader;
    ClearProgramSlots();
    globals.skipSubProgram = false;

    LexerBegin(text, length);
    const int32_t result = ParseTokens();
    LexerEnd();

    globals.shader = nullptr;
    globals.diagnostics = nullptr;
    globals.skipSubProgram = false;
    ClearProgramSlots();
    name.shrink_to_fit();

    // A rejected text can leave nested states on the stack. Those are destroyed, while the bottom
    // one is the local `shaderLevel` and may only be popped.
    while (StateDepth() >= 2)
        PopAndDestroyState();
    PopState();
    ClearStates();

    if (result != 0)
    {
        delete shader;
        return nullptr;
    }
    return shader;
}
} // namespace Marliq
