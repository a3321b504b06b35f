/*
 * Builds a mixer's FMOD graph in one pass and then keeps it in step with the mixer's values.
 * CreateAudioMixerRuntime makes the channel groups, hands out side-chain buffers, creates the
 * effect units and faders, wires wet and dry paths, and ends with a first update. After that,
 * UpdateAudioMixerRuntime steps the values, pushes the changed ones to faders, groups and units,
 * and decides whether the mixer sleeps. Mute, solo and bypass have their own entry points, which
 * read the constant afresh. The units are given pointers into the runtime's vectors, so these keep
 * their size until DestroyAudioMixerRuntime has released the units.
 */
#include "engine/modules/audio/mixer/AudioMixerRuntime.h"

#include "engine/modules/audio/AudioKitCheck.h"
#include "engine/modules/audio/AudioPluginHost.h"
#include "engine/core/Logging/LogAssert.h"
#include "platform/kits/audio/AudioKit.h"

#include <cstring>
#include <string>

namespace
{
constexpr const char* kRuntimePath = "Runtime/Audio/mixer/audiomixerruntime";

// Prints a failing kit call and lets the work go on.
bool Check(FMOD_RESULT result, int line)
{
    if (result == FMOD_OK)
        return true;
    printf_console("FMOD error in %s line %d: code=%s (%d)\n", kRuntimePath, line, AudioKitErrorText(result),
                   int(result));
    return false;
}
// Yields a bool, so a call can stand inside a condition, and __LINE__ gives the line of the call
// rather than a line in Check.
#define MIXER_CHECK(call) Check((call), __LINE__)

void ReportError(const std::string& message)
{
    ReportEngineMessage(message.c_str(), 0, "", 0, kLogError);
}

// Ducks (-5) and receives (-4) own a buffer, as do plug-ins with bit 0 of their flags set. A send
// (-3) gets false here because it borrows its target's buffer. The definition may be null, which
// counts as no buffer.
bool OwnsSideChainBuffer(const EffectConstant& effect, AudioPluginDefinition* definition)
{
    if (effect.type == -5 || effect.type == -4)
        return true;
    return definition != nullptr && (definition->GetDefinition().flags & 1) != 0;
}

// Plug-in effects are numbered from 1000, so type 1003 takes entry 3 of the name buffer. The name
// is handed back even when no definition matches, which lets the caller put it into its error
// message.
AudioPluginDefinition* FindPluginDefinition(const AudioMixerConstant& constant, const EffectConstant& effect,
                                            const char** name)
{
    *name = MixerBufferName(constant.pluginEffectNameBuffer.Get(), constant.pluginEffectNameBufferSize,
                            uint32_t(effect.type - 1000));
    if (*name == nullptr)
        return nullptr;
    int count = 0;
    AudioPluginDefinition** definitions = RefreshAudioPluginDefinitions(&count);
    // The length test comes first because strncmp stops at the size of the name field: a longer
    // name that merely begins with the same characters would otherwise match a field filled to its
    // end.
    for (int i = 0; i < count; ++i)
        if (definitions[i] != nullptr && std::strlen(*name) < sizeof(definitions[i]->GetDefinition().name) &&
            std::strncmp(definitions[i]->GetDefinition().name, *name, sizeof(definitions[i]->GetDefinition().name)) == 0)
            return definitions[i];
    return nullptr;
}

std::string PluginNotFound(const char* name)
{
    return std::string("Audio effect ") + name +
           " could not be found. Check that the project contains the correct native audio plugin libraries and "
           "that the importer settings are set up correctly.";
}

// The effect's input reaches the next unit both through the effect (wet) and around it (dry), for
// every effect with a unit and a wet level except ducks, receives and sends.
void WireWetAndDryPaths(const AudioMixerConstant& constant, AudioMixerRuntime& runtime)
{
    // Must run once the units and faders are in their groups, since getInput and getOutput read
    // the neighbours in the finished chain. A unit added later would sit between nodes that are
    // already joined by a dry connection.
    for (uint32_t j = 0; j < constant.effectCount; ++j)
    {
        const EffectConstant& effect = constant.effects[j];
        MixerEffectState& state = runtime.effectStates[j];
        state.wetConnection = nullptr;
        state.dryConnection = nullptr;
        // A unit starts at full wet level, which also holds for the types skipped below. A missing
        // unit gets 0.
        state.wetLevel = state.unit != nullptr ? 1.0f : 0.0f;
        if (state.unit == nullptr || effect.wetMixLevelIndex == kMixerNoIndex ||
            (effect.type >= -5 && effect.type <= -3))
            continue;
        FMOD::DSP* input = nullptr;
        FMOD::DSP* output = nullptr;
        FMOD::DSPConnection* wet = nullptr;
        FMOD::DSPConnection* dry = nullptr;
        // The output gets the effect's own input as a second input, and that is the dry path. If
        // one of the three calls fails, both connections stay null and later updates leave the
        // mixes alone.
        if (!MIXER_CHECK(state.unit->getInput(0, &input, nullptr)) ||
            !MIXER_CHECK(state.unit->getOutput(0, &output, &wet)) || !MIXER_CHECK(output->addInput(input, &dry)))
            continue;
        state.wetConnection = wet;
        state.dryConnection = dry;
        // Until the first update sets the levels: all of it through the effect.
        MIXER_CHECK(dry->setMix(0.0f));
    }
}
} // namespace

