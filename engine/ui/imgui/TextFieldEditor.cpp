/*
 * Turns key events, pointer positions and direct calls into caret moves, selections and text edits
 * for one text field, then scrolls and draws the result. A key goes from HandleKey through the
 * binding table to Perform, which moves the caret and anchor with the Find helpers or calls an
 * edit method. Edits change a UTF-16 copy of the content's text, store it through SetText and then
 * settle both indices. Caret moves raise m_RevealCursor, and RecomputeScroll consumes it to bring
 * the caret into view. Drawing alters the content and style only for the duration of the call.
 */
#include "engine/ui/imgui/TextFieldEditor.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace NuvraEngine
{
namespace
{
// Classes are compared only for equality, to find where a run of like characters ends; their
// numeric order has no meaning here.
enum CharClass : int32_t
{
    kLetterLike = 0,
    kSymbol = 1,
    kWhiteSpace = 3,
};

CharClass ClassOf(char16_t c)
{
    // The apostrophe counts as a letter so that a word such as "don't" is crossed, selected or
    // deleted as one run of five.
    if (System::Char::IsLetterOrDigit(c) || c == u'\'')
        return kLetterLike;
    return System::Char::IsWhiteSpace(c) ? kWhiteSpace : kSymbol;
}

bool IsLetterLike(char16_t c)
{
    return ClassOf(c) == kLetterLike;
}

// Indexed by TextFieldOp, so the order and number of entries must match the enum exactly. A new
// operation needs its name inserted at the same place.
constexpr const char* kOpNames[] = {
    "MoveLeft", "MoveRight", "MoveUp", "MoveDown", "MoveLineStart", "MoveLineEnd", "MoveTextStart", "MoveTextEnd",
    "MovePageUp", "MovePageDown", "MoveGraphicalLineStart", "MoveGraphicalLineEnd", "MoveWordLeft", "MoveWordRight",
    "MoveParagraphForward", "MoveParagraphBackward", "MoveToStartOfNextWord", "MoveToEndOfPreviousWord",
    "SelectLeft", "SelectRight", "SelectUp", "SelectDown", "SelectTextStart", "SelectTextEnd", "SelectPageUp",
    "SelectPageDown", "ExpandSelectGraphicalLineStart", "ExpandSelectGraphicalLineEnd", "SelectGraphicalLineStart",
    "SelectGraphicalLineEnd", "SelectWordLeft", "SelectWordRight", "SelectToEndOfPreviousWord",
    "SelectToStartOfNextWord", "SelectParagraphBackward", "SelectParagraphForward", "Delete", "Backspace",
    "DeleteWordBack", "DeleteWordForward", "DeleteLineBack", "Cut", "Copy", "Paste", "SelectAll", "SelectNone"};

// The key bindings: events (kept reachable for the collector) and their operations, side by side.
System::Collections::Generic::List<Event*>* gBindingKeys = nullptr;
// Entry i belongs to entry i of gBindingKeys, so the two lists must grow and change together. It
// holds plain integers, which the collector need not see.
std::vector<int32_t>* gBindingOps = nullptr;

std::u16string ToU16(System::String* text)
{
    // A null string reads as empty text. The length is passed explicitly, so a zero character
    // inside the text does not cut it short.
    return text != nullptr ? std::u16string(text->GetChars(), size_t(text->GetLength())) : std::u16string();
}

System::String* FromU16(const std::u16string& text)
{
    return System::String::NewUtf16(text.data(), int32_t(text.size()));
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Whether index p lies between the two halves of a surrogate pair.
bool InsidePair(const std::u16string& text, int32_t p)
{
    return p > 0 && p < int32_t(text.size()) && IsHighSurrogate(text[size_t(p - 1)]) && IsLowSurrogate(text[size_t(p)]);
}
} // namespace

TextFieldEditor::TextFieldEditor()
{
    // The editor gets a content object of its own, since edits write into it directly.
    content = Runtime::New<GUIContent>();
    style = GUIStyle::noStyle();
}

// Returns a fresh copy on every call, and Length() makes one too. The scanning methods therefore
// take one local copy before they loop.
std::u16string TextFieldEditor::Text() const
{
    return ToU16(content != nullptr ? content->get_text() : nullptr);
}

// Stores edited text and at once brings caret and anchor back into range. Callers that want
// another caret position must set it after this call, as RemoveSelectedText and
// ReplaceSelectedText do.
void TextFieldEditor::SetText(const std::u16string& text)
{
    content->set_text(FromU16(text));
    SnapIndices(false);
}

void TextFieldEditor::SnapIndices(bool forward)
{
    // An edit can join a lone high and a lone low surrogate around an index: the index moves out
    // of the new pair (after it when typing, before it otherwise).
    const std::u16string text = Text();
    for (int32_t* index : {&m_Caret, &m_Anchor})
    {
        *index = std::clamp(*index, 0, int32_t(text.size()));
        // Typing a high half in front of a lone low half leaves the index at 1, between them:
        // forward moves it to 2, so the caret stays after what was typed. Without forward it goes
        // to 0.
        if (InsidePair(text, *index))
            *index += forward ? 1 : -1;
    }
}

System::String* TextFieldEditor::get_text() const
{
    return content->get_text();
}

void TextFieldEditor::set_text(System::String* value)
{
    // Null is stored as an empty string, so the content does not receive a null text from here.
    content->set_text(value != nullptr ? value : System::String::NewUtf8(""));
    ClearCursorPos();
}

void TextFieldEditor::set_position(Rect value)
{
    // An unchanged rectangle returns early, which spares the text measuring in RecomputeScroll
    // when the same position is set again.
    if (value.x == m_Position.x && value.y == m_Position.y && value.width == m_Position.width &&
        value.height == m_Position.height)
        return;
    // The new rectangle must be stored first, because RecomputeScroll reads m_Position.
    m_Position = value;
    RecomputeScroll();
}

// Accepts out-of-range values and clamps them, so callers may pass -1 or length + 1 from the
// character steps without checking for the ends of the text.
void TextFieldEditor::set_caretIndex(int32_t value)
{
    const int32_t old = m_Caret;
    const std::u16string text = Text();
    m_Caret = std::clamp(value, 0, int32_t(text.size()));
    // A surrogate pair stays whole: an index between its halves goes to its start.
    if (InsidePair(text, m_Caret))
        --m_Caret;
    // Only a real move asks for scrolling. Setting the same index again leaves a scroll position
    // chosen elsewhere alone.
    if (m_Caret != old)
        m_RevealCursor = true;
}

// Same clamping and pair rule as the caret, but moving the anchor does not request a scroll: the
// view follows the caret.
void TextFieldEditor::set_anchorIndex(int32_t value)
{
    const std::u16string text = Text();
    m_Anchor = std::clamp(value, 0, int32_t(text.size()));
    if (InsidePair(text, m_Anchor))
        --m_Anchor;
}

// With a surrogate pair at indices 0 and 1, p = 0 gives next = 1, which is inside the pair, so the
// result is 2. At the end of the text the result is length + 1, for the caller to clamp.
int32_t TextFieldEditor::NextCharacter(int32_t p) const
{
    const std::u16string text = Text();
    const int32_t next = p + 1;
    return InsidePair(text, next) ? next + 1 : next;
}

// The mirror of NextCharacter: from 2, behind a pair at 0 and 1, the step to 1 lands inside it and
// becomes 0. From 0 the result is -1, for the caller to clamp.
int32_t TextFieldEditor::PreviousCharacter(int32_t p) const
{
    const std::u16string text = Text();
    const int32_t previous = p - 1;
    return InsidePair(text, previous) ? previous - 1 : previous;
}

System::String* TextFieldEditor::get_SelectedText() const
{
    const std::u16string text = Text();
    // Caret and anchor may stand in either order, so the range is built from the smaller and the
    // larger. Clamping keeps substr in range if the content now holds a shorter text.
    const int32_t a = std::clamp(std::min(m_Caret, m_Anchor), 0, int32_t(text.size()));
    const int32_t b = std::clamp(std::max(m_Caret, m_Anchor), 0, int32_t(text.size()));
    return FromU16(text.substr(size_t(a), size_t(b - a)));
}

// Forgets remembered cursor geometry and also removes the alternate cursor, since -1 means that
// DrawWithCaret draws none.
void TextFieldEditor::ClearCursorPos()
{
    m_CursorPosCached = false;
    altCursorPosition = -1;
}

Vector2 TextFieldEditor::PixelPosition(int32_t index) const
{
    return style->GetCursorPixelPosition(m_Position, content, index);
}

int32_t TextFieldEditor::IndexAt(Vector2 point) const
{
    return style->GetCursorStringIndex(m_Position, content, point);
}

float TextFieldEditor::LineHeight() const
{
    return style->get_lineHeight();
}

void TextFieldEditor::UpdateGraphicalCursorPos()
{
    if (m_CursorPosCached)
        return;
    graphicalCursorPos = PixelPosition(m_Caret);
    graphicalSelectCursorPos = PixelPosition(m_Anchor);
}

// A multi-line field starts with the caret at the top and nothing selected; a single-line field
// selects all its text, so typing replaces it.
void TextFieldEditor::GainFocus()
{
    if (multiline)
        m_Caret = m_Anchor = 0;
    else
        SelectAll();
    hasFocus = true;
}

// Scrolls back to the start of the text. Caret and anchor keep their values until the next
// GainFocus resets them.
void TextFieldEditor::LoseFocus()
{
    hasFocus = false;
    scrollOffset = Vector2{0.0f, 0.0f};
}

// Compares the GUI's keyboard control with this control's id and runs the matching transition
// once, because hasFocus changes with it. When neither has changed, nothing happens.
void TextFieldEditor::CheckFocusChange()
{
    const int32_t keyboard = GUIUtility::get_keyboardControl();
    if (hasFocus && keyboard != controlID)
        LoseFocus();
    if (!hasFocus && keyboard == controlID)
        GainFocus();
}

int32_t TextFieldEditor::FindEndOfLine(int32_t p) const
{
    const std::u16string text = Text();
    // A line feed at p itself counts, so a caret already at the end of its line stays there. A
    // negative p searches from the start.
    const size_t at = text.find(u'\n', size_t(std::max(p, 0)));
    return at == std::u16string::npos ? int32_t(text.size()) : int32_t(at);
}

int32_t TextFieldEditor::LastLineFeedBefore(int32_t p) const
{
    // The last line feed at or before p; -1 when none (or p below 0).
    if (p < 0)
        return -1;
    const std::u16string text = Text();
    if (text.empty())
        return -1;
    const size_t at = text.rfind(u'\n', size_t(std::min(p, int32_t(text.size()) - 1)));
    return at == std::u16string::npos ? -1 : int32_t(at);
}

int32_t TextFieldEditor::IndexOfEndOfLine(int32_t p) const
{
    return FindEndOfLine(p);
}

// Skips anything that is not letter-like, then the letters after it. In "ab, cd", 0 gives 2, and 2
// passes the comma and space and gives 6.
int32_t TextFieldEditor::FindNextWordEnd(int32_t p) const
{
    const std::u16string text = Text();
    const int32_t length = int32_t(text.size());
    while (p < length && !IsLetterLike(text[size_t(p)]))
        ++p;
    while (p < length && IsLetterLike(text[size_t(p)]))
        ++p;
    return std::min(p, length);
}

// Works on the character before p: back over non-letters, then back to the start of the word. In
// "ab, cd", 6 gives 4 and 4 gives 0. For p = 0 neither loop runs and the result is 0.
int32_t TextFieldEditor::FindPrevWordStart(int32_t p) const
{
    const std::u16string text = Text();
    int32_t q = std::min(p, int32_t(text.size())) - 1;
    while (q > 0 && !IsLetterLike(text[size_t(q)]))
        --q;
    while (q >= 0 && IsLetterLike(text[size_t(q)]))
        --q;
    return q + 1;
}

// Leaves the run of equal class at p and then the blanks after it. In "foo  bar" with two spaces,
// 0 first reaches 3 and then 5. A p at or past the end is returned as it is.
int32_t TextFieldEditor::FindStartOfNextWord(int32_t p) const
{
    const std::u16string text = Text();
    const int32_t length = int32_t(text.size());
    if (p >= length)
        return p;
    const char16_t c = text[size_t(p)];
    const CharClass k = ClassOf(c);
    // A tab or line feed under p is a stop of its own and advances by one only, so white space
    // that starts with one is not swallowed whole.
    if (k != kWhiteSpace)
    {
        ++p;
        while (p < length && ClassOf(text[size_t(p)]) == k)
            ++p;
    }
    else if (c == u'\t' || c == u'\n')
        return p + 1;
    if (p == length)
        return length;
    // Only a space starts the skip, though the skip then takes any white space. From 0, "foo\nbar"
    // therefore stops at 3, on the line feed.
    if (text[size_t(p)] == u' ')
        while (p < length && ClassOf(text[size_t(p)]) == kWhiteSpace)
            ++p;
    return p;
}

// The result is where the previous run begins. In "foo bar", 7 gives 4, and 4 steps over the space
// and gives 0.
int32_t TextFieldEditor::FindEndOfPreviousWord(int32_t p) const
{
    const std::u16string text = Text();
    if (p <= 0 || text.empty())
        return 0;
    int32_t q = std::min(p, int32_t(text.size())) - 1;
    // Only spaces are passed over here. A tab or line feed met next is returned as its own stop,
    // so a word deletion takes it alone.
    while (q > 0 && text[size_t(q)] == u' ')
        --q;
    const CharClass k = ClassOf(text[size_t(q)]);
    if (k == kWhiteSpace)
        return q;
    while (q > 0 && ClassOf(text[size_t(q - 1)]) == k)
        --q;
    return q;
}

// Finds the edge of the run of equal class that contains p. In "ab cd" with p = 3, direction 1
// gives 5, one past the run, and direction -1 gives 3, its first index. A p outside the text comes
// back unchanged, so the caller's setter has to clamp it.
int32_t TextFieldEditor::FindEndOfClassification(int32_t p, int32_t direction) const
{
    const std::u16string text = Text();
    const int32_t length = int32_t(text.size());
    if (p < 0 || p >= length)
        return p;
    const CharClass k = ClassOf(text[size_t(p)]);
    for (;;)
    {
        p += direction;
        if (p < 0)
            return 0;
        if (p >= length)
            return length;
        if (ClassOf(text[size_t(p)]) != k)
            break;
    }
    // The loop stops on the first character of another class. Forwards that is the exclusive end
    // already; backwards the run begins one later.
    return direction == 1 ? p : p + 1;
}

// Goes through pixels rather than line feeds, so a row made by word wrap has its own start: keep
// the row's y, move to x 0 and ask which index is there.
int32_t TextFieldEditor::VisualLineStart(int32_t p) const
{
    Vector2 point = PixelPosition(p);
    point.x = 0.0f;
    return IndexAt(point);
}

int32_t TextFieldEditor::VisualLineEnd(int32_t p) const
{
    Vector2 point = PixelPosition(p);
    // A point far to the right of the row makes the hit test answer with the row's last position,
    // as long as the rest of the row is narrower than 5000 pixels.
    point.x += 5000.0f;
    return IndexAt(point);
}

bool TextFieldEditor::Perform(int32_t op)
{
    // Raised for every operation, even one that leaves the caret in place, so a key press brings
    // back a caret that was scrolled out of view.
    m_RevealCursor = true;
    // Taken before the operation runs. Cases that use it only move indices, so it stays valid for
    // them.
    const int32_t length = Length();
    auto collapseToStart = [this] {
        if (m_Caret < m_Anchor)
            m_Anchor = m_Caret;
        else
            m_Caret = m_Anchor;
    };
    auto collapseToEnd = [this] {
        if (m_Caret > m_Anchor)
            m_Anchor = m_Caret;
        else
            m_Caret = m_Anchor;
    };
    // Moves the caret first and copies it afterwards, so the anchor receives the clamped index
    // that is clear of surrogate pairs, not the raw argument.
    auto both = [this](int32_t index) {
        set_caretIndex(index);
        m_Anchor = m_Caret;
    };
    switch (op)
    {
    case kCaretLeft:
        // With a selection, left only collapses to its earlier end and does not step further;
        // right does the same with the later end.
        if (get_hasSelection())
            collapseToStart();
        else
        {
            set_caretIndex(PreviousCharacter(m_Anchor));
            m_Anchor = m_Caret;
        }
        ClearCursorPos();
        return false;
    case kCaretRight:
        ClearCursorPos();
        if (get_hasSelection())
            collapseToEnd();
        else
        {
            set_caretIndex(NextCharacter(m_Anchor));
            CheckFocusChange();
            m_Anchor = m_Caret;
        }
        return false;
    case kCaretUp:
        if (m_Anchor < m_Caret)
            m_Anchor = m_Caret;
        else
            m_Caret = m_Anchor;
        UpdateGraphicalCursorPos();
        // One pixel above the caret's top lies in the row above, so the hit test finds the index
        // over the same x.
        graphicalCursorPos.y -= 1.0f;
        both(IndexAt(graphicalCursorPos));
        if (m_Caret <= 0)
            ClearCursorPos();
        return false;
    case kCaretDown:
        collapseToStart();
        UpdateGraphicalCursorPos();
        // A row height plus a margin of 5 pixels lands inside the next row. Below the last row the
        // outcome depends on the hit test; reaching the end drops the cached geometry.
        graphicalCursorPos.y += LineHeight() + 5.0f;
        both(IndexAt(graphicalCursorPos));
        if (m_Caret == Length())
            ClearCursorPos();
        return false;
    // The -1 keeps a caret standing on a line feed from finding that one. In "ab\ncd", caret 2
    // searches from 1, finds none (-1) and goes to 0; caret 4 finds the feed at 2 and goes to 3.
    case kCaretLineStart: both(LastLineFeedBefore(std::min(m_Caret, m_Anchor) - 1) + 1); return false;
    case kCaretLineEnd: both(FindEndOfLine(std::max(m_Caret, m_Anchor))); return false;
    case kCaretTextStart: both(0); return false;
    case kCaretTextEnd: both(length); return false;
    case kCaretVisualLineStart: both(VisualLineStart(std::min(m_Caret, m_Anchor))); return false;
    case kCaretVisualLineEnd: both(VisualLineEnd(std::max(m_Caret, m_Anchor))); return false;
    case kCaretWordLeft:
        set_caretIndex(std::min(m_Caret, m_Anchor));
        set_caretIndex(FindPrevWordStart(m_Caret));
        m_Anchor = m_Caret;
        return false;
    case kCaretWordRight:
        set_caretIndex(std::max(m_Caret, m_Anchor));
        both(FindNextWordEnd(m_Caret));
        ClearCursorPos();
        return false;
    case kCaretParagraphForward:
        set_caretIndex(std::max(m_Caret, m_Anchor));
        // The search starts one further on, so a caret resting on a line feed can leave it. In
        // "ab\ncd\nef", 2 searches from 3 and reaches 5.
        if (m_Caret < length)
            both(FindEndOfLine(m_Caret + 1));
        return false;
    case kCaretParagraphBackward:
        set_caretIndex(std::min(m_Caret, m_Anchor));
        // Going back 2 skips the line feed just before a caret at a line start. In "ab\ncd", caret
        // 3 searches from 1, finds none and goes to 0.
        both(m_Caret > 1 ? LastLineFeedBefore(m_Caret - 2) + 1 : 0);
        return false;
    case kCaretNextWordStart:
        ClearCursorPos();
        // An existing selection is only collapsed to its later end, by the plain right move; the
        // word step needs a second key press.
        if (get_hasSelection())
            return Perform(kCaretRight);
        both(FindStartOfNextWord(m_Caret));
        return false;
    case kCaretPreviousWordEnd:
        ClearCursorPos();
        if (get_hasSelection())
            return Perform(kCaretLeft);
        both(FindEndOfPreviousWord(m_Caret));
        return false;
    case kExtendLeft:
        // Right after a word was selected, the first Shift move decides which end is the moving
        // one. With "cd" of "ab cd" selected as anchor 3 and caret 5, Shift+Left swaps them and
        // moves the caret from 3 to 2, so the selection grows.
        if (m_JustSelected && m_Caret > m_Anchor)
            std::swap(m_Caret, m_Anchor);
        m_JustSelected = false;
        set_caretIndex(PreviousCharacter(m_Caret));
        return false;
    case kExtendRight:
        if (m_JustSelected && m_Caret < m_Anchor)
            std::swap(m_Caret, m_Anchor);
        m_JustSelected = false;
        set_caretIndex(NextCharacter(m_Caret));
        return false;
    case kExtendUp:
        UpdateGraphicalCursorPos();
        graphicalCursorPos.y -= 1.0f;
        set_caretIndex(IndexAt(graphicalCursorPos));
        return false;
    case kExtendDown:
        UpdateGraphicalCursorPos();
        graphicalCursorPos.y += LineHeight() + 5.0f;
        set_caretIndex(IndexAt(graphicalCursorPos));
        return false;
    case kExtendTextStart: set_caretIndex(0); return false;
    case kExtendTextEnd: set_caretIndex(length); return false;
    case kGrowVisualLineStart:
        ClearCursorPos();
        // Grows the selection at its earlier end. If that end is the anchor, the roles are
        // exchanged: anchor 5 and caret 8 on a row starting at 2 become caret 2 and anchor 8.
        if (m_Caret < m_Anchor)
            set_caretIndex(VisualLineStart(m_Caret));
        else
        {
            const int32_t t = m_Caret;
            set_caretIndex(VisualLineStart(m_Anchor));
            set_anchorIndex(t);
        }
        return false;
    case kGrowVisualLineEnd:
        ClearCursorPos();
        // The counterpart at the later end: whichever index is larger supplies the row, and the
        // caret ends up there.
        if (m_Caret > m_Anchor)
            set_caretIndex(VisualLineEnd(m_Caret));
        else
        {
            const int32_t t = m_Caret;
            set_caretIndex(VisualLineEnd(m_Anchor));
            set_anchorIndex(t);
        }
        return false;
    case kExtendVisualLineStart: ClearCursorPos(); set_caretIndex(VisualLineStart(m_Caret)); return false;
    case kExtendVisualLineEnd: ClearCursorPos(); set_caretIndex(VisualLineEnd(m_Caret)); return false;
    case kExtendWordLeft:
    {
        ClearCursorPos();
        const int32_t a = m_Anchor, c = m_Caret;
        // The plain word move works from the outer end of a selection, so the anchor is first laid
        // on the caret and put back afterwards.
        m_Anchor = m_Caret;
        Perform(kCaretWordLeft);
        m_Anchor = a;
        // A caret coming from the right stops at the anchor instead of crossing it. With anchor 2,
        // caret 6 and a word start at 0, it stops at 2; the next move extends to the left.
        if (a < c)
            set_caretIndex(std::max(m_Caret, m_Anchor));
        return false;
    }
    case kExtendWordRight:
    {
        ClearCursorPos();
        const int32_t a = m_Anchor, c = m_Caret;
        m_Anchor = m_Caret;
        Perform(kCaretWordRight);
        m_Anchor = a;
        if (c < a)
            set_caretIndex(std::min(m_Caret, m_Anchor));
        return false;
    }
    case kExtendPreviousWordEnd: ClearCursorPos(); set_caretIndex(FindEndOfPreviousWord(m_Caret)); return false;
    case kExtendNextWordStart: ClearCursorPos(); set_caretIndex(FindStartOfNextWord(m_Caret)); return false;
    case kExtendParagraphBackward:
    {
        ClearCursorPos();
        const bool inFront = m_Caret > m_Anchor;
        if (m_Caret > 1)
        {
            set_caretIndex(LastLineFeedBefore(m_Caret - 2) + 1);
            // The same stop for paragraphs: a shrinking selection becomes empty at the anchor
            // before it can grow on the other side.
            if (inFront && m_Caret < m_Anchor)
                set_caretIndex(m_Anchor);
        }
        else
            m_Caret = m_Anchor = 0;
        return false;
    }
    case kExtendParagraphForward:
    {
        ClearCursorPos();
        const bool behind = m_Caret < m_Anchor;
        if (m_Caret < length)
        {
            set_caretIndex(FindEndOfLine(m_Caret + 1));
            // A caret that began before the anchor is held at the anchor when the paragraph step
            // would carry it past.
            if (behind && m_Caret > m_Anchor)
                set_caretIndex(m_Anchor);
        }
        return false;
    }
    case kDeleteForward: return Delete();
    case kDeleteBackward: return Backspace();
    case kDeleteWordBackward: return DeleteWordBack();
    case kDeleteWordForward: return DeleteWordForward();
    case kDeleteLineBackward: return DeleteLineBack();
    case kCutSelection: return Cut();
    case kCopySelection: Copy(); return false;
    case kPasteClipboard: return Paste();
    case kSelectEverything: SelectAll(); return false;
    case kCollapseSelection: SelectNone(); return false;
    default:
    {
        // The range check guards the name table: an operation inside the enum is logged by name,
        // any other value, such as 99, by its number.
        const std::string name = op >= 0 && op <= kCollapseSelection ? kOpNames[op] : std::to_string(op);
        Debug::Log(System::String::NewUtf8(("Unimplemented: " + name).c_str()));
        return false;
    }
    }
}

// Leaves the caret at the start and the anchor at the end, and sets them directly, so selecting
// everything does not go through the caret setter's scroll request.
void TextFieldEditor::SelectAll()
{
    m_Caret = 0;
    m_Anchor = Length();
    ClearCursorPos();
}

void TextFieldEditor::InsertChar(char16_t c)
{
    ReplaceSelectedText(System::String::NewUtf16(&c, 1));
}

// The common path of typing and pasting. The selection goes first, which leaves the caret at the
// insertion point, and a null replacement then inserts nothing.
void TextFieldEditor::ReplaceSelectedText(System::String* replacement)
{
    RemoveSelectedText();
    std::u16string text = Text();
    const std::u16string inserted = ToU16(replacement);
    const size_t at = size_t(std::clamp(m_Caret, 0, int32_t(text.size())));
    text.insert(at, inserted);
    SetText(text);
    // Must follow SetText, which only clamps the old indices. With caret 2 and three inserted
    // characters both indices become 5.
    m_Caret = m_Anchor = int32_t(at + inserted.size());
    SnapIndices(true);
    m_RevealCursor = true;
    ClearCursorPos();
}

bool TextFieldEditor::RemoveSelectedText()
{
    std::u16string text = Text();
    const int32_t length = int32_t(text.size());
    // The content may have been given a shorter text since the indices were set. Cutting them back
    // first keeps erase in range and can also show that no selection is left.
    m_Caret = std::min(m_Caret, length);
    m_Anchor = std::min(m_Anchor, length);
    if (!get_hasSelection())
        return false;
    const int32_t a = std::min(m_Caret, m_Anchor), b = std::max(m_Caret, m_Anchor);
    text.erase(size_t(a), size_t(b - a));
    SetText(text);
    // Both indices go to the start of the gap, then out of any surrogate pair that the removal has
    // joined. In a high half, "x" and a low half, removing "x" gives 1, which becomes 0.
    m_Caret = m_Anchor = a;
    SnapIndices(false);
    ClearCursorPos();
    return true;
}

void TextFieldEditor::EraseRange(int32_t start, int32_t end, bool caretToStart)
{
    std::u16string text = Text();
    start = std::clamp(start, 0, int32_t(text.size()));
    // The lower bound is the already clamped start, so a reversed range becomes empty rather than
    // giving a negative count.
    end = std::clamp(end, start, int32_t(text.size()));
    text.erase(size_t(start), size_t(end - start));
    SetText(text);
    if (caretToStart)
    {
        m_Caret = m_Anchor = start;
        SnapIndices(false);
    }
}

bool TextFieldEditor::Delete()
{
    if (get_hasSelection())
        return RemoveSelectedText();
    if (m_Caret >= Length())
        return false;
    // The text after the caret moves up to it, so the caret keeps its index. NextCharacter makes
    // both halves of a pair go together.
    EraseRange(m_Caret, NextCharacter(m_Caret), false);
    return true;
}

bool TextFieldEditor::Backspace()
{
    if (get_hasSelection())
        return RemoveSelectedText();
    if (m_Caret <= 0)
        return false;
    // The erased character lies before the caret, so the caret has to move back to the start of
    // the range.
    EraseRange(PreviousCharacter(m_Caret), m_Caret, true);
    ClearCursorPos();
    return true;
}

bool TextFieldEditor::DeleteWordBack()
{
    if (get_hasSelection())
        return RemoveSelectedText();
    // In "foo bar" with the caret at 7, p is 4 and "bar" goes. At the start of the text p equals
    // the caret and nothing changes.
    const int32_t p = FindEndOfPreviousWord(m_Caret);
    if (p == m_Caret)
        return false;
    EraseRange(p, m_Caret, true);
    return true;
}

bool TextFieldEditor::DeleteWordForward()
{
    if (get_hasSelection())
        return RemoveSelectedText();
    const int32_t p = FindStartOfNextWord(m_Caret);
    if (m_Caret >= Length())
        return false;
    EraseRange(m_Caret, p, false);
    return true;
}

bool TextFieldEditor::DeleteLineBack()
{
    if (get_hasSelection())
        return RemoveSelectedText();
    // Erases back to the line's start but never the line feed itself. In "ab\ncd", caret 5 gives 3
    // and removes "cd"; at 3 the result equals the caret and false is returned.
    const int32_t p = LastLineFeedBefore(m_Caret - 1) + 1;
    if (p == m_Caret)
        return false;
    EraseRange(p, m_Caret, true);
    return true;
}

void TextFieldEditor::Copy()
{
    if (get_hasSelection() && !noCopy)
        GUIUtility::set_systemCopyBuffer(get_SelectedText());
}

bool TextFieldEditor::Cut()
{
    // Must come before the removal: Copy would silently do nothing here, and the selected text
    // would be deleted without reaching the clipboard.
    if (noCopy)
        return false;
    Copy();
    return RemoveSelectedText();
}

System::String* TextFieldEditor::FlattenLineBreaks(System::String* value)
{
    std::u16string text = ToU16(value);
    std::u16string flattened;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A carriage return and line feed pair becomes one space.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        {
            flattened += u' ';
            ++i;
            continue;
        }
        // A carriage return or line feed on its own also becomes one space, so "a\r\nb\rc" turns
        // into "a b c".
        flattened += text[i] == u'\n' || text[i] == u'\r' ? u' ' : text[i];
    }
    return FromU16(flattened);
}

bool TextFieldEditor::Paste()
{
    System::String* pasted = GUIUtility::get_systemCopyBuffer();
    // An empty clipboard returns before the selection is touched, so pasting nothing does not
    // delete the selected text.
    if (pasted == nullptr || pasted->GetLength() == 0)
        return false;
    if (!multiline)
        pasted = FlattenLineBreaks(pasted);
    ReplaceSelectedText(pasted);
    return true;
}

void TextFieldEditor::SaveUndoState()
{
    m_UndoText = get_text();
    m_UndoCaret = m_Caret;
    m_UndoAnchor = m_Anchor;
}

void TextFieldEditor::CaretToPoint(Vector2 point)
{
    // The point is relative to the visible field, so the scroll offset is added before the hit
    // test. The anchor moves in every case; the caret joins it unless the current event has Shift
    // held.
    set_anchorIndex(IndexAt(Vector2{point.x + scrollOffset.x, point.y + scrollOffset.y}));
    Event* current = Event::get_current();
    if (current == nullptr || !current->get_shift())
        set_caretIndex(m_Anchor);
    CheckFocusChange();
}

void TextFieldEditor::EnableWordDragSelection(bool on)
{
    m_WordDrag = on;
    // The caret's present index becomes the fixed origin of the drag, so the caret must be where
    // the drag begins before this is called.
    m_DblClickStart = m_Caret;
}

void TextFieldEditor::SelectToPoint(Vector2 point)
{
    int32_t p = IndexAt(Vector2{point.x + scrollOffset.x, point.y + scrollOffset.y});
    const int32_t length = Length();
    const int32_t start = m_DblClickStart;
    // Without word dragging, only the caret follows the pointer and the anchor stays where the
    // press put it.
    if (!m_WordDrag)
    {
        set_caretIndex(p);
        return;
    }
    if (m_DblClickSnap == 0)
    {
        if (p < start)
        {
            set_caretIndex(FindEndOfClassification(p, -1));
            set_anchorIndex(FindEndOfClassification(start, 1));
        }
        else
        {
            // A point past the end falls back to the last character, so there is a class to look
            // up. In an empty text p becomes -1, passes through unchanged and is clamped to 0 by
            // the setter.
            if (p >= length)
                p = length - 1;
            // Both ends widen to whole runs. In "foo bar" with origin 3 and p = 5, the caret goes
            // to 7 and the anchor, looked up from 2, goes to 0.
            set_caretIndex(FindEndOfClassification(p, 1));
            set_anchorIndex(FindEndOfClassification(start - 1, -1));
        }
        return;
    }
    if (p >= start)
    {
        set_caretIndex(p < length ? FindEndOfLine(p) : length);
        // An origin just after a paragraph's line feed has to skip that feed. In "ab\ncd\nef" with
        // origin 6, the search from 4 finds the feed at 2, so the anchor is 3.
        set_anchorIndex(LastLineFeedBefore(std::max(start - 2, 0)) + 1);
    }
    else
    {
        set_caretIndex(p > 0 ? LastLineFeedBefore(std::max(p - 2, 0)) + 1 : 0);
        set_anchorIndex(LastLineFeedBefore(start));
    }
}

void TextFieldEditor::SelectWordAtCaret()
{
    ClearCursorPos();
    m_Anchor = m_Caret;
    const int32_t length = Length();
    if (length == 0)
        return;
    // At the end of the text there is no character under the caret, so the last one is used: in
    // "foo bar", caret 7 becomes 6 and the word found runs from 4 to 7.
    if (m_Caret >= length)
        m_Caret = length - 1;
    if (m_Anchor >= length)
        m_Anchor -= 1;
    if (m_Caret < m_Anchor)
    {
        set_caretIndex(FindEndOfClassification(m_Caret, -1));
        set_anchorIndex(FindEndOfClassification(m_Anchor, 1));
    }
    else
    {
        set_caretIndex(FindEndOfClassification(m_Caret, 1));
        set_anchorIndex(FindEndOfClassification(m_Anchor, -1));
    }
    // Lets the next Shift+Left or Shift+Right pick the end to move; those two operations clear it.
    m_JustSelected = true;
}

// Takes the line feed into the selection. In "ab\ncd\nef" with both indices at 4, the caret goes
// to 6 and the anchor to 3. On a last line without a feed, the setter clamps the caret to the
// text's end.
void TextFieldEditor::SelectParagraphAtCaret()
{
    ClearCursorPos();
    const int32_t length = Length();
    if (m_Caret < length)
        set_caretIndex(FindEndOfLine(m_Caret) + 1);
    if (m_Anchor != 0)
        set_anchorIndex(LastLineFeedBefore(m_Anchor - 1) + 1);
}

void TextFieldEditor::RecomputeScroll()
{
    // Measured in a rectangle at the origin, so the caret is relative to the field like
    // scrollOffset and the two can be compared directly.
    const Vector2 caret = style->GetCursorPixelPosition(Rect{0, 0, m_Position.width, m_Position.height}, content, m_Caret);
    graphicalCursorPos = caret;
    const RectOffsetRecord& padding = static_cast<const GUIStyleRecord*>(style->m_Ptr)->padding;
    const Rect r{m_Position.x + float(padding.left), m_Position.y + float(padding.top),
                 m_Position.width - float(padding.left + padding.right),
                 m_Position.height - float(padding.top + padding.bottom)};
    const float contentWidth = style->CalcSize(content).x;
    const float contentHeight = style->CalcHeight(content, m_Position.width);
    const float line = LineHeight();
    // Text narrower than the field needs no horizontal scroll. Otherwise the offset changes only
    // on a reveal request, so a scroll set elsewhere survives until the caret moves.
    if (contentWidth < m_Position.width)
        scrollOffset.x = 0.0f;
    else if (m_RevealCursor)
    {
        // Scrolls just far enough: with an inner width of 100 and the caret at 130, an offset of 0
        // becomes 30. The extra pixel leaves room for the caret itself.
        if (caret.x + 1.0f > scrollOffset.x + r.width)
            scrollOffset.x = caret.x - r.width;
        if (caret.x < scrollOffset.x + float(padding.left))
            scrollOffset.x = caret.x - float(padding.left);
    }
    if (contentHeight < r.height)
        scrollOffset.y = 0.0f;
    else if (m_RevealCursor)
    {
        // The whole caret row must fit, not just its top. With y 200, row height 15, inner height
        // 100 and top padding 2, 215 exceeds 102 and the offset becomes 113.
        if (caret.y + line > scrollOffset.y + r.height + float(padding.top))
            scrollOffset.y = caret.y - r.height - float(padding.top) + line;
        if (caret.y < scrollOffset.y + float(padding.top))
            scrollOffset.y = caret.y - float(padding.top);
    }
    // Pulls the view back when the text has become shorter than the scroll position allows. With
    // content height 300, inner height 100, padding 2 above and below and offset 250, it becomes
    // 196.
    if (scrollOffset.y > 0.0f && r.height > contentHeight - scrollOffset.y)
        scrollOffset.y = contentHeight - r.height - float(padding.top) - float(padding.bottom);
    scrollOffset.y = std::max(scrollOffset.y, 0.0f);
    // The request is used up; later calls leave the offset alone unless the text fits, the end
    // clamp applies or the caret moves again.
    m_RevealCursor = false;
}

void TextFieldEditor::DrawWithCaret(System::String* newText)
{
    if (newText == nullptr || style == nullptr)
        Runtime::ThrowNullReference();
    // Text() reads this content, so the editable text is kept aside while the drawn text stands in
    // for it.
    System::String* kept = content->get_text();
    System::String* composition = Input::get_compositionString();
    const int32_t compositionLength = composition != nullptr ? composition->GetLength() : 0;
    int32_t drawnCaret = m_Caret;
    if (compositionLength > 0)
    {
        const std::u16string text(newText->GetChars(), size_t(newText->GetLength()));
        // The drawn text may be shorter than the edited one, and substr throws on a start past the
        // end, so both indices are limited to it.
        const size_t caret = std::min(size_t(std::max(m_Caret, 0)), text.size());
        const size_t anchor = std::min(size_t(std::max(m_Anchor, 0)), text.size());
        // With caret and anchor at 2, "abcd" and the composition "xy" show as "abxycd".
        const std::u16string shown = text.substr(0, caret) +
                                     std::u16string(composition->GetChars(), size_t(compositionLength)) +
                                     text.substr(anchor);
        content->set_text(System::String::NewUtf16(shown.data(), int32_t(shown.size())));
        // The input method's position follows the end of the composition: 2 plus two characters
        // gives 4 in that example.
        drawnCaret += compositionLength;
    }
    else
        content->set_text(newText);
    const Vector2 caretPixel =
        style->GetCursorPixelPosition(Rect{0, 0, m_Position.width, m_Position.height}, content, drawnCaret);
    const Vector2 offset = style->get_contentOffset();
    // Shifts the text against the scroll direction: an offset of 30 draws it 30 pixels further
    // left.
    style->set_contentOffset(Vector2{offset.x - scrollOffset.x, offset.y - scrollOffset.y});
    style->set_Internal_clipOffset(scrollOffset);
    // Turns the field-relative caret into a position in the GUI's coordinates, one row lower, so
    // that input method windows open beneath the text being composed.
    Input::set_compositionCursorPos(Vector2{caretPixel.x + m_Position.x - scrollOffset.x,
                                            caretPixel.y + m_Position.y + LineHeight() - scrollOffset.y});
    if (compositionLength > 0)
        style->DrawWithTextSelection(m_Position, content, controlID, m_Caret, m_Caret + compositionLength, true);
    else
        style->DrawWithTextSelection(m_Position, content, controlID, m_Caret, m_Anchor);
    if (altCursorPosition != -1)
        style->DrawCursor(m_Position, content, controlID, altCursorPosition);
    // The style can be shared with other controls, so its content offset must return to the saved
    // value and the clip offset to zero before anything else draws with it.
    style->set_contentOffset(offset);
    style->set_Internal_clipOffset(Vector2{0, 0});
    content->set_text(kept);
}

void TextFieldEditor::RecomputeScrollIfNeeded()
{
    Event* current = Event::get_current();
    // Without a current event the type is -1, which still recomputes; only events of type 7 and 8
    // leave the scroll as it is.
    const int32_t type = current != nullptr ? current->get_type() : -1;
    if (type != 7 && type != 8)
        RecomputeScroll();
}

void TextFieldEditor::BindKey(const char* description, int32_t op)
{
    // Both lists are created together, so testing one is enough.
    if (gBindingKeys == nullptr)
    {
        gBindingKeys = Runtime::New<System::Collections::Generic::List<Event*>>();
        gBindingOps = new std::vector<int32_t>();
    }
    Event* key = Event::KeyEventFromDescription(System::String::NewUtf8(description));
    // An equal key keeps its slot and only its operation changes. That keeps keys unique and the
    // two lists in step.
    for (int32_t i = 0; i < gBindingKeys->GetCount(); ++i)
        if (gBindingKeys->Get(i)->Equals(key))
        {
            (*gBindingOps)[size_t(i)] = op;
            return;
        }
    gBindingKeys->Add(key);
    gBindingOps->push_back(op);
}

void TextFieldEditor::BuildKeyBindings()
{
    // The existence of the table marks the bindings as built, so lookups after the first cost only
    // this test.
    if (gBindingKeys != nullptr)
        return;
    // Common to every platform.
    const std::pair<const char*, int32_t> common[] = {
        {"left", kCaretLeft},      {"right", kCaretRight},     {"up", kCaretUp},
        {"down", kCaretDown},      {"#left", kExtendLeft},     {"#right", kExtendRight},
        {"#up", kExtendUp},        {"#down", kExtendDown},     {"delete", kDeleteForward},
        {"backspace", kDeleteBackward}, {"#backspace", kDeleteBackward}};
    // The set of this platform: Control moves by words, Command by lines and paragraphs.
    const std::pair<const char*, int32_t> platform[] = {
        {"home", kCaretVisualLineStart},     {"end", kCaretVisualLineEnd},
        {"^left", kCaretWordLeft},           {"^right", kCaretWordRight},
        {"^up", kCaretParagraphBackward},    {"^down", kCaretParagraphForward},
        {"%left", kCaretPreviousWordEnd},    {"%right", kCaretNextWordStart},
        {"%up", kCaretParagraphBackward},    {"%down", kCaretParagraphForward},
        {"#^left", kExtendPreviousWordEnd},  {"#^right", kExtendNextWordStart},
        {"#^up", kExtendParagraphBackward},  {"#^down", kExtendParagraphForward},
        {"#home", kExtendVisualLineStart},   {"#end", kExtendVisualLineEnd},
        {"^delete", kDeleteWordForward},     {"^backspace", kDeleteWordBackward},
        {"%backspace", kDeleteLineBackward}, {"^a", kSelectEverything},
        {"^x", kCutSelection},               {"^c", kCopySelection},
        {"^v", kPasteClipboard},             {"#delete", kCutSelection},
        {"^insert", kCopySelection},         {"#insert", kPasteClipboard}};
    for (const auto& [key, op] : common)
        BindKey(key, op);
    for (const auto& [key, op] : platform)
        BindKey(key, op);
}

// Builds the table on first use and then searches it in order. Since BindKey keeps keys unique, at
// most one entry can match.
int32_t TextFieldEditor::FindBinding(Event* event)
{
    BuildKeyBindings();
    for (int32_t i = 0; i < gBindingKeys->GetCount(); ++i)
        if (gBindingKeys->Get(i)->Equals(event))
            return (*gBindingOps)[size_t(i)];
    return -1;
}

bool TextFieldEditor::HandleKey(Event* event)
{
    if (event == nullptr)
        Runtime::ThrowNullReference();
    const int32_t modifiers = event->get_modifiers();
    // The bit is cleared on the event itself, since the comparison takes the whole event:
    // modifiers 33 are looked up as 1.
    event->set_modifiers(modifiers & ~32);
    const int32_t op = FindBinding(event);
    // Perform's answer about changed text is dropped. The result says only that the key was bound,
    // so a plain caret move also counts as handled.
    if (op >= 0)
        Perform(op);
    // The caller's event gets its original modifiers back, because other code may read the same
    // event afterwards.
    event->set_modifiers(modifiers);
    return op >= 0;
}

// Makes these two entry points available to the runtime under the given names; a lookup by name
// depends on the strings staying as they are.
void TextFieldEditor::RegisterClass(Runtime::ClassBuilder<TextFieldEditor>& builder)
{
    builder.Method<&TextFieldEditor::HandleKey>("HandleKey");
    builder.Method<&TextFieldEditor::Perform>("Perform");
}
} // namespace NuvraEngine
