// The atlas renderer on the OpenGL ES device: four parts of one colour each (red, green, blue,
// yellow textures) merged into a 512 x 512 atlas by the layout of an avatar recipe; at each
// rectangle's centre the atlas shows its part's colour (within 2 of each channel), and the atlas
// is kept as "avatar_atlas.png" in the working folder; the combined mesh of four such parts drawn
// with that atlas beside the parts themselves, in the bind pose ("avatar_combined.png") and posed
// through the skinned mesh renderer ("avatar_combined_posed.png"); and the avatar's part of the
// scene warm-up, made before the avatar exists, drawing every draw key of the avatar's first
// frames (the merge, the skinned draw, the GPU skinning).
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/world/avatar/AtlasMergeRenderer.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/world/avatar/AvatarShaderWarmUp.h"
#include "game/lib/generic/PrefabPool.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/shaders/ScopedShaderMap.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tools/avatar/AvatarPartMeshes.h"
#include "tools/avatar/AvatarShaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

constexpr int kSize = 512;
// The layer the frame's objects are drawn on (the atlas camera draws its own quads).
constexpr int kFrameLayer = 20;

class AtlasMergeGLESTest : public ApiTest
{
protected:
    AtlasMergeGLESTest()
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        m_Shaders.AddText(AtlasBlitShaderText());
        m_OwnsScheduler = GetJobScheduler() == nullptr;
        if (m_OwnsScheduler)
            CreateJobScheduler(2);
        AtlasRenderer::ResetStatics();
    }
    ~AtlasMergeGLESTest() override
    {
        for (NuvraEngine::Object* wrapper : m_Wrappers)
            NuvraEngine::Object::DestroyImmediate(wrapper);
        AtlasRenderer::ResetStatics();
        if (m_OwnsScheduler)
            DestroyJobScheduler();
        device->InvalidateState();
    }
    template <class T>
    T* Keep(T* wrapper)
    {
        m_Wrappers.push_back(wrapper);
        return wrapper;
    }
    GameObject* Object(const char* name) { return Keep(Runtime::New<GameObject>(System::String::NewUtf8(name))); }
    // A unit quad around the origin in the xy plane, texture coordinates 0-1.
    NuvraEngine::Mesh* Quad()
    {
        NuvraEngine::Mesh* mesh = Keep(NuvraEngine::Mesh::New());
        auto* vertices = System::ArrayOf<Vector3>::New(4);
        auto* uv = System::ArrayOf<Vector2>::New(4);
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i)
        {
            vertices->At(i) = Vector3{corners[i][0], corners[i][1], 0};
            uv->At(i) = Vector2{corners[i][0] + 0.5f, corners[i][1] + 0.5f};
        }
        auto* triangles = System::ArrayOf<int32_t>::New(6);
        const int32_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i)
            triangles->At(i) = order[i];
        mesh->set_vertices(vertices);
        mesh->set_uv(uv);
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }
    AvatarMeshPart* Part(Color colour)
    {
        auto* part = Keep(static_cast<AvatarMeshPart*>(
            NuvraEngine::ScriptableObject::CreateInstance(NuvraEngine::TypeOf<AvatarMeshPart>())));
        auto* texture = Keep(Runtime::New<NuvraEngine::Texture2D>(8, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                texture->SetPixel(x, y, colour);
        texture->Apply();
        part->Texture = texture;
        return part;
    }

    // The recipe's four parts of one colour each, laid out and merged into a kSize atlas.
    AvatarRecipe* ColouredRecipe(const Color (&colours)[4])
    {
        auto* recipe = Runtime::New<AvatarRecipe>();
        for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
            recipe->SetPart(k, Part(colours[k]));
        recipe->ApplyLayout();
        return recipe;
    }
    NuvraEngine::Camera* OffscreenCamera(GameObject* eye)
    {
        NuvraEngine::Camera* camera = eye->AddComponent<NuvraEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_nearClipPlane(0.5f);
        camera->set_farClipPlane(10.0f);
        camera->set_clearFlags(2);
        auto* native = static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
        native->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        // Off-screen only: drawn when asked.
        camera->set_enabled(false);
        return camera;
    }
    // Merges the recipe's textures into target within the current device frame.
    NuvraEngine::Camera* MergeAtlas(AvatarRecipe* recipe, NuvraEngine::RenderTexture* target)
    {
        GameObject* holder = Object("AtlasRenderer");
        auto* renderer = holder->AddComponent<AtlasMergeRenderer>();
        renderer->Awake();
        GameObject* eye = Object("AtlasCamera");
        eye->get_transform()->SetParent(holder->get_transform(), false);
        NuvraEngine::Camera* camera = OffscreenCamera(eye);
        renderer->Camera = camera;
        GameObject* quad = Object("Quad");
        quad->AddComponent<NuvraEngine::MeshFilter>()->set_sharedMesh(Quad());
        renderer->QuadTemplate = quad->AddComponent<NuvraEngine::MeshRenderer>();
        renderer->Init();
        auto* request = Runtime::New<AtlasRequest>();
        request->SetFrom(recipe);
        for (int32_t k = 0; k < AtlasRequest::kPartCount; ++k)
            request->SetPart(k, recipe->GetPart(k), request->GetRect(k));
        System::Collections::IEnumerator* merge = renderer->MergeTextures(target, request);
        EXPECT_TRUE(merge->MoveNext());
        EXPECT_FALSE(merge->MoveNext());
        return camera;
    }
    bool ReadBack(NuvraEngine::RenderTexture* target, int size, std::vector<uint8_t>& pixels)
    {
        pixels.assign(size_t(size * size * 4), 0);
        auto* texture = static_cast<Nuvra::RenderTexture*>(static_cast<Nuvra::Object*>(target->GetCachedPtr()));
        bool read = Nuvra::RenderTexture::SetActive(texture, 0, -1, 0);
        ImageReference image(size, size, size * 4, 4, pixels.data());
        read = read && device->ReadbackImage(image, 0, 0, size, size, 0, 0);
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        return read;
    }
    static void WritePng(const char* name, int size, const std::vector<uint8_t>& pixels)
    {
        std::string error;
        const std::string file = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(WritePngRGBA(file, size, size, pixels.data(), error)) << error;
    }

    void DrawCombinedBesideParts(bool skinned, const char* png);

    GfxDeviceGLES* device = nullptr;
    ScopedShaderMap m_Shaders;
    std::vector<NuvraEngine::Object*> m_Wrappers;
    bool m_OwnsScheduler = false;
};
} // namespace

