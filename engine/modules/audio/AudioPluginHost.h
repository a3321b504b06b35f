// The effect plug-in host: turns an `AudioEffectDefinition` (the engine's effect interface, a
// binary layout shared with native plug-ins) into audio-kit DSP units. `AudioPluginDefinition`
// holds the shared `PluginDSPDescription` of one definition and, for plug-in definitions, the ring
// of its live instances; `CreateInstance` makes a unit whose `AudioEffectState` the definition's
// callbacks receive. The kit's callbacks translate into the definition's: results other than 0
// become kit result 80, a missing callback counts as success. Side-chain targets get their
// side-chain buffer cleared after each block, or before it when the DSP clock jumped.
// Main thread, except the read callback (the kit's mixer thread).
#pragma once

#include "platform/kits/audio/AudioKit.h"

#include <cstddef>
#include <cstdint>

struct AudioEffectState;
struct AudioSystemInformation;

using AudioEffectCallback = int32_t (*)(AudioEffectState* state);
using AudioEffectProcessCallback = int32_t (*)(AudioEffectState* state, float* in, float* out, uint32_t length,
                                               int32_t inChannels, int32_t outChannels);
using AudioEffectPositionCallback = int32_t (*)(AudioEffectState* state, uint32_t position);
using AudioEffectSetFloatCallback = int32_t (*)(AudioEffectState* state, int32_t index, float value);
using AudioEffectGetFloatCallback = int32_t (*)(AudioEffectState* state, int32_t index, float* value, char* text);

struct AudioEffectParameterDefinition
{
    char name[16];
    char unit[16];
    const char* description;
    float min;
    float max;
    float defaultValue;
    uint8_t reserved[12];
};
static_assert(sizeof(AudioEffectParameterDefinition) == 64, "parameter definitions are 64 bytes");

struct AudioEffectDefinition
{
    uint32_t structSize;
    uint32_t paramStructSize;
    uint32_t apiVersion;
    uint32_t pluginVersion;
    uint32_t channels;
    uint32_t numParameters;
    uint64_t flags; // bit 0 side-chain target, bit 1 spatializer
    char name[32];
    AudioEffectCallback create;
    AudioEffectCallback release;
    AudioEffectCallback reset;
    AudioEffectProcessCallback process;
    AudioEffectPositionCallback setPosition;
    AudioEffectParameterDefinition* parameterDefinitions;
    AudioEffectSetFloatCallback setFloatParameter;
    AudioEffectGetFloatCallback getFloatParameter;
    void* reserved;
};
static_assert(sizeof(AudioEffectDefinition) == 136, "effect definitions are 136 bytes");

struct AudioSpatializerData
{
    float listenerMatrix[16];
    float sourceMatrix[16];
    float spatialBlend;
    float reverbZoneMix;
    float spread;
    float stereoPan;
    int32_t (*distanceAttenuation)(AudioEffectState* state, float distance, float attenuation, float* out);
};
static_assert(sizeof(AudioSpatializerData) == 152, "spatializer data is 152 bytes");

struct PluginDSPDescription;

struct AudioEffectState
{
    // ---- The 80 bytes the definition's callbacks see ----
    uint32_t structSize;
    uint32_t sampleRate;
    uint64_t currentDSPTick;
    uint64_t previousDSPTick;
    float* sideChainBuffer;
    void* effectData;
    uint32_t flags; // bits 0-1 from the host record, 4 muted, 8 side-chain target
    uint32_t padding;
    AudioSystemInformation* hostInfo;
    AudioSpatializerData* spatializerData;
    uint32_t dspBufferSize;
    uint32_t hostAPIVersion;
    uint8_t reserved[8];
    // ---- The host's own ----
    AudioEffectState* ringPrevious;
    AudioEffectState* ringNext;
    PluginDSPDescription* description;
    FMOD::DSP* dsp;
};
static_assert(offsetof(AudioEffectState, ringPrevious) == 80, "the shared part of the state is 80 bytes");

class AudioPluginDefinition
{
public:
    static AudioPluginDefinition* Create(const AudioEffectDefinition& definition, bool trackInstances);
    // Releases every tracked unit, then drops the description.
    void Destroy();
    // A unit of the definition, null when the kit refuses it. `spatializerData` (may be null)
    // receives the state's spatializer block.
    FMOD::DSP* CreateInstance(FMOD::System* system, void* effectData, float* sideChainBuffer,
                              AudioSpatializerData** spatializerData);
    const AudioEffectDefinition& GetDefinition() const;
    int GetInstanceCount() const;

    bool m_Seen = false;

private:
    PluginDSPDescription* m_Description = nullptr;
    AudioEffectState* m_Ring = nullptr; // the sentinel, when instances are tracked
};

// The kit-side callbacks of every hosted unit (exposed so tests can drive a unit's block).
namespace AudioPluginHostCallbacks
{
FMOD_RESULT Read(FMOD_DSP_STATE* dspState, float* in, float* out, unsigned length, int inChannels, int outChannels);
}

// The definitions of the registered native plug-ins, refreshed into the audio manager's list (by
// name; entries no plug-in offers any more are destroyed). Null and 0 while audio is disabled.
AudioPluginDefinition** RefreshAudioPluginDefinitions(int* count);
// Destroys and frees every entry of the audio manager's list.
void ClearAudioPluginDefinitions();
