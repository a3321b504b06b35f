/*
 * Turns a row of the arrival table into the form kept at run time and registers the fields of both
 * structs. The converting constructor drops the row's id, sends lengths through FromThousandths,
 * reduces the angle to whole degrees and copies the remaining fields unchanged.
 */
#include "game/data/records/ArrivalPoint.h"

#include "game/data/records/RecordConventions.h"
#include <algorithm>

void ArrivalPointRow::RegisterClass(Runtime::ClassBuilder<ArrivalPointRow>& builder)
{
    RECORD_FIELD(builder, ArrivalPointRow, id);
    RECORD_FIELD(builder, ArrivalPointRow, kind);
    RECORD_FIELD(builder, ArrivalPointRow, mapId);
    RECORD_FIELD(builder, ArrivalPointRow, offsetX);
    RECORD_FIELD(builder, ArrivalPointRow, offsetZ);
    RECORD_FIELD(builder, ArrivalPointRow, value6);
    RECORD_FIELD(builder, ArrivalPointRow, value7);
    RECORD_FIELD(builder, ArrivalPointRow, value8);
    RECORD_FIELD(builder, ArrivalPointRow, angle);
    RECORD_FIELD(builder, ArrivalPointRow, value10);
    RECORD_FIELD(builder, ArrivalPointRow, value11);
}

namespace
{
float FromThousandths(int32_t value)
{
    // An int32 fits a double exactly, while a float already loses odd values above 16,777,216, so
    // the narrowing comes last: 1500 gives 1.5.
    return static_cast<float>(static_cast<double>(value) / 1000.0);
}
} // namespace

// The numbers in the field names are places in each struct, so without the id they shift by one:
// row.value7 fills value6. An angle of 90500 gives 90 and 400000 gives 360; one above 2147483647
// reads as negative and gives 0.
ArrivalPoint::ArrivalPoint(const ArrivalPointRow& row)
    : kind(row.kind), mapId(row.mapId), offsetX(FromThousandths(row.offsetX)), offsetZ(FromThousandths(row.offsetZ)),
      value5(row.value6), value6(FromThousandths(row.value7)), value7(FromThousandths(row.value8)),
      angle(static_cast<uint16_t>(std::clamp(static_cast<int32_t>(row.angle) / 1000, 0, 360))), value9(row.value10),
      value10(row.value11)
{
}

void ArrivalPoint::RegisterClass(Runtime::ClassBuilder<ArrivalPoint>& builder)
{
    RECORD_FIELD(builder, ArrivalPoint, kind);
    RECORD_FIELD(builder, ArrivalPoint, mapId);
    RECORD_FIELD(builder, ArrivalPoint, offsetX);
    RECORD_FIELD(builder, ArrivalPoint, offsetZ);
    RECORD_FIELD(builder, ArrivalPoint, value5);
    RECORD_FIELD(builder, ArrivalPoint, value6);
    RECORD_FIELD(builder, ArrivalPoint, value7);
    RECORD_FIELD(builder, ArrivalPoint, angle);
    RECORD_FIELD(builder, ArrivalPoint, value9);
    RECORD_FIELD(builder, ArrivalPoint, value10);
}
