// `Marliq::SubShader`: one subshader of a runtime shader: its passes (shared by reference count),
// tags and LOD, and what its passes tell about it: the render paths it serves (bit i for path i:
// 0 vertex-lit, 1 lightmapped vertex-lit, 2 forward, 3 light pre-pass, 4 deferred), whether it
// has forward-add passes (with shadows), whether it is lit, casts shadows, which pass is its
// shadow caster and its queue (-1: the shader's queue applies). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Marliq
{
class Pass;

class SubShader
{
public:
    SubShader() = default;
    // Releases every pass.
    ~SubShader();
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;

    // Takes over the caller's reference.
    void AddPass(Pass* pass);
    int GetPassCount() const { return static_cast<int>(m_Passes.size()); }
    Pass* GetPass(int index) const { return m_Passes[static_cast<size_t>(index)]; }

    // A new subshader sharing the source's passes (a reference each) with its tags, LOD,
    // casts-shadows flag and shadow-caster pass; the derived fields start over.
    static SubShader* Clone(const SubShader& source);
    // Appends to `list`, in pass order, every pass named exactly `name`, with a reference each.
    void AddPassesNamed(const std::string& name, std::vector<Pass*>& list) const;
    // Drops the passes the device cannot run (reporting them under the shader's name); false when
    // the subshader cannot be used at all.
    bool RemoveUnsupportedPasses(const std::string& shaderName);
    // The index of the first pass whose light mode is "SHADOWCASTER", or -1.
    int FindShadowCasterPass() const;
    // Derives the render-path mask, flags, shadow caster and queue from the passes and tags.
    void SetupFromPasses();

    std::map<int32_t, int32_t>& GetTags() { return m_Tags; }
    const std::map<int32_t, int32_t>& GetTags() const { return m_Tags; }
    int32_t GetLOD() const { return m_LOD; }
    void SetLOD(int32_t lod) { m_LOD = lod; }
    int32_t GetRenderPathMask() const { return m_RenderPathMask; }
    bool HasForwardAdd() const { return m_HasForwardAdd; }
    bool HasForwardAddShadows() const { return m_ForwardAddShadows; }
    bool IsLit() const { return m_Lit; }
    bool CastsShadows() const { return m_CastsShadows; }
    int32_t GetShadowCasterPass() const { return m_ShadowCasterPass; }
    int32_t GetQueue() const { return m_Queue; }

private:
    void RemovePassAt(size_t index);

    std::vector<Pass*> m_Passes;
    std::map<int32_t, int32_t> m_Tags;
    int32_t m_LOD = 0;
    int32_t m_RenderPathMask = 0;
    bool m_HasForwardAdd = false;
    bool m_ForwardAddShadows = false;
    bool m_Lit = false;
    bool m_CastsShadows = true;
    int32_t m_ShadowCasterPass = -1;
    int32_t m_Queue = -1;
};
} // namespace Marliq
