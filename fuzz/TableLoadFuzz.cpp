// The generic table loader over arbitrary assets, through the game's own start-up list: the
// first byte picks the binary table (in list order), the second byte's low bit says whether the
// rest is handed over as it is or deflated first (so that tables stored compressed see table
// files too); the table's load runs its flag, parser and store on it. A load either stores and
// counts or logs and counts nothing. The second byte's bit 1 first stores every start-up table
// and the current map's two tables from small files of the table writer, so that the fuzzed
// table lands among stored ones; the catalogue rules and queries over the tables (random draws,
// dialogues, quests, chapters, stages, member groups, hero steps, names and words, placements,
// activities, exchanges, progress tiers, notices, titles, the referenced-id walk) then run over
// whatever was stored: they may refuse with the runtime's documented errors, and any crash,
// sanitizer report or other escaped exception is a finding.
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/data/loading/StartupTables.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/tables/ActivityLists.h"
#include "game/data/tables/DialogueScript.h"
#include "game/data/tables/ExchangeRules.h"
#include "game/data/tables/NameRules.h"
#include "game/data/tables/NoticeRules.h"
#include "game/data/tables/ProgressTiers.h"
#include "game/data/tables/QuestRules.h"
#include "game/data/tables/StageRules.h"
#include "game/data/tables/TitleRules.h"
#include "game/data/tables/UnitPlacementInfo.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Random.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableLoaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool InitializeTableLoadFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    // The debug log's internal calls (a failed table logs its exception through them).
    RegisterCoreInternalCalls();
    return true;
}

// The binary loads of the start-up list (the first three are the JSON kinds).
constexpr int kFirstBinary = 3;
constexpr int kStartupLoads = 77;

System::ArrayOf<uint8_t>* Managed(const std::vector<uint8_t>& bytes)
{
    auto* asset = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(asset->Data(), bytes.data(), bytes.size());
    return asset;
}

template <class T>
System::ArrayOf<T>* WrittenRows(const char* table)
{
    const TableLayout* layout = TableLayouts::Find(table);
    return static_cast<System::ArrayOf<T>*>(TableLoaders::Find(table)->load(Managed(TableLayouts::WriteFile(*layout, 3))));
}

// Every start-up table of a layout, three rows each, and the current map's placements and units.
void StoreBaseline(DataMgr* manager)
{
    for (int i = kFirstBinary; i < kStartupLoads; ++i)
    {
        const TableLoadStep& step = StartupTables::Steps()[i];
        const TableLayout* layout = TableLayouts::Find(step.assetName);
        if (layout != nullptr)
            step.create(manager, System::String::NewUtf8(step.assetName))->Load(Managed(TableLayouts::WriteAsset(*layout, 3)));
    }
    manager->StoreMapUnitPlacementRows(WrittenRows<MapUnitPlacementRow>("DataTable15"));
    manager->StoreDataTable20(WrittenRows<MapUnitRow>("DataTable20"));
}

// Runs one rule; its documented refusals (a table not stored, an absent key read on) end it.
template <class F>
void Guarded(F rule)
{
    try
    {
        rule();
    }
    catch (System::Exception*)
    {
    }
}

