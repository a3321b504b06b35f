// The reverb properties record the kit's reverbs take (20 four-byte fields) and the constant
// table of the 27 environment presets (0 off, 1 to 26 the environments; 27 means the owner's own
// values and has no row). Shared by the reverb filter and the reverb zones.
#pragma once

#include "platform/kits/audio/AudioKit.h"

// The kit's record, as the tables and the zones hold it.
using ReverbProperties = FMOD_REVERB_PROPERTIES;

constexpr int kReverbPresetCount = 27;
constexpr int kReverbPresetUser = 27;

// The row of preset `index`, or null when `index` is not 0 to 26.
const ReverbProperties* GetReverbPreset(int index);
