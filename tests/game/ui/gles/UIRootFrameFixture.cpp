/*
 * Readies a game UI for frame tests and takes it apart again, so that one test's objects and
 * statics don't reach the next. The constructor notes which objects already exist, clears the UI
 * manager's and asset cache's static state and creates the bundle host; the destructor undoes this
 * in turn and hands the noted ids to the host's teardown. In between, a test ships a bundle, pumps
 * frames until its load ends, points the cameras at the shared render texture and reads the last
 * frame's faults as text rows.
 */
#include "tests/game/ui/gles/UIRootFrameFixture.h"

#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/ui/UIAssetCache.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "tests/support/BundleLoadingHost.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/windows/bench/FrameCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

UIRootFrameFixture::UIRootFrameFixture(int width, int height) : UIFrameGLESFixture(width, height)
{
    // Taken before the host exists and before a test loads anything, so that teardown can tell the
    // objects that were here first from those that came with the test.
    for (const auto& item : Nuvra::Object::GetInstanceIDTable())
        m_Existing.insert(item.first);
    InstallScriptFieldSerialization();
    InstallWWWTransport();
    m_Host = std::make_unique<BundleLoadingHost>([] { GetScriptingManager().RebuildClassTables(); });
    UIMgr::ClearNavigationStack();
    UIMgr::SetLoadedWindowCount(0.0f);
    UIAssetCache::Reset();
}

UIRootFrameFixture::~UIRootFrameFixture()
{
    // Either camera may be null, when the test never set it, or already destroyed, as after
    // DestroyUI; both are skipped, since GetCachedPtr is dereferenced here. The surviving ones let
    // go of the render texture before the host's teardown.
    for (NuvraEngine::Camera* camera : {m_UICamera, m_Backdrop})
        if (NuvraEngine::Object::op_Implicit(camera))
            static_cast<Nuvra::Camera*>(camera->GetCachedPtr())->SetTargetTexture(nullptr);
    UIMgr::ClearNavigationStack();
    UIMgr::DestroyInstance();
    UIAssetCache::Reset();
    // What the bundle loaded goes; the frame's render texture and shaders were there before.
    m_Host->TearDown(m_Existing);
}

void UIRootFrameFixture::DestroyUI(int32_t windowId)
{
    if (UIMgr::HasInstance())
    {
        // The window is looked up through the manager, so it has to be found and destroyed before
        // the manager's own object goes. The default id of -1 skips the lookup and destroys the
        // manager alone.
        WindowBase* window = windowId >= 0 ? UIMgr::get_Instance()->GetWindow(windowId) : nullptr;
        if (NuvraEngine::Object::op_Implicit(window))
            NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
        NuvraEngine::Object::DestroyImmediate(UIMgr::get_Instance()->get_gameObject());
    }
    UIMgr::ResetStatics();
}

std::string UIRootFrameFixture::Lines(const std::vector<FrameFault>& faults)
{
    std::string rows;
    for (const FrameFault& fault : faults)
        rows += fault.Line() + "\n";
    return rows;
}

std::string UIRootFrameFixture::Without(const std::string& rows, const std::vector<std::string>& markers)
{
    std::string kept;
    size_t start = 0;
    while (start < rows.size())
    {
        // A last row without a newline ends at the text's end, and a kept row always gets one:
        // "a\nb" without "a" gives "b\n". An empty marker is found in every row and so drops them
        // all.
        const size_t end = std::min(rows.find('\n', start), rows.size());
        const std::string row = rows.substr(start, end - start);
        if (std::none_of(markers.begin(), markers.end(), [&row](const std::string& marker) { return row.find(marker) != std::string::npos; }))
            kept += row + "\n";
        start = end + 1;
    }
    return kept;
}

std::string UIRootFrameFixture::RootFrameRows(int32_t windowId) const
{
    const std::string name = "window " + std::to_string(windowId);
    WindowBase* window = UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(windowId) : nullptr;
    if (!NuvraEngine::Object::op_Implicit(window))
        return name + ": not loaded\n";
    FrameShot shot;
    shot.pixels = &pixels;
    shot.width = FrameWidth();
    shot.height = FrameHeight();
    // A test that never called DrawWithUICamera still gets its rows checked through the manager's
    // own camera. The manager is known to exist here, because the window was found through it.
    NuvraEngine::Camera* camera =
        NuvraEngine::Object::op_Implicit(m_UICamera) ? m_UICamera : UIMgr::get_Instance()->GetUICamera();
    if (NuvraEngine::Object::op_Implicit(camera))
        shot.camera = static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
    return Lines(CheckFrame(window->get_gameObject(), shot, name));
}

void UIRootFrameFixture::ShipBundle(const std::vector<uint8_t>& bundle, const char* tag)
{
    m_Host->Ship(bundle, tag);
}

void UIRootFrameFixture::PumpUntil(const std::function<bool()>& done, int frames)
{
    // The condition is tested before each frame, so one that already holds costs no frame. Running
    // out of frames is not reported: the caller has to check its condition again afterwards.
    for (int i = 0; i < frames && !done(); ++i)
    {
        BundleLoadingHost::PumpLoads();
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void UIRootFrameFixture::AddBackdrop()
{
    m_Backdrop = Add<NuvraEngine::Camera>(NewObject("Backdrop"));
    auto& camera = *static_cast<Nuvra::Camera*>(m_Backdrop->GetCachedPtr());
    camera.SetTargetTexture(target);
    camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1));
    // With an empty culling mask the camera draws no objects and leaves just its clear colour.
    camera.SetCullingMask(0);
    camera.SetDepth(0.0f);
}

void UIRootFrameFixture::DrawWithUICamera(UIMgr* ui)
{
    m_UICamera = ui->GetUICamera();
    static_cast<Nuvra::Camera*>(m_UICamera->GetCachedPtr())->SetTargetTexture(target);
}
