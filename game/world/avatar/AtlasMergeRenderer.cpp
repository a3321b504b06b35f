/*
 * Draws the textures of an avatar's parts into one render texture over two steps of a routine,
 * with each merge's state held in the routine object and not in the renderer. MergeTextures only
 * builds the routine: its first MoveNext runs BeginMerge, which takes a job and the quads from
 * their pools, and its second runs FinishMerge, which draws and gives them back. Init has to run
 * before the first step, because BeginMerge takes its quads from QuadPool. Awake publishes the
 * renderer through a GC handle that GetInstance reads, while the job pool is one static shared by
 * all merges.
 */
#include "game/world/avatar/AtlasMergeRenderer.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/lib/generic/PrefabPool.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

namespace
{
using NuvraEngine::Rect;

// A GC handle to the current renderer, 0 while none has woken. A handle is used because the
// collector does not scan native memory, so a bare static pointer would not keep the object.
uint32_t g_Instance = 0;

// Asks the engine's own conversion to bool, so an object that was destroyed counts as gone even
// though its pointer is not null.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

ObjectPool<AtlasJob>& JobPool()
{
    static ObjectPool<AtlasJob> pool(AtlasMergeRenderer::kJobPoolSize, AtlasMergeRenderer::kJobPoolSize, nullptr, nullptr);
    return pool;
}
} // namespace

// The two steps of one merge and what they hand each other.
class AtlasMergeRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    AtlasMergeRoutine() {}
    AtlasMergeRoutine(AtlasMergeRenderer* owner, NuvraEngine::RenderTexture* into, AtlasRequest* asked)
        : renderer(owner), target(into), request(asked)
    {
    }

    // The step number moves on before the work is called, so a step never runs twice. The results
    // are true after BeginMerge, false after FinishMerge, and false with no work on later calls.
    bool MoveNext() override
    {
        if (step == 0)
        {
            step = 1;
            renderer->BeginMerge(this);
            return true;
        }
        if (step == 1)
        {
            step = 2;
            renderer->FinishMerge(this);
        }
        return false;
    }
    // A null current value asks the coroutine runner for a plain wait until the next frame.
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<AtlasMergeRoutine>& builder)
    {
        builder.Field("renderer", &AtlasMergeRoutine::renderer);
        builder.Field("target", &AtlasMergeRoutine::target);
        builder.Field("request", &AtlasMergeRoutine::request);
        builder.Field("job", &AtlasMergeRoutine::job);
        builder.Field("atlas", &AtlasMergeRoutine::atlas);
        builder.Field("quads", &AtlasMergeRoutine::quads);
        builder.Field("step", &AtlasMergeRoutine::step);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&AtlasMergeRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&AtlasMergeRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    AtlasMergeRenderer* renderer = nullptr;
    NuvraEngine::RenderTexture* target = nullptr;
    AtlasRequest* request = nullptr;
    AtlasJob* job = nullptr;
    AvatarAtlas* atlas = nullptr;
    // One transform per atlas entry, in the order of the entries, not of the part slots.
    AtlasRenderer::Quads* quads = nullptr;
    // 0 before the first step, 1 while the quads wait for the draw, 2 once the merge is done.
    int32_t step = 0;
};

// ---- AtlasRequest ----

void AtlasRequest::SetFrom(AvatarRecipe* recipe)
{
    if (recipe == nullptr)
        return;
    Width = recipe->AtlasWidth;
    Height = recipe->AtlasHeight;
    // SetPart writes a part and its rectangle together, so the request's own part is handed back
    // to keep it. A slot that is empty in the recipe keeps the rectangle it had.
    for (int32_t k = 0; k < kPartCount; ++k)
    {
        // Only the rectangles: the caller gives the parts whose textures are drawn.
        if (AvatarMeshPart* part = recipe->GetPart(k))
            SetPart(k, GetPart(k), part->AtlasRect);
    }
}

AvatarMeshPart* AtlasRequest::GetPart(int32_t slot) const
{
    switch (slot)
    {
    case 0: return Part0;
    case 1: return Part1;
    case 2: return Part2;
    case 3: return Part3;
    default: return nullptr;
    }
}

Rect AtlasRequest::GetRect(int32_t slot) const
{
    switch (slot)
    {
    case 0: return Rect0;
    case 1: return Rect1;
    case 2: return Rect2;
    case 3: return Rect3;
    default: return Rect{0, 0, 0, 0};
    }
}

// A slot outside 0 to 3 changes nothing, just as GetPart and GetRect answer null and an empty
// rectangle for it.
void AtlasRequest::SetPart(int32_t slot, AvatarMeshPart* part, Rect rect)
{
    switch (slot)
    {
    case 0: Part0 = part; Rect0 = rect; break;
    case 1: Part1 = part; Rect1 = rect; break;
    case 2: Part2 = part; Rect2 = rect; break;
    case 3: Part3 = part; Rect3 = rect; break;
    default: break;
    }
}

