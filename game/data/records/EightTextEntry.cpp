/*
 * Describes four text entry types to the class builder and offers the eight separate texts of one
 * of them as an array, for code that wants to loop over them.
 */
#include "game/data/records/EightTextEntry.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

void TextPairEntry::RegisterClass(Runtime::ClassBuilder<TextPairEntry>& builder)
{
    RECORD_FIELD(builder, TextPairEntry, textA);
    RECORD_FIELD(builder, TextPairEntry, textB);
}

void DualTextEntry::RegisterClass(Runtime::ClassBuilder<DualTextEntry>& builder)
{
    RECORD_FIELD(builder, DualTextEntry, textA);
    RECORD_FIELD(builder, DualTextEntry, textB);
}

// Makes a new array on each call: text1 lands at index 0 and text8 at index 7. The strings
// themselves are shared, not copied, and a null text stays null in its slot, so positions never
// shift. Replacing an element of the result does not change the entry.
System::ArrayOf<System::String*>* EightTextEntry::ToTextArray() const
{
    auto* texts = System::ArrayOf<System::String*>::New(8);
    // Fixes the order of the texts. Its size has to match the 8 used for the allocation and the
    // loop.
    System::String* const all[] = {text1, text2, text3, text4, text5, text6, text7, text8};
    for (int32_t i = 0; i < 8; ++i)
        texts->At(i) = all[i];
    return texts;
}

void EightTextEntry::RegisterClass(Runtime::ClassBuilder<EightTextEntry>& builder)
{
    RECORD_FIELD(builder, EightTextEntry, id);
    RECORD_FIELD(builder, EightTextEntry, text1);
    RECORD_FIELD(builder, EightTextEntry, text2);
    RECORD_FIELD(builder, EightTextEntry, text3);
    RECORD_FIELD(builder, EightTextEntry, text4);
    RECORD_FIELD(builder, EightTextEntry, text5);
    RECORD_FIELD(builder, EightTextEntry, text6);
    RECORD_FIELD(builder, EightTextEntry, text7);
    RECORD_FIELD(builder, EightTextEntry, text8);
}

void TextValueEntry::RegisterClass(Runtime::ClassBuilder<TextValueEntry>& builder)
{
    RECORD_FIELD(builder, TextValueEntry, value);
    RECORD_FIELD(builder, TextValueEntry, byteA);
    RECORD_FIELD(builder, TextValueEntry, text);
}