AudioMixerRuntime* CreateAudioMixerRuntime(const AudioMixerConstant& constant, FMOD::System* system,
                                           int32_t startSnapshot, bool enableSuspend)
{
    if (system == nullptr || constant.snapshotCount == 0 || constant.groupCount == 0)
        return nullptr;
    auto* runtime = new AudioMixerRuntime();
    // Kept by pointer, not copied: the constant has to outlive the runtime.
    runtime->constant = &constant;
    const uint32_t groupCount = constant.groupCount;
    const uint32_t effectCount = constant.effectCount;
    // Sized once, here. Addresses of fader and effect states are passed to the unit factories
    // below, so growing these vectors later would leave the units with dangling pointers.
    runtime->groupFaderStates.assign(groupCount, MixerFaderState());
    runtime->effectFaderStates.assign(groupCount, MixerFaderState());
    runtime->groupChannelGroups.assign(groupCount, nullptr);
    runtime->groupFaderUnits.assign(groupCount, nullptr);
    runtime->effectStates.assign(effectCount, MixerEffectState());
    runtime->groupMuted.assign(groupCount, 0);

    if (MIXER_CHECK(system->createChannelGroup("MuteGroup", &runtime->muteGroup)))
        MIXER_CHECK(runtime->muteGroup->setMute(true));
    // These defaults stand in if the format query fails. A failing buffer size query gives length
    // 0 instead, which turns side-chain buffers off.
    int sampleRate = 48000, channels = 8;
    MIXER_CHECK(system->getSoftwareFormat(&sampleRate, nullptr, &channels, nullptr, nullptr, nullptr));
    runtime->sampleRate = sampleRate;
    unsigned int bufferLength = 0;
    int bufferCount = 0;
    if (!MIXER_CHECK(system->getDSPBufferSize(&bufferLength, &bufferCount)))
        bufferLength = 0;

    for (uint32_t i = 0; i < groupCount; ++i)
    {
        // Each group's own fader starts as the one that applies the volume; an embedded fader
        // effect takes the flag over further down.
        runtime->groupFaderStates[i].flags |= MixerFaderState::kApplyGain;
        const char* name = MixerBufferName(constant.groupNameBuffer.Get(), constant.groupNameBufferSize, i);
        MIXER_CHECK(system->createChannelGroup(name != nullptr ? name : "", &runtime->groupChannelGroups[i]));
    }
    if (runtime->muteGroup != nullptr && runtime->groupChannelGroups[0] != nullptr)
        MIXER_CHECK(runtime->muteGroup->addGroup(runtime->groupChannelGroups[0]));
    // Group 0 is the master and has no parent to look up. Parenting waits until the groups exist,
    // so a parent's index may lie on either side of its child's.
    for (uint32_t i = 1; i < groupCount; ++i)
    {
        FMOD::ChannelGroup* parent = runtime->groupChannelGroups[size_t(constant.groups[i].parentConstantIndex)];
        if (parent != nullptr && runtime->groupChannelGroups[i] != nullptr)
            MIXER_CHECK(parent->addGroup(runtime->groupChannelGroups[i]));
    }

    // Side-chain buffers, one per owning effect in order, never more than the constant counted.
    const size_t bufferFloats = size_t(bufferLength) * size_t(channels);
    // Allocated whole before pointers into it are given out. With 1024 samples and 8 channels a
    // buffer is 8192 floats, so two buffers take 16384 and the second starts at offset 8192.
    runtime->sideChainMemory.assign(size_t(constant.numSideChainBuffers) * bufferFloats, 0.0f);
    std::vector<AudioPluginDefinition*> definitions(effectCount, nullptr);
    std::vector<const char*> pluginNames(effectCount, nullptr);
    uint32_t nextBuffer = 0;
    // Buffers are assigned in a pass of their own, ahead of unit creation, because a send may
    // target an effect that comes later in the list and needs that effect's buffer pointer already
    // set.
    for (uint32_t j = 0; j < effectCount; ++j)
    {
        const EffectConstant& effect = constant.effects[j];
        if (effect.type >= 1000)
            definitions[j] = FindPluginDefinition(constant, effect, &pluginNames[j]);
        // An owner beyond the counted number, or one met while the buffer size is 0, keeps a null
        // buffer. Sends that target it are then left out as well.
        if (OwnsSideChainBuffer(effect, definitions[j]) && nextBuffer < constant.numSideChainBuffers &&
            bufferFloats != 0)
            runtime->effectStates[j].sideChainBuffer = runtime->sideChainMemory.data() + bufferFloats * nextBuffer++;
    }

    for (uint32_t j = 0; j < effectCount; ++j)
    {
        const EffectConstant& effect = constant.effects[j];
        MixerEffectState& state = runtime->effectStates[j];
        FMOD::ChannelGroup* group = runtime->groupChannelGroups[effect.groupConstantIndex];
        FMOD::DSP* unit = nullptr;
        int32_t kitType = effect.type;
        if (effect.type == -5)
            unit = MixerEffects::CreateDuckVolume(system, state.sideChainBuffer);
        else if (effect.type == -4)
            unit = MixerEffects::CreateReceive(system, &state, state.sideChainBuffer);
        else if (effect.type == -3)
        {
            if (effect.sendTargetEffectIndex == kMixerNoIndex ||
                runtime->effectStates[effect.sendTargetEffectIndex].sideChainBuffer == nullptr)
                continue; // a send without a target: no unit, no message
            // The send and its target share one block of memory, which is how sound crosses
            // between groups without a connection in the graph.
            state.sideChainBuffer = runtime->effectStates[effect.sendTargetEffectIndex].sideChainBuffer;
            unit = MixerEffects::CreateSend(system, &state, state.sideChainBuffer);
        }
        else if (effect.type == -2)
        {
            const uint32_t g = effect.groupConstantIndex;
            // Moves the gain from the group's fader to this one. Clearing the flag on the group's
            // state matters twice: the volume is not applied a second time, and the loop below
            // makes no VUFader for the group.
            unit = MixerEffects::CreateFader(system, "EmbeddedFader", &runtime->effectFaderStates[g]);
            runtime->effectFaderStates[g].flags |= MixerFaderState::kApplyGain;
            runtime->groupFaderStates[g].flags &= ~MixerFaderState::kApplyGain;
        }
        else if (effect.type >= 1000)
        {
            if (definitions[j] == nullptr)
            {
                ReportError(PluginNotFound(pluginNames[j] != nullptr ? pluginNames[j] : ""));
                continue;
            }
            unit = definitions[j]->CreateInstance(system, nullptr, state.sideChainBuffer, nullptr);
            if (unit == nullptr)
            {
                ReportError(PluginNotFound(definitions[j]->GetDefinition().name));
                continue;
            }
        }
        else
        {
            // Types from 0 to 999 go to the kit as they are. A negative type not handled above,
            // such as -1, is created as kit type 1.
            kitType = effect.type < 0 ? 1 : effect.type;
            if (!MIXER_CHECK(system->createDSPByType(FMOD_DSP_TYPE(kitType), &unit)) || unit == nullptr)
            {
                unit = nullptr;
                ReportError("Could not initialise internal audio effect");
            }
        }
        if (unit == nullptr)
        {
            // A failed kit creation also ends up here, so it logs two messages. The state's unit
            // stays null, and the later steps test for that and pass over the effect.
            ReportError("AudioMixer: Instantiation of DSP effect of type " +
                        std::to_string(effect.type < 0 ? 1 : kitType) +
                        " failed. The target platform does not seem to support it.\n");
            continue;
        }
        // Internal units join the graph bypassed and stay so until InitMixerValueState has run.
        if (effect.type < 0 && effect.type >= -5)
            MIXER_CHECK(unit->setBypass(true));
        state.unit = unit;
        // Index 0 is the head, processed last: each unit goes in after those added before it.
        if (group != nullptr)
            MIXER_CHECK(group->addDSP(unit, 0));
    }
    // Runs after the effects are in place, so that inserting at index 0 puts the fader behind them
    // and the group's volume acts on the processed sound.
    for (uint32_t i = 0; i < groupCount; ++i)
    {
        if ((runtime->groupFaderStates[i].flags & MixerFaderState::kApplyGain) == 0)
            continue;
        FMOD::DSP* fader = MixerEffects::CreateFader(system, "VUFader", &runtime->groupFaderStates[i]);
        runtime->groupFaderUnits[i] = fader;
        if (fader == nullptr)
            continue;
        MIXER_CHECK(fader->setBypass(true));
        if (runtime->groupChannelGroups[i] != nullptr)
            MIXER_CHECK(runtime->groupChannelGroups[i]->addDSP(fader, 0));
    }
    WireWetAndDryPaths(constant, *runtime);

    // The start snapshot's values have to exist before the bypasses are lifted and before the
    // first update reads them.
    InitMixerValueState(constant, startSnapshot, runtime->values);
    for (MixerEffectState& state : runtime->effectStates)
        if (state.unit != nullptr)
            MIXER_CHECK(state.unit->setBypass(false));
    for (FMOD::DSP* fader : runtime->groupFaderUnits)
        if (fader != nullptr)
            MIXER_CHECK(fader->setBypass(false));
    // Without this flag the suspend test in UpdateAudioMixerRuntime cannot pass, so the mixer does
    // not go to sleep by itself.
    if (enableSuspend)
        runtime->groupFaderStates[0].flags |= MixerFaderState::kMeasureLevel;
    // Built with nothing playing, a mixer that may suspend does so at once.
    UpdateAudioMixerRuntime(*runtime, 0.0f, 10000.0f);
    return runtime;
}

