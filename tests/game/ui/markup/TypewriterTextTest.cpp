// The typewriter over a Text: character by character, colour tags shown whole and kept closed,
// unclosed tags typed as text, Complete, an empty text, and no advance without a target.
#include "game/ui/TypewriterText.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <string>
#include <vector>

using TypedText = NuvraEngine::UI::Text;

namespace
{
class TypewriterTextTest : public UIScriptTest
{
protected:
    TypewriterTextTest()
    {
        NuvraEngine::GameObject* element = MakeElement("Line", MakeCanvas("Canvas"), 0, 0, 200, 40);
        target = Add<TypedText>(element);
        typewriter = Add<TypewriterText>(element);
        typewriter->set_target(target);
        // Every frame steps.
        typewriter->set_charInterval(0.0f);
    }

    // The target's text after Play, then after every step while playing (at most 100).
    std::vector<std::string> Reveal(const char* text)
    {
        typewriter->Play(System::String::NewUtf8(text));
        std::vector<std::string> shown{Utf8(target->get_text())};
        for (int i = 0; i < 100 && typewriter->get_isPlaying(); ++i)
        {
            typewriter->Update();
            shown.push_back(Utf8(target->get_text()));
        }
        return shown;
    }

    TypedText* target = nullptr;
    TypewriterText* typewriter = nullptr;
};
} // namespace

TEST_F(TypewriterTextTest, RevealsCharactersAndColourTagsWhole)
{
    using Steps = std::vector<std::string>;
    // Play and the first step show nothing; the step that shows the last character ends it.
    EXPECT_EQ(Reveal("abc"), (Steps{"", "", "a", "ab", "abc"}));
    EXPECT_FALSE(typewriter->get_isPlaying());

    // A coloured run: the opening tag comes whole with its first character, the closing tag is
    // kept after the visible part, and the real closing tag comes whole with the next character.
    EXPECT_EQ(Reveal("a<color=#FF0000FF>bc</color>d"),
              (Steps{"", "", "a", "a<color=#FF0000FF>b</color>", "a<color=#FF0000FF>bc</color>",
                     "a<color=#FF0000FF>bc</color>d"}));
    // Starting with a tag; ending with a closing tag.
    EXPECT_EQ(Reveal("<color=#00FF00FF>x</color>"),
              (Steps{"", "", "<color=#00FF00FF>x</color>", "<color=#00FF00FF>x</color>"}));
    // An opening tag without a closing tag is typed like text.
    const Steps unclosed = Reveal("<color=#0000FFFFab");
    ASSERT_EQ(unclosed.size(), 20u);
    EXPECT_EQ(unclosed[3], "<c");
    EXPECT_EQ(unclosed.back(), "<color=#0000FFFFab");
}

TEST_F(TypewriterTextTest, CompleteEmptyTextsAndAMissingTarget)
{
    typewriter->Play(System::String::NewUtf8("a<color=#FF0000FF>long text</color> here"));
    typewriter->Update();
    typewriter->Update();
    typewriter->Update();
    EXPECT_EQ(Utf8(target->get_text()), "a<color=#FF0000FF>l</color>");
    typewriter->Complete();
    EXPECT_EQ(Utf8(target->get_text()), "a<color=#FF0000FF>long text</color> here");
    EXPECT_FALSE(typewriter->get_isPlaying());

    typewriter->Play(System::String::GetEmpty());
    EXPECT_EQ(Utf8(target->get_text()), "");
    EXPECT_FALSE(typewriter->get_isPlaying());
    typewriter->Play(nullptr);
    EXPECT_FALSE(typewriter->get_isPlaying());

    // Without a target the reveal waits.
    typewriter->Play(System::String::NewUtf8("xy"));
    typewriter->set_target(nullptr);
    for (int i = 0; i < 5; ++i)
        typewriter->Update();
    EXPECT_TRUE(typewriter->get_isPlaying());
    typewriter->set_target(target);
    typewriter->Update();
    typewriter->Update();
    EXPECT_EQ(Utf8(target->get_text()), "x");
}

TEST_F(TypewriterTextTest, StepsWaitForTheCharacterInterval)
{
    typewriter->set_charInterval(10.0f);
    typewriter->Play(System::String::NewUtf8("ab"));
    // The frame time of the test host is far below the interval: no step yet.
    typewriter->Update();
    typewriter->Update();
    EXPECT_TRUE(typewriter->get_isPlaying());
    EXPECT_EQ(Utf8(target->get_text()), "");
    typewriter->Complete();
    EXPECT_EQ(Utf8(target->get_text()), "ab");
}
