// The scene warm-up before a first frame: the forward passes of the live mesh renderers' materials
// (the additive ones once for each kind of light besides the main one), one halo, the scene's sky
// and the skies cameras carry drawn once each through the OpenGL ES device, nothing else, with the
// caller's keywords and matrices kept.
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/effects/Skybox.h"
#include "engine/gfx/lighting/HaloManager.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/SkinnedArmFixture.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
Matrix4x4f DiagonalMatrix(float s)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? s : 0.0f;
    return m;
}

bool SameValues(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.GetPtr(), b.GetPtr(), sizeof(float) * 16) == 0;
}

class SceneShaderWarmUpGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureLightTestEnvironment();
        LoadFrameTestBuiltinResources();
    }
    void TearDown() override
    {
        scene.DestroyObjects();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroySingleObject(*it);
        GetGlobalShaderState().GetEnabledKeywords().Clear();
        device->InvalidateState();
    }
    template <class T>
    T* Keep(T* object)
    {
        made.push_back(object);
        return object;
    }
    // A light of `type` on a game object of its own.
    Light& MakeLight(int32_t type, int32_t renderMode = kLightRenderModeAuto)
    {
        Light& light = scene.Add<Light>(scene.MakeGameObject("light"));
        light.SetType(type);
        light.SetRenderMode(renderMode);
        return light;
    }
    // A cube drawn with `materials` (one slot each) on a game object of its own.
    MeshRenderer& Cube(const char* name, const std::vector<Nuvra::Material*>& materials, bool active = true)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name, active);
        scene.Add<MeshFilter>(go).SetSharedMesh(cube);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(go);
        renderer.SetMaterialCount(int(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            renderer.SetMaterial(materials[i]->GetInstanceID(), int(i));
        return renderer;
    }

    // A two-bone arm that skins on the GPU, drawn with the standard shader in front of a camera
    // rendering into `target` (64 x 64 with depth), under a directional light.
    SkinnedMeshRenderer* GPUSkinnedArm(Nuvra::RenderTexture*& target)
    {
        Shader* standard = Keep(MakeFrameTestShader(FindBuiltinShaderText("Standard.shader")));
        if (!standard->IsSupported())
            return nullptr;
        Nuvra::Material* white = Keep(Nuvra::Material::CreateMaterial(standard, 0));
        Mesh* arm = Keep(MakeSkinnedArm(false));
        MakeLight(kLightDirectional);
        Nuvra::GameObject& root = scene.MakeGameObject("arm");
        Nuvra::GameObject& shoulder = scene.MakeGameObject("shoulder");
        Nuvra::GameObject& elbow = scene.MakeGameObject("elbow");
        root.GetTransform().SetPosition(Vector3f(-1.0f, 0.0f, 5.0f));
        shoulder.GetTransform().SetParent(&root.GetTransform(), 0);
        elbow.GetTransform().SetParent(&shoulder.GetTransform(), 0);
        elbow.GetTransform().SetLocalPosition(Vector3f(1, 0, 0));
        SkinnedMeshRenderer& skinned = scene.Add<SkinnedMeshRenderer>(root);
        skinned.SetMesh(arm->GetInstanceID());
        const int32_t bones[] = {shoulder.GetTransform().GetInstanceID(), elbow.GetTransform().GetInstanceID()};
        skinned.SetBones(bones, 2);
        skinned.SetQuality(2);
        skinned.SetMaterialCount(1);
        skinned.SetMaterial(white->GetInstanceID(), 0);
        skinned.OnAfterLoad(0);
        target = Keep(Nuvra::CreateRenderTextureObject());
        target->SetWidth(64);
        target->SetHeight(64);
        target->SetDepthFormat(2);
        Nuvra::Camera& camera = scene.MakeCamera("camera");
        camera.SetTargetTexture(target);
        camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
        return skinned.CanSkinOnGPU() ? &skinned : nullptr;
    }

    GfxDevice* device = nullptr;
    CameraTestScene scene;
    std::vector<Nuvra::Object*> made;
    Mesh* cube = nullptr;
};

