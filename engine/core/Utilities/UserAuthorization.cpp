/*
 * Keeps the record in a function-local static, so all callers read and change the same object
 * through the reference.
 */
#include "engine/core/Utilities/UserAuthorization.h"

UserAuthorizationState& GetUserAuthorizationState()
{
    static UserAuthorizationState s_State;
    return s_State;
}
