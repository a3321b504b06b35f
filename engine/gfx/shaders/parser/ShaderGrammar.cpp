/*
 * Parses shader text by recursive descent with one token of look-ahead and builds the parse tree
 * in the shader that the parse globals point to. ParseTokens makes a Grammar, whose Run reads the
 * shader name, the properties, and then the subshaders, categories and shader-wide settings. Each
 * category, subshader and normal pass pushes a copy of the enclosing level's state, the state
 * commands change the copy on top, and closing the level pops it. Programs travel from
 * ParseProgram to their pass through slots in the parse globals. After a failure the parse methods
 * return false, which their callers pass up.
 */
#include "engine/gfx/shaders/parser/ShaderGrammar.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/parser/ParseGlobals.h"
#include "engine/gfx/shaders/parser/ParserPass.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/shaders/parser/ParserState.h"
#include "engine/gfx/shaders/parser/ParserStateStack.h"
#include "engine/gfx/shaders/parser/ParserSubProgram.h"
#include "engine/gfx/shaders/parser/ParserSubShader.h"
#include "engine/gfx/shaders/parser/ShaderLexer.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"
#include "engine/gfx/shaders/parser/ShaderTokens.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Marliq
{
namespace
{
// Parser stack entries taken by the levels outside any category and by the deepest construct
// inside one, and by each open category.
constexpr int32_t kBaseStackEntries = 40;
constexpr int32_t kCategoryStackEntries = 5;

// Converting a float that does not fit into an int is undefined in C++, so those values are
// handled first: NaN gives 0 and large values stop at the limits of the type. The rest drop their
// fraction, so 2.9 gives 2 and -2.9 gives -2.
int32_t TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    // As a float the constant rounds up to 2147483648, so the test catches exactly the values that
    // do not fit; the next smaller float, 2147483520, still converts.
    if (value >= 2147483647.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return int32_t(-2147483647 - 1);
    return int32_t(value);
}

// Changes just a to z, whatever the locale; other bytes, such as those of UTF-8 sequences, stay as
// they are. Level names are stored in this form, so "Base" and "BASE" become equal. text must not
// be null.
std::string UpperAscii(const char* text)
{
    std::string upper(text);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

int32_t PropertyID(const char* name)
{
    return ShaderPropertyName::NameToID(name);
}

// One object serves one parse. m_Token is the token not yet consumed: on success a method leaves
// it on the first token after its construct. Methods that begin with Next() rely on the caller to
// have checked the keyword.
class Grammar
{
public:
    int32_t Run();

private:
    enum Result
    {
        kAccepted = 0,
        kSyntaxError = 1,
        kExhausted = 2,
    };

    // Token and value are replaced together. Whatever is needed from m_Value has to be copied
    // before this call, which is why the code below reads the value first and advances after.
    void Next()
    {
        m_Token = Lex();
        m_Value = LexerTokenValue();
    }
    // Reports only the first failure; a result that is already set, such as kExhausted, is kept.
    bool Fail()
    {
        if (m_Result == kAccepted)
        {
            ReportParseError("syntax error");
            m_Result = kSyntaxError;
        }
        return false;
    }
    bool Expect(int token)
    {
        if (m_Token != token)
            return Fail();
        Next();
        return true;
    }
    bool TakeString(int token, std::string& out)
    {
        if (m_Token != token)
            return Fail();
        out = m_Value.stringValue;
        Next();
        return true;
    }
    bool TakeNumber(float& out)
    {
        if (m_Token != kTokenNumber)
            return Fail();
        out = m_Value.floatValue;
        Next();
        return true;
    }
    bool TakeInt(int32_t& out)
    {
        float value = 0;
        if (!TakeNumber(value))
            return false;
        out = TruncateToInt(value);
        return true;
    }
    // Neither this nor Error touches m_Result, so parsing goes on and Run can still return 0.
    // Without a diagnostic list the message is dropped.
    void Warn(const std::string& message)
    {
        if (m_Globals.diagnostics != nullptr)
            DiagnosticList::AddDiagnostic(*m_Globals.diagnostics, message, LexerLine(), true, false);
    }
    void Error(const std::string& message)
    {
        if (m_Globals.diagnostics != nullptr)
            DiagnosticList::AddDiagnostic(*m_Globals.diagnostics, message, LexerLine(), false, false);
    }
    // Needs an open level, because TopState() gives null on an empty stack. The reference becomes
    // invalid when that level is popped and deleted.
    ParserRenderState& State() { return TopState()->renderState; }

    bool ParseProperties();
    bool ParseProperty();
    bool ParseVectorDefault(float out[4]);
    bool ParseTextureOptions();
    bool ParseItems();
    bool ParseSubShader();
    bool ParsePass(std::vector<ParserBasePass*>& passes);
    bool ParseNormalPass(std::vector<ParserBasePass*>& passes);
    bool ParseGrabPass(std::vector<ParserBasePass*>& passes);
    bool ParseStateCommands(int& count);
    bool ParseStateCommand();
    bool ParseTagList(std::map<int32_t, int32_t>& tags);
    bool ParseValue(ParserValue& out);
    bool ParseKeywordValue(int token, ParserValue& out);
    bool ParseSwitch(ParserValue& out);
    bool ParseOnOff(bool& out);
    bool ParseColor(ParserColor& out);
    bool ParseColorSlot(ParserColorSlot& out);
    bool ParseMaterialBlock();
    bool ParseFogBlock();
    bool ParseStencilBlock();
    bool ParseBindChannels();
    bool ParseProgram();
    bool ParseSubProgram(ParserProgram& program);
    bool ParseSubProgramItem(ParserSubProgram* sub);
    bool ParseTextureStage(std::vector<ParserTextureStage>& stages);
    bool ParseCombinerSource(int32_t& out);
    bool ParseCombiner(uint32_t& out);

    static bool IsStateCommand(int token);
    static bool IsPassStart(int token)
    {
        return token == kTokenPass || token == kTokenGrabPass || token == kTokenUsePass;
    }

    ParseGlobals& m_Globals = GetParseGlobals();
    int m_Token = kTokenEnd;
    LexerValue m_Value{};
    Result m_Result = kAccepted;
    // Counts the open categories, not subshaders or passes. It tells ParseItems whether a '}'
    // closes a category or the shader.
    int32_t m_CategoryDepth = 0;
};

// A Properties block is accepted in one place, before all other items, and anything after the
// shader's closing brace is a syntax error. m_Globals.shader must point to a shader before the
// call.
int32_t Grammar::Run()
{
    Next();
    ParserShader& shader = *m_Globals.shader;
    std::string name;
    if (!Expect(kTokenShader) || !TakeString(kTokenQuotedString, name))
        return m_Result;
    shader.name = name;
    SetCurrentShaderName(name);
    if (!Expect('{'))
        return m_Result;
    if (m_Token == kTokenProperties && !ParseProperties())
        return m_Result;
    if (!ParseItems())
        return m_Result;
    if (m_Token != kTokenEnd)
        Fail();
    return m_Result;
}

bool Grammar::ParseProperties()
{
    Next();
    if (!Expect('{'))
        return false;
    while (m_Token == kTokenBracketName || m_Token == kTokenIdentifier)
    {
        if (!ParseProperty())
            return false;
    }
    return Expect('}');
}

// Reads three or four numbers, the fourth being 1 when it is left out: (0.2, 0.4, 0.6) gives {0.2,
// 0.4, 0.6, 1}. References to properties are not accepted here, unlike in ParseColor.
bool Grammar::ParseVectorDefault(float out[4])
{
    if (!Expect('('))
        return false;
    out[3] = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0 && !Expect(','))
            return false;
        if (!TakeNumber(out[i]))
            return false;
    }
    if (m_Token == ',')
    {
        Next();
        if (!TakeNumber(out[3]))
            return false;
    }
    return Expect(')');
}

// The pieces come in the order attributes, name, description, type, default. The record is added
// after the whole declaration has been read, so a broken one leaves no entry.
bool Grammar::ParseProperty()
{
    std::vector<std::string> attributes;
    while (m_Token == kTokenBracketName)
    {
        attributes.emplace_back(m_Value.stringValue);
        Next();
    }
    std::string name, description;
    if (!TakeString(kTokenIdentifier, name) || !Expect('(') || !TakeString(kTokenQuotedString, description) ||
        !Expect(','))
        return false;
    ParserPropertyList& list = m_Globals.shader->properties;
    const int type = m_Token;
    switch (type)
    {
    case kTokenColor:
    case kTokenVector:
    {
        Next();
        float value[4] = {0, 0, 0, 0};
        if (!Expect(')') || !Expect('=') || !ParseVectorDefault(value))
            return false;
        if (type == kTokenColor)
            AddColorProperty(list, name, description, attributes, value);
        else
            AddVectorProperty(list, name, description, attributes, value);
        return true;
    }
    case kTokenFloat:
    {
        Next();
        if (!Expect(')') || !Expect('='))
            return false;
        // A Float with a default in parentheses becomes a vector property: (1, 2, 3) is stored as
        // kVector with {1, 2, 3, 1}.
        if (m_Token == '(')
        {
            float value[4] = {0, 0, 0, 0};
            if (!ParseVectorDefault(value))
                return false;
            AddVectorProperty(list, name, description, attributes, value);
            return true;
        }
        float value = 0;
        if (!TakeNumber(value))
            return false;
        AddFloatProperty(list, name, description, attributes, value);
        return true;
    }
    case kTokenRange:
    {
        Next();
        float minimum = 0, maximum = 0, value = 0;
        // The first ')' closes the limits and the second the type, as in Range(0, 1)) = 0.5. The
        // limits are neither sorted nor compared with the value.
        if (!Expect('(') || !TakeNumber(minimum) || !Expect(',') || !TakeNumber(maximum) || !Expect(')') ||
            !Expect(')') || !Expect('=') || !TakeNumber(value))
            return false;
        AddRangeProperty(list, name, description, attributes, value, minimum, maximum);
        return true;
    }
    case kTokenTextureDimension:
    {
        const int32_t dimension = m_Value.intValue;
        Next();
        ParserTextureDefault textureDefault;
        if (!Expect(')') || !Expect('=') || !TakeString(kTokenQuotedString, textureDefault.name))
            return false;
        // The option block may be left out. It is checked for syntax, but nothing in it reaches
        // the property.
        if (m_Token == '{')
        {
            Next();
            if (!ParseTextureOptions() || !Expect('}'))
                return false;
        }
        // The dimension written in the property type overrides one given in the options.
        textureDefault.dimension = dimension;
        AddTextureProperty(list, name, description, attributes, textureDefault);
        return true;
    }
    default:
        return Fail();
    }
}

// Reads options up to the first token that is none, which is left for the caller to check.
bool Grammar::ParseTextureOptions()
{
    for (;;)
    {
        switch (m_Token)
        {
        case kTokenTextureDimension:
        case kTokenLightmapMode:
            Next();
            break;
        case kTokenTexGen:
            Next();
            if (!Expect(kTokenTexGenMode))
                return false;
            Warn("Fixed function TexGen used; it doesn't do anything now");
            break;
        case kTokenMatrix:
        {
            Next();
            std::string matrix;
            if (!TakeString(kTokenBracketName, matrix))
                return false;
            Warn(Format("Fixed function texture matrix '%s' used; they don't do anything now", matrix.c_str()));
            break;
        }
        default:
            return true;
        }
    }
}

// Handles categories without recursion: opening one pushes a state and raises m_CategoryDepth, and
// the same loop goes on with the items inside. Hence subshaders from categories land in the same
// flat list, and Fallback, Dependency and CustomEditor are accepted at any depth. Returns true
// after the brace that closes the shader.
bool Grammar::ParseItems()
{
    ParserShader& shader = *m_Globals.shader;
    for (;;)
    {
        switch (m_Token)
        {
        case kTokenCategory:
        {
            Next();
            if (!Expect('{'))
                return false;
            // The check precedes the push, so a refused category leaves stack and depth alone: at
            // depth 2 it compares 40 + 3 * 5 = 55. The result is set here because Fail() would
            // report a syntax error instead.
            if (kBaseStackEntries + (m_CategoryDepth + 1) * kCategoryStackEntries > kMaxParserStackEntries)
            {
                ReportParseError("memory exhausted");
                m_Result = kExhausted;
                return false;
            }
            PushStateCopy();
            ++m_CategoryDepth;
            int count = 0;
            // State commands have to come first in a category. After another item, or outside
            // categories, the loop has no case for them and they are syntax errors.
            if (!ParseStateCommands(count))
                return false;
            break;
        }
        case kTokenSubShader:
            if (!ParseSubShader())
                return false;
            break;
        case kTokenFallback:
            Next();
            // Off sets a flag and leaves fallbackName untouched. After a quoted name, a comma and
            // a number are accepted and the number is thrown away.
            if (m_Token == kTokenOff)
            {
                Next();
                shader.fallbackOff = true;
                break;
            }
            if (!TakeString(kTokenQuotedString, shader.fallbackName))
                return false;
            if (m_Token == ',')
            {
                Next();
                float ignored = 0;
                if (!TakeNumber(ignored))
                    return false;
            }
            break;
        case kTokenDependency:
        {
            Next();
            std::string dependency, shaderName;
            if (!TakeString(kTokenQuotedString, dependency) || !Expect('=') ||
                !TakeString(kTokenQuotedString, shaderName))
                return false;
            shader.dependencies.emplace_back(dependency, shaderName);
            break;
        }
        case kTokenCustomEditor:
            Next();
            if (!TakeString(kTokenQuotedString, shader.customEditor))
                return false;
            break;
        case '}':
            Next();
            if (m_CategoryDepth == 0)
                return true;
            PopAndDestroyState();
            --m_CategoryDepth;
            break;
        default:
            return Fail();
        }
    }
}

// State commands and passes may alternate. A command between two passes affects the normal passes
// after it, since each of them copies the level's state when it opens. At least one pass is
// required.
bool Grammar::ParseSubShader()
{
    Next();
    if (!Expect('{'))
        return false;
    PushStateCopy();
    std::unique_ptr<ParserSubShader> subShader(new ParserSubShader());
    bool havePass = false;
    for (;;)
    {
        int count = 0;
        if (!ParseStateCommands(count))
            return false;
        if (IsPassStart(m_Token))
        {
            if (!ParsePass(subShader->passes))
                return false;
            havePass = true;
            continue;
        }
        // count covers the commands read just before this token, so commands between the last pass
        // and the closing brace are refused.
        if (m_Token == '}' && havePass && count == 0)
            break;
        return Fail();
    }
    // Tags and LOD are read at the end, so commands placed between passes count too. They have to
    // be copied before the pop, which deletes the record that state refers to.
    const ParserState& state = *TopState();
    subShader->tags = state.tags;
    subShader->lod = state.lod;
    m_Globals.shader->subShaders.push_back(subShader.release());
    PopAndDestroyState();
    Next();
    return true;
}

// The caller has checked IsPassStart, so what is left after the two tests is UsePass: a name, kept
// as written, without braces or state.
bool Grammar::ParsePass(std::vector<ParserBasePass*>& passes)
{
    if (m_Token == kTokenPass)
        return ParseNormalPass(passes);
    if (m_Token == kTokenGrabPass)
        return ParseGrabPass(passes);
    Next();
    std::string name;
    if (!TakeString(kTokenQuotedString, name))
        return false;
    ParserUsePass* usePass = new ParserUsePass();
    usePass->name = name;
    passes.push_back(usePass);
    return true;
}

// Takes state commands first, then SetTexture stages, then the brace; a command after a stage is a
// syntax error. Name, tags and LOD come from the copied level, so a pass that sets none has those
// of the subshader around it.
bool Grammar::ParseNormalPass(std::vector<ParserBasePass*>& passes)
{
    Next();
    if (!Expect('{'))
        return false;
    PushStateCopy();
    // ParseProgram fills the slots during the state commands, so the reset has to come before
    // them.
    ClearProgramSlots();
    int count = 0;
    if (!ParseStateCommands(count))
        return false;
    std::vector<ParserTextureStage> stages;
    while (m_Token == kTokenSetTexture)
    {
        if (!ParseTextureStage(stages))
            return false;
    }
    if (m_Token != '}')
        return Fail();
    const ParserState& state = *TopState();
    ParserPass* pass = new ParserPass();
    pass->name = state.name;
    pass->renderState = state.renderState;
    pass->tags = state.tags;
    pass->lod = state.lod;
    pass->textureStages = std::move(stages);
    for (int i = 0; i < ParserBasePass::kProgramSlotCount; ++i)
    {
        // Ownership moves to the pass. Nulling the slot matters, because ParseProgram deletes what
        // it finds in a slot when another program of that kind arrives.
        pass->programs[i] = m_Globals.programSlots[i];
        m_Globals.programSlots[i] = nullptr;
    }
    passes.push_back(pass);
    PopAndDestroyState();
    Next();
    return true;
}

// Pushes no state level, because a grab pass takes just Tags, Name and a texture name, in any
// order and number. For the two names the last one counts.
bool Grammar::ParseGrabPass(std::vector<ParserBasePass*>& passes)
{
    Next();
    if (!Expect('{'))
        return false;
    std::unique_ptr<ParserGrabPass> grab(new ParserGrabPass());
    for (;;)
    {
        if (m_Token == kTokenTags)
        {
            Next();
            std::map<int32_t, int32_t> tags;
            if (!Expect('{') || !ParseTagList(tags) || !Expect('}'))
                return false;
            // insert keeps the first value across several Tags blocks, whereas inside one block
            // ParseTagList keeps the last.
            for (const auto& tag : tags)
                grab->tags.insert(tag);
        }
        else if (m_Token == kTokenName)
        {
            Next();
            std::string name;
            if (!TakeString(kTokenQuotedString, name))
                return false;
            grab->name = UpperAscii(name.c_str());
        }
        else if (m_Token == kTokenQuotedString)
        {
            grab->textureName = m_Value.stringValue;
            Next();
        }
        else
        {
            break;
        }
    }
    if (!Expect('}'))
        return false;
    passes.push_back(grab.release());
    return true;
}

// Name and value must be written in the same way, both quoted or both bare: "a" = "b" and a = b
// parse, "a" = b does not. Both get their ids from the same registry.
bool Grammar::ParseTagList(std::map<int32_t, int32_t>& tags)
{
    while (m_Token == kTokenIdentifier || m_Token == kTokenQuotedString)
    {
        const int kind = m_Token;
        std::string name, value;
        if (!TakeString(kind, name) || !Expect('=') || !TakeString(kind, value))
            return false;
        tags[ShaderTagRegistry::NameToID(name)] = ShaderTagRegistry::NameToID(value);
    }
    return true;
}

// Has to agree with the switch in ParseStateCommand: a token listed here without a case there ends
// as a syntax error, and a case there without an entry here is not reached.
bool Grammar::IsStateCommand(int token)
{
    switch (token)
    {
    case kTokenLOD:
    case kTokenName:
    case kTokenTags:
    case kTokenBindChannels:
    case kTokenMaterial:
    case kTokenFog:
    case kTokenColor:
    case kTokenLighting:
    case kTokenAlphaToMask:
    case kTokenZTest:
    case kTokenZWrite:
    case kTokenColorMaterial:
    case kTokenColorMask:
    case kTokenAlphaTest:
    case kTokenCull:
    case kTokenBlend:
    case kTokenBlendOp:
    case kTokenStencil:
    case kTokenSeparateSpecular:
    case kTokenOffset:
    case kTokenGpuProgramID:
    case kTokenProgram:
        return true;
    default:
        return false;
    }
}

// Zero commands is a success; ParseSubShader uses the count to refuse trailing commands.
bool Grammar::ParseStateCommands(int& count)
{
    count = 0;
    while (IsStateCommand(m_Token))
    {
        if (!ParseStateCommand())
            return false;
        ++count;
    }
    return true;
}

// Reads a number or a [property]. Property id -1 marks a literal, so 0.5 gives {0.5, -1}; in a
// reference the 0 is a placeholder.
bool Grammar::ParseValue(ParserValue& out)
{
    if (m_Token == kTokenNumber)
    {
        out = ParserValue{m_Value.floatValue, -1};
        Next();
        return true;
    }
    if (m_Token == kTokenBracketName)
    {
        out = ParserValue{0.0f, PropertyID(m_Value.stringValue)};
        Next();
        return true;
    }
    return Fail();
}

// Like ParseValue, but the literal is a keyword whose number the lexer supplies in intValue. A
// plain number token is refused. token selects the family of keywords that fits the setting.
bool Grammar::ParseKeywordValue(int token, ParserValue& out)
{
    if (m_Token == token)
    {
        out = ParserValue{float(m_Value.intValue), -1};
        Next();
        return true;
    }
    if (m_Token == kTokenBracketName)
    {
        out = ParserValue{0.0f, PropertyID(m_Value.stringValue)};
        Next();
        return true;
    }
    return Fail();
}

// Stores On as 1 and Off as 0, so that a switch and a property reference fit in one ParserValue.
// Settings that cannot refer to a property use ParseOnOff.
bool Grammar::ParseSwitch(ParserValue& out)
{
    if (m_Token == kTokenOn || m_Token == kTokenOff)
    {
        out = ParserValue::Literal(m_Token == kTokenOn ? 1.0f : 0.0f);
        Next();
        return true;
    }
    if (m_Token == kTokenBracketName)
    {
        out = ParserValue{0.0f, PropertyID(m_Value.stringValue)};
        Next();
        return true;
    }
    return Fail();
}

bool Grammar::ParseOnOff(bool& out)
{
    if (m_Token != kTokenOn && m_Token != kTokenOff)
        return Fail();
    out = m_Token == kTokenOn;
    Next();
    return true;
}

// Two forms exist. [X] refers to the colour as a whole, and the components then stay literal 0. In
// parentheses each component is a number or a reference of its own: (1, [X], 0) gives a literal, a
// reference, a literal and an alpha of 1.
bool Grammar::ParseColor(ParserColor& out)
{
    out = ParserColor();
    if (m_Token == kTokenBracketName)
    {
        out.propertyName = m_Value.stringValue;
        out.property = PropertyID(m_Value.stringValue);
        Next();
        return true;
    }
    if (!Expect('('))
        return false;
    out.components[3] = ParserValue::Literal(1.0f);
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0 && !Expect(','))
            return false;
        if (!ParseValue(out.components[i]))
            return false;
    }
    if (m_Token == ',')
    {
        Next();
        if (!ParseValue(out.components[3]))
            return false;
    }
    return Expect(')');
}