TEST_F(SceneShaderWarmUpGLESTest, DrawsTheForwardPassesOfLiveMeshRenderersAndTheSkyKeepingTheCallersState)
{
    Shader* standard = Keep(MakeFrameTestShader(FindBuiltinShaderText("Standard.shader")));
    ASSERT_TRUE(standard->IsSupported());
    Nuvra::Material* white = Keep(Nuvra::Material::CreateMaterial(standard, 0));
    Nuvra::Material* grey = Keep(Nuvra::Material::CreateMaterial(standard, 0));
    cube = Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    BuildCubeMesh(*cube);

    // With nothing in the scene nothing is drawn and no frame is left open.
    EXPECT_EQ(WarmUpSceneShaders(), 0);
    EXPECT_FALSE(device->IsInsideFrame());

    // The standard shader's forward subshader has one base pass (with no light but the main one its
    // additive pass has nothing to draw; its shadow-caster and meta passes are not warmed): one draw per material slot of the live renderers; the renderer
    // of an inactive object, one disabled and one without a mesh draw nothing.
    Cube("one slot", {white});
    Cube("two slots", {white, grey});
    Cube("inactive", {white}, false);
    Cube("disabled", {grey}).SetEnabled(false);
    MeshRenderer& meshless = scene.Add<MeshRenderer>(scene.MakeGameObject("no mesh"));
    meshless.SetMaterialCount(1);
    meshless.SetMaterial(white->GetInstanceID(), 0);

    ShaderKeywordSet before;
    ShaderKeywordSet::Parse("FOG_EXP", before);
    GetGlobalShaderState().GetEnabledKeywords() = before;
    const Matrix4x4f world = DiagonalMatrix(2.0f);
    const Matrix4x4f view = DiagonalMatrix(3.0f);
    const Matrix4x4f projection = DiagonalMatrix(4.0f);
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);

    device->BeginFrame();
    const int32_t draws = device->GetFrameStats().drawCalls;
    EXPECT_EQ(WarmUpSceneShaders(), 3);
    EXPECT_EQ(device->GetFrameStats().drawCalls - draws, 3);
    EXPECT_TRUE(device->IsInsideFrame()) << "a frame the caller opened stays open";
    device->EndFrame();

    EXPECT_EQ(GetGlobalShaderState().GetEnabledKeywords(), before);
    EXPECT_TRUE(SameValues(device->GetWorldMatrix(), world));
    EXPECT_TRUE(SameValues(device->GetViewMatrix(), view));
    EXPECT_TRUE(SameValues(device->GetProjectionMatrix(), projection));

    // Outside a frame it opens and closes one of its own.
    EXPECT_EQ(WarmUpSceneShaders(), 3);
    EXPECT_FALSE(device->IsInsideFrame());

    // The render settings' sky: a six-sided one draws each face pass once.
    Shader* skyShader = Keep(MakeFrameTestShader(FindBuiltinShaderText("Skybox-6Sided.shader")));
    ASSERT_TRUE(skyShader->IsSupported());
    Nuvra::Material* sky = Keep(Nuvra::Material::CreateMaterial(skyShader, 0));
    auto* settings = Keep(static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    settings->m_SkyboxMaterial = sky->GetInstanceID();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    EXPECT_EQ(WarmUpSceneShaders(), 3 + 6);
    EXPECT_EQ(GetGlobalShaderState().GetEnabledKeywords(), before);
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
}

// The additive pass draws once for each kind of the lights that can be pixel lights, the main light
// (the first directional one) left to the base pass: a second directional light, two point lights
// (one kind) and a spot light make three kinds; a light that is never a pixel light makes none.
TEST_F(SceneShaderWarmUpGLESTest, DrawsTheAdditivePassOnceForEachKindOfTheOtherLights)
{
    Shader* standard = Keep(MakeFrameTestShader(FindBuiltinShaderText("Standard.shader")));
    ASSERT_TRUE(standard->IsSupported());
    Nuvra::Material* white = Keep(Nuvra::Material::CreateMaterial(standard, 0));
    cube = Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    BuildCubeMesh(*cube);
    Cube("lit", {white});

    MakeLight(kLightDirectional);
    EXPECT_EQ(WarmUpSceneShaders(), 1) << "the main light is drawn by the base pass only";

    MakeLight(kLightPoint, kLightRenderModeNotImportant);
    EXPECT_EQ(WarmUpSceneShaders(), 1) << "a light that is never a pixel light draws no additive pass";

    MakeLight(kLightDirectional);
    MakeLight(kLightPoint);
    MakeLight(kLightPoint);
    MakeLight(kLightSpot, kLightRenderModeImportant);
    ShaderKeywordSet before;
    ShaderKeywordSet::Parse("FOG_EXP", before);
    GetGlobalShaderState().GetEnabledKeywords() = before;
    device->BeginFrame();
    const int32_t draws = device->GetFrameStats().drawCalls;
    EXPECT_EQ(WarmUpSceneShaders(), 1 + 3);
    EXPECT_EQ(device->GetFrameStats().drawCalls - draws, 1 + 3);
    device->EndFrame();
    EXPECT_EQ(GetGlobalShaderState().GetEnabledKeywords(), before);
}

