/*
 * Manages the device texture behind one output of a procedural material. It starts as a one-pixel
 * placeholder or as baked pixels from the serialized data, and generated pixels replace that when
 * `UploadSubstanceData` receives them. `uploadState` records which is in place (0 none, 1
 * placeholder, 3 baked, 4 generated), and the device-texture flag tells whether there is something
 * to release. A texture made by `CreateForOutput` takes its source's place in the material's slots
 * after its first generated upload. Pixel reads are served from the copy kept in memory, not from
 * the device.
 */
#include "engine/gfx/textures/procedural/ProceduralTexture.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/TextureIDMap.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/serialize/PersistentManager.h"

#include <cstring>

namespace Nuvra
{
namespace
{
constexpr int kTexFormatPVRTCRGB4 = 32;
constexpr int kTexFormatPVRTCRGBA4 = 33;

// Baked data is used only when its byte count is what its parameters need.
bool BakedDataFits(const std::vector<uint8_t>& data, const TextureParameters& p)
{
    // The ranges are checked first, so the size calculation gets only bounded dimensions and a
    // known format.
    if (p.width < 1 || p.width > 2048 || p.height < 1 || p.height > 2048 || p.mipLevels < 1 || p.mipLevels > 12 ||
        !IsValidTextureFormat(p.textureFormat))
        return false;
    const int needed = CalculateImageMipMapSize(p.width, p.height, p.textureFormat, p.mipLevels);
    // The match has to be exact: a 4 x 4 RGBA32 image with one level needs 64 bytes, so 60 or 68
    // bytes are both refused.
    return needed > 0 && size_t(needed) == data.size();
}
} // namespace

int GetProceduralTextureFormat(int format)
{
    switch (format)
    {
    case 0:
        return kTexFormatPVRTCRGBA4;
    case 2:
        return kTexFormatPVRTCRGB4;
    // Format 1, the one `GetPixels32` accepts, ends up here and stays uncompressed; so does 3.
    default:
        return kTexFormatRGBA32;
    }
}

ProceduralTexture::ProceduralTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture() = default;

void ProceduralTexture::CleanupBeforeDestroy()
{
    // The device texture goes first, while the base part of the object has not been cleaned up
    // yet.
    ReleaseDeviceTexture(true);
    Texture::CleanupBeforeDestroy();
}

void ProceduralTexture::OnAfterLoad(int mode)
{
    Texture::OnAfterLoad(mode);
    // The instance ID is not among the transferred fields, so it is filled in again after each
    // load.
    m_Output.textureInstanceID = GetInstanceID();
    if ((mode & 0x2) == 0)
        (void)m_SubstanceMaterial.IsValid();
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        // Generated pixels (state 4) are not overwritten here, even though a readable material
        // also leaves a copy of them in `m_BakedData`.
        if (m_Output.uploadState == 0 || m_Output.uploadState == 1)
            UploadBakedData();
    }
    else if (m_Output.uploadState == 0)
        UploadPlaceholder();
    UpdateFormat();
}

void ProceduralTexture::UpdateFormat()
{
    // The chosen format is not serialized either; it follows from the stored one.
    m_Output.chosenFormat = GetProceduralTextureFormat(m_Output.format);
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
    // Copied after the rewrite above, so a lightmap format of 3 becomes 4 in both fields.
    m_Output.usage = m_LightmapFormat;
}

void ProceduralTexture::ReleaseDeviceTexture(bool)
{
    // The flag marks ownership, so a second call does nothing. The argument is ignored.
    if ((m_Output.flags & kUploadFlagDeviceTexture) == 0)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(static_cast<TextureID>(m_TextureID));
    m_Output.flags &= ~int32_t(kUploadFlagDeviceTexture);
    // Runs even without a device. Callers that upload again must therefore set their own state
    // after this call, not before it.
    m_Output.uploadState = 0;
}

void ProceduralTexture::MarkUploaded()
{
    // Makes the texture findable by its ID. The flag set next is what lets `ReleaseDeviceTexture`
    // act later, so each upload path has to come through here.
    TextureIDMap::Insert(m_TextureID, this);
    m_Output.flags |= int32_t(kUploadFlagDeviceTexture);
}

