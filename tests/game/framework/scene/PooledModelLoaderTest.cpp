// The pooled loader: loads answered a step later in request order, once each, through the
// maker of their kind; releases drop what is not yet answered, also inside a callback.
#include "game/framework/PooledModelLoader.h"

#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/Throw.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A callback logs each answered load as kind, request text and a plus or minus sign, and the tests
// compare that log with what they asked for. Nothing is answered until Step runs, so each test
// asks, steps, then reads the log and the load objects. The log and the hook are globals because
// the delegate wraps a plain function with no target, so the fixture resets both before each test.
constexpr int32_t kNamedKind = 4;
// The fixture sets no maker for this kind, so its load ends done but not loaded.
constexpr int32_t kBareKind = 5;

std::vector<std::string> g_Seen;
std::function<void(PooledLoad*)> g_OnLoad;

void RecordLoad(PooledLoad* load)
{
    // The entry is written before the hook runs, so it stays even if the hook raises. Kind 4 with
    // request "a" and a made object gives "4:a+".
    g_Seen.push_back(std::to_string(load->GetKind()) + ":" + System::String::ToUtf8(static_cast<System::String*>(load->GetRequest())) +
                     (load->IsLoaded() ? "+" : "-"));
    if (g_OnLoad)
        g_OnLoad(load);
}

// Names the object after the request text and puts it where the load asks.
NuvraEngine::GameObject* MakeNamed(PooledLoad* load)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(static_cast<System::String*>(load->GetRequest()));
    object->get_transform()->set_position(load->GetPosition());
    object->SetActive(load->IsVisible());
    return object;
}

class PooledModelLoaderTest : public SceneTest
{
protected:
    PooledModelLoaderTest()
    {
        g_Seen.clear();
        g_OnLoad = nullptr;
        // Makers are set on the class, not on one loader, so the destructor has to take this one
        // out again.
        PooledModelLoader::SetMaker(kNamedKind, &MakeNamed);
        loader = Runtime::New<PooledModelLoader>(static_cast<PooledLoadCallback*>(
            System::Delegate::Of<&RecordLoad>(Runtime::ClassOf<PooledLoadCallback>(), nullptr)));
    }
    ~PooledModelLoaderTest() override
    {
        PooledModelLoader::SetMaker(kNamedKind, nullptr);
        // The hooks capture locals of the test by reference and must not outlive it.
        g_OnLoad = nullptr;
    }

    PooledLoad* Ask(int32_t kind, const char* name, NuvraEngine::Vector3 position = {})
    {
        return loader->Load(kind, SceneText(name), nullptr, true, position, NuvraEngine::Quaternion{0, 0, 0, 1}, 1.5f,
                            -2.0f);
    }

    PooledModelLoader* loader = nullptr;
};

TEST_F(PooledModelLoaderTest, AnswersEachLoadOnceInOrderAtTheNextStep)
{
    PooledLoad* first = Ask(kNamedKind, "a", {1, 2, 3});
    PooledLoad* bare = Ask(kBareKind, "b");
    // A kind equal to kKindCount, 16 in the log below, is still answered, but without an object.
    PooledLoad* outside = Ask(PooledModelLoader::kKindCount, "c");
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(first->GetValueA(), 1.5f);
    EXPECT_EQ(first->GetValueB(), -2.0f);
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_EQ(loader->GetPendingCount(), 3);

    // A load asked for by a callback waits for the next step.
    g_OnLoad = [&](PooledLoad* load) {
        // Without this test each of the three callbacks would queue another load.
        if (load == first)
            Ask(kNamedKind, "late");
    };
    // Step returns how many loads it answered: "late" joins during the step, so the result is 3
    // and one stays pending.
    EXPECT_EQ(loader->Step(), 3);
    EXPECT_EQ(g_Seen, (std::vector<std::string>{"4:a+", "5:b-", "16:c-"}));
    ASSERT_TRUE(first->IsLoaded());
    EXPECT_EQ(Utf8Name(first->GetObject()), "a");
    EXPECT_EQ(first->GetObject()->get_transform()->get_position().y, 2.0f);
    EXPECT_TRUE(bare->IsDone());
    EXPECT_FALSE(bare->IsLoaded());
    EXPECT_TRUE(outside->IsDone());

    g_OnLoad = nullptr;
    EXPECT_EQ(loader->GetPendingCount(), 1);
    EXPECT_EQ(loader->Step(), 1);
    EXPECT_EQ(loader->Step(), 0);
    EXPECT_EQ(g_Seen, (std::vector<std::string>{"4:a+", "5:b-", "16:c-", "4:late+"}));
}

TEST_F(PooledModelLoaderTest, ReleaseDropsWhatIsNotAnsweredEvenInsideAStep)
{
    PooledLoad* dropped = Ask(kNamedKind, "gone");
    loader->Release();
    EXPECT_TRUE(dropped->IsReleased());
    EXPECT_EQ(loader->Step(), 0);
    // A released load never becomes done, so waiting on IsDone alone would not end.
    EXPECT_FALSE(dropped->IsDone());

    PooledLoad* first = Ask(kNamedKind, "first");
    PooledLoad* second = Ask(kNamedKind, "second");
    g_OnLoad = [&](PooledLoad*) {
        // Asking before the release shows that a load queued by the running callback is dropped
        // too, along with "second".
        Ask(kNamedKind, "asked");
        loader->Release();
    };
    EXPECT_EQ(loader->Step(), 1);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_FALSE(first->IsReleased());
    EXPECT_TRUE(second->IsReleased());
    EXPECT_EQ(second->GetObject(), nullptr);
    EXPECT_EQ(loader->GetPendingCount(), 0);
    EXPECT_EQ(g_Seen, (std::vector<std::string>{"4:first+"}));
}

TEST_F(PooledModelLoaderTest, ARaisingCallbackLeavesTheRestQueued)
{
    Ask(kNamedKind, "one");
    Ask(kNamedKind, "two");
    g_OnLoad = [](PooledLoad*) { Runtime::ThrowInvalidOperation("refused"); };
    // The load whose callback raises counts as answered: "one" is not repeated, and only "two" is
    // left for the next step.
    EXPECT_THROW(loader->Step(), System::InvalidOperationException*);
    g_OnLoad = nullptr;
    EXPECT_EQ(loader->GetPendingCount(), 1);
    EXPECT_EQ(loader->Step(), 1);
    EXPECT_EQ(g_Seen, (std::vector<std::string>{"4:one+", "4:two+"}));
}
} // namespace
