/*
 * Draws canvases into an off-screen texture and reads the result back to the CPU, so tests can
 * compare single pixels with expected colours. The constructor prepares the process-wide parts
 * (device, named shaders, canvas manager) and a render texture of its own. A test then calls
 * CameraCanvas before RenderFrame, since that call points a camera at the texture. RenderFrame
 * fills `pixels`, which the colour checks and the PNG writer read; before the first frame it is
 * empty.
 */
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"

#include "host/FontHostServices.h"
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFaces.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using NuvraEngine::Canvas;
using NuvraEngine::CanvasRenderer;
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::RenderMode;
using NuvraEngine::Vector2;

namespace
{
void NameBuiltinShadersOnce()
{
    // The writer is kept for the whole process and doubles as the "already done" flag: later
    // fixtures return here, so the script mapper is registered and the builtin textures are set up
    // once, however many tests run.
    static BuiltinResourcesWriter* writer = nullptr;
    if (writer != nullptr)
        return;
    writer = new BuiltinResourcesWriter();
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    writer->NameShaders(*mapper);
    // Sets the shader's own text on it again; the other named shaders are left as they are.
    // OSFontWithMaterial later finds this shader by the same name.
    if (::Shader* shader = mapper->FindShader("UI/Default"))
        shader->SetScript(EngineString(shader->GetScriptText()));
    Nuvra::InitializeBuiltinTextures();
}
} // namespace

UIFrameGLESFixture::UIFrameGLESFixture(int width, int height) : m_Width(width), m_Height(height)
{
    device = &gles_device_test::Device();
    device->InvalidateState();
    NameBuiltinShadersOnce();
    if (::UI::CanvasManager::Get() == nullptr)
        ::UI::CanvasManager::Create();
    target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(width);
    target->SetHeight(height);
    target->SetDepthFormat(2);
    // Noted before creating one, so the destructor takes down only a scheduler this fixture made
    // and leaves one that was already running.
    m_OwnsScheduler = GetJobScheduler() == nullptr;
    if (m_OwnsScheduler)
        CreateJobScheduler(2);
}

// Runs before the ApiTest base destructor. The camera must let go of the texture before the
// texture is destroyed, or it would keep a dangling target.
UIFrameGLESFixture::~UIFrameGLESFixture()
{
    if (m_FontMaterialID != 0)
        DestroyObjectWithInstanceID(m_FontMaterialID);
    // Looked up by instance ID, not through a stored pointer, because the test may have destroyed
    // the camera or never made one; the cast then gives null and the step is skipped.
    if (auto* camera = dynamic_cast<Nuvra::Camera*>(Nuvra::Object::IDToPointer(m_CameraID)))
        camera->SetTargetTexture(nullptr);
    target->Release();
    DestroySingleObject(target);
    device->InvalidateState();
    if (m_OwnsScheduler)
        DestroyJobScheduler();
}

GameObject* UIFrameGLESFixture::CameraCanvas()
{
    GameObject* eye = NewObject("Camera");
    NuvraEngine::Camera* camera = Add<NuvraEngine::Camera>(eye);
    if (camera == nullptr)
        return nullptr;
    auto& nativeCamera = *static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
    m_CameraID = nativeCamera.GetInstanceID();
    nativeCamera.SetTargetTexture(target);
    nativeCamera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    nativeCamera.SetBackgroundColor(
        ColorRGBAf(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1));
    nativeCamera.SetNear(1.0f);
    nativeCamera.SetFar(200.0f);

    GameObject* canvasObject = NewObject("Canvas");
    Add<RectTransform>(canvasObject);
    Canvas* canvas = Add<Canvas>(canvasObject);
    if (canvas == nullptr)
        return nullptr;
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
    // Lies between the near plane at 1 and the far plane at 200; a distance outside that range
    // would clip the whole canvas away.
    canvas->set_planeDistance(50.0f);
    return canvasObject;
}

GameObject* UIFrameGLESFixture::Element(const char* name, GameObject* parent, float x, float y, float w, float h)
{
    GameObject* element = NewObject(name, parent);
    RectTransform* rect = Add<RectTransform>(element);
    // With both anchors on one point, sizeDelta is the element's full size and anchoredPosition
    // its offset from the parent's centre. On a 160 x 120 canvas, a 40 x 30 element at (-50, 30)
    // is centred on frame pixel (30, 90) and covers x 10 to 50, y 75 to 105.
    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    rect->set_sizeDelta(Vector2{w, h});
    rect->set_anchoredPosition(Vector2{x, y});
    Add<CanvasRenderer>(element);
    return element;
}

NuvraEngine::UI::RawImage* UIFrameGLESFixture::Image(const char* name, GameObject* parent, float x, float y, float w, float h,
                                        Color colour)
{
    auto* image = Add<NuvraEngine::UI::RawImage>(Element(name, parent, x, y, w, h));
    image->set_color(colour);
    return image;
}

