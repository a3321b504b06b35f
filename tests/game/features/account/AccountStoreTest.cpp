// The account store: first launch, accounts saved in turn with their recent servers, flags,
// damaged preferences, and the passwords kept in the credential store (mode 0600), never in the
// preferences.
#include "engine/core/Utilities/PlayerPrefs.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/account/AccountStore.h"
#include "platform/ios/Keychain.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/support/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
System::String* S(const char* text)
{
    return System::String::NewUtf8(text);
}

// The bytes come back unchanged because the file is read in binary mode. A file that cannot be
// opened gives an empty text, so a check that some text is absent counts only after the file is
// known to exist.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each test gets its own preferences in memory and its own credential folder on disk. The managers
// are singletons, so a test plays a new launch by destroying the store's instance: the next
// get_Instance loads again from whatever prefs holds.
class AccountStoreTest : public ApiTest
{
protected:
    AccountStoreTest()
    {
        // The process id keeps test programs that run at the same time apart. Tests of one process
        // share the path, so leftovers are removed before use.
        folder = std::filesystem::temp_directory_path() / ("nuvra-account-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        Keychain::ResetForTests();
        Keychain::SetFolder((folder / "Library").string());
        ::PlayerPrefs::SetStore(&prefs);
        // Dropped after the preferences and the folder are in place, so that the test's first
        // get_Instance loads from them and not from an earlier test's state.
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    ~AccountStoreTest() override
    {
        // The store goes while its preferences are still attached. PlayerPrefs must then let go of
        // prefs here, since that member dies as soon as this body ends.
        AccountStore::DestroyInstance();
        ::PlayerPrefs::SetStore(nullptr);
        Keychain::SetFolder("");
        Keychain::ResetForTests();
        std::filesystem::remove_all(folder);
    }

    // Names come in the store's order, with the most recently saved account last.
    std::vector<std::string> Accounts()
    {
        std::vector<std::string> names;
        auto* list = AccountStore::get_Instance()->GetAccounts();
        for (int32_t i = 0; i < list->GetCount(); ++i)
            names.push_back(System::String::ToUtf8(list->Get(i)->Account));
        return names;
    }

    // Saves the account with the given server selected.
    void SaveOn(const char* account, uint16_t server, const char* password = "pw")
    {
        // SaveAccount takes no server, so the selection has to be made before the call for the
        // account to record it.
        PlayerDataMgr::get_Instance()->SetSelectedServer(server);
        AccountStore::get_Instance()->SaveAccount(S(account), S(password));
    }

    // The index counts as in Accounts(), oldest save first, while the servers come latest first.
    std::vector<uint16_t> Servers(int32_t index)
    {
        std::vector<uint16_t> servers;
        auto* list = AccountStore::get_Instance()->GetAccounts()->Get(index)->RecentServers;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            servers.push_back(list->Get(i));
        return servers;
    }

    std::filesystem::path folder;
    MemoryPrefsStore prefs;
};
} // namespace

TEST_F(AccountStoreTest, AFirstLaunchHasTheNineDefaultFlagsAndIsWrittenOnce)
{
    AccountStore* store = AccountStore::get_Instance();
    // The first get_Instance finds nothing stored and writes the defaults itself; no setter has
    // run yet.
    EXPECT_EQ(prefs.writes, 1);
    EXPECT_EQ(store->get_Level(), 2);
    EXPECT_TRUE(Accounts().empty());
    std::vector<int32_t> set;
    for (int32_t n = 1; n <= 80; ++n)
        if (store->GetFlag(n))
            set.push_back(n);
    // Flag n sits in byte (n - 1) / 8 at bit (n - 1) % 8. Flags 10 to 14 are thus bits 1 to 5 of
    // byte 1: 0x02 + 0x04 + 0x08 + 0x10 + 0x20 = 0x3E.
    EXPECT_EQ(set, (std::vector<int32_t>{3, 4, 5, 6, 10, 11, 12, 13, 14}));
    // Flag 13 is bit 4 of byte 1.
    EXPECT_EQ(store->GetData()->FlagBytes->At(1), 0x3E);

    // Every setter call saves, also to the value it had; the flags and level come back.
    store->SetFlag(3, true);
    store->SetFlag(2, true);
    store->SetFlag(13, false);
    store->set_Level(0);
    // One write from the first launch and four from the setters. Flag 3 was already set and still
    // costs a write.
    EXPECT_EQ(prefs.writes, 5);
    AccountStore::DestroyInstance();
    store = AccountStore::get_Instance();
    EXPECT_TRUE(store->GetFlag2());
    EXPECT_FALSE(store->GetFlag13());
    EXPECT_TRUE(store->GetFlag(3));
    EXPECT_EQ(store->get_Level(), 0);
    // With no accounts the last account selects server 1.
    PlayerDataMgr::get_Instance()->SetSelectedServer(8);
    // Server 8 was selected just before, so reading 1 afterwards proves that the call changed it.
    store->SelectLastAccount();
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetSelectedServer(), 1);
}