// With halos in the scene one halo strip is drawn through the halo material, once however many
// there are, in each of the warm-up's two transparent stages; without, none.
TEST_F(SceneShaderWarmUpGLESTest, DrawsOneHaloStripWhenThereAreHalos)
{
    auto* mapper = Keep(static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    static Shader* const haloShader = MakeFrameTestShader(FindBuiltinShaderText("Internal-Halo.shader"));
    mapper->AddShader(haloShader->GetInstanceID(), haloShader->GetParsedName());
    CreateHaloManager();
    HaloManager& halos = *GetHaloManager();
    ASSERT_TRUE(halos.GetEntries().empty());
    EXPECT_EQ(WarmUpSceneShaders(), 0);

    const int32_t first = halos.AddHalo();
    const int32_t second = halos.AddHalo();
    halos.UpdateHalo(first, Vector3f(0, 0, 5), ColorRGBA32(255, 0, 0, 255), 1.0f, 1);
    const Matrix4x4f view = DiagonalMatrix(3.0f);
    device->SetViewMatrix(view);
    device->BeginFrame();
    const int32_t draws = device->GetFrameStats().drawCalls;
    EXPECT_EQ(WarmUpSceneShaders(), 2);
    EXPECT_EQ(device->GetFrameStats().drawCalls - draws, 2);
    device->EndFrame();
    EXPECT_TRUE(SameValues(device->GetViewMatrix(), view));
    EXPECT_EQ(halos.GetEntries().size(), 2u) << "the halo list is left as it was";

    halos.DeleteHalo(second);
    halos.DeleteHalo(first);
    SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
}

// Each sky material a camera clearing to its sky carries is drawn once besides the render
// settings' sky; a sky already drawn, a disabled one and one of a camera that clears to a colour
// are not.
TEST_F(SceneShaderWarmUpGLESTest, DrawsEachSkyThatACameraCarriesOnce)
{
    static Shader* const skyShader = MakeFrameTestShader(FindBuiltinShaderText("Skybox-6Sided.shader"));
    ASSERT_TRUE(skyShader->IsSupported());
    Nuvra::Material* settingsSky = Keep(Nuvra::Material::CreateMaterial(skyShader, 0));
    Nuvra::Material* ownSky = Keep(Nuvra::Material::CreateMaterial(skyShader, 0));
    auto* settings = Keep(static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    settings->m_SkyboxMaterial = settingsSky->GetInstanceID();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    const auto carry = [&](Nuvra::Camera& camera, Nuvra::Material* material) -> Nuvra::Skybox& {
        Nuvra::Skybox& sky = scene.Add<Nuvra::Skybox>(camera.GetGameObject());
        sky.SetMaterial(material);
        return sky;
    };
    carry(scene.MakeCamera("same sky"), settingsSky);
    carry(scene.MakeCamera("disabled sky"), ownSky).SetEnabled(false);
    Nuvra::Camera& solid = scene.MakeCamera("solid colour");
    solid.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    carry(solid, ownSky);
    carry(scene.MakeCamera("inactive", Vector3f(0, 0, 0), 0.0f, false), ownSky);
    EXPECT_EQ(WarmUpSceneShaders(), 6);

    carry(scene.MakeCamera("own sky"), ownSky);
    carry(scene.MakeCamera("own sky too"), ownSky);
    EXPECT_EQ(WarmUpSceneShaders(), 6 + 6);
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
}

// A skinned renderer in the scene draws its material's base pass through its mesh's own first
// stream, whose layout its skin buffer takes, and runs one GPU skinning request of its kind last;
// the renderer itself is left unskinned. The frame's draw of the arm (skinned on the CPU when it
// first becomes visible) and the next frame's GPU skinning then find their keys drawn, the
// skinning's the warm-up's last.
TEST_F(SceneShaderWarmUpGLESTest, DrawsSkinnedRenderersThroughTheirSkinLayoutAndSkinsOnceOnTheGPU)
{
    Nuvra::RenderTexture* target = nullptr;
    SkinnedMeshRenderer* arm = GPUSkinnedArm(target);
    ASSERT_NE(arm, nullptr);
    SkinnedMeshRenderer& skinned = *arm;

    gles_device_test::DrawKeyRecorder recorder(gles_device_test::Device().GetDispatch());
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    EXPECT_EQ(WarmUpSceneShaders(), 1 + 1) << "the base pass, one skinning request";
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    const std::vector<std::string> warmed = recorder.Keys();
    ASSERT_EQ(warmed.size(), 2u);
    EXPECT_EQ(skinned.GetSkinVertexBuffer(), nullptr) << "the renderer is not skinned by the warm-up";
    EXPECT_FALSE(skinned.WasLastSkinOnGPU());

    recorder.Clear();
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    device->EndFrame();
    ASSERT_NE(skinned.GetSkinVertexBuffer(), nullptr) << "the frame drew the arm";
    EXPECT_FALSE(skinned.WasLastSkinOnGPU());
    const std::vector<std::string> frame = recorder.Keys();
    ASSERT_FALSE(frame.empty());
    for (const std::string& key : frame)
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), key), warmed.end()) << "not warmed: " << key;

    recorder.Clear();
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    SkinVisibleSkinnedMeshes();
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    EXPECT_TRUE(skinned.WasLastSkinOnGPU());
    ASSERT_EQ(recorder.Keys().size(), 1u);
    EXPECT_EQ(recorder.Keys().front(), warmed.back()) << "the GPU skinning, warmed last";
}

