/*
 * Overwrites the stored login values as one set, and passes the login manager's follow-up routine
 * to the routine manager.
 */
#include "game/windows/account/AccountStore.h"

#include "game/framework/CoroutineMgr.h"
#include "game/windows/account/LoginMgr.h"
#include "platform/runtime/ClassBuilder.h"

// Nothing is tested for null or empty, so a null argument replaces the string kept before.
void AccountStore::SaveCredentials(System::String* savedAccount, System::String* savedPassword, bool flag)
{
    account = savedAccount;
    password = savedPassword;
    credentialsFlag = flag;
}

void AccountStore::StartLoginRoutine()
{
    // LoginMgr only creates the routine; CoroutineMgr is what starts it.
    CoroutineMgr::StartRoutine(LoginMgr::get_Instance()->CreateFollowUpRoutine());
}

void AccountStore::RegisterClass(Runtime::ClassBuilder<AccountStore>& builder)
{
    builder.Field("flag2", &AccountStore::flag2);
    builder.Field("flag13", &AccountStore::flag13);
    builder.Field("account", &AccountStore::account);
    builder.Field("password", &AccountStore::password);
    builder.Field("credentialsFlag", &AccountStore::credentialsFlag);
    builder.Field("issuedAccountFlag", &AccountStore::issuedAccountFlag);
}
