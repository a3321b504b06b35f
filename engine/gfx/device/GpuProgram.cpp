/*
 * Recognises shader program texts by their prefix, decides whether the current device can run them
 * and hands them to the factory registered for their kind. ClassifyGpuProgramSnippet feeds both
 * the support query and the creation function, and the OpenGL kinds share one table of level
 * rules, so the two apply the same level test. The query asks the current device, while creation
 * asks the real one. The factories and the acceptance flags are state shared by the whole program;
 * a factory must be registered before texts of its kind can be created. The rest are helpers for
 * channel maps, define blocks and channel names.
 */
#include "engine/gfx/device/GpuProgram.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgramParameters.h"

#include <string>

namespace
{
// Null until a factory is registered; creation then returns null for the kinds that need it.
GpuProgramFactory g_GlslFactory = nullptr;
GpuProgramFactory g_MetalFactory = nullptr;

struct SnippetPrefix
{
    const char* prefix;
    GpuProgramSnippetKind kind;
};

// In the order they are tested: a longer prefix comes before the shorter ones it starts with.
const SnippetPrefix kSnippetPrefixes[] = {
    {"!!GLSL", kSnippetGLSLLegacy},
    {"!!GLES31AEP", kSnippetGLES31AEP},
    {"!!GLES31", kSnippetGLES31},
    {"!!GLES3", kSnippetGLES3},
    {"!!GLES", kSnippetGLES},
    {"!!GL3x", kSnippetGL3x},
    {"!!GL4x", kSnippetGL4x},
    {"vs_2_0", kSnippetDirect3D},
    {"vs_3_0", kSnippetDirect3D},
    {"ps_2_0", kSnippetDirect3D},
    {"ps_3_0", kSnippetDirect3D},
    {"vs_4_0_level_9", kSnippetDirect3D},
    {"ps_4_0_level_9", kSnippetDirect3D},
    {"vs_dx11", kSnippetDirect3D},
    {"vs_4_0", kSnippetDirect3D},
    {"vs_5_0", kSnippetDirect3D},
    {"ps_dx11", kSnippetDirect3D},
    {"ps_4_0", kSnippetDirect3D},
    {"ps_5_0", kSnippetDirect3D},
    {"gs_4_0", kSnippetDirect3D},
    {"gs_5_0", kSnippetDirect3D},
    {"hs_5_0", kSnippetDirect3D},
    {"ds_5_0", kSnippetDirect3D},
    {"agal_vs", kSnippetAGAL},
    {"agal_ps", kSnippetAGAL},
    {"metal_vs", kSnippetMetal},
    {"metal_fs", kSnippetMetal},
    {"!!ARBvp1.0", kSnippetARB},
    {"3.0-!!ARBvp1.0", kSnippetARB},
    {"!!ARBfp1.0", kSnippetARB},
    {"3.0-!!ARBfp1.0", kSnippetARB},
    {"!!error", kSnippetError},
};

// Prefix length and level test of the OpenGL kinds; `accepted` points at the acceptance flag
// that lets a context of another level run them (null: none).
struct GlslKindRule
{
    // Characters cut off before the text reaches the factory; it must equal the length of the
    // kind's entry in kSnippetPrefixes.
    size_t prefixLength;
    int minLevel;
    int maxLevel;
    const bool* accepted;
};

// Returns false for a kind without a level rule and leaves `rule` unset, so callers may read it
// only after true. The rule points at the acceptance flag instead of copying it, so the flag is
// read when the rule is tested.
bool GlslKindRuleFor(GpuProgramSnippetKind kind, GlslKindRule& rule)
{
    const GlslProgramAcceptance& accept = GetGlslProgramAcceptance();
    switch (kind)
    {
    case kSnippetGLES31AEP: rule = {11, 4, 4, &accept.es31}; return true;
    case kSnippetGLES31: rule = {8, 3, 4, &accept.es31}; return true;
    case kSnippetGLES3: rule = {7, 2, 4, &accept.es30}; return true;
    case kSnippetGLES: rule = {6, 1, 4, &accept.es20}; return true;
    case kSnippetGL3x: rule = {6, 6, 13, nullptr}; return true;
    case kSnippetGL4x: rule = {6, 11, 13, nullptr}; return true;
    default: return false;
    }
}

bool GlslRuleHolds(const GlslKindRule& rule, int level)
{
    // A context of level 6 is outside the 2 to 4 of "!!GLES3" and passes only when es30 is set.
    // "!!GL4x" has no flag, so level 8 fails its 11 to 13 outright.
    return (level >= rule.minLevel && level <= rule.maxLevel) || (rule.accepted != nullptr && *rule.accepted);
}

bool IsDefineBlank(char c)
{
    // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= 9 && c <= 13);
}
} // namespace