bool Grammar::ParseColorSlot(ParserColorSlot& out)
{
    ParserColor color;
    if (!ParseColor(color))
        return false;
    out = color.ToSlot();
    return true;
}

// Reads one command and writes it to the level on top of the stack, so a level has to be open.
// ParseItems, ParseSubShader and ParseNormalPass each push one before they read commands.
bool Grammar::ParseStateCommand()
{
    ParserState& level = *TopState();
    ParserRenderState& rs = level.renderState;
    const int command = m_Token;
    switch (command)
    {
    case kTokenLOD:
        Next();
        return TakeInt(level.lod);
    case kTokenName:
    {
        Next();
        std::string name;
        if (!TakeString(kTokenQuotedString, name))
            return false;
        level.name = UpperAscii(name.c_str());
        return true;
    }
    case kTokenTags:
    {
        Next();
        std::map<int32_t, int32_t> tags;
        if (!Expect('{') || !ParseTagList(tags) || !Expect('}'))
            return false;
        // Tags inherited from an outer level or set by an earlier block win over these.
        level.AddTags(tags);
        return true;
    }
    case kTokenBindChannels:
        return ParseBindChannels();
    case kTokenMaterial:
        return ParseMaterialBlock();
    case kTokenFog:
        return ParseFogBlock();
    case kTokenStencil:
        return ParseStencilBlock();
    case kTokenColor:
        Next();
        return ParseColorSlot(rs.constantColor);
    case kTokenLighting:
        Next();
        return ParseOnOff(rs.lighting);
    case kTokenSeparateSpecular:
        Next();
        return ParseOnOff(rs.separateSpecular);
    case kTokenAlphaToMask:
        Next();
        return ParseSwitch(rs.alphaToMask);
    case kTokenZWrite:
        Next();
        return ParseSwitch(rs.depthWrite);
    case kTokenZTest:
        Next();
        // On and Off are short forms for the numbers 4 and 0; 4 is also what SetShaderDefaults
        // starts with.
        if (m_Token == kTokenOn || m_Token == kTokenOff)
        {
            rs.depthTest = ParserValue::Literal(m_Token == kTokenOn ? 4.0f : 0.0f);
            Next();
            return true;
        }
        return ParseKeywordValue(kTokenCompareFunction, rs.depthTest);
    case kTokenAlphaTest:
        Next();
        if (m_Token == kTokenOff)
        {
            Next();
            rs.alphaTestFunction = 0;
            return true;
        }
        // On stores function 4 and, like a named function, must be followed by a reference value.
        // Off takes none and leaves the stored reference alone.
        if (m_Token == kTokenOn)
        {
            Next();
            rs.alphaTestFunction = 4;
            return ParseValue(rs.alphaTestReference);
        }
        {
            ParserValue function;
            if (!ParseKeywordValue(kTokenCompareFunction, function))
                return false;
            rs.alphaTestFunction = TruncateToInt(function.value);
            return ParseValue(rs.alphaTestReference);
        }
    case kTokenCull:
        Next();
        if (m_Token == kTokenOff)
        {
            Next();
            rs.cull = ParserValue::Literal(0);
            return true;
        }
        return ParseKeywordValue(kTokenCullMode, rs.cull);
    case kTokenOffset:
        Next();
        return ParseValue(rs.offsetFactor) && Expect(',') && ParseValue(rs.offsetUnits);
    case kTokenBlend:
    {
        Next();
        // Off stores source 1 and destination 0 for colour and alpha, the same pairs as the
        // defaults, and does not touch the blend operations.
        if (m_Token == kTokenOff)
        {
            Next();
            rs.blendSrcRGB = rs.blendSrcAlpha = ParserValue::Literal(1);
            rs.blendDstRGB = rs.blendDstAlpha = ParserValue::Literal(0);
            return true;
        }
        // Both factors are read into locals, because without a comma they serve for alpha as well:
        // Blend A B sets (A, B) twice, while Blend A B, C D sets (A, B) for colour and (C, D) for
        // alpha.
        ParserValue src, dst;
        if (!ParseKeywordValue(kTokenBlendFactor, src) || !ParseKeywordValue(kTokenBlendFactor, dst))
            return false;
        rs.blendSrcRGB = src;
        rs.blendDstRGB = dst;
        if (m_Token == ',')
        {
            Next();
            ParserValue srcAlpha, dstAlpha;
            if (!ParseKeywordValue(kTokenBlendFactor, srcAlpha) || !ParseKeywordValue(kTokenBlendFactor, dstAlpha))
                return false;
            rs.blendSrcAlpha = srcAlpha;
            rs.blendDstAlpha = dstAlpha;
        }
        else
        {
            rs.blendSrcAlpha = src;
            rs.blendDstAlpha = dst;
        }
        return true;
    }
    case kTokenBlendOp:
    {
        Next();
        ParserValue op;
        if (!ParseKeywordValue(kTokenBlendOperation, op))
            return false;
        // Alpha takes the colour operation first, and a second operation after a comma then
        // overwrites it.
        rs.blendOpRGB = op;
        rs.blendOpAlpha = op;
        if (m_Token == ',')
        {
            Next();
            return ParseKeywordValue(kTokenBlendOperation, rs.blendOpAlpha);
        }
        return true;
    }
    case kTokenColorMask:
        Next();
        if (m_Token == kTokenOff)
        {
            Next();
            rs.colorMask = ParserValue::Literal(0);
            return true;
        }
        return ParseKeywordValue(kTokenColorMaskBits, rs.colorMask);
    case kTokenColorMaterial:
        Next();
        if (m_Token != kTokenColorMaterialMode)
            return Fail();
        rs.colorMaterialMode = m_Value.intValue;
        Next();
        return true;
    case kTokenGpuProgramID:
        Next();
        return TakeInt(rs.gpuProgramID);
    case kTokenProgram:
        return ParseProgram();
    default:
        return Fail();
    }
}

