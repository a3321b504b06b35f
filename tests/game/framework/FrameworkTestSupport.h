// Test support of the framework's tests: a text source over a plain map of texts and forbidden
// names, and a tip recorder. Main thread.
#pragma once

#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Passes the length along, so a zero unit inside the text doesn't end it.
inline System::String* Text16(const std::u16string& units)
{
    return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
}

inline std::u16string Units(const System::String* text)
{
    return std::u16string(text->GetChars(), text->GetLength());
}

// Tests fill texts and forbidden directly and read voices and stopped, which keep the calls in
// order.
class MapTextSource final : public TextSource
{
public:
    std::map<uint32_t, std::u16string> texts;
    std::vector<std::pair<std::u16string, uint8_t>> forbidden;
    std::vector<uint32_t> voices;
    std::vector<uint16_t> stopped;

    // An unknown id returns false and leaves text untouched.
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        auto found = texts.find(id);
        if (found == texts.end())
            return false;
        text = Text16(found->second);
        return true;
    }
    // Unlike TryGetText, an unknown id throws here.
    System::String* GetTableText(uint32_t id) override
    {
        auto found = texts.find(id);
        if (found == texts.end())
            Runtime::ThrowKeyNotFound();
        return Text16(found->second);
    }
    void PlayTextVoice(uint32_t id) override { voices.push_back(id); }
    void StopSound(uint16_t soundId) override { stopped.push_back(soundId); }
    int32_t GetForbiddenNameCount() override { return static_cast<int32_t>(forbidden.size()); }
    // Rows count from 1: row 1 reads forbidden[0], and the last valid row equals the count. An
    // empty name comes back as null, with its flag still set.
    System::String* GetForbiddenName(int32_t row, uint8_t& flag) override
    {
        flag = forbidden[row - 1].second;
        return forbidden[row - 1].first.empty() ? nullptr : Text16(forbidden[row - 1].first);
    }
};

// Installs a fresh map source and a tip recorder for the life of the fixture object.
class InstalledTexts
{
public:
    // The tip list is static because the handler is a plain function without an object. It
    // outlives each fixture, so it's cleared before the handler goes in.
    InstalledTexts()
    {
        TextUtil::SetTextSource(&source);
        s_Tips.clear();
        TextUtil::SetTipHandler(&RecordTip);
    }
    // Takes the source out before the member is destroyed, so TextUtil isn't left with a dangling
    // pointer. It also drops a value resolver that a test may have set.
    ~InstalledTexts()
    {
        TextUtil::SetTextSource(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetValueResolver(nullptr);
    }
    // TextUtil holds this object's source by address, and a copy's destructor would uninstall it
    // early.
    InstalledTexts(const InstalledTexts&) = delete;
    InstalledTexts& operator=(const InstalledTexts&) = delete;

    MapTextSource source;
    static inline std::vector<std::pair<int32_t, std::u16string>> s_Tips;

private:
    static void RecordTip(int32_t style, System::String* text) { s_Tips.emplace_back(style, Units(text)); }
};
