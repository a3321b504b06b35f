// The screenshot a script asked for (Application.CaptureScreenshot): the documents folder joined
// with the file name and the size factor clamped to 0 to 16. The renderer that writes it takes
// the request after the frame (`TakePendingScreenshotRequest` clears it). Main thread.
#pragma once

#include <cstdint>
#include <string>

namespace Scripting::Bindings
{
struct ScreenshotRequest
{
    bool pending = false;
    std::string path;
    int32_t superSize = 0;
};

ScreenshotRequest TakePendingScreenshotRequest();
} // namespace Scripting::Bindings
