// Test pieces of the game's UI components: a fixture over the controls fixture (an overlay
// canvas, an event system, pointer events, recording listeners) with named sprites made by the
// UI sprite writer, and assets served by name to the asset loads (the cache's preload) with a
// log of what was asked and the cache's progress at each request. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "tests/engine/ui/api/ControlTestSupport.h"
#include "tools/ui/UISpriteSet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace NuvraEngine
{
class Sprite;
}

struct AssetRequest
{
    std::string name;
    float progress;
};

// The assets the loads find, by name (what is not here loads as nothing), and the requests made.
std::map<std::string, NuvraEngine::Object*>& ServedAssets();
std::vector<AssetRequest>& AssetRequests();
void RegisterUIComponentTestClasses();

// The names of the events raised since the test began, in order (any event kind; arguments are
// not logged).
std::vector<std::string>& EventLog();
void Record(NuvraEngine::Events::EngineEventBase* event, const char* name);

class UIComponentTest : public ControlTest
{
protected:
    UIComponentTest();
    ~UIComponentTest() override;

    // A sprite of that name (8 x 8 pixels), kept until the end of the test.
    NuvraEngine::Sprite* MakeSprite(const std::string& name);
    // Frames until done or the limit; true when done.
    template <class Done>
    bool FramesUntil(Done done, int limit = 200)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    std::unique_ptr<UISpriteSet> sprites;
    std::vector<uint32_t> handles;
};
