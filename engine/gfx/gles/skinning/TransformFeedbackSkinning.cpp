/*
 * Skins vertices by drawing them as points with rasterisation off and capturing the vertex
 * shader's outputs in the destination buffer. UpdateSkinPoseBuffer must run first, as it loads the
 * matrices and chooses the upload method. SkinOnGPU then finds or builds a matching program and
 * queues a job, and RunPendingSkinJobs draws the queue between saving and restoring device state.
 * Jobs hold bare pointers, so a pose has to be dropped from the queue before it is destroyed.
 */
#include "engine/gfx/gles/skinning/TransformFeedbackSkinning.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/VertexDeclarationCache.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/gles/skinning/TFProgramCache.h"
#include "engine/gfx/gles/skinning/TextureTFMethod.h"
#include "engine/gfx/gles/skinning/TransformFeedbackSkinPoseBuffer.h"
#include "engine/gfx/gles/skinning/UniformBufferTFMethod.h"
#include "engine/gfx/gles/skinning/UniformTFMethod.h"

#include <map>

namespace
{
constexpr int kGLCapRasterizerDiscard = 17;
constexpr int kVertexFormatFloat = 0;
constexpr int kVertexFormatUInt32 = 4;

// ES needs a fragment shader to link a program, although rasterizer discard means its output is
// never used.
const char* const kSkinningFragmentShader = "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid "
                                            "main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";

// One queued skinning draw. It owns nothing: program points into the cache's map, and the buffers
// and the pose must live until the job has run or been dropped. The pose's method and matrices are
// read when the job runs, not when it is queued.
struct SkinJob
{
    const TFProgramEntry* program;
    VertexStreamSource source;
    VertexBuffer* skinStream;
    TransformFeedbackSkinPoseBuffer* pose;
    VertexBuffer* destination;
    int32_t vertexCount;
    int32_t bonesPerVertex;
    uint32_t channelMask;
};

// Ordered by GL program name; requests with the same program keep their order of arrival.
std::multimap<uint32_t, SkinJob>& PendingJobs()
{
    // Sorting by program puts jobs that share one side by side, so a batch switches programs less
    // often.
    static std::multimap<uint32_t, SkinJob> jobs;
    return jobs;
}

void AppendLayoutLine(std::string& text, const char* location, const char* rest)
{
    text += "layout(location=";
    text += location;
    text += rest;
}

// Builds and caches the program of a key; null (reported) when a shader does not compile or
// the program does not link.
const TFProgramEntry* BuildSkinningProgram(GLDispatchGLES& dispatch, uint64_t key, int boneCapacity,
                                           int bonesPerVertex, uint32_t channelMask, int methodKind)
{
    TFProgramCache& cache = TFProgramCache::Get();
    // Built along with the first skinning program and then shared through the cache; 0 and
    // kGLNoObject both mean there is none yet.
    if (cache.fragmentShader == 0 || cache.fragmentShader == kGLNoObject)
    {
        uint32_t fragment = dispatch.CreateShader(kGLStageFragment, kSkinningFragmentShader);
        if (!dispatch.CheckShader(fragment))
        {
            printf_console("ERROR: Unable to compile Transform Feedback fragment shader!\n");
            cache.fragmentShader = 0;
            return nullptr;
        }
        cache.fragmentShader = fragment;
    }
    const std::string source = GenerateSkinningVertexShader(boneCapacity, bonesPerVertex, channelMask, methodKind);
    uint32_t vertex = dispatch.CreateShader(kGLStageVertex, source.c_str());
    if (!dispatch.CheckShader(vertex))
    {
        printf_console("ERROR: Unable to compile Transform Feedback vertex shader!\n");
        return nullptr;
    }
    uint32_t program = dispatch.CreateProgram(vertex, 0, 0, 0, cache.fragmentShader);
    // GL writes interleaved varyings in the order listed here, which fixes the destination's
    // vertex format: with all three, position is at byte 0, normal at 12 and tangent at 24.
    // SkinnedVertexStride has to agree with it.
    const char* varyings[3];
    int varyingCount = 0;
    if ((channelMask & kSkinChannelPosition) != 0)
        varyings[varyingCount++] = "out_pos";
    if ((channelMask & kSkinChannelNormal) != 0)
        varyings[varyingCount++] = "out_normal";
    if ((channelMask & kSkinChannelTangent) != 0)
        varyings[varyingCount++] = "out_tangent";
    void* const* slots = dispatch.slots;
    // The varying list takes effect at the next link, so it has to be set before LinkProgram.
    NUVRA_GL(TransformFeedbackVaryings)(program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    dispatch.LinkProgram(program);
    // Nothing is cached on failure, so the next request with this key builds, and reports, again.
    if (!dispatch.CheckProgram(program))
    {
        printf_console("ERROR: Unable to link Transform Feedback shader!\n");
        dispatch.DeleteShader(vertex);
        return nullptr;
    }
    int32_t location = -1;
    if (methodKind == TFMethod::kUniformBuffer)
    {
        location = static_cast<int32_t>(NUVRA_GL(GetUniformBlockIndex)(program, "MtxBlock"));
        // Ties the block to binding point 0, the one RunPendingSkinJobs clears after a batch.
        NUVRA_GL(UniformBlockBinding)(program, static_cast<GLuint>(location), 0);
    }
    else if (methodKind == TFMethod::kTexture)
    {
        location = NUVRA_GL(GetUniformLocation)(program, "bones");
        // glUniform1i writes to the program in use, so this one is made current first. The sampler
        // then stays on unit 0, where TextureTFMethod binds its texture.
        GetCurrentGfxDeviceGLES()->GetState().UseProgram(program, false, 0);
        NUVRA_GL(Uniform1i)(location, 0);
    }
    else
    {
        location = NUVRA_GL(GetUniformLocation)(program, "bones");
    }
    return cache.Insert(key, TFProgramEntry{program, vertex, location});
}

// A GL buffer of at least `size` bytes for the transform-feedback output that the GPU is not
// reading.
DataBufferGLES* PrepareDestination(VertexBuffer* destination, size_t size)
{
    DrawBufferStateGLES& state = static_cast<VertexBufferGLES*>(destination)->state;
    DataBufferGLES*& buffer = state.buffer;
    // A busy buffer is swapped for another rather than waited for. The old contents are not
    // carried over, since the draw writes the whole output anew.
    if (buffer == nullptr || buffer->GetSize() < size || !buffer->IsStorageAllocated() || buffer->IsBusy())
    {
        if (buffer != nullptr)
            buffer->Release();
        buffer = DataBufferPoolGLES::Get().Acquire(size, state.poolUsage);
        // The acquired buffer can be larger than asked, and its full size is then allocated: 4000
        // bytes wanted from a 4096-byte buffer allocates 4096.
        buffer->AllocateStorage(size > buffer->GetSize() ? size : buffer->GetSize(), nullptr);
    }
    // Records the bytes of this output, which may be less than the buffer holds.
    state.size = static_cast<int64_t>(size);
    destination->SetBufferSize(static_cast<uint32_t>(size));
    return buffer;
}

void RecordUseOf(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    DataBufferGLES* data = static_cast<VertexBufferGLES*>(buffer)->state.buffer;
    if (data != nullptr)
        data->RecordUse();
}

// Draws one job. Each vertex is a point, so each input vertex gives one output vertex, in input
// order.
void RunJob(GfxDeviceGLES& device, const SkinJob& job)
{
    GLDispatchGLES& dispatch = device.GetDispatch();
    // For example, 100 vertices with position and normal need 100 x 24 = 2400 bytes.
    const size_t outputBytes = static_cast<size_t>(job.vertexCount) * static_cast<size_t>(SkinnedVertexStride(job.channelMask));
    DataBufferGLES* output = PrepareDestination(job.destination, outputBytes);
    dispatch.BindTransformFeedbackBufferBase(0, output->GetGLName());
    device.GetState().UseProgram(job.program->program, false, 0);
    TFMethod* method = job.pose->GetMethod();
    method->Bind(job.program->bonesLocation);

    const bool normals = (job.channelMask & kSkinChannelNormal) != 0;
    const bool tangents = (job.channelMask & kSkinChannelTangent) != 0;
    // Normals and tangents are mapped under the same mask tests that make the generated shader
    // declare them; weights are mapped only when there is more than one bone per vertex.
    ChannelMap channels;
    channels.Bind(0, 0);
    if (normals)
        channels.Bind(1, 2);
    if (tangents)
        channels.Bind(7, 4);
    channels.Bind(4, 5);
    if (job.bonesPerVertex > 1)
        channels.Bind(5, 6);

    VertexChannelsLayout layout = {};
    // An entry gives stream, byte offset, format and component count. Stream 0 is the mesh, stream
    // 1 the skin data.
    layout.channels[0] = {0, 0, kVertexFormatFloat, 3};
    layout.channels[1] = {0, 12, kVertexFormatFloat, 3};
    // The tangent follows the normal when there is one, at 12 + 12 = 24, and otherwise comes
    // straight after the position at 12.
    layout.channels[7] = {0, static_cast<uint8_t>(normals ? 24 : 12), kVertexFormatFloat, 4};
    // A skin vertex holds its float weights first, then its 32-bit indices: four bones take 16 +
    // 16 = 32 bytes, two take 8 + 8 = 16. A single bone is one index with no weight, 4 bytes.
    int skinStride = 4;
    if (job.bonesPerVertex == 4)
    {
        layout.channels[4] = {1, 16, kVertexFormatUInt32, 4};
        layout.channels[5] = {1, 0, kVertexFormatFloat, 4};
        skinStride = 32;
    }
    else if (job.bonesPerVertex == 2)
    {
        layout.channels[4] = {1, 8, kVertexFormatUInt32, 2};
        layout.channels[5] = {1, 0, kVertexFormatFloat, 2};
        skinStride = 16;
    }
    else
    {
        layout.channels[4] = {1, 0, kVertexFormatUInt32, 1};
    }
    const VertexStreamSource streams[2] = {job.source,
                                           {job.skinStream, static_cast<uint16_t>(skinStride), 0, 0}};
    SetupVertexAttributes(channels, layout, streams, 0, 2, false, job.vertexCount);
    dispatch.DrawTransformFeedback(kPrimitivePoints, job.vertexCount);
    // Has to follow the draw: the texture method unbinds its texture here and moves on to the next
    // one.
    method->AfterDraw();
    output->MarkWritten();
    output->RecordUse();
    RecordUseOf(job.source.buffer);
    RecordUseOf(job.skinStream);
}

// Tries the uniform array, then the uniform buffer, and falls back to the texture. The texture
// method's constructor generates GL textures, so a current device is needed.
TFMethod* MakeMethod(int boneCapacity)
{
    if (UniformTFMethod::SupportsBones(boneCapacity))
        return new UniformTFMethod();
    if (UniformBufferTFMethod::SupportsBones(boneCapacity))
        return new UniformBufferTFMethod();
    return new TextureTFMethod();
}
} // namespace

// Position and normal take 12 bytes each and the tangent 16: all three make 40, position with
// tangent 28. A mask with none of them gives 0, which SkinOnGPU refuses.
int SkinnedVertexStride(uint32_t channelMask)
{
    return ((channelMask & kSkinChannelPosition) != 0 ? 12 : 0) + ((channelMask & kSkinChannelNormal) != 0 ? 12 : 0) +
           ((channelMask & kSkinChannelTangent) != 0 ? 16 : 0);
}

void UpdateSkinPoseBuffer(TransformFeedbackSkinPoseBuffer& pose, const Matrix4x4f* bones, int boneCount)
{
    // A null array or negative count leaves the pose as it was.
    if (bones == nullptr || boneCount < 0)
        return;
    // Capacities stay far below the int range: a texture row per bone is the largest method.
    if (boneCount > (1 << 20))
    {
        ReportEngineMessage("GPU skinning: too many bones for a pose buffer.", 0, __FILE__, __LINE__, kLogError);
        return;
    }
    // Rounds up to a multiple of 8: 8 stays 8, and 13 becomes 20 & ~7 = 16. The capacity is
    // compiled into the shader and is part of the program key, so nearby bone counts share a
    // program.
    const int capacity = (boneCount + 7) & ~7;
    TFMethod* method = pose.GetMethod();
    // A method is replaced only when it cannot hold the new capacity. A pose that shrinks keeps
    // its method even if MakeMethod would now choose an earlier kind.
    if (capacity != pose.GetBoneCount() && method != nullptr && !method->Supports(capacity))
    {
        pose.SetMethod(nullptr);
        method = nullptr;
    }
    pose.SetBoneCount(capacity);
    if (method == nullptr)
    {
        method = MakeMethod(capacity);
        pose.SetMethod(method);
    }
    // Room is asked for the whole capacity, but just boneCount rows are written below, so vertex
    // indices must stay under boneCount.
    float* out = method->BeginUpdate(capacity * 12);
    const int written = boneCount < capacity ? boneCount : capacity;
    if (out != nullptr)
    {
        for (int i = 0; i < written; ++i)
        {
            const float* m = bones[i].GetPtr();
            // Turns the column-major matrix into rows, with the translation m[12], m[13], m[14] as
            // the last value of each. The fourth row is dropped, so it must be 0, 0, 0, 1, which
            // the shader puts back.
            const float rows[12] = {m[0], m[4], m[8], m[12], m[1], m[5], m[9], m[13], m[2], m[6], m[10], m[14]};
            for (int j = 0; j < 12; ++j)
                out[i * 12 + j] = rows[j];
        }
    }
    method->EndUpdate();
}

// Assembles the ES 3.00 vertex shader for one program key. The inputs, outputs and matrix lookup
// follow the same mask, bone count and method kind that BuildSkinningProgram and RunJob use, so a
// change here has to be made there too.
std::string GenerateSkinningVertexShader(int boneCapacity, int bonesPerVertex, uint32_t channelMask, int methodKind)
{
    const bool normals = (channelMask & kSkinChannelNormal) != 0;
    const bool tangents = (channelMask & kSkinChannelTangent) != 0;
    std::string text = "#version 300 es\n\nconst int max_bone_count = ";
    text += std::to_string(boneCapacity);
    // Used to sample the middle of a bone's row. With capacity 8 the inverse is 0.125 and half a
    // texel 0.0625, so bone 2 reads at 0.3125, the centre of the third of 8 rows.
    text += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst highp float half_texel = "
            "0.5 * max_bone_count_inv; \n";
    AppendLayoutLine(text, "0", ") in vec3 in_vertex;\n");
    if (normals)
        AppendLayoutLine(text, "2", ") in vec3 in_normal;\n");
    if (tangents)
        AppendLayoutLine(text, "3", ") in vec4 in_tangent;\n");
    if (bonesPerVertex == 2)
    {
        AppendLayoutLine(text, "4", ") in ivec2 in_boneIndices;\n");
        AppendLayoutLine(text, "5", ") in vec2  in_boneWeights;\n");
    }
    else if (bonesPerVertex == 4)
    {
        AppendLayoutLine(text, "4", ") in ivec4 in_boneIndices;\n");
        AppendLayoutLine(text, "5", ") in vec4  in_boneWeights;\n");
    }
    else
    {
        AppendLayoutLine(text, "4", ") in int in_boneIndices;\n");
    }
    // Declared whatever the mask says, because gl_Position is computed from it; it is captured
    // only when the mask has the position.
    text += "out vec3 out_pos;\n";
    if (normals)
        text += "out vec3 out_normal;\n";
    if (tangents)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    if (methodKind == TFMethod::kUniformBuffer)
        text += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
    else if (methodKind == TFMethod::kTexture)
        text += "uniform sampler2D bones;\n";
    else
        text += "uniform vec4 bones[max_bone_count*3];\n";
    // Each variant leaves its mat4( open, and the text added after the branches supplies the
    // fourth vector and closes it. In the texture variant 0.166, 0.5 and 0.833 fall in the three
    // texels across a row.
    text += "#define GET_MATRIX(idx) ";
    if (methodKind == TFMethod::kUniformBuffer)
        text += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    else if (methodKind == TFMethod::kTexture)
        text += "mat4("
                "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
    else
        text += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    // Blends the matrices before transforming. The first bone is applied without a test; later
    // ones are skipped at weight 0, which saves their lookup. Weights are not normalised here, so
    // they must add up to 1 or the result is scaled.
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        text += "\tif(in_boneWeights[1] > 0.0)\n";
        text += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bonesPerVertex == 4)
        {
            text += "\tif(in_boneWeights[2] > 0.0)\n";
            text += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n ";
            text += "\tif(in_boneWeights[3] > 0.0)\n";
            text += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
        }
    }
    else
    {
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    }
    // The mat4 holds the matrix rows as its columns, so the vector stands on the left: each output
    // component is the dot product of inpos with one row. Swapping the operands would apply the
    // transpose.
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 leaves the translation out, for normals and tangents alike. The product's w stays 0
    // too, so normalising all four components gives the same as normalising xyz.
    if (normals)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    // Only the direction is skinned; the tangent's w is copied from the input unchanged.
    if (tangents)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
                "in_tangent.w);\n";
    text += "}\n";
    return text;
}

