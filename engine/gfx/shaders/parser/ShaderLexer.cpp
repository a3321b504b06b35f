/*
 * Splits shader text into tokens: the parser calls `LexerBegin` once with the text, `Lex`
 * repeatedly for tokens, and `LexerEnd` when done. All progress lives in the single file-level
 * `s_Lexer`, so only one text can be read at a time. A current mode decides which rows of the
 * keyword table count; keywords themselves switch it, so the same word can give different tokens
 * in different blocks. `Lex` loops over `LexOne`, which takes the longest match at the position,
 * or over `LexColorMaterial` in that one mode. Strings handed out with tokens are owned by the
 * lexer and die at the next `LexerBegin` or `LexerEnd`.
 */
#include "engine/gfx/shaders/parser/ShaderLexer.h"

#include "engine/core/Utilities/StringUtilities.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/parser/ParseGlobals.h"
#include "engine/gfx/shaders/parser/ShaderTokens.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace Marliq
{
namespace
{
// Each lexer mode becomes one bit, so a keyword row can name several modes in one mask.
// `FindKeyword` tests the mask with the same shift, 1u << mode.
constexpr unsigned kMain = 1u << kLexMain;
constexpr unsigned kTexture = 1u << kLexTexture;
constexpr unsigned kFog = 1u << kLexFog;
constexpr unsigned kStencil = 1u << kLexStencil;
constexpr unsigned kTexGen = 1u << kLexTexGen;
constexpr unsigned kChannel = 1u << kLexChannel;
constexpr unsigned kCompare = 1u << kLexCompare;
constexpr unsigned kColorMask = 1u << kLexColorMask;
// These modes accept the main keywords as well as their own. Texture, fog and stencil are left
// out, so there a main keyword is known only if its row adds that mode. That is how "Pass" inside
// a stencil block gives `kTokenStencilPass` and not `kTokenPass`.
constexpr unsigned kInclusive = kTexGen | kChannel | kCompare | kColorMask;
constexpr unsigned kMainAndInclusive = kMain | kInclusive;
constexpr unsigned kMainAndTexture = kMain | kTexture;
// Marks a row that leaves the mode as it is. It is negative so that it cannot be taken for a mode,
// as modes are used as shift counts.
constexpr int kKeep = -1;
// This is 2^30 - 1, about half the range of a 32-bit int, which leaves the line counter over a
// billion further increments.
constexpr long long kMaxLineNumber = 1073741823;

// One row of the keyword table. A word may have several rows as long as their mode masks do not
// overlap; where two rows shared a mode, the earlier one would win.
struct Keyword
{
    // Compared without regard to case, so the capitals here are only for reading.
    const char* text;
    int token;
    // Reaches the parser as the token value's `intValue` and tells apart words that share a token:
    // "Less" and "Equal" both give `kTokenCompareFunction`, with 2 and 3.
    int value;
    unsigned modes;
    // The mode for the text after this keyword, or `kKeep`.
    int nextMode;
};

// Every keyword with the modes it exists in and the mode it switches to.
const Keyword kKeywords[] = {
    // Structure.
    {"Shader", kTokenShader, 0, kMainAndInclusive, kKeep},
    {"Properties", kTokenProperties, 0, kMainAndInclusive, kKeep},
    {"SubShader", kTokenSubShader, 0, kMainAndInclusive, kKeep},
    {"Category", kTokenCategory, 0, kMainAndInclusive, kKeep},
    {"Pass", kTokenPass, 0, kMainAndInclusive, kLexMain},
    {"UsePass", kTokenUsePass, 0, kMainAndInclusive, kLexMain},
    {"GrabPass", kTokenGrabPass, 0, kMainAndInclusive, kLexMain},
    {"Fallback", kTokenFallback, 0, kMainAndInclusive, kKeep},
    {"Dependency", kTokenDependency, 0, kMainAndInclusive, kKeep},
    {"CustomEditor", kTokenCustomEditor, 0, kMainAndInclusive, kKeep},
    {"Tags", kTokenTags, 0, kMainAndInclusive, kKeep},
    {"LOD", kTokenLOD, 0, kMainAndInclusive, kKeep},
    {"Name", kTokenName, 0, kMainAndInclusive, kKeep},
    {"Program", kTokenProgram, 0, kMainAndInclusive, kLexMain},
    {"SubProgram", kTokenSubProgram, 0, kMainAndInclusive, kLexMain},
    {"GpuProgramID", kTokenGpuProgramID, 0, kMainAndInclusive, kKeep},
    // Property types.
    {"Range", kTokenRange, 0, kMainAndInclusive | kFog, kKeep},
    {"Color", kTokenColor, 0, kMain | kTexGen | kCompare | kColorMask | kFog, kKeep},
    {"Float", kTokenFloat, 0, kMainAndTexture, kKeep},
    {"Int", kTokenFloat, 0, kMainAndTexture, kKeep},
    {"Vector", kTokenVector, 0, kMainAndTexture, kKeep},
    {"2D", kTokenTextureDimension, 2, kMainAndTexture, kLexTexture},
    {"3D", kTokenTextureDimension, 3, kMainAndTexture, kLexTexture},
    {"Cube", kTokenTextureDimension, 4, kMainAndTexture, kLexTexture},
    {"Rect", kTokenTextureDimension, 2, kMainAndTexture, kLexTexture},
    {"Any", kTokenTextureDimension, 5, kMainAndTexture, kLexTexture},
    // Switches.
    {"On", kTokenOn, 0, kMainAndInclusive, kKeep},
    {"True", kTokenOn, 0, kMainAndInclusive, kKeep},
    {"Off", kTokenOff, 0, kMainAndInclusive, kKeep},
    {"False", kTokenOff, 0, kMainAndInclusive, kKeep},
    // Render state.
    {"ZWrite", kTokenZWrite, 0, kMainAndInclusive, kKeep},
    {"ZTest", kTokenZTest, 0, kMainAndInclusive, kLexCompare},
    {"AlphaTest", kTokenAlphaTest, 0, kMainAndInclusive, kLexCompare},
    {"AlphaToMask", kTokenAlphaToMask, 0, kMainAndInclusive, kKeep},
    {"Cull", kTokenCull, 0, kMainAndInclusive, kKeep},
    {"Blend", kTokenBlend, 0, kMainAndInclusive, kLexMain},
    {"BlendOp", kTokenBlendOp, 0, kMainAndInclusive, kLexMain},
    {"ColorMask", kTokenColorMask, 0, kMainAndInclusive, kLexColorMask},
    {"Offset", kTokenOffset, 0, kMainAndInclusive, kKeep},
    {"Fog", kTokenFog, 0, kMainAndInclusive, kLexFog},
    {"Stencil", kTokenStencil, 0, kMainAndInclusive, kLexStencil},
    {"Lighting", kTokenLighting, 0, kMainAndInclusive, kKeep},
    {"SeparateSpecular", kTokenSeparateSpecular, 0, kMainAndInclusive, kKeep},
    {"ColorMaterial", kTokenColorMaterial, 0, kMainAndInclusive, kLexColorMaterial},
    {"Material", kTokenMaterial, 0, kMainAndInclusive, kKeep},
    {"Ambient", kTokenAmbient, 0, kMainAndInclusive, kKeep},
    {"Diffuse", kTokenDiffuse, 0, kMainAndInclusive, kKeep},
    {"Specular", kTokenSpecular, 0, kMainAndInclusive, kKeep},
    {"Emission", kTokenEmission, 0, kMainAndInclusive, kKeep},
    {"Shininess", kTokenShininess, 0, kMainAndInclusive, kKeep},
    {"BindChannels", kTokenBindChannels, 0, kMainAndInclusive, kKeep},
    {"Bind", kTokenBind, 0, kMainAndInclusive, kLexChannel},
    {"Bind", kTokenBind, 0, kTexture, kKeep},
    {"Front", kTokenCullMode, 1, kMainAndInclusive, kKeep},
    {"Back", kTokenCullMode, 2, kMainAndInclusive, kKeep},
    // Blend factors.
    {"Zero", kTokenBlendFactor, 0, kMainAndInclusive, kKeep},
    {"One", kTokenBlendFactor, 1, kMainAndInclusive, kKeep},
    {"DstColor", kTokenBlendFactor, 2, kMainAndInclusive, kKeep},
    {"SrcColor", kTokenBlendFactor, 3, kMainAndInclusive, kKeep},
    {"OneMinusDstColor", kTokenBlendFactor, 4, kMainAndInclusive, kKeep},
    {"SrcAlpha", kTokenBlendFactor, 5, kMainAndInclusive, kKeep},
    {"OneMinusSrcColor", kTokenBlendFactor, 6, kMainAndInclusive, kKeep},
    {"DstAlpha", kTokenBlendFactor, 7, kMainAndInclusive, kKeep},
    {"OneMinusDstAlpha", kTokenBlendFactor, 8, kMainAndInclusive, kKeep},
    {"SrcAlphaSaturate", kTokenBlendFactor, 9, kMainAndInclusive, kKeep},
    {"OneMinusSrcAlpha", kTokenBlendFactor, 10, kMainAndInclusive, kKeep},
    {"ConstantColor", kTokenBlendFactor, 1, kMainAndInclusive, kKeep},
    {"OneMinusConstantColor", kTokenBlendFactor, 0, kMainAndInclusive, kKeep},
    {"ConstantAlpha", kTokenBlendFactor, 1, kMainAndInclusive, kKeep},
    {"OneMinusConstantAlpha", kTokenBlendFactor, 0, kMainAndInclusive, kKeep},
    // Blend operations.
    {"Add", kTokenBlendOperation, 0, kMainAndInclusive, kKeep},
    {"Sub", kTokenBlendOperation, 1, kMainAndInclusive, kKeep},
    {"RevSub", kTokenBlendOperation, 2, kMainAndInclusive, kKeep},
    {"Min", kTokenBlendOperation, 3, kMainAndInclusive, kKeep},
    {"Max", kTokenBlendOperation, 4, kMainAndInclusive, kKeep},
    {"LogicalClear", kTokenBlendOperation, 5, kMainAndInclusive, kKeep},
    {"LogicalSet", kTokenBlendOperation, 6, kMainAndInclusive, kKeep},
    {"LogicalCopy", kTokenBlendOperation, 7, kMainAndInclusive, kKeep},
    {"LogicalCopyInverted", kTokenBlendOperation, 8, kMainAndInclusive, kKeep},
    {"LogicalNoop", kTokenBlendOperation, 9, kMainAndInclusive, kKeep},
    {"LogicalInvert", kTokenBlendOperation, 10, kMainAndInclusive, kKeep},
    {"LogicalAnd", kTokenBlendOperation, 11, kMainAndInclusive, kKeep},
    {"LogicalNand", kTokenBlendOperation, 12, kMainAndInclusive, kKeep},
    {"LogicalOr", kTokenBlendOperation, 13, kMainAndInclusive, kKeep},
    {"LogicalNor", kTokenBlendOperation, 14, kMainAndInclusive, kKeep},
    {"LogicalXor", kTokenBlendOperation, 15, kMainAndInclusive, kKeep},
    {"LogicalEquiv", kTokenBlendOperation, 16, kMainAndInclusive, kKeep},
    {"LogicalAndReverse", kTokenBlendOperation, 17, kMainAndInclusive, kKeep},
    {"LogicalAndInverted", kTokenBlendOperation, 18, kMainAndInclusive, kKeep},
    {"LogicalOrReverse", kTokenBlendOperation, 19, kMainAndInclusive, kKeep},
    {"LogicalOrInverted", kTokenBlendOperation, 20, kMainAndInclusive, kKeep},
    {"Multiply", kTokenBlendOperation, 21, kMainAndInclusive, kKeep},
    {"Screen", kTokenBlendOperation, 22, kMainAndInclusive, kKeep},
    {"Overlay", kTokenBlendOperation, 23, kMainAndInclusive, kKeep},
    {"Darken", kTokenBlendOperation, 24, kMainAndInclusive, kKeep},
    {"Lighten", kTokenBlendOperation, 25, kMainAndInclusive, kKeep},
    {"ColorDodge", kTokenBlendOperation, 26, kMainAndInclusive, kKeep},
    {"ColorBurn", kTokenBlendOperation, 27, kMainAndInclusive, kKeep},
    {"HardLight", kTokenBlendOperation, 28, kMainAndInclusive, kKeep},
    {"SoftLight", kTokenBlendOperation, 29, kMainAndInclusive, kKeep},
    {"Difference", kTokenBlendOperation, 30, kMainAndInclusive, kKeep},
    {"Exclusion", kTokenBlendOperation, 31, kMainAndInclusive, kKeep},
    {"HSLHue", kTokenBlendOperation, 32, kMainAndInclusive, kKeep},
    {"HSLSaturation", kTokenBlendOperation, 33, kMainAndInclusive, kKeep},
    {"HSLColor", kTokenBlendOperation, 34, kMainAndInclusive, kKeep},
    {"HSLLuminosity", kTokenBlendOperation, 35, kMainAndInclusive, kKeep},
    // Program bindings.
    {"SetTexture", kTokenSetTexture, 0, kMainAndTexture, kLexTexture},
    {"Matrix", kTokenMatrix, 0, kMainAndTexture, kKeep},
    {"MatrixHalf", kTokenMatrixHalf, 0, kMainAndTexture, kKeep},
    {"Keywords", kTokenKeywords, 0, kMainAndTexture, kKeep},
    {"ConstBuffer", kTokenConstBuffer, 0, kMainAndTexture, kKeep},
    {"BindCB", kTokenBindCB, 0, kMainAndTexture, kKeep},
    {"SetBuffer", kTokenSetBuffer, 0, kMainAndTexture, kKeep},
    {"VectorInt", kTokenVectorInt, 0, kMainAndTexture, kKeep},
    {"ScalarInt", kTokenScalarInt, 0, kMainAndTexture, kKeep},
    {"VectorBool", kTokenVectorBool, 0, kMainAndTexture, kKeep},
    {"ScalarBool", kTokenScalarBool, 0, kMainAndTexture, kKeep},
    {"VectorHalf", kTokenVectorHalf, 0, kMainAndTexture, kKeep},
    {"ScalarHalf", kTokenScalarHalf, 0, kMainAndTexture, kKeep},
    {"VectorShort", kTokenVectorShort, 0, kMainAndTexture, kKeep},
    {"ScalarShort", kTokenScalarShort, 0, kMainAndTexture, kKeep},
    // Texture mode.
    {"ConstantColor", kTokenConstantColor, 0, kTexture, kKeep},
    {"Combine", kTokenCombine, 0, kTexture, kKeep},
    {"One", kTokenOne, 0, kTexture, kKeep},
    {"Quad", kTokenQuad, 0, kTexture, kKeep},
    {"Double", kTokenDouble, 0, kTexture, kKeep},
    {"Lerp", kTokenLerp, 0, kTexture, kKeep},
    {"Dot3", kTokenDot3, 0, kTexture, kKeep},
    {"Dot3RGBA", kTokenDot3RGBA, 0, kTexture, kKeep},
    {"LightmapMode", kTokenLightmapMode, 0, kTexture, kKeep},
    {"TexGen", kTokenTexGen, 0, kTexture, kLexTexGen},
    {"Previous", kTokenCombinerSource, 0, kTexture, kKeep},
    {"Texture", kTokenCombinerSource, 1, kTexture, kKeep},
    {"Constant", kTokenCombinerSource, 2, kTexture, kKeep},
    {"Primary", kTokenCombinerSource, 3, kTexture, kKeep},
    {"Previous Alpha", kTokenCombinerSource, 4, kTexture, kKeep},
    {"Texture Alpha", kTokenCombinerSource, 5, kTexture, kKeep},
    {"Constant Alpha", kTokenCombinerSource, 6, kTexture, kKeep},
    {"Primary Alpha", kTokenCombinerSource, 7, kTexture, kKeep},
    // Fog mode.
    {"Mode", kTokenMode, 0, kFog, kKeep},
    {"Density", kTokenDensity, 0, kFog, kKeep},
    {"Off", kTokenFogMode, 0, kFog, kKeep},
    {"Linear", kTokenFogMode, 1, kFog, kKeep},
    {"Exp", kTokenFogMode, 2, kFog, kKeep},
    {"Exp2", kTokenFogMode, 3, kFog, kKeep},
    {"Global", kTokenFogMode, -1, kFog, kKeep},
    // Stencil mode.
    {"Ref", kTokenRef, 0, kStencil, kKeep},
    {"ReadMask", kTokenReadMask, 0, kStencil, kKeep},
    {"WriteMask", kTokenWriteMask, 0, kStencil, kKeep},
    {"Comp", kTokenComp, 0, kStencil, kKeep},
    {"Pass", kTokenStencilPass, 0, kStencil, kKeep},
    {"Fail", kTokenFail, 0, kStencil, kKeep},
    {"ZFail", kTokenZFail, 0, kStencil, kKeep},
    {"CompFront", kTokenCompFront, 0, kStencil, kKeep},
    {"PassFront", kTokenPassFront, 0, kStencil, kKeep},
    {"FailFront", kTokenFailFront, 0, kStencil, kKeep},
    {"ZFailFront", kTokenZFailFront, 0, kStencil, kKeep},
    {"CompBack", kTokenCompBack, 0, kStencil, kKeep},
    {"PassBack", kTokenPassBack, 0, kStencil, kKeep},
    {"FailBack", kTokenFailBack, 0, kStencil, kKeep},
    {"ZFailBack", kTokenZFailBack, 0, kStencil, kKeep},
    {"Keep", kTokenStencilOperation, 0, kStencil, kKeep},
    {"Zero", kTokenStencilOperation, 1, kStencil, kKeep},
    {"Replace", kTokenStencilOperation, 2, kStencil, kKeep},
    {"IncrSat", kTokenStencilOperation, 3, kStencil, kKeep},
    {"DecrSat", kTokenStencilOperation, 4, kStencil, kKeep},
    {"Invert", kTokenStencilOperation, 5, kStencil, kKeep},
    {"IncrWrap", kTokenStencilOperation, 6, kStencil, kKeep},
    {"DecrWrap", kTokenStencilOperation, 7, kStencil, kKeep},
    // Compare functions: leave the compare mode; inside a stencil block they keep its mode.
    {"Never", kTokenCompareFunction, 1, kCompare, kLexMain},
    {"Less", kTokenCompareFunction, 2, kCompare, kLexMain},
    {"Equal", kTokenCompareFunction, 3, kCompare, kLexMain},
    {"LEqual", kTokenCompareFunction, 4, kCompare, kLexMain},
    {"Greater", kTokenCompareFunction, 5, kCompare, kLexMain},
    {"NotEqual", kTokenCompareFunction, 6, kCompare, kLexMain},
    {"GEqual", kTokenCompareFunction, 7, kCompare, kLexMain},
    {"Always", kTokenCompareFunction, 8, kCompare, kLexMain},
    {"Never", kTokenCompareFunction, 1, kStencil, kKeep},
    {"Less", kTokenCompareFunction, 2, kStencil, kKeep},
    {"Equal", kTokenCompareFunction, 3, kStencil, kKeep},
    {"LEqual", kTokenCompareFunction, 4, kStencil, kKeep},
    {"Greater", kTokenCompareFunction, 5, kStencil, kKeep},
    {"NotEqual", kTokenCompareFunction, 6, kStencil, kKeep},
    {"GEqual", kTokenCompareFunction, 7, kStencil, kKeep},
    {"Always", kTokenCompareFunction, 8, kStencil, kKeep},
    // Channel mode.
    {"Vertex", kTokenChannelTarget, 0, kChannel, kLexMain},
    {"Color", kTokenChannelTarget, 1, kChannel, kLexMain},
    {"Color0", kTokenChannelTarget, 1, kChannel, kLexMain},
    {"Normal", kTokenChannelTarget, 2, kChannel, kLexMain},
    {"TexCoord", kTokenChannelTarget, 3, kChannel, kLexMain},
    {"TexCoord0", kTokenChannelTarget, 4, kChannel, kLexMain},
    {"TexCoord1", kTokenChannelTarget, 5, kChannel, kLexMain},
    {"TexCoord2", kTokenChannelTarget, 6, kChannel, kLexMain},
    {"TexCoord3", kTokenChannelTarget, 7, kChannel, kLexMain},
    {"TexCoord4", kTokenChannelTarget, 8, kChannel, kLexMain},
    {"TexCoord5", kTokenChannelTarget, 9, kChannel, kLexMain},
    {"TexCoord6", kTokenChannelTarget, 10, kChannel, kLexMain},
    {"TexCoord7", kTokenChannelTarget, 11, kChannel, kLexMain},
    {"Attr0", kTokenChannelTarget, 12, kChannel, kLexMain},
    {"Attr1", kTokenChannelTarget, 13, kChannel, kLexMain},
    {"Attr2", kTokenChannelTarget, 14, kChannel, kLexMain},
    {"Attr3", kTokenChannelTarget, 15, kChannel, kLexMain},
    {"Attr4", kTokenChannelTarget, 16, kChannel, kLexMain},
    {"Attr5", kTokenChannelTarget, 17, kChannel, kLexMain},
    {"Attr6", kTokenChannelTarget, 18, kChannel, kLexMain},
    {"Attr7", kTokenChannelTarget, 19, kChannel, kLexMain},
    {"Attr8", kTokenChannelTarget, 20, kChannel, kLexMain},
    {"Attr9", kTokenChannelTarget, 21, kChannel, kLexMain},
    {"Attr10", kTokenChannelTarget, 22, kChannel, kLexMain},
    {"Attr11", kTokenChannelTarget, 23, kChannel, kLexMain},
    {"Attr12", kTokenChannelTarget, 24, kChannel, kLexMain},
    {"Attr13", kTokenChannelTarget, 25, kChannel, kLexMain},
    {"Attr14", kTokenChannelTarget, 26, kChannel, kLexMain},
    {"Attr15", kTokenChannelTarget, 27, kChannel, kLexMain},
    // Texture-coordinate generation mode.
    {"SphereMap", kTokenTexGenMode, 0, kTexGen, kLexTexture},
    {"EyeLinear", kTokenTexGenMode, 0, kTexGen, kLexTexture},
    {"CubeReflect", kTokenTexGenMode, 0, kTexGen, kLexTexture},
    {"CubeNormal", kTokenTexGenMode, 0, kTexGen, kLexTexture},
    {"ObjectLinear", kTokenTexGenMode, 0, kTexGen, kLexTexture},
};

// Folds only A to Z and ignores the C locale, so keywords match the same way on every machine and
// bytes above 127 pass through unchanged.
inline char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

inline bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// '#' counts as a letter here so that "#line" and the other directives scan as one word, which
// `LexOne` then checks.
inline bool IsWordStart(unsigned char c)
{
    return IsLetter(c) || c == '_' || c == '#';
}

inline bool IsWordChar(unsigned char c)
{
    return IsWordStart(c) || IsDigit(c);
}

// Wider than a word: spaces, parentheses, commas and dots may stand inside a bracket name after
// its first character.
inline bool IsBracketChar(unsigned char c)
{
    return IsWordChar(c) || c == ' ' || c == '(' || c == ')' || c == ',' || c == '.';
}

// '0' is accepted so that a mask can switch all channels off; it adds no bit when the mask is
// worked out.
inline bool IsColorMaskChar(unsigned char c)
{
    const char l = LowerAscii(char(c));
    return l == 'r' || l == 'g' || l == 'b' || l == 'a' || c == '0';
}

// Keyword indices by lower-case text. Built on first use and kept for the life of the process,
// never destroyed, so nothing of it is freed at exit after the player has shut its allocators
// down (the leak checker reported its nodes then).
const std::unordered_map<std::string, std::vector<int>>& KeywordIndex()
{
    // The initializer of a function-local static runs exactly once, even if threads race to the
    // first call. The lambda fills the whole map before the pointer is stored.
    static const auto* index = [] {
        auto* map = new std::unordered_map<std::string, std::vector<int>>();
        for (int i = 0; i < int(sizeof(kKeywords) / sizeof(kKeywords[0])); ++i)
        {
            std::string key(kKeywords[i].text);
            for (char& c : key)
                c = LowerAscii(c);
            (*map)[key].push_back(i);
        }
        return map;
    }();
    return *index;
}

// The keyword of the mode whose text equals the bytes without regard to case, or null.
const Keyword* FindKeyword(const char* text, size_t length, LexerMode mode)
{
    // The longest keyword, "OneMinusConstantColor", has 21 characters, so the limit of 32 loses
    // none and spares long identifiers the key copy and the lookup. A longer keyword would need a
    // higher limit.
    if (length == 0 || length > 32)
        return nullptr;
    std::string key(text, length);
    for (char& c : key)
        c = LowerAscii(c);
    const auto& index = KeywordIndex();
    const auto found = index.find(key);
    if (found == index.end())
        return nullptr;
    // The rows found share their text and differ in mode. For "One" the main modes give a blend
    // factor with value 1, while texture mode gives `kTokenOne`.
    for (const int i : found->second)
    {
        if ((kKeywords[i].modes & (1u << mode)) != 0)
            return &kKeywords[i];
    }
    return nullptr;
}

// Only `text` is folded, so `word` must already be in lower case. Nothing checks the length here:
// the caller makes sure that `length` bytes can be read from both.
bool EqualsIgnoringCase(const char* text, const char* word, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        if (LowerAscii(text[i]) != word[i])
            return false;
    }
    return true;
}

// Everything the lexer remembers between calls. While a text is loaded, `pos` stays within 0 to
// `length`, and `mode` and `line` describe the text at `pos`, not the start of the last token.
struct LexerState
{
    // Owned copy of the text with two NUL bytes after it, allocated with malloc and freed in
    // `LexerEnd`. Null means that no text is loaded.
    char* buffer = nullptr;
    size_t length = 0;
    size_t pos = 0;
    LexerMode mode = kLexMain;
    int line = 1;
    // Set after a lexer error; from then on `Lex` gives only `kTokenEnd`, whatever text is left.
    bool ended = false;
    LexerValue value{};
    // Owns the text of string tokens. A deque never moves its elements when it grows at the end,
    // so pointers already given to the parser stay valid. A vector would move short strings, which
    // hold their characters inside the object, and leave those pointers dangling.
    std::deque<std::string> strings;

    // The byte at the position, or -1 at the end of the text (the appended NULs are never
    // passed).
    int Peek(size_t offset = 0) const
    {
        // The cast to unsigned char keeps bytes from 128 up positive, so none of them can be
        // mistaken for the -1 of the end.
        return pos + offset < length ? (unsigned char)buffer[pos + offset] : -1;
    }
    // Reads one byte: -1 at the end (the position then stays at the end).
    int Next()
    {
        if (pos >= length)
            return -1;
        return (unsigned char)buffer[pos++];
    }
};

// Shared by all functions below, without a lock.
LexerState s_Lexer;

// Copies the bytes so that the token text gets its own terminating NUL, which the buffer does not
// have at that place. The pointer stays valid until the lexer is ended or started again.
const char* KeepString(const char* text, size_t length)
{
    s_Lexer.strings.emplace_back(text, length);
    return s_Lexer.strings.back().c_str();
}

// Reports at the current line and stops the lexer for good. The parser sees an ordinary end of
// text, so the diagnostic is the only sign of what went wrong here.
int EndWithError(const char* message)
{
    ReportParseError(message);
    s_Lexer.ended = true;
    return kTokenEnd;
}

// Takes the message as written, without the "Parse error: " prefix of `ReportParseError`. With no
// diagnostics list set, the message is dropped and lexing goes on.
void AddDirectiveMessage(const std::string& message, bool isWarning)
{
    ParseGlobals& globals = GetParseGlobals();
    if (globals.diagnostics != nullptr)
        DiagnosticList::AddDiagnostic(*globals.diagnostics, message, s_Lexer.line, isWarning, false);
}

// Reads a block comment after its "/*"; false when the text ends inside it.
bool SkipBlockComment()
{
    LexerState& lx = s_Lexer;
    int depth = 1;
    for (;;)
    {
        int c = lx.Next();
        // A NUL byte inside the comment counts as the end of the text too, not just the real end.
        if (c <= 0)
            return false;
        if (c == '\n')
        {
            ++lx.line;
        }
        else if (c == '\r')
        {
            ++lx.line;
            // Reads the partner of the carriage return: the '\n' of a "\r\n" pair is swallowed
            // here without being counted, so the pair makes one line.
            if (lx.Next() == '\r')
                ++lx.line;
        }
        else if (c == '/')
        {
            if (lx.Next() == '*')
                ++depth;
        }
        else if (c == '*')
        {
            do
                c = lx.Next();
            while (c == '*');
            if (c == '/')
            {
                if (--depth == 0)
                    return true;
                if (lx.Next() == '*')
                    ++depth;
            }
        }
    }
}

// "#line": spaces and tabs skipped, at most 255 digits, then one more character ends it.
int ReadLineDirective()
{
    LexerState& lx = s_Lexer;
    long long number = 0;
    int digits = 0;
    for (;;)
    {
        const int c = lx.Next();
        // The text may not stop inside the directive, even after its digits; some character has to
        // follow the number.
        if (c <= 0)
            return EndWithError("EOF in #LINE directive");
        if (digits == 255)
            break;
        if (c == ' ' || c == '\t')
            continue;
        if (!IsDigit((unsigned char)c))
            break;
        ++digits;
        // Larger numbers are held at kMaxLineNumber, so counting further lines cannot overflow.
        number = number * 10 + (c - '0');
        // Clamping after every digit also keeps the running number small enough for the next
        // multiplication by ten. For 9999999999 the ninth digit gives 999999999, the tenth passes
        // the limit, and 1073741823 is kept.
        if (number > kMaxLineNumber)
            number = kMaxLineNumber;
    }
    lx.line = int(number);
    // Tells `Lex` that nothing was produced and it should read on.
    return -1;
}

// "#warning" and "#error": the rest of the line (leading blanks skipped, trailing kept).
int ReadMessageDirective(bool isWarning)
{
    LexerState& lx = s_Lexer;
    const char* notTerminated = isWarning ? "#warning not terminated" : "#error not terminated";
    while (lx.Peek() == ' ' || lx.Peek() == '\t')
        ++lx.pos;
    const size_t start = lx.pos;
    for (;;)
    {
        const int c = lx.Peek();
        // The message must be closed by a line break; a directive on the last line without one is
        // an error that ends the lexing.
        if (c <= 0)
            return EndWithError(notTerminated);
        if (c == '\n' || c == '\r')
            break;
        ++lx.pos;
    }
    // A directive with no text after its blanks is treated like an unterminated one.
    if (lx.pos == start)
        return EndWithError(notTerminated);
    const std::string message(lx.buffer + start, lx.pos - start);
    ++lx.pos; // the line break, not counted
    // The line counter has not moved since the directive began, so the message carries the
    // directive's own line.
    AddDirectiveMessage(message, isWarning);
    return -1;
}

// Gives the length of the number at `p`, or 0 if there is none; it converts nothing. "-1.5" gives
// 4, "2." gives 2 and ".5" gives 2, while "-" and "." alone give 0. Neither a leading plus nor an
// exponent is part of the match.
size_t MatchNumber(const char* p, size_t available)
{
    size_t i = 0;
    if (i < available && p[i] == '-')
        ++i;
    const size_t digitsStart = i;
    while (i < available && IsDigit((unsigned char)p[i]))
        ++i;
    // With digits before it, the point may stand last; without them, the branch further down asks
    // for at least one digit after it.
    if (i > digitsStart)
    {
        if (i < available && p[i] == '.')
        {
            ++i;
            while (i < available && IsDigit((unsigned char)p[i]))
                ++i;
        }
        return i;
    }
    if (i < available && p[i] == '.')
    {
        size_t j = i + 1;
        while (j < available && IsDigit((unsigned char)p[j]))
            ++j;
        if (j > i + 1)
            return j;
    }
    return 0;
}

// Gives the length with both brackets, or 0. "[_Color]" gives 8. "[1]" gives 0 because the first
// character must start a word, and so does a name without its closing bracket; the '[' then comes
// out as a plain character token.
size_t MatchBracketName(const char* p, size_t available)
{
    if (available < 3 || p[0] != '[' || !IsWordStart((unsigned char)p[1]))
        return 0;
    size_t i = 2;
    while (i < available && IsBracketChar((unsigned char)p[i]))
        ++i;
    return (i < available && p[i] == ']') ? i + 1 : 0;
}

// Gives the length with both quotes, so an empty string gives 2 and an unclosed one 0. There are
// no escapes: the next quote ends the string, and line breaks may stand inside it.
size_t MatchQuotedString(const char* p, size_t available)
{
    if (available < 2 || p[0] != '"')
        return 0;
    const void* close = std::memchr(p + 1, '"', available - 1);
    return close == nullptr ? 0 : size_t(static_cast<const char*>(close) - p) + 1;
}

// Steps forward one byte at a time until one of two words appears, and drops what lies before it.
// Finding a word puts the lexer back in main mode; if neither turns up, the rest of the text is
// used up and the end token is returned.
int LexColorMaterial()
{
    LexerState& lx = s_Lexer;
    for (;;)
    {
        const size_t available = lx.length - lx.pos;
        if (available == 0)
            return kTokenEnd;
        const char* p = lx.buffer + lx.pos;
        // The length test comes first because `EqualsIgnoringCase` reads all 17 bytes it is asked
        // for.
        if (available >= 17 && EqualsIgnoringCase(p, "ambientanddiffuse", 17))
        {
            lx.pos += 17;
            lx.mode = kLexMain;
            lx.value.intValue = 2;
            return kTokenColorMaterialMode;
        }
        if (available >= 8 && EqualsIgnoringCase(p, "emission", 8))
        {
            lx.pos += 8;
            lx.mode = kLexMain;
            lx.value.intValue = 1;
            return kTokenColorMaterialMode;
        }
        ++lx.pos;
    }
}

// Consumes the keyword and switches the mode at once, so the new mode already governs the very
// next token. The length is passed in because the match may be shorter than the word at the
// position, as with "2D" in "2Dx".
int ApplyKeyword(const Keyword& keyword, size_t length)
{
    LexerState& lx = s_Lexer;
    lx.pos += length;
    if (keyword.nextMode != kKeep)
        lx.mode = LexerMode(keyword.nextMode);
    lx.value.intValue = keyword.value;
    return keyword.token;
}

// One token, or -1 when the lexeme was skipped (blanks, comments, directives).
int LexOne()
{
    LexerState& lx = s_Lexer;
    const size_t available = lx.length - lx.pos;
    if (available == 0)
        return kTokenEnd;
    const char* p = lx.buffer + lx.pos;
    const unsigned char c = (unsigned char)p[0];

    switch (c)
    {
    case ' ':
    case '\t':
        ++lx.pos;
        return -1;
    case '\n':
    case '\r':
        ++lx.pos;
        // "\r\n" and "\n\r" are each one line break. Two equal characters in a row are two breaks,
        // so blank lines are counted.
        if (available >= 2 && (unsigned char)p[1] == (c == '\n' ? '\r' : '\n'))
            ++lx.pos;
        ++lx.line;
        return -1;
    case '/':
        if (available >= 2 && p[1] == '/')
        {
            lx.pos += 2;
            // Stops in front of the line break and leaves it for the next call, which counts the
            // line.
            while (lx.Peek() >= 0 && lx.Peek() != '\n' && lx.Peek() != '\r')
                ++lx.pos;
            return -1;
        }
        if (available >= 2 && p[1] == '*')
        {
            lx.pos += 2;
            if (!SkipBlockComment())
                return EndWithError("Block comment not closed (EOF in comment)");
            return -1;
        }
        // A lone slash is no comment; it goes on to the matching below, where it ends up as a
        // plain character token.
        break;
    case '}':
        // A closing brace ends the block that one of these three modes stands for. No keyword row
        // leads from them straight back to main mode, so without this step the text after the
        // block would still be read with the block's keywords.
        if (lx.mode == kLexTexture || lx.mode == kLexFog || lx.mode == kLexStencil)
            lx.mode = kLexMain;
        ++lx.pos;
        return '}';
    default:
        break;
    }

    // Longest match between the keywords of the mode and the value tokens; a keyword wins a tie.
    size_t run = 0;
    // The run takes in digits and may also start with one, which lets "2D" be looked up as a
    // keyword although it is not an identifier.
    while (run < available && IsWordChar((unsigned char)p[run]))
        ++run;

    const Keyword* keyword = nullptr;
    size_t keywordLength = 0;
    bool colorMask = false;
    if (run > 0)
    {
        keyword = FindKeyword(p, run, lx.mode);
        if (keyword != nullptr)
            keywordLength = run;
        else if (IsDigit(c) && run > 2)
        {
            // "2D" and "3D" directly followed by further word characters.
            keyword = FindKeyword(p, 2, lx.mode);
            if (keyword != nullptr)
                keywordLength = 2;
        }
        // Four combiner sources have a two-word form. For "Previous Alpha" the run is 8, and one
        // space plus "Alpha" adds 6, so 14 bytes are looked up. Exactly one space is accepted.
        if (lx.mode == kLexTexture && run + 6 <= available && p[run] == ' ' &&
            EqualsIgnoringCase(p + run + 1, "alpha", 5))
        {
            // The longer match replaces the one-word keyword. If the pair is not in the table, the
            // match found before stays.
            if (const Keyword* two = FindKeyword(p, run + 6, lx.mode))
            {
                keyword = two;
                keywordLength = run + 6;
            }
        }
    }
    // A mask must be strictly longer than the keyword at the same place. In "Back" the mask
    // letters end after "Ba", so the keyword with its 4 characters wins.
    if (lx.mode == kLexColorMask)
    {
        size_t maskLength = 0;
        while (maskLength < available && IsColorMaskChar((unsigned char)p[maskLength]))
            ++maskLength;
        if (maskLength > keywordLength)
        {
            keyword = nullptr;
            keywordLength = maskLength;
            colorMask = true;
        }
    }

    const size_t bracketLength = MatchBracketName(p, available);
    // The first character is checked so that the matcher runs only where a number can begin.
    const size_t numberLength = (c == '-' || c == '.' || IsDigit(c)) ? MatchNumber(p, available) : 0;
    const size_t identifierLength = IsWordStart(c) ? run : 0;
    const size_t quotedLength = MatchQuotedString(p, available);
    int directive = 0; // 1 line, 2 warning, 3 error
    // The whole word must be the directive: "#line10" has a run of 7 and is read as an identifier.
    if (c == '#')
    {
        if (run == 5 && EqualsIgnoringCase(p, "#line", 5))
            directive = 1;
        else if (run == 8 && EqualsIgnoringCase(p, "#warning", 8))
            directive = 2;
        else if (run == 6 && EqualsIgnoringCase(p, "#error", 6))
            directive = 3;
    }

    size_t valueLength = 0;
    int valueKind = 0; // 1 bracket, 2 number, 3 directive, 4 identifier, 5 quoted
    // Only a strictly longer match replaces the current one, so the order of the calls settles
    // ties. It matters for directives: "#line" is just as long as an identifier, and the directive
    // wins because it is offered first.
    const auto consider = [&](size_t length, int kind) {
        if (length > valueLength)
        {
            valueLength = length;
            valueKind = kind;
        }
    };
    consider(bracketLength, 1);
    consider(numberLength, 2);
    consider(directive != 0 ? run : 0, 3);
    consider(identifierLength, 4);
    consider(quotedLength, 5);

    // Equal length goes to the keyword; otherwise "Cull" would come out as an identifier, which
    // also matches 4 characters. A longer value still wins: in color mask mode "Background" gives
    // a mask of 2 against an identifier of 10.
    if (keywordLength > 0 && keywordLength >= valueLength)
    {
        if (colorMask)
        {
            int bits = 0;
            for (size_t i = 0; i < keywordLength; ++i)
            {
                switch (LowerAscii(p[i]))
                {
                // Red is the highest bit and alpha the lowest, so "RGB" gives 8 + 4 + 2 = 14 and
                // "0" gives 0. The order of the letters does not matter, and repeated letters
                // change nothing.
                case 'r': bits |= 8; break;
                case 'g': bits |= 4; break;
                case 'b': bits |= 2; break;
                case 'a': bits |= 1; break;
                default: break;
                }
            }
            lx.pos += keywordLength;
            // The mask ends its mode, so a later word made up of these letters is an identifier
            // again.
            lx.mode = kLexMain;
            lx.value.intValue = bits;
            return kTokenColorMaskBits;
        }
        return ApplyKeyword(*keyword, keywordLength);
    }

    switch (valueKind)
    {
    case 1:
        lx.value.stringValue = KeepString(p + 1, bracketLength - 2);
        lx.pos += bracketLength;
        return kTokenBracketName;
    case 2:
        // The lexeme ends where the conversion stops, and the appended NULs stop it.
        lx.value.floatValue = StringToFloat(p, nullptr);
        lx.pos += numberLength;
        return kTokenNumber;
    case 3:
        // The position must be behind the directive word first, since both readers go on from
        // there. They return -1 to carry on, or the end token after an error.
        lx.pos += run;
        return directive == 1 ? ReadLineDirective() : ReadMessageDirective(directive == 2);
    case 4:
        lx.value.stringValue = KeepString(p, identifierLength);
        lx.pos += identifierLength;
        return kTokenIdentifier;
    case 5:
        // Line breaks inside the string have to be counted here, as the matcher passes over them
        // without looking.
        for (size_t i = 1; i + 1 < quotedLength; ++i)
        {
            if (p[i] == '\n')
                ++lx.line;
        }
        lx.value.stringValue = KeepString(p + 1, quotedLength - 2);
        lx.pos += quotedLength;
        return kTokenQuotedString;
    default:
        break;
    }
    // No rule matched, so the byte becomes its own token, as with '{' or '='. As an unsigned value
    // it cannot be -1, which `Lex` would take for skipped text.
    ++lx.pos;
    lx.value.intValue = c;
    return c;
}
} // namespace

