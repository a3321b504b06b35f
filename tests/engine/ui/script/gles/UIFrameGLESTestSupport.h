// The frame fixture of the UI GLES tests: the OpenGL ES device's render texture of the test's
// size, our built-in shaders named once ("UI/Default" parsed), a camera clearing to the
// background colour into that texture and a camera-mode canvas over it (canvas pixels = frame
// pixels, centred), one frame of the canvases drawn and read back (the world canvases' draws
// cleared at its end, as the player loop does), and the frame written as a PNG
// in the working folder. Rows of the read-back frame run bottom-up. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <cstdint>
#include <string>
#include <vector>

class GfxDeviceGLES;
namespace Nuvra
{
class RenderTexture;
}
namespace NuvraEngine
{
class Font;
namespace UI
{
class RawImage;
}
} // namespace NuvraEngine

class UIFrameGLESFixture : public ApiTest
{
protected:
    static constexpr uint8_t kBackground[3] = {51, 76, 102};

    UIFrameGLESFixture(int width, int height);
    ~UIFrameGLESFixture() override;

    // The camera and its canvas (screen-space camera at plane distance 50); null on failure.
    NuvraEngine::GameObject* CameraCanvas();
    // A rect element centred on the parent's centre at (x, y), size (w, h), with a canvas renderer.
    NuvraEngine::GameObject* Element(const char* name, NuvraEngine::GameObject* parent, float x, float y, float w,
                                     float h);
    NuvraEngine::UI::RawImage* Image(const char* name, NuvraEngine::GameObject* parent, float x, float y, float w,
                                     float h, NuvraEngine::Color colour);
    // DejaVu Sans through the host's font services, with its script wrapper; null when missing.
    NuvraEngine::Font* OSFont();
    // OSFont with a material over its glyph texture (a player's built-in resources give it one;
    // without it the glyphs draw as the white texture); the material goes with the fixture.
    NuvraEngine::Font* OSFontWithMaterial();
    // Every UI text under `root` (inactive ones too) in `font`; nothing when the font is null.
    static void GiveTextsTheFont(NuvraEngine::GameObject* root, NuvraEngine::Font* font);
    // One frame: the will-render pass rebuilds the graphics, the camera draws, the frame is read
    // back into `pixels`. False when the read-back failed.
    bool RenderFrame();
    // Writes `pixels` as `name` in the working folder; false with `error` set when it cannot.
    bool WritePng(const char* name, std::string& error) const;

    int FrameWidth() const { return m_Width; }
    int FrameHeight() const { return m_Height; }
    const uint8_t* Pixel(int x, int y) const { return &pixels[size_t((y * m_Width + x) * 4)]; }
    // Each channel of the frame pixel within `tolerance` of rgb.
    bool Near(int x, int y, const uint8_t* rgb, int tolerance = 2) const;
    // How many pixels of the row through y (of the column through x) are within `tolerance` of rgb.
    int CountAlongRow(int y, const uint8_t* rgb, int tolerance = 4) const;
    int CountAlongColumn(int x, const uint8_t* rgb, int tolerance = 4) const;
    // "(x, y) = r g b" for failure messages.
    std::string Describe(int x, int y) const;
    void ExpectColour(int x, int y, const uint8_t* rgb, const char* what) const;

    GfxDeviceGLES* device = nullptr;
    Nuvra::RenderTexture* target = nullptr;
    std::vector<uint8_t> pixels;

private:
    int m_Width;
    int m_Height;
    int32_t m_CameraID = 0;
    int32_t m_FontMaterialID = 0;
    bool m_OwnsScheduler = false;
};