// The entries may come in any order, and a repeated one replaces the earlier. An unknown word ends
// in Expect('}') and is a syntax error there.
bool Grammar::ParseMaterialBlock()
{
    Next();
    if (!Expect('{'))
        return false;
    ParserRenderState& rs = State();
    for (;;)
    {
        ParserColorSlot* target = nullptr;
        switch (m_Token)
        {
        case kTokenAmbient: target = &rs.ambient; break;
        case kTokenDiffuse: target = &rs.diffuse; break;
        case kTokenSpecular: target = &rs.specular; break;
        case kTokenEmission: target = &rs.emission; break;
        case kTokenShininess:
            Next();
            if (!ParseValue(rs.shininess))
                return false;
            continue;
        default:
            return Expect('}');
        }
        Next();
        if (!ParseColorSlot(*target))
            return false;
    }
}

// Settings not named in the block keep what the level has, such as the property references that
// SetShaderDefaults stores. A block with just Mode leaves colour, density and range alone.
bool Grammar::ParseFogBlock()
{
    Next();
    if (!Expect('{'))
        return false;
    ParserRenderState& rs = State();
    for (;;)
    {
        switch (m_Token)
        {
        case kTokenColor:
            Next();
            if (!ParseColorSlot(rs.fogColor))
                return false;
            break;
        case kTokenMode:
            Next();
            if (m_Token != kTokenFogMode)
                return Fail();
            rs.fogMode = m_Value.intValue;
            Next();
            break;
        case kTokenDensity:
            Next();
            if (!ParseValue(rs.fogDensity))
                return false;
            break;
        case kTokenRange:
            Next();
            if (!ParseValue(rs.fogStart) || !Expect(',') || !ParseValue(rs.fogEnd))
                return false;
            break;
        default:
            return Expect('}');
        }
    }
}

