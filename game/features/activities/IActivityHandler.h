// IActivityHandler: what window 88's activity manager asks of the handler of one activity kind:
// its state (0 not set up, 1 active, 2 something to collect, 3 expired), the entry it serves,
// a refresh of its rows, showing them in the window, leaving the window, the per-tick step
// of the shown handler and the step of the page's action button (a handler whose page has no
// such button keeps the base's, which does nothing). Handlers are made by the factory each kind's feature installs with
// Window88ActivityMgr::SetHandlerFactory. Main thread.
// Block 2 of the game's features.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class Window88Entry;

class IActivityHandler : public System::Object
{
public:
    virtual ~IActivityHandler() = default;
    virtual int32_t GetState() = 0;
    virtual void SetEntry(Window88Entry* entry) = 0;
    virtual void Refresh() = 0;
    virtual void Show() = 0;
    virtual void Deactivate() = 0;
    virtual void UpdateTime() = 0;
    virtual void TakeAction() {}

protected:
    IActivityHandler() {}
};
