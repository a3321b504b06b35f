// The atlas renderer on the OpenGL ES device: four parts of one colour each (red, green, blue,
// yellow textures) merged into a 512 x 512 atlas by the layout of an avatar recipe; at each
// rectangle's centre the atlas shows its part's colour (within 2 of each channel), and the atlas
// is kept as "avatar_atlas.png" in the working folder.
#include "apps/player/FrameWriter.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/world/avatar/AtlasMergeRenderer.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/world/avatar/PrefabPool.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/shaders/ScopedShaderMap.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tools/avatar/AvatarShaders.h"

#include <gtest/gtest.h>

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

    GfxDeviceGLES* device = nullptr;
    ScopedShaderMap m_Shaders;
    std::vector<NuvraEngine::Object*> m_Wrappers;
    bool m_OwnsScheduler = false;
};
} // namespace

TEST_F(AtlasMergeGLESTest, FourColouredPartsFillTheirRectanglesOfA512Atlas)
{
    GameObject* holder = Object("AtlasRenderer");
    auto* renderer = holder->AddComponent<AtlasMergeRenderer>();
    renderer->Awake();
    GameObject* eye = Object("AtlasCamera");
    eye->get_transform()->SetParent(holder->get_transform(), false);
    NuvraEngine::Camera* camera = eye->AddComponent<NuvraEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_nearClipPlane(0.5f);
    camera->set_farClipPlane(10.0f);
    camera->set_clearFlags(2);
    auto* native = static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
    native->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    // Off-screen only: drawn when the merge asks.
    camera->set_enabled(false);
    renderer->Camera = camera;
    GameObject* quad = Object("Quad");
    quad->AddComponent<NuvraEngine::MeshFilter>()->set_sharedMesh(Quad());
    renderer->QuadTemplate = quad->AddComponent<NuvraEngine::MeshRenderer>();
    renderer->Init();

    auto* recipe = Runtime::New<AvatarRecipe>();
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    auto* request = Runtime::New<AtlasRequest>();
    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
        recipe->SetPart(k, Part(colours[k]));
    recipe->ApplyLayout();
    request->SetFrom(recipe);
    for (int32_t k = 0; k < AtlasRequest::kPartCount; ++k)
        request->SetPart(k, recipe->GetPart(k), request->GetRect(k));
    auto* target = Keep(Runtime::New<NuvraEngine::RenderTexture>(kSize, kSize, 0, 0, 0));

    // One device frame: the merge's render and the read-back.
    device->BeginFrame();
    System::Collections::IEnumerator* merge = renderer->MergeTextures(target, request);
    ASSERT_TRUE(merge->MoveNext());
    ASSERT_FALSE(merge->MoveNext());
    EXPECT_EQ(camera->get_targetTexture(), nullptr);

    std::vector<uint8_t> pixels(size_t(kSize * kSize * 4), 0);
    auto* texture = static_cast<Nuvra::RenderTexture*>(static_cast<Nuvra::Object*>(target->GetCachedPtr()));
    bool read = Nuvra::RenderTexture::SetActive(texture, 0, -1, 0);
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    read = read && device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0);
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    ASSERT_TRUE(read);
    std::string error;
    const std::string file = (std::filesystem::current_path() / "avatar_atlas.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, pixels.data(), error)) << error;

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
