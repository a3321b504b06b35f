// One computation of one linked material on the procedural system's thread: outputs from the disk
// cache, the changed inputs pushed, the outputs to compute selected, the kit started, the results
// kept in the cache. Image inputs are answered while the kit computes (ApplyTextureInput).
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"

#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
using namespace ProceduralKit;


// Truncates toward zero: 3.9 gives 3 and -3.9 gives -3. Casting a float outside the int32_t range
// is undefined, so those values are caught first.
int32_t TruncateToInt(float v)
{
    if (!std::isfinite(v))
        return 0;
    // 2147483520 is the largest float below 2^31; it and everything above become 2147483647.
    if (v >= 2147483520.0f)
        return INT32_MAX;
    if (v <= -2147483520.0f)
        return INT32_MIN;
    return int32_t(v);
}

// Pass 0 pushes values and collects in altered the package UIDs of the outputs they affect. Pass 1
// sends modified inputs as hints without values and clears their marks, which pass 0 must
// therefore leave set.
void ApplyInputs(ProceduralMaterialData& snapshot, bool& changed, int pass, std::set<uint32_t>& altered)
{
    SubstanceSystem& system = *GetSubstanceSystem();
    Handle* kit = snapshot.GetHandle()->kitHandle;
    size_t imageIndex = 0;
    for (SubstanceInput& input : snapshot.inputs)
    {
        const bool image = input.internalType == 5;
        // inputImages has one entry per image input, so positions are counted before any input is
        // skipped: types 0, 5, 1, 5 put the images at 0 and 1.
        const size_t thisImage = imageIndex;
        if (image)
            ++imageIndex;
        if ((snapshot.flags & kProceduralFixedSizeAndSeed) != 0 && IsSubstanceLinkTimeInput(input.name))
            continue;
        if (pass == 1)
        {
            if ((input.flags & (kInputModified | kInputStoredOnly)) != 0)
            {
                if ((input.flags & kInputNoHint) == 0)
                {
                    const int code =
                        substanceHandlePushSetInput(kit, kPushHint, input.internalIndex, input.internalType, nullptr);
                    if (code != kOK)
                        system.ReportError("Failed to apply substance input as hint", snapshot.owner, uint32_t(code));
                }
                // Set even when no hint was sent or the kit refused it. kInputStoredOnly is not
                // cleared, so such an input comes through here again next time.
                changed = true;
                input.flags &= ~uint32_t(kInputModified);
            }
            if ((input.flags & kInputPushNext) != 0)
            {
                changed = true;
                input.flags &= ~uint32_t(kInputPushNext);
            }
            continue;
        }
        if ((input.flags & (kInputModified | kInputPushNext)) == 0 && !image)
            continue;
        int code = kOK;
        bool pushed = true;
        if (input.internalType >= 0 && input.internalType <= 3)
            code = substanceHandlePushSetInput(kit, 0, input.internalIndex, input.internalType, input.value.scalar);
        else if (IsSubstanceIntegerType(input.internalType))
        {
            int32_t value[4];
            for (int k = 0; k < 4; ++k)
                value[k] = TruncateToInt(input.value.scalar[k]);
            code = substanceHandlePushSetInput(kit, 0, input.internalIndex, input.internalType, value);
        }
        else if (image)
        {
            if (thisImage < snapshot.inputImages.size())
                code = substanceHandlePushSetInput(kit, 0, input.internalIndex, input.internalType,
                                                   &snapshot.inputImages[thisImage].descriptor);
            else
            {
                system.ReportError("Failed to apply substance input image", snapshot.owner, 0);
                pushed = false;
            }
        }
        else
        {
            system.ReportError("Unsupported substance input type", snapshot.owner, 0);
            pushed = false;
        }
        if (pushed && code != kOK)
            system.ReportError("Failed to apply substance input", snapshot.owner, uint32_t(code));
        // An image input is read again on every computation: what it alters is computed again.
        if (image && !input.alteredTexturesUID.empty())
            changed = true;
        altered.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
    }
}

