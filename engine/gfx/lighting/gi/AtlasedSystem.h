// `AtlasedSystem`: a kit system that writes its outputs into its rectangle of the runtime
// manager's shared atlas textures instead of storage of its own. Preparing an output asks the
// manager for the texel address and pitch (and counts one more user of the atlas record);
// committing marks the atlas dirty (output 1 its own flag, the others the shared one); the
// destructor gives back one use per prepared output. Made by `HLRTManager`'s factory.
#pragma once

#include "platform/kits/gi/EnlightenUpdateManager.h"

struct GIAtlasTextures;

class AtlasedSystem : public Enlighten::CpuSystem
{
public:
    AtlasedSystem(Geo::GeoGuid guid, const Enlighten::SystemView& view) : CpuSystem(guid, view) {}
    ~AtlasedSystem() override;

    void* PrepareOutput(int index) override;
    void* GetOutputPointer(int index) const override;
    int32_t GetOutputPitch(int index) const override;
    void SetOutputUpdated(int index, bool value) override;
    void CommitOutputs() override;

    GIAtlasTextures* GetAtlas() const { return m_Atlas; }

private:
    GIAtlasTextures* m_Atlas = nullptr;
    void* m_Outputs[Enlighten::kSystemOutputCount] = {};
    int32_t m_Pitches[Enlighten::kSystemOutputCount] = {};
};