TEST_F(AtlasMergeGLESTest, FourColouredPartsFillTheirRectanglesOfA512Atlas)
{
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    AvatarRecipe* recipe = ColouredRecipe(colours);
    auto* target = Keep(Runtime::New<NuvraEngine::RenderTexture>(kSize, kSize, 0, 0, 0));

    // One device frame: the merge's render and the read-back.
    device->BeginFrame();
    NuvraEngine::Camera* camera = MergeAtlas(recipe, target);
    EXPECT_EQ(camera->get_targetTexture(), nullptr);
    std::vector<uint8_t> pixels;
    const bool read = ReadBack(target, kSize, pixels);
    device->EndFrame();
    ASSERT_TRUE(read);
    WritePng("avatar_atlas.png", kSize, pixels);

    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
    {
        const NuvraEngine::Rect r = AvatarRecipe::LayoutRect(0, k);
        const int x = int(r.x + r.width * 0.5f);
        const int y = int(r.y + r.height * 0.5f);
        const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
        const int expected[3] = {int(colours[k].r * 255), int(colours[k].g * 255), int(colours[k].b * 255)};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(int(p[c]), expected[c], 2) << "part " << k << " channel " << c << " at (" << x << ", " << y << ")";
    }
}

namespace
{
constexpr int kFrame = 256;

// A unit quad at (x, y) over the part's one bone, texture coordinates 0-1.
NuvraEngine::Mesh* PartQuad(float x, float y, int32_t boneIndex)
{
    AvatarPartMeshSpec spec;
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : corners)
    {
        spec.positions.push_back(Vector3{x + c[0], y + c[1], 0});
        spec.normals.push_back(Vector3{0, 0, -1});
        spec.uv.push_back(Vector2{c[0], c[1]});
        spec.weights.push_back(NuvraEngine::BoneWeight{1, 0, 0, 0, 0, 0, 0, 0});
    }
    NuvraEngine::Matrix4x4 pose = NuvraEngine::Matrix4x4::identity();
    pose.m03 = float(boneIndex);
    spec.bindPoses.push_back(pose);
    spec.triangles = {0, 2, 1, 1, 2, 3};
    return WriteAvatarPartMesh(spec);
}
} // namespace

namespace
{
// The pose of the skinned frame: bone k raised by kPoseY[k] from its bind pose (the quads stay
// inside their half of the frame and never overlap: which of two overlapping quads of one depth
// shows is the draw order's choice).
constexpr float kPoseY[4] = {0.0f, 0.125f, 0.25f, 0.375f};
} // namespace

