#include "game/world/avatar/AvatarShaderWarmUp.h"

#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>
#include <vector>

// The file's own helpers (named: the unity build joins this file with others).
namespace AvatarWarmUpDetail
{
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

AvatarWarmUpLook g_Look;
// The names kept by the look (a caller's text need not outlive the call).
std::string g_SkinShader;

// Filter and wrap modes as the texture API numbers them.
constexpr int32_t kPointFilter = 0;
constexpr int32_t kBilinearFilter = 1;
constexpr int32_t kClampWrap = 1;
// A part texture's and a stand-in atlas's side: their size is no part of what the driver builds.
constexpr int32_t kPartTextureSize = 8;
constexpr int32_t kAtlasSide = 16;

bool LiveObject(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

template <class Native, class Wrapper>
Native* NativeOf(Wrapper* wrapper)
{
    return LiveObject(wrapper) ? static_cast<Native*>(wrapper->GetCachedPtr()) : nullptr;
}

// The temporary objects of one warm-up draw, destroyed when it ends.
class Temporaries
{
public:
    Temporaries() = default;
    Temporaries(const Temporaries&) = delete;
    Temporaries& operator=(const Temporaries&) = delete;
    ~Temporaries()
    {
        // The game objects first (their components and children with them), then the assets they
        // used, each the latest made first.
        for (auto* list : {&m_Objects, &m_Assets})
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (LiveObject(*it))
                    NuvraEngine::Object::DestroyImmediate(*it);
    }
    template <class T>
    T* Keep(T* asset)
    {
        m_Assets.push_back(asset);
        return asset;
    }
    GameObject* Object(const char* name)
    {
        auto* object = Runtime::New<GameObject>(System::String::NewUtf8(name));
        m_Objects.push_back(object);
        // Out of the scene: nothing but the warm-up draws it.
        object->SetActive(false);
        return object;
    }

private:
    std::vector<NuvraEngine::Object*> m_Objects;
    std::vector<NuvraEngine::Object*> m_Assets;
};

NuvraEngine::Texture2D* PartTexture(Temporaries& temporaries)
{
    auto* texture = temporaries.Keep(Runtime::New<NuvraEngine::Texture2D>(kPartTextureSize, kPartTextureSize));
    texture->Apply();
    texture->set_filterMode(kPointFilter);
    return texture;
}

// The atlas a merge leaves for the avatar's material: the look's format, bilinear and clamped.
NuvraEngine::RenderTexture* AtlasTarget(Temporaries& temporaries, int32_t filter)
{
    auto* atlas =
        temporaries.Keep(Runtime::New<NuvraEngine::RenderTexture>(kAtlasSide, kAtlasSide, 0, g_Look.atlasFormat, 0));
    atlas->set_filterMode(filter);
    if (filter == kBilinearFilter)
        atlas->set_wrapMode(kClampWrap);
    if (auto* native = NativeOf<Nuvra::RenderTexture>(atlas))
        native->Create();
    return atlas;
}

// The merge's quad: positions and texture coordinates, two triangles.
NuvraEngine::Mesh* MergeQuad(Temporaries& temporaries)
{
    NuvraEngine::Mesh* mesh = temporaries.Keep(NuvraEngine::Mesh::New());
    auto* vertices = System::ArrayOf<Vector3>::New(4);
    auto* uv = System::ArrayOf<Vector2>::New(4);
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int32_t i = 0; i < 4; ++i)
    {
        vertices->At(i) = Vector3{corners[i][0], corners[i][1], 0};
        uv->At(i) = Vector2{corners[i][0] + 0.5f, corners[i][1] + 0.5f};
    }
    auto* triangles = System::ArrayOf<int32_t>::New(6);
    const int32_t order[6] = {0, 1, 2, 0, 2, 3};
    for (int32_t i = 0; i < 6; ++i)
        triangles->At(i) = order[i];
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

// A stand-in part over `boneCount` bones: one triangle per three bones, each vertex on one bone,
// with the normals and texture coordinates every part mesh has.
AvatarMeshPart* StandInPart(Temporaries& temporaries, int32_t boneCount)
{
    const int32_t triangleCount = (boneCount + 2) / 3;
    const int32_t vertexCount = triangleCount * 3;
    auto* vertices = System::ArrayOf<Vector3>::New(vertexCount);
    auto* normals = System::ArrayOf<Vector3>::New(vertexCount);
    auto* uv = System::ArrayOf<Vector2>::New(vertexCount);
    auto* weights = System::ArrayOf<NuvraEngine::BoneWeight>::New(vertexCount);
    auto* triangles = System::ArrayOf<int32_t>::New(vertexCount);
    for (int32_t i = 0; i < vertexCount; ++i)
    {
        const int32_t corner = i % 3;
        vertices->At(i) = Vector3{corner == 1 ? 1.0f : 0.0f, corner == 2 ? 1.0f : 0.0f, float(i / 3)};
        normals->At(i) = Vector3{0, 0, -1};
        uv->At(i) = Vector2{vertices->At(i).x, vertices->At(i).y};
        weights->At(i) = NuvraEngine::BoneWeight{1, 0, 0, 0, i < boneCount ? i : boneCount - 1, 0, 0, 0};
        triangles->At(i) = i;
    }
    auto* poses = System::ArrayOf<NuvraEngine::Matrix4x4>::New(boneCount);
    auto* boneIds = System::ArrayOf<int32_t>::New(boneCount);
    for (int32_t b = 0; b < boneCount; ++b)
    {
        poses->At(b) = NuvraEngine::Matrix4x4::identity();
        boneIds->At(b) = b;
    }
    NuvraEngine::Mesh* mesh = temporaries.Keep(NuvraEngine::Mesh::New());
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
    mesh->set_uv(uv);
    mesh->set_boneWeights(weights);
    mesh->set_bindposes(poses);
    mesh->SetTriangles(triangles, 0);
    auto* part = temporaries.Keep(static_cast<AvatarMeshPart*>(
        NuvraEngine::ScriptableObject::CreateInstance(NuvraEngine::TypeOf<AvatarMeshPart>())));
    part->Mesh = mesh;
    part->Bounds = NuvraEngine::Bounds{{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}};
    part->BoneIds = boneIds;
    return part;
}

// The look's avatar: its combined mesh on a skinned mesh renderer over its bones, with a material
// of its shader showing an atlas when `material` is given (null without a combined mesh, or
// without the shader when a material is asked for).
SkinnedMeshRenderer* StandInAvatar(Temporaries& temporaries, Nuvra::Material** material)
{
    NuvraEngine::Shader* shader =
        g_SkinShader.empty() ? nullptr : NuvraEngine::Shader::Find(System::String::NewUtf8(g_SkinShader.c_str()));
    if (material != nullptr && !LiveObject(shader))
        return nullptr;
    const int32_t boneCount = g_Look.boneCount > 0 ? std::min(g_Look.boneCount, BoneMap::kMaxBones) : 1;
    auto* recipe = Runtime::New<AvatarRecipe>();
    recipe->SetPart(0, StandInPart(temporaries, boneCount));
    recipe->ApplyLayout();
    NuvraEngine::Mesh* mesh = temporaries.Keep(NuvraEngine::Mesh::New());
    CombinedMesh* combined = AvatarMeshCombiner::Combine(recipe, mesh, true);
    if (combined == nullptr)
        return nullptr;
    GameObject* model = temporaries.Object("Avatar Warm-up");
    auto* bones = System::ArrayOf<NuvraEngine::Transform*>::New(combined->BoneIds->GetLength());
    for (int32_t i = 0; i < bones->GetLength(); ++i)
    {
        auto* bone = Runtime::New<GameObject>(System::String::NewUtf8("Bone"));
        bone->get_transform()->SetParent(model->get_transform(), false);
        bones->At(i) = bone->get_transform();
    }
    auto* skin = model->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
    skin->set_bones(bones);
    skin->set_sharedMesh(mesh);
    if (material == nullptr)
        return NativeOf<SkinnedMeshRenderer>(skin);
    auto* look = temporaries.Keep(Runtime::New<NuvraEngine::Material>(shader));
    look->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(AtlasRenderer::kMainTextureProperty)),
                     AtlasTarget(temporaries, kBilinearFilter));
    skin->set_sharedMaterial(look);
    *material = NativeOf<Nuvra::Material>(look);
    return NativeOf<SkinnedMeshRenderer>(skin);
}
} // namespace AvatarWarmUpDetail