void DestroyAudioMixerRuntime(AudioMixerRuntime* runtime, FMOD::System* system)
{
    if (runtime == nullptr)
        return;
    // Units go before the groups that contain them, and the runtime is deleted last because the
    // units were given pointers to its states and side-chain memory.
    for (MixerEffectState& state : runtime->effectStates)
        if (state.unit != nullptr)
            MIXER_CHECK(state.unit->release());
    for (size_t i = 0; i < runtime->groupChannelGroups.size(); ++i)
    {
        if (runtime->groupFaderUnits[i] != nullptr)
            MIXER_CHECK(runtime->groupFaderUnits[i]->release());
        if (runtime->groupChannelGroups[i] != nullptr)
            MIXER_CHECK(runtime->groupChannelGroups[i]->release());
    }
    if (runtime->muteGroup != nullptr)
        MIXER_CHECK(runtime->muteGroup->release());
    if (system != nullptr)
        MIXER_CHECK(system->update());
    delete runtime;
}

FMOD::ChannelGroup* GetGroupChannelGroup(const AudioMixerRuntime& runtime, const GUID& groupID)
{
    // A negative index means the GUID is unknown. The mute flags start at 0 and change only in
    // ApplyMixerMuteAndSolo, so a caller has to ask again after that call to get the right group.
    const int32_t index = FindGroupIndex(*runtime.constant, groupID);
    if (index < 0)
        return nullptr;
    return runtime.groupMuted[size_t(index)] != 0 ? runtime.muteGroup : runtime.groupChannelGroups[size_t(index)];
}

