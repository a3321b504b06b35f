// Shader description texts as a shader asset from a downloaded bundle carries them: the first
// byte picks the renderer whose sub-programs are kept (odd: OpenGL ES 3, even: none in
// particular), the rest is the text. Lexes and parses it into a parse tree and frees it. The text
// is handed over as an exact-length copy, so any read past its end is a sanitizer finding; so is
// any crash, leak, or a parser state left on the stack.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/shaders/parser/ParserStateStack.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool InitializeShaderFuzz()
{
    InstallBuiltinShaderNameTables();
    return InitializeFuzzEngine();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeShaderFuzz();
    (void)initialized;
    if (size == 0)
        return 0;
    const int32_t renderer = (data[0] & 1) != 0 ? 11 : 0;
    std::vector<char> text(data + 1, data + size);
    Marliq::DiagnosticList diagnostics;
    Marliq::ParserShader* shader = Marliq::ParseShaderText(text.data(), text.size(), renderer, diagnostics);
    delete shader;
    if (Marliq::StateDepth() != 0)
        std::abort();
    return 0;
}
