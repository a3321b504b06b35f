/*
 * Runs the shader lexer over complete texts and compares three results with expected values: the
 * tokens joined into one string, the line number at the end, and the diagnostics. A helper points
 * the parse globals at the caller's diagnostic list, starts the lexer, pulls tokens until the end
 * token, then shuts the lexer down and clears the pointer. The lexer keeps its position and
 * keyword mode between calls, so the meaning of a word can depend on what came before it in the
 * same text.
 */
#include "engine/gfx/shaders/parser/ShaderLexer.h"

#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/parser/ParseGlobals.h"
#include "engine/gfx/shaders/parser/ShaderTokens.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace Marliq;

// One token as text: keywords "#<code>", characters "'c'", values "Id(x)", "Str(x)",
// "Br(x)", "Num(x)", and "<kind>=<int value>" for the keyword tokens with values.
std::string DescribeLexed(int token, const LexerValue& value)
{
    std::ostringstream out;
    switch (token)
    {
    case kTokenIdentifier: out << "Id(" << value.stringValue << ")"; break;
    case kTokenQuotedString: out << "Str(" << value.stringValue << ")"; break;
    case kTokenBracketName: out << "Br(" << value.stringValue << ")"; break;
    case kTokenNumber: out << "Num(" << value.floatValue << ")"; break;
    case kTokenCullMode: out << "Cull=" << value.intValue; break;
    case kTokenBlendFactor: out << "Factor=" << value.intValue; break;
    case kTokenBlendOperation: out << "Op=" << value.intValue; break;
    case kTokenCompareFunction: out << "Cmp=" << value.intValue; break;
    case kTokenStencilOperation: out << "StencilOp=" << value.intValue; break;
    case kTokenFogMode: out << "Fog=" << value.intValue; break;
    case kTokenColorMaterialMode: out << "CMat=" << value.intValue; break;
    case kTokenColorMaskBits: out << "Mask=" << value.intValue; break;
    case kTokenChannelTarget: out << "Chan=" << value.intValue; break;
    case kTokenCombinerSource: out << "Src=" << value.intValue; break;
    case kTokenTextureDimension: out << "Dim=" << value.intValue; break;
    case kTokenTexGenMode: out << "TexGen=" << value.intValue; break;
    default:
        // Codes below kTokenFirst are the character itself; from there on they are keywords
        // without a value.
        if (token < kTokenFirst)
            out << "'" << char(token) << "'";
        else
            out << "#" << token;
        break;
    }
    return out.str();
}

struct LexedText
{
    std::string tokens;
    int line = 0;
    DiagnosticList diagnostics;
};

// Fills out in place because the globals hold the address of its diagnostic list while the lexer
// runs. The list is not cleared here, so each text needs a fresh LexedText.
void LexWholeText(const std::string& text, LexedText& out)
{
    GetParseGlobals().diagnostics = &out.diagnostics;
    LexerBegin(text.data(), text.size());
    std::string joined;
    // The bound keeps a lexer that never returns kTokenEnd from hanging the test; texts with more
    // than 1000 tokens would be cut off there.
    for (int guard = 0; guard < 1000; ++guard)
    {
        const int token = Lex();
        if (token == kTokenEnd)
            break;
        if (!joined.empty())
            joined += ' ';
        joined += DescribeLexed(token, LexerTokenValue());
    }
    out.tokens = joined;
    out.line = LexerLine();
    LexerEnd();
    // The list belongs to the caller, so a pointer left here would dangle once that LexedText is
    // gone.
    GetParseGlobals().diagnostics = nullptr;
}

// Builds the same text as the default branch of DescribeLexed, so expected strings follow the
// token codes when these change. It fits only keywords that have no branch of their own there.
std::string TokenCode(int token)
{
    return "#" + std::to_string(token);
}

// The bar after each message makes trailing blanks visible, as in "W1:careful  |".
std::string LexedDiagnostics(const DiagnosticList& list)
{
    std::string text;
    for (const Diagnostic& d : list.GetEntries())
        text += (d.isWarning ? "W" : "E") + std::to_string(d.line) + ":" + d.message + "|";
    return text;
}
} // namespace

