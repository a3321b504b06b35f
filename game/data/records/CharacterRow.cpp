/*
 * Prepares a character row with its arrays allocated, reports the ids it refers to, and registers
 * all its fields. Init and RegisterClass take each array's length from the same constant, so the
 * two agree by construction. A row that never went through Init, such as the zero row for a
 * missing character, has null arrays and needs a null check before they are read.
 */
#include "game/data/records/CharacterRow.h"

#include "game/data/records/GameConst.h"
#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void CharacterRow::Init(int32_t)
{
    *this = CharacterRow{};
    // The whole-row assignment clears every pointer, so all seven arrays are made after it;
    // calling Init again on a filled row drops its old arrays for new ones.
    modelIds = System::ArrayOf<uint16_t>::New(GameConst::CharacterModelCount);
    values21 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthA);
    // values22, values24 and values26 share a length but each gets an array of its own, so writing
    // one leaves the others alone; changing CharacterListLengthB resizes all three.
    values22 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthB);
    values24 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthB);
    values26 = System::ArrayOf<uint16_t>::New(GameConst::CharacterListLengthB);
    values29 = System::ArrayOf<uint16_t>::New(kSetCount);
    values34 = System::ArrayOf<int32_t>::New(GameConst::CharacterIntListLength);
}

System::ArrayOf<uint32_t>* CharacterRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(4);
    ids->At(0) = value7;
    ids->At(1) = nameText;
    // value30 goes before descriptionText, the reverse of their order in the struct; code that
    // reads the result by index depends on this order.
    ids->At(2) = value30;
    ids->At(3) = descriptionText;
    return ids;
}

void CharacterRow::RegisterClass(Runtime::ClassBuilder<CharacterRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, CharacterRow, id);
    RECORD_FIELD(builder, CharacterRow, value2);
    RECORD_FIELD(builder, CharacterRow, colorIndex);
    RECORD_FIELD(builder, CharacterRow, value4);
    RECORD_FIELD(builder, CharacterRow, value5);
    RECORD_FIELD(builder, CharacterRow, value6);
    RECORD_FIELD(builder, CharacterRow, value7);
    RECORD_FIELD(builder, CharacterRow, nameText);
    RECORD_FIELD(builder, CharacterRow, grade);
    RECORD_FIELD(builder, CharacterRow, classKind);
    RECORD_FIELD(builder, CharacterRow, typeKind);
    RECORD_FIELD_LENGTH(builder, CharacterRow, modelIds, GameConst::CharacterModelCount);
    RECORD_FIELD(builder, CharacterRow, value13);
    RECORD_FIELD(builder, CharacterRow, actorParam);
    RECORD_FIELD(builder, CharacterRow, value15);
    // The five-value blocks are embedded records, not pointers, so they need no allocation in Init
    // and no length here.
    RECORD_FIELD(builder, CharacterRow, valuesA);
    RECORD_FIELD(builder, CharacterRow, valuesB);
    RECORD_FIELD(builder, CharacterRow, value18);
    RECORD_FIELD(builder, CharacterRow, iconNumber);
    RECORD_FIELD(builder, CharacterRow, linkedItemId);
    RECORD_FIELD_LENGTH(builder, CharacterRow, values21, GameConst::CharacterListLengthA);
    RECORD_FIELD_LENGTH(builder, CharacterRow, values22, GameConst::CharacterListLengthB);
    RECORD_FIELD(builder, CharacterRow, value23);
    RECORD_FIELD_LENGTH(builder, CharacterRow, values24, GameConst::CharacterListLengthB);
    RECORD_FIELD(builder, CharacterRow, value25);
    RECORD_FIELD_LENGTH(builder, CharacterRow, values26, GameConst::CharacterListLengthB);
    RECORD_FIELD(builder, CharacterRow, value27);
    RECORD_FIELD(builder, CharacterRow, descriptionText);
    RECORD_FIELD_LENGTH(builder, CharacterRow, values29, kSetCount);
    RECORD_FIELD(builder, CharacterRow, value30);
    RECORD_FIELD(builder, CharacterRow, valuesC);
    RECORD_FIELD(builder, CharacterRow, value32);
    RECORD_FIELD(builder, CharacterRow, value33);
    RECORD_FIELD_LENGTH(builder, CharacterRow, values34, GameConst::CharacterIntListLength);
    RECORD_FIELD(builder, CharacterRow, value35);
    RECORD_FIELD(builder, CharacterRow, flags);
}
