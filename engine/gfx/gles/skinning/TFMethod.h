// `TFMethod`: how a GPU skinning pose reaches the skinning vertex shader. Three kinds exist: a
// uniform array (0), a uniform buffer (1) and a float texture (2); `UpdateSkinPoseBuffer` picks
// the first that supports the pose's bone capacity under the capabilities. Bone matrices are
// written as their first three rows (12 floats per bone) between `BeginUpdate` and `EndUpdate`;
// `Bind` and `AfterDraw` bracket each skinning draw. GL thread only.
#pragma once

#include <cstdint>

class TFMethod
{
public:
    enum Kind : int32_t
    {
        kUniform = 0,
        kUniformBuffer = 1,
        kTexture = 2,
    };

    explicit TFMethod(Kind kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    // Room for `floatCount` floats (12 per bone); the pointer to write them to.
    virtual float* BeginUpdate(int floatCount) = 0;
    virtual void EndUpdate() = 0;
    // Makes the pose visible to the current program (uniform location or block index).
    virtual void Bind(int location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool Supports(int boneCount) const = 0;

    Kind GetKind() const { return m_Kind; }

private:
    Kind m_Kind;
};
