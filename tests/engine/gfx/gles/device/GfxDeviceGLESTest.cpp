/*
 * Tests how the OpenGL ES device is created, how it avoids repeated GL state calls, and the
 * helpers around it: context records, buffer objects, the uniform buffer pool and the VR hooks.
 * Most state tests set something and then use a CallRecorder to see exactly which GL calls went
 * out, because an unchanged value must send none. The creation tests drop the global device and
 * build their own, while the rest share one and invalidate its state so that nothing remembered
 * carries over. Code that switches context records or binds objects behind the device's back has
 * to bring the device into step again afterwards.
 */
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/ContextRecordMapGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/vr/IVRDevice.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gles_device_test;

TEST(GfxDeviceGLESCreation, LevelFollowsRequestAndHostApi)
{
    struct Case
    {
        int api;
        int request;
        int level;
        int renderer;
        const char* line;
    };
    // With host API 3, request 4 ends at level 2 and request 3 at level 3, both with renderer 11.
    // Request 1 gives level 1 and renderer 8, and so does request 4 when the host reports API 2.
    const Case cases[] = {
        {3, 4, 2, 11, "OPENGL LOG: Creating OpenGL ES 3.2 graphics device\n"},
        {3, 1, 1, 8, "OPENGL LOG: Creating OpenGL ES 2.0 graphics device\n"},
        {2, 4, 1, 8, "OPENGL LOG: Creating OpenGL ES 2.0 graphics device\n"},
        {3, 3, 3, 11, "OPENGL LOG: Creating OpenGL ES 3.2 graphics device\n"},
    };
    // The shared device goes first, because every case installs a host and creates a device of its
    // own.
    DropDevice();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        InstallHost(c.api);
        // The capture has to start before the device is made, since the line is logged during
        // creation.
        ConsoleCapture console;
        GfxDevice* device = CreateGLESGfxDevice(c.request);
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(console.Contains(c.line)) << console.Text();
        EXPECT_EQ(device->GetGLLevel(), c.level);
        EXPECT_EQ(device->GetRenderer(), c.renderer);
        EXPECT_TRUE(device->IsInitialized());
        DeleteGfxDevice(device);
    }
}

// At level 3 the filter and wrap settings travel in a sampler object bound beside the texture, and
// the test follows that sampler from the recorded call back into GL.
TEST(GfxDeviceGLESCreation, ComputeLevelBindsSamplerObjects)
{
    DropDevice();
    InstallHost(3);
    GfxDevice* created = nullptr;
    {
        ConsoleCapture console;
        created = CreateGLESGfxDevice(3);
    }
    ASSERT_NE(created, nullptr);
    auto* device = static_cast<GfxDeviceGLES*>(created);
    ASSERT_TRUE(GetGraphicsCaps().supportsComputeShaders);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    {
        // The recorder keeps a reference to the device's dispatch, so this block has to end before
        // the device is deleted.
        CallRecorder calls(device->GetDispatch());
        device->BindTextureUnit(texture, 2, 1, 3); // bilinear, repeat
        ASSERT_EQ(calls.Count(kGL_BindSampler), 1);
        // Argument 1 of glBindSampler is the sampler's name, recorded as a double and cast back
        // for the queries.
        const GLuint sampler = static_cast<GLuint>(calls.CallsOf(kGL_BindSampler)[0].args[1]);
        EXPECT_TRUE(glIsSampler(sampler));
        GLint filter = 0;
        glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
        calls.Clear();
        // The same texture and settings again must be recognised as already bound.
        device->BindTextureUnit(texture, 2, 1, 3);
        EXPECT_EQ(calls.Total(), 0);
        // Only the last argument differs. Binding sampler 0 takes the sampler object off the unit,
        // so GL goes back to the texture's own parameters.
        device->BindTextureUnit(texture, 2, 1, 4);
        ASSERT_EQ(calls.Count(kGL_BindSampler), 1);
        EXPECT_EQ(calls.CallsOf(kGL_BindSampler)[0].args[1], 0.0);
    }
    glDeleteTextures(1, &texture);
    DeleteGfxDevice(created);
}