void AttachMixerOutput(AudioMixerRuntime& runtime, FMOD::ChannelGroup* target)
{
    // With a null target the master group stays where it is, under the muted group if it was never
    // attached.
    if (target != nullptr && runtime.groupChannelGroups[0] != nullptr)
        MIXER_CHECK(target->addGroup(runtime.groupChannelGroups[0]));
}

// Recomputes the flags and marks plug-in units, but moves no channel: sources reach the mute group
// when GetGroupChannelGroup is next asked for their group.
void ApplyMixerMuteAndSolo(AudioMixerRuntime& runtime)
{
    const AudioMixerConstant& constant = *runtime.constant;
    runtime.groupMuted = ComputeMixerGroupMuted(constant);
    for (uint32_t j = 0; j < constant.effectCount; ++j)
    {
        const EffectConstant& effect = constant.effects[j];
        FMOD::DSP* unit = runtime.effectStates[j].unit;
        void* userData = nullptr;
        // Internal units are ruled out by type before their user data is read, since it need not
        // be an AudioEffectState. A unit with null user data is passed over too.
        if (effect.type < 0 || unit == nullptr || !MIXER_CHECK(unit->getUserData(&userData)) || userData == nullptr)
            continue;
        // Plug-in units carry their effect state; the host keeps this bit across its refreshes.
        auto* state = static_cast<AudioEffectState*>(userData);
        if (runtime.groupMuted[effect.groupConstantIndex] != 0)
            state->flags |= 4u;
        else
            state->flags &= ~4u;
    }
}

