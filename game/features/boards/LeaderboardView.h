// ILeaderboardView: what the leaderboards' manager asks of window 106 (LeaderboardWindow, the
// boards' view) while it is registered: the menu list's and the entry list's line counts, the
// selected board's marker and description, the detail and the own entry's row.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class LoopScrollList;

class ILeaderboardView
{
public:
    virtual void SetMenuLineCount(int32_t lines) = 0;
    virtual void RefreshMenuLines() = 0;
    virtual void ResetEntryList(int32_t lines) = 0;
    virtual void SetEntryLineCount(int32_t lines) = 0;
    virtual void ShowOwnEntry() = 0;
    virtual void ShowMarker(bool shown) = 0;
    virtual void ShowDescription(System::String* text) = 0;
    virtual void RefreshDetail(bool hasEntries) = 0;
    virtual LoopScrollList* GetMenuList() const = 0;

protected:
    ~ILeaderboardView() = default;
};
