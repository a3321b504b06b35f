// `Marliq::RuntimeShader`: the drawable form of a parsed shader: its subshaders in trial order
// (its own, then its fallback's), the subshader chosen for each render path and the active one,
// the render queue, the LOD limit and the tag switches, the default property sheet and the
// fallback and dependency names. Built by `Marliq::BuildRuntimeShader`; `PostLoadSetup` runs
// after every build.
//
// Other shaders (fallbacks, use-passes, dependencies) are found by name through the installed
// shader name lookup (the shader name map installs it); without one no name is found.
//
// Ownership: owns its subshaders and one reference to its default sheet. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Marliq
{
class PropertySheet;
class SubShader;
class RuntimeShader;

// The shader of a name: `found` tells whether one exists; the result is its runtime shader,
// null when it has none (it could not be built, or is being built).
using ShaderNameLookup = std::function<RuntimeShader*(const std::string& name, bool& found)>;
void SetShaderNameLookup(ShaderNameLookup lookup);
RuntimeShader* LookUpShader(const std::string& name, bool& found);

// The queue of a queue text ("Geometry", "Transparent+1", "AlphaTest 5" ...; any letter case):
// false for a text that names no queue.
bool ParseQueueName(std::string_view text, int& queue);

class RuntimeShader
{
public:
    static constexpr int kRenderPathCount = 5;

    RuntimeShader();
    ~RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;

    // Takes ownership.
    void AddSubShader(SubShader* subShader);
    int GetSubShaderCount() const { return static_cast<int>(m_SubShaders.size()); }
    SubShader* GetSubShader(int index) const
    {
        return index >= 0 && index < GetSubShaderCount() ? m_SubShaders[static_cast<size_t>(index)] : nullptr;
    }

    // Render-path subshaders, active subshader, queue and tag switches from the subshaders.
    void PostLoadSetup();
    // Appends copies of the fallback shader's subshaders (messages name `shaderName`).
    void ResolveFallback(const std::string& shaderName);
    // Reports missing dependencies, removes unsupported subshaders and collects the properties
    // the passes' states read.
    void ResolveDependencies(const std::string& shaderName);
    void RemoveUnsupportedSubShaders(const std::string& shaderName);
    // The tag's value id in the active subshader (or the first subshader having it), or -1.
    int32_t GetTag(int32_t tag, bool activeOnly) const;
    int32_t GetSubShaderQueue(int index) const;
    // The shader name of the first dependency of that name, or null.
    const std::string* FindDependency(const std::string& name) const;
    // Lets every normal pass make its device states for a material's key and sheet.
    void CreateStateObjects(uint32_t key, const PropertySheet* properties);
    // A new sheet copied from the default sheet (one reference, the caller's).
    PropertySheet* CreatePropertySheet() const;

    int32_t GetRenderPathSubShader(int path) const { return m_RenderPathSubShaders[path]; }
    int32_t GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    int32_t GetQueue() const { return m_Queue; }
    int32_t GetMaximumLOD() const { return m_MaximumLOD; }
    void SetMaximumLOD(int32_t lod) { m_MaximumLOD = lod; }
    bool IgnoresProjector() const { return m_IgnoreProjector; }
    int32_t GetBatchingMode() const { return m_BatchingMode; }
    bool IsLit() const { return m_Lit; }
    const std::vector<int32_t>& GetPropertyUsage() const { return m_PropertyUsage; }
    // The default sheet (takes the caller's reference; releases the previous one).
    void SetDefaultSheet(PropertySheet* sheet);
    PropertySheet* GetDefaultSheet() const { return m_DefaultSheet; }
    const std::string& GetFallbackName() const { return m_FallbackName; }
    void SetFallbackName(const std::string& name) { m_FallbackName = name; }
    const std::string& GetCustomEditorName() const { return m_CustomEditorName; }
    void SetCustomEditorName(const std::string& name) { m_CustomEditorName = name; }
    std::vector<std::pair<std::string, std::string>>& GetDependencies() { return m_Dependencies; }

    // The LOD limit of shaders that set none (-1).
    static void SetGlobalMaximumLOD(int32_t lod);
    static int32_t GetGlobalMaximumLOD();

private:
    std::vector<SubShader*> m_SubShaders;
    int32_t m_RenderPathSubShaders[kRenderPathCount] = {-1, -1, -1, -1, -1};
    int32_t m_ActiveSubShader = 0;
    int32_t m_Queue = 2000;
    int32_t m_MaximumLOD = -1;
    bool m_IgnoreProjector = false;
    int32_t m_BatchingMode = 0;
    bool m_Lit = false;
    std::vector<int32_t> m_PropertyUsage;
    PropertySheet* m_DefaultSheet = nullptr;
    std::string m_CustomEditorName;
    std::string m_FallbackName;
    std::vector<std::pair<std::string, std::string>> m_Dependencies;
};
} // namespace Marliq