// Turns altered package UIDs into the kit's output list. The altered and loaded sets hold package
// halves, while the kit and the computing map use linked halves: with package 7 linked as 12,
// altered holds 7 and the kit receives 12.
void SelectOutputs(ProceduralMaterialData& snapshot, bool& changed, int pass, std::set<uint32_t>& altered,
                   const std::set<uint32_t>& loaded)
{
    SubstanceSystem& system = *GetSubstanceSystem();
    // An output of unknown size is selected even if no input changed; altered carries it over to
    // pass 1.
    if (pass == 0)
        for (const SubstanceOutput& output : snapshot.outputs)
            if (output.textureInstanceID != 0 && !output.hasSize)
            {
                altered.insert(SubstanceOutput::PackageHalf(output.substanceTextureUID));
                changed = true;
            }
    std::map<uint32_t, SubstanceOutput>& computing = system.GetComputingOutputs();
    computing.clear();
    std::vector<uint32_t> list;
    for (const SubstanceOutput& output : snapshot.outputs)
    {
        if (output.textureInstanceID == 0)
            continue;
        const uint32_t package = SubstanceOutput::PackageHalf(output.substanceTextureUID);
        if (altered.count(package) != 0 && loaded.count(package) == 0)
        {
            const uint32_t linked = SubstanceOutput::LinkedHalf(output.substanceTextureUID);
            computing[linked] = output;
            list.push_back(linked);
        }
    }
    if (list.empty())
    {
        // Pass 1 adds no UIDs, so emptying altered in pass 0 makes pass 1 end here too, and
        // changed finishes false even if ApplyInputs set it in between.
        altered.clear();
        changed = false;
        return;
    }
    const int code = substanceHandlePushOutputs(snapshot.GetHandle()->kitHandle, pass == 0 ? 2u : 2050u, list.data(),
                                                uint32_t(list.size()), nullptr);
    if (code != kOK)
        system.ReportError("Failed to apply substance texture outputs", snapshot.owner, uint32_t(code));
}

// Eight-bit colour needs no conversion, eight-bit luminance replaces the image by a one-channel
// copy, and 16-bit formats write to wideBuffer and keep the image.
void ConvertPixels(SubstanceInputImage& input, bool luminance, bool wide, int bytesPerPixel)
{
    Image& image = *input.image;
    const int width = image.GetWidth(), height = image.GetHeight();
    const size_t count = size_t(width) * size_t(height);
    const int channels = image.GetFormat() == kTexFormatRGBA32 ? 4 : 3;
    const uint8_t* source = image.GetImageData();
    if (source == nullptr)
        return;
    if (luminance && !wide)
    {
        auto* grey = new Image(width, height, kTexFormatAlpha8);
        uint8_t* out = grey->GetImageData();
        for (size_t i = 0; i < count && out != nullptr; ++i)
            out[i] = uint8_t((int(source[i * 3]) + source[i * 3 + 1] + source[i * 3 + 2]) / 3);
        delete input.image;
        input.image = grey;
        input.descriptor.pixels = grey->GetImageData();
        return;
    }
    if (!wide || input.wideBuffer == nullptr)
        return;
    auto* out = reinterpret_cast<uint16_t*>(input.wideBuffer);
    if (luminance)
    {
        // Multiplying before dividing keeps the fraction of the mean: 10, 10 and 11 give 31 * 256
        // / 3 = 2645, not 2560. The largest sum, 765, gives 65280 and fits 16 bits.
        for (size_t i = 0; i < count; ++i)
            out[i] = uint16_t((int(source[i * 3]) + source[i * 3 + 1] + source[i * 3 + 2]) * 256 / 3);
        return;
    }
    // bytesPerPixel was doubled for 16-bit formats, so half of it is the channel count: 8 gives 4,
    // 6 gives 3.
    const int perPixel = bytesPerPixel / 2;
    // The factor 257 spreads 0 to 255 over the full 16-bit range: 255 becomes 65535, 128 becomes
    // 32896.
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < perPixel && c < channels; ++c)
            out[i * size_t(perPixel) + size_t(c)] = uint16_t(source[i * size_t(channels) + size_t(c)] * 257);
}
} // namespace

