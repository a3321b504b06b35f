// AccountStore: the accounts the player logged in with (at most three, oldest first, each with its
// two most recent servers) and the setting flags, kept across launches, a plain singleton. The
// record (AccountStoreData) is saved as JSON text in the player's preferences under
// "NuvraAccountStore" after every change, without any password: passwords go to the credential
// store (platform/ios Keychain) under the account text, and are filled in when the record loads (a
// password found in a stored text is moved there and the record saved again without it). The
// first use loads the record (a missing, damaged or unreadable text gives the default record:
// the nine default flags 3, 4, 5, 6, 10-14, level 2, no accounts) and saves it once. A loaded
// record is bounded: at most three accounts, two servers each, ten flag bytes.
// Flag n is bit (n - 1) mod 8 of byte (n - 1) / 8. Flag 2 is the start choice made, flag 13
// the login report's token kept. The quick-start flag byte (set by the quick-account reply,
// cleared by the logout reset) is not saved. A password is never logged or shown. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

// One saved account: its kind (0 plain, 1-4 by the marker its text holds), the account, the
// password (never saved in the preferences) and the recent servers, most recent first.
class AccountRecord final : public System::Object
{
public:
    uint8_t Kind = 0;
    System::String* Account = nullptr;
    System::String* Password = nullptr;
    System::Collections::Generic::List<uint16_t>* RecentServers = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<AccountRecord>& builder);
};

class AccountStoreData final : public System::Object
{
public:
    static constexpr int32_t kDefaultFlagCount = 9;
    static constexpr int32_t kFlagByteCount = 10;

    System::ArrayOf<int32_t>* DefaultFlags = nullptr;
    System::Collections::Generic::List<AccountRecord*>* Accounts = nullptr;
    System::Collections::Generic::List<uint8_t>* ByteList = nullptr;
    int32_t Level = 2;
    System::ArrayOf<uint8_t>* FlagBytes = nullptr;

    // A new record: the default flags set, level 2, no accounts.
    static AccountStoreData* NewDefault();
    // Clears every flag, then sets each default flag number.
    void ApplyDefaultFlags();

    static void RegisterClass(Runtime::ClassBuilder<AccountStoreData>& builder);
};

class AccountStore final : public Singleton<AccountStore>
{
public:
    static constexpr const char* kPreferenceKey = "NuvraAccountStore";
    static constexpr const char* kCredentialService = "NuvraAccount";
    static constexpr int32_t kMaxAccounts = 3;
    static constexpr int32_t kMaxRecentServers = 2;
    // The account-text markers of kinds 4, 1, 2 and 3, tested in that order.
    static constexpr const char16_t* kKindMarkers[4] = {u"fb_", u"guest_", u"gc_", u"tw_"};
    static constexpr uint8_t kMarkerKinds[4] = {4, 1, 2, 3};
    static constexpr int32_t kDefaultFlagNumbers[AccountStoreData::kDefaultFlagCount] = {3, 4, 5, 6, 10, 11, 12, 13, 14};

    AccountStore() {}
    // Loads the record and becomes the source of the player data's saved login
    // (PlayerDataMgr::StoreLastAccount: SelectLastAccount's record).
    void OnInit();

    void Load();
    void Save();
    // Saves the account newest (its kind by marker, the selected server first among its recent
    // servers), then the player data takes the newest account as its saved login.
    void SaveAccount(System::String* account, System::String* password);
    void RemoveAccount(System::String* account);
    System::Collections::Generic::List<AccountRecord*>* GetAccounts() const;
    System::Collections::Generic::Dictionary<System::String*, AccountRecord*>* BuildAccountIndex();
    // Selects server 1, then the newest account's most recent server; the newest account, or a
    // new empty record without accounts.
    AccountRecord* SelectLastAccount();
    // The kind of an account text (the first marker it contains in the order 4, 1, 2, 3; else 0).
    static uint8_t KindOf(System::String* account);

    int32_t get_Level() const;
    void set_Level(int32_t value);
    System::Collections::Generic::List<uint8_t>* get_ByteList() const;

    // Any flag 1-80; the setter saves every time.
    bool GetFlag(int32_t number) const;
    void SetFlag(int32_t number, bool on);
    bool GetFlag2() const { return GetFlag(2); }
    void SetFlag2(bool value) { SetFlag(2, value); }
    bool GetFlag13() const { return GetFlag(13); }
    void SetFlag13(bool value) { SetFlag(13, value); }
    // The scene shadows setting (flag 5; the settings window's shadow option writes it).
    static constexpr int32_t kShadowFlag = 5;
    bool IsShadowOn() const { return GetFlag(kShadowFlag); }

    // Starts the login manager's follow-up routine through the routine manager.
    void StartLoginRoutine();
    // Starts the session's logout routine (installed by the session; none: nothing happens).
    static void StartLogout();
    static void SetLogoutStarter(void (*starter)());
    static void (*GetLogoutStarter())();
    // Starts the social login (installed by the native bridge; none: nothing happens).
    static void StartSocialLogin();

    uint8_t GetIssuedAccountFlag() const { return issuedAccountFlag; }
    void SetIssuedAccountFlag(uint8_t value) { issuedAccountFlag = value; }

    AccountStoreData* GetData() const { return data; }

    static void RegisterClass(Runtime::ClassBuilder<AccountStore>& builder);

private:
    // Bounds a loaded record and moves stored passwords into the credential store; true when
    // the record changed and must be saved without them.
    bool SanitizeLoaded();
    void FillPasswords();

    System::String* key = nullptr;
    AccountStoreData* data = nullptr;
    System::Collections::Generic::Dictionary<System::String*, AccountRecord*>* accountIndex = nullptr;
    uint8_t issuedAccountFlag = 0;
};

// Registers the account store's classes in the game's assembly; later calls do nothing.
void RegisterAccountStoreClasses();
