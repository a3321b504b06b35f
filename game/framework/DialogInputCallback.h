// DialogInputCallback: the action of an input-dialog button, invoked with (the dialog window's
// object, the button's value, the entered text). Null means the button does nothing.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class DialogInputCallback final : public System::MulticastDelegate
{
};
