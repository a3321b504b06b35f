// Window 110's wave text over the OpenGL ES test host (which has the text generation the letters
// are measured with): one letter per character of its template's text, named by index, side by
// side and the template hidden; the routine jumps the letters in turn a step apart and ends once
// the object is inactive; an empty text makes no letters and a routine that ends at once.
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/features/modelplay/views/WaveText.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class WaveTextGLESTest : public UIFrameGLESFixture
{
protected:
    WaveTextGLESTest() : UIFrameGLESFixture(64, 64) { RegisterModelPlayClasses(); }

    WaveText* Wave(const char* text)
    {
        NuvraEngine::GameObject* root = Element("Wave", CameraCanvas(), 0, 0, 64, 64);
        NuvraEngine::GameObject* label = Element("Template", root, 0, 0, 64, 32);
        auto* glyphs = label->AddComponent<NuvraEngine::UI::Text>();
        glyphs->set_font(OSFontWithMaterial());
        glyphs->set_fontSize(24);
        glyphs->set_text(System::String::NewUtf8(text));
        templateObject = label;
        return root->AddComponent<WaveText>();
    }
    NuvraEngine::GameObject* templateObject = nullptr;
};
} // namespace

TEST_F(WaveTextGLESTest, EveryCharacterGetsALetterAndTheRoutineJumpsThemInTurn)
{
    WaveText* wave = Wave("Go!");
    wave->Start();
    ASSERT_EQ(wave->GetLetters()->GetCount(), 3);
    EXPECT_FALSE(templateObject->get_activeSelf());
    const char* glyphs[] = {"G", "o", "!"};
    float x = -1.0f;
    // Each letter starts where the one before it ends: the first at 0, none before its predecessor.
    for (int32_t i = 0; i < 3; ++i)
    {
        NuvraEngine::GameObject* letter = wave->GetLetters()->Get(i);
        EXPECT_EQ(System::String::ToUtf8(letter->get_name()), std::to_string(i));
        EXPECT_EQ(System::String::ToUtf8(letter->GetComponent<NuvraEngine::UI::Text>()->get_text()), glyphs[i]);
        EXPECT_EQ(letter->get_transform()->get_parent(), wave->get_transform());
        const float at = letter->get_transform()->get_localPosition().x;
        EXPECT_GE(at, x) << i;
        x = at;
    }
    EXPECT_EQ(wave->GetLetters()->Get(0)->get_transform()->get_localPosition().x, 0.0f);

    System::Collections::IEnumerator* routine = wave->CreateWaveRoutine();
    for (int32_t step = 0; step < 4; ++step)
    {
        ASSERT_TRUE(routine->MoveNext()) << step;
        auto* wait = dynamic_cast<NuvraEngine::WaitForSeconds*>(routine->get_Current());
        ASSERT_NE(wait, nullptr);
        EXPECT_FLOAT_EQ(wait->GetSeconds(), 0.1f);
    }
    wave->get_gameObject()->SetActive(false);
    EXPECT_FALSE(routine->MoveNext()) << "an inactive object ends the waves";
}

TEST_F(WaveTextGLESTest, AnEmptyTextMakesNoLettersAndARoutineThatEnds)
{
    WaveText* wave = Wave("");
    wave->Start();
    EXPECT_EQ(wave->GetLetters()->GetCount(), 0);
    EXPECT_FALSE(wave->CreateWaveRoutine()->MoveNext());
}
