/*
 * Counts one follow-up run with the login manager on the first MoveNext; that call and later ones
 * return false, so nothing is yielded.
 */
#include "game/features/account/LoginFollowUpRoutine.h"

#include "game/features/account/LoginMgr.h"
#include "platform/runtime/ClassBuilder.h"

bool LoginFollowUpRoutine::MoveNext()
{
    if (step == 0)
    {
        step = 1;
        LoginMgr::get_Instance()->CountFollowUpRun();
    }
    return false;
}

void LoginFollowUpRoutine::RegisterClass(Runtime::ClassBuilder<LoginFollowUpRoutine>& builder)
{
    builder.Field("step", &LoginFollowUpRoutine::step);
}
