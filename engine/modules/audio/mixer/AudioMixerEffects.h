// The mixer's own units, hosted through the effect plug-in host: the group and effect faders
// ("VUFader", "EmbeddedFader": a gain ramped over each block towards the target, with an optional
// level meter and suspend hold counter), "Send" (adds the input, ramped to the wet level, into a
// side-chain buffer), "Receive" (adds its side-chain buffer to the input) and "Duck Volume" (a
// compressor whose detector listens to a mix of its input and its side-chain buffer). The process
// functions run on the kit's mixer thread and allocate nothing; the states are single 32-bit
// fields the main thread writes without locks.
#pragma once

#include <cstdint>

namespace FMOD
{
class DSP;
class DSPConnection;
class System;
}
struct AudioEffectState;

struct MixerFaderState
{
    enum : int32_t
    {
        kApplyGain = 1 << 0,
        kMeasureLevel = 1 << 2,
    };
    float targetGain = 0.0f;
    float currentGain = 0.0f;
    float detectorCoefficient = 0.0f;
    float measuredLevel = 0.0f;
    int32_t flags = 0;
    // Samples still to wait before the mixer may suspend; -1 while suspended.
    int32_t holdCounter = 0;
};

// The run-time state of one effect of a mixer: its unit (null when it could not be made), the wet
// connection (from the unit to the next unit) and the dry connection (around the unit, from its
// input to the next unit), both null unless the effect has a wet level, its linear wet level, the
// level a send reached at the end of its last block, and its side-chain buffer (its own for "Duck
// Volume", "Receive" and side-chain plug-ins; a send's target's).
struct MixerEffectState
{
    FMOD::DSP* unit = nullptr;
    FMOD::DSPConnection* wetConnection = nullptr;
    FMOD::DSPConnection* dryConnection = nullptr;
    float wetLevel = 0.0f;
    float sendRamp = 0.0f;
    float* sideChainBuffer = nullptr;
};

struct DuckVolumeState
{
    enum
    {
        kThreshold,
        kRatio,
        kAttackTime,
        kReleaseTime,
        kMakeupGain,
        kKnee,
        kSidechainMix,
        kParameterCount
    };
    float envelope = 0.0f;
    float currentGain = 0.0f;
    float parameters[kParameterCount] = {};
};

namespace MixerEffects
{
int32_t ProcessFader(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t inChannels,
                     int32_t outChannels);
int32_t ProcessSend(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t inChannels,
                    int32_t outChannels);
int32_t ProcessReceive(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t inChannels,
                       int32_t outChannels);
int32_t DuckVolumeCreate(AudioEffectState* state);
int32_t DuckVolumeRelease(AudioEffectState* state);
int32_t DuckVolumeSetParameter(AudioEffectState* state, int32_t index, float value);
int32_t ProcessDuckVolume(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t inChannels,
                          int32_t outChannels);
// The detector level and the gain, in dB.
void DuckVolumeGetLevels(AudioEffectState* state, float* levels);

// Units through the plug-in host; null when the kit refuses. `name` is "VUFader" or
// "EmbeddedFader" for a fader.
FMOD::DSP* CreateFader(FMOD::System* system, const char* name, MixerFaderState* fader);
FMOD::DSP* CreateSend(FMOD::System* system, MixerEffectState* effect, float* sideChainBuffer);
FMOD::DSP* CreateReceive(FMOD::System* system, MixerEffectState* effect, float* sideChainBuffer);
FMOD::DSP* CreateDuckVolume(FMOD::System* system, float* sideChainBuffer);
} // namespace MixerEffects
