#include "tools/tables/CraftTableFiles.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> CraftTableFile(const std::vector<RecipeRow>& rows) { return CountedRowFile(rows); }

std::vector<uint8_t> CraftTableFile(const std::vector<PriceRow>& rows) { return CountedRowFile(rows); }