// Creation goes through the general CreateGfxDevice here, so it yields this device class only if
// the installed creator was called.
TEST(GfxDeviceGLESCreation, InstalledCreatorMakesTheDeviceForOpenGLRenderers)
{
    DropDevice();
    InstallHost(3);
    InstallGLESGfxDeviceCreator();
    {
        ConsoleCapture console;
        ASSERT_TRUE(CreateGfxDevice());
    }
    EXPECT_EQ(GetGfxDevice().GetRenderer(), 11);
    EXPECT_NE(dynamic_cast<GfxDeviceGLES*>(&GetGfxDevice()), nullptr);
    DropDevice();
    // The creator is global; clearing it keeps it from serving later tests.
    SetGLESGfxDeviceCreator(nullptr);
}

// Gives each test the shared device with its remembered state dropped, so that the first value set
// really goes to GL and can be counted.
class GfxDeviceGLESState : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        device->InvalidateState();
        // The tests below check glGetError themselves: errors an earlier test of this process
        // left pending (a frame ended on the surfaceless context's framebuffer 0) are not theirs.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }
    GfxDeviceGLES* device = nullptr;
};

TEST_F(GfxDeviceGLESState, RepeatedHandlesSendNothing)
{
    GfxBlendState alpha;
    alpha.srcColor = 5;
    alpha.dstColor = 10;
    GfxDepthState depth;
    depth.compare = 4;
    depth.writeEnable = 1;
    GfxStencilState stencil;
    stencil.enabled = 1;
    GfxRasterState raster;
    raster.cullMode = 0;
    const DeviceBlendState* blendHandle = device->CreateBlendState(alpha);
    const DeviceDepthState* depthHandle = device->CreateDepthState(depth);
    const DeviceStencilState* stencilHandle = device->CreateStencilState(stencil);
    const DeviceRasterState* rasterHandle = device->CreateRasterState(raster);
    // Equal descriptions yield the same handle, so states can be compared by pointer.
    EXPECT_EQ(blendHandle, device->CreateBlendState(alpha));

    // This first round runs before the recorder exists. It makes the states current, so that the
    // second round has nothing left to change.
    device->SetBlendState(blendHandle);
    device->SetDepthState(depthHandle);
    device->SetStencilState(stencilHandle, 3);
    device->SetRasterState(rasterHandle);
    CallRecorder calls(device->GetDispatch());
    device->SetBlendState(blendHandle);
    device->SetDepthState(depthHandle);
    device->SetStencilState(stencilHandle, 3);
    device->SetRasterState(rasterHandle);
    EXPECT_EQ(calls.Total(), 0);
    // The handle is the same but the reference value is new. GL takes that value in
    // glStencilFuncSeparate, so a comparison of handles alone would miss the change.
    device->SetStencilState(stencilHandle, 4);
    EXPECT_GT(calls.Count(kGL_StencilFuncSeparate), 0);
}

