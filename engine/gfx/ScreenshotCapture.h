// Screenshots asked for by scripts: the request (path in the documents folder and a size factor
// clamped to 0..16) is kept until the player presents the next frame, which it captures, at
// screen size or rendered again at a multiple of it; a writer thread encodes the pixels as PNG
// and writes the file, one file at a time. The request and the capture are main-thread only.
#pragma once

#include <cstdint>
#include <string>

namespace Nuvra
{
constexpr int32_t kMaximumScreenshotFactor = 16;

// Replaces the pending request: the documents folder joined with the file name. With
// `reportWhenWritten` the writer logs "Screen shot written: Documents/<file name> <w>x<h>" once
// the file is stored (the scenario's screenshot lines ask for it).
void RequestScreenshot(const std::string& fileName, int32_t superSize, bool reportWhenWritten = false);
bool HasPendingScreenshot();
// The pending path, empty when none.
const std::string& GetPendingScreenshotPath();
int32_t GetPendingScreenshotFactor();
// Captures the frame about to be presented and hands it to the writer; logs "Failed to capture
// screen shot" when the device cannot read it or the super-sized image would be too large.
void CapturePendingScreenshot();
// Forgets the pending request (engine clean-up).
void DropPendingScreenshot();
// Waits until the writer has finished its job.
void WaitForScreenshotWriter();
} // namespace Nuvra
