// `NuvraTexEnv`: the saved value of one texture property of a material: the texture as an
// instance ID (0 for none), its scale and its offset. A new slot has no texture, scale (1, 1)
// and offset (0, 0). Its serialized form is "m_Texture" ("PPtr<Texture>"), "m_Scale" and
// "m_Offset" ("Vector2f" each). Plain value type.
#pragma once

#include "engine/core/Math/Vector2f.h"

#include <cstdint>

class Transfer;

struct NuvraTexEnv
{
    int32_t m_Texture;
    Vector2f m_Scale;
    Vector2f m_Offset;

    NuvraTexEnv();

    // "m_Texture" ("PPtr<Texture>"), "m_Scale", "m_Offset" ("Vector2f", meta flag 0x200000).
    void TransferFields(Transfer& transfer);

    bool operator==(const NuvraTexEnv& b) const
    {
        return m_Texture == b.m_Texture && m_Scale.x == b.m_Scale.x && m_Scale.y == b.m_Scale.y &&
               m_Offset.x == b.m_Offset.x && m_Offset.y == b.m_Offset.y;
    }
    bool operator!=(const NuvraTexEnv& b) const { return !(*this == b); }
};
