// Building a GLSL program: the stage split, the OpenGL ES 2 fragment head, the attribute scan
// and binding, compile and link, or the restore of a binary the program cache kept.
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/ProgramBinaryCacheGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace
{
// One vertex input: its two possible spellings in shader text share a single attribute location,
// and the semantic is looked up to find the channel that feeds it. The row's index in the table is
// the component number handed to ChannelMap, so rows must not be moved or removed.
struct GlslAttributeRow
{
    const char* legacyName;
    const char* inName;
    // The row with -1 only keeps the later indices in step; a negative location is never added to
    // the bindings.
    int location;
    const char* semantic;
};

// The 12 vertex components in order.
const GlslAttributeRow kGlslAttributeRows[12] = {
    {"_glesVertex", "in_POSITION0", 0, "Vertex"},
    {"_glesColor", "in_COLOR0", 1, "Color"},
    {"_glesNormal", "in_NORMAL0", 2, "Normal"},
    {"_gles_unused__", "_gles_unused__", -1, ""},
    {"_glesMultiTexCoord0", "in_TEXCOORD0", 3, "TexCoord"},
    {"_glesMultiTexCoord1", "in_TEXCOORD1", 4, "TexCoord1"},
    {"_glesMultiTexCoord2", "in_TEXCOORD2", 5, "TexCoord2"},
    {"_glesMultiTexCoord3", "in_TEXCOORD3", 6, "TexCoord3"},
    {"_glesMultiTexCoord4", "in_TEXCOORD4", 7, "TexCoord4"},
    {"_glesMultiTexCoord5", "in_TEXCOORD5", 8, "TexCoord5"},
    {"_glesMultiTexCoord6", "in_TEXCOORD6", 9, "TexCoord6"},
    {"_glesMultiTexCoord7", "in_TEXCOORD7", 10, "TexCoord7"},
};

// Plain case-sensitive substring test, so a name inside a comment or a longer identifier counts
// too: "tex2D" is also found in "tex2Dlod".
bool GlslContains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Whether `part` occurs at least twice.
bool GlslContainsTwice(std::string_view text, std::string_view part)
{
    const size_t first = text.find(part);
    // The second search starts one character after the first hit, so overlapping occurrences count
    // as two.
    return first != std::string_view::npos && text.find(part, first + 1) != std::string_view::npos;
}

// Strips spaces, newlines and tabs from both ends, but not carriage returns. For " ab\n", begin is
// 1 and end is 2, so substr(1, 2) gives "ab".
std::string GlslTrimmed(const std::string& text)
{
    constexpr const char* kBlanks = " \n\t";
    const size_t begin = text.find_first_not_of(kBlanks);
    // Text made only of blanks has no first character to keep; without this exit, substr would
    // throw on npos.
    if (begin == std::string::npos)
        return std::string();
    const size_t end = text.find_last_not_of(kBlanks);
    return text.substr(begin, end - begin + 1);
}

// Includes the carriage return, so a blank CRLF line between two directives does not end the head
// scan in PatchGLES2FragmentSource.
bool IsGlslHeadBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Dereferences the current device unchecked, so it may only be called while one exists;
// CreateGlslGpuProgramGLES tests that before it constructs a program.
GLDispatchGLES& GlslDispatch()
{
    return GetCurrentGfxDeviceGLES()->GetDispatch();
}

// Drains the errors a refused binary call left, so that a later check does not take them for its
// own call's.
void ClearGLErrors(void* const* slots)
{
    // The cap of 8 reads keeps this from spinning forever when GetError never returns GL_NO_ERROR,
    // as can happen without a usable context.
    for (int i = 0; i < 8 && NUVRA_GL(GetError)() != GL_NO_ERROR; ++i)
    {
    }
}

// The cached binary of the program as a linked program; 0 without an entry, or when the driver
// refuses it (the entry is dropped then, and the program compiled).
uint32_t RestoreCachedProgram(GLDispatchGLES& dispatch, ProgramBinaryCacheGLES& cache, const ProgramBinaryKey& key)
{
    const ProgramBinary* binary = cache.Find(key);
    if (binary == nullptr)
        return 0;
    void* const* slots = dispatch.slots;
    uint32_t program = NUVRA_GL(CreateProgram)();
    NUVRA_GL(ProgramBinary)(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint linked = GL_FALSE;
    // A driver may reject a binary whose format or build it no longer accepts. That shows up as a
    // false link status, so the status is checked here just as after a normal link.
    NUVRA_GL(GetProgramiv)(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return program;
    ClearGLErrors(slots);
    dispatch.DeleteProgram(program);
    // Dropping the entry keeps the next build from trying the same refused binary again; the 0
    // returned sends BuildProgram down the compile path, which stores a fresh one.
    cache.Drop(key);
    return 0;
}

// Puts the linked program's binary into the cache.
void StoreProgramBinary(GLDispatchGLES& dispatch, ProgramBinaryCacheGLES& cache, const ProgramBinaryKey& key,
                        uint32_t program)
{
    void* const* slots = dispatch.slots;
    GLint length = 0;
    NUVRA_GL(GetProgramiv)(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A length of 0 means that the driver has no binary to give, so nothing is cached and the
    // program stays usable.
    if (length <= 0)
        return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    NUVRA_GL(GetProgramBinary)(program, length, &written, &format, binary.bytes.data());
    // written stays 0 if the call fails. Such a result is not stored, and the error it raised is
    // drained here.
    if (written <= 0 || written > length)
    {
        ClearGLErrors(slots);
        return;
    }
    // The driver may write fewer bytes than it announced. The vector is cut to the real count
    // because RestoreCachedProgram passes its size back as the binary's length.
    binary.bytes.resize(static_cast<size_t>(written));
    binary.format = format;
    cache.Store(key, std::move(binary));
}
} // namespace


// Cuts the stage blocks out one after another, each from what the previous cut left over. What
// remains after the fifth cut belongs to no stage and is put in front of every stage's text.
GlslStageSources SplitGlslStages(std::string_view snippet)
{
    EngineString rest(snippet.data(), snippet.size());
    EngineString remainder;
    const EngineString vertex = ExtractDefineBlock("VERTEX", rest, &remainder);
    // The remainder is copied before the next call, so that the input and the output of
    // ExtractDefineBlock are never the same string.
    rest = remainder;
    const EngineString fragment = ExtractDefineBlock("FRAGMENT", rest, &remainder);
    rest = remainder;
    const EngineString geometry = ExtractDefineBlock("GEOMETRY", rest, &remainder);
    rest = remainder;
    const EngineString domain = ExtractDefineBlock("DOMAIN", rest, &remainder);
    rest = remainder;
    const EngineString hull = ExtractDefineBlock("HULL", rest, &remainder);
    const std::string common(remainder.c_str(), remainder.size());

    GlslStageSources sources;
    sources.vertex = GlslTrimmed(common + std::string(vertex.c_str(), vertex.size()));
    sources.fragment = GlslTrimmed(common + std::string(fragment.c_str(), fragment.size()));
    // An optional stage needs a block of more than 2 characters. Without this test the common text
    // alone would make the stage look present, and BuildProgram would try to compile it. Vertex
    // and fragment have no such test and may consist of common text alone.
    if (geometry.size() > 2)
        sources.geometry = GlslTrimmed(common + std::string(geometry.c_str(), geometry.size()));
    if (domain.size() > 2)
        sources.domain = GlslTrimmed(common + std::string(domain.c_str(), domain.size()));
    if (hull.size() > 2)
        sources.hull = GlslTrimmed(common + std::string(hull.c_str(), hull.size()));
    return sources;
}

// Adds a default float precision line after the leading run of # directives, because #version has
// to stay first and #extension has to precede other code. The line is added only if the source
// already contains a highp or mediump float statement, which itself stays in place; highPrecision
// picks the qualifier.
std::string PatchGLES2FragmentSource(std::string_view source, bool highPrecision)
{
    size_t headEnd = 0;
    size_t cursor = 0;
    while (true)
    {
        while (cursor < source.size() && IsGlslHeadBlank(source[cursor]))
            ++cursor;
        // The first non-blank character that is not # ends the head; a comment ends it as well.
        if (cursor >= source.size() || source[cursor] != '#')
            break;
        const size_t lineEnd = source.find('\n', cursor);
        cursor = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
        // headEnd moves only past whole directive lines, not past blanks after them. For "#version
        // 100\n\nvoid main()", it stops at 13, just after the first newline.
        headEnd = cursor;
    }
    std::string result(source.substr(0, headEnd));
    if (GlslContains(source, "precision highp float") || GlslContains(source, "precision mediump float"))
        result += highPrecision ? "precision highp float;\n" : "precision mediump float;\n";
    result.append(source.substr(headEnd));
    return result;
}

// Finds the vertex inputs by searching the text for known names, fills the channel map and lists
// the locations to bind. On failure, entries made for earlier components remain in both outputs,
// so the caller must not use them.
bool ScanGlslAttributes(std::string_view vertexSource, int maxVertexAttribs, ChannelMap& channels,
                        std::vector<GlslAttributeBinding>& outBindings, int* outFailLine)
{
    for (int component = 0; component < 12; ++component)
    {
        const GlslAttributeRow& row = kGlslAttributeRows[component];
        const char* const names[2] = {row.legacyName, row.inName};
        // Both spellings are tried, and if both occur, each gets a binding to the same location.
        for (int form = 0; form < 2; ++form)
        {
            if (!GlslContains(vertexSource, names[form]))
                continue;
            // Locations run from 0 to maxVertexAttribs - 1. With a limit of 8, "in_TEXCOORD4" at
            // location 7 passes and "in_TEXCOORD5" at location 8 fails.
            if (row.location >= maxVertexAttribs)
            {
                // The number tells which spelling hit the limit; BindAttributes passes it on as
                // the line of its message.
                if (outFailLine != nullptr)
                    *outFailLine = form == 0 ? 449 : 462;
                return false;
            }
            if (row.location >= 0)
                outBindings.push_back(GlslAttributeBinding{row.location, names[form]});
            const int channel = GetShaderChannelFromName(row.semantic);
            if (channel >= 0)
                channels.Bind(channel, component);
        }
    }
    // Two occurrences are required, so a single mention, such as a declaration that is never used,
    // does not bind the input. It takes component 0 and location 0, the same as the position row.
    if (GlslContainsTwice(vertexSource, "INTERNALTESSPOS"))
    {
        channels.Bind(0, 0);
        outBindings.push_back(GlslAttributeBinding{
            0, GlslContains(vertexSource, "in_INTERNALTESSPOS0") ? "in_INTERNALTESSPOS0" : "_glesInternalTessPos"});
    }
    // The tangent has no row of its own and takes the first free component from 6 upwards. This
    // must follow the table loop, which marks the texture coordinates in use. If the shader reads
    // only "in_TEXCOORD2" of these, component 6 is taken, and the tangent gets component 7 and
    // location 6.
    if (GlslContainsTwice(vertexSource, "TANGENT"))
    {
        for (int component = 6; component <= 26; ++component)
        {
            if (channels.sourceChannel[component] != -1)
                continue;
            channels.Bind(7, component);
            // component - 1 matches the table, where component 6 has location 5, because the
            // unused row takes up a component but no location.
            outBindings.push_back(GlslAttributeBinding{
                component - 1, GlslContains(vertexSource, "in_TANGENT0") ? "in_TANGENT0" : "_glesTANGENT"});
            break;
        }
    }
    return true;
}

// ---- The program ----

GlslGpuProgramGLES::GlslGpuProgramGLES(std::string_view snippet, CreateGpuProgramOutput& output)
{
    m_ProgramKind = 6;
    if (snippet.empty())
        return;
    // Set before any work, so that every early return below leaves the program marked as
    // unsupported; only the last line of the constructor clears it.
    m_NotSupported = true;
    const char* shaderName = output.name.empty() ? "<unknown>" : output.name.c_str();
    GpuProgramParameters& params = output.GetParameters();
    if (!Build(SplitGlslStages(snippet), output.GetChannelMap()))
    {
        printf_console("Note: Creation of internal variant of shader '%s' failed.\n", shaderName);
        // The text is empty when the attributes or the geometry input type were the cause, as
        // those are reported through ReportEngineMessage and do not set m_BuildFailure.
        output.failure = m_BuildFailure;
        return;
    }
    // Has to come before BuildUniformCache and the texture count, which both read params after
    // uniform discovery and PrepareParameters.
    BindParameters(m_Program, params, nullptr);
    BuildUniformCache(m_Cache, params);
    if (static_cast<int>(params.GetTextureParameters().size()) > GetGraphicsCaps().maxTextureUnits)
    {
        printf_console("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                       shaderName);
        return;
    }
    m_NotSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    // Without a device there is no dispatch to delete GL objects through, but the uniform cache is
    // still freed.
    if (device != nullptr)
    {
        GLDispatchGLES& dispatch = device->GetDispatch();
        for (uint32_t& shader : m_Shaders)
            dispatch.DeleteShader(shader);
        dispatch.DeleteProgram(m_Program);
    }
    FreeUniformCache(m_Cache);
}

// Wraps BuildProgram to time it. Failed builds are counted too, and restored keeps cached loads
// apart from compiles.
bool GlslGpuProgramGLES::Build(const GlslStageSources& sources, ChannelMap& channels)
{
    const auto buildStart = std::chrono::steady_clock::now();
    m_BuildFailure.clear();
    bool restored = false;
    const bool built = BuildProgram(sources, channels, restored);
    AddGlslProgramBuildTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count(),
                            restored);
    return built;
}

// Gathers the stage texts, then either restores a linked program from the cache or compiles and
// links one, and finally reads back the tessellation and geometry properties. m_Program is set
// only at the very end.
bool GlslGpuProgramGLES::BuildProgram(const GlslStageSources& sources, ChannelMap& channels, bool& restored)
{
    GLDispatchGLES& dispatch = GlslDispatch();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // The stage texts as the compiler gets them, by slot, in compile order.
    std::vector<std::pair<int, std::string>> texts;
    if (!sources.vertex.empty())
    {
        if (!gles.hasVertexTextures &&
            (GlslContains(sources.vertex, "texture2D") || GlslContains(sources.vertex, "tex2D")))
            ReportEngineMessage("GLES20: vprog textures are used, but not supported.\n", 0, "", 407, kLogError);
        else
            texts.emplace_back(kGlslSlotVertex, sources.vertex);
    }
    if (!sources.fragment.empty())
        texts.emplace_back(kGlslSlotFragment, gles.level == 1
                                                  ? PatchGLES2FragmentSource(sources.fragment, gles.hasHighpFragment)
                                                  : sources.fragment);
    // Geometry, hull and domain texts are skipped silently where the device lacks the stage; the
    // program is then built from the others.
    if (!sources.geometry.empty() && gles.hasGeometryShaders)
        texts.emplace_back(kGlslSlotGeometry, sources.geometry);
    if (gles.hasTessellation)
    {
        if (!sources.hull.empty())
            texts.emplace_back(kGlslSlotHull, sources.hull);
        if (!sources.domain.empty())
            texts.emplace_back(kGlslSlotDomain, sources.domain);
    }
    // Tells whether a stage really went into the program. m_Stages cannot answer that, as it
    // records a stage that has source even if the device could not take it.
    const auto compiles = [&texts](int slot) {
        return std::any_of(texts.begin(), texts.end(), [slot](const auto& text) { return text.first == slot; });
    };

    ProgramBinaryCacheGLES* cache = GetProgramBinaryCacheGLES();
    // The key is made from the texts after patching and filtering, so a change in the inserted
    // precision line also changes the key's input.
    const ProgramBinaryKey key = cache != nullptr ? MakeProgramBinaryKey(texts) : ProgramBinaryKey{};
    uint32_t program = cache != nullptr ? RestoreCachedProgram(dispatch, *cache, key) : 0;
    restored = program != 0;
    if (restored)
    {
        // The binary keeps the attribute locations it was linked with; the channels still come
        // from the vertex text.
        if (!BindAttributes(sources.vertex, channels, program))
        {
            dispatch.DeleteProgram(program);
            return false;
        }
    }
    else
    {
        // Indexed by slot, with slot 0 standing for no stage. This array and kSlotNames must
        // follow the order of the slot constants.
        constexpr int kStageOfSlot[kGlslSlotCount] = {0, kGLStageVertex, kGLStageFragment, kGLStageGeometry,
                                                      kGLStageTessControl, kGLStageTessEvaluation};
        // All the stages are created before any status is checked, which leaves a driver that
        // compiles in parallel free to work on them together.
        for (const auto& [slot, text] : texts)
            m_Shaders[slot] = dispatch.CreateShader(kStageOfSlot[slot], text.c_str());
        static const char* const kSlotNames[kGlslSlotCount] = {"", "vertex", "fragment", "geometry",
                                                               "tessellation control", "tessellation evaluation"};
        bool compiled = true;
        for (int slot = 0; slot < kGlslSlotCount; ++slot)
        {
            uint32_t& shader = m_Shaders[slot];
            std::string error;
            if (shader != 0 && shader != kGLNoObject && !dispatch.CheckShader(shader, &error))
            {
                // Only the first failure in slot order is kept as the message, though the loop
                // goes on to check the remaining shaders.
                if (compiled)
                    m_BuildFailure = std::string("its ") + kSlotNames[slot] + " stage does not compile: " + error;
                compiled = false;
            }
        }
        if (!compiled)
            return false;

        // Turns the kGLNoObject marker into 0, so that it is never passed on as a shader name.
        auto name = [this](int slot) { return m_Shaders[slot] == kGLNoObject ? 0u : m_Shaders[slot]; };
        program = dispatch.CreateProgram(name(kGlslSlotVertex), name(kGlslSlotHull), name(kGlslSlotDomain),
                                         name(kGlslSlotGeometry), name(kGlslSlotFragment));
        if (cache != nullptr && !gles.hasProgramBinary)
        {
            void* const* slots = dispatch.slots;
            // The entry point can be null, in which case the hint is left out.
            if (slots[kGL_ProgramParameteri] != nullptr)
                NUVRA_GL(ProgramParameteri)(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        }
        if (!BindAttributes(sources.vertex, channels, program))
        {
            dispatch.DeleteProgram(program);
            return false;
        }
        // Attribute locations and the retrievable hint only take effect at link time, so both have
        // to be set before this call.
        dispatch.LinkProgram(program);
        std::string error;
        if (!dispatch.CheckProgram(program, &error))
        {
            m_BuildFailure = "its stages do not link: " + error;
            return false;
        }
        // Runs only after the link check has passed, so a program that failed to link never enters
        // the cache.
        if (cache != nullptr)
            StoreProgramBinary(dispatch, *cache, key, program);
    }

    m_Stages[kGlslSlotVertex] = 1;
    m_Stages[kGlslSlotFragment] = 1;
    m_Stages[kGlslSlotGeometry] = sources.geometry.empty() ? 0 : 1;
    m_Stages[kGlslSlotHull] = sources.hull.empty() ? 0 : 1;
    m_Stages[kGlslSlotDomain] = sources.domain.empty() ? 0 : 1;
    void* const* slots = dispatch.slots;
    // Asking for the output vertex count of a program without a control stage is a GL error, hence
    // the second test.
    if (m_Stages[kGlslSlotHull] != 0 && compiles(kGlslSlotHull))
    {
        GLint vertices = 0;
        NUVRA_GL(GetProgramiv)(program, GL_TESS_CONTROL_OUTPUT_VERTICES, &vertices);
        m_PatchVertices = vertices;
    }
    // GL_POINTS has the value 0, so a failed query would leave input looking like points; the
    // compiles test avoids asking a program that has no geometry stage.
    if (m_Stages[kGlslSlotGeometry] != 0 && compiles(kGlslSlotGeometry))
    {
        GLint input = 0;
        NUVRA_GL(GetProgramiv)(program, GL_GEOMETRY_INPUT_TYPE, &input);
        switch (input)
        {
        case GL_POINTS: m_GeometryInput = kPrimitivePoints; break;
        case GL_LINES: m_GeometryInput = kPrimitiveLines; break;
        case GL_LINE_STRIP: m_GeometryInput = kPrimitiveLineStrip; break;
        case GL_TRIANGLES: m_GeometryInput = kPrimitiveTriangles; break;
        case GL_TRIANGLE_STRIP: m_GeometryInput = kPrimitiveTriangleStrip; break;
        // Adjacency inputs end up here and fail the build, as they have no case above.
        default:
            ReportEngineMessage("GLSL shader program has a geometry shader with unsupported primitive input type", 0,
                                "", 322, 0x40001);
            dispatch.DeleteProgram(program);
            return false;
        }
    }
    m_Program = program;
    return true;
}

// Fills the channel map from the vertex text and gives the program its attribute locations. On a
// program that is about to be linked the locations matter; on a restored one only the channels do,
// as BindAttribLocation does not affect an already linked program. The caller deletes the program
// on false.
bool GlslGpuProgramGLES::BindAttributes(const std::string& vertexSource, ChannelMap& channels, uint32_t program)
{
    std::vector<GlslAttributeBinding> bindings;
    int failLine = 0;
    if (!ScanGlslAttributes(vertexSource, GetGraphicsCapsGLES().maxVertexAttribs, channels, bindings, &failLine))
    {
        ReportEngineMessage("Shader uses too many vertex attributes for this platform", 0, "", failLine, kLogError);
        return false;
    }
    void* const* slots = GlslDispatch().slots;
    for (const GlslAttributeBinding& binding : bindings)
        NUVRA_GL(BindAttribLocation)(program, static_cast<GLuint>(binding.location), binding.name);
    return true;
}

// Needs a current device and a finished build, because m_PatchVertices goes along with the program
// when it is made current. Constant buffers are registered after discovery, from the list in
// params, and PrepareParameters comes last.
void GlslGpuProgramGLES::BindParameters(uint32_t program, GpuProgramParameters& params, ShaderParameterNameSet* names)
{
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    device->GetState().UseProgram(program, UsesTessellation(), m_PatchVertices);
    DiscoverUniforms(program, params, names);
    for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
        device->RegisterConstantBuffer(buffer.nameID, buffer.size);
    params.PrepareParameters();
}

// Returns null only when there is no current device. A failed build still yields an object, which
// the caller owns and which is marked as unsupported.
GpuProgram* CreateGlslGpuProgramGLES(std::string_view source, CreateGpuProgramOutput& output)
{
    if (GetCurrentGfxDeviceGLES() == nullptr)
        return nullptr;
    return new GlslGpuProgramGLES(source, output);
}