TEST_F(AccountStoreTest, AccountsKeepTheNewestThreeAndTheirTwoLatestServers)
{
    SaveOn("A", 1);
    SaveOn("B", 1);
    SaveOn("C", 1);
    SaveOn("D", 1);
    // Three accounts are kept, so the fourth pushes out the oldest, A.
    EXPECT_EQ(Accounts(), (std::vector<std::string>{"B", "C", "D"}));
    SaveOn("B", 1);
    // Saving a known account moves it to the end; it neither appears twice nor pushes another out.
    EXPECT_EQ(Accounts(), (std::vector<std::string>{"C", "D", "B"}));

    SaveOn("B", 7);
    SaveOn("B", 9);
    // B's list grows from [1] to [7, 1]; server 9 then goes in front and 1 falls off the end.
    EXPECT_EQ(Servers(2), (std::vector<uint16_t>{9, 7}));
    SaveOn("B", 7);
    EXPECT_EQ(Servers(2), (std::vector<uint16_t>{7, 9}));
    // Saving selects the newest account's latest server.
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetSelectedServer(), 7);

    // Removing an unknown account saves nothing; a known one goes.
    const int32_t writes = prefs.writes;
    AccountStore::get_Instance()->RemoveAccount(S("Z"));
    EXPECT_EQ(prefs.writes, writes);
    AccountStore::get_Instance()->RemoveAccount(S("C"));
    EXPECT_EQ(Accounts(), (std::vector<std::string>{"D", "B"}));
    EXPECT_EQ(prefs.writes, writes + 1);

    // The kinds of marker texts: the first in the order 4, 1, 2, 3.
    struct Case
    {
        const char* account;
        uint8_t kind;
    };
    // A marker counts anywhere in the name, and rank decides, not position: "tw_guest_1" holds the
    // markers of kinds 3 and 1 and gives 1, "gc_fb_" holds those of 2 and 4 and gives 4. No marker
    // gives 0.
    const Case cases[] = {{"plain", 0}, {"guest_1", 1}, {"gc_x", 2}, {"tw_y", 3}, {"fb_z", 4}, {"tw_guest_1", 1},
                          {"gc_fb_", 4}};
    for (const Case& c : cases)
        EXPECT_EQ(AccountStore::KindOf(S(c.account)), c.kind) << c.account;
}