// Maps each word to a field and to the kind of token its value needs. valueToken 0 means a number,
// as for Ref and the masks; otherwise a keyword of that kind. A [property] works in all cases.
bool Grammar::ParseStencilBlock()
{
    Next();
    if (!Expect('{'))
        return false;
    ParserRenderState& rs = State();
    using RS = ParserRenderState;
    for (;;)
    {
        ParserValue* target = nullptr;
        int valueToken = 0;
        switch (m_Token)
        {
        case kTokenRef: target = &rs.stencilRef; break;
        case kTokenReadMask: target = &rs.stencilReadMask; break;
        case kTokenWriteMask: target = &rs.stencilWriteMask; break;
        // The plain words write the kStencilBoth row and leave the front and back rows alone, so
        // Comp followed by CompFront fills two separate entries.
        case kTokenComp: target = &rs.stencil[RS::kStencilBoth][RS::kStencilComp]; valueToken = kTokenCompareFunction; break;
        case kTokenCompFront: target = &rs.stencil[RS::kStencilFront][RS::kStencilComp]; valueToken = kTokenCompareFunction; break;
        case kTokenCompBack: target = &rs.stencil[RS::kStencilBack][RS::kStencilComp]; valueToken = kTokenCompareFunction; break;
        case kTokenStencilPass: target = &rs.stencil[RS::kStencilBoth][RS::kStencilPass]; valueToken = kTokenStencilOperation; break;
        case kTokenFail: target = &rs.stencil[RS::kStencilBoth][RS::kStencilFail]; valueToken = kTokenStencilOperation; break;
        case kTokenZFail: target = &rs.stencil[RS::kStencilBoth][RS::kStencilZFail]; valueToken = kTokenStencilOperation; break;
        case kTokenPassFront: target = &rs.stencil[RS::kStencilFront][RS::kStencilPass]; valueToken = kTokenStencilOperation; break;
        case kTokenFailFront: target = &rs.stencil[RS::kStencilFront][RS::kStencilFail]; valueToken = kTokenStencilOperation; break;
        case kTokenZFailFront: target = &rs.stencil[RS::kStencilFront][RS::kStencilZFail]; valueToken = kTokenStencilOperation; break;
        case kTokenPassBack: target = &rs.stencil[RS::kStencilBack][RS::kStencilPass]; valueToken = kTokenStencilOperation; break;
        case kTokenFailBack: target = &rs.stencil[RS::kStencilBack][RS::kStencilFail]; valueToken = kTokenStencilOperation; break;
        case kTokenZFailBack: target = &rs.stencil[RS::kStencilBack][RS::kStencilZFail]; valueToken = kTokenStencilOperation; break;
        default:
            return Expect('}');
        }
        Next();
        const bool ok = valueToken == 0 ? ParseValue(*target) : ParseKeywordValue(valueToken, *target);
        if (!ok)
            return false;
    }
}

