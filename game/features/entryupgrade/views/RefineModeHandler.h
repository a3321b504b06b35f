// RefineModeHandler: what window 32's buttons do in one mode of the window; the window forwards
// its close, back, single and repeat buttons to it and asks it to prepare each show.
#pragma once

#include "platform/runtime/System/Object.h"

class RefineModeHandler : public System::Object
{
public:
    virtual void CloseToMain() = 0;
    virtual void Back() = 0;
    virtual void RefineOnce() = 0;
    virtual void RefineRepeat() = 0;
    virtual void Prepare() = 0;
};
