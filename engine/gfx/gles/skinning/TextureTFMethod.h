// `TextureTFMethod`: the pose in a 3 x bones float texture (one row per bone, one RGBA texel per
// matrix row), sampled on texture unit 0. Three textures are used in turn, one per skinning
// draw, so an upload never waits for a draw that still reads the previous one.
#pragma once

#include "engine/gfx/gles/skinning/TFMethod.h"

#include <cstdint>
#include <vector>

class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod();
    ~TextureTFMethod() override;

    float* BeginUpdate(int floatCount) override;
    void EndUpdate() override;
    void Bind(int location) override;
    void AfterDraw() override;
    // Bone count <= maxTextureSize.
    bool Supports(int boneCount) const override;
    static bool SupportsBones(int boneCount);

    int GetCurrentIndex() const { return m_Current; }

private:
    std::vector<float> m_Floats;
    uint32_t m_Textures[3] = {};
    int32_t m_Heights[3] = {};
    int32_t m_Current = 0;
    int32_t m_Rows = 0;
};
