// NuvraEngine.TextEditor: the state behind one immediate-mode text field or text area, kept by
// the GUI as the control's state object. It holds the caret and the selection anchor (character
// indices, always clamped to the text), a scroll offset that keeps the caret visible, and the
// word and paragraph drag selection; it performs the editing operations (`TextFieldOp`) on the
// content's text and maps key events to them through one process-wide table of key bindings
// (the set of this platform: Control for words, Command for line and paragraph ends, Shift to
// extend). Word boundaries follow the character classes of the class library (letters, digits
// and the apostrophe; other symbols; white space). The clipboard is the system copy buffer; a
// single-line field pastes with line breaks turned into spaces. Surrogate pairs stay whole: no index
// falls between their halves and moves and deletes take both. Main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>

namespace NuvraEngine
{
class Event;
class GUIContent;
class GUIStyle;
class TouchScreenKeyboard;

enum TextFieldOp : int32_t
{
    kCaretLeft, kCaretRight, kCaretUp, kCaretDown, kCaretLineStart, kCaretLineEnd, kCaretTextStart, kCaretTextEnd,
    kCaretPageUp, kCaretPageDown, kCaretVisualLineStart, kCaretVisualLineEnd, kCaretWordLeft, kCaretWordRight,
    kCaretParagraphForward, kCaretParagraphBackward, kCaretNextWordStart, kCaretPreviousWordEnd, kExtendLeft,
    kExtendRight, kExtendUp, kExtendDown, kExtendTextStart, kExtendTextEnd, kExtendPageUp, kExtendPageDown,
    kGrowVisualLineStart, kGrowVisualLineEnd, kExtendVisualLineStart, kExtendVisualLineEnd, kExtendWordLeft,
    kExtendWordRight, kExtendPreviousWordEnd, kExtendNextWordStart, kExtendParagraphBackward, kExtendParagraphForward,
    kDeleteForward, kDeleteBackward, kDeleteWordBackward, kDeleteWordForward, kDeleteLineBackward, kCutSelection,
    kCopySelection, kPasteClipboard, kSelectEverything, kCollapseSelection,
};

class TextFieldEditor : public System::Object
{
public:
    TextFieldEditor();

    int32_t controlID = 0;
    GUIContent* content = nullptr;
    GUIStyle* style = nullptr;
    bool multiline = false;
    bool noCopy = false;
    bool hasFocus = false;
    Vector2 scrollOffset{0.0f, 0.0f};
    bool isPasswordField = false;
    Vector2 graphicalCursorPos{0.0f, 0.0f};
    Vector2 graphicalSelectCursorPos{0.0f, 0.0f};
    int32_t altCursorPosition = -1;
    // The on-screen keyboard the field edits through; null when none.
    TouchScreenKeyboard* keyboard = nullptr;

    Rect get_position() const { return m_Position; }
    // A different rectangle is stored and the scroll recomputed.
    void set_position(Rect value);
    int32_t get_caretIndex() const { return m_Caret; }
    void set_caretIndex(int32_t value);
    int32_t get_anchorIndex() const { return m_Anchor; }
    void set_anchorIndex(int32_t value);
    bool get_hasSelection() const { return m_Caret != m_Anchor; }
    // The text between caret and anchor.
    System::String* get_SelectedText() const;
    System::String* get_text() const;
    void set_text(System::String* value);

    void GainFocus();
    void LoseFocus();
    void CheckFocusChange();

    // A key event bound to an operation: performed (the modifier of value 32 does not count).
    bool HandleKey(Event* event);
    // True when the operation changed the text.
    bool Perform(int32_t op);

    void InsertChar(char16_t c);
    void ReplaceSelectedText(System::String* replacement);
    bool RemoveSelectedText();
    bool Delete();
    bool Backspace();
    bool DeleteWordBack();
    bool DeleteWordForward();
    bool DeleteLineBack();
    void Copy();
    bool Cut();
    bool Paste();
    void SelectAll();
    void SelectNone() { m_Anchor = m_Caret; ClearCursorPos(); }
    static System::String* FlattenLineBreaks(System::String* value);
    void SaveUndoState();

    void CaretToPoint(Vector2 point);
    void SelectToPoint(Vector2 point);
    void SetDoubleClickSnap(uint8_t snap) { m_DblClickSnap = snap; }
    void EnableWordDragSelection(bool on);
    void SelectWordAtCaret();
    void SelectParagraphAtCaret();
    void RecomputeScroll();
    void RecomputeScrollIfNeeded();
    // Draws the field with the new text, scrolled, with its caret and selection (or the input
    // method's composition at the caret), and a second cursor at the alternate caret when set; the
    // content and the style's offsets are as before afterwards.
    void DrawWithCaret(System::String* newText);

    // Binds a key description (Event.KeyboardEvent form) to an operation, replacing an earlier one.
    static void BindKey(const char* description, int32_t op);
    // The bound operation of an event, or -1.
    static int32_t FindBinding(Event* event);

    static void RegisterClass(Runtime::ClassBuilder<TextFieldEditor>& builder);

private:
    std::u16string Text() const;
    void SetText(const std::u16string& text);
    // Removes [start, end) (clamped to the text); puts caret and anchor at start when asked.
    void EraseRange(int32_t start, int32_t end, bool caretToStart);
    // Clamps caret and anchor to the text and moves them out of surrogate pairs.
    void SnapIndices(bool forward);
    int32_t Length() const { return int32_t(Text().size()); }
    void ClearCursorPos();
    void UpdateGraphicalCursorPos();
    Vector2 PixelPosition(int32_t index) const;
    int32_t IndexAt(Vector2 point) const;
    // The index one character on or back (a surrogate pair counts as one).
    int32_t NextCharacter(int32_t p) const;
    int32_t PreviousCharacter(int32_t p) const;
    int32_t FindEndOfLine(int32_t p) const;
    int32_t LastLineFeedBefore(int32_t p) const;
    int32_t IndexOfEndOfLine(int32_t p) const;
    int32_t FindNextWordEnd(int32_t p) const;
    int32_t FindPrevWordStart(int32_t p) const;
    int32_t FindStartOfNextWord(int32_t p) const;
    int32_t FindEndOfPreviousWord(int32_t p) const;
    int32_t FindEndOfClassification(int32_t p, int32_t direction) const;
    int32_t VisualLineStart(int32_t p) const;
    int32_t VisualLineEnd(int32_t p) const;
    float LineHeight() const;
    static void BuildKeyBindings();

    Rect m_Position{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t m_Caret = 0;
    int32_t m_Anchor = 0;
    bool m_RevealCursor = false;
    bool m_CursorPosCached = false;
    bool m_WordDrag = false;
    int32_t m_DblClickStart = 0;
    uint8_t m_DblClickSnap = 0;
    bool m_JustSelected = false;
    System::String* m_UndoText = nullptr;
    int32_t m_UndoCaret = 0;
    int32_t m_UndoAnchor = 0;
};
} // namespace NuvraEngine