namespace
{
void ApplyBypass(AudioMixerRuntime& runtime, uint32_t j)
{
    const EffectConstant& effect = runtime.constant->effects[j];
    const MixerEffectState& state = runtime.effectStates[j];
    if (state.unit == nullptr)
        return;
    // For example, a kit effect in a bypassed group is switched off at any wet level, while a send
    // in that group at level 0.5 keeps running; it stops only at level 0. Ducks, receives and
    // embedded faders always come out as not bypassed.
    const bool off = state.wetLevel == 0.0f || runtime.constant->groups[effect.groupConstantIndex].bypassEffects ||
                     effect.bypass;
    const bool bypass = off && (effect.type >= 0 || (effect.type == -3 && state.wetLevel == 0.0f));
    // The current state is read first so that setBypass is called only on a real change.
    bool current = false;
    if (MIXER_CHECK(state.unit->getBypass(&current)) && current != bypass)
        MIXER_CHECK(state.unit->setBypass(bypass));
}
} // namespace

void ApplyEffectBypass(AudioMixerRuntime& runtime)
{
    for (uint32_t j = 0; j < runtime.constant->effectCount; ++j)
        ApplyBypass(runtime, j);
}

// Searches depth first and stops at the first playing channel. If a count cannot be read it stays
// 0, so that part of the tree counts as silent.
bool IsAnyChannelPlaying(FMOD::ChannelGroup* group)
{
    if (group == nullptr)
        return false;
    int channels = 0;
    MIXER_CHECK(group->getNumChannels(&channels));
    for (int i = 0; i < channels; ++i)
    {
        FMOD::Channel* channel = nullptr;
        bool playing = false;
        // A channel may end between the count and the look-up: a miss is no failure.
        if (group->getChannel(i, &channel) == FMOD_OK && channel != nullptr &&
            channel->isPlaying(&playing) == FMOD_OK && playing)
            return true;
    }
    int groups = 0;
    MIXER_CHECK(group->getNumGroups(&groups));
    for (int i = 0; i < groups; ++i)
    {
        FMOD::ChannelGroup* child = nullptr;
        if (MIXER_CHECK(group->getGroup(i, &child)) && IsAnyChannelPlaying(child))
            return true;
    }
    return false;
}

namespace
{
FMOD::DSP* MasterHead(const AudioMixerRuntime& runtime)
{
    FMOD::DSP* head = nullptr;
    if (!runtime.groupChannelGroups.empty() && runtime.groupChannelGroups[0] != nullptr)
        MIXER_CHECK(runtime.groupChannelGroups[0]->getDSPHead(&head));
    return head;
}
} // namespace

void SetMixerSuspended(AudioMixerRuntime& runtime, bool suspend)
{
    FMOD::DSP* head = MasterHead(runtime);
    if (head == nullptr)
        return;
    bool active = false;
    MIXER_CHECK(head->getActive(&active));
    // Only an already active mixer gets its hold refilled, with 48000 samples at 48 kHz. One that
    // is just waking keeps its old counter until the next call finds it active, so the state must
    // be read before setActive changes it.
    if (active && !suspend && !runtime.groupFaderStates.empty())
        runtime.groupFaderStates[0].holdCounter = runtime.sampleRate;
    MIXER_CHECK(head->setActive(!suspend));
}

