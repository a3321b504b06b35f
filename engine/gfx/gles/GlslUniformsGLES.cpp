// The uniforms of a linked GLSL program: discovery into the parameter table, the per-program
// value cache, and the application of a values buffer before a draw.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Includes the terminator, so a GL name of more than 1023 characters reaches the parameter table
// cut short.
constexpr int kUniformNameBytes = 1024;

// One rename from a fixed GLSL uniform to the name used in the engine's parameter table. Both
// strings are literals, so the pointers stay valid for the whole run.
struct BuiltinUniformPair
{
    const char* glName;
    const char* engineName;
};

// BuiltinUniformName compares whole strings, so a row needs the exact spelling GL reports, index
// and member included. The size of 17 must follow the number of rows: a surplus element would hold
// null pointers, which strcmp cannot take.
const BuiltinUniformPair kBuiltinUniformPairs[17] = {
    {"_glesLightSource[0].diffuse", "nuvra_LightColor0"},
    {"_glesLightSource[1].diffuse", "nuvra_LightColor1"},
    {"_glesLightSource[2].diffuse", "nuvra_LightColor2"},
    {"_glesLightSource[3].diffuse", "nuvra_LightColor3"},
    {"_glesLightSource[0].position", "nuvra_LightPosition0"},
    {"_glesLightSource[1].position", "nuvra_LightPosition1"},
    {"_glesLightSource[2].position", "nuvra_LightPosition2"},
    {"_glesLightSource[3].position", "nuvra_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "nuvra_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "nuvra_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "nuvra_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "nuvra_SpotDirection3"},
    {"_glesLightSource[0].atten", "nuvra_LightAtten0"},
    {"_glesLightSource[1].atten", "nuvra_LightAtten1"},
    {"_glesLightSource[2].atten", "nuvra_LightAtten2"},
    {"_glesLightSource[3].atten", "nuvra_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

// The GL entry points are read through the current device at each call and not kept, so a device
// must be current before uniforms are discovered or sent.
void* const* UniformSlots()
{
    return GetCurrentGfxDeviceGLES()->GetDispatch().slots;
}

// How a scalar or vector uniform is entered in the parameter table. ApplyGpuProgram later reads
// the type back: 0 takes the float calls, anything else the integer calls.
struct GlslValueKind
{
    int type; // 0 float, 1 int, 2 bool, 5 unsigned
    int columns;
};

// Returns false and leaves `out` untouched for matrices, samplers, images and atomic counters,
// which DiscoverUniforms then tries in its later branches. For example GL_INT_VEC3 gives type 1
// with 3 columns.
bool GlslValueKindOf(GLenum glType, GlslValueKind& out)
{
    switch (glType)
    {
    case GL_FLOAT: out = {0, 1}; return true;
    case GL_FLOAT_VEC2: out = {0, 2}; return true;
    case GL_FLOAT_VEC3: out = {0, 3}; return true;
    case GL_FLOAT_VEC4: out = {0, 4}; return true;
    case GL_INT: out = {1, 1}; return true;
    case GL_INT_VEC2: out = {1, 2}; return true;
    case GL_INT_VEC3: out = {1, 3}; return true;
    case GL_INT_VEC4: out = {1, 4}; return true;
    case GL_BOOL: out = {2, 1}; return true;
    case GL_BOOL_VEC2: out = {2, 2}; return true;
    case GL_BOOL_VEC3: out = {2, 3}; return true;
    case GL_BOOL_VEC4: out = {2, 4}; return true;
    case GL_UNSIGNED_INT: out = {5, 1}; return true;
    case GL_UNSIGNED_INT_VEC2: out = {5, 2}; return true;
    case GL_UNSIGNED_INT_VEC3: out = {5, 3}; return true;
    case GL_UNSIGNED_INT_VEC4: out = {5, 4}; return true;
    default: return false;
    }
}

// The dimension code given to AddTextureParameter. 0 means the type is not one of the samplers
// listed here; DiscoverUniforms then assigns it no texture unit.
int GlslSamplerDimension(GLenum glType)
{
    switch (glType)
    {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW: return 2;
    case GL_SAMPLER_3D: return 3;
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW: return 4;
    default: return 0;
    }
}

bool IsGlslImageType(GLenum glType)
{
    switch (glType)
    {
    case GL_IMAGE_2D:
    case GL_IMAGE_3D:
    case GL_IMAGE_CUBE:
    case GL_IMAGE_2D_ARRAY:
    case GL_INT_IMAGE_2D:
    case GL_INT_IMAGE_3D:
    case GL_INT_IMAGE_CUBE:
    case GL_INT_IMAGE_2D_ARRAY:
    case GL_UNSIGNED_INT_IMAGE_2D:
    case GL_UNSIGNED_INT_IMAGE_3D:
    case GL_UNSIGNED_INT_IMAGE_CUBE:
    case GL_UNSIGNED_INT_IMAGE_2D_ARRAY: return true;
    default: return false;
    }
}

GLint UniformLocationOf(void* const* slots, GLuint program, const std::string& name)
{
    return NUVRA_GL(GetUniformLocation)(program, name.c_str());
}

// GL writes nothing to the output when a query fails, so the initial -1 doubles as "no such
// value". Callers test for a negative result.
GLint ActiveUniformValue(void* const* slots, GLuint program, GLuint index, GLenum what)
{
    GLint value = -1;
    NUVRA_GL(GetActiveUniformsiv)(program, 1, &index, what, &value);
    return value;
}

GLint ProgramResourceValue(void* const* slots, GLuint program, GLenum interface, GLuint index, GLenum what)
{
    GLint value = -1;
    NUVRA_GL(GetProgramResourceiv)(program, interface, index, 1, &what, 1, nullptr, &value);
    return value;
}

// A GL name read into a buffer of kUniformNameBytes, whatever length the driver reports.
std::string TerminatedName(const char* buffer, GLsizei length)
{
    if (length < 0)
        length = 0;
    if (length > kUniformNameBytes - 1)
        length = kUniformNameBytes - 1;
    return std::string(buffer, static_cast<size_t>(length));
}

// An atomic counter found among the uniforms, held until the storage blocks are listed. The name
// ID is that of the buffer it belongs to, with "_counter" already removed.
struct RememberedCounter
{
    int32_t nameID;
    int32_t binding;
    int32_t offset;
};

// Shared body of the cached setters. The cache mirrors what GL holds for one program, so a vector
// sent to a cached location by another route would leave its slot stale and a later send could be
// skipped wrongly. The program owning the cache must be current. Location -1 bypasses the cache,
// and GL ignores it.
void SetUniformCachedN(UniformCacheGLES& cache, bool isInteger, int location, const float* value, int count)
{
    const bool cached = location >= 0 && location < cache.count;
    if (cached)
    {
        // Slots are 16 bytes whatever the component count, so location 3 starts at byte 48. Only
        // the first count * 4 bytes are compared and stored.
        uint8_t* slot = cache.slots + static_cast<size_t>(location) * 16;
        const size_t bytes = static_cast<size_t>(count) * 4;
        // A bitwise test, not a float comparison: 0.0 and -0.0 count as different and are sent,
        // while a NaN equal in bits to the cached one is skipped. Integer uniforms are compared
        // before truncation, so going from 1.2 to 1.7 sends 1 again.
        if (std::memcmp(slot, value, bytes) == 0)
            return;
        std::memcpy(slot, value, bytes);
    }
    void* const* slots = UniformSlots();
    if (isInteger)
    {
        GLint ints[4];
        for (int i = 0; i < count; ++i)
            ints[i] = static_cast<GLint>(value[i]);
        switch (count)
        {
        case 1: NUVRA_GL(Uniform1iv)(location, 1, ints); break;
        case 2: NUVRA_GL(Uniform2iv)(location, 1, ints); break;
        case 3: NUVRA_GL(Uniform3iv)(location, 1, ints); break;
        default: NUVRA_GL(Uniform4iv)(location, 1, ints); break;
        }
        return;
    }
    switch (count)
    {
    case 1: NUVRA_GL(Uniform1fv)(location, 1, value); break;
    case 2: NUVRA_GL(Uniform2fv)(location, 1, value); break;
    case 3: NUVRA_GL(Uniform3fv)(location, 1, value); break;
    default: NUVRA_GL(Uniform4fv)(location, 1, value); break;
    }
}
} // namespace

// The result points either at a literal in the table or into `glName` itself, so the caller has to
// keep that string alive while using it.
const char* BuiltinUniformName(const char* glName)
{
    for (const BuiltinUniformPair& pair : kBuiltinUniformPairs)
    {
        if (std::strcmp(pair.glName, glName) == 0)
            return pair.engineName;
    }
    // The prefix is 11 characters long: "hlslcc_zcmp_ShadowMap" yields "_ShadowMap".
    if (std::strncmp(glName, "hlslcc_zcmp", 11) == 0)
        return glName + 11;
    return nullptr;
}

void GlslGpuProgramGLES::DiscoverUniforms(uint32_t program, GpuProgramParameters& params,
                                          ShaderParameterNameSet* names)
{
    DiscoverUniforms(program, params, names, m_Images);
}

// Walks uniform blocks, atomic counter buffers, uniforms and storage blocks in that order, because
// later steps use indices and counters collected earlier. The order of AddValueParameter and
// AddMatrixParameter calls matters too, since ApplyGpuProgram reads its values buffer in table
// order. Image bindings are appended; `images` is not cleared first.
void GlslGpuProgramGLES::DiscoverUniforms(uint32_t program, GpuProgramParameters& params,
                                          ShaderParameterNameSet* names, std::vector<ImageBinding>& images)
{
    void* const* slots = UniformSlots();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const bool compute = GetGraphicsCaps().supportsComputeShaders;
    char buffer[kUniformNameBytes];

    if (gles.hasUniformBuffers)
    {
        GLint blocks = 0;
        NUVRA_GL(GetProgramiv)(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
        for (GLint i = 0; i < blocks; ++i)
        {
            GLsizei length = 0;
            buffer[0] = '\0';
            NUVRA_GL(GetActiveUniformBlockName)(program, static_cast<GLuint>(i), kUniformNameBytes, &length, buffer);
            GLint size = 0;
            NUVRA_GL(GetActiveUniformBlockiv)(program, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            params.AddConstantBuffer(TerminatedName(buffer, length).c_str(), size);
            // Block i is tied to binding point i, so the block index recorded for a member below
            // is also the binding point its buffer must use.
            NUVRA_GL(UniformBlockBinding)(program, static_cast<GLuint>(i), static_cast<GLuint>(i));
        }
    }

    std::vector<int32_t> counterBindings;
    if (compute)
    {
        GLint count = 0;
        NUVRA_GL(GetProgramInterfaceiv)(program, GL_ATOMIC_COUNTER_BUFFER, GL_ACTIVE_RESOURCES, &count);
        // Kept in GL's resource order, because a counter uniform reports its buffer as an index
        // into this same list.
        for (GLint i = 0; i < count; ++i)
            counterBindings.push_back(
                ProgramResourceValue(slots, program, GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(i), GL_BUFFER_BINDING));
    }

    std::vector<RememberedCounter> counters;
    int textureCount = 0;
    GLint uniforms = 0;
    NUVRA_GL(GetProgramiv)(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        buffer[0] = '\0';
        NUVRA_GL(GetActiveUniform)(program, static_cast<GLuint>(i), kUniformNameBytes, &length, &size, &type, buffer);
        const std::string glName = TerminatedName(buffer, length);
        // Built-in variables of the language are set by GL itself and have no place in the
        // parameter table.
        if (glName.compare(0, 3, "gl_") == 0)
            continue;
        const char* builtin = BuiltinUniformName(glName.c_str());
        std::string name = builtin != nullptr ? std::string(builtin) : glName;

        // The lookup needs the name from the shader source; the linked program does not know the
        // engine name.
        GLint location = UniformLocationOf(slots, program, glName);
        GLint block = -1;
        bool inBlock = false;
        if (location == -1)
        {
            // GL gives no location to members of uniform blocks or to atomic counters. From here
            // on `location` holds a byte offset inside the buffer. A counter has no uniform block
            // index, so its `block` becomes an index into counterBindings instead.
            inBlock = true;
            location = ActiveUniformValue(slots, program, static_cast<GLuint>(i), GL_UNIFORM_OFFSET);
            block = ActiveUniformValue(slots, program, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_INDEX);
            if (block < 0 && compute)
                block = ProgramResourceValue(slots, program, GL_UNIFORM, static_cast<GLuint>(i),
                                             GL_ATOMIC_COUNTER_BUFFER_INDEX);
        }
        // For an atomic counter `block` does not number a uniform block, so it must not be passed
        // on as a constant buffer.
        const int constantBuffer = inBlock && type != GL_UNSIGNED_INT_ATOMIC_COUNTER ? block : -1;

        bool endsWithIndex = false;
        const bool isArray = IsArrayUniformName(name.c_str(), static_cast<int>(name.size()), size, endsWithIndex);
        if (size >= 100)
        {
            ReportEngineMessage("GLSL: array sizes larger than 99 not supported", 0, "", 318, kLogError);
            // The loops below then create elements 0 to 98 at most; a 150-element array loses the
            // rest.
            size = 99;
        }
        std::string baseName = name;
        if (endsWithIndex)
        {
            // Drops the "[0]" GL appends to array names: "_Colors[0]" gives the base "_Colors" and
            // the element name "_Colors0".
            baseName = name.substr(0, name.size() - 3);
            name = baseName + "0";
        }

        GlslValueKind kind;
        if (GlslValueKindOf(type, kind))
        {
            if (!isArray)
            {
                params.AddValueParameter(location, kind.type, kind.columns, name.c_str(), constantBuffer, names);
                continue;
            }
            // GL accepts the bare array name as the location of element 0. A block member has no
            // location, so its byte offset is used instead.
            GLint baseLocation = UniformLocationOf(slots, program, baseName);
            if (baseLocation < 0)
                baseLocation = location;
            // The array also gets an entry under its bare name, with 0 columns. The vector path of
            // ApplyGpuProgram sends only 1 to 4 columns, so it just steps over such an entry.
            params.AddValueParameter(baseLocation, kind.type, 0, baseName.c_str(), constantBuffer, names);
            for (GLint element = 0; element < size; ++element)
            {
                const std::string elementName = baseName + std::to_string(element);
                // Array elements in a std140 block are 16 bytes apart even for a single float: an
                // array at offset 32 has elements at 32, 48 and 64. Outside a block each element
                // is looked up by name, as "_Colors[1]".
                const GLint elementLocation =
                    inBlock ? location + 16 * element
                            : UniformLocationOf(slots, program, baseName + "[" + std::to_string(element) + "]");
                params.AddValueParameter(elementLocation, kind.type, kind.columns, elementName.c_str(), constantBuffer,
                                         names);
            }
            continue;
        }
        // Other matrix shapes, such as GL_FLOAT_MAT2, match no branch of this loop and get no
        // entry.
        if (type == GL_FLOAT_MAT3 || type == GL_FLOAT_MAT4)
        {
            const int side = type == GL_FLOAT_MAT3 ? 3 : 4;
            if (isArray && size >= 2)
            {
                for (GLint element = 0; element < size; ++element)
                {
                    const GLint elementLocation =
                        UniformLocationOf(slots, program, baseName + "[" + std::to_string(element) + "]");
                    params.AddMatrixParameter(elementLocation, 0, (baseName + std::to_string(element)).c_str(), side,
                                              side, constantBuffer, names);
                }
            }
            else
            {
                params.AddMatrixParameter(location, 0, name.c_str(), side, side, constantBuffer, names);
            }
            continue;
        }
        if (const int dimension = GlslSamplerDimension(type); dimension != 0)
        {
            // Samplers take texture units 0, 1, 2 in discovery order, and the table records the
            // same number. glUniform1i writes to the current program, which is why `program` has
            // to be current here.
            NUVRA_GL(Uniform1i)(location, textureCount);
            params.AddTextureParameter(textureCount, -1, name.c_str(), dimension, names);
            ++textureCount;
            continue;
        }
        if (IsGlslImageType(type))
        {
            GLint unit = 0;
            // Unlike a sampler's unit, the image unit is not assigned here: the one the program
            // already holds is read back.
            NUVRA_GL(GetUniformiv)(program, location, &unit);
            images.push_back(ImageBinding{ShaderPropertyName::NameToID(name.c_str()), unit});
            continue;
        }
        // The minimum of 9 leaves at least one character before the 8 of "_counter".
        // "_Particles_counter" is remembered under "_Particles", the name its storage block is
        // expected to carry.
        if (type == GL_UNSIGNED_INT_ATOMIC_COUNTER && compute && name.size() >= 9 &&
            name.compare(name.size() - 8, 8, "_counter") == 0)
        {
            const std::string stripped = name.substr(0, name.size() - 8);
            const int32_t binding =
                block >= 0 && static_cast<size_t>(block) < counterBindings.size() ? counterBindings[block] : -1;
            counters.push_back(RememberedCounter{ShaderPropertyName::NameToID(stripped.c_str()), binding, location});
        }
    }

    if (compute)
    {
        GLint count = 0;
        NUVRA_GL(GetProgramInterfaceiv)(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
        for (GLint i = 0; i < count; ++i)
        {
            GLsizei length = 0;
            buffer[0] = '\0';
            NUVRA_GL(GetProgramResourceName)(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i),
                                             kUniformNameBytes, &length, buffer);
            const std::string name = TerminatedName(buffer, length);
            const GLint binding =
                ProgramResourceValue(slots, program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), GL_BUFFER_BINDING);
            const int32_t id = ShaderPropertyName::NameToID(name.c_str());
            // A storage block with no remembered counter of its name is entered with counter
            // binding -1 and offset 0.
            int counterBinding = -1;
            int counterOffset = 0;
            for (const RememberedCounter& counter : counters)
            {
                if (counter.nameID == id)
                {
                    counterBinding = counter.binding;
                    counterOffset = counter.offset;
                    break;
                }
            }
            params.AddBufferParameter(binding, name.c_str(), names, counterBinding, counterOffset);
        }
    }
}

// Frees the old slots first, so a rebuild does not leak. The size follows the highest location,
// not the number of uniforms: locations 0, 2 and 7 need 8 slots, or 128 bytes. With no plain
// vector uniform the cache stays empty and sends go straight to GL.
void BuildUniformCache(UniformCacheGLES& cache, const GpuProgramParameters& params)
{
    FreeUniformCache(cache);
    int highest = -1;
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParameters())
    {
        if (param.arraySize == 1 && param.rows == 1 && !param.isMatrix && param.index > highest)
            highest = param.index;
    }
    cache.count = highest + 1;
    if (cache.count == 0)
        return;
    cache.slots = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(cache.count) * 16));
    // Four 0xFF bytes read as a NaN, so the first ordinary value sent to a location differs from
    // its slot and reaches GL.
    std::memset(cache.slots, 0xFF, static_cast<size_t>(cache.count) * 16);
}

