/*
 * Checks the bool, string and integer preferences against an in-memory store. The fixture installs
 * that store in PlayerPrefs, and both the preference functions and PlayerPrefs itself reach it
 * there, so a value planted directly in store.values is seen by the getters. The type of a stored
 * value matters: text is not found as an integer nor an integer as text, and the reader then gets
 * the default. With no store installed, reads give defaults and writes are refused.
 */
#include "engine/core/Utilities/Preferences.h"

#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/PlayerPrefsStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

namespace
{
// An in-memory store that counts syncs.
class MemoryPrefsStore : public PlayerPrefsStore
{
public:
    bool GetString(const std::string& key, std::string& value) const override
    {
        const auto found = values.find(key);
        // A key held as the other type counts as absent, and value is left untouched on false.
        if (found == values.end() || !std::holds_alternative<std::string>(found->second))
            return false;
        value = std::get<std::string>(found->second);
        return true;
    }
    bool GetInt(const std::string& key, int& value) const override
    {
        const auto found = values.find(key);
        if (found == values.end() || !std::holds_alternative<int>(found->second))
            return false;
        value = std::get<int>(found->second);
        return true;
    }
    bool SetString(const std::string& key, const std::string& value) override
    {
        // Replaces whatever the key held, an integer included, so one key never has both types at
        // once.
        values[key] = value;
        return true;
    }
    bool SetInt(const std::string& key, int value) override
    {
        values[key] = value;
        return true;
    }
    bool Sync() override
    {
        ++syncs;
        return true;
    }

    // Public, so that a test can plant a value of the wrong type or see that nothing was written.
    std::map<std::string, std::variant<std::string, int>> values;
    int syncs = 0;
};

// Installs a fresh store for each test and puts the previous one back.
class PreferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = PlayerPrefs::GetStore();
        PlayerPrefs::SetStore(&store);
    }
    // The installed pointer refers to a member of this fixture and would dangle after the test if
    // it stayed in place.
    void TearDown() override { PlayerPrefs::SetStore(m_Previous); }

    MemoryPrefsStore store;

private:
    PlayerPrefsStore* m_Previous = nullptr;
};
} // namespace

TEST_F(PreferencesTest, BoolPreferencesAreExactlyYesOrNo)
{
    struct Case
    {
        const char* stored;
        bool withDefaultFalse;
        bool withDefaultTrue;
    };
    // Each text is read under both defaults, because a text other than "yes" or "no" shows itself
    // only by the result following the default: "Yes" gives false, then true.
    const Case cases[] = {
        {"yes", true, true}, {"no", false, false}, {"Yes", false, true},
        {"NO", false, true}, {"", false, true},    {"yes ", false, true},
    };
    for (const Case& c : cases)
    {
        store.values["flag"] = std::string(c.stored);
        EXPECT_EQ(c.withDefaultFalse, GetBoolPreference("flag", false)) << '"' << c.stored << '"';
        EXPECT_EQ(c.withDefaultTrue, GetBoolPreference("flag", true)) << '"' << c.stored << '"';
    }
    EXPECT_TRUE(GetBoolPreference("absent", true));
    store.values["number"] = 1;
    EXPECT_FALSE(GetBoolPreference("number", false)) << "a number is not text";

    SetBoolPreference("flag", false);
    EXPECT_EQ("no", GetStringPreference("flag"));
    SetBoolPreference("flag", true);
    EXPECT_EQ("yes", GetStringPreference("flag"));
}

TEST_F(PreferencesTest, StringPreferencesAreEmptyUnlessText)
{
    SetStringPreference("name", "Player One");
    EXPECT_EQ("Player One", GetStringPreference("name"));
    EXPECT_EQ("", GetStringPreference("absent"));
    store.values["level"] = 3;
    EXPECT_EQ("", GetStringPreference("level"));
}

TEST_F(PreferencesTest, PlayerPrefsKeepIntegersApartFromText)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("NuvraGraphicsQuality", 2));
    EXPECT_EQ(2, PlayerPrefs::GetInt("NuvraGraphicsQuality", 5));
    EXPECT_EQ(5, PlayerPrefs::GetInt("absent", 5));
    EXPECT_EQ("fallback", PlayerPrefs::GetString("NuvraGraphicsQuality", "fallback"));

    EXPECT_TRUE(PlayerPrefs::SetString("NuvraGraphicsQuality", "high"));
    // SetString has replaced the 2 stored above, so the default 5 comes back instead of the old
    // number.
    EXPECT_EQ(5, PlayerPrefs::GetInt("NuvraGraphicsQuality", 5)) << "text is not an integer";
    EXPECT_EQ("high", PlayerPrefs::GetString("NuvraGraphicsQuality"));

    EXPECT_TRUE(PlayerPrefs::Sync());
    EXPECT_EQ(1, store.syncs);
}

TEST_F(PreferencesTest, WithoutAStoreReadsGiveDefaultsAndWritesAreRefused)
{
    // TearDown installs m_Previous in any case, so the null store lasts for this test only.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::SetInt("a", 1));
    EXPECT_FALSE(PlayerPrefs::SetString("a", "x"));
    EXPECT_FALSE(PlayerPrefs::Sync());
    EXPECT_EQ(7, PlayerPrefs::GetInt("a", 7));
    EXPECT_EQ("d", PlayerPrefs::GetString("a", "d"));
    // The refused write shows in the second read below: a stored "yes" would make it true despite
    // the default false.
    SetBoolPreference("b", true);
    EXPECT_TRUE(GetBoolPreference("b", true));
    EXPECT_FALSE(GetBoolPreference("b", false));
    EXPECT_TRUE(store.values.empty());
}
