/*
 * Keeps a texture's sampling values within range and passes them to the device. Loading clamps the
 * stored fields, whereas Apply clamps a copy, and the anisotropy is worked out against the shared
 * limits at that moment.
 */
#include "engine/gfx/textures/GLTextureSettings.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"

#include <algorithm>

namespace
{
int g_MinAniso = 1;
int g_MaxAniso = 16;
} // namespace

void GLTextureSettings::Reset()
{
    m_FilterMode = 1;
    m_Aniso = 1;
    m_MipBias = 0.0f;
    m_WrapMode = 0;
}

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

// With limits 4 and 8, a setting of 1 becomes 4, 6 stays 6 and 16 becomes 8. The tests for point
// filtering and for 0 come first, so those cases give 1 even under a higher minimum.
int GLTextureSettings::GetEffectiveAniso() const
{
    if (m_FilterMode == 0 || m_Aniso == 0)
        return 1;
    if (m_Aniso < g_MinAniso)
        return g_MinAniso;
    return std::min(m_Aniso, g_MaxAniso);
}

void GLTextureSettings::Apply(uint32_t textureID, int dimension, bool hasMipMaps, int sRGB) const
{
    if (!IsGfxDeviceCreated())
        return;
    // Settings a caller filled in without the check never reach the device's tables unchecked.
    GLTextureSettings checked = *this;
    checked.CheckConsistency();
    GfxTextureParams params;
    params.dimension = dimension;
    params.filter = checked.m_FilterMode;
    params.wrap = checked.m_WrapMode;
    params.anisotropy = checked.GetEffectiveAniso();
    params.hasMipmaps = hasMipMaps;
    params.mipBias = m_MipBias;
    params.sRGB = sRGB;
    GetGfxDevice().SetTextureParams(static_cast<TextureID>(textureID), params);
}

void GLTextureSettings::TransferFields(Transfer& transfer)
{
    // Names and order define the serialized record.
    TransferField(transfer, "m_FilterMode", m_FilterMode);
    TransferField(transfer, "m_Aniso", m_Aniso);
    TransferField(transfer, "m_MipBias", m_MipBias);
    TransferField(transfer, "m_WrapMode", m_WrapMode);
    // A loaded filter mode of 7 is trilinear, a wrap mode of -3 repeat.
    if (transfer.IsReading())
        CheckConsistency();
}

// Textures already set up keep their old anisotropy until their settings are applied again.
void SetAnisoLimits(int minimum, int maximum)
{
    g_MinAniso = minimum;
    g_MaxAniso = maximum;
    if (minimum <= 0)
        NUVRA_ERROR_MSG("gUserMinAniso < 1");
    if (maximum > 16)
        NUVRA_ERROR_MSG("gUserMaxAniso > 16");
}

void GetAnisoLimits(int& minimum, int& maximum)
{
    minimum = g_MinAniso;
    maximum = g_MaxAniso;
}
