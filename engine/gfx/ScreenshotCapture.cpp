/*
 * Turns a stored request into pixels and then into a PNG on disk by way of two static slots:
 * g_Pending holds what was asked for, g_Job owns what the writer thread reads.
 * CapturePendingScreenshot empties the first, reads the frame once or renders the cameras factor
 * times factor and interleaves the results, then fills the second. The writer must have finished
 * before g_Job is replaced, because the replacement frees the buffer it works on. The super-sized
 * path changes cameras, texture settings and anisotropy limits while it renders and puts them back
 * before it returns.
 */
#include "engine/gfx/ScreenshotCapture.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/GLTextureSettings.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/serialize/files/FileOperations.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Nuvra
{
namespace
{
// A default-constructed value means that nothing is asked for, so a request is cleared by
// assigning a fresh one.
struct PendingScreenshot
{
    bool pending = false;
    std::string path;
    std::string fileName;
    int32_t factor = 0;
    bool report = false;
};
PendingScreenshot g_Pending;

// RGBA32 pixels, bottom row first.
struct ScreenshotImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
struct WriterJob
{
    std::string path;
    std::string reportName; // empty: written silently
    ScreenshotImage image;
};

Thread& Writer()
{
    static Thread* writer = new Thread(); // lives for the process
    return *writer;
}
std::unique_ptr<WriterJob> g_Job;

// Runs on the writer thread with a pointer it does not own; g_Job keeps the job alive until a
// later capture replaces it.
void* WriteScreenshot(void* userData)
{
    auto* job = static_cast<WriterJob*>(userData);
    const int width = job->image.width;
    const int height = job->image.height;
    // RGB24, bottom row first as the frame was read (the encoder writes the top row first).
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* source = job->image.pixels.data() + size_t(y) * width * 4;
        uint8_t* target = rgb.data() + size_t(y) * width * 3;
        // Three of each four bytes are copied, which drops alpha: pixel 2 of a row moves from byte
        // 8 to byte 6.
        for (int x = 0; x < width; ++x)
            std::memcpy(target + x * 3, source + x * 4, 3);
    }
    std::vector<uint8_t> png;
    // A failed encode skips the file write, and both failures end in the same message.
    if (!WritePNG(rgb.data(), width, height, width * 3, kTexFormatRGB24, png) ||
        !WriteWholeFile(job->path.c_str(), png.data(), png.size()))
        NUVRA_ERROR_MSG("Failed to store screen shot");
    else if (!job->reportName.empty())
    {
        const std::string line = "Screen shot written: Documents/" + job->reportName + " " + std::to_string(width) +
                                 "x" + std::to_string(height);
        NUVRA_LOG_MSG(line.c_str());
    }
    job->image.pixels.clear();
    return nullptr;
}

bool CaptureFrame(int width, int height, std::vector<uint8_t>& pixels)
{
    // The buffer gets its full width * height * 4 bytes before the device is asked, so it has that
    // size even when the capture returns false.
    pixels.assign(size_t(width) * height * 4, 0);
    return IsGfxDeviceCreated() && GetGfxDevice().CaptureScreenshot(0, 0, width, height, pixels.data());
}

bool CaptureSuperSized(int width, int height, int factor, ScreenshotImage& result)
{
    // A width or height the 32-bit sizes cannot hold is refused before anything is allocated.
    const int64_t bigWidth = int64_t(width) * factor;
    const int64_t bigHeight = int64_t(height) * factor;
    // At factor 16 a 1920x1080 screen needs 2,123,366,400 bytes and passes, while 2560x1440 needs
    // 3,774,873,600 and is refused. Returning here is harmless because no camera or texture has
    // been changed yet.
    if (bigWidth * bigHeight * 4 > int64_t(INT32_MAX))
        return false;
    result.width = int(bigWidth);
    result.height = int(bigHeight);
    result.pixels.assign(size_t(bigWidth) * size_t(bigHeight) * 4, 0);

    struct CameraState
    {
        int32_t id;
        Camera::MatrixState state;
    };
    // Cameras and textures are remembered by instance ID, not by pointer, since one may be
    // destroyed while the passes render; the restore looks each up again and skips those that are
    // gone.
    std::vector<CameraState> cameras;
    for (const int32_t id : GetRenderManager().GetOnscreenCameras())
        if (auto* camera = dynamic_cast<Camera*>(Object::IDToPointer(id)))
            cameras.push_back({id, camera->GetMatrixState()});
    struct TextureBias
    {
        int32_t id;
        float bias;
    };
    std::vector<TextureBias> textures;
    DynamicArray<Object*> found;
    FindObjectsOfClass(Texture::kClassID, found, false);
    // The larger the factor, the sharper the mips that are picked: factor 2 lowers the bias by 2,
    // factor 4 by 3.
    const float lower = 1.0f + std::log2(float(factor));
    for (Object* object : found)
    {
        auto* texture = static_cast<Texture*>(object);
        // The old bias is stored before it is lowered. Textures with a single mip or another
        // dimension keep their bias.
        textures.push_back({texture->GetInstanceID(), texture->GetSettings().m_MipBias});
        if (texture->GetMipCount() > 1 && texture->GetDimension() == 2)
            texture->GetSettings().m_MipBias -= lower;
        texture->ApplySettings();
    }
    int anisoMin = 0;
    int anisoMax = 0;
    GetAnisoLimits(anisoMin, anisoMax);
    SetAnisoLimits(16, 16);

    // A failed read ends both loops but not the function, so the settings below are restored on
    // failure too.
    bool captured = true;
    std::vector<uint8_t> frame;
    for (int j = 0; j < factor && captured; ++j)
        for (int k = 0; k < factor && captured; ++k)
        {
            for (const CameraState& remembered : cameras)
            {
                auto* camera = dynamic_cast<Camera*>(Object::IDToPointer(remembered.id));
                if (camera == nullptr)
                    continue; // destroyed meanwhile
                Matrix4x4f projection = camera->GetProjectionMatrix();
                const Rectf viewport = camera->GetPixelRect();
                // The bracket is a fraction of a screen pixel: with factor 4, k from 0 to 3 gives
                // -0.5, -0.25, 0 and 0.25. A pixel spans 2 / width in normalized device units,
                // hence the division by half the viewport size.
                const float dx = (float(k) / float(factor) - 0.5f) / (viewport.width / 2.0f);
                const float dy = (float(j) / float(factor) - 0.5f) / (viewport.height / 2.0f);
                // The signs differ because a perspective matrix divides by -z: a term added to
                // m[8] comes out negated after the divide, whereas m[12] is a plain translation.
                // Both branches move the image the same way.
                float* m = projection.GetPtr();
                if (camera->GetOrthographic())
                {
                    m[12] -= dx;
                    m[13] -= dy;
                }
                else
                {
                    m[8] += dx;
                    m[9] += dy;
                }
                camera->SetProjectionMatrix(projection);
            }
            GetRenderManager().RenderCameras();
            captured = CaptureFrame(width, height, frame);
            // Each pass fills one cell of every factor x factor block. With factor 2, pixel x = 3
            // of the pass k = 1 lands in column 3 * 2 + 1 = 7.
            for (int y = 0; y < height && captured; ++y)
                for (int x = 0; x < width; ++x)
                    std::memcpy(&result.pixels[((size_t(y) * factor + j) * size_t(bigWidth) + size_t(x) * factor + k) * 4],
                                &frame[(size_t(y) * width + x) * 4], 4);
        }

    SetAnisoLimits(anisoMin, anisoMax);
    for (const TextureBias& remembered : textures)
        if (auto* texture = dynamic_cast<Texture*>(Object::IDToPointer(remembered.id)))
        {
            texture->GetSettings().m_MipBias = remembered.bias;
            texture->ApplySettings();
        }
    // This also brings back the implicit flags that SetProjectionMatrix cleared; without it the
    // cameras would go on ignoring changes of field of view and aspect.
    for (const CameraState& remembered : cameras)
        if (auto* camera = dynamic_cast<Camera*>(Object::IDToPointer(remembered.id)))
            camera->SetMatrixState(remembered.state);
    return captured;
}
} // namespace

