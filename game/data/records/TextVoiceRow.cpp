/*
 * Registers the voice row's fields and offers its text id to code that gathers referenced ids.
 */
#include "game/data/records/TextVoiceRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

System::ArrayOf<uint32_t>* TextVoiceRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    // A textId of 0 is passed on too, so the array has length 1 for every row.
    ids->At(0) = textId;
    return ids;
}

void TextVoiceRow::RegisterClass(Runtime::ClassBuilder<TextVoiceRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, TextVoiceRow, textId);
    RECORD_FIELD(builder, TextVoiceRow, voiceId);
    RECORD_FIELD(builder, TextVoiceRow, altVoiceId);
}