void SetAvatarWarmUpLook(const AvatarWarmUpLook& look)
{
    using namespace AvatarWarmUpDetail;
    g_SkinShader = look.skinShader != nullptr ? look.skinShader : "";
    g_Look = look;
    g_Look.skinShader = g_SkinShader.empty() ? nullptr : g_SkinShader.c_str();
}

int WarmUpAvatarAtlasMerge()
{
    using namespace AvatarWarmUpDetail;
    Temporaries temporaries;
    NuvraEngine::Material* blit = AtlasRenderer::CreateBlitMaterial();
    if (!LiveObject(blit))
        return 0;
    temporaries.Keep(blit);
    blit->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(AtlasRenderer::kMainTextureProperty)),
                     PartTexture(temporaries));
    GameObject* quad = temporaries.Object("Avatar Atlas Warm-up");
    auto* renderer = quad->AddComponent<NuvraEngine::MeshRenderer>();
    renderer->set_sharedMaterial(blit);
    auto* native = NativeOf<MeshRenderer>(renderer);
    auto* mesh = NativeOf<::Mesh>(MergeQuad(temporaries));
    auto* material = NativeOf<Nuvra::Material>(blit);
    auto* target = NativeOf<Nuvra::RenderTexture>(AtlasTarget(temporaries, kPointFilter));
    if (native == nullptr || mesh == nullptr || material == nullptr || target == nullptr)
        return 0;
    // The object stays out of the scene: the renderer is given its mesh itself.
    native->SetSharedMesh(mesh->GetInstanceID());
    Nuvra::RenderTexture* previous = Nuvra::RenderTexture::GetActive();
    int draws = 0;
    if (Nuvra::RenderTexture::SetActive(target, 0, -1, 0))
        draws = WarmUpRendererPasses(*native, *material, 0);
    Nuvra::RenderTexture::SetActive(previous, 0, -1, 0);
    return draws;
}

int WarmUpAvatarSkin()
{
    using namespace AvatarWarmUpDetail;
    Temporaries temporaries;
    Nuvra::Material* material = nullptr;
    SkinnedMeshRenderer* renderer = StandInAvatar(temporaries, &material);
    if (renderer == nullptr || material == nullptr)
        return 0;
    return WarmUpSkinnedRendererPasses(*renderer, *material, 0);
}

int WarmUpAvatarGPUSkin()
{
    using namespace AvatarWarmUpDetail;
    if (g_Look.boneCount <= 0)
        return 0;
    Temporaries temporaries;
    SkinnedMeshRenderer* renderer = StandInAvatar(temporaries, nullptr);
    return renderer != nullptr ? renderer->WarmUpGPUSkin() : 0;
}

void AddAvatarShaderWarmUp()
{
    AddSceneShaderWarmUp(&WarmUpAvatarSkin, SceneShaderWarmUpOrder::kOpaque);
    AddSceneShaderWarmUp(&WarmUpAvatarAtlasMerge, SceneShaderWarmUpOrder::kBeforeCameras);
    AddSceneShaderWarmUp(&WarmUpAvatarGPUSkin, SceneShaderWarmUpOrder::kAfterCameras);
}
