// Window 110's idle hint: hidden by the player's act, shown again after five idle seconds, and
// kept hidden (its timer held) while the model play's option flag is on.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/features/modelplay/views/IdleHint.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/modelplay/views/WaveText.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
class IdleHintTest : public ApiTest
{
protected:
    IdleHintTest()
    {
        RegisterModelPlayClasses();
        ModelPlayMgr::DestroyInstance();
        NuvraEngine::GameObject* object = NewObject("Hint");
        image = object->AddComponent<NuvraEngine::UI::Image>();
        hint = object->AddComponent<IdleHint>();
        hint->Awake();
    }
    ~IdleHintTest() override { ModelPlayMgr::DestroyInstance(); }

    NuvraEngine::UI::Image* image = nullptr;
    IdleHint* hint = nullptr;
};
} // namespace

TEST_F(IdleHintTest, TheHintReturnsAfterFiveIdleSecondsUnlessTheOptionIsOn)
{
    ASSERT_EQ(hint->GetImage(), image);
    hint->Hide();
    EXPECT_FALSE(image->get_enabled());
    for (int32_t i = 0; i < 4; ++i)
        hint->Tick(1.2f);
    EXPECT_FALSE(image->get_enabled()) << "4.8 s";
    hint->Tick(0.2f);
    EXPECT_TRUE(image->get_enabled()) << "5 s";
    // A shown hint counts nothing; acting again starts from 0.
    hint->Tick(3.0f);
    EXPECT_FLOAT_EQ(hint->GetTimer(), 5.0f);
    hint->Hide();
    EXPECT_FLOAT_EQ(hint->GetTimer(), 0.0f);

    // With the option on the hint stays hidden and the timer stays where it was.
    hint->Tick(2.0f);
    auto* state = Runtime::New<ModelPlayState>();
    state->optionFlag = true;
    ModelPlayMgr::get_Instance()->SetState(state);
    for (int32_t i = 0; i < 10; ++i)
        hint->Tick(1.0f);
    EXPECT_FALSE(image->get_enabled());
    EXPECT_FLOAT_EQ(hint->GetTimer(), 2.0f);
    state->optionFlag = false;
    hint->Tick(3.0f);
    EXPECT_TRUE(image->get_enabled());
}
