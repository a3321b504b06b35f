/*
 * Turns the "key=value" parts of a markup tag into a text and a palette index, and later expands
 * them into the string to show. The constructor does all the parsing; GetText only combines the
 * stored values through PaletteEntry and the colour table.
 */
#include "game/ui/ColorTextTag.h"

#include "game/framework/ColorTable.h"
#include "game/framework/PlayerInfo.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

#include <iterator>

namespace
{
// The whole key must match, case included. The length test comes first so that the comparison
// cannot read past a shorter piece.
bool IsAttributeKey(const System::String* piece, const char16_t* key)
{
    const int32_t length = static_cast<int32_t>(std::char_traits<char16_t>::length(key));
    return piece != nullptr && piece->GetLength() == length &&
           std::char_traits<char16_t>::compare(piece->GetChars(), key, static_cast<size_t>(length)) == 0;
}
} // namespace

ColorTextTag::ColorTextTag(System::ArrayOf<System::String*>* parts) : text(System::String::GetEmpty())
{
    if (parts == nullptr)
        return;
    static constexpr char16_t kEquals[] = {u'='};
    for (int32_t i = 0; i < parts->GetLength(); ++i)
    {
        System::String* part = parts->At(i);
        if (part == nullptr)
            continue;
        System::ArrayOf<System::String*>* pieces = System::StringFormatter::Split(part, kEquals, 1);
        if (pieces->GetLength() < 2)
            continue;
        // When a key occurs twice the later part wins, and a later bad colour number sets the
        // index back to 0.
        if (IsAttributeKey(pieces->At(0), kTextKey))
        {
            text = pieces->At(1);
        }
        else if (IsAttributeKey(pieces->At(0), kColorKey))
        {
            int32_t value = 0;
            const bool parsed = System::Number::TryParseInt32(pieces->At(1), value);
            // 10 is kept, while 11 and -1 give 0. This range check is what keeps PaletteEntry from
            // throwing when GetText uses the index.
            colorIndex = parsed && value >= 0 && value < kPaletteSize ? value : 0;
        }
    }
}

System::String* ColorTextTag::GetText() const
{
    if (System::String::IsNullOrEmpty(text) || colorIndex == 0)
        return text;
    return ColorTable::ColorizeAlt(text, PaletteEntry(colorIndex));
}

const NuvraEngine::Color& ColorTextTag::PaletteEntry(int32_t i)
{
    // Entry 0 is never applied: index 0 means no colour.
    static constexpr int32_t kEntries[kPaletteSize] = {1, 53, 68, 64, 56, 47, 58, 66, 70, 76, 74};
    if (i < 0 || i >= kPaletteSize)
        Runtime::ThrowIndexOutOfRange();
    // The palette index is mapped to an entry of the shared colour table: 1 gives entry 53 and 10
    // gives entry 74.
    return ColorTable::Entry(kEntries[i]);
}

void ColorTextTag::RegisterClass(Runtime::ClassBuilder<ColorTextTag>& builder)
{
    builder.Field("text", &ColorTextTag::text);
    builder.Field("colorIndex", &ColorTextTag::colorIndex);
}

PlayerNameTag::PlayerNameTag(System::ArrayOf<System::String*>* parts) : ColorTextTag(parts)
{
    // Runs after the base constructor, so the name replaces a parsed text while the parsed colour
    // stays.
    text = PlayerInfo::get_Instance()->get_Name();
}
