/*
 * Wraps effect definitions as FMOD DSP units and keeps the list of definitions offered by native
 * plug-ins. Create copies a definition into a reference-counted description; CreateInstance then
 * makes a unit whose AudioEffectState travels as the unit's user data, and the Host callbacks
 * fetch that state to call the definition. Tracked states sit in a circular list around a
 * sentinel, which lets Destroy release units that are still alive. The reference count and the
 * list links are plain fields without locks, so creating, releasing and destroying must stay on
 * one thread, while Read runs on the mixer thread.
 */
#include "engine/modules/audio/AudioPluginHost.h"

#include "engine/modules/audio/AudioManager.h"
#include "engine/gfx/device/NativePluginRecord.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Everything the units of one definition share. The kit structures point into the vectors and
// strings held here, so the description has to outlive each unit made from it.
struct PluginDSPDescription
{
    FMOD_DSP_DESCRIPTION kit{};
    AudioEffectDefinition definition{};
    std::vector<AudioEffectParameterDefinition> parameters;
    std::vector<FMOD_DSP_PARAMETERDESC> kitParameters;
    std::vector<std::string> texts;
    // Starts at 1 for the AudioPluginDefinition that owns it, and each state adds one. With two
    // live units the count is 3, and the last holder to let go deletes the description, even after
    // the definition itself is gone.
    int refCount = 1;

    void Retain() { ++refCount; }
    void Release()
    {
        if (--refCount == 0)
            delete this;
    }
};

