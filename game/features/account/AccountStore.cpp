/*
 * Keeps the remembered logins and a set of numbered flags as one JSON record in the player
 * preferences, while the passwords go to the keychain. OnInit has to run first: it sets the
 * preference key and loads the data that the other methods use without a null check. Changes are
 * made in memory and then written out whole by Save. Order carries meaning: the newest account is
 * last in its list, but the newest server is first in its own.
 */
#include "game/features/account/AccountStore.h"

#include "engine/scripting/api/core/Time.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/json/JsonCodec.h"
#include "game/features/account/LoginMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/ios/Keychain.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <string_view>

namespace
{
using AccountList = System::Collections::Generic::List<AccountRecord*>;
using ServerList = System::Collections::Generic::List<uint16_t>;

// Null until SetLogoutStarter installs a function; StartLogout then does nothing.
void (*s_LogoutStarter)() = nullptr;
void (*s_SocialLoginStarter)() = nullptr;

// Plain substring search, case-sensitive; a null text contains nothing.
bool Contains(System::String* text, const char16_t* marker)
{
    if (text == nullptr)
        return false;
    const std::u16string_view haystack(text->GetChars(), static_cast<size_t>(text->GetLength()));
    return haystack.find(marker) != std::u16string_view::npos;
}

// Null becomes an empty string, so the result can be passed straight to the keychain calls.
std::string Utf8(System::String* text)
{
    return text == nullptr ? std::string() : text->ToUtf8();
}
} // namespace

void AccountRecord::RegisterClass(Runtime::ClassBuilder<AccountRecord>& builder)
{
    builder.Field("Kind", &AccountRecord::Kind, Runtime::kFieldPublic);
    builder.Field("Account", &AccountRecord::Account, Runtime::kFieldPublic);
    builder.Field("Password", &AccountRecord::Password, Runtime::kFieldPublic);
    builder.Field("RecentServers", &AccountRecord::RecentServers, Runtime::kFieldPublic);
}

// Builds a complete record with no null lists or arrays. Load uses it when nothing readable is
// stored, and SanitizeLoaded borrows its default flags.
AccountStoreData* AccountStoreData::NewDefault()
{
    auto* record = Runtime::New<AccountStoreData>();
    record->DefaultFlags = System::ArrayOf<int32_t>::New(kDefaultFlagCount);
    for (int32_t i = 0; i < kDefaultFlagCount; ++i)
        record->DefaultFlags->At(i) = AccountStore::kDefaultFlagNumbers[i];
    record->Accounts = Runtime::New<AccountList>();
    record->ByteList = Runtime::New<System::Collections::Generic::List<uint8_t>>(10);
    record->Level = 2;
    // Must follow the filling of DefaultFlags, since the flag bytes are built from those numbers.
    record->ApplyDefaultFlags();
    return record;
}

// Starts from a new array, so flags changed through SetFlag go back to their defaults.
// SanitizeLoaded therefore calls it only when the stored bytes are missing or have the wrong
// length.
void AccountStoreData::ApplyDefaultFlags()
{
    FlagBytes = System::ArrayOf<uint8_t>::New(kFlagByteCount);
    for (int32_t i = 0; DefaultFlags != nullptr && i < DefaultFlags->GetLength(); ++i)
    {
        // A stored record may hold any number: only positive ones name a flag.
        if (const int32_t n = DefaultFlags->At(i); n > 0)
            GameUtil::SetFlag(FlagBytes, n);
    }
}

void AccountStoreData::RegisterClass(Runtime::ClassBuilder<AccountStoreData>& builder)
{
    builder.Field("DefaultFlags", &AccountStoreData::DefaultFlags, Runtime::kFieldPublic);
    builder.Field("Accounts", &AccountStoreData::Accounts, Runtime::kFieldPublic);
    builder.Field("ByteList", &AccountStoreData::ByteList, Runtime::kFieldPublic);
    builder.Field("Level", &AccountStoreData::Level, Runtime::kFieldPublic);
    builder.Field("FlagBytes", &AccountStoreData::FlagBytes, Runtime::kFieldPublic);
}