int ProceduralTexture::UploadSRGB() const
{
    // The texture's own color space setting counts only when the active color space is 1;
    // otherwise the upload is treated as not sRGB.
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void ProceduralTexture::UploadPlaceholder()
{
    ReleaseDeviceTexture(true);
    if (IsGfxDeviceCreated())
    {
        static const uint8_t kPlaceholder[4] = {0xFF, 0x00, 0x00, 0xFF};
        GetGfxDevice().UploadTexture2D(static_cast<TextureID>(m_TextureID), 2, kPlaceholder, 4, kTexFormatARGB32, 1,
                                       1, 1, 2, 0);
    }
    MarkUploaded();
    m_Output.uploadState = 1;
    m_TextureSettings.Apply(m_TextureID, 2, false, 0);
}

void ProceduralTexture::UploadBakedData()
{
    ReleaseDeviceTexture(true);
    // Divides by the baked size, so callers check first that the width is not 0. A width of 256
    // gives 0.00390625.
    m_TexelSizeX = 1.0f / float(m_BakedParameters.width);
    m_TexelSizeY = 1.0f / float(m_BakedParameters.height);
    const int sRGB = UploadSRGB();
    if (IsGfxDeviceCreated())
        UploadTexture2DLevels(m_TextureID, m_BakedData.data(), int(m_BakedData.size()), m_BakedParameters.width,
                              m_BakedParameters.height, m_BakedParameters.mipLevels, m_BakedParameters.textureFormat, 2,
                              m_LightmapFormat, sRGB, GetGlobalMipLimit());
    MarkUploaded();
    m_Output.uploadState = 3;
    m_TextureSettings.Apply(m_TextureID, 2, m_BakedParameters.mipLevels != 1, sRGB);
    // Remembered so that `UploadSubstanceData` can tell whether generated pixels have the same
    // shape.
    m_Uploaded = m_BakedParameters;
    // The pixels are dropped once uploaded, but `m_BakedParameters` stays: its nonzero width tells
    // `RecreateDeviceTexture` that there was baked data to bring back. `clear` alone would keep
    // the memory reserved.
    m_BakedData.clear();
    m_BakedData.shrink_to_fit();
}

void ProceduralTexture::RecreateDeviceTexture()
{
    if (m_BakedParameters.width == 0)
        return;
    // The pixels were freed after their upload, so a persistent texture has to be read from disk
    // again; one that is not persistent is left as it is.
    if (m_BakedData.empty())
    {
        if (IsPersistent())
            GetPersistentManager().ReloadFromDisk(*this);
        return;
    }
    UploadBakedData();
}

void ProceduralTexture::UploadSubstanceData(const SubstanceOutputImage& image)
{
    // Leaves the current texture untouched when there is no result, and keeps the divisions below
    // away from zero.
    if (image.pixels == nullptr || image.width == 0 || image.height == 0)
        return;
    // A count of 0 stands for the full chain, which is 9 levels for 256 x 256.
    const int mipCount = image.mipCount != 0 ? image.mipCount : CalculateMipMapCount(image.width, image.height, 1);
    const int format = m_Output.chosenFormat;
    uint32_t flags = 0;
    // The existing device texture is reused only if size, level count and format all match the
    // last upload; otherwise it is released and created anew.
    if (m_Uploaded.width != image.width || m_Uploaded.height != image.height || m_Uploaded.mipLevels != mipCount ||
        m_Uploaded.textureFormat != format)
    {
        ReleaseDeviceTexture(true);
        flags = 2;
    }
    const int size = CalculateImageMipMapSize(image.width, image.height, format, mipCount);
    m_TexelSizeX = 1.0f / float(image.width);
    m_TexelSizeY = 1.0f / float(image.height);
    const int sRGB = UploadSRGB();
    if (IsGfxDeviceCreated() && size > 0)
        UploadTexture2DLevels(m_TextureID, image.pixels, size, image.width, image.height, mipCount, format, flags,
                              m_LightmapFormat, sRGB, GetGlobalMipLimit());
    MarkUploaded();
    m_Uploaded = TextureParameters{image.width, image.height, mipCount, format};
    if (m_Material != nullptr && (format == kTexFormatRGBA32 || format == kTexFormatARGB32) &&
        (m_Material->GetData().flags & kProceduralReadable) != 0)
    {
        // Keeps the top level only, at four bytes per pixel: 256 x 128 stores 131072 bytes.
        // Compressed formats are excluded above because this size would not fit them.
        m_BakedData.assign(image.pixels, image.pixels + size_t(image.width) * image.height * 4);
        m_BakedParameters = m_Uploaded;
    }
    // Done after the upload, so the material's slots switch over when generated pixels are in
    // place rather than the placeholder.
    if ((m_Output.flags & kUploadFlagApplyToMaterial) != 0)
        ApplyToMaterial();
    m_TextureSettings.Apply(m_TextureID, 2, image.mipCount != 1, sRGB);
    // Set last, because a release earlier in this method resets the state to 0.
    m_Output.uploadState = 4;
}

void ProceduralTexture::ApplyToMaterial()
{
    if (m_Material != nullptr)
    {
        // Every texture slot bound to the texture this one was made from now shows this one.
        DynamicArray<NuvraPropertySheet::TexEnvRecord> slots;
        // The slots are collected into a local array first, so `SetTexture` can change the
        // material while the loop runs.
        m_Material->GetSavedProperties().GetSortedTexEnvs(slots);
        for (const NuvraPropertySheet::TexEnvRecord& slot : slots)
        {
            Object* bound = slot.value.m_Texture != 0 ? Object::IDToPointer(slot.value.m_Texture) : nullptr;
            auto* texture = dynamic_cast<Texture*>(bound);
            // Matches by device texture ID, the value `CreateForOutput` recorded from the source,
            // not by object pointer. A slot whose object is missing or is not a texture gives null
            // and is skipped.
            if (texture != nullptr && texture->GetTextureID() == m_SourceTextureID)
                m_Material->SetTexture(slot.name, this);
        }
    }
    // Makes this a one-time step: later uploads no longer touch the material's slots.
    m_Output.flags &= ~int32_t(kUploadFlagApplyToMaterial);
}

ProceduralTexture* ProceduralTexture::CreateForOutput(const ProceduralTexture& source, ProceduralMaterial& material)
{
    // Creation already runs `OnAfterLoad`, so the object has its instance ID before the fields
    // below are overwritten.
    ProceduralTexture* texture = CreateProceduralTextureObject(kLoadModeCreatedAtRunTime);
    if (texture == nullptr)
        return nullptr;
    texture->m_SubstanceMaterial.SetInstanceID(material.GetInstanceID());
    texture->m_Material = &material;
    // Copies the whole record, including values that belong to the source. The corrections that
    // follow must stay after this line, or the new texture would carry the source's instance ID.
    texture->m_Output = source.m_Output;
    texture->m_Output.hasSize = source.m_Uploaded.width != 0;
    texture->m_Output.usage = source.m_LightmapFormat;
    texture->m_Output.textureInstanceID = texture->GetInstanceID();
    // The new texture holds its own placeholder: its flags say so, whatever the source's were.
    texture->m_Output.flags = (source.m_Output.flags & ~int32_t(kUploadFlagDeviceTexture)) |
                              int32_t(kUploadFlagDeviceTexture) | int32_t(kUploadFlagApplyToMaterial);
    texture->m_SourceTextureID = source.m_TextureID;
    texture->SetName(source.GetName());
    texture->SetLightmapFormat(source.m_LightmapFormat);
    return texture;
}

void ProceduralTexture::SetOutput(const SubstanceOutput& output)
{
    // Flags and upload state describe this object's own device texture, so they outlive the new
    // record. If the incoming flags lacked the device-texture bit, `ReleaseDeviceTexture` would no
    // longer delete the texture.
    const int32_t flags = m_Output.flags;
    const int32_t state = m_Output.uploadState;
    m_Output = output;
    m_Output.flags = flags;
    m_Output.uploadState = state;
    m_Output.hasSize = m_Uploaded.width != 0;
}

void ProceduralTexture::ClearUploadedParameters()
{
    // No accepted image has a width of 0, so the next `UploadSubstanceData` finds a mismatch and
    // creates the device texture anew. Until then `SetOutput` reports no size.
    m_Uploaded = TextureParameters{0, 0, 0, 62};
}

// Writes tightly packed RGBA32 rows, so `destination` must hold width x height x 4 bytes of the
// baked size. On failure it is left unwritten.
bool ProceduralTexture::GetPixels32(uint8_t* destination) const
{
    const char* materialName = m_Material != nullptr ? m_Material->GetName() : "";
    if (m_Output.format != 1)
    {
        ReportEngineMessage(
            Format("Substance %s should be set to RAW in order to use GetPixels32 on its texture outputs.", materialName)
                .c_str(),
            0, "", __LINE__, 512);
        return false;
    }
    // Without a material this test is passed over, and the result depends on whether pixels are
    // held in memory.
    if (m_Material != nullptr && (m_Material->GetData().flags & kProceduralReadable) == 0)
    {
        ReportEngineMessage(Format("The isReadable property of Substance %s should be set to true in order to use "
                                   "GetPixels32 on its texture outputs.",
                                   materialName)
                                .c_str(),
                            0, "", __LINE__, 512);
        return false;
    }
    const TextureParameters& p = m_BakedParameters;
    // Covers baked pixels already freed by `UploadBakedData` as well as compressed ones. This case
    // returns false without a message.
    if (m_BakedData.empty() || (p.textureFormat != kTexFormatRGBA32 && p.textureFormat != kTexFormatARGB32) ||
        m_BakedData.size() < size_t(p.width) * p.height * 4)
        return false;
    // The reference type takes a mutable pointer, hence the cast; the blit only reads from this
    // side. It also reorders the channels when the source is ARGB32.
    ImageReference source(p.width, p.height, GetRowBytesFromWidthAndFormat(p.width, p.textureFormat), p.textureFormat,
                          const_cast<uint8_t*>(m_BakedData.data()));
    ImageReference target(p.width, p.height, p.width * 4, kTexFormatRGBA32, destination);
    ImageReference::BlitImage(target, source, 0);
    return true;
}

bool ProceduralTexture::CopyToImage(ImageReference& target, int) const
{
    const TextureParameters& p = m_BakedParameters;
    bool ok = false;
    // Direct writing needs a target without row padding: at width 100, `GetPixels32` writes 400
    // bytes per row, so a target with 416-byte rows takes the route through the temporary image.
    if (target.GetFormat() == kTexFormatRGBA32 && target.GetWidth() == p.width && target.GetHeight() == p.height &&
        target.GetRowBytes() == p.width * 4)
        ok = GetPixels32(target.GetImageData());
    else
    {
        // Bounds the temporary allocation and also covers a texture that has no baked size.
        if (p.width <= 0 || p.height <= 0 || p.width > 2048 || p.height > 2048)
            return false;
        Image temporary(p.width, p.height, kTexFormatRGBA32);
        if (temporary.GetImageData() == nullptr)
            return false;
        ok = GetPixels32(temporary.GetImageData());
        if (ok)
            ImageReference::BlitImage(target, temporary, 2);
    }
    if (!ok)
    {
        NUVRA_ERROR_OBJ("Texture data not accessible.", GetInstanceID());
        return false;
    }
    return true;
}

void ProceduralTexture::TransferFields(Transfer& transfer)
{
    Texture::TransferFields(transfer);
    TransferPPtr(transfer, "m_SubstanceMaterial", "PPtr<ProceduralMaterial>", m_SubstanceMaterial);
    // Remapping concerns object references, and the material pointer above is the last one here;
    // what follows is plain data.
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_SubstanceTextureUID", m_Output.substanceTextureUID);
    TransferField(transfer, "Type", m_Output.type);
    TransferField(transfer, "AlphaSource", m_Output.alphaSource);
    TransferField(transfer, "m_AlphaSourceUID", m_Output.alphaSourceUID);
    TransferField(transfer, "AlphaSourceIsGrayscale", m_Output.alphaSourceIsGrayscale);
    TransferField(transfer, "m_AlphaSourceIsInverted", m_Output.alphaSourceIsInverted);
    // The two bools take one byte each, so the stream is aligned before the next integer. This
    // padding belongs to the stored layout.
    if (!AlignInPlace(transfer))
        transfer.Align();
    TransferField(transfer, "m_Mipmaps", m_Output.mipmaps);
    TransferField(transfer, "Format", m_Output.format);
    // Applies to every transfer that gets this far, not just reading: a value of 7 becomes 0 and
    // then selects the same device format as a stored 0.
    if (m_Output.format > 3 || m_Output.format < 0)
        m_Output.format = 0;
    if (transfer.BeginField("m_TextureSettings", "GLTextureSettings", 0))
    {
        m_TextureSettings.TransferFields(transfer);
        transfer.EndField();
    }
    TransferArrayField(transfer, "m_BakedData", m_BakedData);
    // The baked bytes can have any length, so the parameters after them need alignment again.
    if (!AlignInPlace(transfer))
        transfer.Align();
    if (transfer.BeginField("m_BakedParameters", "TextureParameters", 0))
    {
        TransferField(transfer, "width", m_BakedParameters.width);
        TransferField(transfer, "height", m_BakedParameters.height);
        TransferField(transfer, "mipLevels", m_BakedParameters.mipLevels);
        TransferField(transfer, "textureFormat", m_BakedParameters.textureFormat);
        transfer.EndField();
    }
    TransferField(transfer, "m_LightmapFormat", m_LightmapFormat);
    TransferField(transfer, "m_ColorSpace", m_ColorSpace);
    // Has to wait until both the bytes and their parameters are read. Dropping the two together
    // leaves width 0 and no data, so `OnAfterLoad` falls back to the placeholder.
    if (transfer.IsReading() && !m_BakedData.empty() && !BakedDataFits(m_BakedData, m_BakedParameters))
    {
        m_BakedData.clear();
        m_BakedParameters = TextureParameters{};
    }
}

void ProceduralTexture::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Texture::kClassID, &Texture::RegisterClassRecord, "ProceduralTexture",
                          int32_t(sizeof(ProceduralTexture)), &ProduceObjectOfClass<ProceduralTexture>, false);
}

ProceduralTexture* CreateProceduralTextureObject(int loadMode)
{
    Object* object = ProduceObjectOfClass<ProceduralTexture>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    // The ID must be assigned before `OnAfterLoad`, which copies it into the output record.
    auto* texture = static_cast<ProceduralTexture*>(Object::AllocateAndAssignInstanceID(object));
    texture->Reset();
    texture->OnAfterLoad(loadMode);
    return texture;
}
} // namespace Nuvra
