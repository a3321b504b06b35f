// Test support: a text source that answers every text id with a prefix and the id, or with a
// text set for that id. Main thread.
#pragma once

#include "game/framework/TextSource.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// Answers every text id with the prefix and the id ("t7" for prefix "t").
class EchoTextSource final : public TextSource
{
public:
    explicit EchoTextSource(std::string prefix) : m_Prefix(std::move(prefix)) {}
    // The id answers the text instead (a format with its placeholders, say).
    void Set(uint32_t id, std::string text) { m_Texts[id] = std::move(text); }
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        const auto set = m_Texts.find(id);
        text = System::String::NewUtf8(set != m_Texts.end() ? set->second.c_str() : (m_Prefix + std::to_string(id)).c_str());
        return true;
    }
    System::String* GetTableText(uint32_t id) override
    {
        System::String* text = nullptr;
        TryGetText(id, text);
        return text;
    }
    void PlayTextVoice(uint32_t) override {}
    void StopSound(uint16_t) override {}
    int32_t GetForbiddenNameCount() override { return 0; }
    System::String* GetForbiddenName(int32_t, uint8_t&) override { return nullptr; }

private:
    std::string m_Prefix;
    std::map<uint32_t, std::string> m_Texts;
};
