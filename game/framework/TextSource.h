// TextSource: what TextUtil reads of the game's tables and services above the framework: the
// text table, the voice lines of texts and the forbidden-name table. The data layer installs
// its implementation at start-up (TextUtil::SetTextSource); until then every text is empty,
// nothing plays and no name is forbidden. Main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class TextSource
{
public:
    virtual ~TextSource() = default;

    // The table text of the id; false while the table is not loaded or is empty, or for an id
    // without a text.
    virtual bool TryGetText(uint32_t id, System::String*& text) = 0;
    // The table text of the id read through the table's indexer: KeyNotFoundException for an id
    // without a text; the empty text while the table is not loaded.
    virtual System::String* GetTableText(uint32_t id) = 0;
    // Plays the voice line of the text id, if any, and keeps its sound id in TextUtil::voiceId.
    virtual void PlayTextVoice(uint32_t id) = 0;
    // Stops a sound effect started earlier.
    virtual void StopSound(uint16_t soundId) = 0;
    // Rows of the forbidden-name table, numbered from 1.
    virtual int32_t GetForbiddenNameCount() = 0;
    // The word (null or empty for a missing row) and the flag byte of a row.
    virtual System::String* GetForbiddenName(int32_t row, uint8_t& flag) = 0;
};