void RunRules(DataMgr* manager, uint8_t seed)
{
    const DataMgr& data = *manager;
    Guarded([&] {
        // Every stored random page and the pages around them read whole (a missing one is the
        // zero page).
        const int32_t pages = data.GetRandomPageCount();
        for (int32_t page = -1; page <= pages + 1; ++page)
        {
            const RandomSequenceRow row = data.GetRandomPage(page + seed % 3);
            uint32_t sum = 0;
            for (int32_t i = 0; row.values != nullptr && i < row.values->GetLength(); ++i)
                sum += row.values->Data()[i];
            (void)sum;
        }
    });
    Guarded([&] {
        for (int32_t id = 0; id < 4; ++id)
        {
            const DialogueRow dialogue = data.GetDialogue(static_cast<uint32_t>(id));
            const int32_t lines = DialogueScript::ShownLineCount(dialogue);
            for (int32_t i = 0; i < lines; ++i)
            {
                DialogueScript::LineText(dialogue.lines->Data()[i]);
                DialogueScript::ChoiceLabels(dialogue.lines->Data()[i]);
            }
            float first = 0.0f;
            float second = 0.0f;
            DialogueScript::TryGetDisplayTimes(data, static_cast<uint16_t>(id), first, second);
        }
    });
    Guarded([&] {
        for (int32_t id = 0; id < 4; ++id)
        {
            if (DataTable21Object* quest = data.GetQuest(id))
            {
                QuestRules::IsDone(quest);
                QuestRules::Objectives(quest);
                QuestRules::Rewards(quest);
            }
        }
    });
    Guarded([&] {
        data.CountChapterStages(seed, seed / 2);
    });
    Guarded([&] {
        StageRules::HasUnclaimedChapterReward(data);
        StageRules::IsOpen(data, seed);
        StageRules::PassesWindow42Gate(data);
        StageRules::CategoryList(data, (seed & 1) != 0);
        StageRules::IsItemHighlighted(data, seed, seed, seed);
    });
    Guarded([&] {
        data.FindMemberGroup(1 + seed % 2, seed);
        data.FindMemberPosition(1 + seed % 2, seed);
        data.FindHeroStep(seed, 0);
        data.GetHeroStepValue(seed);
    });
    Guarded([&] {
        NameRules::MakeRandomName(data, (seed & 1) != 0, Runtime::New<System::Random>(seed));
        auto* texts = System::ArrayOf<System::String*>::New(1);
        texts->At(0) = System::String::NewUtf8("name");
        NameRules::IsForbiddenName(data, texts);
        NameRules::IsForbiddenChatText(data, texts);
        NameRules::IsForbiddenWord(data, texts->At(0));
    });
    Guarded([&] {
        for (uint16_t id = 0; id < 4; ++id)
            UnitPlacementInfo::FromPlacement(data, id);
    });
    Guarded([&] {
        auto* lists = ActivityLists::Build(data, seed % 5);
        for (int32_t i = 0; i < ActivityLists::kListCount; ++i)
            ActivityLists::HasOpenEntry(data, lists->At(i), seed);
    });
    Guarded([&] {
        for (const ExchangeRow& row : *data.GetAllExchanges())
            ExchangeRules::RequirementsMet(row);
        ExchangeRules::FindSingleByFirstItem(data, seed);
    });
    Guarded([&] {
        System::Collections::Generic::List<ProgressTierEntry>* tiers = nullptr;
        System::Collections::Generic::List<ProgressStepEntry>* steps = nullptr;
        ProgressTiers::Build(data, tiers, steps);
        ProgressTiers::NextStep(data, seed);
    });
    Guarded([&] {
        System::String* text = nullptr;
        uint16_t parameter = 0;
        NoticeRules::TryGetNotice(data, (static_cast<uint32_t>(seed) << 16) | 1u, text, parameter);
        TitleRules::DisplayName(*manager, seed);
    });
    Guarded([&] { manager->CollectAllReferencedIds(); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Ready = InitializeTableLoadFuzz();
    (void)s_Ready;
    if (size < 2)
        return 0;
    const TableLoadStep& step = StartupTables::Steps()[kFirstBinary + data[0] % (kStartupLoads - kFirstBinary)];
    std::vector<uint8_t> bytes(data + 2, data + size);
    if ((data[1] & 1) != 0)
        bytes = TableFileWriter::Compress(bytes);
    auto* asset = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(asset->Data(), bytes.data(), bytes.size());
    DataMgr* manager = Runtime::New<DataMgr>();
    const bool baseline = (data[1] & 2) != 0;
    if (baseline)
        StoreBaseline(manager);
    const float before = manager->GetLoadedTableCount();
    TableLoadRoutine* load = step.create(manager, System::String::NewUtf8(step.assetName));
    const bool stored = load->Load(asset);
    if (stored != (manager->GetLoadedTableCount() == before + 1.0f))
        std::abort();
    RunRules(manager, data[0]);
    return 0;
}
