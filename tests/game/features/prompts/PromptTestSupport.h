// Helpers of the prompt tests: shown texts as UTF-8 and the text rows the windows read.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "platform/runtime/System/String.h"

#include <initializer_list>
#include <string>
#include <utility>

inline std::string Shown(System::String* text)
{
    return text == nullptr ? "<null>" : System::String::ToUtf8(text);
}

inline void StorePromptTexts(std::initializer_list<std::pair<uint32_t, const char*>> texts)
{
    auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(texts.size()));
    int32_t i = 0;
    for (const auto& [id, text] : texts)
        rows->At(i++) = TextTable{id, System::String::NewUtf8(text)};
    DataMgr::get_Instance()->StoreTextTable(rows);
}
