/*
 * Keeps the list of separately drawn canvases and runs the per-frame passes over it. Create
 * installs the static passes as player-loop hooks; one pass updates and batches the canvases, and
 * the submit and overlay passes each pick out the canvases of one render mode. Renderers queue
 * themselves per canvas through AddDirtyRenderer, and SynchroniseDirtyRenderers drains that queue.
 * The canvas and renderer pointers are not owned, so both must be taken out before the objects
 * die.
 */
#include "engine/ui/canvas/CanvasManager.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

namespace UI
{
namespace
{
CanvasManager* gManager = nullptr;
// Kept apart from the manager: it can be set before Create, and Destroy leaves it in place.
CanvasManager::WillRenderCallback gWillRender = nullptr;

// The device gives up its buffers: every canvas lets go of its batch data and rebuilds it at the
// next batching.
void ReleaseAllCanvasBatchData()
{
    // Searches the objects by class instead of using the manager's list, so nested canvases that
    // are not listed are reached as well.
    DynamicArray<Nuvra::Object*> canvases(kMemTempAlloc);
    FindObjectsOfClass(Canvas::kClassID, canvases, false);
    for (Nuvra::Object* object : canvases)
        static_cast<Canvas*>(object)->ReleaseBatchData();
}
} // namespace

void CanvasManager::Create()
{
    // A second call must stop here, or the release callback would be registered again.
    if (gManager != nullptr)
        return;
    gManager = new CanvasManager();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasRefresh = &RefreshRectTransforms;
    hooks.canvasAfterLateUpdate = &PlaceCameraCanvases;
    hooks.canvasWillRender = &WillRenderCanvases;
    hooks.canvasAfterUpdateManager = &SubmitWorldCanvases;
    hooks.canvasAfterJobs = &SubmitCameraCanvases;
    // The cast picks the overload without arguments, since the name alone is ambiguous.
    hooks.canvasRenderOverlays = static_cast<void (*)()>(&RenderOverlays);
    CallbackArray::Register(GetGfxDeviceCallbacks().ReleaseResources(), &ReleaseAllCanvasBatchData);
}

void CanvasManager::Destroy()
{
    // The callback and the hooks go before the manager is deleted, so the player loop has no pass
    // left to call into.
    CallbackArray::Unregister(GetGfxDeviceCallbacks().ReleaseResources(), &ReleaseAllCanvasBatchData);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasRefresh = nullptr;
    hooks.canvasAfterLateUpdate = nullptr;
    hooks.canvasWillRender = nullptr;
    hooks.canvasAfterUpdateManager = nullptr;
    hooks.canvasAfterJobs = nullptr;
    hooks.canvasRenderOverlays = nullptr;
    delete gManager;
    gManager = nullptr;
}

CanvasManager* CanvasManager::Get()
{
    return gManager;
}

void CanvasManager::SetWillRenderCallback(WillRenderCallback callback)
{
    gWillRender = callback;
}

void CanvasManager::AddCanvas(Canvas& canvas)
{
    // IndexOf returns the list size for an absent canvas, so any other value means it is already
    // listed.
    if (IndexOf(canvas) != int32_t(m_Canvases.size()))
        return;
    if (canvas.GetRenderMode() != Canvas::kScreenSpaceOverlay)
    {
        m_Canvases.push_back(&canvas);
        return;
    }
    const int32_t order = canvas.GetSortingOrder();
    // Looks for a strictly greater order, so equals keep their order of arrival: a canvas of order
    // 3 added to overlays 1, 3, 5 lands between 3 and 5.
    auto at = std::find_if(m_Canvases.begin(), m_Canvases.end(),
                           [order](const Canvas* c) { return c->GetSortingOrder() > order; });
    m_Canvases.insert(at, &canvas);
}

void CanvasManager::RemoveCanvas(Canvas& canvas)
{
    m_Canvases.erase(std::remove(m_Canvases.begin(), m_Canvases.end(), &canvas), m_Canvases.end());
    RemoveDirtyCanvas(canvas);
}

int32_t CanvasManager::IndexOf(const Canvas& canvas) const
{
    auto it = std::find(m_Canvases.begin(), m_Canvases.end(), &canvas);
    return int32_t(it - m_Canvases.begin());
}

void CanvasManager::SortCanvases()
{
    std::stable_sort(m_Canvases.begin(), m_Canvases.end(), [](const Canvas* a, const Canvas* b) {
        const int32_t ma = a->GetRenderMode(), mb = b->GetRenderMode();
        if (ma != mb)
            return false;
        if (ma == Canvas::kScreenSpaceOverlay)
            return a->GetSortingOrder() < b->GetSortingOrder();
        // The distance is read from the root canvas, so a nested canvas compares by its root's
        // value; 100 ranks before 10.
        if (ma == Canvas::kScreenSpaceCamera)
            return a->GetRootCanvas().GetPlaneDistance() > b->GetRootCanvas().GetPlaneDistance();
        return false;
    });
}

// The set absorbs duplicates, so a renderer changed several times before a batch is synchronised
// once.
void CanvasManager::AddDirtyRenderer(Canvas& canvas, CanvasRenderer& renderer)
{
    m_DirtyRenderers[&canvas].insert(&renderer);
}

void CanvasManager::RemoveDirtyRenderer(Canvas& canvas, CanvasRenderer& renderer)
{
    // Uses find because operator[] would create an empty set for a canvas that has none.
    auto it = m_DirtyRenderers.find(&canvas);
    if (it != m_DirtyRenderers.end())
        it->second.erase(&renderer);
}

void CanvasManager::RemoveDirtyCanvas(Canvas& canvas)
{
    m_DirtyRenderers.erase(&canvas);
}

void CanvasManager::SynchroniseDirtyRenderers(Canvas& canvas)
{
    auto it = m_DirtyRenderers.find(&canvas);
    if (it == m_DirtyRenderers.end())
        return;
    std::set<CanvasRenderer*> renderers;
    // The set is emptied before the loop, so a renderer marked dirty during Synchronise goes into
    // the stored set for the next call and does not disturb this iteration. A renderer that
    // returns early from Synchronise also leaves the set, though it keeps its dirty bits.
    renderers.swap(it->second);
    for (CanvasRenderer* renderer : renderers)
        renderer->Synchronise();
}

void CanvasManager::RefreshRectTransforms()
{
    if (gManager == nullptr)
        return;
    // Iterates over a copy, so a canvas added or removed during an update cannot invalidate the
    // loop's iterators.
    const std::vector<Canvas*> canvases = gManager->m_Canvases;
    for (Canvas* canvas : canvases)
        canvas->UpdateCanvasRectTransform(false);
}

void CanvasManager::PlaceCameraCanvases()
{
    if (gManager == nullptr)
        return;
    const std::vector<Canvas*> canvases = gManager->m_Canvases;
    for (Canvas* canvas : canvases)
    {
        if (canvas->GetRenderMode() != Canvas::kScreenSpaceCamera)
            continue;
        // A zero mask means there is no transform change to announce.
        const int32_t mask = canvas->PlaceInFrontOfCamera();
        if (mask != 0)
            canvas->GetTransform().SendTransformChanged(mask);
    }
}

void CanvasManager::WillRenderCanvases()
{
    // Runs ahead of the canvas updates, so changes made by the callback are included in this
    // batching; it is called even when no manager exists.
    if (gWillRender != nullptr)
        gWillRender();
    if (gManager == nullptr)
        return;
    const std::vector<Canvas*> canvases = gManager->m_Canvases;
    for (Canvas* canvas : canvases)
        canvas->UpdateAndBatch(false);
}

void CanvasManager::SubmitWorldCanvases()
{
    if (gManager == nullptr)
        return;
    SetCanvasGUIZTestMode(4.0f);
    int32_t counter = 0;
    // This walks the live list and not a copy, so SubmitBatches must not add or remove canvases.
    // The same counter variable is handed to each canvas of the pass.
    for (Canvas* canvas : gManager->m_Canvases)
        if (canvas->GetRenderMode() == Canvas::kWorldSpace)
            canvas->SubmitBatches(nullptr, false, counter);
}

void CanvasManager::SubmitCameraCanvases()
{
    if (gManager == nullptr)
        return;
    SetCanvasGUIZTestMode(4.0f);
    int32_t counter = 0;
    for (Canvas* canvas : gManager->m_Canvases)
        if (canvas->GetRenderMode() == Canvas::kScreenSpaceCamera)
            canvas->SubmitBatches(canvas->GetCamera(), false, counter);
}

void CanvasManager::RenderOverlays()
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return;
    RenderOverlays(screen->GetWidth(), screen->GetHeight());
}

void CanvasManager::RenderOverlays(int32_t screenWidth, int32_t screenHeight)
{
    if (gManager == nullptr || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetViewport(RectInt{0, 0, screenWidth, screenHeight});
    SetCanvasGUIZTestMode(8.0f);
    Matrix4x4f projection;
    // One canvas unit is one pixel with the origin at the bottom left: on a 1920 by 1080 target,
    // the point (960, 540) falls in the centre.
    projection.SetOrtho(0.0f, float(screenWidth), 0.0f, float(screenHeight), -1000.0f, 1000.0f);
    // Overlays are drawn in list order, so a later canvas covers an earlier one.
    for (Canvas* canvas : gManager->m_Canvases)
        if (canvas->GetRenderMode() == Canvas::kScreenSpaceOverlay)
            canvas->DrawOverlay(projection);
}
} // namespace UI
