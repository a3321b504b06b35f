// AudioUtil: the game's one-line sound entry points for windows and managers. While
// suppressSounds is set (a loading sequence runs) PlaySound does nothing. Its instances do
// nothing; the members the game uses are static. Main thread.
// One of the game's miscellaneous services.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

class AudioUtil final : public CachedBehaviour
{
public:
    AudioUtil() {}

    static bool suppressSounds;

    // The audio manager's PlaySound in mode 0 at pitch 1.
    static void PlaySound(int32_t id);
    // The audio manager's PlayEntrySound at index 0, the id taken as 16-bit unsigned.
    static void PlayEntrySound(int32_t entryId);
    static void SetSoundMuted(bool muted);

    static void RegisterClass(Runtime::ClassBuilder<AudioUtil>& builder);
};
