// `UserAuthorizationDialog`: keeps the user-authorization dialog's game object in step with the
// process-wide authorization record. While a dialog is requested, one hidden game object (empty
// name, a Transform and the "UserAuthorizationDialog" script) exists and its script behaviour is
// answered; once the request is gone, that game object is destroyed. The game object is owned by
// the scene like any other; the record keeps only its instance ID. Main thread, called by the
// immediate-mode GUI before each GUI pass.
#pragma once

struct UserAuthorizationState;

namespace Nuvra
{
class MonoBehaviour;
}

class UserAuthorizationDialog
{
public:
    // The dialog's behaviour (its game object's first component of class 114), or null: always
    // null with the initial record, and null when the dialog script could not be added.
    static Nuvra::MonoBehaviour* Update(UserAuthorizationState& state);
};
