/*
 * Gives the offline player two units with trained skills, so that the training window has
 * something to show. The start hook adds a component whose Update polls the skill and character
 * tables each frame, picks skills and a unit type from their sorted keys, and stores the units
 * once. After that its flag makes each further update return at once. The component's class is
 * registered before the hook runs.
 */
#include "tools/demo/windows/DemoTraining.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/ui/UIComponentClasses.h"
#include "tools/demo/windows/DemoWindows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint16_t kMainLevel = 60;
constexpr uint16_t kUnitLevel = 20;
constexpr uint8_t kUnitStar = 3;

// The table's keys in ascending order.
template <class Row>
std::vector<uint16_t> SortedKeys(System::Collections::Generic::Dictionary<uint16_t, Row>* table)
{
    // The dictionary's key order isn't relied on: sorting makes "first" mean the lowest id. Key 0
    // is left out, and a null key array gives an empty list.
    std::vector<uint16_t> keys;
    System::ArrayOf<uint16_t>* held = table->GetKeys();
    for (int32_t i = 0; held != nullptr && i < held->GetLength(); ++i)
        if (held->At(i) != 0)
            keys.push_back(held->At(i));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The skill list must not be empty, as its size is the divisor that wraps the slots. With three
// skills A, B and C, four slots get A, B, C, A at levels 10, 9, 8 and 7.
void FillDemoUnits(const std::vector<uint16_t>& skills, uint16_t type)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow main{};
    main.dataId = 3;
    main.valueA = kMainLevel;
    player->StoreUnit(0, main);
    PlayerRow unit{};
    unit.dataId = type;
    unit.valueA = kUnitLevel;
    unit.status = kUnitStar;
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
        unit.pairs[i] = PlayerRowPair{skills[static_cast<size_t>(i) % skills.size()], static_cast<uint16_t>(10 - i)};
    player->StoreUnit(1, unit);
    // The count covers rows 0 and 1, the two stored above.
    player->SetUnitCount(2);
    player->SetResourceAmount(UnitTrainingWindow::kTrainResource, kDemoTrainingAmount);
}
} // namespace

namespace Demo
{
void TrainingUnitsWatch::Update()
{
    if (filled)
        return;
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetSkillTable() == nullptr || data->GetCharacterTable() == nullptr)
        return;
    const std::vector<uint16_t> skills = SortedKeys(data->GetSkillTable());
    const std::vector<uint16_t> types = SortedKeys(data->GetCharacterTable());
    // An empty skill table leaves the flag false, so the next update tries again; this check also
    // keeps FillDemoUnits from dividing by zero.
    if (skills.empty())
        return;
    // A type past the main unit's (ids up to 10 are the player's own character).
    uint16_t type = 301;
    // The keys ascend, so the first id above 10 is the lowest one: 3, 10, 42, 305 picks 42. If
    // there is none, 301 stays.
    for (uint16_t id : types)
        if (id > 10)
        {
            type = id;
            break;
        }
    FillDemoUnits(skills, type);
    filled = true;
}

void TrainingUnitsWatch::RegisterClass(Runtime::ClassBuilder<TrainingUnitsWatch>& builder)
{
    builder.Field("filled", &TrainingUnitsWatch::filled);
    builder.Method<&TrainingUnitsWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoTrainingScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    // The train buttons' press buttons.
    RegisterGameUIComponentClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::TrainingUnitsWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "TrainingUnitsWatch");
}

bool StartDemoTraining(std::string&)
{
    static bool s_Started = false;
    // The flag is set only when window 15 is asked for, so the units are left alone in other runs
    // and a second call adds no second watcher.
    if (s_Started || !DemoAsksForWindow(UnitTrainingWindow::kWindowId))
        return true;
    s_Started = true;
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Training"))->AddComponent<Demo::TrainingUnitsWatch>();
    return true;
}
