// Time, quality levels and player preferences through the API.
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/PlayerPrefsStore.h"
#include "engine/scripting/api/core/Time.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <map>

using namespace NuvraEngine;

namespace
{
// Exercises the script-side Time, QualitySettings and PlayerPrefs classes against engine state
// that the fixture supplies. Preferences go to an in-memory store and quality levels to a manager
// placed in the manager context; both are installed for one test and removed after it. The tests
// call the script classes and then look into the store's maps and counters, where quality changes
// also end up as saved integers.
class ApiMemoryPrefs : public PlayerPrefsStore
{
public:
    bool GetString(const std::string& key, std::string& value) const override
    {
        // A missing key returns false and leaves value untouched. Using find also keeps a read
        // from adding the key, which operator[] would do.
        auto found = strings.find(key);
        if (found == strings.end())
            return false;
        value = found->second;
        return true;
    }
    bool GetInt(const std::string& key, int& value) const override
    {
        auto found = ints.find(key);
        if (found == ints.end())
            return false;
        value = found->second;
        return true;
    }
    bool SetString(const std::string& key, const std::string& value) override
    {
        // The refusal applies to strings only; SetInt accepts every write and counts it, repeated
        // values included.
        if (refuse)
            return false;
        strings[key] = value;
        return true;
    }
    bool SetInt(const std::string& key, int value) override
    {
        ints[key] = value;
        ++intWrites;
        return true;
    }
    bool Sync() override
    {
        ++syncs;
        return true;
    }

    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    bool refuse = false;
    int intWrites = 0;
    int syncs = 0;
};

class ServicesApiTest : public ApiTest
{
protected:
    ServicesApiTest() : m_Quality(kMemBaseObject, kCreateObjectDefault)
    {
        ::PlayerPrefs::SetStore(&m_Prefs);
        m_Quality.Reset();
        SetManagerInContext(ManagerContext::kQualitySettings, &m_Quality);
    }
    // Both globals are cleared in the body, before the members they point to are destroyed.
    ~ServicesApiTest() override
    {
        SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
        ::PlayerPrefs::SetStore(nullptr);
    }

    ApiMemoryPrefs m_Prefs;
    Nuvra::QualitySettings m_Quality;
};
} // namespace

TEST_F(ServicesApiTest, TimeScaleKeepsTheOldValueOutsideItsRange)
{
    // The upper limit itself is accepted; 100.5 and -0.1 below lie just outside the range on
    // either side.
    Time::set_timeScale(100.0f);
    EXPECT_EQ(Time::get_timeScale(), 100.0f);
    const float refused[] = {100.5f, -0.1f};
    for (float scale : refused)
    {
        // A new capture for each value makes the count of one apply to that refusal alone.
        LogCapture log;
        Time::set_timeScale(scale);
        EXPECT_EQ(Time::get_timeScale(), 100.0f) << scale;
        ASSERT_EQ(log.Messages().size(), 1u) << scale;
        EXPECT_EQ(log.Messages()[0].text, "Time.timeScale is out of range. Needs to be between 0 and 100.");
    }
    // Puts the normal scale back, because the checks below expect a frame of 0.1 seconds to
    // advance the scaled time by 0.1.
    Time::set_timeScale(1.0f);

    const int32_t frames = Time::get_frameCount();
    const float before = Time::get_time();
    Frame(0.1);
    EXPECT_EQ(Time::get_frameCount(), frames + 1);
    EXPECT_NEAR(Time::get_time() - before, 0.1f, 1e-4f);
    EXPECT_NEAR(Time::get_deltaTime(), 0.1f, 1e-4f);
}

TEST_F(ServicesApiTest, QualityLevelsClampAndAreSaved)
{
    System::ArrayOf<System::String*>* names = QualitySettings::get_names();
    ASSERT_EQ(names->GetLength(), 6);
    EXPECT_EQ(Utf8(names->At(5)), "Fantastic");
    ASSERT_EQ(QualitySettings::GetQualityLevel(), 5);

    // Level 5 is the last of the six, so the level stays, yet the write count of 1 shows that the
    // unchanged level is saved all the same.
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(m_Prefs.intWrites, 1);
    EXPECT_EQ(m_Prefs.ints["NuvraGraphicsQuality"], 5);

    QualitySettings::DecreaseLevel(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(m_Prefs.ints["NuvraGraphicsQuality"], 4);
    // Eight steps from level 4 are twice as many as needed, so the later ones test the stop at 0.
    for (int i = 0; i < 8; ++i)
        QualitySettings::DecreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(ServicesApiTest, PreferencesStoreReadAndRefuse)
{
    // The namespace is spelled out because the using directive also makes the engine's global
    // PlayerPrefs visible, and the bare name would be ambiguous.
    EXPECT_EQ(Utf8(NuvraEngine::PlayerPrefs::GetString(Text("name"), Text("nobody"))), "nobody");
    NuvraEngine::PlayerPrefs::SetString(Text("name"), Text("Aria"));
    EXPECT_EQ(Utf8(NuvraEngine::PlayerPrefs::GetString(Text("name"), Text("nobody"))), "Aria");
    NuvraEngine::PlayerPrefs::Save();
    EXPECT_EQ(m_Prefs.syncs, 1);

    m_Prefs.refuse = true;
    // The same refusal shows in two ways: the Try form returns false, while SetString raises.
    // Script exceptions are thrown as pointers, hence the pointer type in EXPECT_THROW.
    EXPECT_FALSE(NuvraEngine::PlayerPrefs::TrySetSetString(Text("name"), Text("Bran")));
    EXPECT_THROW(NuvraEngine::PlayerPrefs::SetString(Text("name"), Text("Bran")), PlayerPrefsException*);
    EXPECT_EQ(m_Prefs.strings["name"], "Aria");
}
