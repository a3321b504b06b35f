// `Marliq::Pass`: one pass of a runtime shader: its render state and programs
// (`Marliq::PassState`, normal passes), its light mode, name, tags and the property ids its state
// and programs read. A grab pass copies the frame into a texture for later passes and binds it as
// the global "_GrabTexture" (or the pass's own texture name); it needs the render manager's
// current camera, and with none nothing is grabbed. Grab textures come from the temporary
// render-texture pool and are returned by `ReleaseGrabTextures` when the camera is done; within
// one camera's render a named grab texture is grabbed once and rebound by later passes.
//
// Light modes (the LIGHTMODE tag's value, any letter case): 0 "ALWAYS", 1 "VERTEX", 2 "VERTEXLM",
// 3 "VERTEXLMRGBM", 4 "FORWARDBASE", 5 "FORWARDADD", 6 "PREPASSBASE", 7 "PREPASSFINAL",
// 8 "SHADOWCASTER", 9 "SHADOWCOLLECTOR", 10 "DEFERRED", 11 "META"; each serves a render path
// (`GetLightModeRenderPath`: 0 vertex-lit, 1 lightmapped vertex-lit, 2 forward, 3 light
// pre-pass, 4 deferred, 5 none).
//
// Ownership: reference counted, starting at 1; subshaders that share a pass (use-passes,
// fallback copies) each hold one reference, and the last `Release` deletes it. Main thread only.
#pragma once

#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/shaders/PassState.h"

#include <cstdint>
#include <map>
#include <string>

class ChannelMap;

namespace Marliq
{
class PropertySheet;

class Pass
{
public:
    enum Kind : int32_t
    {
        kNormal = 0,
        kGrab = 2,
    };
    static constexpr int kLightModeCount = 12;

    explicit Pass(Kind kind);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void AddRef() { ++m_RefCount; }
    // Drops one reference; the last one deletes the pass.
    void Release();
    int GetRefCount() const { return m_RefCount; }

    // Light mode from the LIGHTMODE tag ("Invalid lightMode: " and 0 for a value not in the
    // table) and the soft-vegetation flag from REQUIREOPTIONS.
    void SetupLightMode();
    // Whether the device can run the pass; a normal pass without a vertex or a fragment program
    // is reported (naming the shader) and unsupported.
    bool IsSupported(const std::string& shaderName) const;
    // A hash of the constant data the pass would bind for the keyword set: the pass, the set and
    // the current values each chosen variant's programs read from the sheet and the global state.
    uint32_t ComputeStateHash(const ShaderKeywordSet& keywords, const PropertySheet* properties);
    // Normal pass: applies the state for the key with the material's sheet and returns the vertex
    // variant's channels. Grab pass: copies the frame for the current camera (none: nothing);
    // returns null.
    // `failure`, when given, tells whether the programs fell back to the error shader's.
    const ChannelMap* Apply(uint32_t key, const PropertySheet* properties,
                            PassState::SelectionFailure* failure = nullptr);

    PassState& GetState() { return m_State; }
    const PassState& GetState() const { return m_State; }
    Kind GetKind() const { return m_Kind; }
    int32_t GetLightMode() const { return m_LightMode; }
    bool HasSoftVegetation() const { return m_SoftVegetation; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    std::map<int32_t, int32_t>& GetTags() { return m_Tags; }
    const std::map<int32_t, int32_t>& GetTags() const { return m_Tags; }
    // The grab texture's property id; -1 for "_GrabTexture".
    int32_t GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(int32_t id) { m_GrabTextureName = id; }
    ShaderParameterNameSet& GetPropertyUsage() { return m_Usage; }

    // The light-mode value words and the render path of each mode.
    static const char* GetLightModeName(int32_t mode);
    static int GetLightModeRenderPath(int32_t mode);

private:
    ~Pass() = default;

    PassState m_State;
    int32_t m_LightMode = 0;
    std::string m_Name;
    Kind m_Kind;
    int m_RefCount = 1;
    bool m_SoftVegetation = false;
    std::map<int32_t, int32_t> m_Tags;
    int32_t m_GrabTextureName = -1;
    ShaderParameterNameSet m_Usage;
};

// Returns every grab texture to the temporary render-texture pool and forgets them (the end of a
// camera's render).
void ReleaseGrabTextures();
// Forgets the grab textures without releasing them (engine shut-down).
void ResetGrabTextures();
} // namespace Marliq
