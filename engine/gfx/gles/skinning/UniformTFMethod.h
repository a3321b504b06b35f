// `UniformTFMethod`: the pose as a uniform vec4 array, sent with glUniform4fv at each bind.
#pragma once

#include "engine/gfx/gles/skinning/TFMethod.h"

#include <vector>

class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kUniform) {}

    float* BeginUpdate(int floatCount) override;
    void EndUpdate() override {}
    void Bind(int location) override;
    void AfterDraw() override {}
    // Bone count < (maxVertexUniformComponents / 4 - 10) / 3.
    bool Supports(int boneCount) const override;
    static bool SupportsBones(int boneCount);

private:
    std::vector<float> m_Floats;
};
