// The skybox path of the GI environment: the sky material drawn into a small temporary target
// once per cube face (+X, -X, +Y, -Y, +Z, -Z) from the origin with a 90-degree projection, each
// face read back and copied into the environment buffer.
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/SavedDeviceState.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/effects/SkyboxDrawing.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/BuiltinShaderValues.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <vector>

namespace
{
// The view bases of the six faces: the rows a, b, c of each face's view matrix.
const float kFaceBases[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};
// The cube pass of each face of a six-pass sky (the sky cube's faces run +z, -z, +x, -x, +y, -y).
const int kFacePass[6] = {2, 3, 4, 5, 0, 1};
constexpr int kFloatColourFormat = 2;
constexpr int kByteColourFormat = 0;
constexpr int kFloatImageFormat = 6;
constexpr int kByteImageFormat = 5;

Matrix4x4f FaceView(int face)
{
    Matrix4x4f view;
    view.SetIdentity();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            view.Get(row, column) = kFaceBases[face][row][column];
    return view;
}
} // namespace

bool RenderGIEnvironmentSkybox(int32_t res, float* buffer, Nuvra::Material& sky, float intensity)
{
    if (!Nuvra::RenderTexture::IsEnabled() || !IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    const bool begun = !device.IsInsideFrame();
    if (begun)
    {
        device.BeginFrame();
        if (!device.IsValidState())
        {
            device.EndFrame();
            return false;
        }
    }
    Nuvra::RenderBufferManager& buffers = Nuvra::GetRenderBufferManager();
    Nuvra::RenderTexture* target = nullptr;
    int imageFormat = kFloatImageFormat;
    if (GetGraphicsCaps().renderTextureFormatSupported[kFloatColourFormat])
        target = buffers.GetTempBuffer(res, res, 1, kFloatColourFormat, 0, 0, 1);
    if (target == nullptr)
    {
        imageFormat = kByteImageFormat;
        target = buffers.GetTempBuffer(res, res, 1, kByteColourFormat, 0, 0, 1);
    }
    if (target == nullptr)
    {
        if (begun)
            device.EndFrame();
        return false;
    }

    SavedDeviceState saved;
    SaveDeviceState(saved);
    const int rowBytes = res * (imageFormat == kFloatImageFormat ? 16 : 4);
    std::vector<uint8_t> pixels(size_t(rowBytes) * size_t(res), 0);
    ImageReference image(res, res, rowBytes, imageFormat, pixels.data());
    Nuvra::RenderTexture::SetActive(target, 0, -1, 0);
    device.SetFrontFaceFlip(true);
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 0.1f, 10.0f);
    device.SetProjectionMatrix(projection);

    // The sky sees the sun's direction but no sun light: the sun reaches GI as a light of its own.
    Vector3f sunDirection(0, 0, -1);
    const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
    if (const Light* sun = settings != nullptr ? settings->GetSun() : nullptr)
        if (sun->GetGameObjectPtr() != nullptr)
            sunDirection = sun->GetGameObject().GetTransform().TransformDirection(Vector3f(0, 0, -1));
    SetBuiltinVectorValue("_WorldSpaceLightPos0", Vector4f(sunDirection.x, sunDirection.y, sunDirection.z, 0.0f));
    SetBuiltinVectorValue("_LightColor0", Vector4f(0, 0, 0, 0));

    const bool facePasses = sky.GetPassCount() == Nuvra::kSkyboxCubeFacePasses;
    Matrix4x4f identity;
    identity.SetIdentity();
    const GIEnvironmentImage face{pixels.data(), res, rowBytes, imageFormat};
    for (int i = 0; i < 6; ++i)
    {
        device.SetViewMatrix(FaceView(i));
        device.SetWorldMatrix(identity);
        device.Clear(7, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
        if (facePasses)
            Nuvra::DrawSkyboxFace(&sky, kFacePass[i]);
        else
            Nuvra::DrawSkyboxAround(&sky);
        device.ReadbackImage(image, 0, 0, res, res, 0, 0);
        CopyEnvironmentFace(buffer, intensity, face, i);
    }

    device.SetFrontFaceFlip(false);
    RestoreDeviceState(saved);
    buffers.ReleaseTempBuffer(target);
    if (begun)
        device.EndFrame();
    return true;
}