namespace
{
// The player data's saved login: the newest account, its server selected.
SavedLoginRecord NewestAccount()
{
    // SelectLastAccount returns a blank record when there are no accounts, so the pointer needs no
    // null check. It also changes the player's selected server as a side effect.
    const AccountRecord* newest = AccountStore::get_Instance()->SelectLastAccount();
    return SavedLoginRecord{newest->Kind, newest->Account, newest->Password};
}
} // namespace

// The order matters: the record classes are registered before Load creates instances of them, and
// the key is set before Load reads by it.
void AccountStore::OnInit()
{
    RegisterAccountStoreClasses();
    PlayerDataMgr::SetLastAccountSource(&NewestAccount);
    key = System::String::NewUtf8(kPreferenceKey);
    Load();
}

// Replaces the data in memory with the stored record, or with the defaults when the text is empty,
// does not parse or yields null. The repaired result is written back at once.
void AccountStore::Load()
{
    System::String* text = NuvraEngine::PlayerPrefs::GetString(key, System::String::GetEmpty());
    AccountStoreData* loaded = nullptr;
    if (!System::String::IsNullOrEmpty(text))
    {
        // Outside data: anything that does not read as the record is no record.
        try
        {
            loaded = Json::JsonCodec::Deserialize<AccountStoreData*>(text);
        }
        catch (System::Exception*)
        {
            loaded = nullptr;
        }
    }
    data = loaded != nullptr ? loaded : AccountStoreData::NewDefault();
    // Has to run before FillPasswords: it puts passwords found in the loaded text into the
    // keychain, and FillPasswords then overwrites every record's password with what the keychain
    // holds. It also guarantees the account list that FillPasswords walks.
    SanitizeLoaded();
    FillPasswords();
    // Drops an index that would still point at the records of the earlier data.
    accountIndex = nullptr;
    Save();
}

// Repairs a loaded record in place so that the other methods can rely on its lists, array sizes
// and limits. Returns true when at least one password was passed to the keychain.
bool AccountStore::SanitizeLoaded()
{
    bool moved = false;
    if (data->DefaultFlags == nullptr || data->DefaultFlags->GetLength() != AccountStoreData::kDefaultFlagCount)
    {
        // Replaced before the flag bytes are checked, because ApplyDefaultFlags builds them from
        // this list.
        data->DefaultFlags = AccountStoreData::NewDefault()->DefaultFlags;
    }
    if (data->FlagBytes == nullptr || data->FlagBytes->GetLength() != AccountStoreData::kFlagByteCount)
        data->ApplyDefaultFlags();
    if (data->ByteList == nullptr)
        data->ByteList = Runtime::New<System::Collections::Generic::List<uint8_t>>(10);
    if (data->Accounts == nullptr)
        data->Accounts = Runtime::New<AccountList>();
    AccountList* accounts = data->Accounts;
    // Runs backwards because RemoveAt shifts the later entries down; a forward loop would skip the
    // one after each removal.
    for (int32_t i = accounts->GetCount() - 1; i >= 0; --i)
    {
        AccountRecord* record = accounts->Get(i);
        if (record == nullptr || System::String::IsNullOrEmpty(record->Account))
            accounts->RemoveAt(i);
    }
    // The oldest accounts are at the front, so the excess is cut there. With two accounts too
    // many, entries 0 and 1 go.
    if (accounts->GetCount() > kMaxAccounts)
        accounts->RemoveRange(0, accounts->GetCount() - kMaxAccounts);
    for (int32_t i = 0; i < accounts->GetCount(); ++i)
    {
        AccountRecord* record = accounts->Get(i);
        if (record->RecentServers == nullptr)
            record->RecentServers = Runtime::New<ServerList>();
        // Servers are kept newest first, so here the excess is cut from the tail.
        if (record->RecentServers->GetCount() > kMaxRecentServers)
            record->RecentServers->RemoveRange(kMaxRecentServers, record->RecentServers->GetCount() - kMaxRecentServers);
        if (!System::String::IsNullOrEmpty(record->Password))
        {
            // A password present at this point came from the preferences text, since FillPasswords
            // has not run yet.
            Keychain::Store(kCredentialService, Utf8(record->Account), Utf8(record->Password));
            moved = true;
        }
    }
    return moved;
}

