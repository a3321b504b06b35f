/*
 * Lists the fields of an offer for its class builder; all are integers, so a zeroed record needs
 * no further setup.
 */
#include "game/data/records/OfferRecord.h"

#include "game/data/records/RecordConventions.h"

void OfferRecord::RegisterClass(Runtime::ClassBuilder<OfferRecord>& builder)
{
    RECORD_FIELD(builder, OfferRecord, id);
    RECORD_FIELD(builder, OfferRecord, value2);
    RECORD_FIELD(builder, OfferRecord, value3);
    // Registered as one packed number: 0x00030065 reads as item id 101 and count 3, and ItemCount
    // drops bits 24-31.
    RECORD_FIELD(builder, OfferRecord, item);
    RECORD_FIELD(builder, OfferRecord, value5);
    RECORD_FIELD(builder, OfferRecord, basePrice);
    RECORD_FIELD(builder, OfferRecord, price);
    RECORD_FIELD(builder, OfferRecord, value8);
    RECORD_FIELD(builder, OfferRecord, minValue);
    RECORD_FIELD(builder, OfferRecord, maxValue);
    RECORD_FIELD(builder, OfferRecord, doneKind);
    RECORD_FIELD(builder, OfferRecord, value12);
    RECORD_FIELD(builder, OfferRecord, doneId);
    RECORD_FIELD(builder, OfferRecord, doneValue);
}