void FreeUniformCache(UniformCacheGLES& cache)
{
    std::free(cache.slots);
    cache.slots = nullptr;
    cache.count = 0;
}

void SetUniformCached1(UniformCacheGLES& cache, bool isInteger, int location, const float* value)
{
    SetUniformCachedN(cache, isInteger, location, value, 1);
}

void SetUniformCached2(UniformCacheGLES& cache, bool isInteger, int location, const float* value)
{
    SetUniformCachedN(cache, isInteger, location, value, 2);
}

void SetUniformCached3(UniformCacheGLES& cache, bool isInteger, int location, const float* value)
{
    SetUniformCachedN(cache, isInteger, location, value, 3);
}

void SetUniformCached4(UniformCacheGLES& cache, bool isInteger, int location, const float* value)
{
    SetUniformCachedN(cache, isInteger, location, value, 4);
}

void ApplyValue(UniformCacheGLES& cache, bool isInteger, int location, const float* values, int componentCount)
{
    if (componentCount >= 1 && componentCount <= 4)
        SetUniformCachedN(cache, isInteger, location, values, componentCount);
}

void ApplyMatrix4(int location, const float* values)
{
    void* const* slots = UniformSlots();
    NUVRA_GL(UniformMatrix4fv)(location, 1, GL_FALSE, values);
}

