// Typewriter reveals of arbitrary texts (UTF-16 units of the input; colour tags of the
// ColorTable forms are common in the seeds): every step shows a prefix of the text, followed by
// the closing colour tag while inside a coloured run, not shorter than the step before (give or
// take the closing tag, which the text itself may hold); the reveal ends within length + 2
// steps, and its last step shows the whole text (with the closing tag after it when a tag of
// another length than 17 or 8 made the reveal lose count). The first byte chooses where a
// Complete cuts in (0: never). A broken check aborts, as does any sanitizer finding.
#include "UIFuzzSetup.h"

#include "engine/ui/Text.h"
#include "game/ui/TypewriterText.h"
#include "game/ui/UIMarkupClasses.h"

#include <cstring>
#include <vector>

namespace
{
using System::String;

struct TypewriterFuzz
{
    NuvraEngine::UI::Text* text;
    TypewriterText* typewriter;
};

TypewriterFuzz InitializeTypewriterFuzz()
{
    NuvraEngine::GameObject* canvas = InitializeUIFuzz();
    RegisterGameUIMarkupClasses();
    NuvraEngine::GameObject* element = MakeUIFuzzElement(canvas);
    auto* text = element->AddComponent<NuvraEngine::UI::Text>();
    auto* typewriter = element->AddComponent<TypewriterText>();
    typewriter->set_target(text);
    typewriter->set_charInterval(0.0f);
    return TypewriterFuzz{text, typewriter};
}

bool StartsWith(String* text, String* prefix, int32_t length)
{
    return length <= text->GetLength() && length <= prefix->GetLength() &&
           std::memcmp(text->GetChars(), prefix->GetChars(), static_cast<size_t>(length) * 2) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TypewriterFuzz fuzz = InitializeTypewriterFuzz();
    if (size < 1 || size > 4096)
        return 0;
    std::vector<char16_t> units((size - 1) / 2);
    if (!units.empty())
        std::memcpy(units.data(), data + 1, units.size() * 2);
    String* full = String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
    const int32_t completeAt = data[0];
    static const String* close = String::NewUtf8("</color>");
    fuzz.typewriter->Play(full);
    int32_t shownBefore = 0;
    int32_t steps = 0;
    while (fuzz.typewriter->get_isPlaying())
    {
        if (++steps > full->GetLength() + 2)
            std::abort();
        if (completeAt != 0 && steps == completeAt)
            fuzz.typewriter->Complete();
        else
            fuzz.typewriter->Update();
        String* shown = fuzz.text->get_text();
        int32_t visible = shown->GetLength();
        // The closing tag after the visible part, while inside a coloured run (a shown text that
        // is a prefix as it stands is taken as one, so a prefix may read up to 8 units long).
        if (!StartsWith(full, shown, visible) && visible >= 8 &&
            std::memcmp(shown->GetChars() + visible - 8, close->GetChars(), 16) == 0)
            visible -= 8;
        if (!StartsWith(full, shown, visible) || visible + 8 < shownBefore)
            std::abort();
        shownBefore = visible;
    }
    // A colour tag of another length than the program's own is not told from text: the reveal
    // may then end inside what it took for a coloured run, closing tag added.
    String* last = fuzz.text->get_text();
    if (full->GetLength() > 0 && !String::Equals(last, full) &&
        !String::Equals(last, String::Concat(full, const_cast<String*>(close))))
        std::abort();
    return 0;
}