void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinStream, TransformFeedbackSkinPoseBuffer& pose,
               VertexBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelMask, bool runNow)
{
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    TFMethod* method = pose.GetMethod();
    // A null pose method means UpdateSkinPoseBuffer has not loaded the pose yet. An invalid
    // request is dropped without a message, but with runNow the jobs already queued still run.
    const bool valid = device != nullptr && method != nullptr && source.buffer != nullptr && skinStream != nullptr &&
                       destination != nullptr && vertexCount > 0 &&
                       (bonesPerVertex == 1 || bonesPerVertex == 2 || bonesPerVertex == 4) &&
                       SkinnedVertexStride(channelMask) > 0;
    if (valid)
    {
        // The key uses the rounded capacity, not the real bone count, to match the constant in the
        // shader.
        const uint64_t key = TFProgramCache::Key(channelMask, bonesPerVertex, method->GetKind(), pose.GetBoneCount());
        const TFProgramEntry* program = TFProgramCache::Get().Find(key);
        if (program == nullptr)
            program = BuildSkinningProgram(device->GetDispatch(), key, pose.GetBoneCount(), bonesPerVertex, channelMask,
                                           method->GetKind());
        // A request without a program has been reported and is not run.
        if (program != nullptr)
            PendingJobs().emplace(program->program, SkinJob{program, source, skinStream, &pose, destination,
                                                            vertexCount, bonesPerVertex, channelMask});
    }
    if (runNow)
        RunPendingSkinJobs();
}

