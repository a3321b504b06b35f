// `Nuvra::GraphicsSettings` (class 30 "GraphicsSettings", base GlobalGameManager): the project-wide
// choice of the shaders of the three deferred lighting passes, the shaders a build always contains
// and the shader variant collections warmed up when the graphics device starts. Shaders and
// collections are held as persistent pointers (instance IDs, 0 = none); nothing here resolves them.
// The stereo blit material (the side-by-side drawing of two eye textures) is set at run time and
// not saved.
//
// One instance, owned by the object registry: loaded from the player data with the other global
// managers and current in manager-context slot 6 (`GetGraphicsSettings`) until shutdown, when its
// manager-base cleanup clears the slot. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/GlobalGameManager.h"

#include <cstdint>

class Shader;
class Transfer;

namespace Nuvra
{
class Material;
class Texture;

// The shader of one built-in lighting pass. `m_Mode` is stored and reset only: the shader
// reference alone decides what a render loop uses.
struct BuiltinShaderSettings
{
    int32_t m_Mode = 1;
    // Instance ID of a Shader; 0 = no shader.
    int32_t m_Shader = 0;

    // "m_Mode" "int", then "m_Shader" "PPtr<Shader>", in every transfer kind.
    void TransferFields(Transfer& transfer);
};

class GraphicsSettings : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 30;
    static constexpr int32_t kClassVersion = 4;

    // Modes 1, shaders null, both arrays empty.
    GraphicsSettings(MemLabel label, ObjectCreationMode mode);
    ~GraphicsSettings() override;

    // Nothing to do after loading.
    void OnAfterLoad(int mode) override;
    // The editor reset: the three modes back to 1; shaders and arrays are left alone.
    void SmartReset() override;
    int32_t GetClassID() const override { return kClassID; }
    // Class version 4: "m_Deferred", "m_DeferredReflections", "m_LegacyDeferred"
    // ("BuiltinShaderSettings"), "m_AlwaysIncludedShaders" ("vector" of "PPtr<Shader>"),
    // "m_PreloadedShaders" ("vector" of "PPtr<ShaderVariantCollection>"); all meta flags 0.
    // A remap visits the three shaders, then every element of both arrays.
    void TransferFields(Transfer& transfer) override;

    BuiltinShaderSettings& GetDeferred() { return m_Deferred; }
    BuiltinShaderSettings& GetDeferredReflections() { return m_DeferredReflections; }
    BuiltinShaderSettings& GetLegacyDeferred() { return m_LegacyDeferred; }
    const BuiltinShaderSettings& GetDeferred() const { return m_Deferred; }
    const BuiltinShaderSettings& GetDeferredReflections() const { return m_DeferredReflections; }
    const BuiltinShaderSettings& GetLegacyDeferred() const { return m_LegacyDeferred; }
    // Instance IDs of Shader objects.
    DynamicArray<int32_t>& GetAlwaysIncludedShaders() { return m_AlwaysIncludedShaders; }
    const DynamicArray<int32_t>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    // Instance IDs of ShaderVariantCollection objects, in warm-up order.
    DynamicArray<int32_t>& GetPreloadedShaders() { return m_PreloadedShaders; }
    const DynamicArray<int32_t>& GetPreloadedShaders() const { return m_PreloadedShaders; }

    // Prewarms every collection of `m_PreloadedShaders` that resolves (live, else loaded), in
    // list order; the others are skipped without a message.
    void WarmUpPreloadedShaders();

    // Instance ID of the material that draws eye textures side by side; 0 = none.
    void SetStereoBlitMaterial(int32_t material) { m_StereoBlitMaterial = material; }
    // Null when none is set or the material is gone.
    Material* GetStereoBlitMaterial() const;
    // Draws the two eye textures side by side into the current target with the stereo blit
    // material: the left eye over the left half, the right eye over the right half, one quad per
    // pass, "_MainTex" (when the material has it) set to the eye's texture for its quads and
    // cleared after each eye. The device's matrices are as before
    // afterwards. False, and nothing drawn, without the material or a graphics device.
    bool StereoMirrorBlit(Texture* leftEye, Texture* rightEye);

    // Registers GlobalGameManager first when needed.
    static void RegisterClassRecord();
    // The class hooks: initialisation creates the render manager, clean-up destroys it.
    static void InitializeClass();
    static void CleanupClass();

private:
    BuiltinShaderSettings m_Deferred;
    BuiltinShaderSettings m_DeferredReflections;
    BuiltinShaderSettings m_LegacyDeferred;
    DynamicArray<int32_t> m_AlwaysIncludedShaders;
    DynamicArray<int32_t> m_PreloadedShaders;
    int32_t m_StereoBlitMaterial = 0;
};

// The manager of manager-context slot 6 (must be loaded).
GraphicsSettings& GetGraphicsSettings();
// The same slot read raw: null before the global managers are loaded.
GraphicsSettings* GetGraphicsSettingsPtr();
} // namespace Nuvra
