/*
 * Stores the installed audio interface without owning it; null until set.
 */
#include "engine/core/Interfaces/IAudio.h"

namespace
{
IAudio* gAudio = nullptr;
}

IAudio* GetIAudio()
{
    return gAudio;
}

void SetIAudio(IAudio* audio)
{
    gAudio = audio;
}
