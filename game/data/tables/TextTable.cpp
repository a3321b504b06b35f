/*
 * Blank row state: key 0 with the empty text object.
 */
#include "game/data/tables/TextTable.h"

#include "platform/runtime/System/String.h"

void TextTable::Init(int32_t)
{
    id = 0;
    text = System::String::GetEmpty();
}