// Makes the keychain the source of the passwords in memory. An account without an entry there gets
// a null password, whatever the record held before.
void AccountStore::FillPasswords()
{
    AccountList* accounts = data->Accounts;
    for (int32_t i = 0; i < accounts->GetCount(); ++i)
    {
        AccountRecord* record = accounts->Get(i);
        const std::optional<std::string> secret = Keychain::Find(kCredentialService, Utf8(record->Account));
        record->Password = secret.has_value() ? System::String::NewUtf8(secret->c_str()) : nullptr;
    }
}

void AccountStore::Save()
{
    // The preferences carry the accounts without their passwords.
    AccountList* accounts = data->Accounts;
    // Passwords are set aside by list position, so the list must not change between this loop and
    // the one that puts them back.
    auto* passwords = System::ArrayOf<System::String*>::New(accounts->GetCount());
    for (int32_t i = 0; i < accounts->GetCount(); ++i)
    {
        passwords->At(i) = accounts->Get(i)->Password;
        accounts->Get(i)->Password = nullptr;
    }
    System::String* text = Json::JsonCodec::Serialize(data);
    // Restores the passwords, so the running game still has them after the text has been made
    // without them.
    for (int32_t i = 0; i < accounts->GetCount(); ++i)
        accounts->Get(i)->Password = passwords->At(i);
    NuvraEngine::PlayerPrefs::TrySetSetString(key, text);
    NuvraEngine::PlayerPrefs::Save();
}

// Tries the markers in array order and returns the kind at the same position, so the first match
// wins when an account contains several. No match, or a null account, gives 0.
uint8_t AccountStore::KindOf(System::String* account)
{
    for (int32_t i = 0; i < 4; ++i)
        if (Contains(account, kKindMarkers[i]))
            return kMarkerKinds[i];
    return 0;
}

// Adds an account or refreshes a known one, and makes it the newest. A known record is taken out
// and added again at the end, which keeps its recent servers while moving it.
void AccountStore::SaveAccount(System::String* account, System::String* password)
{
    AccountList* accounts = data->Accounts;
    AccountRecord* record = nullptr;
    for (int32_t i = accounts->GetCount() - 1; i >= 0; --i)
    {
        if (System::String::Equals(accounts->Get(i)->Account, account))
        {
            record = accounts->Get(i);
            accounts->RemoveAt(i);
            break;
        }
    }
    if (record == nullptr)
    {
        record = Runtime::New<AccountRecord>();
        record->RecentServers = Runtime::New<ServerList>();
    }
    record->Kind = KindOf(account);
    record->Account = account;
    record->Password = password;
    const uint16_t server = PlayerDataMgr::get_Instance()->GetSelectedServer();
    // Removing before inserting moves a known server to the front without a duplicate: 5, 3, 8
    // with server 3 becomes 3, 5, 8. A server not in the list is simply inserted.
    record->RecentServers->Remove(server);
    record->RecentServers->Insert(0, server);
    if (record->RecentServers->GetCount() > kMaxRecentServers)
        record->RecentServers->RemoveRange(kMaxRecentServers, record->RecentServers->GetCount() - kMaxRecentServers);
    accounts->Add(record);
    // One removal is enough: Load has cut the list to the limit and each call adds at most one
    // record. The front entry is the oldest.
    if (accounts->GetCount() > kMaxAccounts)
        accounts->RemoveAt(0);
    if (account != nullptr)
    {
        // An empty password deletes the stored one, so that the next FillPasswords does not bring
        // the old password back.
        if (System::String::IsNullOrEmpty(password))
            Keychain::Delete(kCredentialService, Utf8(account));
        else
            Keychain::Store(kCredentialService, Utf8(account), Utf8(password));
    }
    accountIndex = nullptr;
    Save();
    // Comes last, when the saved account is already at the end of the list, where NewestAccount
    // looks.
    PlayerDataMgr::get_Instance()->StoreLastAccount();
}

// Removes the newest record with this account name. Without a match nothing changes and nothing is
// written.
void AccountStore::RemoveAccount(System::String* account)
{
    AccountList* accounts = data->Accounts;
    for (int32_t i = accounts->GetCount() - 1; i >= 0; --i)
    {
        if (System::String::Equals(accounts->Get(i)->Account, account))
        {
            accounts->RemoveAt(i);
            accountIndex = nullptr;
            Save();
            return;
        }
    }
}