TEST(ShaderLexerTest, EdgeCases)
{
    struct Case
    {
        const char* name;
        // A std::string rather than a char pointer, so the NUL case keeps all 8 bytes of its text.
        std::string text;
        std::string tokens;
        // Lines start at 1, and a CR LF or LF CR pair counts once, so the five words of the
        // line-break case end on 5. The break that closes #line is not added to its number, hence
        // 42 for x. The break skipped after ColorMaterial does not count either.
        int line;
        std::string diagnostics;
    };
    const std::string subShader = TokenCode(kTokenSubShader);
    const std::string setTexture = TokenCode(kTokenSetTexture);
    const std::string colorMask = TokenCode(kTokenColorMask);
    const std::string combine = TokenCode(kTokenCombine);
    // Many rows pin down how a keyword changes the reading of later words. Inside Stencil { } the
    // word Zero is StencilOp=1, after the closing brace it is Factor=0. ZTest takes one compare
    // function: Off leaves the mode on, the first Less gives Cmp=2 and the second is a plain
    // identifier. In a combiner, Previous and Alpha one blank apart make Src=4, but two blanks
    // apart give Src=0 and Id(Alpha).
    const Case cases[] = {
        {"keyword in any case", "SubShader subshader SUBSHADER sUbShAdEr", subShader + " " + subShader + " " +
                                                                            subShader + " " + subShader, 1, ""},
        {"keyword then letter", "SubShaders Shader2", "Id(SubShaders) Id(Shader2)", 1, ""},
        {"numbers", "-.5 5. .25 -3 +5 - 1 2e3", "Num(-0.5) Num(5) Num(0.25) Num(-3) '+' Num(5) '-' Num(1) Num(2) Id(e3)",
         1, ""},
        {"2D followed by letters", "2Dfoo", "Dim=2 Id(foo)", 1, ""},
        {"quoted string with backslash", "\"a\\\" b", "Str(a\\) Id(b)", 1, ""},
        {"quoted string over three lines", "\"a\nb\nc\" x", "Str(a\nb\nc) Id(x)", 3, ""},
        {"unclosed quote", "\"abc", "'\"' Id(abc)", 1, ""},
        {"bracket names", "[_Color] [Toggle(A, B.5)] [ x] [1a] []",
         "Br(_Color) Br(Toggle(A, B.5)) '[' Id(x) ']' '[' Num(1) Id(a) ']' '[' ']'", 1, ""},
        {"nested comments", "/* a /* b */ c */Shader", TokenCode(kTokenShader), 1, ""},
        {"unclosed comment", "Pass /* a\n", TokenCode(kTokenPass), 2,
         "E2:Parse error: Block comment not closed (EOF in comment)|"},
        {"line comment", "Pass // Shader\nLOD", TokenCode(kTokenPass) + " " + TokenCode(kTokenLOD), 2, ""},
        {"line breaks", "a\r\nb\n\rc\rd\ne", "Id(a) Id(b) Id(c) Id(d) Id(e)", 5, ""},
        {"#line", "#line 42\nx", "Id(x)", 42, ""},
        {"#line with blanks", "#line 4 2\nx", "Id(x)", 42, ""},
        {"#line at the end", "#line 42", "", 1, "E1:Parse error: EOF in #LINE directive|"},
        {"#lines is a word", "#lines", "Id(#lines)", 1, ""},
        {"#warning keeps trailing blanks", "#warning  careful  \nx", "Id(x)", 1, "W1:careful  |"},
        {"#error", "#error bad\nx", "Id(x)", 1, "E1:bad|"},
        {"#error not terminated", "#error\nx", "", 1, "E1:Parse error: #error not terminated|"},
        {"#warning at the end", "#warning text", "", 1, "E1:Parse error: #warning not terminated|"},
        {"combiner sources", "SetTexture [_T] { Combine Previous  Alpha Previous Alpha texture * primary Double }",
         setTexture + " Br(_T) '{' " + combine + " Src=0 Id(Alpha) Src=4 Src=1 '*' Src=3 " + TokenCode(kTokenDouble) +
             " '}'",
         1, ""},
        {"texture mode ends at brace", "SetTexture [_T] { } Color", setTexture + " Br(_T) '{' '}' " +
                                                                     TokenCode(kTokenColor),
         1, ""},
        {"colour masks", "ColorMask GRAB ColorMask rgb ColorMask 0 ColorMask RGBx ColorMask 3",
         colorMask + " Mask=15 " + colorMask + " Mask=14 " + colorMask + " Mask=0 " + colorMask + " Id(RGBx) " +
             colorMask + " Num(3)",
         1, ""},
        {"colour material skips everything", "ColorMaterial \n Emission ZWrite",
         TokenCode(kTokenColorMaterial) + " CMat=1 " + TokenCode(kTokenZWrite), 1, ""},
        {"colour material ambient", "ColorMaterial AmbientAndDiffuse", TokenCode(kTokenColorMaterial) + " CMat=2", 1,
         ""},
        {"fog mode off", "Fog { Mode Off } Off", TokenCode(kTokenFog) + " '{' " + TokenCode(kTokenMode) + " Fog=0 '}' " +
                                                    TokenCode(kTokenOff),
         1, ""},
        {"compare mode stays after Off", "ZTest Off Less Less",
         TokenCode(kTokenZTest) + " " + TokenCode(kTokenOff) + " Cmp=2 Id(Less)", 1, ""},
        {"stencil mode", "Stencil { Ref 2 Pass Replace Comp Always Zero } Zero",
         TokenCode(kTokenStencil) + " '{' " + TokenCode(kTokenRef) + " Num(2) " + TokenCode(kTokenStencilPass) + " StencilOp=2 " +
             TokenCode(kTokenComp) + " Cmp=8 StencilOp=1 '}' Factor=0",
         1, ""},
        {"channel colour", "Bind \"Color\", Color Color", TokenCode(kTokenBind) + " Str(Color) ',' Chan=1 " +
                                                               TokenCode(kTokenColor),
         1, ""},
        {"texture-mode bind enters no channel mode", "SetTexture Bind \"v\" Vertex",
         setTexture + " " + TokenCode(kTokenBind) + " Str(v) Id(Vertex)", 1, ""},
        {"NUL ends the tokens", std::string("Pass\0LOD", 8), TokenCode(kTokenPass), 1, ""},
    };
    for (const Case& c : cases)
    {
        LexedText lexed;
        LexWholeText(c.text, lexed);
        EXPECT_EQ(lexed.tokens, c.tokens) << c.name;
        EXPECT_EQ(lexed.line, c.line) << c.name;
        EXPECT_EQ(LexedDiagnostics(lexed.diagnostics), c.diagnostics) << c.name;
    }
}

TEST(ShaderLexerTest, LongLineDirectiveAndDeepCommentsStayInsideTheText)
{
    // 300 digits: 255 are read, the 256th character ends the directive, the rest are numbers.
    LexedText lexed;
    LexWholeText("#line " + std::string(300, '9') + "\nx", lexed);
    EXPECT_EQ(lexed.line, 1073741823 + 1); // held at its bound, then the line break
    // 300 - 256 = 44 digits are left to lex as numbers. Searching backwards from position 0 is a
    // prefix check, so their value is left open.
    EXPECT_EQ(lexed.tokens.rfind("Num(", 0), 0u);

    LexedText comments;
    std::string deep;
    // Opens 100000 comment levels and closes none; a lexer that used a stack frame per level could
    // run out of stack.
    for (int i = 0; i < 100000; ++i)
        deep += "/*";
    LexWholeText(deep, comments);
    EXPECT_EQ(comments.tokens, "");
    // One error for the whole text, not one per open level.
    EXPECT_EQ(LexedDiagnostics(comments.diagnostics), "E1:Parse error: Block comment not closed (EOF in comment)|");
}