// ---- AtlasJob ----

AtlasJob::AtlasJob() : Overlays(System::ArrayOf<AtlasElement*>::New(kOverlayCount))
{
    // The elements are made once and reused with the job. BeginMerge fills overlays 0 to 3 only,
    // so overlay 4 gets no texture from it.
    for (int32_t i = 0; i < kOverlayCount; ++i)
    {
        Overlays->At(i) = Runtime::New<AtlasElement>();
        Overlays->At(i)->slotIndex = i;
    }
}

// Needed before a job goes back to its pool: BeginMerge draws each overlay whose textures are not
// null, so leftovers of one merge would show up in the next.
void AtlasJob::Reset()
{
    for (int32_t i = 0; i < kOverlayCount; ++i)
        Overlays->At(i)->Reset();
}

AtlasElement* AtlasJob::GetOverlay(int32_t index) const
{
    return Overlays->At(index);
}

// ---- AtlasMergeRenderer ----

void AtlasMergeRenderer::Awake()
{
    // A second renderer that wakes takes over as the instance. The old handle is freed first, or
    // it would keep the earlier object reachable for good; that object itself is not destroyed
    // here.
    if (g_Instance != 0)
        Runtime::GCHandle::Free(g_Instance);
    g_Instance = Runtime::GCHandle::New(this);
    NuvraEngine::Object::DontDestroyOnLoad(get_gameObject());
}

AtlasMergeRenderer* AtlasMergeRenderer::GetInstance()
{
    // The handle can outlive the engine object, so the target is tested before it is given out and
    // callers get null instead of a destroyed renderer.
    auto* instance = static_cast<AtlasMergeRenderer*>(g_Instance != 0 ? Runtime::GCHandle::GetTarget(g_Instance) : nullptr);
    return Alive(instance) ? instance : nullptr;
}

void AtlasMergeRenderer::Init()
{
    NuvraEngine::GameObject* quad = Alive(QuadTemplate) ? QuadTemplate->get_gameObject() : nullptr;
    QuadPool = Runtime::New<PrefabPool>(quad, nullptr, NuvraEngine::Vector3{0, 0, kQuadDepth},
                                        NuvraEngine::Quaternion{0, 0, 0, 1});
    // Called only for its effect: the static pool is built now rather than during the first merge.
    JobPool();
}

NuvraEngine::Material* AtlasMergeRenderer::NewQuadMaterial()
{
    return AtlasRenderer::CreateBlitMaterial();
}

// Nothing is drawn or taken from a pool until the routine is stepped. The routine keeps the
// pointers it is given, so the request is read at the first step and the target must still exist
// at the second.
System::Collections::IEnumerator* AtlasMergeRenderer::MergeTextures(NuvraEngine::RenderTexture* target,
                                                                     AtlasRequest* request)
{
    return Runtime::New<AtlasMergeRoutine>(this, target, request);
}

void AtlasMergeRenderer::BeginMerge(AtlasMergeRoutine* merge)
{
    AtlasJob* job = JobPool().Get();
    merge->job = job;
    // Sized by overlays, not parts, so that the second loop can use one index for both; the fifth
    // rectangle stays zero.
    Rect rects[AtlasJob::kOverlayCount] = {};
    AtlasRequest* request = merge->request;
    for (int32_t k = 0; k < AtlasRequest::kPartCount; ++k)
    {
        AvatarMeshPart* part = request->GetPart(k);
        // An absent part leaves its overlay without textures, which is how the loop below knows to
        // skip it.
        if (part == nullptr)
            continue;
        AtlasElement* overlay = job->GetOverlay(k);
        overlay->textures = System::ArrayOf<NuvraEngine::Texture*>::New(1);
        overlay->textures->At(0) = part->Texture;
        rects[k] = request->GetRect(k);
    }
    const int32_t width = merge->target->get_width();
    const int32_t height = merge->target->get_height();
    auto* atlas = Runtime::New<AvatarAtlas>(width, height);
    atlas->channelCount = job->GetOverlay(0)->GetChannelCount();
    // The casts come before the division because 256 / 512 in integers would be 0. The request's
    // width and height must not be 0.
    atlas->scaleX = static_cast<float>(width) / static_cast<float>(request->Width);
    atlas->scaleY = static_cast<float>(height) / static_cast<float>(request->Height);
    for (int32_t n = 0; n < AtlasJob::kOverlayCount; ++n)
    {
        AtlasElement* overlay = job->GetOverlay(n);
        if (overlay->textures == nullptr)
            continue;
        const Rect& r = rects[n];
        // MinMaxRect takes two corners, not a corner and a size, so the far edges are added up
        // before scaling. At scale 0.5 the rectangle x 268, y 0, 244 by 512 becomes the corners
        // (134, 0) and (256, 256).
        atlas->entries->Add(Runtime::New<AtlasEntry>(
            overlay, Rect::MinMaxRect(atlas->scaleX * r.x, atlas->scaleY * r.y, atlas->scaleX * (r.x + r.width),
                                      atlas->scaleY * (r.y + r.height))));
    }
    merge->atlas = atlas;
    // The entries are packed: with only parts 1 and 3 present there are two entries and two quads,
    // at indices 0 and 1.
    const int32_t count = atlas->entries->GetCount();
    merge->quads = AtlasRenderer::Quads::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::GameObject* quad = QuadPool->Get();
        NuvraEngine::Renderer* renderer = quad->GetComponent<NuvraEngine::Renderer>();
        // A quad coming back from the pool with a live material keeps it, so a new one is made
        // only where it is missing.
        if (Alive(renderer) && !Alive(renderer->get_sharedMaterial()))
            renderer->set_sharedMaterial(NewQuadMaterial());
        // With false the quad keeps its local pose, so it sits at the same place relative to this
        // component wherever the component stands in the world.
        quad->get_transform()->SetParent(get_CachedTransform(), false);
        // A frame passes before the draw, and the quad must not be seen by other cameras until
        // then.
        quad->SetActive(false);
        merge->quads->At(i) = quad->get_transform();
    }
}

