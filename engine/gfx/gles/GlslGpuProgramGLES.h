// `GlslGpuProgramGLES`: the GPU program the OpenGL ES device makes from a GLSL snippet. One
// snippet holds every stage in "#ifdef VERTEX" ... blocks around a common text; the program
// splits it, patches the fragment stage for OpenGL ES 2, compiles the stages, binds the vertex
// attribute names to fixed locations (recording which shader channel feeds which vertex
// component), links (or restores the linked program from the program binary cache), enters its uniforms into the parameter table and keeps a cache of the
// scalar and vector uniform values it last sent. A program that fails to build stays as an
// object marked not supported.
//
// Snippet texts come from downloaded shader assets: the split, the fragment head and the
// attribute scan read only inside the text they are given (no GL needed, so they can be tried
// on any bytes). GL thread only.
#pragma once

#include "engine/gfx/device/GpuProgram.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ChannelMap;
class GpuProgramParameters;
struct ShaderParameterNameSet;

// Stage slots of a program: 0 is never used.
enum GlslStageSlot : int
{
    kGlslSlotVertex = 1,
    kGlslSlotFragment = 2,
    kGlslSlotGeometry = 3,
    kGlslSlotHull = 4,
    kGlslSlotDomain = 5,
    kGlslSlotCount = 6,
};

// The stage sources of one snippet, each trimmed of " \n\t" at both ends. Geometry, hull and
// domain are empty unless their block is longer than 2 characters.
struct GlslStageSources
{
    std::string vertex;
    std::string fragment;
    std::string geometry;
    std::string hull;
    std::string domain;
};
GlslStageSources SplitGlslStages(std::string_view snippet);

// The fragment source as OpenGL ES 2 compiles it: the leading directive lines, then the
// device's precision statement when the source states one, then the rest.
std::string PatchGLES2FragmentSource(std::string_view source, bool highPrecision);

// One attribute name to bind at a location before linking.
struct GlslAttributeBinding
{
    int location;
    const char* name;
};
// The attribute names the vertex source uses, with their locations, in binding order; the
// channel map records the shader channel feeding each vertex component. False (with the
// reporting line in `outFailLine`) when a used name's location is not below `maxVertexAttribs`.
bool ScanGlslAttributes(std::string_view vertexSource, int maxVertexAttribs, ChannelMap& channels,
                        std::vector<GlslAttributeBinding>& outBindings, int* outFailLine);

// The engine parameter name of a GLSL built-in uniform ("_glesLightSource[0].diffuse" ...), or a
// "hlslcc_zcmp" name without its prefix; null for every other name.
const char* BuiltinUniformName(const char* glName);

// One 16-byte slot per uniform location, every byte 0xFF at first.
struct UniformCacheGLES
{
    uint8_t* slots = nullptr;
    int32_t count = 0;
};
void BuildUniformCache(UniformCacheGLES& cache, const GpuProgramParameters& params);
void FreeUniformCache(UniformCacheGLES& cache);
// Sends 1 to 4 components of `value` when they differ bit for bit from the cached ones
// (integers truncated toward zero). Locations outside the cache are sent uncached.
void SetUniformCached1(UniformCacheGLES& cache, bool isInteger, int location, const float* value);
void SetUniformCached2(UniformCacheGLES& cache, bool isInteger, int location, const float* value);
void SetUniformCached3(UniformCacheGLES& cache, bool isInteger, int location, const float* value);
void SetUniformCached4(UniformCacheGLES& cache, bool isInteger, int location, const float* value);
// The device's own values: 1-4 components through the cache (other counts do nothing), a 4x4
// matrix straight to GL.
void ApplyValue(UniformCacheGLES& cache, bool isInteger, int location, const float* values, int componentCount);
void ApplyMatrix4(int location, const float* values);

class GlslGpuProgramGLES : public GpuProgram
{
public:
    // Builds the program for the snippet (prefix removed); the output gives the shader name,
    // and receives the parameter table and channel map.
    GlslGpuProgramGLES(std::string_view snippet, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // Compiles and links the stages, or restores the program from the program binary cache when
    // it has the binary of the same stage texts (a new build goes into the cache); the time goes
    // into the build times.
    bool Build(const GlslStageSources& sources, ChannelMap& channels);
    // Why the last build failed when a stage did not compile or the program did not link ("its
    // vertex stage does not compile: <the first error>"); empty otherwise.
    const std::string& GetBuildFailure() const { return m_BuildFailure; }
    bool BindAttributes(const std::string& vertexSource, ChannelMap& channels, uint32_t program);
    void BindParameters(uint32_t program, GpuProgramParameters& params, ShaderParameterNameSet* names);
    void DiscoverUniforms(uint32_t program, GpuProgramParameters& params, ShaderParameterNameSet* names);
    // Makes the program current and sends the values of `values` (the layout the parameter
    // table writes), then its textures.
    void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values);

    bool HasStage(int slot) const { return slot > 0 && slot < kGlslSlotCount && m_Stages[slot] != 0; }
    uint32_t GetGLProgram() const { return m_Program; }
    int GetGeometryInputTopology() const { return m_GeometryInput; }
    int GetPatchVertexCount() const { return m_PatchVertices; }
    bool UsesTessellation() const { return HasStage(kGlslSlotHull) || HasStage(kGlslSlotDomain); }
    UniformCacheGLES& GetUniformCache() { return m_Cache; }

    struct ImageBinding
    {
        int32_t nameID;
        int32_t unit;
    };
    const std::vector<ImageBinding>& GetImages() const { return m_Images; }
    // The same discovery for a linked program without a program object (compute programs): the
    // program must be current; its image uniforms go to `images`.
    static void DiscoverUniforms(uint32_t program, GpuProgramParameters& params, ShaderParameterNameSet* names,
                                 std::vector<ImageBinding>& images);

private:
    bool BuildProgram(const GlslStageSources& sources, ChannelMap& channels, bool& restored);

    UniformCacheGLES m_Cache;
    uint32_t m_Shaders[kGlslSlotCount] = {};
    uint8_t m_Stages[kGlslSlotCount] = {};
    uint32_t m_Program = 0;
    int32_t m_GeometryInput = 0;
    int32_t m_PatchVertices = 0;
    std::vector<ImageBinding> m_Images;
    std::string m_BuildFailure;
};

// The factory `CreateGpuProgramFromSnippet` calls for GLSL snippets.
GpuProgram* CreateGlslGpuProgramGLES(std::string_view source, CreateGpuProgramOutput& output);
