// `LightProbeGroup` (class 220 "LightProbeGroup", base Behaviour): marks where light probes were
// placed. It carries no probe data of its own (the baked result is the `LightProbes` asset);
// while enabled on an active game object it keeps itself at the front of one process-wide list
// of groups, linked through the group itself. Main thread only.
#pragma once

#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class Transfer;

class LightProbeGroup : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 220;

    LightProbeGroup(MemLabel label, ObjectCreationMode mode);
    ~LightProbeGroup() override;

    int32_t GetClassID() const override { return kClassID; }
    // Links the group at the front of the list (unlinking it first when linked).
    void AddToManager() override;
    // Unlinks it when linked.
    void RemoveFromManager() override;

    bool IsLinked() const { return m_PreviousNext != nullptr; }
    LightProbeGroup* GetNextInList() const { return m_Next; }

    // The first group of the list, or null.
    static LightProbeGroup* GetFirst();
    static int CountInList();

    static void RegisterClassRecord();

private:
    LightProbeGroup* m_Next;
    LightProbeGroup** m_PreviousNext;
};