int OutputImageSize(const SubstanceOutputImage& image, int chosenFormat)
{
    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096)
        return 0;
    const int mips = image.mipCount != 0 ? image.mipCount : CalculateMipMapCount(image.width, image.height, 1);
    return CalculateImageMipMapSize(image.width, image.height, chosenFormat, mips);
}

// Returns false only when nothing was computed and nothing came from the cache. A broken or
// unlinked snapshot also returns true, so true does not mean that new results exist.
bool StartComputation(ProceduralMaterialData& snapshot, std::map<int32_t, SubstanceOutputImage>& computed)
{
    (void)computed;
    if (snapshot.IsBroken() || snapshot.GetHandle() == nullptr || snapshot.GetHandle()->kitHandle == nullptr)
        return true;
    SubstanceSystem& system = *GetSubstanceSystem();
    std::set<uint32_t> loaded;
    if (LoadOutputsFromCache(snapshot, loaded))
    {
        // Nothing was pushed to the kit on this path, so kInputModified is not cleared here and
        // the value can still be pushed later.
        for (SubstanceInput& input : snapshot.inputs)
            input.flags &= ~uint32_t(kInputPushNext);
        return true;
    }
    system.SetCurrentHandle(snapshot.GetHandle());
    std::set<uint32_t> altered;
    bool changed = false;
    // The order matters: values first, then the outputs they affect, then the hints. Each
    // SelectOutputs call needs the altered set the earlier steps built.
    ApplyInputs(snapshot, changed, 0, altered);
    if ((snapshot.flags & kProceduralReadable) != 0)
        for (const SubstanceOutput& output : snapshot.outputs)
            altered.insert(SubstanceOutput::PackageHalf(output.substanceTextureUID));
    SelectOutputs(snapshot, changed, 0, altered, loaded);
    ApplyInputs(snapshot, changed, 1, altered);
    SelectOutputs(snapshot, changed, 1, altered, loaded);
    Handle* kit = snapshot.GetHandle()->kitHandle;
    if ((snapshot.flags & kProceduralReadable) != 0 || changed)
    {
        const int code = substanceHandleStart(kit, 0);
        if (code != kOK)
            system.ReportError("Failed to start substance computation", snapshot.owner, uint32_t(code));
        substanceHandleCloseBatch(kit);
        SaveOutputsToCache(snapshot, computed, loaded);
        return true;
    }
    substanceHandleCloseBatch(kit);
    return !loaded.empty();
}

