/*
 * Prepares a labelled value, fills it from a value, a text id and two words, and registers its
 * fields. SetLabel needs the array that Init allocates, and it reads byteB, so byteB has to be set
 * before the call.
 */
#include "game/data/records/LabelledValueEntry.h"

#include "game/data/records/RecordConventions.h"
#include "game/framework/TextUtil.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

void LabelledValueEntry::Init(int32_t)
{
    *this = LabelledValueEntry{};
    label = System::String::GetEmpty();
    values = System::ArrayOf<uint32_t>::New(kValueCount);
}

void LabelledValueEntry::SetLabel(IntDuoEntry valuePair, WordPairEntry wordPair)
{
    // Holds the array for the whole call, across the text lookup and the formatting.
    const Runtime::Ref<System::ArrayOf<uint32_t>> held(values);
    // Stored before formatting, which reads it back as argument 0. The cast keeps the bits, so -1
    // is stored and shown as 4294967295. With first = 250 and byteB = 3, argument 0 is 250 and
    // argument 1 is 3.
    held->At(1) = static_cast<uint32_t>(valuePair.first);
    System::String* text = TextUtil::GetText(static_cast<uint32_t>(valuePair.second));
    if (!System::String::IsNullOrEmpty(text))
        label = System::StringFormatter::Format(text, {Runtime::Box(held->At(1)), Runtime::Box(byteB)});
    wordB = wordPair.wordA;
    wordC = wordPair.wordB;
}

void LabelledValueEntry::RegisterClass(Runtime::ClassBuilder<LabelledValueEntry>& builder)
{
    RECORD_FIELD(builder, LabelledValueEntry, byteA);
    RECORD_FIELD(builder, LabelledValueEntry, byteB);
    RECORD_FIELD(builder, LabelledValueEntry, byteC);
    RECORD_FIELD(builder, LabelledValueEntry, wordA);
    RECORD_FIELD(builder, LabelledValueEntry, label);
    RECORD_FIELD(builder, LabelledValueEntry, wordB);
    RECORD_FIELD_LENGTH(builder, LabelledValueEntry, values, kValueCount);
    RECORD_FIELD(builder, LabelledValueEntry, wordC);
    RECORD_FIELD(builder, LabelledValueEntry, valueA);
}
