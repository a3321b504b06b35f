// AccountStore: the account kept on the device, a plain singleton. Built so far: the flags the
// login replies read and set (flag 2: the start choice was made; flag 13), the saved account and
// password, the issued-account flag byte and the start of the login manager's follow-up routine. They live in memory only: keeping them in the
// player's preferences between runs comes with the preferences side of the account. The saved
// password is never logged or shown. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

class AccountStore final : public Singleton<AccountStore>
{
public:
    AccountStore() {}

    bool GetFlag2() const { return flag2; }
    void SetFlag2(bool value) { flag2 = value; }
    bool GetFlag13() const { return flag13; }
    void SetFlag13(bool value) { flag13 = value; }

    void SaveCredentials(System::String* savedAccount, System::String* savedPassword, bool flag);
    System::String* GetAccount() const { return account; }
    System::String* GetPassword() const { return password; }
    bool GetCredentialsFlag() const { return credentialsFlag; }

    // Starts the login manager's follow-up routine through the routine manager.
    void StartLoginRoutine();

    uint8_t GetIssuedAccountFlag() const { return issuedAccountFlag; }
    void SetIssuedAccountFlag(uint8_t value) { issuedAccountFlag = value; }

    static void RegisterClass(Runtime::ClassBuilder<AccountStore>& builder);

private:
    bool flag2 = false;
    bool flag13 = false;
    System::String* account = nullptr;
    System::String* password = nullptr;
    bool credentialsFlag = false;
    uint8_t issuedAccountFlag = 0;
};