TEST_F(AccountStoreTest, PasswordsLiveInTheCredentialStoreOnly)
{
    SaveOn("ayla", 2, "hunter2-secret");
    SaveOn("bren", 3, "other-secret");
    const std::string saved = prefs.strings[AccountStore::kPreferenceKey];
    // Finding the account name first shows that the text was really saved. A missing key would
    // read as an empty text here, and the two absence checks below would pass for nothing.
    EXPECT_NE(saved.find("ayla"), std::string::npos);
    EXPECT_EQ(saved.find("hunter2-secret"), std::string::npos);
    EXPECT_EQ(saved.find("other-secret"), std::string::npos);

    // The credential file: one file, mode 0600, without the password in plain text.
    const std::string path = Keychain::GetFilePath();
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FileText(path).find("hunter2-secret"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    // A new launch reads the passwords back from the file.
    AccountStore::DestroyInstance();
    // Resetting the credential store and setting its folder again makes it start from the file, as
    // a new process would. prefs lives on and still holds the account list.
    Keychain::ResetForTests();
    Keychain::SetFolder((folder / "Library").string());
    ASSERT_EQ(AccountStore::get_Instance()->GetAccounts()->GetCount(), 2);
    EXPECT_EQ(System::String::ToUtf8(AccountStore::get_Instance()->GetAccounts()->Get(0)->Password), "hunter2-secret");

    // A password found in the stored text moves to the credential store and leaves the text.
    AccountStore::DestroyInstance();
    prefs.strings[AccountStore::kPreferenceKey] =
        "{\"Accounts\":[{\"Kind\":0,\"Account\":\"cato\",\"Password\":\"legacy-pw\",\"RecentServers\":[4]}]}";
    AccountStore* store = AccountStore::get_Instance();
    ASSERT_EQ(store->GetAccounts()->GetCount(), 1);
    EXPECT_EQ(System::String::ToUtf8(store->GetAccounts()->Get(0)->Password), "legacy-pw");
    // The test saves nothing after the load, so loading alone must have rewritten the stored text.
    EXPECT_EQ(prefs.strings[AccountStore::kPreferenceKey].find("legacy-pw"), std::string::npos);
    EXPECT_EQ(Keychain::Find(AccountStore::kCredentialService, "cato").value_or(""), "legacy-pw");
}

TEST_F(AccountStoreTest, DamagedOrOversizedPreferencesReadAsNoAccounts)
{
    // Fifty accounts with five servers each exceed both limits, so loading has to cut the accounts
    // as well as each account's servers.
    std::string many = "{\"Accounts\":[";
    for (int32_t i = 0; i < 50; ++i)
        many += std::string(i ? "," : "") + "{\"Account\":\"a" + std::to_string(i) +
                "\",\"RecentServers\":[1,2,3,4,5]}";
    many += "],\"FlagBytes\":\"AAE=\",\"Level\":5}";
    // The cases range from broken syntax through valid JSON of the wrong type at the root or in a
    // member to a null account, an account without fields and arrays of the wrong length.
    const std::string cases[] = {"{", "[1,2]", "null", "{\"Accounts\":7}", "\"text\"", "{\"Accounts\":[null,{}]}",
                                 "{\"DefaultFlags\":[1],\"FlagBytes\":[1,2]}", many};
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text.substr(0, 40));
        // A live instance would keep its loaded data, so it is destroyed before each damaged text
        // is put in place.
        AccountStore::DestroyInstance();
        prefs.strings[AccountStore::kPreferenceKey] = text;
        AccountStore* store = AccountStore::get_Instance();
        EXPECT_LE(store->GetAccounts()->GetCount(), AccountStore::kMaxAccounts);
        // The lengths are fixed whatever the text says: ten flag bytes for flags 1 to 80, and nine
        // default flags even when the text lists one.
        EXPECT_EQ(store->GetData()->FlagBytes->GetLength(), 10);
        EXPECT_EQ(store->GetData()->DefaultFlags->GetLength(), 9);
        for (int32_t i = 0; i < store->GetAccounts()->GetCount(); ++i)
            EXPECT_LE(store->GetAccounts()->Get(i)->RecentServers->GetCount(), 2);
        // The store still works and saves.
        SaveOn("after", 1);
        EXPECT_EQ(Accounts().back(), "after");
    }
}

TEST_F(AccountStoreTest, TheCredentialFileIgnoresDamagedLinesAndStaysPrivate)
{
    const std::filesystem::path library = folder / "Library";
    // The fixture removed the folder, so it must be made before the test can write the file
    // itself.
    std::filesystem::create_directories(library);
    {
        // The inner scope closes the stream, which puts the lines on disk before the credential
        // store reads them.
        std::ofstream out(library / Keychain::kFileName);
        // A good line has three fields, each an x followed by two hex digits per byte. Only the
        // second line qualifies and gives "a", "b" and "c"; the others have no such fields, digits
        // that are not hex, a single digit or a missing field.
        out << "garbage line\nx61 x62 x63\nxzz x62 x63\nx6 x62 x63\nx61 x62\n";
    }
    Keychain::ResetForTests();
    Keychain::SetFolder(library.string());
    EXPECT_EQ(Keychain::Find("a", "b").value_or("none"), "c");
    // Were the lone digit of "x6" taken as a byte, this lookup would find an entry.
    EXPECT_FALSE(Keychain::Find("\x06", "b").has_value());
    EXPECT_TRUE(Keychain::Store("a", "b", "new secret\nwith a newline"));
    EXPECT_TRUE(Keychain::Delete("a", "b"));
    EXPECT_FALSE(Keychain::Delete("a", "b"));
    // The explicit length keeps the leading zero byte; without it the text would end there and be
    // empty.
    EXPECT_TRUE(Keychain::Store("s", "acc", std::string("\0bin", 4)));
    Keychain::ResetForTests();
    Keychain::SetFolder(library.string());
    EXPECT_EQ(Keychain::Find("s", "acc").value_or(""), std::string("\0bin", 4));
    // The deletion has to reach the file, which started out with an entry for this pair.
    EXPECT_FALSE(Keychain::Find("a", "b").has_value());
    struct stat info;
    ASSERT_EQ(stat(Keychain::GetFilePath().c_str(), &info), 0);
    // The test made the file with an ordinary stream, so this mode must come from the credential
    // store's own writing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}
