/*
 * Sets up item rows, lists the text ids a row refers to and describes its fields to the runtime.
 * Init gives a row the arrays that GetReferencedIds and the registered field lengths count on. A
 * row that is merely zeroed has null arrays, so it needs Init or filled arrays before its ids are
 * listed.
 */
#include "game/data/tables/ItemRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

void ItemRow::Init(int32_t)
{
    *this = ItemRow{};
    // The assignment above cleared the pointers, so each row gets arrays of its own. Two rows
    // fresh from Init therefore compare unequal, as operator== compares array references and not
    // their elements.
    refs = System::ArrayOf<ItemRefEntry>::New(kRefCount);
    bonuses = System::ArrayOf<AttributeBonusEntry>::New(kBonusCount);
    extraTexts = System::ArrayOf<uint32_t>::New(kExtraTextCount);
}

System::ArrayOf<uint32_t>* ItemRow::GetReferencedIds()
{
    const Runtime::Ref<System::ArrayOf<uint32_t>> extra(extraTexts);
    // Seven is the two leading texts, the three extra texts and the two single ones. Unset texts
    // stay in the list as 0, so a position always means the same field.
    auto* ids = System::ArrayOf<uint32_t>::New(7);
    ids->At(0) = nameText;
    ids->At(1) = descriptionText;
    ids->At(2) = extra->At(0);
    ids->At(3) = extra->At(1);
    ids->At(4) = extra->At(2);
    ids->At(5) = extraTextA;
    ids->At(6) = extraTextB;
    return ids;
}

void ItemRow::RegisterClass(Runtime::ClassBuilder<ItemRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ItemRow, id);
    RECORD_FIELD(builder, ItemRow, nameText);
    RECORD_FIELD(builder, ItemRow, descriptionText);
    RECORD_FIELD(builder, ItemRow, type);
    RECORD_FIELD(builder, ItemRow, grade);
    RECORD_FIELD(builder, ItemRow, value6);
    RECORD_FIELD(builder, ItemRow, value7);
    RECORD_FIELD(builder, ItemRow, value8);
    // The array fields are registered with the same constants Init sizes them by; change a count
    // in one place and both follow.
    RECORD_FIELD_LENGTH(builder, ItemRow, refs, kRefCount);
    RECORD_FIELD_LENGTH(builder, ItemRow, bonuses, kBonusCount);
    RECORD_FIELD(builder, ItemRow, bonus);
    RECORD_FIELD(builder, ItemRow, value12);
    RECORD_FIELD(builder, ItemRow, value13);
    RECORD_FIELD_LENGTH(builder, ItemRow, extraTexts, kExtraTextCount);
    RECORD_FIELD(builder, ItemRow, value15);
    RECORD_FIELD(builder, ItemRow, value16);
    RECORD_FIELD(builder, ItemRow, value17);
    RECORD_FIELD(builder, ItemRow, value18);
    RECORD_FIELD(builder, ItemRow, extraTextA);
    RECORD_FIELD(builder, ItemRow, extraTextB);
    RECORD_FIELD(builder, ItemRow, flags);
}