// What the warm-up's last callback leaves for its GPU skinning: the depth-tested, stencilled
// state of the canvases' draws.
int LeaveStencilledDepthTest()
{
    GfxDevice& device = GetGfxDevice();
    GfxDepthState depth;
    depth.compare = 4;
    GfxStencilState stencil;
    stencil.enabled = 1;
    stencil.frontCompare = stencil.backCompare = 3;
    device.SetDepthState(device.CreateDepthState(depth));
    device.SetStencilState(device.CreateStencilState(stencil), 1);
    return 0;
}

// The frame's GPU skinning finds the draw key the warm-up's skinning drew although the draws
// before each left other depth, stencil and blend states (the warm-up: a depth test and stencil;
// the frame: blending and an always-passing depth test), and each caller's states are put back.
TEST_F(SceneShaderWarmUpGLESTest, TheFramesGPUSkinningDrawsTheWarmedKeyWhateverStatesTheDrawsBeforeItLeft)
{
    Nuvra::RenderTexture* target = nullptr;
    SkinnedMeshRenderer* arm = GPUSkinnedArm(target);
    ASSERT_NE(arm, nullptr);
    AddSceneShaderWarmUp(&LeaveStencilledDepthTest, SceneShaderWarmUpOrder::kAfterCameras);
    gles_device_test::DrawKeyRecorder recorder(gles_device_test::Device().GetDispatch());
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    const int made = WarmUpSceneShaders();
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    const bool stencilKept = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE && depthFunc == GL_LEQUAL;
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    RemoveSceneShaderWarmUp(&LeaveStencilledDepthTest);
    EXPECT_EQ(made, 2) << "the base pass, one skinning request";
    EXPECT_TRUE(stencilKept) << "the warm-up's states after its skinning";
    const std::vector<std::string> warmed = recorder.Keys();
    ASSERT_EQ(warmed.size(), 2u);

    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    device->EndFrame();
    recorder.Clear();
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    GfxBlendState blend;
    blend.srcColor = blend.srcAlpha = 5;
    blend.dstColor = blend.dstAlpha = 10;
    GfxDepthState always;
    always.compare = 8;
    device->SetBlendState(device->CreateBlendState(blend));
    device->SetDepthState(device->CreateDepthState(always));
    SkinVisibleSkinnedMeshes();
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    const bool blendKept = glIsEnabled(GL_BLEND) == GL_TRUE && glIsEnabled(GL_DEPTH_TEST) == GL_TRUE &&
                           depthFunc == GL_ALWAYS && glIsEnabled(GL_STENCIL_TEST) == GL_FALSE;
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    EXPECT_TRUE(arm->WasLastSkinOnGPU());
    EXPECT_TRUE(blendKept) << "the frame's states after its skinning";
    ASSERT_EQ(recorder.Keys().size(), 1u);
    EXPECT_EQ(recorder.Keys().front(), warmed.back()) << "the GPU skinning, warmed last";
}
} // namespace
