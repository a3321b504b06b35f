// IMailView: what the profile's letters ask of window 104 (MailWindow, the profile's view) while
// it is registered: its tab (mode), its lists rebuilt or redrawn, the notice rows filled again and
// their line count, a query's answer shown and the compose panel closed.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class IMailView
{
public:
    virtual uint8_t GetMode() const = 0;
    virtual void Refresh() = 0;
    virtual void RebuildLists() = 0;
    virtual void SetNoticeLineCount(int32_t count) = 0;
    virtual void RefreshNoticeRows() = 0;
    virtual void ShowQueryAnswer(uint8_t kind, System::String* text) = 0;
    virtual void CloseCompose(int32_t type) = 0;

protected:
    ~IMailView() = default;
};
