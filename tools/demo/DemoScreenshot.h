// The demo's scripted screenshot: at scene start, script code (`StartDemoScreenshot`) makes "Demo
// Screenshot" with a `Demo::ScreenshotTaker`. On its 100th frame the behaviour asks for
// "demo-shot.png" through `Application.CaptureScreenshot` (the capture of the frame the player
// presents next, written as PNG into the documents folder by the screenshot writer); once the
// file is there it logs, through the engine's log, "Demo screenshot: Documents/demo-shot.png
// <width>x<height>" from the file's header. `RegisterDemoScreenshotScripts` registers the
// behaviour in the demo assembly.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

extern const char* const kDemoScreenshotTakerClassName;

namespace Demo
{
class ScreenshotTaker : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr int32_t kShotFrame = 100;
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<ScreenshotTaker>& builder);

private:
    int32_t m_Frames = 0;
    bool m_Reported = false;
};
} // namespace Demo

void RegisterDemoScreenshotScripts();
bool StartDemoScreenshot(std::string& error);
