// NuvraEngine.UI.FontRebuildTracker: for every font in use, the text graphics that draw with it,
// so that a rebuild of a dynamic font's glyph texture tells each of them to lay out again. It is
// subscribed to the font texture-rebuilt event exactly while it tracks at least one font. It holds
// references and owns neither fonts nor texts. Class-wide state; main thread only.
#pragma once

namespace NuvraEngine
{
class Font;
}

namespace NuvraEngine::UI
{
class Text;

class FontRebuildTracker
{
public:
    // Nothing for a text without a live font; a text is listed once under its font.
    static void TrackText(Text* text);
    // Under the text's current font; drops the font (and the subscription with the last font)
    // when its list becomes empty.
    static void UntrackText(Text* text);
    // Tells the font's texts, in tracking order, that its texture changed; a text may untrack
    // itself meanwhile (the count is read again at every step).
    static void RebuildForFont(Font* font);

    // Tests: the number of tracked fonts, and of texts under a font.
    static int TrackedFontCount();
    static int TrackedTextCount(Font* font);
    static bool IsSubscribed();
};
} // namespace NuvraEngine::UI