// Answers a request for the pixels of one image input. The failure paths return before the request
// is written, leaving it as it came.
void ApplyTextureInput(ProceduralMaterialData& snapshot, uint32_t requestedIndex, TextureRecord& request)
{
    SubstanceSystem& system = *GetSubstanceSystem();
    // Ends as the number of image inputs before the requested one, which is its position in
    // inputImages.
    size_t k = 0;
    SubstanceInput* found = nullptr;
    for (SubstanceInput& input : snapshot.inputs)
    {
        if (input.internalIndex == requestedIndex)
        {
            found = &input;
            break;
        }
        if (input.internalType == 5)
            ++k;
    }
    if (found == nullptr || k >= snapshot.inputImages.size())
    {
        system.ReportError("Failed to push Substance texture input : unexpected error", snapshot.owner, 0);
        return;
    }
    // Bits 0x8 and 0x4 together mean luminance, and 0x10 means 16 bits per channel. Formats 0, 8
    // and 12 take 4, 3 and 1 bytes per pixel; 16, 24 and 28 take 8, 6 and 2.
    const int f = request.requestedFormat;
    int format = 0, bytes = 0;
    switch (f)
    {
    case 0:
    case 16:
        format = kTexFormatRGBA32;
        bytes = 4;
        break;
    case 8:
    case 24:
        format = kTexFormatRGB24;
        bytes = 3;
        break;
    case 12:
    case 28:
        // Luminance is read as RGB24 first and averaged in ConvertPixels; bytes is the size of the
        // final pixel.
        format = kTexFormatRGB24;
        bytes = 1;
        break;
    default:
        NUVRA_ERROR_MSG(
            Format("Failed to push Substance texture input : unsupported format %d for input %s", f, found->name.c_str())
                .c_str());
        return;
    }
    const bool wide = (f & 0x10) != 0;
    if (wide)
        bytes *= 2;
    // Requests are the kit's: sizes are bounded before anything is allocated.
    const uint32_t width = std::min<uint32_t>(request.requestedWidth, 4096);
    const uint32_t height = std::min<uint32_t>(request.requestedHeight, 4096);
    SubstanceInputImage& input = snapshot.inputImages[k];
    // Compares with the request as stated, not with the clamped size. Asking for 8192 stores
    // requestedWidth 8192 and width 4096, so repeating the request can reuse the image.
    const bool differs = input.descriptor.requestedWidth != request.requestedWidth ||
                         input.descriptor.requestedHeight != request.requestedHeight ||
                         input.descriptor.requestedFormat != request.requestedFormat;
    const bool luminance = (f & 0xC) == 0xC;
    // After an eight-bit luminance conversion the kept image is Alpha8, so that format counts as a
    // match too and only the image is made anew below.
    const int expectedImageFormat = luminance && !wide ? kTexFormatAlpha8 : format;
    if (differs || input.image == nullptr ||
        (input.image->GetFormat() != format && input.image->GetFormat() != expectedImageFormat))
    {
        // The copy takes over the whole request and must come first, as the assignments below
        // override parts of it.
        std::memcpy(&input.descriptor, &request, sizeof(TextureRecord));
        input.descriptor.width = uint16_t(width);
        input.descriptor.height = uint16_t(height);
        input.descriptor.pixelFormat = uint8_t(f);
        input.descriptor.formatByte2 = 0;
        input.descriptor.mipCount = request.requestedMipCount;
        input.DropImage();
        input.image = new Image(int(width), int(height), format);
        input.FreeWideBuffer();
        if (wide)
        {
            input.wideBuffer = static_cast<uint8_t*>(AllocateMemory(size_t(bytes) * width * height + 1, 16,
                                                                    kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory));
            if (input.wideBuffer == nullptr)
            {
                system.ReportError("Could not allocate memory for textureInput.buffer (ApplyTextureInput)",
                                   snapshot.owner, 0);
                return;
            }
            input.descriptor.pixels = input.wideBuffer;
        }
        else
            input.descriptor.pixels = input.image->GetImageData();
    }
    else if (input.image->GetFormat() != format)
    {
        // A luminance image replaced the colour one last time: fill a colour one again.
        input.DropImage();
        input.image = new Image(int(width), int(height), format);
        if (!wide)
            input.descriptor.pixels = input.image->GetImageData();
    }
    if (input.sourceTexture != 0)
    {
        // The image has to be filled before the conversion reads it, and the pointer passed here
        // must not be kept, because ConvertPixels can delete that image.
        system.RequestTextureInput(snapshot.owner, input.sourceTexture, input.image);
        ConvertPixels(input, luminance, wide, bytes);
    }
    else if (input.image->GetImageData() != nullptr)
    {
        const uint8_t clear[4] = {0, 0, 0, 0};
        input.image->ClearImage(clear, 3);
        if (luminance && !wide)
            ConvertPixels(input, true, false, bytes);
    }
    // Only the first 16 bytes go back to the requester; the rest of its record stays as it was.
    std::memcpy(&request, &input.descriptor, 16);
    system.NoteTextureInputUse(snapshot.GetHandle()->kitHandle, snapshot.owner);
}
} // namespace Nuvra
