// The sound graph of one audio mixer, built from its constant: a kit channel group per mixer group
// (parented as the group tree is, the master group first under the muted "MuteGroup" until its
// output is attached), every group's effect units in constant order followed by its "VUFader"
// (unless an "EmbeddedFader" effect takes over the group's gain), the side-chain buffers of ducks,
// receives and side-chain plug-ins, and the value state through which snapshots and exposed
// parameters drive fader gains, effect wet levels and bypass, and effect parameters. Everything
// is allocated while it is built. Main thread; the units run on the kit's mixer thread.
#pragma once

#include "engine/modules/audio/mixer/AudioMixerConstant.h"
#include "engine/modules/audio/mixer/AudioMixerEffects.h"

#include <vector>

namespace FMOD
{
class ChannelGroup;
}

struct AudioMixerRuntime
{
    std::vector<FMOD::ChannelGroup*> groupChannelGroups;
    std::vector<FMOD::DSP*> groupFaderUnits;
    std::vector<MixerFaderState> effectFaderStates;
    std::vector<MixerFaderState> groupFaderStates;
    std::vector<MixerEffectState> effectStates;
    MixerValueState values;
    std::vector<uint8_t> groupMuted;
    FMOD::ChannelGroup* muteGroup = nullptr;
    std::vector<float> sideChainMemory;
    const AudioMixerConstant* constant = nullptr;
    // The output rate: one second of it is the hold before a mixer that went quiet may suspend.
    int32_t sampleRate = 48000;
};

// Null for a constant without snapshots or groups. Kit failures are printed and the build goes on.
AudioMixerRuntime* CreateAudioMixerRuntime(const AudioMixerConstant& constant, FMOD::System* system,
                                           int32_t startSnapshot, bool enableSuspend);
void DestroyAudioMixerRuntime(AudioMixerRuntime* runtime, FMOD::System* system);
// The group's channel group, the mute group while the group is muted, or null for an unknown GUID.
FMOD::ChannelGroup* GetGroupChannelGroup(const AudioMixerRuntime& runtime, const GUID& groupID);
// Parents the master group's channel group under `target`.
void AttachMixerOutput(AudioMixerRuntime& runtime, FMOD::ChannelGroup* target);
// Routes muted groups' sources to the mute group and marks the muted state of their plug-ins.
void ApplyMixerMuteAndSolo(AudioMixerRuntime& runtime);
// An effect is bypassed while (its wet level is 0, or its group or itself is bypassed) and it is a
// kit or plug-in effect, or a send whose level is 0. Internal units are never bypassed.
void ApplyEffectBypass(AudioMixerRuntime& runtime);
// One update: the values step (AudioMixerConstant.h), then every changed value pushed to the
// faders, channel groups and units; then the mixer stays awake while a channel plays anywhere
// under its master group, and suspends once the master's measured power has stayed under
// `suspendLevel` (a power ratio) past the hold.
void UpdateAudioMixerRuntime(AudioMixerRuntime& runtime, float deltaTime, float suspendLevel);
// True when a channel of the group, or of any group under it, is playing.
bool IsAnyChannelPlaying(FMOD::ChannelGroup* group);
// Suspends or wakes the mixer's whole unit tree through its master group's head unit; waking an
// awake mixer restarts the hold.
void SetMixerSuspended(AudioMixerRuntime& runtime, bool suspend);
bool IsMixerSuspended(const AudioMixerRuntime& runtime);
