// FrameCheck: what a player would see wrong in a window's drawn frame. Over the active UI elements
// under a root and the frame's pixels it reports
// - "off screen": a visible text or image whose rectangle the screen's edge cuts (partly on the
//   screen, partly off; one wholly outside draws nothing, as a panel parked there to slide in);
// - "covered": a visible text under an opaque image drawn after it (later in the hierarchy) that
//   covers its centre and at least half of its rectangle; a text whose plate (its nearest drawn
//   ancestor image) such an image covers for nine tenths or more is hidden with the element it
//   labels (a list line kept under its header) and gives no row of any kind;
// - "no caption": a button or toggle (or another behaviour that takes clicks on a graphic that is
//   a raycast target) with neither a caption (a non-empty text under it) nor an
//   icon (an image with a sprite, or a raw image with a texture, under it, beside its own, or
//   either of them laid over it from elsewhere: centred inside it, an icon smaller than it);
// - "low contrast": a text whose colour against the median of the other pixels of its rectangle
//   has a contrast ratio below 4.5 (relative luminance, (L1 + 0.05) / (L2 + 0.05));
// - "missing sprite": a white image without a sprite (or raw image without a texture) larger
//   than 16 x 16;
// - "cut": a text whose lines need more height than its rectangle gives (vertical overflow
//   truncated, best fit off) and that does not end in an ellipsis.
// An element's rectangle is the part of it its masks let through (one wholly masked is not
// visible). Rectangles are in window points (origin at the top left) of the frame; the element's path is
// its object names from the root down, "/"-separated. Main thread.
#pragma once

#include "tools/windows/Contrast.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuvra
{
class Camera;
}
namespace NuvraEngine
{
class GameObject;
}

struct FrameFault
{
    std::string kind;
    std::string window;
    std::string path;
    int x = 0, y = 0, width = 0, height = 0;
    // "<window>: <kind> <path> at (x, y) w x h".
    std::string Line() const;
};

struct FrameShot
{
    // rgba rows bottom-up, width * height * 4 bytes.
    const std::vector<uint8_t>* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The camera the canvases draw with; null: world corners are frame pixels already.
    const Nuvra::Camera* camera = nullptr;
};

std::vector<FrameFault> CheckFrame(NuvraEngine::GameObject* root, const FrameShot& shot, const std::string& window);