void LexerBegin(const char* text, size_t length)
{
    // Releases whatever an earlier text left behind, including strings that its tokens still point
    // to, so the parser must be finished with those.
    LexerEnd();
    LexerState& lx = s_Lexer;
    // The text is copied, so the caller's memory is not needed after this call. The two extra
    // bytes hold the NULs that stop the number conversion at the end of the text.
    lx.buffer = static_cast<char*>(std::malloc(length + 2));
    if (lx.buffer == nullptr)
    {
        std::fputs("shader lexer: out of memory for the input buffer\n", stderr);
        // Running out of memory here ends the whole process with code 2; callers get no failure to
        // handle.
        std::exit(2);
    }
    // An empty text may come with a null pointer, and memcpy must not be given one even for zero
    // bytes.
    if (length != 0)
        std::memcpy(lx.buffer, text, length);
    lx.buffer[length] = '\0';
    lx.buffer[length + 1] = '\0';
    lx.length = length;
    lx.pos = 0;
    lx.mode = kLexMain;
    lx.line = 1;
    lx.ended = false;
    lx.value.intValue = 0;
}

// Gives the next token and passes over blanks, comments and directives on the way. Without a
// loaded text, or after a lexer error, it gives `kTokenEnd` however often it is called.
int Lex()
{
    LexerState& lx = s_Lexer;
    if (lx.buffer == nullptr || lx.ended)
        return kTokenEnd;
    for (;;)
    {
        // The mode is looked up again on every round, because a single call can pass over many
        // lexemes.
        const int token = lx.mode == kLexColorMaterial ? LexColorMaterial() : LexOne();
        if (token >= 0)
            return token;
        if (lx.ended)
            return kTokenEnd;
    }
}

