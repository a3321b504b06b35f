/*
 * Keeps the reset steps in one vector, created on first use and sorted by step number at every
 * insertion. The pointer handed out holds only until the next step is added, which may move the
 * storage.
 */
#include "game/framework/SessionResetList.h"

#include <vector>

namespace
{
std::vector<SessionResetStep>& Steps()
{
    static std::vector<SessionResetStep> s_Steps;
    return s_Steps;
}
} // namespace

const SessionResetStep* GetSessionResetSteps(int32_t& count)
{
    const std::vector<SessionResetStep>& steps = Steps();
    count = static_cast<int32_t>(steps.size());
    return steps.data();
}

void AddSessionResetStep(const SessionResetStep& step)
{
    std::vector<SessionResetStep>& steps = Steps();
    for (const SessionResetStep& listed : steps)
    {
        if (listed.run == step.run)
            return;
    }
    auto at = steps.begin();
    while (at != steps.end() && at->step <= step.step)
        ++at;
    steps.insert(at, step);
}
