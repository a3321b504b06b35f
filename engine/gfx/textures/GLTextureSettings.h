// `GLTextureSettings`: the sampling settings every texture carries (filter, anisotropy, mip
// bias, wrap) and how they reach the graphics device, with the process-wide anisotropy limits
// that `Apply` clamps against. Plain value; the limits are main-thread state without a lock.
//
// Serialized as "m_FilterMode", "m_Aniso" ("int"), "m_MipBias" ("float"), "m_WrapMode" ("int"),
// four bytes each, no padding.
#pragma once

#include <cstdint>

class Transfer;

struct GLTextureSettings
{
    int32_t m_FilterMode = 1; // 0 point, 1 bilinear, 2 trilinear
    int32_t m_Aniso = 1;
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = 0; // 0 repeat, 1 clamp

    void Reset();
    // Filter mode into 0..2, wrap mode into 0..1.
    void CheckConsistency();
    // The anisotropy the device gets: 1 without filtering or with m_Aniso 0, else m_Aniso
    // raised to the minimum limit or lowered to the maximum one.
    int GetEffectiveAniso() const;
    // `GfxDevice::SetTextureParams` for the texture id; nothing without a device.
    void Apply(uint32_t textureID, int dimension, bool hasMipMaps, int sRGB) const;
    void TransferFields(Transfer& transfer);
};

// Stores both limits, then reports "gUserMinAniso < 1" for a minimum of 0 or less and
// "gUserMaxAniso > 16" for a maximum above 16 (the values stay stored).
void SetAnisoLimits(int minimum, int maximum);
void GetAnisoLimits(int& minimum, int& maximum);
