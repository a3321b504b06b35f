// TextUtil: the game's display texts. GetText turns a text id into the text to show (the text
// table's text with its placeholders expanded; the empty text, never null, for id 0, texts not
// loaded or an id without a text) and plays the voice line of the id through PlayTextVoice.
// ExpandPlaceholders fills placeholders "%code%" or "%code&parameter%" (an opening '%' directly
// followed by a numeric character) with values the placeholder resolver makes from the
// caller's arguments, and finally rewrites the escape "\n" (backslash, n) as a line break.
// GetText and PlayTextVoice read the data manager's tables and are defined beside it (the text
// lookup of the data tables). Static; main thread only (voiceId is not guarded).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Object;
class String;
}

class TextUtil
{
public:
    // The sound id of the voice line of the last text looked up; 0 when none.
    static inline uint16_t voiceId = 0;

    // Never null. args may be null or empty.
    static System::String* GetText(uint32_t id, System::ArrayOf<System::Object*>* args = nullptr);
    // Plays the voice clip of the text id when the voice table has one; else does nothing.
    static void PlayTextVoice(uint32_t id);

    // Scans from after start (-1: from the first character). A null text raises
    // NullReferenceException; the result is never null.
    static System::String* ExpandPlaceholders(System::String* text, System::ArrayOf<System::Object*>* args,
                                              int32_t start);
    // The index of the next '%' at or after position that a numeric character follows; -1 when
    // there is none.
    static int32_t FindPlaceholderStart(System::String* text, int32_t position);
    // The value of a placeholder (code, parameter) made from the arguments; false when the code
    // is not one the resolver knows. No codes are known yet: the network client's
    // placeholder values come with it.
    static bool ResolvePlaceholder(System::String*& value, int32_t code, int32_t parameter,
                                   System::ArrayOf<System::Object*>* args);
};