bool IsMixerSuspended(const AudioMixerRuntime& runtime)
{
    FMOD::DSP* head = MasterHead(runtime);
    // Without a head unit the mixer counts as awake.
    bool active = true;
    if (head != nullptr)
        MIXER_CHECK(head->getActive(&active));
    return !active;
}

void UpdateAudioMixerRuntime(AudioMixerRuntime& runtime, float deltaTime, float suspendLevel)
{
    const AudioMixerConstant& constant = *runtime.constant;
    MixerValueState& values = runtime.values;
    // Has to come first: it brings the changed flags and current values up to date for the loops
    // below.
    UpdateMixerValues(constant, values, deltaTime);
    const std::vector<uint8_t>& changed = values.changed;
    const std::vector<float>& current = values.currentValues;
    for (uint32_t g = 0; g < constant.groupCount; ++g)
    {
        const GroupConstant& group = constant.groups[g];
        // The bound test also screens out indices that lie outside the value table.
        if (group.volumeIndex < changed.size() && changed[group.volumeIndex] != 0)
        {
            const float gain = DecibelToGain(current[group.volumeIndex]);
            // Both of the group's fader states are visited, but only the one holding kApplyGain
            // takes the gain, so the volume lands on whichever fader was chosen during the build.
            for (MixerFaderState* fader : {&runtime.groupFaderStates[g], &runtime.effectFaderStates[g]})
                if ((fader->flags & MixerFaderState::kApplyGain) != 0)
                    fader->targetGain = gain;
        }
        if (group.pitchIndex < changed.size() && changed[group.pitchIndex] != 0 &&
            runtime.groupChannelGroups[g] != nullptr)
            MIXER_CHECK(runtime.groupChannelGroups[g]->setPitch(current[group.pitchIndex]));
    }
    for (uint32_t j = 0; j < constant.effectCount; ++j)
    {
        const EffectConstant& effect = constant.effects[j];
        MixerEffectState& state = runtime.effectStates[j];
        if (state.unit == nullptr)
            continue;
        if (effect.wetMixLevelIndex < changed.size() && changed[effect.wetMixLevelIndex] != 0)
        {
            // At a level of 0.25 the wet connection gets 0.25 and the dry one 0.75. Effects
            // without connections, such as sends, only have the level stored in their state.
            state.wetLevel = DecibelToGain(current[effect.wetMixLevelIndex]);
            // The dry path carries what the effect leaves out, so that the two always sum to the
            // effect's input at a wet level of 0 or 1.
            if (state.wetConnection != nullptr)
                MIXER_CHECK(state.wetConnection->setMix(state.wetLevel));
            if (state.dryConnection != nullptr)
                MIXER_CHECK(state.dryConnection->setMix(1.0f - state.wetLevel));
            // Follows the new wet level because the bypass decision depends on it: reaching 0 can
            // switch the effect off and leaving 0 can switch it on again.
            ApplyBypass(runtime, j);
        }
        // The position k is the unit's parameter number and the entry is the value's index. If
        // entry 2 holds 17 and value 17 has changed, parameter 2 receives current[17].
        for (uint32_t k = 0; k < effect.parameterCount; ++k)
        {
            const uint32_t index = effect.parameterIndices[k];
            if (index < changed.size() && changed[index] != 0)
                MIXER_CHECK(state.unit->setParameter(int(k), current[index]));
        }
    }
    values.appliedValues = values.currentValues;

    if (runtime.groupChannelGroups.empty() || runtime.groupFaderStates.empty())
        return;
    if (IsAnyChannelPlaying(runtime.groupChannelGroups[0]))
    {
        // Called on each update while something plays, which keeps refilling the hold; the
        // countdown to sleep can therefore only run out after the last channel has ended.
        SetMixerSuspended(runtime, false);
        return;
    }
    MixerFaderState& master = runtime.groupFaderStates[0];
    if ((master.flags & MixerFaderState::kMeasureLevel) != 0 && suspendLevel > master.measuredLevel &&
        master.holdCounter == 0)
    {
        // The test above wants exactly 0, so while the counter stays at -1 a sleeping mixer is not
        // suspended again on every update.
        master.holdCounter = -1;
        SetMixerSuspended(runtime, true);
    }
}
