// A character's voice: the sound of its model at the index (the alternative sound half of the
// time), asked of the sound entry; nothing for a missing character, an index past its models or a
// model without a sound; the entry sound, a record's fixed and random sounds, the static entry
// points, a window list's random pick and the unit voices of windows 15 and 22. No clips are
// loaded: each request shows as the entry's missing-clip line.
#include "engine/modules/audio/AudioManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/AudioUtil.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/audio/WindowSoundList.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/audio/AudioKitHost.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/audio/AudioTestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
class ItemSoundTest : public ApiTest
{
protected:
    ItemSoundTest() : resources(std::make_unique<Nuvra::ResourceManager>(kMemBaseObject, kCreateObjectDefault))
    {
        audio.StartWithoutMicrophone();
        previous = GetManagerFromContext(ManagerContext::kResourceManager);
        SetManagerInContext(ManagerContext::kResourceManager, resources.get());
        Reset();
        // A model row of that id, its other fields 0.
        const auto ModelRowOf = [](uint16_t id) {
            ModelRow row{};
            row.id = id;
            return row;
        };
        auto* models = System::ArrayOf<ModelRow>::New(3);
        models->At(0) = ModelRowOf(20);
        models->At(0).soundId = 1500;
        models->At(1) = ModelRowOf(21);
        models->At(2) = ModelRowOf(22);
        models->At(2).soundId = 1600;
        models->At(2).altSoundId = 1700;
        DataMgr::get_Instance()->StoreModelRows(models);
        auto* characters = EmptyCharacters(2);
        characters->At(0).id = 3;
        characters->At(0).modelIds->At(0) = 20;
        characters->At(0).modelIds->At(1) = 21;
        characters->At(1).id = 4;
        characters->At(1).modelIds->At(0) = 22;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
    }
    ~ItemSoundTest() override
    {
        Reset();
        SetManagerInContext(ManagerContext::kResourceManager, previous);
    }
    // Character rows with their lists made and every value 0.
    static System::ArrayOf<CharacterRow>* EmptyCharacters(int32_t count)
    {
        auto* characters = System::ArrayOf<CharacterRow>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            characters->At(i) = CharacterRow{};
            characters->At(i).Init(0);
        }
        return characters;
    }
    static void Reset()
    {
        GameAudioMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // The ids the sound entry was asked for, from its missing-clip lines.
    static std::multiset<std::string> Asked(const LogCapture& log)
    {
        std::multiset<std::string> ids;
        const std::string prefix = "No sound clip sounds/sound";
        for (const CapturedMessage& message : log.Messages())
        {
            const size_t at = message.text.find(prefix);
            if (at != std::string::npos)
                ids.insert(message.text.substr(at + prefix.size(), 4));
        }
        return ids;
    }

    AudioTestHost audio;
    std::unique_ptr<Nuvra::ResourceManager> resources;
    Nuvra::Object* previous = nullptr;
};
} // namespace

TEST_F(ItemSoundTest, ACharactersVoiceIsTheSoundOfItsModelAtTheIndex)
{
    {
        LogCapture log;
        GameAudioMgr::get_Instance()->PlayItemSound(3, 0);
        EXPECT_EQ(Asked(log), std::multiset<std::string>{"1500"});
    }
    {
        LogCapture log;
        GameAudioMgr::get_Instance()->PlayItemSound(3, 1); // a model without a sound
        GameAudioMgr::get_Instance()->PlayItemSound(3, 40); // past the models
        GameAudioMgr::get_Instance()->PlayItemSound(3, -1);
        GameAudioMgr::get_Instance()->PlayItemSound(9, 0); // no character
        GameAudioMgr::get_Instance()->PlayItemSound(0, 0);
        EXPECT_TRUE(Asked(log).empty());
    }
    // With an alternative sound both are played over many requests, nothing else.
    LogCapture log;
    for (int32_t i = 0; i < 40; ++i)
        GameAudioMgr::get_Instance()->PlayItemSound(4, 0);
    const std::multiset<std::string> asked = Asked(log);
    EXPECT_EQ(asked.size(), 40u);
    EXPECT_GT(asked.count("1600"), 0u);
    EXPECT_GT(asked.count("1700"), 0u);
}

