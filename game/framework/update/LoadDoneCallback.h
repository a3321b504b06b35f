// LoadDoneCallback: called with no arguments once an untyped asset load has ended.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class LoadDoneCallback final : public System::MulticastDelegate
{
};