void RequestScreenshot(const std::string& fileName, int32_t superSize, bool reportWhenWritten)
{
    g_Pending.fileName = fileName;
    g_Pending.report = reportWhenWritten;
    // The documents folder is made when missing (a fresh home has none), as the persistent data
    // path does; a folder that cannot be made leaves the writer to report the failed store.
    std::string path = GetPersistentDataPath();
    if (path.empty())
        path = GetDocumentsFolder();
    if (!path.empty() && path.back() != '/')
        path += '/';
    g_Pending.path = path + fileName;
    // A superSize of -3 becomes 0 and 40 becomes 16.
    g_Pending.factor = superSize < 0 ? 0 : (superSize > kMaximumScreenshotFactor ? kMaximumScreenshotFactor : superSize);
    g_Pending.pending = true;
}

bool HasPendingScreenshot()
{
    return g_Pending.pending;
}

const std::string& GetPendingScreenshotPath()
{
    static const std::string none;
    return g_Pending.pending ? g_Pending.path : none;
}

// Reads 0 when nothing is pending, as clearing resets the factor as well.
int32_t GetPendingScreenshotFactor()
{
    return g_Pending.factor;
}

void CapturePendingScreenshot()
{
    if (!g_Pending.pending)
        return;
    // The request is copied and cleared before any rendering, so a failed capture is not tried
    // again on the next frame, and a request made during the passes is kept for a later one.
    const PendingScreenshot request = g_Pending;
    g_Pending = PendingScreenshot();
    ScreenManager* screen = GetScreenManagerPtr();
    // Without a screen manager the size is 0x0, which takes the failure path below.
    const int width = screen != nullptr ? int(std::lround(double(screen->GetWidth()))) : 0;
    const int height = screen != nullptr ? int(std::lround(double(screen->GetHeight()))) : 0;
    auto job = std::make_unique<WriterJob>();
    job->path = request.path;
    if (request.report)
        job->reportName = request.fileName;
    bool captured = width > 0 && height > 0;
    // Factors 0 and 1 both read the frame as it is; only 2 and above render again.
    if (captured && request.factor >= 2)
        captured = CaptureSuperSized(width, height, request.factor, job->image);
    else if (captured)
    {
        job->image.width = width;
        job->image.height = height;
        captured = CaptureFrame(width, height, job->image.pixels);
    }
    if (!captured)
    {
        NUVRA_ERROR_MSG("Failed to capture screen shot");
        return;
    }
    // The wait must come before the assignment, which destroys the previous job and the pixels the
    // writer may still be reading.
    WaitForScreenshotWriter();
    g_Job = std::move(job);
    Writer().Run(&WriteScreenshot, g_Job.get());
}

void DropPendingScreenshot()
{
    g_Pending = PendingScreenshot();
}

void WaitForScreenshotWriter()
{
    Writer().WaitForExit(false);
}
} // namespace Nuvra