// Draws the combined character with the merged atlas on the left of a 256 x 256 frame and the four
// parts with their own textures on the right (part k a quad at column k mod 2, row k / 2, over bone
// k of one skeleton), either as plain meshes in the bind pose or through skinned renderers with
// bone k raised by kPoseY[k] (one skeleton a half); both halves must show the same
// picture (within 2 of each channel) and each quad's centre its part's colour. Kept as png.
void AtlasMergeGLESTest::DrawCombinedBesideParts(bool skinned, const char* png)
{
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    AvatarRecipe* recipe = ColouredRecipe(colours);
    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
    {
        AvatarMeshPart* part = recipe->GetPart(k);
        part->Mesh = Keep(PartQuad(float(k % 2), float(k / 2), k));
        part->Bounds = NuvraEngine::Bounds{{float(k % 2) + 0.5f, float(k / 2) + 0.5f, 0}, {0.5f, 0.5f, 0.1f}};
        part->BoneIds = System::ArrayOf<int32_t>::New(1);
        part->BoneIds->At(0) = k;
    }
    recipe->ApplyLayout();
    NuvraEngine::Mesh* combinedMesh = Keep(NuvraEngine::Mesh::New());
    CombinedMesh* combined = AvatarMeshCombiner::Combine(recipe, combinedMesh, false);
    ASSERT_NE(combined, nullptr);

    auto* atlas = Keep(Runtime::New<NuvraEngine::RenderTexture>(kSize, kSize, 0, 0, 0));
    auto* frame = Keep(Runtime::New<NuvraEngine::RenderTexture>(kFrame, kFrame, 0, 0, 0));
    NuvraEngine::Shader* shader = NuvraEngine::Shader::Find(System::String::NewUtf8(AtlasRenderer::kBlitShaderName));
    ASSERT_NE(shader, nullptr);
    const auto material = [&](NuvraEngine::Texture* texture) {
        auto* made = Keep(Runtime::New<NuvraEngine::Material>(shader));
        made->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex")), texture);
        made->SetColor(System::String::NewUtf8("_ScaleOffset"), Color{1, 1, 0, 0});
        made->SetColor(System::String::NewUtf8("_Color"), Color{1, 1, 1, 1});
        made->SetColor(System::String::NewUtf8("_AddColor"), Color{0, 0, 0, 0});
        return made;
    };
    // A renderer added to an object that is already active is drawn once the object is
    // activated again.
    const auto show = [](GameObject* object) {
        object->set_layer(kFrameLayer);
        object->SetActive(false);
        object->SetActive(true);
    };
    const auto draw = [&](const char* name, NuvraEngine::Mesh* mesh, NuvraEngine::Texture* texture, float shift) {
        GameObject* object = Object(name);
        object->get_transform()->set_position(Vector3{shift, 0, 0});
        object->AddComponent<NuvraEngine::MeshFilter>()->set_sharedMesh(mesh);
        object->AddComponent<NuvraEngine::MeshRenderer>()->set_sharedMaterial(material(texture));
        show(object);
    };
    // The skeleton of a half: bone k's bind pose is x = -k (its bind matrix moves by +k).
    const auto skeleton = [&](float shift) {
        GameObject* root = Object("Skeleton");
        root->get_transform()->set_position(Vector3{shift, 0, 0});
        std::vector<NuvraEngine::Transform*> bones;
        for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
        {
            GameObject* bone = Object("Bone");
            bone->get_transform()->SetParent(root->get_transform(), false);
            bone->get_transform()->set_localPosition(Vector3{float(-k), kPoseY[k], 0});
            bones.push_back(bone->get_transform());
        }
        return bones;
    };
    const auto drawSkinned = [&](const char* name, NuvraEngine::Mesh* mesh, NuvraEngine::Texture* texture,
                                 const std::vector<NuvraEngine::Transform*>& skeletonBones, System::ArrayOf<int32_t>* ids) {
        GameObject* object = Object(name);
        auto* skin = object->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
        auto* bones = System::ArrayOf<NuvraEngine::Transform*>::New(ids->GetLength());
        for (int32_t i = 0; i < ids->GetLength(); ++i)
            bones->At(i) = skeletonBones[size_t(ids->At(i))];
        skin->set_bones(bones);
        skin->set_sharedMesh(mesh);
        skin->set_localBounds(NuvraEngine::Bounds{{0, 0, 0}, {10, 10, 10}});
        skin->set_sharedMaterial(material(texture));
        show(object);
    };

    device->BeginFrame();
    MergeAtlas(recipe, atlas);
    // Left half: x 0-2 the combined mesh; right half: x 2-4 the parts; the camera sees x 0-4.
    if (skinned)
    {
        drawSkinned("Combined", combinedMesh, atlas, skeleton(0.0f), combined->BoneIds);
        const std::vector<NuvraEngine::Transform*> right = skeleton(2.0f);
        for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
            drawSkinned("Part", recipe->GetPart(k)->Mesh, recipe->GetPart(k)->Texture, right,
                        recipe->GetPart(k)->BoneIds);
    }
    else
    {
        draw("Combined", combinedMesh, atlas, 0.0f);
        for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
            draw("Part", recipe->GetPart(k)->Mesh, recipe->GetPart(k)->Texture, 2.0f);
    }
    GameObject* eye = Object("FrameCamera");
    eye->get_transform()->set_position(Vector3{2, 1, -5});
    NuvraEngine::Camera* camera = OffscreenCamera(eye);
    camera->set_orthographicSize(2.0f);
    camera->set_cullingMask(1 << kFrameLayer);
    camera->set_targetTexture(frame);
    camera->Render();
    camera->set_targetTexture(nullptr);
    std::vector<uint8_t> pixels;
    const bool read = ReadBack(frame, kFrame, pixels);
    device->EndFrame();
    ASSERT_TRUE(read);
    WritePng(png, kFrame, pixels);

    // Both halves at each pixel; and each quad's centre in its part's colour.
    int differing = 0;
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame / 2; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const int left = pixels[size_t((y * kFrame + x) * 4 + c)];
                const int right = pixels[size_t((y * kFrame + x + kFrame / 2) * 4 + c)];
                if (std::abs(left - right) > 2)
                    ++differing;
            }
    EXPECT_EQ(differing, 0);
    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
    {
        // Frame pixels: 64 a unit; the quad of part k spans x (k mod 2) to +1, y (k / 2) to +1,
        // moved by its bone's pose when skinned.
        const float dy = skinned ? kPoseY[k] : 0.0f;
        const int x = int((float(k % 2) + 0.5f) * 64.0f);
        const int y = int((float(k / 2) + 0.5f + dy) * 64.0f) + 64;
        const uint8_t* p = &pixels[size_t((y * kFrame + x) * 4)];
        const int expected[3] = {int(colours[k].r * 255), int(colours[k].g * 255), int(colours[k].b * 255)};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(int(p[c]), expected[c], 2) << "part " << k << " channel " << c << " at (" << x << ", " << y << ")";
    }
}

