#include "game/data/records/TextPairsRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

void TextIntsRecord::Reset()
{
    text = System::String::GetEmpty();
    intA = 0;
    intB = 0;
    intC = 0;
}

void TextIntsRecord::RegisterClass(Runtime::ClassBuilder<TextIntsRecord>& builder)
{
    RECORD_FIELD(builder, TextIntsRecord, text);
    RECORD_FIELD(builder, TextIntsRecord, intA);
    RECORD_FIELD(builder, TextIntsRecord, intB);
    RECORD_FIELD(builder, TextIntsRecord, intC);
}

void TextPairsRecord::Init(int32_t)
{
    *this = TextPairsRecord{};
    text = System::String::GetEmpty();
    pairs = System::ArrayOf<WordPairItem>::New(kPairCount);
}

void TextPairsRecord::Reset()
{
    text = System::String::GetEmpty();
    wordA = 0;
    wordB = 0;
    wordC = 0;
    intA = 0;
    for (WordPairItem& pair : *Runtime::Ref<System::ArrayOf<WordPairItem>>(pairs))
        pair.Clear();
}

void TextPairsRecord::SetPairs(System::ArrayOf<WordPairItem>* source)
{
    const Runtime::Ref<System::ArrayOf<WordPairItem>> from(source);
    const Runtime::Ref<System::ArrayOf<WordPairItem>> to(pairs);
    for (int32_t i = 0; i < to->GetLength(); ++i)
    {
        to->At(i).wordA = from->At(i).wordA;
        to->At(i).wordB = from->At(i).wordB;
    }
}

void TextPairsRecord::RegisterClass(Runtime::ClassBuilder<TextPairsRecord>& builder)
{
    RECORD_FIELD(builder, TextPairsRecord, text);
    RECORD_FIELD(builder, TextPairsRecord, wordA);
    RECORD_FIELD(builder, TextPairsRecord, wordB);
    RECORD_FIELD(builder, TextPairsRecord, wordC);
    RECORD_FIELD(builder, TextPairsRecord, intA);
    RECORD_FIELD_LENGTH(builder, TextPairsRecord, pairs, kPairCount);
}
