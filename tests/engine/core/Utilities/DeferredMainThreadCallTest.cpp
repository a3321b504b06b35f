/*
 * Checks that posted calls run and are deleted in posting order, whichever thread posted them,
 * when the queue is drained. Each call logs its run and its deletion to a shared list, which the
 * test compares after every drain.
 */
#include "engine/core/Utilities/DeferredMainThreadCall.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string> gCallEvents;

class RecordingCall : public DeferredMainThreadCall
{
public:
    explicit RecordingCall(std::string name, bool postAgain = false)
        : m_Name(std::move(name)), m_PostAgain(postAgain)
    {
    }
    // Logging the deletion shows that the queue owns a posted call and frees it right after its
    // run.
    ~RecordingCall() override { gCallEvents.push_back("delete " + m_Name); }
    void Run() override
    {
        gCallEvents.push_back("run " + m_Name);
        // The new call does not post again, so the chain ends after one more drain.
        if (m_PostAgain)
            PostDeferredMainThreadCall(new RecordingCall(m_Name + " again"));
    }

private:
    std::string m_Name;
    bool m_PostAgain;
};

TEST(DeferredMainThreadCallTest, DrainRunsAndDeletesInPostingOrder)
{
    gCallEvents.clear();
    ExecuteDeferredMainThreadCalls();
    EXPECT_TRUE(gCallEvents.empty());

    PostDeferredMainThreadCall(new RecordingCall("a"));
    // Joining at once fixes the order, so b always comes after a. The null posted next must leave
    // no trace.
    std::thread([] { PostDeferredMainThreadCall(new RecordingCall("b", true)); }).join();
    PostDeferredMainThreadCall(nullptr);
    ExecuteDeferredMainThreadCalls();
    EXPECT_EQ(gCallEvents, (std::vector<std::string>{"run a", "delete a", "run b", "delete b"}));

    // A call posted while draining waits for the next drain.
    gCallEvents.clear();
    ExecuteDeferredMainThreadCalls();
    EXPECT_EQ(gCallEvents, (std::vector<std::string>{"run b again", "delete b again"}));
    gCallEvents.clear();
    ExecuteDeferredMainThreadCalls();
    EXPECT_TRUE(gCallEvents.empty());
}
} // namespace
