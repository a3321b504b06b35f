// The process-wide user-authorization record the microphone and the immediate-mode GUI consult:
// which modes the user granted, whether the authorization dialog was requested, and the dialog's
// game object. The engine itself never changes the granted modes or sets the request. Main
// thread only.
#pragma once

// The granted mode the microphone functions (device list, start) require.
enum : int
{
    kUserAuthorizationMicrophone = 2,
};

struct UserAuthorizationState
{
    int grantedModes = 3; // bit field; both of the first two modes granted
    int dialogRequested = 0;
    int dialogInstanceID = 0; // the dialog's game object, 0 when there is none
};

UserAuthorizationState& GetUserAuthorizationState();