NuvraEngine::Font* UIFrameGLESFixture::OSFont()
{
    InstallFontHostServices();
    TextRenderingPrivate::Font* native = TextRenderingPrivate::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 16);
    if (native == nullptr)
        return nullptr;
    return dynamic_cast<NuvraEngine::Font*>(Scripting::WrapperForObject(native));
}

NuvraEngine::Font* UIFrameGLESFixture::OSFontWithMaterial()
{
    NuvraEngine::Font* font = OSFont();
    ::Shader* shader = GetScriptMapper()->FindShader("UI/Default");
    if (font == nullptr || shader == nullptr)
        return nullptr;
    auto& native = *static_cast<TextRenderingPrivate::Font*>(font->GetCachedPtr());
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    material->SetTexture(ShaderPropertyName::NameToID("_MainTex"), native.m_Texture.Get());
    native.m_DefaultMaterial = material;
    // Kept as an ID for the destructor; 0 means no material was made.
    m_FontMaterialID = material->GetInstanceID();
    return font;
}

void UIFrameGLESFixture::GiveTextsTheFont(NuvraEngine::GameObject* root, NuvraEngine::Font* font)
{
    if (font == nullptr)
        return;
    auto* texts = root->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        texts->At(i)->set_font(font);
}

// The order matters: rects are refreshed and camera canvases placed before the will-render pass
// rebuilds the graphics, and the canvases are submitted before the cameras draw. The read-back has
// to come after that drawing and before EndFrame.
bool UIFrameGLESFixture::RenderFrame()
{
    ::UI::CanvasManager::RefreshRectTransforms();
    ::UI::CanvasManager::PlaceCameraCanvases();
    ::UI::CanvasManager::WillRenderCanvases();
    ::UI::CanvasManager::SubmitWorldCanvases();
    ::UI::CanvasManager::SubmitCameraCanvases();
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    bool read = Nuvra::RenderTexture::SetActive(target, 0, -1, 0);
    // Clearing first means a failed read-back leaves zeros, not the previous frame. The storage is
    // reused between frames, so a pointer from Pixel shows the new frame's values after the next
    // call; copy a colour that must be compared across frames.
    pixels.assign(size_t(m_Width * m_Height * 4), 0);
    // Four bytes per pixel with no row padding: a 160 x 120 frame has 640-byte rows and 76800
    // bytes in all, matching the index that Pixel computes.
    ImageReference image(m_Width, m_Height, m_Width * 4, 4, pixels.data());
    read = read && device->ReadbackImage(image, 0, 0, m_Width, m_Height, 0, 0);
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    // The frame ends as the player loop ends it: the world canvases' draws listed in the renderer
    // scene point into batch data that destroying a canvas frees (the next frame lists them anew).
    if (RendererScene* rendererScene = GetRendererScenePtr())
        rendererScene->ClearIntermediateRenderers();
    return read;
}

// Call after RenderFrame, as the full frame size is passed whatever `pixels` holds.
bool UIFrameGLESFixture::WritePng(const char* name, std::string& error) const
{
    const std::string file = (std::filesystem::current_path() / name).string();
    return WritePngRGBA(file, m_Width, m_Height, pixels.data(), error);
}

bool UIFrameGLESFixture::Near(int x, int y, const uint8_t* rgb, int tolerance) const
{
    // A point outside the frame, or a check before the first frame, counts as no match, so
    // ExpectColour fails there without reading out of bounds. A negated call is true for such
    // points.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || pixels.empty())
        return false;
    const uint8_t* p = Pixel(x, y);
    // The tolerance is inclusive and applies to each channel alone: with 2, an expected 51 accepts
    // 49 to 53. Alpha is not compared.
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(rgb[c])) > tolerance)
            return false;
    return true;
}

// A row outside the frame gives 0, because Near rejects each of its points.
int UIFrameGLESFixture::CountAlongRow(int y, const uint8_t* rgb, int tolerance) const
{
    int count = 0;
    for (int x = 0; x < m_Width; ++x)
        count += Near(x, y, rgb, tolerance) ? 1 : 0;
    return count;
}

int UIFrameGLESFixture::CountAlongColumn(int x, const uint8_t* rgb, int tolerance) const
{
    int count = 0;
    for (int y = 0; y < m_Height; ++y)
        count += Near(x, y, rgb, tolerance) ? 1 : 0;
    return count;
}

std::string UIFrameGLESFixture::Describe(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || pixels.empty())
        return "outside the frame";
    const uint8_t* p = Pixel(x, y);
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) = %d %d %d", x, y, p[0], p[1], p[2]);
    return text;
}

// A mismatch does not stop the test, so one run can report several wrong pixels. Failures carry
// this line's location, not the caller's, which makes `what` the way to tell the checks apart.
void UIFrameGLESFixture::ExpectColour(int x, int y, const uint8_t* rgb, const char* what) const
{
    EXPECT_TRUE(Near(x, y, rgb)) << what << " " << Describe(x, y);
}
