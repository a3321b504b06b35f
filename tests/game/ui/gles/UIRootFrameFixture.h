// The frame fixture of the tests that draw the game's UI root: window prefabs written into a
// bundle file and served by name through the shipped-bundle loads (fetched through the host's web
// transport), the frames pumped until a load ends, a backdrop camera clearing the frame before
// the UI camera (which clears depth only) draws into the frame's render texture. What the
// bundles loaded goes with the fixture. Main thread.
#pragma once

#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BundleLoadingHost;
struct FrameFault;
class UIMgr;
namespace NuvraEngine
{
class Camera;
} // namespace NuvraEngine

class UIRootFrameFixture : public UIFrameGLESFixture
{
protected:
    UIRootFrameFixture(int width, int height);
    ~UIRootFrameFixture() override;

    // Writes the bundle to a file of the test's own (the bundle made before the persistent manager
    // exists) and installs the shipped-bundle loads over it; `tag` names the file.
    void ShipBundle(const std::vector<uint8_t>& bundle, const char* tag);
    void PumpUntil(const std::function<bool()>& done, int frames = 3000);
    // A camera before the UI camera that clears the frame to the background and draws nothing.
    void AddBackdrop();
    void DrawWithUICamera(UIMgr* ui);
    // The window of the id (when given and loaded) and the UI manager's object destroyed, the
    // manager's statics reset: a later test's manager would find them in the scene.
    static void DestroyUI(int32_t windowId = -1);
    // The frame check's rows (FrameCheck.h) over the window of the id (loaded by the UI manager)
    // on the last rendered frame, one a line naming "window <id>" (empty: nothing a player would
    // see wrong; "not loaded" when the manager holds no such window).
    std::string RootFrameRows(int32_t windowId) const;
    // The rows one a line.
    static std::string Lines(const std::vector<FrameFault>& faults);
    // The rows without those that hold one of the markers (the rows a test names as left).
    static std::string Without(const std::string& rows, const std::vector<std::string>& markers);

private:
    NuvraEngine::Camera* m_UICamera = nullptr;
    NuvraEngine::Camera* m_Backdrop = nullptr;
    std::set<int32_t> m_Existing;
    std::unique_ptr<BundleLoadingHost> m_Host;
};