// Follows one blend state on, off and on again to show that the device remembers factors and
// equation apart from the blend switch.
TEST_F(GfxDeviceGLESState, BlendingStartsWithFactorsAndEquation)
{
    GfxBlendState alpha;
    // The numbers are the engine's own factors: 5 reaches GL as GL_SRC_ALPHA and 10 as
    // GL_ONE_MINUS_SRC_ALPHA.
    alpha.srcColor = 5;
    alpha.dstColor = 10;
    CallRecorder calls(device->GetDispatch());
    device->SetBlendState(device->CreateBlendState(alpha));
    ASSERT_EQ(calls.CallsOf(kGL_Enable).size(), 1u);
    EXPECT_EQ(calls.CallsOf(kGL_Enable)[0].args[0], GL_BLEND);
    ASSERT_EQ(calls.Count(kGL_BlendFuncSeparate), 1);
    EXPECT_EQ(calls.CallsOf(kGL_BlendFuncSeparate)[0].args[0], GL_SRC_ALPHA);
    EXPECT_EQ(calls.CallsOf(kGL_BlendFuncSeparate)[0].args[1], GL_ONE_MINUS_SRC_ALPHA);
    // The reset left the adding equation, which is what this state blends with.
    EXPECT_EQ(calls.Count(kGL_BlendEquationSeparate), 0);

    calls.Clear();
    // The default state does not blend, so only the switch changes. GL ignores the factors while
    // blending is off, and they are left as they are.
    device->SetBlendState(device->CreateBlendState(GfxBlendState()));
    ASSERT_EQ(calls.CallsOf(kGL_Disable).size(), 1u);
    EXPECT_EQ(calls.CallsOf(kGL_Disable)[0].args[0], GL_BLEND);
    EXPECT_EQ(calls.Count(kGL_BlendFuncSeparate), 0);

    // Off and on again with another equation: the factors stayed in GL, the equation is new.
    GfxBlendState subtract = alpha;
    // Operation 1 reaches GL as GL_FUNC_SUBTRACT. It is set for colour and alpha, since the two
    // equations travel in one call.
    subtract.colorOp = 1;
    subtract.alphaOp = 1;
    calls.Clear();
    device->SetBlendState(device->CreateBlendState(subtract));
    EXPECT_EQ(calls.Count(kGL_BlendFuncSeparate), 0);
    ASSERT_EQ(calls.Count(kGL_BlendEquationSeparate), 1);
    EXPECT_EQ(calls.CallsOf(kGL_BlendEquationSeparate)[0].args[0], GL_FUNC_SUBTRACT);
    GLint equation = 0;
    // The last checks ask GL itself, which shows that the calls left out did not leave wrong
    // values behind.
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equation);
    EXPECT_EQ(equation, GL_FUNC_SUBTRACT);
    GLint factor = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &factor);
    EXPECT_EQ(factor, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(GfxDeviceGLESState, AlphaToMaskSwitchesSampleAlphaToCoverageOnlyWhenItChanges)
{
    GfxBlendState masked;
    // The factors keep their defaults, so this state does not blend and the single glEnable below
    // can only be for coverage.
    masked.alphaToMask = 1;
    GfxBlendState maskedAndBlended = masked;
    maskedAndBlended.srcColor = 5;
    maskedAndBlended.dstColor = 10;
    CallRecorder calls(device->GetDispatch());
    device->SetBlendState(device->CreateBlendState(masked));
    ASSERT_EQ(calls.CallsOf(kGL_Enable).size(), 1u);
    EXPECT_EQ(calls.CallsOf(kGL_Enable)[0].args[0], GL_SAMPLE_ALPHA_TO_COVERAGE);
    EXPECT_TRUE(glIsEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE));

    calls.Clear();
    // Coverage is already on from the previous state, so blending is the one switch left to turn.
    device->SetBlendState(device->CreateBlendState(maskedAndBlended));
    ASSERT_EQ(calls.CallsOf(kGL_Enable).size(), 1u);
    EXPECT_EQ(calls.CallsOf(kGL_Enable)[0].args[0], GL_BLEND);

    calls.Clear();
    device->SetBlendState(device->CreateBlendState(GfxBlendState()));
    ASSERT_EQ(calls.CallsOf(kGL_Disable).size(), 2u);
    // The test also fixes the order: coverage is switched before blending.
    EXPECT_EQ(calls.CallsOf(kGL_Disable)[0].args[0], GL_SAMPLE_ALPHA_TO_COVERAGE);
    EXPECT_EQ(calls.CallsOf(kGL_Disable)[1].args[0], GL_BLEND);
    EXPECT_FALSE(glIsEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE));
}

TEST_F(GfxDeviceGLESState, DepthCompareZeroDisablesTheTestWithoutAFunction)
{
    GfxDepthState less;
    less.compare = 2;
    // Left at its defaults, this state has the depth test off.
    GfxDepthState none;
    CallRecorder calls(device->GetDispatch());
    device->SetDepthState(device->CreateDepthState(less));
    EXPECT_EQ(calls.Count(kGL_Enable), 1);
    EXPECT_EQ(calls.Count(kGL_DepthFunc), 1);
    calls.Clear();
    device->SetDepthState(device->CreateDepthState(none));
    ASSERT_EQ(calls.Count(kGL_Disable), 1);
    EXPECT_EQ(calls.CallsOf(kGL_Disable)[0].args[0], GL_DEPTH_TEST);
    // GL does not use the depth function while the test is disabled, so sending one would be
    // wasted.
    EXPECT_EQ(calls.Count(kGL_DepthFunc), 0);
}

TEST_F(GfxDeviceGLESState, GlobalDepthBiasAddsToTheRasterBias)
{
    GfxRasterState raster;
    raster.depthBias = 2;
    device->SetGlobalDepthBias(0.0f, 1.5f);
    CallRecorder calls(device->GetDispatch());
    device->SetRasterState(device->CreateRasterState(raster));
    // The bias belongs to the shared device and goes back to zero before the assertions, because a
    // failing ASSERT_EQ would leave the test early.
    device->SetGlobalDepthBias(0.0f, 0.0f);
    ASSERT_EQ(calls.Count(kGL_PolygonOffset), 1);
    EXPECT_EQ(calls.CallsOf(kGL_PolygonOffset)[0].args[1], 3.0);
}

