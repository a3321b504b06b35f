/*
 * Makes a blocky avatar out of four box parts and has a body's character model load it. The parts
 * are written as one-bone meshes with small textures, then combined into a single skinned mesh,
 * while a coroutine merges their textures into one atlas. The skeleton with that mesh goes into
 * the model cache and the aura into the effect cache, both before the character's load is started.
 * The parts' bone numbers, the table of bone places and the skeleton array share one order, so a
 * change to one must be made in all.
 */
#include "tools/demo/walk/DemoAvatar.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/data/records/ActorInfo.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/avatar/AtlasMergeRenderer.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/world/avatar/AvatarShaderWarmUp.h"
#include "game/world/effects/EffectAsset.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tools/avatar/AvatarPartMeshes.h"

#include <cmath>
#include <vector>

// Used both for the model's cache key and as the actor's model id; the two must agree for the load
// to find the model.
const uint16_t kDemoAvatarModelId = 901;
const uint8_t kDemoAvatarStyle = 30;

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Transform;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

constexpr int32_t kAtlasSize = AvatarRecipe::kLayoutSize;
// The atlas's render-texture format (the default colour format, 8 bits a channel: the merge draws
// into the target its caller makes; AtlasRenderer::kAtlasFormat, 16-bit RGB565, is the format of
// the atlases RenderAtlas makes for itself), the avatar's shader and its skeleton's bones (hips,
// chest, head, arms).
constexpr int32_t kAtlasFormat = 0;
constexpr const char* kAvatarShader = "Standard";
// Sizes the tables of bone places and skeleton transforms, and is also the bone count declared for
// the warm-up.
constexpr int32_t kSkeletonBones = 4;
constexpr int32_t kTextureSize = 8;
// The atlas renderer draws far below the scene, out of the main camera's sight.
constexpr float kAtlasDepth = -500.0f;

System::String* Text(const char* text)
{
    return System::String::NewUtf8(text);
}

// Parenting with false keeps the child's local values instead of its world place, and the position
// is then set relative to the parent. Callers therefore pass offsets from the parent, not places
// in the avatar's space.
GameObject* Child(const char* name, Transform* parent, Vector3 localPosition)
{
    auto* object = Runtime::New<GameObject>(Text(name));
    object->get_transform()->SetParent(parent, false);
    object->get_transform()->set_localPosition(localPosition);
    return object;
}

// One part: boxes (centre, half size) in the avatar's space, all on skeleton bone `bone` whose
// place in the bind pose is `bonePlace`.
struct PartShape
{
    const char* name;
    Color colour;
    int32_t bone;
    Vector3 bonePlace;
    // At least one box is needed: with none, MakePart's limits would keep their start values and
    // the bounds would get negative sizes.
    std::vector<std::pair<Vector3, Vector3>> boxes;
};

