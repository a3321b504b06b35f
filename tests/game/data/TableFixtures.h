// Test helpers of the game data tests: managed byte arrays from plain bytes, text-table files
// written by the project's table writer, and the recorded sound plays.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/TableFileWriter.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline System::ArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

inline System::ArrayOf<uint8_t>* TextTableAsset(const std::vector<TextTableRow>& rows, bool compressed = true)
{
    return ManagedBytes(WriteTextTableFile(rows, compressed));
}

inline std::u16string Units(const System::String* text)
{
    return text == nullptr ? std::u16string(u"<null>") : std::u16string(text->GetChars(), text->GetLength());
}