namespace
{
constexpr FMOD_RESULT kPluginError = 80;

std::vector<AudioPluginDefinition*>& PluginDefinitions()
{
    static std::vector<AudioPluginDefinition*> definitions;
    return definitions;
}

// Gets the state back from the unit's user data. A unit whose user data was cleared by HostRelease
// yields FMOD_ERR_INVALID_HANDLE, so a late callback stops before touching a freed state.
FMOD_RESULT StateOf(FMOD_DSP_STATE* dspState, AudioEffectState*& state)
{
    void* userData = nullptr;
    const FMOD_RESULT result = dspState->instance->getUserData(&userData);
    if (result != FMOD_OK)
        return result;
    state = static_cast<AudioEffectState*>(userData);
    return state != nullptr ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

// Copies the host record into the state. Only flag bits 0 and 1 are replaced: flags 9 with host
// bits 2 become 10, so the side-chain bit 8 survives. The relaxed loads avoid torn values but do
// not make the four fields one consistent snapshot.
void Refresh(AudioEffectState* state)
{
    const AudioSystemInformation& info = GetAudioSystemInformation();
    state->flags = (state->flags & ~3u) | (__atomic_load_n(&info.flags, __ATOMIC_RELAXED) & 3u);
    state->currentDSPTick = __atomic_load_n(&info.dspTick, __ATOMIC_RELAXED);
    state->sampleRate = uint32_t(__atomic_load_n(&info.sampleRate, __ATOMIC_RELAXED));
    state->dspBufferSize = uint32_t(__atomic_load_n(&info.dspBufferSize, __ATOMIC_RELAXED));
}

FMOD_RESULT Result(int32_t definitionResult)
{
    return definitionResult == 0 ? FMOD_OK : kPluginError;
}

// Leaves the state linked to itself, so unlinking it again is harmless. A state that was never
// tracked is also a ring of one and needs no special case.
void Unlink(AudioEffectState* state)
{
    state->ringPrevious->ringNext = state->ringNext;
    state->ringNext->ringPrevious = state->ringPrevious;
    state->ringPrevious = state->ringNext = state;
}

void IdentityInto(float* m)
{
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix.
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

FMOD_RESULT HostCreate(FMOD_DSP_STATE* dspState)
{
    // The state rides in the description's user data while the unit is made.
    AudioEffectState* state = static_cast<AudioEffectState*>(dspState->plugindata);
    if (state == nullptr)
        return FMOD_ERR_INVALID_HANDLE;
    // The refresh and the spatializer block come before the definition's create callback, so that
    // it already sees the sample rate, buffer size and identity matrices.
    Refresh(state);
    const AudioEffectDefinition& definition = state->description->definition;
    if ((definition.flags & 2) != 0)
    {
        state->spatializerData = new AudioSpatializerData();
        std::memset(state->spatializerData, 0, sizeof(AudioSpatializerData));
        IdentityInto(state->spatializerData->listenerMatrix);
        IdentityInto(state->spatializerData->sourceMatrix);
    }
    const FMOD_RESULT result = definition.create != nullptr ? Result(definition.create(state)) : FMOD_OK;
    dspState->plugindata = state;
    return result;
}

FMOD_RESULT HostRelease(FMOD_DSP_STATE* dspState)
{
    AudioEffectState* state = nullptr;
    const FMOD_RESULT found = StateOf(dspState, state);
    if (found != FMOD_OK)
        return found;
    // Clearing the user data first makes later callbacks on this unit fail in StateOf instead of
    // reaching the state being torn down.
    dspState->instance->setUserData(nullptr);
    const AudioEffectDefinition& definition = state->description->definition;
    // The definition's release runs while the spatializer block and the links are still intact,
    // since it receives the whole state.
    const FMOD_RESULT result = definition.release != nullptr ? Result(definition.release(state)) : FMOD_OK;
    delete state->spatializerData;
    Unlink(state);
    // May delete the description, and `definition` refers into it, so this must come after the
    // last use of either.
    state->description->Release();
    delete state;
    return result;
}

FMOD_RESULT HostReset(FMOD_DSP_STATE* dspState)
{
    AudioEffectState* state = nullptr;
    const FMOD_RESULT found = StateOf(dspState, state);
    if (found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = state->description->definition;
    return definition.reset != nullptr ? Result(definition.reset(state)) : FMOD_OK;
}

FMOD_RESULT HostSetPosition(FMOD_DSP_STATE* dspState, unsigned position)
{
    AudioEffectState* state = nullptr;
    const FMOD_RESULT found = StateOf(dspState, state);
    if (found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = state->description->definition;
    return definition.setPosition != nullptr ? Result(definition.setPosition(state, position)) : FMOD_OK;
}

FMOD_RESULT HostSetParameter(FMOD_DSP_STATE* dspState, int index, float value)
{
    AudioEffectState* state = nullptr;
    const FMOD_RESULT found = StateOf(dspState, state);
    if (found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = state->description->definition;
    return definition.setFloatParameter != nullptr ? Result(definition.setFloatParameter(state, index, value)) : FMOD_OK;
}

FMOD_RESULT HostGetParameter(FMOD_DSP_STATE* dspState, int index, float* value, char* text)
{
    AudioEffectState* state = nullptr;
    const FMOD_RESULT found = StateOf(dspState, state);
    if (found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = state->description->definition;
    return definition.getFloatParameter != nullptr ? Result(definition.getFloatParameter(state, index, value, text))
                                                   : FMOD_OK;
}
} // namespace

namespace AudioPluginHostCallbacks
{
// Runs one block through the definition and manages the side-chain buffer around it. The buffer
// must hold length * inChannels floats, because that many are cleared.
FMOD_RESULT Read(FMOD_DSP_STATE* dspState, float* in, float* out, unsigned length, int inChannels, int outChannels)
{
    AudioEffectState* state = nullptr;
    const FMOD_RESULT found = StateOf(dspState, state);
    if (found != FMOD_OK)
        return found;
    Refresh(state);
    const bool sideChain = state->sideChainBuffer != nullptr && (state->flags & 8) != 0;
    // True when the clock advanced by exactly one block since the previous call. With length 1024
    // and a previous tick of 4096, tick 5120 is consecutive and 8192 is a jump.
    const bool consecutive = state->currentDSPTick - state->previousDSPTick == length;
    const size_t sideChainFloats = size_t(length) * size_t(inChannels);
    // After a jump the buffer may hold input from an older block, so it is silenced before
    // processing. In the consecutive case it is processed first and cleared afterwards; just one
    // of the two clears runs per block.
    if (sideChain && !consecutive)
        std::memset(state->sideChainBuffer, 0, sideChainFloats * sizeof(float));
    const AudioEffectDefinition& definition = state->description->definition;
    const FMOD_RESULT result = definition.process != nullptr
                                   ? Result(definition.process(state, in, out, length, inChannels, outChannels))
                                   : FMOD_OK;
    if (sideChain && consecutive)
        std::memset(state->sideChainBuffer, 0, sideChainFloats * sizeof(float));
    state->previousDSPTick = state->currentDSPTick;
    return result;
}
} // namespace AudioPluginHostCallbacks

// Copies the definition and its parameter table, so the caller's structures need not stay alive.
// The callbacks are copied as pointers only, so the code behind them must remain loaded. With
// `trackInstances` false, Destroy cannot find the units and their owner has to release them.
AudioPluginDefinition* AudioPluginDefinition::Create(const AudioEffectDefinition& definition, bool trackInstances)
{
    AudioPluginDefinition* plugin = new AudioPluginDefinition();
    PluginDSPDescription* description = new PluginDSPDescription();
    description->definition = definition;
    // A null table counts as zero parameters whatever numParameters says, which keeps the copy
    // below from reading through null.
    const uint32_t count = definition.parameterDefinitions != nullptr ? definition.numParameters : 0;
    description->parameters.assign(definition.parameterDefinitions, definition.parameterDefinitions + count);
    description->definition.parameterDefinitions = description->parameters.data();
    description->definition.numParameters = count;
    description->kitParameters.resize(count);
    // Sized once before the loop: growing the vector later could move the strings and invalidate
    // the c_str pointers stored in the kit parameters.
    description->texts.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const AudioEffectParameterDefinition& parameter = description->parameters[i];
        FMOD_DSP_PARAMETERDESC& kit = description->kitParameters[i];
        kit.min = parameter.min;
        kit.max = parameter.max;
        kit.defaultval = parameter.defaultValue;
        std::memcpy(kit.name, parameter.name, sizeof kit.name);
        // The source name may fill its array without a terminator, so the last byte is forced to
        // zero, cutting a longer name.
        kit.name[sizeof kit.name - 1] = '\0';
        std::memcpy(kit.label, parameter.unit, sizeof kit.label);
        kit.label[sizeof kit.label - 1] = '\0';
        description->texts[i] = parameter.description != nullptr ? parameter.description : "";
        kit.description = description->texts[i].c_str();
    }
    FMOD_DSP_DESCRIPTION& kit = description->kit;
    std::memcpy(kit.name, definition.name, sizeof kit.name);
    kit.name[sizeof kit.name - 1] = '\0';
    kit.create = HostCreate;
    kit.release = HostRelease;
    kit.reset = HostReset;
    kit.read = AudioPluginHostCallbacks::Read;
    kit.setposition = HostSetPosition;
    kit.setparameter = HostSetParameter;
    kit.getparameter = HostGetParameter;
    kit.numparameters = int(count);
    kit.paramdesc = description->kitParameters.data();
    plugin->m_Description = description;
    if (trackInstances)
    {
        plugin->m_Ring = new AudioEffectState();
        std::memset(plugin->m_Ring, 0, sizeof(AudioEffectState));
        // A sentinel linked to itself is the empty ring; insertion and removal then need no null
        // checks.
        plugin->m_Ring->ringPrevious = plugin->m_Ring->ringNext = plugin->m_Ring;
    }
    return plugin;
}

void AudioPluginDefinition::Destroy()
{
    if (m_Ring != nullptr)
    {
        while (m_Ring->ringNext != m_Ring)
        {
            AudioEffectState* state = m_Ring->ringNext;
            FMOD::DSP* dsp = state->dsp;
            // A successful release normally runs HostRelease, which unlinks and deletes the state.
            // The test therefore compares only the pointer with the ring head and does not read
            // the state. If it is still at the head, it is unlinked here, so each pass removes one
            // entry and the loop ends.
            if (dsp == nullptr || dsp->release() != FMOD_OK || m_Ring->ringNext == state)
                Unlink(state); // not released through the kit: at least leave the ring
        }
        delete m_Ring;
        m_Ring = nullptr;
    }
    // Drops only this object's reference; untracked units that are still alive keep the
    // description. Clearing the pointer makes a second Destroy harmless, but GetDefinition and
    // CreateInstance must not be called afterwards.
    if (m_Description != nullptr)
        m_Description->Release();
    m_Description = nullptr;
}

const AudioEffectDefinition& AudioPluginDefinition::GetDefinition() const
{
    return m_Description->definition;
}

// Gives 0 when instances are not tracked, even if units exist.
int AudioPluginDefinition::GetInstanceCount() const
{
    int count = 0;
    if (m_Ring != nullptr)
        for (AudioEffectState* s = m_Ring->ringNext; s != m_Ring; s = s->ringNext)
            ++count;
    return count;
}

FMOD::DSP* AudioPluginDefinition::CreateInstance(FMOD::System* system, void* effectData, float* sideChainBuffer,
                                                 AudioSpatializerData** spatializerData)
{
    if (system == nullptr)
        return nullptr;
    AudioEffectState* state = new AudioEffectState();
    std::memset(state, 0, sizeof(AudioEffectState));
    // The size of the part shared with the callbacks, not of the whole struct, whose link and
    // description fields follow at offset 80.
    state->structSize = 80;
    state->effectData = effectData;
    state->sideChainBuffer = sideChainBuffer;
    state->description = m_Description;
    m_Description->Retain();
    state->hostInfo = &GetAudioSystemInformation();
    state->hostAPIVersion = 0x10300;
    // Definition bit 0 turns into state bit 8, which Read tests together with the buffer before
    // clearing it.
    if ((m_Description->definition.flags & 1) != 0)
        state->flags |= 8;
    if (m_Ring != nullptr)
    {
        // Inserts the state just before the sentinel, so the ring runs from the oldest unit to the
        // newest.
        state->ringNext = m_Ring;
        state->ringPrevious = m_Ring->ringPrevious;
        m_Ring->ringPrevious->ringNext = state;
        m_Ring->ringPrevious = state;
    }
    else
        state->ringPrevious = state->ringNext = state;
    // The kit description is shared by all units of the definition, so it carries this state only
    // during createDSP. Two creations at once would overwrite each other's state.
    m_Description->kit.userdata = state;
    FMOD::DSP* dsp = nullptr;
    const FMOD_RESULT result = system->createDSP(&m_Description->kit, &dsp);
    m_Description->kit.userdata = nullptr;
    if (result != FMOD_OK || dsp == nullptr)
    {
        // Undoes the steps above in full: the ring link, the spatializer block HostCreate may have
        // allocated, the description reference and the state.
        Unlink(state);
        delete state->spatializerData;
        m_Description->Release();
        delete state;
        return nullptr;
    }
    state->dsp = dsp;
    // Written only for a spatializer definition; otherwise the caller's variable keeps its old
    // value. The block belongs to the state and is freed with the unit.
    if (spatializerData != nullptr && state->spatializerData != nullptr)
        *spatializerData = state->spatializerData;
    return dsp;
}

// Marks the entries still offered, adds new ones, then destroys the rest. The returned array is
// the list's own storage, so it is valid only until the list next changes. With audio disabled the
// list is left as it is.
AudioPluginDefinition** RefreshAudioPluginDefinitions(int* count)
{
    *count = 0;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->m_DisableAudio)
        return nullptr;
    std::vector<AudioPluginDefinition*>& list = PluginDefinitions();
    // Reserving up front keeps the array at one address while it holds at most 1024 entries.
    if (list.capacity() < 1024)
        list.reserve(1024);
    for (AudioPluginDefinition* entry : list)
        entry->m_Seen = false;
    const int plugins = GetNativePluginCount();
    for (int p = 0; p < plugins; ++p)
    {
        void** definitions = nullptr;
        const int n = GetPluginAudioEffectDefinitions(p, &definitions);
        for (int d = 0; definitions != nullptr && d < n; ++d)
        {
            const AudioEffectDefinition* definition = static_cast<const AudioEffectDefinition*>(definitions[d]);
            if (definition == nullptr)
                continue;
            // Names are compared over at most 32 characters, the size of the field. A match keeps
            // the existing entry with its copied definition, so two plug-ins offering the same
            // name share the first one's entry.
            auto found = std::find_if(list.begin(), list.end(), [&](AudioPluginDefinition* entry) {
                return std::strncmp(entry->GetDefinition().name, definition->name, 32) == 0;
            });
            if (found != list.end())
                (*found)->m_Seen = true;
            else
            {
                AudioPluginDefinition* entry = AudioPluginDefinition::Create(*definition, true);
                entry->m_Seen = true;
                list.push_back(entry);
            }
        }
    }
    for (size_t i = 0; i < list.size();)
    {
        if (list[i]->m_Seen)
        {
            ++i;
            continue;
        }
        list[i]->Destroy();
        delete list[i];
        // The last entry fills the gap and `i` stays put so that it is checked too: removing B
        // from A, B, C moves C to index 1, which is examined next. The order of the list is not
        // preserved.
        list[i] = list.back();
        list.pop_back();
    }
    *count = int(list.size());
    return list.empty() ? nullptr : list.data();
}

void ClearAudioPluginDefinitions()
{
    for (AudioPluginDefinition* entry : PluginDefinitions())
    {
        // Deleting an entry does not release its units or its description, so Destroy has to come
        // first.
        entry->Destroy();
        delete entry;
    }
    PluginDefinitions().clear();
}