// Returns the live list, not a copy. Its order is oldest to newest, and changes made to it reach
// the preferences only at the next Save.
System::Collections::Generic::List<AccountRecord*>* AccountStore::GetAccounts() const
{
    return data->Accounts;
}

// Builds a new index from the current list on each call. SaveAccount and RemoveAccount drop the
// store's reference to it, but an index a caller still holds is not updated and has to be built
// again.
System::Collections::Generic::Dictionary<System::String*, AccountRecord*>* AccountStore::BuildAccountIndex()
{
    accountIndex = Runtime::New<System::Collections::Generic::Dictionary<System::String*, AccountRecord*>>();
    AccountList* accounts = data->Accounts;
    for (int32_t i = 0; i < accounts->GetCount(); ++i)
        accountIndex->Set(accounts->Get(i)->Account, accounts->Get(i));
    return accountIndex;
}

// Returns the newest account and selects its most recent server. Server 1 is selected first and
// remains the choice when there is no account or the account has no servers.
AccountRecord* AccountStore::SelectLastAccount()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetSelectedServer(1);
    AccountList* accounts = data->Accounts;
    if (accounts->GetCount() == 0)
    {
        // This blank record is not added to the list, so asking for the last account does not
        // create one.
        auto* empty = Runtime::New<AccountRecord>();
        empty->RecentServers = Runtime::New<ServerList>();
        return empty;
    }
    AccountRecord* newest = accounts->Get(accounts->GetCount() - 1);
    if (newest->RecentServers->GetCount() > 0)
        player->SetSelectedServer(newest->RecentServers->Get(0));
    return newest;
}

int32_t AccountStore::get_Level() const
{
    return data->Level;
}

void AccountStore::set_Level(int32_t value)
{
    // Changed in memory first, because Save serializes the whole record.
    data->Level = value;
    Save();
}

// The live list as well: additions are kept in memory until something calls Save.
System::Collections::Generic::List<uint8_t>* AccountStore::get_ByteList() const
{
    return data->ByteList;
}

// Flag numbers start at 1, and numbers out of range read as false. Flag 10 is byte (10 - 1) / 8 =
// 1, bit (10 - 1) % 8 = 1.
bool AccountStore::GetFlag(int32_t number) const
{
    if (number < 1 || number > AccountStoreData::kFlagByteCount * 8)
        return false;
    return (data->FlagBytes->At((number - 1) / 8) >> ((number - 1) % 8) & 1) != 0;
}

void AccountStore::SetFlag(int32_t number, bool on)
{
    if (number >= 1 && number <= AccountStoreData::kFlagByteCount * 8)
    {
        // Taken by reference, so the assignment below changes the array itself. For flag 10 this
        // is byte 1 with mask 2: on sets that bit, off clears it, and the other seven bits stay.
        uint8_t& byte = data->FlagBytes->At((number - 1) / 8);
        const uint8_t bit = static_cast<uint8_t>(1u << ((number - 1) % 8));
        byte = on ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    }
    Save();
}

// Only starts the login manager's routine; it does not wait for it to finish.
void AccountStore::StartLoginRoutine()
{
    CoroutineMgr::StartRoutine(LoginMgr::get_Instance()->CreateFollowUpRoutine());
}

void AccountStore::StartLogout()
{
    if (s_LogoutStarter != nullptr)
        s_LogoutStarter();
}

void AccountStore::SetLogoutStarter(void (*starter)())
{
    s_LogoutStarter = starter;
}

void (*AccountStore::GetLogoutStarter())()
{
    return s_LogoutStarter;
}

void AccountStore::StartSocialLogin()
{
    if (s_SocialLoginStarter != nullptr)
        s_SocialLoginStarter();
}

void AccountStore::RegisterClass(Runtime::ClassBuilder<AccountStore>& builder)
{
    builder.Field("key", &AccountStore::key);
    builder.Field("data", &AccountStore::data);
    builder.Field("accountIndex", &AccountStore::accountIndex);
    builder.Field("issuedAccountFlag", &AccountStore::issuedAccountFlag);
}

void RegisterAccountStoreClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so OnInit may call this again without registering the classes
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<AccountRecord, System::Object>(game, "", "AccountRecord");
    Runtime::RegisterClass<AccountStoreData, System::Object>(game, "", "AccountStoreData");
}
