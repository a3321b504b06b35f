// The standalone module's navigation for the selected object: held directions with their repeat
// delay and rate, submit and cancel, and an update-selected handler that uses its event.
#include "engine/ui/events/StandaloneInputModule.h"

#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/engine/ui/events/EventTestSupport.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using namespace NuvraEngine::UI;
using testing::ElementsAre;

namespace
{
class StandaloneInputModuleTest : public ApiTest
{
protected:
    StandaloneInputModuleTest()
    {
        m_Input.Reset();
        SetManagerInContext(ManagerContext::kInputManager, &m_Input);
        RecordingHandler::Log().clear();
        GameObject* root = NewObject("UIRoot");
        m_System = Add<EventSystem>(root);
        m_Module = Add<StandaloneInputModule>(root);
        m_Module->set_forceModuleActive(true);
        m_Selected = Add<RecordingHandler>(NewObject("slider"));
        m_System->set_firstSelectedGameObject(m_Selected->get_gameObject());
        Step(); // the module becomes current and selects the first object
        RecordingHandler::Log().clear();
    }
    ~StandaloneInputModuleTest() override { SetManagerInContext(ManagerContext::kInputManager, nullptr); }

    void Key(const char* name, bool down) { m_Input.SetKeyState(Nuvra::KeyCodeForName(EngineString(name)), down); }
    // One 0.05 s frame; answers the events the handler got in it, without update-selected.
    std::vector<std::string> Step()
    {
        RecordingHandler::Log().clear();
        Frame(0.05);
        m_Input.ProcessFrameInput(0.05f);
        m_System->Update();
        m_Input.EndFrame();
        std::vector<std::string> events;
        for (const std::string& line : RecordingHandler::Log())
            if (line != "slider updateselected")
                events.push_back(line);
        return events;
    }

    Nuvra::InputManager m_Input{kMemBaseObject, kCreateObjectDefault};
    EventSystem* m_System;
    StandaloneInputModule* m_Module;
    RecordingHandler* m_Selected;
};
} // namespace

// Holding right: one move at once, the next after the 0.5 s delay, then one per 0.1 s. Pressing up
// instead sends at once (a fresh press), and holding it waits for the delay again.
TEST_F(StandaloneInputModuleTest, AHeldDirectionRepeatsAfterTheDelayThenAtTheRate)
{
    ASSERT_EQ(m_System->get_currentSelectedGameObject(), m_Selected->get_gameObject());
    Key("right", true);
    std::vector<int> moves;
    for (int frame = 0; frame < 18; ++frame)
        if (!Step().empty())
            moves.push_back(frame);
    // Frames of 0.05 s: 0, then the first frame past 0.5 s (11), then past each 0.1 s.
    EXPECT_THAT(moves, ElementsAre(0, 11, 14, 17));

    Key("right", false);
    Key("up", true);
    EXPECT_THAT(Step(), ElementsAre("slider move")) << "a fresh key press always passes";
    std::vector<int> upMoves;
    for (int frame = 0; frame < 4; ++frame)
        if (!Step().empty())
            upMoves.push_back(frame);
    EXPECT_THAT(upMoves, testing::IsEmpty()) << "the second event of a held direction waits for the delay";
}

// Submit and cancel in one frame go to the selected object in that order; an update-selected
// handler that uses its event suppresses both for the frame.
TEST_F(StandaloneInputModuleTest, SubmitThenCancelUnlessUpdateSelectedUsesTheEvent)
{
    Key("return", true);
    Key("escape", true);
    EXPECT_THAT(Step(), ElementsAre("slider submit", "slider cancel"));
    Key("return", false);
    Key("escape", false);
    Step();
    m_Selected->m_Use = true;
    Key("return", true);
    Key("escape", true);
    EXPECT_THAT(Step(), testing::IsEmpty());
}
