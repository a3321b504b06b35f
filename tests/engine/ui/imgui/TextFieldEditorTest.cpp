// The text field editor over the static test font (10-point advances, 16-point lines): the key
// table of this platform (carets, words, paragraphs, selection, deletes, cut and paste), moves up
// and down from a selection, drag selection by paragraphs, the operations that are not built, the
// modifier of value 32, clamped indices and whole surrogate pairs.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/TextFieldEditor.h"
#include "engine/ui/text/TextMeshCache.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/imgui/StaticTestFont.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::TextFieldEditor;

namespace
{
class TextFieldEditorTest : public ApiTest
{
protected:
    TextFieldEditorTest()
    {
        if (!IsGfxDeviceCreated())
        {
            void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
            SetGfxDevice(new (memory) NullGfxDevice());
            m_OwnsDevice = true;
        }
        m_Font = CreateStaticTestFont();
        editor = Runtime::New<TextFieldEditor>();
        editor->style = Runtime::New<NuvraEngine::GUIStyle>();
        static_cast<GUIStyleRecord*>(editor->style->m_Ptr)->font = m_Font->GetInstanceID();
        editor->multiline = true;
        // Not the keyboard control (0): moves to the right run the focus check without effect.
        editor->controlID = 4242;
        editor->set_position(NuvraEngine::Rect{0, 0, 400, 100});
    }
    ~TextFieldEditorTest() override
    {
        TextRenderingPrivate::FlushTextMeshCache();
        DestroyObjectHighLevel(m_Font, true);
        if (m_OwnsDevice)
            DestroyGfxDevice();
    }
    void Set(const char16_t* text, int32_t caret, int32_t anchor)
    {
        editor->set_text(System::String::NewUtf16(text, int32_t(std::u16string(text).size())));
        editor->set_caretIndex(caret);
        editor->set_anchorIndex(anchor);
    }
    std::u16string Text() const
    {
        System::String* text = editor->get_text();
        return std::u16string(text->GetChars(), size_t(text->GetLength()));
    }
    bool Key(const char* description)
    {
        return editor->HandleKey(NuvraEngine::Event::KeyEventFromDescription(System::String::NewUtf8(description)));
    }

    TextFieldEditor* editor = nullptr;

private:
    TextRenderingPrivate::Font* m_Font = nullptr;
    bool m_OwnsDevice = false;
};
} // namespace

TEST_F(TextFieldEditorTest, TheKeyTableMovesTheCaretAndTheSelection)
{
    // "one two\nthree four": the line feed at 7, the second line from 8.
    const char16_t* text = u"one two\nthree four";
    struct Case
    {
        const char* key;
        int32_t caret, anchor;
        int32_t expectedCaret, expectedAnchor;
    };
    const Case cases[] = {
        {"right", 18, 18, 18, 18},  // at the end it stays
        {"left", 0, 0, 0, 0},
        {"left", 2, 5, 2, 2},       // a selection collapses to its start
        {"right", 2, 5, 5, 5},      // and to its end
        {"#right", 2, 2, 3, 2},
        {"#left", 2, 2, 1, 2},
        {"^right", 0, 0, 3, 3},     // word end
        {"^left", 7, 7, 4, 4},      // word start
        {"%right", 0, 0, 4, 4},     // start of the next word
        {"%left", 7, 7, 4, 4},      // end of the previous word
        {"^down", 2, 2, 7, 7},      // paragraph forward: the end of the line after the caret
        {"^down", 7, 7, 18, 18},
        {"^up", 12, 12, 8, 8},      // paragraph backward
        {"#^right", 0, 0, 4, 0},
        {"#^down", 2, 2, 7, 2},
        {"home", 12, 12, 8, 8},     // visual line start
        {"end", 9, 9, 18, 18},      // visual line end
        {"#end", 9, 9, 18, 9},
        {"^a", 4, 4, 0, 18},
    };
    for (const Case& c : cases)
    {
        Set(text, c.caret, c.anchor);
        EXPECT_TRUE(Key(c.key)) << c.key;
        EXPECT_EQ(editor->get_caretIndex(), c.expectedCaret) << c.key << " from " << c.caret << ", " << c.anchor;
        EXPECT_EQ(editor->get_anchorIndex(), c.expectedAnchor) << c.key << " from " << c.caret << ", " << c.anchor;
    }
    Set(text, 2, 2);
    EXPECT_FALSE(Key("f5")) << "an unbound key";
    auto* withFlag32 = NuvraEngine::Event::KeyEventFromDescription(System::String::NewUtf8("right"));
    withFlag32->set_modifiers(withFlag32->get_modifiers() | 32);
    EXPECT_TRUE(editor->HandleKey(withFlag32)) << "the modifier of value 32 does not count";
    EXPECT_EQ(withFlag32->get_modifiers() & 32, 32) << "and is given back";
}