// May be called at any time, also twice or before the first `LexerBegin`, since free accepts null.
// It puts the line back to 1, so an error that should name its line has to be reported before this
// call.
void LexerEnd()
{
    LexerState& lx = s_Lexer;
    std::free(lx.buffer);
    lx.buffer = nullptr;
    lx.length = 0;
    lx.pos = 0;
    lx.mode = kLexMain;
    lx.line = 1;
    lx.ended = false;
    lx.value.intValue = 0;
    // Swapping with an empty deque gives the memory back at once. It also destroys the text behind
    // every string token handed out so far.
    std::deque<std::string>().swap(lx.strings);
}

// Refers to the lexer's own value, which the next `Lex` may overwrite, so the parser must copy
// what it needs first. The token tells which field was set; the end token sets none and leaves the
// earlier value in place.
const LexerValue& LexerTokenValue()
{
    return s_Lexer.value;
}

// The line the lexer has reached. For a string that spans several lines this is its last line, and
// a parser that reads one token ahead may already be past the token it is working on.
int LexerLine()
{
    return s_Lexer.line;
}

// The mode in which the next token will be read, as the last token may already have switched it.
LexerMode LexerCurrentMode()
{
    return s_Lexer.mode;
}

// Used for the lexer's own errors and for those of the parser. It only records the message and
// does not stop the lexer, which `EndWithError` does itself. Without a diagnostics list the
// message is lost.
void ReportParseError(const char* message)
{
    ParseGlobals& globals = GetParseGlobals();
    if (globals.diagnostics == nullptr)
        return;
    DiagnosticList::AddDiagnostic(*globals.diagnostics, std::string("Parse error: ") + message, s_Lexer.line, false,
                                  false);
}
} // namespace Marliq
