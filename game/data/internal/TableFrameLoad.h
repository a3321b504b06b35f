// The body of TableFrame::Load, included by the sources that define loaders.
#pragma once

#include "game/data/internal/TableFrame.h"

template <class Row, class ReadRow>
System::ArrayOf<Row>* TableFrame::Load(System::ArrayOf<uint8_t>* bytes, int32_t minRowBytes, const char* message,
                                       ReadRow readRow)
{
    TableReader reader(bytes);
    // Comes before the array is made, so a count too large for the bytes left allocates nothing.
    const int32_t count = ReadRowCount(reader, minRowBytes);
    System::ArrayOf<Row>* rows = System::ArrayOf<Row>::New(count);
    for (int32_t i = 0; i < count; ++i)
        readRow(&reader, rows->At(i));
    // Only meaningful after the last row; a count of 0 followed by more bytes fails here too.
    CheckAtEnd(reader, message);
    return rows;
}