// In the bind pose, as plain meshes: "avatar_combined.png".
TEST_F(AtlasMergeGLESTest, TheCombinedCharacterLooksLikeItsFourPartsSideBySide)
{
    DrawCombinedBesideParts(false, "avatar_combined.png");
}

// Posed, through the skinned mesh renderer (its bone list from the combined bone ids):
// "avatar_combined_posed.png".
TEST_F(AtlasMergeGLESTest, ThePosedCombinedCharacterSkinsLikeItsFourParts)
{
    DrawCombinedBesideParts(true, "avatar_combined_posed.png");
}

// Before any avatar exists, the scene warm-up draws what the look declares (the avatar's shader,
// its atlas's format, its bone count) as the avatar's first frames draw it: every draw key of the
// atlas merge's quads, of the combined mesh's skinned draw over that atlas and of its GPU skinning
// (program, vertex layout, target format, blend, depth and stencil states) is one the warm-up drew,
// with nothing written to the frame's target.
TEST_F(AtlasMergeGLESTest, TheSceneWarmUpDrawsTheAvatarsMergeSkinAndSkinningBeforeTheAvatarExists)
{
    AvatarWarmUpLook look;
    look.skinShader = AtlasRenderer::kBlitShaderName;
    look.atlasFormat = 0;
    look.boneCount = AvatarRecipe::kPartCount;
    SetAvatarWarmUpLook(look);
    AddAvatarShaderWarmUp();
    auto* frame = Keep(Runtime::New<NuvraEngine::RenderTexture>(kFrame, kFrame, 0, 0, 0));
    auto* frameTarget = static_cast<Nuvra::RenderTexture*>(frame->GetCachedPtr());
    ASSERT_TRUE(frameTarget->Create());

    gles_device_test::DrawKeyRecorder recorder(device->GetDispatch());
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(frameTarget, 0, -1, 0));
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    const int made = WarmUpSceneShaders();
    std::vector<uint8_t> pixels(size_t(kFrame * kFrame * 4), 1);
    ImageReference image(kFrame, kFrame, kFrame * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kFrame, kFrame, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    RemoveSceneShaderWarmUp(&WarmUpAvatarSkin);
    RemoveSceneShaderWarmUp(&WarmUpAvatarAtlasMerge);
    RemoveSceneShaderWarmUp(&WarmUpAvatarGPUSkin);
    SetAvatarWarmUpLook(AvatarWarmUpLook{});
    EXPECT_EQ(made, 3) << "the skinned pass, the merge's pass and one skinning request";
    const std::vector<std::string> warmed = recorder.Keys();
    EXPECT_EQ(warmed.size(), 3u);
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i] + pixels[i + 1] + pixels[i + 2], 0) << "the warm-up wrote pixel " << i / 4;

    // The avatar as its maker assembles it: four parts over four bones, merged into an atlas of the
    // look's format, the combined mesh drawn with that atlas, then skinned on the GPU.
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    AvatarRecipe* recipe = ColouredRecipe(colours);
    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
    {
        AvatarMeshPart* part = recipe->GetPart(k);
        part->Mesh = Keep(PartQuad(float(k % 2), float(k / 2), k));
        part->Bounds = NuvraEngine::Bounds{{float(k % 2) + 0.5f, float(k / 2) + 0.5f, 0}, {0.5f, 0.5f, 0.1f}};
        part->BoneIds = System::ArrayOf<int32_t>::New(1);
        part->BoneIds->At(0) = k;
    }
    recipe->ApplyLayout();
    NuvraEngine::Mesh* combinedMesh = Keep(NuvraEngine::Mesh::New());
    CombinedMesh* combined = AvatarMeshCombiner::Combine(recipe, combinedMesh, false);
    ASSERT_NE(combined, nullptr);
    auto* atlas = Keep(Runtime::New<NuvraEngine::RenderTexture>(kSize, kSize, 0, look.atlasFormat, 0));
    GameObject* eye = Object("FrameCamera");
    eye->get_transform()->set_position(Vector3{1, 1, -5});
    NuvraEngine::Camera* camera = OffscreenCamera(eye);
    camera->set_orthographicSize(2.0f);
    camera->set_cullingMask(1 << kFrameLayer);

    recorder.Clear();
    device->BeginFrame();
    MergeAtlas(recipe, atlas);
    const size_t mergeDraws = recorder.Keys().size();
    // The model, shown once its atlas is drawn.
    GameObject* model = Object("Avatar");
    model->set_layer(kFrameLayer);
    auto* bones = System::ArrayOf<NuvraEngine::Transform*>::New(combined->BoneIds->GetLength());
    for (int32_t i = 0; i < bones->GetLength(); ++i)
    {
        GameObject* bone = Object("Bone");
        bone->get_transform()->SetParent(model->get_transform(), false);
        bones->At(i) = bone->get_transform();
    }
    auto* skin = model->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
    skin->set_bones(bones);
    skin->set_sharedMesh(combinedMesh);
    skin->set_localBounds(NuvraEngine::Bounds{{0, 0, 0}, {10, 10, 10}});
    auto* material = Keep(Runtime::New<NuvraEngine::Material>(
        NuvraEngine::Shader::Find(System::String::NewUtf8(AtlasRenderer::kBlitShaderName))));
    material->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex")), atlas);
    skin->set_sharedMaterial(material);
    model->SetActive(false);
    model->SetActive(true);
    camera->set_targetTexture(frame);
    camera->Render();
    camera->set_targetTexture(nullptr);
    const size_t skinDraws = recorder.Keys().size() - mergeDraws;
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(frameTarget, 0, -1, 0));
    SkinVisibleSkinnedMeshes();
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    EXPECT_TRUE(static_cast<SkinnedMeshRenderer*>(skin->GetCachedPtr())->WasLastSkinOnGPU());
    const std::vector<std::string> avatar = recorder.Keys();
    EXPECT_EQ(mergeDraws, size_t(AvatarRecipe::kPartCount)) << "one quad a part";
    EXPECT_EQ(skinDraws, 1u) << "the combined mesh";
    EXPECT_EQ(avatar.size(), mergeDraws + skinDraws + 1) << "and one skinning request";
    for (const std::string& key : avatar)
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), key), warmed.end()) << "not warmed: " << key;
}
