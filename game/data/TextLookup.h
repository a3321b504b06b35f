// The text lookup of the data tables: the TextSource over the data manager's text and voice
// tables that TextUtil reads. RegisterGameDataClasses installs it. Main thread.
#pragma once

#include <cstdint>

class TextSource;

// The data manager's text source (one for the process).
TextSource* GetDataTextSource();

// The audio of the texts' voice clips: the play (the clip as a sound in mode 0 at pitch 1) and the
// stop of every playing sound of a clip. The audio manager sits above the data layer and installs
// both when its classes are registered; until then a voice is only remembered in TextUtil::voiceId
// and nothing plays or stops.
class TextVoiceAudio
{
public:
    using Hook = void (*)(int32_t clipId);
    static void Set(Hook play, Hook stop)
    {
        s_Play = play;
        s_Stop = stop;
    }
    static Hook GetPlay() { return s_Play; }
    static Hook GetStop() { return s_Stop; }

private:
    static inline Hook s_Play = nullptr;
    static inline Hook s_Stop = nullptr;
};
