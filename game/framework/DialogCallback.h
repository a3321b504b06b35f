// DialogCallback: the action of a dialog button, invoked with (the dialog window's object, the
// button's value). Any layer that fills a dialog hands one over; null means the button does
// nothing.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

class DialogCallback final : public System::MulticastDelegate
{
};
