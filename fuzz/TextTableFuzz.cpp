// Loads arbitrary bytes as a text table file, first as they are and then after inflating them
// as the compressed text table asset is inflated (at the table limit), and as the forbidden-word
// and player-level tables. A loader either returns every row or raises the class library's
// error; any crash, sanitizer report or other escape is a finding.
#include "game/data/GameDataClasses.h"
#include "game/data/TableParser.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
bool InitializeTextTableFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    return true;
}

void LoadAndTouchRows(System::ArrayOf<uint8_t>* bytes)
{
    try
    {
        System::ArrayOf<TextTable>* rows = TableParser::LoadTextTable(bytes);
        // Every row holds a text that converts to UTF-8, whatever its units.
        for (const TextTable& row : *rows)
            (void)System::String::ToUtf8(row.text);
    }
    catch (System::Exception*)
    {
    }
}

void LoadOtherTables(System::ArrayOf<uint8_t>* bytes)
{
    try
    {
        for (const ForbiddenWordRow& row : *TableParser::LoadDataTable41(bytes))
            (void)System::String::ToUtf8(row.word);
    }
    catch (System::Exception*)
    {
    }
    try
    {
        // Every row holds its full set of pairs.
        for (const PlayerLevelRow& row : *TableParser::LoadDataTable67(bytes))
        {
            if (row.pairs == nullptr || row.pairs->GetLength() != PlayerLevelRow::kPairCount)
                std::abort();
        }
    }
    catch (System::Exception*)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeTextTableFuzz();
    (void)initialized;
    if (size > (1u << 20))
        return 0;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    LoadAndTouchRows(bytes);
    LoadOtherTables(bytes);
    if (System::ArrayOf<uint8_t>* inflated = PacketCodec::Decompress(bytes, 0, bytes->GetLength()))
        LoadAndTouchRows(inflated);
    return 0;
}