TEST_F(GfxDeviceGLESState, FrontFaceFollowsFlipAndWinding)
{
    struct Case
    {
        bool flip;
        bool invert;
        GLenum face;
    };
    // Clockwise is the starting point, and flip and inversion each reverse it, so the two together
    // cancel out. The last case also leaves both switches off for the tests that follow.
    const Case cases[] = {{true, false, GL_CCW}, {true, true, GL_CW}, {false, true, GL_CCW}, {false, false, GL_CW}};
    for (const Case& c : cases)
    {
        device->SetFrontFaceFlip(c.flip);
        device->SetInvertWinding(c.invert);
        GLint face = 0;
        glGetIntegerv(GL_FRONT_FACE, &face);
        EXPECT_EQ(static_cast<GLenum>(face), c.face) << c.flip << c.invert;
    }
}

// A second rectangle must not enable the scissor test again, and a second disable must send
// nothing.
TEST_F(GfxDeviceGLESState, ScissorIsEnabledOnce)
{
    CallRecorder calls(device->GetDispatch());
    device->SetScissorRect({0, 0, 8, 8});
    device->SetScissorRect({1, 1, 8, 8});
    EXPECT_EQ(calls.Count(kGL_Enable), 1);
    EXPECT_TRUE(device->IsScissorEnabled());
    device->DisableScissor();
    device->DisableScissor();
    EXPECT_EQ(calls.Count(kGL_Disable), 1);
}

