// Test support for the texture classes: a global null device that records every texture upload,
// settings change, deletion and render surface it is handed, and a fixture that registers the
// engine's classes once, installs that device with a chosen capability record and captures the
// engine messages.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/serialize/ConversionTable.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Stands in for the real device and stores each call in a list that tests read directly. Each list
// keeps its own call order, but nothing records the order between lists. The lists grow until a
// test clears them, which is how a test separates its setup from the step it measures.
class RecordingTextureDevice : public NullGfxDevice
{
public:
    struct Upload
    {
        TextureID texture;
        int dimension;
        // The caller's pointer, kept so that a test can work out how far into its own buffer an
        // upload began. It may dangle once the caller frees the memory; read the contents from the
        // copy in bytes.
        const uint8_t* data;
        int dataSize;
        int format;
        int width;
        int height;
        int depth;
        int mipCount;
        uint32_t flags;
        // Filled for 2D uploads only. Cube and volume uploads leave it empty.
        std::vector<uint8_t> bytes;
    };

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int format, int width,
                         int height, int mipCount, uint32_t flags, int) override
    {
        // A 2D upload has no depth, so 1 is stored. Raising a negative size to 0 keeps the copied
        // range valid, while dataSize still records the value as it was passed.
        uploads.push_back(Upload{texture, dimension, data, dataSize, format, width, height, 1, mipCount, flags,
                                 std::vector<uint8_t>(data, data + std::max(dataSize, 0))});
    }
    void UploadTextureCube(TextureID texture, const uint8_t* data, int totalSize, int faceSize, int size, int format,
                           int mipCount, uint32_t flags, int) override
    {
        // The call carries no dimension or depth, so 4 and the six faces are filled in here. The
        // size of one face has no place in Upload and is kept for the latest call only.
        uploads.push_back(Upload{texture, 4, data, totalSize, format, size, size, 6, mipCount, flags, {}});
        lastCubeFaceSize = faceSize;
    }
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t flags) override
    {
        // The format comes after the depth in this call but before the width in Upload. These
        // fields are all int, so a wrong order would compile and merely record false values.
        uploads.push_back(Upload{texture, 3, data, dataSize, format, width, height, depth, mipCount, flags, {}});
    }
    void SetTextureParams(TextureID texture, const GfxTextureParams& params) override
    {
        settings.push_back({texture, params});
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }
    void SetRenderer(int32_t renderer) { m_Renderer = renderer; }
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc) override
    {
        return MakeSurface(texture, desc, true);
    }
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc) override
    {
        return MakeSurface(texture, desc, false);
    }
    void SetRenderTargets(const RenderTargetSetup& setup) override
    {
        // Recorded first and then passed on, so the null device still tracks the current targets
        // as it would without the recording.
        targets.push_back(setup);
        NullGfxDevice::SetRenderTargets(setup);
    }

    std::vector<Upload> uploads;
    std::vector<std::pair<TextureID, GfxTextureParams>> settings;
    std::vector<TextureID> deleted;
    std::vector<SurfaceDescription> surfaces;
    std::vector<RenderTargetSetup> targets;
    int lastCubeFaceSize = 0;

private:
    // Shared by colour and depth surfaces; only the flag given to AllocRenderSurface differs. Both
    // kinds add their description to the same list, so its order is the order of creation.
    RenderSurfaceBase* MakeSurface(TextureID texture, const SurfaceDescription& desc, bool color)
    {
        RenderSurfaceBase* surface = AllocRenderSurface(color);
        surface->textureID = texture;
        surface->width = desc.width;
        surface->height = desc.height;
        surface->samples = desc.samples;
        surface->flags = desc.flags;
        surfaces.push_back(desc);
        return surface;
    }
};

// Gives each test a fresh recording device and the same capabilities. A derived fixture that
// overrides TearDown has to destroy its textures first and call this one last, since the device is
// gone afterwards.
class TextureTestBase : public testing::Test
{
protected:
    void SetUp() override
    {
        // The class registry lives for the whole process, while SetUp runs for each test. Finding
        // class 28 means that an earlier test already registered everything. On the first run the
        // callbacks go in before the registry is initialised from them.
        if (FindClassByID(28) == nullptr)
        {
            RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
        }
        RegisterDefaultConversions();
        DestroyGfxDevice();
        // The memory comes from the engine's allocator under the device label, because
        // DestroyGfxDevice frees the device, not this fixture. A plain new would not match that
        // release.
        void* memory = AllocateMemory(sizeof(RecordingTextureDevice), alignof(RecordingTextureDevice), kMemGfxDevice);
        device = new (memory) RecordingTextureDevice();
        // Hands the device over. The member pointer only borrows it and is valid until TearDown.
        SetGfxDevice(device);
        // The record is global and tests change it, for instance by lowering maxTextureSize to 16
        // or turning off volume textures. Setting the values again for each test keeps such
        // changes from spreading.
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.maxTextureSize = 4096;
        caps.npotSupport = 2;
        caps.maxRenderTextureSize = 4096;
        caps.supportsRenderTextures = true;
        for (int k = 0; k < kRenderTextureFormatCount; ++k)
            caps.renderTextureFormatSupported[k] = true;
        caps.npotRenderTextures = 2;
        caps.supports3DTextures = true;
        caps.supportsRenderToCubemap = true;
        ClearReportedMessages();
    }
    void TearDown() override { DestroyGfxDevice(); }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        // Takes the text of each captured message without looking at its severity, so a test that
        // expects an empty list also rules out warnings.
        for (const CapturedMessage& message : log.Messages())
            texts.push_back(message.text);
        return texts;
    }
    // A message that is `text`, or `text` followed by what names the object (a refused record).
    bool Reported(const std::string& text) const
    {
        const std::vector<std::string> texts = Errors();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& message) {
            // rfind with position 0 looks at the start of the message only. "Texture3D record has
            // inconsistent image data (x)" matches its text, but a message that merely contains
            // the text further on, or continues without the bracket, does not.
            return message == text || message.rfind(text + " (", 0) == 0;
        });
    }

    RecordingTextureDevice* device = nullptr;
    LogCapture log;
};