TEST_F(ItemSoundTest, EntrySoundPlaysTheMainSoundAndSilencesTheNextRandomPick)
{
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    const ModelRow record = DataMgr::get_Instance()->GetModel(22);
    {
        LogCapture log;
        for (int32_t i = 0; i < 10; ++i)
            audio->PlayEntrySound(4, 0);
        EXPECT_EQ(Asked(log).count("1600"), 10u);
        EXPECT_EQ(Asked(log).size(), 10u);
    }
    {
        LogCapture log;
        audio->PlayRecordSoundRandom(record); // consumed by the entry sound
        audio->PlayRecordSoundRandom(record);
        EXPECT_EQ(Asked(log).size(), 1u);
    }
    {
        LogCapture log;
        audio->PlayRecordSound(record, 1);
        audio->PlayRecordSound(record, 0);
        audio->PlayRecordSound(record, 7);
        EXPECT_EQ(Asked(log), (std::multiset<std::string>{"1700", "1600", "1600"}));
    }
    // An index past the models is the runtime's range error; a missing character plays nothing.
    EXPECT_THROW(audio->PlayEntrySound(3, 40), System::IndexOutOfRangeException*);
    LogCapture log;
    audio->PlayEntrySound(9, 0);
    EXPECT_TRUE(Asked(log).empty());
}

// The player info window's voice is the main unit's type's first: unit 0 of type 4 plays its
// model's sound; with no main unit nothing plays.
TEST_F(ItemSoundTest, ThePlayerInfoWindowPlaysTheMainUnitsVoice)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->AllocateUnits();
    {
        LogCapture log;
        PlayerInfoWindow::PlayMainUnitVoice();
        EXPECT_TRUE(Asked(log).empty());
    }
    PlayerRow unit{};
    unit.dataId = 4;
    player->StoreUnit(0, unit);
    LogCapture log;
    PlayerInfoWindow::PlayMainUnitVoice();
    EXPECT_EQ(Asked(log), (std::multiset<std::string>{"1600"}));
    player->AllocateUnits();
}

// Window 15 opened on a unit plays the type's voice once: the start's own voice stays silent
// after it; shown again without arguments the skin's voice plays. A type without skins or with a
// first skin of 0 has no voice, and nothing raises.
TEST_F(ItemSoundTest, TheTrainingWindowPlaysTheUnitsVoiceOncePerStart)
{
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    auto* characters = EmptyCharacters(3);
    characters->At(0).id = 4;
    characters->At(0).modelIds->At(0) = 22;
    characters->At(1).id = 5;
    characters->At(1).modelIds = System::ArrayOf<uint16_t>::New(0);
    characters->At(2).id = 6;
    characters->At(2).modelIds->At(0) = 0;
    characters->At(2).modelIds->At(1) = 22;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->AllocateUnits();
    for (uint16_t type : {4, 5, 6})
    {
        PlayerRow unit{};
        unit.dataId = type;
        player->StoreUnit(static_cast<uint8_t>(type), unit);
    }
    player->SetUnitCount(7);
    auto* window = NewObject("Training")->AddComponent<UnitTrainingWindow>();
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 2;
    args->At(1) = 4;
    {
        LogCapture log;
        window->OnShow(args);
        EXPECT_EQ(window->GetUnitIndex(), 4);
        EXPECT_EQ(window->GetTabIndex(), 2);
        EXPECT_EQ(Asked(log), (std::multiset<std::string>{"1600"}));
    }
    {
        LogCapture log;
        window->OnVisible(true);
        EXPECT_EQ(Asked(log).size(), 1u);
    }
    for (int32_t unit : {5, 6})
    {
        LogCapture log;
        args->At(1) = unit;
        window->OnShow(args);
        EXPECT_EQ(window->GetUnitIndex(), unit);
        window->OnVisible(true);
        EXPECT_TRUE(Asked(log).empty()) << "type " << unit;
    }
    player->AllocateUnits();
    EntryListMgr::DestroyInstance();
}