// Appends 24 vertices and 36 indices to the spec, after whatever it already holds, so several
// boxes can share one mesh. Corners aren't shared between faces, because each face needs its own
// normal and its own uv square from 0 to 1.
void AddBox(AvatarPartMeshSpec& spec, Vector3 centre, Vector3 half)
{
    // Each face: its normal and two axes spanning it; its corners go counter-clockwise seen from
    // outside, and its two triangles take them clockwise (the front faces).
    struct Face
    {
        Vector3 normal, u, v;
    };
    // In each row the cross product of u and v points against the normal. A changed row must keep
    // that, or its face turns inside out.
    const Face faces[6] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                           {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Face& face : faces)
    {
        // Indices count on from the vertices already there: the second face of the first box has
        // base 4 and adds 4, 6, 5 and 4, 7, 6.
        const auto base = static_cast<int32_t>(spec.positions.size());
        for (const auto& corner : corners)
        {
            // Finds the corner on a cube from -1 to 1, which is then scaled by the half size and
            // moved to the centre. For the first leg box, centre (-0.08, 0.24, 0) and half size
            // (0.065, 0.24, 0.08), the first corner of the +x face is (1, -1, -1) and lands at
            // (-0.015, 0, -0.08).
            const float x = face.normal.x + face.u.x * corner[0] + face.v.x * corner[1];
            const float y = face.normal.y + face.u.y * corner[0] + face.v.y * corner[1];
            const float z = face.normal.z + face.u.z * corner[0] + face.v.z * corner[1];
            spec.positions.push_back(Vector3{centre.x + x * half.x, centre.y + y * half.y, centre.z + z * half.z});
            spec.normals.push_back(face.normal);
            spec.uv.push_back(Vector2{(corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f});
        }
        for (int32_t index : {0, 2, 1, 0, 3, 2})
            spec.triangles.push_back(base + index);
    }
}

AvatarMeshPart* MakePart(const PartShape& shape)
{
    AvatarPartMeshSpec spec;
    // The limits start far outside the avatar and the wrong way round, so that the first box
    // replaces them all.
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high{-1e9f, -1e9f, -1e9f};
    for (const auto& [centre, half] : shape.boxes)
    {
        AddBox(spec, centre, half);
        low = Vector3{std::fmin(low.x, centre.x - half.x), std::fmin(low.y, centre.y - half.y),
                      std::fmin(low.z, centre.z - half.z)};
        high = Vector3{std::fmax(high.x, centre.x + half.x), std::fmax(high.y, centre.y + half.y),
                       std::fmax(high.z, centre.z + half.z)};
    }
    // Each vertex hangs with full weight on bone 0, the index in this mesh's own list of one bone.
    // BoneIds below says which skeleton bone that is.
    spec.weights.assign(spec.positions.size(), NuvraEngine::BoneWeight{1, 0, 0, 0, 0, 0, 0, 0});
    // The bone's bind pose: the avatar's space seen from the bone (a move by minus its place).
    NuvraEngine::Matrix4x4 bind{};
    // For the body part, whose bone is at height 0.7, a vertex at 0.9 becomes 0.2 as seen from the
    // bone; the chest transform at 0.7 puts it back at 0.9. The bind pose must therefore match the
    // place the skeleton gives the bone, or the part shifts.
    bind.m00 = bind.m11 = bind.m22 = bind.m33 = 1.0f;
    bind.m03 = -shape.bonePlace.x;
    bind.m13 = -shape.bonePlace.y;
    bind.m23 = -shape.bonePlace.z;
    spec.bindPoses.push_back(bind);

    auto* part = static_cast<AvatarMeshPart*>(
        NuvraEngine::ScriptableObject::CreateInstance(NuvraEngine::TypeOf<AvatarMeshPart>()));
    part->Mesh = WriteAvatarPartMesh(spec);
    part->Mesh->set_name(Text(shape.name));
    // Stored as centre and half size. The two leg boxes together span (-0.145, 0, -0.08) to
    // (0.145, 0.48, 0.08), which gives centre (0, 0.24, 0) and half size (0.145, 0.24, 0.08).
    part->Bounds = NuvraEngine::Bounds{{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f},
                                       {(high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, (high.z - low.z) * 0.5f}};
    part->BoneIds = System::ArrayOf<int32_t>::New(1);
    part->BoneIds->At(0) = shape.bone;
    auto* texture = Runtime::New<NuvraEngine::Texture2D>(kTextureSize, kTextureSize);
    for (int32_t y = 0; y < kTextureSize; ++y)
        for (int32_t x = 0; x < kTextureSize; ++x)
        {
            // A darker border keeps the boxes' edges readable.
            const bool edge = x == 0 || y == 0 || x == kTextureSize - 1 || y == kTextureSize - 1;
            const float shade = edge ? 0.7f : 1.0f;
            texture->SetPixel(x, y, Color{shape.colour.r * shade, shape.colour.g * shade, shape.colour.b * shade, 1});
        }
    texture->Apply();
    part->Texture = texture;
    return part;
}

// The scene's atlas renderer: an orthographic camera that draws only when asked and the quad
// template its pool clones.
AtlasMergeRenderer* MakeAtlasRenderer()
{
    auto* holder = Runtime::New<GameObject>(Text("Demo Atlas Renderer"));
    holder->get_transform()->set_position(Vector3{0, kAtlasDepth, 0});
    auto* renderer = holder->AddComponent<AtlasMergeRenderer>();
    GameObject* eye = Child("Atlas Camera", holder->get_transform(), Vector3{0, 0, 0});
    auto* camera = eye->AddComponent<NuvraEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_nearClipPlane(0.5f);
    camera->set_farClipPlane(10.0f);
    camera->set_clearFlags(2);
    camera->set_backgroundColor(Color{0, 0, 0, 1});
    camera->set_enabled(false);
    renderer->Camera = camera;

    AvatarPartMeshSpec square;
    // One unit wide and centred on the origin, with uv from 0 to 1, so a copy's scale is directly
    // its size.
    square.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    square.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    square.triangles = {0, 1, 2, 0, 2, 3};
    NuvraEngine::Mesh* quad = WriteAvatarPartMesh(square);
    GameObject* quadTemplate = Child("Atlas Quad", holder->get_transform(), Vector3{0, 0, 0});
    quadTemplate->AddComponent<NuvraEngine::MeshFilter>()->set_sharedMesh(quad);
    renderer->QuadTemplate = quadTemplate->AddComponent<NuvraEngine::MeshRenderer>();
    // Called by hand once the camera and the quad template are assigned, so that both calls find
    // them. The template is switched off only afterwards, and from then on doesn't draw itself.
    renderer->Awake();
    renderer->Init();
    quadTemplate->SetActive(false);
    return renderer;
}

// A flat gold ring at the feet, the asset of the style's aura.
void KeepAuraAsset(NuvraEngine::Shader* shader, uint16_t auraId)
{
    constexpr int32_t kSegments = 32;
    constexpr float kInner = 0.32f;
    constexpr float kOuter = 0.46f;
    AvatarPartMeshSpec ring;
    for (int32_t i = 0; i < kSegments; ++i)
    {
        const float angle = 6.2831853f * float(i) / float(kSegments);
        ring.positions.push_back(Vector3{kInner * std::cos(angle), 0, kInner * std::sin(angle)});
        ring.positions.push_back(Vector3{kOuter * std::cos(angle), 0, kOuter * std::sin(angle)});
        ring.normals.insert(ring.normals.end(), 2, Vector3{0, 1, 0});
        // The last segment joins back to the first: for i = 31 next is 0, giving the triangles 62,
        // 0, 63 and 63, 0, 1. Even indices are the inner edge and odd ones the outer.
        const int32_t next = (i + 1) % kSegments;
        ring.triangles.insert(ring.triangles.end(), {2 * i, 2 * next, 2 * i + 1, 2 * i + 1, 2 * next, 2 * next + 1});
    }
    auto* prefab = Runtime::New<GameObject>(Text("Demo Aura"));
    // A small lift keeps the ring from lying in the same plane as ground at height 0, where the
    // two would flicker.
    prefab->get_transform()->set_position(Vector3{0, 0.02f, 0});
    prefab->AddComponent<NuvraEngine::MeshFilter>()->set_sharedMesh(WriteAvatarPartMesh(ring));
    auto* gold = Runtime::New<NuvraEngine::Material>(shader);
    gold->SetColor(Text("_Color"), Color{1.0f, 0.78f, 0.2f, 1});
    prefab->AddComponent<NuvraEngine::MeshRenderer>()->set_sharedMaterial(gold);
    prefab->SetActive(false);
    auto* asset = static_cast<EffectAsset*>(NuvraEngine::ScriptableObject::CreateInstance(NuvraEngine::TypeOf<EffectAsset>()));
    asset->prefab = prefab;
    // Stored under the name built from the effect kind and the aura id, so a request for that pair
    // is answered from the cache.
    SceneFx::GetAssetCache()->Set(SceneFx::EffectAssetName(CharacterModel::kEffectKind, auraId), asset);
}
} // namespace

// Uses the same constants as MakeDemoAvatar, so that what is warmed up is what the avatar later
// draws with. Change the look through the constants, not in one of the two places.
void DeclareDemoAvatarLook()
{
    AvatarWarmUpLook look;
    look.skinShader = kAvatarShader;
    look.atlasFormat = kAtlasFormat;
    look.boneCount = kSkeletonBones;
    SetAvatarWarmUpLook(look);
}

// The body must not be null. False comes with a reason in error, either for missing shaders,
// before anything is made, or for parts that can't be combined. True means only that the atlas
// merge and the character's load have been started; both go on as coroutines after the return.
bool MakeDemoAvatar(GameObject* body, std::string& error)
{
    NuvraEngine::Shader* lit = NuvraEngine::Shader::Find(Text(kAvatarShader));
    if (!NuvraEngine::Object::op_Implicit(NuvraEngine::Shader::Find(Text(AtlasRenderer::kBlitShaderName))) ||
        !NuvraEngine::Object::op_Implicit(lit))
    {
        error = "the demo avatar's shaders are missing";
        return false;
    }
    // The skeleton's bones in the bind pose: hips, chest above them, head and arms on the chest.
    const Vector3 places[kSkeletonBones] = {{0, 0.45f, 0}, {0, 0.7f, 0}, {0, 0.95f, 0}, {0, 0.82f, 0}};
    // The position in this table is the part number given to the recipe, and the number after the
    // colour is the bone. Box centres are in the avatar's space, not relative to the bone.
    const PartShape shapes[4] = {
        {"Demo Legs", Color{0.2f, 0.3f, 0.75f, 1}, 0, places[0],
         {{{-0.08f, 0.24f, 0}, {0.065f, 0.24f, 0.08f}}, {{0.08f, 0.24f, 0}, {0.065f, 0.24f, 0.08f}}}},
        {"Demo Body", Color{0.85f, 0.2f, 0.2f, 1}, 1, places[1], {{{0, 0.69f, 0}, {0.17f, 0.21f, 0.1f}}}},
        {"Demo Head", Color{1.0f, 0.8f, 0.62f, 1}, 2, places[2], {{{0, 1.02f, 0}, {0.11f, 0.11f, 0.11f}}}},
        {"Demo Arms", Color{0.95f, 0.85f, 0.2f, 1}, 3, places[3],
         {{{-0.23f, 0.68f, 0}, {0.05f, 0.19f, 0.06f}}, {{0.23f, 0.68f, 0}, {0.05f, 0.19f, 0.06f}}}}};
    auto* recipe = Runtime::New<AvatarRecipe>();
    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
        recipe->SetPart(k, MakePart(shapes[k]));
    recipe->ApplyLayout();
    NuvraEngine::Mesh* combinedMesh = NuvraEngine::Mesh::New();
    combinedMesh->set_name(Text("Demo Avatar"));
    // The combined geometry goes into the mesh passed in, while the result carries the bone ids
    // that the renderer's bone list is built from below.
    CombinedMesh* combined = AvatarMeshCombiner::Combine(recipe, combinedMesh, false);
    if (combined == nullptr)
    {
        error = "the demo avatar's parts were not combined";
        return false;
    }

    // The atlas of the four textures, drawn over the next two frames.
    auto* atlas = Runtime::New<NuvraEngine::RenderTexture>(kAtlasSize, kAtlasSize, 0, kAtlasFormat, 0);
    auto* request = Runtime::New<AtlasRequest>();
    // Filled from the recipe first, because the loop hands each part back with the rectangle the
    // request already holds for it.
    request->SetFrom(recipe);
    for (int32_t k = 0; k < AtlasRequest::kPartCount; ++k)
        request->SetPart(k, recipe->GetPart(k), request->GetRect(k));
    // The atlas is still undrawn when this method goes on. The material below can take it anyway,
    // since it refers to the texture and shows whatever is drawn into it later.
    CoroutineMgr::StartRoutine(MakeAtlasRenderer()->MergeTextures(atlas, request));

    // The model: the skeleton and the combined mesh's skinned renderer, off until a copy is loaded.
    auto* model = Runtime::New<GameObject>(Text("Demo Avatar Model"));
    // The places are heights in the avatar's space, so each child gets the difference to its
    // parent: the chest 0.7 - 0.45 = 0.25 above the hips, the head 0.25 and the arms 0.12 above
    // the chest.
    GameObject* hips = Child("Hips", model->get_transform(), places[0]);
    GameObject* chest = Child("Chest", hips->get_transform(), Vector3{0, places[1].y - places[0].y, 0});
    GameObject* head = Child("Head", chest->get_transform(), Vector3{0, places[2].y - places[1].y, 0});
    GameObject* arms = Child("Arms", chest->get_transform(), Vector3{0, places[3].y - places[1].y, 0});
    Transform* skeleton[kSkeletonBones] = {hips->get_transform(), chest->get_transform(), head->get_transform(), arms->get_transform()};
    GameObject* meshNode = Child("Mesh", model->get_transform(), Vector3{0, 0, 0});
    auto* skin = meshNode->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
    // The renderer's bones must follow the combined mesh's own bone order, which needn't be the
    // skeleton's. Slot i takes the transform whose number is BoneIds[i], and those numbers must
    // stay within 0 to 3.
    auto* bones = System::ArrayOf<Transform*>::New(combined->BoneIds->GetLength());
    for (int32_t i = 0; i < combined->BoneIds->GetLength(); ++i)
        bones->At(i) = skeleton[combined->BoneIds->At(i)];
    skin->set_bones(bones);
    skin->set_sharedMesh(combinedMesh);
    // Wider than the avatar on purpose: heights from -0.5 to 1.5 enclose the boxes, which reach
    // from 0 to 1.13, and leave room for moving limbs before the renderer is culled.
    skin->set_localBounds(NuvraEngine::Bounds{{0, 0.5f, 0}, {1, 1, 1}});
    auto* material = Runtime::New<NuvraEngine::Material>(lit);
    material->SetTexture(NuvraEngine::Shader::PropertyToID(Text("_MainTex")), atlas);
    skin->set_sharedMaterial(material);
    skin->set_enabled(false);
    // Must come before the character's load below, which asks for this model id.
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(kDemoAvatarModelId), model);

    KeepAuraAsset(lit, CharacterModel::kAuraLow);
    // The scene effects' host, which steps the effects each frame (the game's root makes it).
    SceneFx::get_Instance();
    DisplayOptions* options = DisplayOptions::get_Instance();
    // Adds the one bit and leaves the other options as they were set.
    options->SetOptionBits(options->GetOptionBits() | (1u << DisplayOptions::kAllEffectsBit));

    // The body's own character model loads it as any character's.
    auto* character = body->GetComponent<CharacterModel>();
    if (!NuvraEngine::Object::op_Implicit(character))
        character = body->AddComponent<CharacterModel>();
    // The layer is copied from the body, so the loaded model can be put on the layer of the object
    // it belongs to.
    auto* info = Runtime::New<ActorInfo>();
    info->ModelId = kDemoAvatarModelId;
    info->Style = kDemoAvatarStyle;
    info->Layer = body->get_layer();
    CoroutineMgr::StartRoutine(character->Load(body->get_transform(), info, 0, false, true));
    return true;
}