// Reads the Bind lines into a separate set and then merges it with the level, so targets that the
// block does not name keep their inherited source. At least one Bind is required.
bool Grammar::ParseBindChannels()
{
    Next();
    if (!Expect('{'))
        return false;
    ParserChannelBindings bindings;
    int count = 0;
    while (m_Token == kTokenBind)
    {
        Next();
        std::string source;
        if (!TakeString(kTokenQuotedString, source) || !Expect(','))
            return false;
        if (m_Token != kTokenChannelTarget)
            return Fail();
        const int32_t target = m_Value.intValue;
        Next();
        ParserChannelBindings::Bind(bindings, GetShaderChannelFromName(source), target, true,
                                    m_Globals.diagnostics);
        ++count;
    }
    // With no Bind the test stops before Expect, so Fail() has to report; otherwise Expect has
    // reported already.
    if (count == 0 || !Expect('}'))
        return count == 0 ? Fail() : false;
    ParserChannelBindings& into = State().channels;
    // If the level has targets 0 and 1 and the block binds 1 and 3, the mask goes from 3 to 3 | 10
    // = 11; sources 1 and 3 are taken from the block and 0 stays.
    for (int target = 0; target < ParserChannelBindings::kTargetCount; ++target)
    {
        if ((bindings.targetMask & int32_t(1u << target)) != 0)
            into.sources[target] = bindings.sources[target];
    }
    into.targetMask |= bindings.targetMask;
    into.sourceMask |= bindings.sourceMask;
    return true;
}