// OpenGL ES has no line smoothing switch; passing one to glEnable would raise GL_INVALID_ENUM,
// which the last check would see.
TEST_F(GfxDeviceGLESState, LineSmoothingIsLeftAloneOnOpenGLES)
{
    CallRecorder calls(device->GetDispatch());
    device->SetLineSmooth(true);
    device->SetLineSmooth(false);
    EXPECT_EQ(calls.Total(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLESState, ViewMatrixResetsWorld)
{
    Matrix4x4f world;
    world.SetIdentity();
    // Column 3 holds the translation, so the world matrix moves by 5 in x and the view matrix
    // below by 2 in y.
    world.Get(0, 3) = 5.0f;
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(1, 3) = 2.0f;
    device->SetWorldMatrix(world);
    // Setting the view discards the world matrix set just before. Only the 2 in y is left until
    // the world matrix is set again, so callers have to set the view first.
    device->SetViewMatrix(view);
    EXPECT_EQ(device->GetWorldViewMatrix().Get(1, 3), 2.0f);
    EXPECT_EQ(device->GetWorldViewMatrix().Get(0, 3), 0.0f);
    device->SetWorldMatrix(world);
    EXPECT_EQ(device->GetWorldViewMatrix().Get(0, 3), 5.0f);
}

TEST(ContextRecordMapGLES, SwitchesCreateRecordsOncePerKey)
{
    GfxDeviceGLES& device = Device();
    GLDispatchGLES& dispatch = device.GetDispatch();
    // A map of its own, worked through the shared dispatch, so the device's real records are not
    // counted in the sizes below.
    ContextRecordMapGLES map;
    ContextRecordGLES* first = map.SwitchTo(dispatch, 0x500);
    EXPECT_EQ(map.First(), first);
    ContextRecordGLES* second = map.SwitchTo(dispatch, 0x600);
    EXPECT_NE(second, first);
    // The main key leads to the first record made, although that one was created under 0x500.
    EXPECT_EQ(map.SwitchTo(dispatch, ContextRecordMapGLES::kMainContextKey), first);
    EXPECT_EQ(map.SwitchTo(dispatch, 0x600), second);
    EXPECT_EQ(map.SwitchTo(dispatch, 0x600), second);
    EXPECT_EQ(map.Size(), 2u);
    // Releasing leaves no record current but keeps both in the map. Switching back to 0x500 must
    // find the old record and generate no vertex arrays for it.
    map.ReleaseAll();
    EXPECT_EQ(map.Current(), nullptr);
    EXPECT_EQ(map.Size(), 2u);
    {
        CallRecorder calls(dispatch);
        EXPECT_EQ(map.SwitchTo(dispatch, 0x500), first);
        EXPECT_EQ(calls.Count(kGL_GenVertexArrays), 0);
    }
    // Back to the device's own record.
    device.SetActiveContext(reinterpret_cast<void*>(ContextRecordMapGLES::kMainContextKey));
}

TEST(ContextRecordMapGLES, MainKeyOnAnEmptyMapMakesARecord)
{
    GLDispatchGLES& dispatch = Device().GetDispatch();
    ContextRecordMapGLES map;
    // An empty map has no first record for the main key to lead to, so one has to be created.
    EXPECT_NE(map.SwitchTo(dispatch, ContextRecordMapGLES::kMainContextKey), nullptr);
    EXPECT_EQ(map.Size(), 1u);
    // The switch above made a record of the local map current, and that map ends with the test, so
    // the device's own record is selected again.
    Device().SetActiveContext(reinterpret_cast<void*>(ContextRecordMapGLES::kMainContextKey));
}

TEST(GLDispatchGLESObjects, DeletedVertexArrayReadsZeroAndBufferAllOnes)
{
    GLDispatchGLES& dispatch = Device().GetDispatch();
    uint32_t vertexArray = dispatch.GenVertexArray();
    uint32_t buffer = dispatch.CreateBuffer(1, 16, nullptr, GL_STATIC_DRAW);
    // Bound on purpose, so that deleting the buffer must also clear the remembered binding. GL may
    // reuse a deleted name, and a stale entry would make a new buffer look already bound.
    dispatch.BindUniformBufferBase(5, buffer);
    // Both delete calls overwrite the caller's variable, each with its own value for no object.
    dispatch.DeleteVertexArray(vertexArray);
    dispatch.DeleteBuffer(buffer);
    EXPECT_EQ(vertexArray, 0u);
    EXPECT_EQ(buffer, kGLNoObject);
    EXPECT_EQ(dispatch.GetBoundUniformBuffer(5), 0u);
    Device().InvalidateState();
}

TEST(UniformBufferPoolGLES, WritesMarkDirtyOnlyOnChange)
{
    GfxDeviceGLES& device = Device();
    GLDispatchGLES& dispatch = device.GetDispatch();
    UniformBufferPoolGLES pool;
    // A record is identified by its first number and its size together. The second call repeats
    // (3, 64) and adds nothing, while (3, 128) is a second record.
    pool.Add(dispatch, 3, 64);
    pool.Add(dispatch, 3, 64);
    pool.Add(dispatch, 3, 128);
    ASSERT_EQ(pool.Size(), 2u);
    // Returns the index of the matching record and stores the binding point in it, or returns -1
    // when nothing matches. Record 0 gets point 2, and record 1 gets -1, meaning none.
    EXPECT_EQ(pool.FindAndSetBinding(3, 2, 64), 0);
    EXPECT_EQ(pool.FindAndSetBinding(3, -1, 128), 1);
    EXPECT_EQ(pool.FindAndSetBinding(4, 0, 64), -1);
    // The size goes into the bits above the lower 16: 64 << 16 is 4194304, and with the 1 the key
    // is 4194305.
    EXPECT_EQ(UniformBufferPoolGLES::Key(1, 64), 1u | (64u << 16));
    {
        CallRecorder calls(dispatch);
        // New records start dirty, so both are uploaded. Only record 0 has a binding point, which
        // makes a single glBindBufferBase.
        pool.UploadDirty(dispatch);
        EXPECT_EQ(calls.Count(kGL_BufferSubData), 2);
        EXPECT_EQ(calls.Count(kGL_BindBufferBase), 1);
    }
    // Sixteen floats are 64 bytes and fill record 0 completely; the entries not listed are zero.
    float matrix[16] = {1.0f, 2.0f};
    pool.Write(0, 0, matrix, 64);
    EXPECT_TRUE(pool.GetRecord(0).dirty);
    pool.UploadDirty(dispatch);
    // The same bytes after an upload must leave the record not dirty, which saves sending
    // unchanged values again.
    pool.Write(0, 0, matrix, 64);
    EXPECT_FALSE(pool.GetRecord(0).dirty);
    EXPECT_EQ(pool.GetRecord(1).binding, -1);
    // Deleting the GL buffers takes the dispatch, so the pool is emptied explicitly while the
    // device is at hand.
    pool.Clear(dispatch);
    EXPECT_EQ(pool.Size(), 0u);
    device.InvalidateState();
}

// ---- An installed VR device: surfaces flagged for VR storage ask it for storage and for their
// sampling; a recreated context fires the teardown and recreation lists around the recreation;
// the render targets are re-applied on request. ----
namespace
{
class SamplingVRDevice : public IVRDevice
{
public:
    int ProvideTextureStorage(uint32_t glTexture, RenderSurfaceBase*, void*, void*) override
    {
        storageAsked.push_back(glTexture);
        return 0;
    }
    void NotifyA(int) override {}
    void NotifyB(int) override {}
    void NotifyC(int) override {}
    // Answering true tells the device to leave the sampling parameters of the texture alone.
    bool HandlesTextureSampling(uint32_t textureName, void* texture) override
    {
        samplingAsked.push_back(textureName);
        lastTexture = texture;
        return handlesSampling;
    }
    bool IsStereoRenderingActive() override { return false; }
    void SetupCamera(VRCameraView*) override {}
    void GetCullingParameters(Matrix4x4f&, Matrix4x4f&, float&) override {}
    void SetRenderEye(int) override {}
    VREyeParameters GetEyeParameters(int) override { return VREyeParameters{}; }
    void EyeRendered(int) override {}
    void FinishCamera() override {}

    bool handlesSampling = false;
    std::vector<uint32_t> storageAsked;
    std::vector<uint32_t> samplingAsked;
    // Holds the pointer from the last sampling question, for comparison with the surface only.
    void* lastTexture = nullptr;
};

// The parameter can only be read from a bound texture, so this binds with raw GL and leaves 0
// bound instead of the earlier texture. The fixture's TearDown invalidates the device's state
// afterwards.
GLint MinFilterOf(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return filter;
}

// The callbacks and the host function are lambdas without captures, so they reach the test through
// these globals: the order in which the lists fired, and whether the context is reported as
// recreated.
std::vector<std::string> g_Lists;
bool g_Recreated = true;

// Installs the recording VR device around each test. TearDown does not rebind the back buffer, so
// a test that binds one of its surfaces has to unbind it itself.
class GfxDeviceGLESVRTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        device->InvalidateState();
        SetIVRDevice(&vr);
    }
    void TearDown() override
    {
        // `vr` is a member and ends with the fixture, so it is uninstalled before anything else
        // runs.
        SetIVRDevice(nullptr);
        for (RenderSurfaceBase*& surface : surfaces)
            device->DestroyRenderSurface(surface);
        device->InvalidateState();
    }
    RenderSurfaceBase* Color(uint32_t flags)
    {
        SurfaceDescription desc;
        desc.width = 16;
        desc.height = 16;
        RenderSurfaceBase* surface = device->CreateColorSurface(device->CreateTextureID(), desc, 0, 2, flags);
        surfaces.push_back(surface);
        return surface;
    }
    RenderTargetSetup BackBuffer()
    {
        RenderTargetSetup setup;
        setup.color[0] = device->GetBackBufferColorSurface();
        setup.depth = device->GetBackBufferDepthSurface();
        setup.colorCount = 1;
        return setup;
    }
    // Surfaces carry the engine's texture ID, while the VR device is given GL names. The texture
    // record links the two; 0 stands for no record.
    static GLuint NameOf(const RenderSurfaceBase* surface)
    {
        const TextureRecordGLES* record = FindTextureRecordGLES(surface->textureID);
        return record != nullptr ? record->glName : 0;
    }

    GfxDeviceGLES* device = nullptr;
    SamplingVRDevice vr;
    std::vector<RenderSurfaceBase*> surfaces;
};
} // namespace

