// ColorTextTag and its two kinds: one markup tag of a window text (TextMarkup) read from its
// attribute parts ("text=...", "color=N"). GetText is the tag's expansion: the text coloured
// with palette entry N (1 to 10; 0, an unknown, negative or too large number: no colour).
// PlayerNameTag shows the player's name (PlayerInfo) in place of a text attribute;
// ColorTextTag2 is the coloured text of the second kind key. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ColorTextTag : public System::Object
{
public:
    static constexpr int32_t kPaletteSize = 11;
    // The attribute keys; the text attribute's key is also the key of the coloured-text kind.
    static constexpr char16_t kTextKey[] = u"text";
    static constexpr char16_t kColorKey[] = u"color";

    ColorTextTag() {}
    // Null parts read as none.
    explicit ColorTextTag(System::ArrayOf<System::String*>* parts);

    System::String* GetText() const;
    System::String* GetRawText() const { return text; }
    int32_t GetColorIndex() const { return colorIndex; }

    // Entry i of the palette (0 to 10); IndexOutOfRangeException elsewhere.
    static const NuvraEngine::Color& PaletteEntry(int32_t i);

    static void RegisterClass(Runtime::ClassBuilder<ColorTextTag>& builder);

protected:
    System::String* text = nullptr;
    int32_t colorIndex = 0;
};

class PlayerNameTag final : public ColorTextTag
{
public:
    PlayerNameTag() {}
    explicit PlayerNameTag(System::ArrayOf<System::String*>* parts);
};

class ColorTextTag2 final : public ColorTextTag
{
public:
    ColorTextTag2() {}
    explicit ColorTextTag2(System::ArrayOf<System::String*>* parts) : ColorTextTag(parts) {}
};