// The cursor steps through `values` in the same order as the table: value parameters,
// constant-buffer members, then texture bindings. Nothing in the buffer marks the boundaries, so a
// wrong step would misread everything after it.
void GlslGpuProgramGLES::ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values)
{
    if (m_Program == 0 || m_Program == kGLNoObject)
        return;
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    // Has to come before the sends below, because the glUniform calls act on the current program.
    device->GetState().UseProgram(m_Program, UsesTessellation(), m_PatchVertices);
    void* const* slots = device->GetDispatch().slots;
    const uint8_t* cursor = values;
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParameters())
    {
        // These entries carry an int32 float count followed by that many floats, so 16 floats take
        // 68 bytes. Plain vectors below take 16 bytes whatever their column count.
        if (param.isMatrix || param.arraySize != 1)
        {
            int32_t count = 0;
            std::memcpy(&count, cursor, 4);
            float matrix[16] = {};
            std::memcpy(matrix, cursor + 4, sizeof(float) * static_cast<size_t>(count < 16 ? count : 16));
            cursor += 4 + 4 * static_cast<size_t>(count > 0 ? count : 0);
            if (param.rows == 3 && param.columns == 3)
            {
                // The buffer holds rows of four, while GL wants nine packed floats for a mat3, so
                // elements 3, 7 and 11 to 15 are dropped.
                const float reduced[9] = {matrix[0], matrix[1], matrix[2], matrix[4], matrix[5],
                                          matrix[6], matrix[8], matrix[9], matrix[10]};
                NUVRA_GL(UniformMatrix3fv)(param.index, 1, GL_FALSE, reduced);
            }
            else
            {
                NUVRA_GL(UniformMatrix4fv)(param.index, 1, GL_FALSE, matrix);
            }
            continue;
        }
        float value[4];
        std::memcpy(value, cursor, sizeof(value));
        cursor += 16;
        if (param.columns >= 1 && param.columns <= 4)
            SetUniformCachedN(m_Cache, param.type != 0, param.index, value, param.columns);
    }
    // Constant-buffer members follow in the values buffer; their data reaches GL through the
    // uniform buffers, so they are stepped over here.
    for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
    {
        // 68 is the 4-byte count plus 16 floats, the same layout as the matrices above.
        for (const GpuProgramParameters::ValueParameter& param : buffer.values)
            cursor += param.isMatrix ? 68 : 16;
    }
    BindTextureValues(reinterpret_cast<const GfxTextureBinding*>(cursor), *device, kShaderStageVertex, params);
}
