// IContactView: what the contacts' manager and handlers ask of window 105 (FriendWindow, the
// contacts' view) while it is registered: its tabs built again, the lists gathered again after a
// server update, a tab's badge, the send-all's busy flag cleared, the gift it sent (item, name, quantity) and
// the three group-name texts.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class IContactView
{
public:
    virtual void Build() = 0;
    virtual void ShowTabBadge(int32_t tab, bool shown) = 0;
    virtual void OnServerUpdate(int32_t kind) = 0;
    virtual void ClearBulkGiftBusy() = 0;
    virtual void RefreshFriendRows() = 0;
    virtual uint16_t GetGiftItemId() const = 0;
    virtual System::String* GetGiftItemName() const = 0;
    virtual int32_t GetGiftQuantity() const = 0;
    virtual System::String* GetGroupNameText(int32_t index) = 0;
    virtual void SetGroupNameText(int32_t index, System::String* text) = 0;

protected:
    ~IContactView() = default;
};
