// PartyView: what the party manager tells the party window (window 35) when its data changes.
// The window installs a lookup of itself (PartyMgr::SetViewLookup); the manager asks it at each
// change and tells nothing while there is no window. Main thread.
#pragma once

#include <cstdint>

struct PartyMemberRecord;
struct PartyCandidateRecord;

class PartyView
{
public:
    virtual ~PartyView() = default;
    // Window 35 is registered and visible.
    virtual bool IsShowing() = 0;
    virtual void FillAll() = 0;
    virtual void FillCard(const PartyMemberRecord& record) = 0;
    virtual void ClearCard(int32_t slot) = 0;
    virtual void ClearAll() = 0;
    virtual void SelectOption(int32_t index) = 0;
    virtual void SetCounter(int32_t index, uint8_t value) = 0;
    virtual void ShowCandidates() = 0;
    virtual void UpdateCandidate(const PartyCandidateRecord& record) = 0;
};
