#include "tools/tables/CraftTableFiles.h"

#include "tools/tables/TableFileWriter.h"

#include <bit>
#include <cstring>

namespace
{
static_assert(std::endian::native == std::endian::little, "craft table rows are written as they lie in memory");

template <class Row>
std::vector<uint8_t> CraftFileOfRows(const std::vector<Row>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    std::vector<uint8_t> bytes(rows.size() * sizeof(Row));
    if (!bytes.empty())
        std::memcpy(bytes.data(), rows.data(), bytes.size());
    writer.WriteRaw(bytes);
    return writer.GetBytes();
}
} // namespace

std::vector<uint8_t> CraftTableFile(const std::vector<RecipeRow>& rows) { return CraftFileOfRows(rows); }

std::vector<uint8_t> CraftTableFile(const std::vector<PriceRow>& rows) { return CraftFileOfRows(rows); }