void AtlasMergeRenderer::FinishMerge(AtlasMergeRoutine* merge)
{
    AvatarAtlas* atlas = merge->atlas;
    // An orthographic size is half the height of the view, so an atlas 512 high needs 256 to fill
    // it from edge to edge.
    if (Alive(Camera))
        Camera->set_orthographicSize(atlas->size.y * 0.5f);
    AtlasRenderer::RenderChannel(atlas, 0, Camera, merge->quads, merge->target);
    // The quads go back only after the draw, since another merge may take them as soon as they are
    // released.
    for (int32_t i = 0; i < merge->quads->GetLength(); ++i)
        QuadPool->Release(merge->quads->At(i)->get_gameObject());
    merge->job->Reset();
    JobPool().Release(merge->job);
    // The job may now serve another merge, so the finished routine lets go of it.
    merge->job = nullptr;
}

void AtlasRequest::RegisterClass(Runtime::ClassBuilder<AtlasRequest>& builder)
{
    builder.Field("Width", &AtlasRequest::Width);
    builder.Field("Height", &AtlasRequest::Height);
    builder.Field("Part0", &AtlasRequest::Part0);
    builder.Field("Part1", &AtlasRequest::Part1);
    builder.Field("Part2", &AtlasRequest::Part2);
    builder.Field("Part3", &AtlasRequest::Part3);
    builder.Field("Rect0", &AtlasRequest::Rect0);
    builder.Field("Rect1", &AtlasRequest::Rect1);
    builder.Field("Rect2", &AtlasRequest::Rect2);
    builder.Field("Rect3", &AtlasRequest::Rect3);
}

void AtlasJob::RegisterClass(Runtime::ClassBuilder<AtlasJob>& builder)
{
    builder.Field("Overlays", &AtlasJob::Overlays);
}

void AtlasMergeRenderer::RegisterClass(Runtime::ClassBuilder<AtlasMergeRenderer>& builder)
{
    builder.Field("Camera", &AtlasMergeRenderer::Camera);
    builder.Field("QuadTemplate", &AtlasMergeRenderer::QuadTemplate);
    builder.Field("QuadPool", &AtlasMergeRenderer::QuadPool);
    // Awake is the only method registered by name; Init is not, so it has to be called from code.
    builder.Method<&AtlasMergeRenderer::Awake>("Awake");
}

void RegisterAtlasMergeRendererClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so that a nested call to this function returns at once.
    s_Registered = true;
    RegisterGameFrameworkClasses();
    RegisterAvatarMiscClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The prefab pool is shared with other code that may have registered it already, hence the
    // test.
    if (!Runtime::ClassOf<PrefabPool>()->IsRegistered())
        Runtime::RegisterClass<PrefabPool, System::Object>(game, "", "PrefabPool");
    Runtime::RegisterClass<AtlasRequest, System::Object>(game, "", "AtlasRequest");
    Runtime::RegisterClass<AtlasJob, System::Object>(game, "", "AtlasJob");
    Runtime::RegisterClass<AtlasMergeRoutine, System::Object>(game, "", "AtlasMergeRoutine");
    Runtime::RegisterClass<AtlasMergeRenderer, CachedBehaviour>(game, "", "AtlasMergeRenderer");
}
