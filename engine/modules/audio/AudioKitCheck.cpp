/*
 * Turns a kit result code into readable text and logs each failure with its call site; FMOD_OK
 * returns before any string is built.
 */
#include "engine/modules/audio/AudioKitCheck.h"

#include "engine/core/Logging/LogAssert.h"

void ReportAudioKitError(FMOD_RESULT result, const char* file, int line, const char* callText)
{
    if (result == FMOD_OK)
        return;
    const std::string text = Format("%s(%d) : Error executing %s (%s)", file, line, callText, AudioKitErrorText(result));
    ReportEngineMessage(text.c_str(), 0, "", line, kLogError, 0);
}

const char* AudioKitErrorText(FMOD_RESULT result)
{
    return FMOD_ErrorString(result);
}
