// ProgressListMgr: the player's progress values by 16-bit id as the server reports them, a plain
// singleton. Built so far: the values (SetValue; an id never set reads 0; the first id set
// is kept), which the event scripts compare. The progress records and their window come with
// the progress messages. Block 3 of the game's features. Main thread.
// With window 91's manager (Window91Mgr), the feature's face to other features.
#pragma once

#include "game/framework/Singleton.h"
// With the progress' face, the managers other features reach besides the values: the player's
// progress, window 87's and window 91's managers and the 15-group replies' state.
#include "game/features/progress/Msg15Mgr.h"
#include "game/features/progress/PlayerProgressMgr.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/features/progress/Window91Mgr.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class ProgressListMgr final : public Singleton<ProgressListMgr>
{
public:
    ProgressListMgr() {}

    void SetValue(uint16_t id, uint32_t value);
    uint32_t GetValue(uint16_t id) const;
    // False (value 0) for an id never set.
    bool TryGetValue(uint16_t id, uint32_t& value) const;
    // The value of the id set first (0 before any is set).
    uint32_t GetFirstValue() const;

    static void RegisterClass(Runtime::ClassBuilder<ProgressListMgr>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, uint32_t>* values = nullptr;
    uint16_t firstId = 0;
};

// Registers the progress managers' classes in the game's assembly; later calls do nothing.
void RegisterProgressClasses();
