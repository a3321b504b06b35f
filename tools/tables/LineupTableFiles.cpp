#include "tools/tables/LineupTableFiles.h"

#include "tools/tables/TableFileWriter.h"

#include <bit>
#include <cstring>

namespace
{
static_assert(std::endian::native == std::endian::little, "lineup table rows are written as they lie in memory");

std::vector<uint8_t> FileOfRows(size_t count, const void* rows, size_t rowBytes)
{
    TableFileWriter writer(static_cast<int32_t>(count));
    std::vector<uint8_t> bytes(count * rowBytes);
    if (!bytes.empty())
        std::memcpy(bytes.data(), rows, bytes.size());
    writer.WriteRaw(bytes);
    return writer.GetBytes();
}
} // namespace

std::vector<uint8_t> LineupTableFile(const std::vector<BondRecord>& rows)
{
    return FileOfRows(rows.size(), rows.data(), sizeof(BondRecord));
}

std::vector<uint8_t> LineupTableFile(const std::vector<AssistEffectRecord>& rows)
{
    return FileOfRows(rows.size(), rows.data(), sizeof(AssistEffectRecord));
}

std::vector<uint8_t> LineupTableFile(const std::vector<HeroProfileRow>& rows)
{
    return FileOfRows(rows.size(), rows.data(), sizeof(HeroProfileRow));
}

std::vector<uint8_t> LineupTableFile(const std::vector<BondGateRow>& rows)
{
    return FileOfRows(rows.size(), rows.data(), sizeof(BondGateRow));
}

std::vector<uint8_t> LineupTableFile(const std::vector<BondNamedRow>& rows)
{
    return FileOfRows(rows.size(), rows.data(), sizeof(BondNamedRow));
}

std::vector<uint8_t> LineupTableFile(const std::vector<UpgradeLevelRow>& rows)
{
    return FileOfRows(rows.size(), rows.data(), sizeof(UpgradeLevelRow));
}

std::vector<uint8_t> LineupTableFile(const std::vector<EntryRecord>& rows)
{
    return FileOfRows(rows.size(), rows.data(), sizeof(EntryRecord));
}