// Reads the whole body before looking at the kind, so syntax errors inside a block of unknown kind
// are still found. Unknown and repeated kinds are recorded as errors, but the parse goes on.
bool Grammar::ParseProgram()
{
    Next();
    std::string kind;
    if (!TakeString(kTokenQuotedString, kind) || !Expect('{'))
        return false;
    std::unique_ptr<ParserProgram> program(new ParserProgram());
    while (m_Token == kTokenSubProgram)
    {
        if (!ParseSubProgram(*program))
            return false;
    }
    if (!Expect('}'))
        return false;
    // The index is the slot number. Entry 0 is null and means no match, so the loop starts at 1;
    // comparing a std::string with null is undefined. If kProgramSlotCount grows, the new entries
    // need names for the same reason.
    static const char* const kKinds[ParserBasePass::kProgramSlotCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    int slot = 0;
    for (int i = 1; i < ParserBasePass::kProgramSlotCount; ++i)
    {
        if (kind == kKinds[i])
            slot = i;
    }
    if (slot == 0)
    {
        Error("Shader program had errors");
        return true;
    }
    ParserProgram*& current = m_Globals.programSlots[slot];
    // The later program wins: the earlier one is deleted and the slot, which current refers to,
    // takes the new pointer.
    if (current != nullptr)
    {
        Error(Format("Shader program of type '%s' already exists", kind.c_str()));
        delete current;
    }
    current = program.release();
    return true;
}

// A sub-program that is to be skipped is parsed like the others, so its syntax still counts, but
// sub stays null and nothing is stored. Without a platform name the sub-program is kept.
bool Grammar::ParseSubProgram(ParserProgram& program)
{
    Next();
    bool skip = false;
    if (m_Token == kTokenQuotedString)
    {
        skip = SkipSubProgramForPlatform(m_Globals.renderer, m_Value.stringValue);
        Next();
    }
    // Set before Expect('{'), because that call already reads the first token of the body.
    m_Globals.skipSubProgram = skip;
    if (!Expect('{'))
        return false;
    std::unique_ptr<ParserSubProgram> sub(skip ? nullptr : new ParserSubProgram());
    // End of input has no case in ParseSubProgramItem and fails there, so a missing brace ends the
    // loop.
    while (m_Token != '}')
    {
        if (!ParseSubProgramItem(sub.get()))
            return false;
    }
    Next();
    if (sub != nullptr)
        program.subPrograms.push_back(sub.release());
    m_Globals.skipSubProgram = false;
    return true;
}

// sub is null for a skipped sub-program, so each case consumes its tokens in full and tests sub
// before storing.
bool Grammar::ParseSubProgramItem(ParserSubProgram* sub)
{
    const int item = m_Token;
    switch (item)
    {
    case kTokenQuotedString:
        if (sub != nullptr)
            sub->programText = m_Value.stringValue;
        Next();
        return true;
    case kTokenBind:
    {
        Next();
        std::string source;
        if (!TakeString(kTokenQuotedString, source))
            return false;
        if (m_Token != kTokenChannelTarget)
            return Fail();
        const int32_t target = m_Value.intValue;
        Next();
        if (sub != nullptr)
            ParserChannelBindings::Bind(sub->channels, GetShaderChannelFromName(source), target, false, nullptr);
        return true;
    }
    case kTokenFloat:
    case kTokenVector:
    case kTokenScalarInt:
    case kTokenVectorInt:
    case kTokenScalarBool:
    case kTokenVectorBool:
    case kTokenScalarHalf:
    case kTokenVectorHalf:
    case kTokenScalarShort:
    case kTokenVectorShort:
    {
        Next();
        int32_t index = 0;
        std::string name;
        if (!TakeInt(index) || !TakeString(kTokenBracketName, name))
            return false;
        int32_t type = 0;
        // A scalar has dimension 1. For kTokenVector the number after the name may be left out and
        // is then 4, while the other vector kinds require it: 3 [X] gives index 3 and dimension 4,
        // 3 [X] 2 gives dimension 2.
        int32_t dimension = 1;
        switch (item)
        {
        case kTokenScalarInt: case kTokenVectorInt: type = 1; break;
        case kTokenScalarBool: case kTokenVectorBool: type = 2; break;
        case kTokenScalarHalf: case kTokenVectorHalf: type = 3; break;
        case kTokenScalarShort: case kTokenVectorShort: type = 4; break;
        default: break;
        }
        if (item == kTokenVector)
        {
            dimension = 4;
            if (m_Token == kTokenNumber && !TakeInt(dimension))
                return false;
        }
        else if (item == kTokenVectorInt || item == kTokenVectorBool || item == kTokenVectorHalf ||
                 item == kTokenVectorShort)
        {
            if (!TakeInt(dimension))
                return false;
        }
        // The parameter lands in the constant buffer declared last, if there is one, so the order
        // of items in the body matters.
        if (sub != nullptr)
            ParserSubProgram::AddVectorParameter(*sub, type, index, dimension, name);
        return true;
    }
    case kTokenMatrix:
    case kTokenMatrixHalf:
    {
        Next();
        int32_t index = 0, rows = 4;
        std::string name;
        if (!TakeInt(index) || !TakeString(kTokenBracketName, name))
            return false;
        if (m_Token == kTokenNumber && !TakeInt(rows))
            return false;
        if (sub != nullptr)
            ParserSubProgram::AddMatrixParameter(*sub, item == kTokenMatrixHalf ? 3 : 0, index, name, rows);
        return true;
    }
    case kTokenSetTexture:
    {
        Next();
        // Without a leading number both indices are the count of textures stored so far, so the
        // third such entry gets 2 and 2. A leading 5 gives 5 and 5, and a final 1 after the
        // dimension makes that 5 and 1.
        const int32_t existing = sub != nullptr ? int32_t(sub->textures.size()) : 0;
        int32_t textureIndex = existing, samplerIndex = existing;
        const bool indexed = m_Token == kTokenNumber;
        if (indexed && !TakeInt(textureIndex))
            return false;
        std::string name;
        if (!TakeString(kTokenBracketName, name))
            return false;
        if (m_Token != kTokenTextureDimension)
            return Fail();
        const int32_t dimension = m_Value.intValue;
        Next();
        if (indexed)
        {
            samplerIndex = textureIndex;
            if (m_Token == kTokenNumber && !TakeInt(samplerIndex))
                return false;
        }
        if (sub != nullptr)
            ParserSubProgram::AddTextureBinding(*sub, textureIndex, name, dimension, samplerIndex);
        return true;
    }
    case kTokenKeywords:
    {
        Next();
        if (!Expect('{'))
            return false;
        std::vector<std::string> names;
        while (m_Token == kTokenQuotedString)
        {
            names.emplace_back(m_Value.stringValue);
            Next();
        }
        if (!Expect('}'))
            return false;
        // Names from a skipped sub-program do not reach ShaderKeywords::Create.
        if (sub != nullptr)
            ParserSubProgram::SetKeywords(*sub, names);
        return true;
    }
    case kTokenConstBuffer:
    case kTokenBindCB:
    {
        Next();
        std::string name;
        int32_t number = 0;
        if (!TakeString(kTokenQuotedString, name) || !TakeInt(number))
            return false;
        if (sub != nullptr)
        {
            // Both items are a name and a number, but the number is a size for the first and an
            // index for the second.
            if (item == kTokenConstBuffer)
                ParserSubProgram::AddConstantBuffer(*sub, name, number);
            else
                ParserSubProgram::AddConstantBufferBinding(*sub, name, number);
        }
        return true;
    }
    case kTokenSetBuffer:
    {
        Next();
        int32_t index = 0;
        std::string name;
        if (!TakeInt(index) || !TakeString(kTokenBracketName, name))
            return false;
        if (sub != nullptr)
            sub->buffers.push_back(ParserNamedIndex{name, index});
        return true;
    }
    default:
        return Fail();
    }
}

// The block in braces may be left out; the stage then keeps the default combiners of
// ParserTextureStage. Inside it the entries may come in any order.
bool Grammar::ParseTextureStage(std::vector<ParserTextureStage>& stages)
{
    Next();
    ParserTextureStage stage;
    if (m_Token != kTokenBracketName)
        return Fail();
    stage.texture = PropertyID(m_Value.stringValue);
    Next();
    if (m_Token == '{')
    {
        Next();
        // A break inside the switch leaves the switch alone, so the flag is what ends the loop.
        for (bool open = true; open;)
        {
            switch (m_Token)
            {
            case kTokenConstantColor:
                Next();
                if (!ParseColorSlot(stage.constantColor))
                    return false;
                stage.hasConstantColor = true;
                break;
            case kTokenCombine:
            {
                Next();
                uint32_t rgb = 0;
                if (!ParseCombiner(rgb))
                    return false;
                // One combiner serves both words unchanged. A second one after a comma is for
                // alpha, and its source fields are raised by 4: source 1 alone reads as 0x01010000
                // and turns into 0x01050004, which is the default alpha word.
                stage.rgbCombiner = rgb;
                stage.alphaCombiner = rgb;
                if (m_Token == ',')
                {
                    Next();
                    uint32_t alpha = 0;
                    if (!ParseCombiner(alpha))
                        return false;
                    // Both source fields take their alpha forms.
                    stage.alphaCombiner = alpha + 0x00040004u;
                }
                break;
            }
            case kTokenMatrix:
            {
                Next();
                std::string matrix;
                if (!TakeString(kTokenBracketName, matrix))
                    return false;
                if (matrix == "nuvra_LightmapMatrix")
                    stage.usesLightmapMatrix = true;
                else
                    Warn(Format("Fixed function texture matrix '%s' used; they don't do anything now",
                                matrix.c_str()));
                break;
            }
            default:
                if (!Expect('}'))
                    return false;
                open = false;
                break;
            }
        }
    }
    stages.push_back(stage);
    return true;
}

// Adds 8 for the form one - source, so source 3 becomes 11. The plain numbers have to stay below 8
// for the two forms to remain distinct.
bool Grammar::ParseCombinerSource(int32_t& out)
{
    if (m_Token == kTokenCombinerSource)
    {
        out = m_Value.intValue;
        Next();
        return true;
    }
    if (m_Token == kTokenOne)
    {
        Next();
        if (!Expect('-'))
            return false;
        if (m_Token != kTokenCombinerSource)
            return Fail();
        out = m_Value.intValue + 8;
        Next();
        return true;
    }
    return Fail();
}

// Packs a combiner into one word: scale in the top byte, then first source, operation and last
// source. Source 1 * source 2 with the double keyword gives scale 2 and operation 1, so
// 0x02010102. A source with no operator has operation 0 and last source 0.
bool Grammar::ParseCombiner(uint32_t& out)
{
    int32_t first = 0, second = 0, third = 0;
    if (!ParseCombinerSource(first))
        return false;
    uint32_t operation = 0;
    uint32_t last = 0;
    switch (m_Token)
    {
    case '+':
        Next();
        // The minus is consumed with a warning, and the word is the same as for a plain plus.
        if (m_Token == '-')
        {
            Next();
            Warn("Support for SetTexture combiner +- has been removed");
        }
        if (!ParseCombinerSource(second))
            return false;
        operation = 2;
        last = uint32_t(second);
        break;
    case '-':
        Next();
        if (!ParseCombinerSource(second))
            return false;
        operation = 4;
        last = uint32_t(second);
        break;
    case kTokenLerp:
    {
        Next();
        int32_t by = 0;
        if (!Expect('(') || !ParseCombinerSource(by) || !Expect(')') || !ParseCombinerSource(second))
            return false;
        // The weight is packed into the operation byte: source 3 gives 0x83. Multiply-add does the
        // same from 0xA0 on, so sources have to stay under 32 for the two ranges not to meet.
        operation = 0x80u + uint32_t(by);
        last = uint32_t(second);
        break;
    }
    case kTokenDot3:
    case kTokenDot3RGBA:
    {
        const bool rgba = m_Token == kTokenDot3RGBA;
        Next();
        if (!ParseCombinerSource(second))
            return false;
        // Both dot3 forms are read to the end and then stored as an addition.
        Warn(rgba ? "Support for SetTexture combiner dot3rgba has been removed"
                  : "Support for SetTexture combiner dot3 has been removed");
        operation = 2;
        last = uint32_t(second);
        break;
    }
    case '*':
        Next();
        if (!ParseCombinerSource(second))
            return false;
        // Three sources are needed here: a * b + c keeps a as first and c as last, and b goes into
        // the operation byte, 0xA2 for source 2. The forms with minus give the same word.
        if (m_Token == '+' || m_Token == '-')
        {
            const bool plus = m_Token == '+';
            Next();
            bool minus = !plus;
            if (plus && m_Token == '-')
            {
                Next();
                minus = true;
                Warn("Support for SetTexture combiner *+- has been removed");
            }
            else if (!plus)
            {
                Warn("Support for SetTexture combiner *- has been removed");
            }
            (void)minus;
            if (!ParseCombinerSource(third))
                return false;
            operation = 0xA0u + uint32_t(second);
            last = uint32_t(third);
        }
        else
        {
            operation = 1;
            last = uint32_t(second);
        }
        break;
    default:
        break;
    }
    uint32_t scale = 1;
    if (m_Token == kTokenDouble)
    {
        scale = 2;
        Next();
    }
    else if (m_Token == kTokenQuad)
    {
        scale = 4;
        Next();
    }
    // The masks keep a field from spilling into its neighbour.
    out = (scale << 24) | ((uint32_t(first) & 0xFFu) << 16) | ((operation & 0xFFu) << 8) | (last & 0xFFu);
    return true;
}
} // namespace

// The parse globals, with the shader to fill, must be set up first. A result of 0 means accepted,
// 1 a syntax error and 2 too many nested categories.
int32_t ParseTokens()
{
    Grammar grammar;
    return grammar.Run();
}
} // namespace Marliq