void ChannelMap::Init()
{
    // A slot with no source is marked twice: its bit in slotMask is clear and its sourceChannel is
    // -1.
    slotMask = 0;
    channelMask = 0;
    for (int8_t& channel : sourceChannel)
        channel = -1;
}

void ChannelMap::Bind(int channel, int slot)
{
    // Keeps the shift below within 32 bits and drops the -1 that GetShaderChannelFromName gives
    // for an unknown name.
    if (channel < 0 || channel >= 32)
        return;
    if (slot >= 0 && slot < kSlotCount)
    {
        sourceChannel[slot] = static_cast<int8_t>(channel);
        slotMask |= 1u << slot;
    }
    // The channel is recorded even when the slot is out of range: Bind(3, -1) sets bit 3 of
    // channelMask and leaves slotMask alone.
    channelMask |= 1u << channel;
}

CreateGpuProgramOutput::~CreateGpuProgramOutput()
{
    // The getters make these objects on demand, so either pointer can still be null here, which
    // delete accepts.
    delete m_Parameters;
    delete m_ChannelMap;
}

GpuProgramParameters& CreateGpuProgramOutput::GetParameters()
{
    if (m_Parameters == nullptr)
        m_Parameters = new GpuProgramParameters();
    return *m_Parameters;
}

ChannelMap& CreateGpuProgramOutput::GetChannelMap()
{
    if (m_ChannelMap == nullptr)
        m_ChannelMap = new ChannelMap();
    return *m_ChannelMap;
}

void SetGlslGpuProgramFactory(GpuProgramFactory factory)
{
    g_GlslFactory = factory;
}

void SetMetalGpuProgramFactory(GpuProgramFactory factory)
{
    g_MetalFactory = factory;
}

// Returns the one shared object by reference, so a flag changed through it affects the next rule
// test.
GlslProgramAcceptance& GetGlslProgramAcceptance()
{
    static GlslProgramAcceptance acceptance;
    return acceptance;
}

GpuProgramSnippetKind ClassifyGpuProgramSnippet(std::string_view text)
{
    for (const SnippetPrefix& entry : kSnippetPrefixes)
    {
        // The first match wins: "!!GLES31AEP" also starts with the three shorter "!!GLES"
        // prefixes, and only the table order gives it its own kind.
        if (text.starts_with(entry.prefix))
            return entry.kind;
    }
    return text.empty() ? kSnippetEmpty : kSnippetUnknown;
}

// Returns 1 when the current device cannot run the text. A 0 also covers the cases with nothing to
// judge by: no device, the null renderer, and empty, unknown, error or AGAL texts.
int IsGpuProgramSnippetUnsupported(std::string_view text)
{
    if (!IsGfxDeviceCreated())
        return 0;
    const GfxDevice& device = GetGfxDevice();
    const int32_t renderer = device.GetRenderer();
    if (renderer == kGfxRendererNull)
        return 0;

    const GpuProgramSnippetKind kind = ClassifyGpuProgramSnippet(text);
    GlslKindRule rule;
    if (GlslKindRuleFor(kind, rule))
        return IsOpenGLRenderer(renderer) && GlslRuleHolds(rule, device.GetGLLevel()) ? 0 : 1;
    switch (kind)
    {
    case kSnippetGLSLLegacy:
    case kSnippetDirect3D:
    case kSnippetARB: return 1;
    case kSnippetMetal: return renderer == kGfxRendererMetal ? 0 : 1;
    default: return 0;
    }
}

