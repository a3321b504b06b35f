// The error-check form of the audio code's kit calls: a failing call is reported as an error
// "%s(%d) : Error executing %s (%s)" with the source path, the line, the call as written and the
// kit's error text, and execution goes on. `AUDIO_CHECK(file, call)` runs the call once and
// yields its result.
#pragma once

#include "platform/kits/audio/AudioKit.h"

// Reports a failed kit call (nothing for FMOD_OK).
void ReportAudioKitError(FMOD_RESULT result, const char* file, int line, const char* callText);
// The kit's text of a result code.
const char* AudioKitErrorText(FMOD_RESULT result);

#define AUDIO_CHECK(file, call)                                                                                       \
    ([&]() -> FMOD_RESULT {                                                                                           \
        const FMOD_RESULT audioCheckResult_ = (call);                                                                 \
        ReportAudioKitError(audioCheckResult_, file, __LINE__, #call);                                                \
        return audioCheckResult_;                                                                                     \
    }())