TEST_F(TextFieldEditorTest, UpAndDownCollapseToTheLaterAndEarlierEndFirst)
{
    Set(u"one two\nthree four", 13, 9);
    EXPECT_TRUE(Key("up"));
    EXPECT_EQ(editor->get_caretIndex(), 5) << "from 13, the later end, one line up at the same x";
    EXPECT_EQ(editor->get_anchorIndex(), 5);
    Set(u"one two\nthree four", 1, 5);
    EXPECT_TRUE(Key("down"));
    EXPECT_EQ(editor->get_caretIndex(), 9) << "from 1, the earlier end";
}

TEST_F(TextFieldEditorTest, DeletesCutCopyAndPaste)
{
    Set(u"one two", 0, 0);
    EXPECT_FALSE(editor->Perform(NuvraEngine::kDeleteBackward)) << "backspace at 0 without selection";
    EXPECT_EQ(Text(), u"one two");
    Set(u"one two", 7, 7);
    EXPECT_TRUE(Key("^backspace"));
    EXPECT_EQ(Text(), u"one ");
    Set(u"one\ntwo three", 13, 13);
    EXPECT_TRUE(Key("%backspace"));
    EXPECT_EQ(Text(), u"one\n");
    Set(u"one two", 0, 0);
    EXPECT_TRUE(Key("^delete"));
    EXPECT_EQ(Text(), u"two");

    Set(u"one two", 0, 3);
    EXPECT_TRUE(Key("^x"));
    EXPECT_EQ(Text(), u" two");
    EXPECT_EQ(System::String::ToUtf8(NuvraEngine::GUIUtility::get_systemCopyBuffer()), "one");
    editor->multiline = false;
    NuvraEngine::GUIUtility::set_systemCopyBuffer(System::String::NewUtf8("a\nb\r\nc\rd"));
    Set(u"xy", 1, 1);
    EXPECT_TRUE(Key("^v"));
    EXPECT_EQ(Text(), u"xa b c dy") << "a single-line field pastes line breaks as spaces";
    EXPECT_EQ(editor->get_caretIndex(), 8);

    editor->noCopy = true;
    NuvraEngine::GUIUtility::set_systemCopyBuffer(System::String::NewUtf8("kept"));
    Set(u"secret", 0, 6);
    EXPECT_FALSE(editor->Perform(NuvraEngine::kCutSelection));
    EXPECT_EQ(Text(), u"secret");
    editor->Perform(NuvraEngine::kCopySelection);
    EXPECT_EQ(System::String::ToUtf8(NuvraEngine::GUIUtility::get_systemCopyBuffer()), "kept");
    NuvraEngine::GUIUtility::set_systemCopyBuffer(nullptr);
}

TEST_F(TextFieldEditorTest, ParagraphDragUpwardEndsAtTheLineFeedBeforeTheStart)
{
    // Lines "aaa", "bbb", "ccc" (line feeds at 3 and 7); the double click on "ccc" at 9.
    Set(u"aaa\nbbb\nccc", 9, 9);
    editor->SetDoubleClickSnap(1);
    editor->EnableWordDragSelection(true);
    editor->SelectToPoint(NuvraEngine::Vector2{15, 20}); // on "bbb", index 5
    EXPECT_EQ(editor->get_caretIndex(), 4) << "the start of the line dragged to";
    EXPECT_EQ(editor->get_anchorIndex(), 7) << "the line feed before the start, not after it";
}

TEST_F(TextFieldEditorTest, UnbuiltOperationsLogAndIndicesStayOnTheText)
{
    LogCapture log;
    Set(u"text", 2, 2);
    EXPECT_FALSE(editor->Perform(NuvraEngine::kCaretPageUp));
    EXPECT_EQ(log.Messages().size(), 1u);
    editor->set_caretIndex(100);
    editor->set_anchorIndex(-5);
    EXPECT_EQ(editor->get_caretIndex(), 4);
    EXPECT_EQ(editor->get_anchorIndex(), 0);

    // "a", a pair, "b": index 2 lies inside the pair.
    Set(u"a\U0001F600b", 1, 1);
    EXPECT_TRUE(Key("right"));
    EXPECT_EQ(editor->get_caretIndex(), 3) << "over the whole pair";
    EXPECT_TRUE(Key("backspace"));
    EXPECT_EQ(Text(), u"ab");
    Set(u"a\U0001F600b", 2, 2);
    EXPECT_EQ(editor->get_caretIndex(), 1) << "never between the halves";
    EXPECT_TRUE(Key("delete"));
    EXPECT_EQ(Text(), u"ab");
}

TEST_F(TextFieldEditorTest, EditsThatJoinLoneSurrogatesMoveTheIndicesOutOfThePair)
{
    // A lone low surrogate after "a": typing a high surrogate before it makes a pair.
    Set(u"a\xDC00", 1, 1);
    editor->InsertChar(char16_t(0xD83D));
    EXPECT_EQ(editor->get_caretIndex(), 3) << "after the new pair";
    // A lone high, "x", a lone low: deleting "x" joins them around the caret.
    Set(u"\xD800x\xDC00", 2, 2);
    EXPECT_TRUE(editor->Perform(NuvraEngine::kDeleteBackward));
    EXPECT_EQ(editor->get_caretIndex(), 0) << "before the new pair";
    EXPECT_EQ(editor->get_anchorIndex(), 0);
}