// The minifying filter shows who was in charge: GL_LINEAR means that the device applied its
// bilinear sampling, and GL's initial value that it kept away.
TEST_F(GfxDeviceGLESVRTest, TheDeviceSamplesAVRTextureOnlyWhenTheVRDeviceDoesNot)
{
    // Unflagged: the VR device is not asked, the bilinear sampling is applied.
    RenderSurfaceBase* plain = Color(0);
    EXPECT_TRUE(vr.samplingAsked.empty());
    EXPECT_EQ(MinFilterOf(NameOf(plain)), GL_LINEAR);

    RenderSurfaceBase* applied = Color(kSurfaceVRStorage);
    // The counts grow by one for each flagged surface made while the VR device is installed, so 1
    // here and 2 below.
    ASSERT_EQ(vr.samplingAsked.size(), 1u);
    EXPECT_EQ(vr.samplingAsked[0], NameOf(applied));
    EXPECT_EQ(vr.storageAsked, vr.samplingAsked) << "asked for storage first, for the same texture";
    EXPECT_EQ(vr.lastTexture, applied);
    EXPECT_EQ(MinFilterOf(NameOf(applied)), GL_LINEAR);

    // The VR device samples it itself: the GL default stays.
    vr.handlesSampling = true;
    RenderSurfaceBase* handled = Color(kSurfaceVRStorage);
    ASSERT_EQ(vr.samplingAsked.size(), 2u);
    EXPECT_EQ(MinFilterOf(NameOf(handled)), GL_NEAREST_MIPMAP_LINEAR);

    // Without an installed VR device the flag changes nothing.
    SetIVRDevice(nullptr);
    RenderSurfaceBase* alone = Color(kSurfaceVRStorage);
    EXPECT_EQ(vr.samplingAsked.size(), 2u);
    EXPECT_EQ(MinFilterOf(NameOf(alone)), GL_LINEAR);
}

