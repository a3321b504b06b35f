// GUI skins: the style table (built-in names in any letter case, custom styles replacing built-in
// ones in the table only, rebuilt by every slot change), the shared error style, the current
// skin's lookups and the text settings.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUISettings.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <vector>

using NuvraEngine::GUISkin;
using NuvraEngine::GUIStyle;

namespace
{
// Exercises a skin's lookups by name, its slots and its settings on skins made through a script
// that the fixture owns. TryStyleByName answers null for an unknown name, while StyleByName falls
// back to the shared error style and logs. Slot getters and the name table can disagree on
// purpose: a custom style takes over a name in the table but leaves the slot alone. The fixture
// records each skin's instance ID and destroys the skins before their script.
System::String* Name(const char* text)
{
    return System::String::NewUtf8(text);
}

GUIStyle* NamedStyle(const char* name)
{
    auto* style = Runtime::New<GUIStyle>();
    style->set_name(Name(name));
    return style;
}

// Skins made through their script, destroyed with it at the end.
class GUISkinTest : public ApiTest
{
protected:
    // Created in the constructor, so the script exists before a test body can call NewSkin.
    GUISkinTest() : m_Script(Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<GUISkin>())) {}
    ~GUISkinTest() override
    {
        for (int32_t id : m_Skins)
        {
            // A test may have destroyed its skin already, as the DestroyImmediate one does; the
            // lookup then gives null and the ID is skipped.
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(object);
        }
        // Last, after the skins that were made through it.
        DestroySingleObject(m_Script);
    }

    GUISkin* NewSkin()
    {
        auto* skin = static_cast<GUISkin*>(Scripting::CreateScriptableObjectByName("GUISkin"));
        if (skin != nullptr)
            m_Skins.push_back(GetInstanceIDFromScriptingWrapper(skin));
        return skin;
    }

private:
    Nuvra::MonoScript* m_Script;
    std::vector<int32_t> m_Skins;
};
} // namespace

TEST_F(GUISkinTest, BuiltinStylesAreFoundByTheirNamesInAnyLetterCase)
{
    GUISkin* skin = NewSkin();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->get_button(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(skin->get_button()->get_name()), "button");
    // Each name is paired with the slot it must reach, and pointers are compared, so an
    // equal-looking copy would fail.
    const struct
    {
        const char* name;
        int32_t slot;
    } cases[] = {{"button", GUISkin::kButton},
                 {"BUTTON", GUISkin::kButton},
                 {"TextField", GUISkin::kTextField},
                 {"horizontalScrollbarThumb", GUISkin::kHorizontalScrollbarThumb},
                 {"ScrollView", GUISkin::kScrollView}};
    for (const auto& c : cases)
        EXPECT_EQ(skin->TryStyleByName(Name(c.name)), skin->GetBuiltinStyle(c.slot)) << c.name;
    // A prefix of "button" must not match.
    EXPECT_EQ(skin->TryStyleByName(Name("butto")), nullptr);
    EXPECT_EQ(skin->GetStyles()->GetLength(), GUISkin::kBuiltinStyleCount);
    // The runtime throws its exceptions as pointers, hence the star in the expected type.
    EXPECT_THROW(skin->TryStyleByName(nullptr), System::ArgumentNullException*);
}

