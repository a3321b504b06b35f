/*
 * Answers which ids a catalog row refers to and which option flags it has set, and registers its
 * fields along with the IReferencedIdSource interface. Each flag method passes optionFlags and a
 * fixed position to HasRecordFlag, so the bit test itself lives in one place.
 */
#include "game/data/records/CatalogRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

System::ArrayOf<uint32_t>* CatalogRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(4);
    // Slot order is fixed and zeros are kept, so index 2 is value7 whatever the others hold.
    ids->At(0) = value3;
    ids->At(1) = value4;
    ids->At(2) = value7;
    ids->At(3) = value8;
    return ids;
}

bool CatalogRow::HasFlag1() const
{
    return HasRecordFlag(optionFlags, 1);
}

bool CatalogRow::HasFlag2() const
{
    return HasRecordFlag(optionFlags, 2);
}

// 4 is a flag position, not the mask value 4; no method tests position 3.
bool CatalogRow::HasFlag4() const
{
    return HasRecordFlag(optionFlags, 4);
}

bool CatalogRow::HasFlag5() const
{
    return HasRecordFlag(optionFlags, 5);
}

bool CatalogRow::HasFlag6() const
{
    return HasRecordFlag(optionFlags, 6);
}

bool CatalogRow::HasFlag7() const
{
    return HasRecordFlag(optionFlags, 7);
}

void CatalogRow::RegisterClass(Runtime::ClassBuilder<CatalogRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, CatalogRow, id);
    RECORD_FIELD(builder, CatalogRow, category);
    RECORD_FIELD(builder, CatalogRow, value3);
    RECORD_FIELD(builder, CatalogRow, value4);
    RECORD_FIELD(builder, CatalogRow, value5);
    RECORD_FIELD(builder, CatalogRow, value6);
    RECORD_FIELD(builder, CatalogRow, value7);
    RECORD_FIELD(builder, CatalogRow, value8);
    RECORD_FIELD(builder, CatalogRow, value9);
    RECORD_FIELD(builder, CatalogRow, optionFlags);
}