void RunPendingSkinJobs()
{
    std::multimap<uint32_t, SkinJob>& jobs = PendingJobs();
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    // Without a device the jobs stay queued for a later call.
    if (jobs.empty() || device == nullptr)
        return;
    GLDispatchGLES& dispatch = device->GetDispatch();
    // Draws need the requested render target bound, rasterised or not, and a complete one: an
    // incomplete target (the player loop skins before any camera binds its own) gets a stand-in.
    FramebufferGLES& framebuffers = device->GetFramebufferManager();
    framebuffers.ApplyPending();
    const uint32_t target = framebuffers.BindCompleteDrawFramebuffer();
    dispatch.Enable(kGLCapRasterizerDiscard);
    // The batch draws under depth, stencil and blend states of its own (no tests, no blending),
    // whatever the frame drew before it: the driver builds a program's code for the depth,
    // stencil and blend state it is drawn under, discarded or not, so a warm-up's request and the
    // frame's share that code only when they skin under the same states.
    DeviceStateGLES& state = device->GetState();
    // The state being replaced is kept here so that the frame's own draws find it again after the
    // batch.
    const DeviceDepthState* previousDepth = state.depth;
    const DeviceStencilState* previousStencil = state.stencil;
    const int previousReference = state.stencilReference;
    const DeviceBlendState* previousBlend = state.blend;
    device->SetDepthState(device->CreateDepthState(GfxDepthState()));
    device->SetStencilState(device->CreateStencilState(GfxStencilState()), 0);
    device->SetBlendState(device->CreateBlendState(GfxBlendState()));
    for (const auto& [name, job] : jobs)
        RunJob(*device, job);
    // Emptied only after the loop, which walks the jobs by reference.
    jobs.clear();
    device->SetBlendState(previousBlend);
    // A negative saved reference is put back as 0.
    device->SetStencilState(previousStencil, previousReference < 0 ? 0 : previousReference);
    device->SetDepthState(previousDepth);
    dispatch.Disable(kGLCapRasterizerDiscard);
    dispatch.BindFramebuffer(0, target);
    if (GetGraphicsCapsGLES().hasUniformBuffers)
        dispatch.BindUniformBufferBase(0, 0);
    // Unbinds the last destination, so later draws can read it as a vertex buffer without it still
    // being a feedback target.
    dispatch.BindTransformFeedbackBufferBase(0, 0);
    // The texture method binds unit 0 past the device's unit cache: the cache forgets the unit.
    state.units[0].texture = -1;
    state.units[0].textureID = 0;
    // TextureTFMethod also selects unit 0 directly through the dispatch, so the cached active unit
    // can no longer be relied on.
    state.activeUnit = -1;
}

size_t PendingSkinJobCount()
{
    return PendingJobs().size();
}

// Call this before destroying a pose, since queued jobs point to it. The queue is keyed by
// program, so the whole of it is searched; erase returns the next element, which keeps the
// iteration valid.
void DropSkinJobsOfPose(const TransformFeedbackSkinPoseBuffer& pose)
{
    std::multimap<uint32_t, SkinJob>& jobs = PendingJobs();
    for (auto job = jobs.begin(); job != jobs.end();)
        job = job->second.pose == &pose ? jobs.erase(job) : std::next(job);
}

void ReleaseSkinningPrograms(GLDispatchGLES& dispatch)
{
    // The queue goes first, because its jobs point at cache entries that Release destroys.
    PendingJobs().clear();
    TFProgramCache::Get().Release(dispatch);
}
