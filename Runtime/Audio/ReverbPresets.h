// The reverb properties record the kit's reverbs take (20 four-byte fields) and the constant
// table of the 27 environment presets (0 off, 1 to 26 the environments; 27 means the owner's own
// values and has no row). Shared by the reverb filter and the reverb zones.
#pragma once

#include <cstdint>

struct ReverbProperties
{
    int32_t Instance;
    int32_t Environment;
    float EnvDiffusion;
    int32_t Room;
    int32_t RoomHF;
    int32_t RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int32_t Reflections;
    float ReflectionsDelay;
    int32_t Reverb;
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    uint32_t Flags;
};
static_assert(sizeof(ReverbProperties) == 80, "the kit's record is 80 bytes");

constexpr int kReverbPresetCount = 27;
constexpr int kReverbPresetUser = 27;

// The row of preset `index`, or null when `index` is not 0 to 26.
const ReverbProperties* GetReverbPreset(int index);