// The unit's skin number (1-based, from the player's data) picks window 22's voice line: the first
// sound of that skin of the type, kept as the window's voice sound; 0 or a number past the skins
// plays nothing and keeps the voice sound, as does a type without skins. Window 15 plays the
// type's first skin whatever the unit's number.
TEST_F(ItemSoundTest, TheUnitsSkinNumberPicksTheLevelTabsVoice)
{
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    auto* models = System::ArrayOf<ModelRow>::New(3);
    const uint16_t modelSounds[3][2] = {{30, 1510}, {31, 1520}, {32, 1530}};
    for (int32_t i = 0; i < 3; ++i)
    {
        models->At(i) = ModelRow{};
        models->At(i).id = modelSounds[i][0];
        models->At(i).soundId = modelSounds[i][1];
    }
    DataMgr::get_Instance()->StoreModelRows(models);
    auto* characters = EmptyCharacters(2);
    characters->At(0).id = 8;
    characters->At(0).modelIds = System::ArrayOf<uint16_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        characters->At(0).modelIds->At(i) = modelSounds[i][0];
    characters->At(1).id = 9;
    characters->At(1).modelIds = System::ArrayOf<uint16_t>::New(0);
    DataMgr::get_Instance()->StoreCharacterRows(characters);

    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    auto* upgrade = NewObject("Window22")->AddComponent<UnitUpgradeWindow>();
    ASSERT_TRUE(ui->RegisterWindow(UnitUpgradeWindow::kWindowId, upgrade));
    auto* tab = Runtime::New<LevelUpTab>();
    upgrade->tab0 = tab;
    auto* training = NewObject("Training")->AddComponent<UnitTrainingWindow>();
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 2;
    args->At(1) = 4;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->AllocateUnits();
    player->SetUnitCount(7);
    upgrade->selectedUnit = 4;

    constexpr uint16_t kKept = 77;
    struct Case
    {
        uint16_t type;
        uint16_t skin;
        std::multiset<std::string> levelTab;
        uint16_t voiceSound;
        std::multiset<std::string> training;
    };
    const std::vector<Case> cases = {
        {8, 0, {}, kKept, {"1510"}},
        {8, 1, {"1510"}, 1510, {"1510"}},
        {8, 3, {"1530"}, 1530, {"1510"}},
        {8, 4, {}, kKept, {"1510"}},
        {8, 0xFFFF, {}, kKept, {"1510"}},
        {9, 1, {}, kKept, {}},
    };
    for (const Case& c : cases)
    {
        PlayerRow unit{};
        unit.dataId = c.type;
        unit.SetSkinNumber(c.skin);
        player->StoreUnit(4, unit);
        upgrade->voiceSoundId = kKept;
        {
            LogCapture log;
            tab->PlayVoice();
            EXPECT_EQ(Asked(log), c.levelTab) << "type " << c.type << " skin " << c.skin;
            EXPECT_EQ(upgrade->voiceSoundId, c.voiceSound) << "type " << c.type << " skin " << c.skin;
        }
        LogCapture log;
        training->OnShow(args);
        EXPECT_EQ(Asked(log), c.training) << "type " << c.type << " skin " << c.skin;
    }
    player->AllocateUnits();
    EntryListMgr::DestroyInstance();
    UIMgr::ResetStatics();
}

TEST_F(ItemSoundTest, SoundEntryPointsAreSilentWhileSoundsAreSuppressed)
{
    {
        LogCapture log;
        AudioUtil::suppressSounds = true;
        AudioUtil::PlaySound(1500);
        AudioUtil::suppressSounds = false;
        EXPECT_TRUE(Asked(log).empty());
    }
    LogCapture log;
    AudioUtil::PlaySound(1500);
    AudioUtil::PlayEntrySound(0x10003); // taken as entry 3
    EXPECT_EQ(Asked(log), (std::multiset<std::string>{"1500", "1500"}));
    AudioUtil::SetSoundMuted(true);
    EXPECT_EQ(GameAudioMgr::get_Instance()->GetEffectVolume(), 0.0f);
}

TEST_F(ItemSoundTest, ARandomSoundOfTheListTheWindowsFlagPicks)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window"));
    WindowSoundList* sounds = object->AddComponent<WindowSoundList>();
    const auto Ids = [](std::initializer_list<int32_t> ids) {
        auto* list = System::ArrayOf<int32_t>::New(static_cast<int32_t>(ids.size()));
        int32_t i = 0;
        for (int32_t id : ids)
            list->At(i++) = id;
        return list;
    };
    sounds->firstList = Ids({1501, 1502, 1503, 1504, 1505, 1506});
    sounds->secondList = Ids({1601, 1602, 1603, 1604, 1605});
    for (const bool second : {false, true})
    {
        sounds->useSecondList = second;
        LogCapture log;
        for (int32_t i = 0; i < 20; ++i)
            GameAudioMgr::get_Instance()->PlayRandomFromList(sounds);
        const std::multiset<std::string> asked = Asked(log);
        EXPECT_EQ(asked.size(), 20u);
        for (const std::string& id : asked)
            EXPECT_TRUE(second ? id >= "1601" && id <= "1605" : id >= "1501" && id <= "1505") << id;
    }
    // A list shorter than five entries can miss the drawn index; a missing list is a null reference.
    // Each pick seeds a new generator from the millisecond clock: picks a few milliseconds apart
    // draw from different seeds (within one millisecond all forty could draw index 0).
    sounds->secondList = Ids({1601});
    int32_t missed = 0;
    for (int32_t i = 0; i < 40; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        try
        {
            GameAudioMgr::get_Instance()->PlayRandomFromList(sounds);
        }
        catch (System::IndexOutOfRangeException*)
        {
            ++missed;
        }
    }
    EXPECT_GT(missed, 0);
    sounds->secondList = nullptr;
    EXPECT_THROW(GameAudioMgr::get_Instance()->PlayRandomFromList(sounds), System::NullReferenceException*);
    NuvraEngine::Object::DestroyImmediate(object);
}