GpuProgram* CreateGpuProgramFromSnippet(std::string_view source, CreateGpuProgramOutput& output)
{
    // With no real device the renderer counts as null, which fails the OpenGL and Metal tests
    // below, so GetRealGfxDevice is not called again without a device.
    const int32_t renderer = IsRealGfxDeviceCreated() ? GetRealGfxDevice().GetRenderer() : int32_t{kGfxRendererNull};
    const GpuProgramSnippetKind kind = ClassifyGpuProgramSnippet(source);
    GlslKindRule rule;
    if (GlslKindRuleFor(kind, rule))
    {
        if (!IsOpenGLRenderer(renderer) || g_GlslFactory == nullptr)
            return nullptr;
        if (!GlslRuleHolds(rule, GetRealGfxDevice().GetGLLevel()))
            return nullptr;
        // The GLSL factory gets the text without its prefix; the Metal factory below gets it
        // whole.
        return g_GlslFactory(source.substr(rule.prefixLength), output);
    }
    switch (kind)
    {
    // These kinds give null without a message, and output.failure is not set. Only empty and
    // unknown texts fill it in.
    case kSnippetGLSLLegacy:
    case kSnippetDirect3D:
    case kSnippetAGAL: return nullptr;
    case kSnippetMetal:
        return renderer == kGfxRendererMetal && g_MetalFactory != nullptr ? g_MetalFactory(source, output) : nullptr;
    case kSnippetError: printf_console("Shader had programs with errors, disabling subshader\n"); return nullptr;
    case kSnippetEmpty:
        NUVRA_ERROR_MSG("GpuProgram creation error: empty shader string");
        output.failure = "an empty program text";
        return nullptr;
    default: break;
    }
    // Copied into a string because a view need not end in a null character, which "%s" needs. A
    // text shorter than 10 characters is taken whole.
    const std::string start(source.substr(0, 10));
    const std::string message = Format("Failed to create a shader variant (starts with '%s'). You probably have "
                                       "precompiled shader asset from an old Nuvra version.",
                                       start.c_str());
    NUVRA_ERROR_MSG(message.c_str());
    output.failure = "a program text of no known kind";
    return nullptr;
}

// Joins the bodies of all "#ifdef name" blocks and puts the text around them in `remainder`, if
// given. For the name VERTEX, the lines "A", "#ifdef VERTEX", "B", "#endif", "C" give the line B
// with the line break on either side of it, and a remainder of the lines A and C.
EngineString ExtractDefineBlock(std::string_view name, std::string_view text, EngineString* remainder)
{
    constexpr std::string_view kClose = "#endif";
    constexpr std::string_view kIf = "#if";
    std::string opening = "#ifdef ";
    opening.append(name);

    EngineString result;
    // Cleared before the text is read, so `text` must not be a view of the remainder's own
    // characters.
    if (remainder != nullptr)
        remainder->clear();
    bool taken = false;
    size_t keptFrom = 0; // where the text outside the blocks continues
    size_t search = 0;
    while (true)
    {
        const size_t open = text.find(opening, search);
        if (open == std::string_view::npos)
            break;
        const size_t body = open + opening.size();
        // The name must be followed by a blank: when VERTEX is sought, "#ifdef VERTEX_LIT" is
        // passed over, and so is a match that ends the text.
        if (body >= text.size() || !IsDefineBlank(text[body]))
        {
            search = body; // a longer name
            continue;
        }
        int depth = 1;
        size_t cursor = body;
        size_t close = std::string_view::npos;
        while (depth > 0)
        {
            close = text.find(kClose, cursor);
            if (close == std::string_view::npos)
                break;
            // "#if" also finds "#ifdef" and "#ifndef", but not "#endif". Whichever comes first
            // moves the depth, so a block with one nested "#if" goes 1, 2, 1, 0 and closes at the
            // second "#endif".
            const size_t nested = text.find(kIf, cursor);
            if (nested != std::string_view::npos && nested < close)
            {
                ++depth;
                cursor = nested + kIf.size();
            }
            else
            {
                --depth;
                cursor = close + kClose.size();
            }
        }
        if (close == std::string_view::npos)
            break; // unterminated: not taken, and nothing after it is searched

        result.append(text.substr(body, close - body));
        // When the next block follows an "#endif" directly, `open` is one less than keptFrom, and
        // the unsigned difference would wrap without this test.
        if (remainder != nullptr && open > keptFrom)
            remainder->append(text.substr(keptFrom, open - keptFrom));
        taken = true;
        // The "#endif" and the one character after it (normally the line break) are dropped.
        keptFrom = close + kClose.size() + 1;
        search = close + 1;
    }
    if (remainder != nullptr)
    {
        // With no block taken, the remainder is the whole text. When an "#endif" ends the text,
        // keptFrom lies one past its size, where substr would throw, hence the size test.
        if (!taken)
            remainder->assign(text.data(), text.size());
        else if (keptFrom < text.size())
            remainder->append(text.substr(keptFrom));
    }
    return result;
}

int GetShaderChannelFromName(std::string_view name)
{
    // The position in this table is the channel number returned, so the order must not change.
    static const char* const kChannelNames[] = {"VERTEX",    "NORMAL",    "COLOR",     "TEXCOORD",
                                                "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT"};
    std::string upper(name);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    for (int i = 0; i < 8; ++i)
    {
        // The whole name must match, in either case: "TexCoord" gives 3 and "texcoord1" gives 4,
        // but "TEXCOORD0" gives -1.
        if (upper == kChannelNames[i])
            return i;
    }
    return -1;
}