TEST_F(GUISkinTest, ACustomStyleNamedLikeABuiltinOneReplacesItInTheTableOnly)
{
    GUISkin* skin = NewSkin();
    ASSERT_NE(skin, nullptr);
    GUIStyle* builtinLabel = skin->get_label();
    GUIStyle* customLabel = NamedStyle("Label");
    GUIStyle* extra = NamedStyle("Highlight");
    // Element 1 stays null on purpose: building the table has to pass over it.
    auto* customs = System::ArrayOf<GUIStyle*>::New(3);
    (*customs)[0] = customLabel;
    (*customs)[2] = extra;
    skin->set_customStyles(customs);

    EXPECT_EQ(skin->TryStyleByName(Name("label")), customLabel);
    EXPECT_EQ(skin->get_label(), builtinLabel);
    EXPECT_EQ(System::String::ToUtf8(customLabel->get_name()), "Label") << "custom styles keep their names";
    EXPECT_EQ(skin->TryStyleByName(Name("HIGHLIGHT")), extra);
    System::ArrayOf<GUIStyle*>* styles = skin->GetStyles();
    // Label takes over an existing entry and adds none, the null element adds none and Highlight
    // adds one, hence the count plus 1.
    ASSERT_EQ(styles->GetLength(), GUISkin::kBuiltinStyleCount + 1) << "each name once";
    EXPECT_EQ((*styles)[3], customLabel) << "the replaced entry keeps its place";

    // A new slot style is entered at once and given the slot's name.
    GUIStyle* newButton = NamedStyle("my button");
    // The setter overwrites the style's own name with "button", which is why looking up "my
    // button" finds nothing afterwards.
    skin->set_button(newButton);
    EXPECT_EQ(skin->TryStyleByName(Name("Button")), newButton);
    EXPECT_EQ(System::String::ToUtf8(newButton->get_name()), "button");
    EXPECT_EQ(skin->TryStyleByName(Name("my button")), nullptr);
}

TEST_F(GUISkinTest, MissingStylesAnswerTheOneRedErrorStyle)
{
    // Installed before the lookups, so that their messages are caught.
    RendererLogCapture log;
    GUISkin* skin = NewSkin();
    ASSERT_NE(skin, nullptr);
    GUIStyle* error = skin->StyleByName(Name("nothing"));
    // Two different missing names must give the same object, not two equal styles.
    EXPECT_EQ(skin->StyleByName(Name("other")), error);
    EXPECT_EQ(error, GUISkin::errorStyle());
    const GUIStyleRecord& record = *static_cast<GUIStyleRecord*>(error->m_Ptr);
    EXPECT_EQ(record.states[0].textColor[0], 1.0f);
    EXPECT_EQ(record.states[0].textColor[1], 0.0f);
    EXPECT_TRUE(error->get_stretchHeight());
    // The message carries the missing name, and one failed lookup of it logs once.
    EXPECT_EQ(log.Count("nothing"), 1);
    EXPECT_EQ(skin->StyleByName(Name("box")), skin->get_box());
}

TEST_F(GUISkinTest, FromNameLooksInTheCurrentSkinAndADestroyedSkinFindsNothing)
{
    RendererLogCapture log;
    GUISkin* skin = NewSkin();
    ASSERT_NE(skin, nullptr);
    // FromName takes no skin, so the skin has to be made current first.
    skin->Activate();
    EXPECT_EQ(GUISkin::get_current(), skin);
    EXPECT_EQ(GUIStyle::FromName(Name("Window")), skin->get_window());

    // The wrapper is still called after this: its lookups have to answer null or the error style
    // instead of touching the destroyed object.
    NuvraEngine::Object::DestroyImmediate(skin);
    EXPECT_EQ(skin->TryStyleByName(Name("window")), nullptr);
    EXPECT_EQ(skin->StyleByName(Name("window")), GUISkin::errorStyle());
    EXPECT_EQ(GUIStyle::FromName(Name("window")), GUISkin::errorStyle());
    // Only a lower bound is fixed here, whereas the missing current skin must be reported exactly
    // once, by the single FromName call after the destruction.
    EXPECT_GE(log.Count("destroyed"), 2);
    EXPECT_EQ(log.Count("no current GUI skin"), 1);
    EXPECT_EQ(NuvraEngine::GUIUtility::GetDefaultSkin(), nullptr) << "the built-in resources hold no skin here";
}

TEST_F(GUISkinTest, NewSettingsUseThePlatformCursorFlashSpeed)
{
    GUISkin* skin = NewSkin();
    ASSERT_NE(skin, nullptr);
    NuvraEngine::GUISettings* settings = skin->get_settings();
    ASSERT_NE(settings, nullptr);
    // 2.0 and 0.5 are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(settings->get_cursorFlashSpeed(), 2.0f);
    EXPECT_TRUE(settings->get_doubleClickSelectsWord());
    EXPECT_EQ(settings->get_selectionColor().r, 0.5f);
}
