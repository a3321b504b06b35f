// The control content's shared temporaries and the empty content.
#include "engine/ui/imgui/GUIContent.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

using NuvraEngine::GUIContent;

TEST(GUIContentTest, TemporariesAreSharedAndClearedTheEmptyContentIsItsOwn)
{
    // The pointer is only stored and compared in this test, so the object behind it need not be a
    // texture.
    auto* image = reinterpret_cast<NuvraEngine::Texture*>(Runtime::New<GUIContent>()); // any object stands in
    GUIContent* first = GUIContent::TempText(System::String::NewUtf8("one"));
    first->set_image(image);
    first->set_tooltip(System::String::NewUtf8("tip"));
    // Hands out the same object again with new text and no tooltip. A caller that still holds the
    // first result now reads "two", so a temporary must not be kept across another call.
    GUIContent* second = GUIContent::TempText(System::String::NewUtf8("two"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(System::String::ToUtf8(first->get_text()), "two");
    EXPECT_EQ(System::String::ToUtf8(first->get_tooltip()), "");
    EXPECT_EQ(first->get_image(), image) << "the text temporary keeps its image";
    // Drops the text to null but leaves the image on the text temporary.
    GUIContent::ClearTemps();
    EXPECT_EQ(first->get_text(), nullptr);
    EXPECT_EQ(first->get_image(), image);

    // The empty content holds an empty string and not null, and is the same object on each call.
    GUIContent* none = GUIContent::get_none();
    ASSERT_NE(none->get_text(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(none->get_text()), "");
    EXPECT_EQ(GUIContent::get_none(), none);
    // A copy has equal fields but is another object, and Equals goes by identity here.
    auto* copy = Runtime::New<GUIContent>(none);
    EXPECT_NE(copy, none);
    EXPECT_FALSE(System::Object::Equals(copy, none));
    // An empty array gives an empty array; only null raises.
    EXPECT_EQ(GUIContent::TempTexts(System::ArrayOf<System::String*>::New(0))->GetLength(), 0);
    EXPECT_THROW(GUIContent::TempTexts(static_cast<System::ArrayOf<System::String*>*>(nullptr)),
                 System::NullReferenceException*);
    EXPECT_THROW(Runtime::New<GUIContent>(static_cast<GUIContent*>(nullptr)), System::NullReferenceException*);
    // Has no check of its own: a null image must be accepted, and an exception here would fail the
    // test.
    GUIContent::TempImage(static_cast<NuvraEngine::Texture*>(nullptr));
}