TEST_F(GfxDeviceGLESVRTest, ARecreatedContextFiresTheTeardownListBeforeAndTheRecreationListAfter)
{
    GfxDeviceCallbackLists& lists = GetGfxDeviceCallbacks();
    // Kept in variables because the same function pointers are needed again to unregister them at
    // the end.
    const CallbackArray::Function teardown = [] { g_Lists.push_back("teardown"); };
    const CallbackArray::Function recreated = [] { g_Lists.push_back("recreated"); };
    CallbackArray::Register(lists.BeforeDeviceTeardown(), teardown);
    CallbackArray::Register(lists.AfterDeviceRecreated(), recreated);
    GfxHostServices host = GetGfxHostServices();
    // A copy of the working host in which only the context check is replaced; `host` stays as it
    // was for restoring.
    GfxHostServices lost = host;
    // The return value says that the context can be used, and the reference argument whether it
    // had to be recreated. Only the second is varied below.
    lost.checkContextLost = [](bool& wasRecreated) {
        wasRecreated = g_Recreated;
        return true;
    };
    SetGfxHostServices(lost);

    // A usable context that was not recreated fires nothing.
    g_Recreated = false;
    g_Lists.clear();
    EXPECT_TRUE(device->HandleInvalidState());
    EXPECT_TRUE(g_Lists.empty());

    g_Recreated = true;
    EXPECT_TRUE(device->HandleInvalidState());
    // Comparing the whole list checks the order and also that each callback ran exactly once.
    EXPECT_EQ(g_Lists, (std::vector<std::string>{"teardown", "recreated"}));
    // Rendering goes on with the main context's record once the host hands its back buffer over.
    FramebufferGLES& framebuffer = device->GetFramebufferManager();
    framebuffer.SetBackBuffer(nullptr, nullptr, SystemFramebuffer());
    framebuffer.RequestByKind(FramebufferGLES::kSetupDefault, false);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
    // The clear colour is pure green, so 255 in channel 1 shows that drawing reaches the host's
    // framebuffer again.
    unsigned char pixel[4];
    ReadPixel(1, 1, pixel);
    EXPECT_EQ(pixel[1], 255);

    // Host services and callback lists are global, so all three changes are undone here.
    SetGfxHostServices(host);
    CallbackArray::Unregister(lists.BeforeDeviceTeardown(), teardown);
    CallbackArray::Unregister(lists.AfterDeviceRecreated(), recreated);
}

TEST_F(GfxDeviceGLESVRTest, ReapplyingTheRenderTargetsBindsTheRequestedOnesAgain)
{
    RenderSurfaceBase* color = Color(0);
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    device->SetRenderTargets(setup);
    FramebufferGLES& framebuffer = device->GetFramebufferManager();
    // Applied first, so that the later loss of the applied state can only come from reapplying.
    framebuffer.ApplyPending();
    ASSERT_TRUE(framebuffer.IsApplied());
    // Reapplying keeps the request but marks it as not yet applied; the actual bind waits for the
    // next ApplyPending.
    device->ReapplyRenderTargets();
    EXPECT_FALSE(framebuffer.IsApplied());
    EXPECT_EQ(framebuffer.GetRequestedSetup().color[0], color);
    framebuffer.ApplyPending();
    EXPECT_EQ(framebuffer.GetActiveSetup().color[0], color);
    // TearDown destroys `color` without changing targets, so the back buffer has to be bound here
    // first.
    device->SetRenderTargets(BackBuffer());
}
