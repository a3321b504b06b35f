// nuvra-demo-data [-logFile <path>] [-verbose] <bundle folder>: writes the player's demo bundle into the folder, with the game's
// start-up tables and the lineup tables as the table bundle the application ships
// ("Data/Raw/tables.assetbundle", its battle tables those of the battle writer's automatic
// fight, with the wave stage's row, its item table with rows for the loopback world's login
// items, its shop goods table with the session demo's goods row 501 and its text table with the
// texts of the shop's purchase dialog), the prompts demo's window
// prefabs
// ("Data/Raw/prompts.assetbundle", the window-prefab writer's dialog, tips and drop-down), the
// battle's prefabs ("Data/Raw/battle.assetbundle": windows 4 and 11, the ground and the units'
// models), the window bench's layouts ("Data/Raw/windows.assetbundle": its list window 199 and
// window 139, and windows 13, 14, 15, 18, 29, 42, 45, 53, 71, 80, 87, 88, 108, 110, 113 and 999, which the player's
// -window opens; the list's title and line texts, the windows' texts, those of window 88's pages
// and window 91's card, window 127's collection texts and the slot item groups' names are in the
// text table, the stage map's
// chapter, section and stage rows in its chapter-stage and stage tables, the map window's maps,
// scene settings and arrival points in its map, scene settings and arrival tables), the drawn UI sprites
// the windows look up ("Data/Raw/uisprites.assetbundle", the seven sprite lists the UI sprite
// cache preloads: item icons by the icon numbers of the table bundle's appearance rows, portraits
// by its character rows' icon numbers, ability icons 1 to 20, the fallback icon, grade, kind,
// slot and stage frames), and
// the demo's script assembly, the module built beside this program, in "Data/Managed", the
// walkable grid of the demo's plane for the pathfinding kit ("Data/Raw/walk.graph"), and the two
// tables the game downloads in the bundle's content folder ("Data/Raw/content/<platform
// folder>/tables/DataTable04.json", "NoticeTable.json"), read by a run without a content host.
#include "apps/player/WindowOpenRun.h"
#include "host/EngineInitialization.h"
#include "host/PlayerStartup.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ProgramOptions.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/data/GameDataClasses.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/MapObject.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/ScriptInteraction.h"
#include "game/world/scene/TagTriggerReporter.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "platform/runtime/System/String.h"
#include "engine/scripting/ScriptAssemblyModules.h"
#include "tools/demo/DemoDataWriter.h"
#include "tools/demo/DemoScripts.h"
#include "tools/demo/session/DemoSession.h"
#include "tools/demo/windows/DemoSlotItems.h"
#include "tools/pathfinding/MazeGraph.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/tables/TableFolder.h"
#include "tools/tables/TaskTableFiles.h"
#include "tools/tables/FeatureMenuTableFile.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/tables/ItemAppearanceTableFiles.h"
#include "tools/tables/ItemGroupTableFile.h"
#include "tools/tables/PageLayoutTableFile.h"
#include "tools/windows/NoticeDialogLayouts.h"
#include "tools/windows/StepChainLayouts.h"
#include "tools/windows/ItemDetailLayouts.h"
#include "tools/windows/ItemSetLayouts.h"
#include "tools/windows/MailContactLayouts.h"
#include "tools/windows/TaskPointsLayouts.h"
#include "tools/windows/EventTaskLayouts.h"
#include "tools/windows/ActivityPageLayouts.h"
#include "tools/windows/PuzzleLayouts.h"
#include "tools/windows/CharacterNodeLayouts.h"
#include "tools/windows/TrioPickLayouts.h"
#include "tools/windows/ChallengeLayouts.h"
#include "tools/windows/FeatureMenuLayouts.h"
#include "tools/windows/RewardWindowLayouts.h"
#include "tools/windows/DrawLayouts.h"
#include "tools/windows/ItemAdvanceLayouts.h"
#include "tools/windows/TimedGiftLayouts.h"
#include "tools/windows/CharacterChoiceLayouts.h"
#include "tools/windows/EntryCatalogLayouts.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/ComposePrefabs.h"
#include "tools/windows/DevPanelLayouts.h"
#include "tools/windows/InfoWindowLayouts.h"
#include "tools/windows/UnitListLayouts.h"
#include "tools/windows/UnitUpgradeLayouts.h"
#include "tools/windows/PanelWindowLayouts.h"
#include "tools/windows/CellWindowLayouts.h"
#include "tools/windows/SlotItemLayouts.h"
#include "tools/windows/GameSpriteLists.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/BenchWindows.h"
#include "tools/windows/CollectionTexts.h"
#include "tools/windows/LeaderboardLayouts.h"
#include "tools/windows/LevelEntryLayouts.h"
#include "tools/windows/StoryWindowLayouts.h"
#include "tools/windows/MainScreenPrefabs.h"
#include "tools/windows/MemberActivityLayouts.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/SessionTexts.h"
#include "tools/windows/ShopPrefabs.h"
#include "tools/windows/UnitTitleBonusLayouts.h"
#include "tools/windows/MapWindowLayouts.h"
#include "tools/windows/MarketPrefabs.h"
#include "tools/tables/BoardTableFile.h"
#include "tools/tables/ListRowTableFiles.h"
#include "tools/tables/TopicBookTableFile.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/windows/MemberGroupLayouts.h"
#include "tools/windows/ModelPlayPrefabs.h"
#include "tools/windows/PlayerCardLayouts.h"
#include "tools/windows/RecycleLayouts.h"
#include "tools/windows/RefineWindowLayouts.h"
#include "tools/windows/SettingsWindowLayouts.h"
#include "tools/windows/SlotItemTrainingLayouts.h"
#include "tools/windows/UnitTrainingLayouts.h"
#include "tools/windows/StageWindowLayouts.h"
#include "tools/windows/TalentTreeLayouts.h"
#include "tools/windows/UnitWindowLayouts.h"
#include "tools/world/WorldSceneAssets.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// The main screen's and the battle's bundles ship a model for each unit the session's world puts
// on its map.
constexpr bool ShipsTheSceneUnitModels()
{
    using BL = BattlePrefabLayout;
    if (std::size(BL::kSceneUnitModelIds) != LoopbackGameWorld::kSceneUnits)
        return false;
    for (uint16_t i = 0; i < LoopbackGameWorld::kSceneUnits; ++i)
        if (BL::kSceneUnitModelIds[i] != LoopbackGameWorld::kFirstSceneUnitId + i)
            return false;
    return true;
}
static_assert(ShipsTheSceneUnitModels());
// The demo data's tag manager knows the tag the game's scene gives its usable objects.
static_assert(std::string_view(kDemoInteractableTag) == ScriptInteraction::kInteractableTag);
// ... and the other tags its scene gives its objects.
static_assert(std::string_view(kDemoGameTags[0]) == GameUtil::kGroundTag && GameUtil::kGroundTag == std::string_view(PlayerMoveController::kWalkableTag));
static_assert(std::string_view(kDemoGameTags[1]) == SceneObjectSpawner::kCharacterTag);
static_assert(std::string_view(kDemoGameTags[2]) == BodyLink::kObjectColliderTag);
static_assert(std::string_view(kDemoGameTags[3]) == WorldCellBox::kMeshTag);
static_assert(std::string_view(kDemoGameTags[4]) == SceneObjectSpawner::kMeshObjectTag);
static_assert(std::string_view(kDemoGameTags[5]) == MapObject::kUnitColliderTag);
static_assert(std::string_view(kDemoGameTags[6]) == SceneNpc::kCharacterTag);
static_assert(std::string_view(kDemoGameTags[7]) == TagTriggerReporter::kSecondaryTag);
static_assert(std::size(kDemoGameTags) == 8);
// The world's look is the harbour's; its actors' models are among those the main screen's bundle
// carries.
static_assert(DemoWorldLayout::kMapId == MapLayout::kDemoHarbourMap);
static_assert(LoopbackGameWorld::kActorModels[0][1] == BattlePrefabLayout::kModelledCharacters[0] &&
              LoopbackGameWorld::kActorModels[1][1] == BattlePrefabLayout::kModelledCharacters[1] &&
              LoopbackGameWorld::kActorModels[2][1] == BattlePrefabLayout::kModelledCharacters[2]);

// The text ids of the login items' names.
constexpr uint32_t kIronBladeName = 960301;
constexpr uint32_t kDraughtName = 960302;
constexpr uint32_t kCapName = 960310;
constexpr uint32_t kGemPouchName = 960303;
constexpr uint32_t kGoldName = 960300;

// The build's platform folder of the content addresses ("iOS_B" ...).
std::string PlatformFolderName()
{
    RegisterCoreInternalCalls();
    return System::String::ToUtf8(BuildConfig::GetCurrent()->get_PlatformFolder());
}

// The numbers the demo's UI sprites are drawn for: the item icons the table bundle's appearance
// records name (the currency, the login items and the slot item), the portraits of its character
// rows, the ability icons of the low icon numbers the generated rows use (and 0) and the battle's
// portraits of its icon records.
GameSpriteNumbers DemoSpriteNumbers()
{
    GameSpriteNumbers numbers;
    RegisterGameDataClasses();
    numbers.itemIcons = AppearanceDemoIconNumbers();
    numbers.unitIcons = TableFolder::CharacterIconNumbers(1);
    // The modelled characters' rows the table gets after its own carry no icon number (0): the
    // main unit's portrait on the main screen is theirs.
    numbers.unitIcons.push_back(0);
    // 0 too: a skill without an icon number of its own (the battle's skill panel shows it).
    for (uint16_t n = 0; n <= 20; ++n)
        numbers.abilityIcons.push_back(n);
    for (const IconRecord& icon : FixedRowTableFiles::IconDemoRows())
        numbers.portraitPictures.push_back(icon.iconPictureNo);
    return numbers;
}
} // namespace

int main(int argc, char** argv)
{
    static const ProgramOption kOptions[] = {
        {"logFile", "path", "the engine's log of the writing into that file (default: no log)",
         ProgramValueKind::kOutputFile},
        {"verbose", nullptr, "the engine's log of the writing on stderr"},
    };
    const ProgramCommandLine line{"nuvra-demo-data", "usage: nuvra-demo-data [-logFile <path>] [-verbose] <bundle folder>",
                                  "Writes the player's demo bundle into the folder (made when missing) and prints one\n"
                                  "line; the engine's log of the writing goes to the -logFile, or with -verbose to stderr.",
                                  kOptions, 2};
    ProgramArguments arguments;
    const int status = FinishProgramArguments(line, arguments, arguments.Read(line, argc, argv));
    if (status >= 0)
        return status;
    if (arguments.Positionals().size() != 1 || arguments.Positionals()[0].empty())
        return ProgramUsageError(line, arguments.Positionals().empty() ? "the bundle folder is missing"
                                                                        : "give one bundle folder");
    const std::string bundle = arguments.Positionals()[0];
    const std::string refused = CheckProgramValue(ProgramValueKind::kOutputFolder, "<bundle folder>", bundle);
    if (!refused.empty())
        return ProgramUsageError(line, refused);
    // The engine's log of the writing goes where the options say, else nowhere; stdout has the
    // writer's own line, stderr its failure.
    if (const std::string* logFile = arguments.Value("logFile"))
    {
        const int descriptor = open(logFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0)
        {
            std::fprintf(stderr, "nuvra-demo-data: cannot write the log file %s: %s\n", logFile->c_str(),
                         std::strerror(errno));
            return 1;
        }
        SetConsoleOutputDescriptor(descriptor);
    }
    else
    {
        const int quiet = arguments.Has("verbose") ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);
        SetConsoleOutputDescriptor(quiet >= 0 ? quiet : STDERR_FILENO);
    }
    const std::string managed = bundle + "/Data/Managed";
    PlayerProcessSetup();
    InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 0, nullptr);
    RegisterDemoScripts();
    InitializeEngine();
    std::string error;
    if (!WriteDemoData(bundle, error))
    {
        std::fprintf(stderr, "nuvra-demo-data: %s\n", error.c_str());
        return 1;
    }
    // The game's start-up tables, shipped with the application as the table bundle.
    const std::filesystem::path raw = std::filesystem::path(bundle) / "Data" / "Raw";
    std::error_code code;
    std::filesystem::create_directories(raw, code);
    // The battle's tables are the automatic fight's (with the loopback world's wave stage), so a
    // session demo's battle fights by them.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> replaced;
    for (BattleTableWriter::TableFile& file : BattleTableWriter::AutomaticFightFiles({BattleTableWriter::kWaveStageId}))
        if (file.table != "DataTable23")
            replaced.emplace_back(file.table, std::move(file.bytes));
    // The stage table: the wave stage's row as the battle writer makes it (its name text the id +
    // 1000000), then the stage map's stages; the chapter-stage table holds the stage map's rows.
    std::vector<std::vector<uint32_t>> stages = {{BattleTableWriter::kWaveStageId, BattleTableWriter::kWaveStageId + 1000000}};
    for (std::vector<uint32_t>& row : StageMapDemoStageRows())
        stages.push_back(std::move(row));
    replaced.emplace_back("DataTable23", TableFolder::TableOfRows("DataTable23", stages));
    replaced.emplace_back("DataTable22", TableFolder::TableOfRows("DataTable22", StageMapDemoChapterRows()));
    // The quests of window 44's records after the table's own: their rewards are the detail's
    // requirements.
    replaced.emplace_back("DataTable21", TableFolder::TableWith("DataTable21", 1, ListRowTableFiles::UnlockListQuestDemoRows()));
    // The map window's maps: the harbour the loopback world enters and the marsh, the world map's
    // two destinations, their scene settings (the area and the waypoint view allowed) and the
    // points the world map's travel walks to.
    // The harbour is the demo world's open map (its asset set and its cell table in the main
    // screen's bundle).
    std::vector<std::vector<uint32_t>> maps = MapDemoMapRows();
    for (std::vector<uint32_t>& row : maps)
        if (row[0] == MapLayout::kDemoHarbourMap)
        {
            row[3] = DemoWorldLayout::kSetId;
            row[4] = DemoWorldLayout::kVariant;
        }
    replaced.emplace_back("DataTable05", TableFolder::TableOfRows("DataTable05", maps));
    // The loopback world's actors (the player's own and the two other players) by their body
    // codes: actor rows of the models the main screen's bundle carries, at full scale.
    std::vector<std::vector<uint32_t>> actors;
    for (const auto& [code, model] : LoopbackGameWorld::kActorModels)
        actors.push_back({code, 0, 0, 0, model, 100});
    replaced.emplace_back("DataTable14", TableFolder::TableWith("DataTable14", 1, actors));
    replaced.emplace_back("DataTable06", TableFolder::TableOfRows("DataTable06", MapDemoSceneRows()));
    replaced.emplace_back("DataTable18", TableFolder::TableOfRows("DataTable18", MapDemoArrivalRows()));
    // The loopback world's login items (a worn piece, a stack of five, a piece in the bag) have
    // rows of their own after the table's generated ones, so the bag and equipment screens show
    // them.
    // The currency the shop's goods cost (resource 1) has its row too, for its icon and name.
    // Window 112's gifts: their items after those, and their tables (the configuration row, the
    // reward rows, the counter entry's definition and the tiers) as the timed gifts read them.
    std::vector<TableFolder::HandItem> items = {{1, 0, 1, 1, kGoldName},
                                                {301, 101, 3, 1, kIronBladeName},
                                                {302, 116, 2, 99, kDraughtName},
                                                {303, 116, 3, 99, kGemPouchName},
                                                {310, 110, 4, 1, kCapName},
                                                {kDemoSlotItem, LineupMgr::kAttachableKind, 3, 1, kDemoSlotItemName}};
    for (const TimedGiftDemoItem& item : TimedGiftDemoItems())
        items.push_back({item.id, 0, item.grade, 99, item.nameText});
    // The bonus items of the stage map's first stage's reward pack: window 45 sums them by kind.
    for (const FixedRowTableFiles::BonusDemoItem& item : FixedRowTableFiles::kStageBonusItems)
        items.push_back({item.id, item.kind, 1, 99, item.nameText});
    replaced.emplace_back("EntryTable", TableFolder::ItemTableWith(1, items));
    for (auto& file : TimedGiftTableFiles())
        replaced.push_back(std::move(file));
    // The shop's goods rows the session demo buys (goods 501) and the paid goods beside it.
    replaced.emplace_back("DataTable39", ShopDemoGoodsTable(1));
    // The recharge product the shop demos buy through the payment channels (product 200: 60 gems
    // for 6).
    replaced.emplace_back("DataTable78", TableFolder::RechargeProductTableWith(1, {{200, 60, 6}}));
    // Window 73's pools: the pool table's rows (pool 1 yields five figures, pools 2 to 5 two
    // each behind their unlock flags) and the figures' character rows after the table's own.
    replaced.emplace_back("DataTable30", TableFolder::TableOfRows("DataTable30", DrawDemoPoolTableRows()));
    // The draw window's figures and the characters whose models the windows' model slots show.
    std::vector<std::vector<uint32_t>> characters = DrawDemoFigureTableRows();
    for (std::vector<uint32_t>& row : ModelledCharacterTableRows())
        characters.push_back(std::move(row));
    replaced.emplace_back("DataTable07", TableFolder::TableWith("DataTable07", 1, characters));
    // Window 36's titles: the title table's rows and the enumeration texts' kinds that name and
    // describe them (their texts are among the panel windows' rows).
    replaced.emplace_back("DataTable56", TableFolder::TableOfRows("DataTable56", AchievementTitleDemoRows()));
    replaced.emplace_back("DataTable32", TableFolder::TableOfRows("DataTable32", AchievementTitleKindRows()));
    // The texts the session's windows show (SessionTexts.h), the login items' names and the demo
    // login windows' buttons; the window bench's texts (its list window's title and line texts).
    std::vector<std::pair<uint32_t, std::u16string>> texts = SessionWindowTextRows();
    for (auto& row : std::vector<std::pair<uint32_t, std::u16string>>{{kIronBladeName, u"Iron Blade"},
                                                                      {kDraughtName, u"Healing Draught"},
                                                                      {kCapName, u"Leather Cap"},
                                                                      {kGemPouchName, u"Gem Pouch"},
                                                                      {kGoldName, u"Gold"},
                                                                      {kDemoSlotItemName, u"Training Charm"}})
        texts.push_back(std::move(row));
    for (auto& row : DemoLoginTextRows())
        texts.push_back(std::move(row));
    for (auto& row : BenchTextRows())
        texts.push_back(std::move(row));
    // Window 88's shipped pages and window 91's recipe card.
    for (auto rows : {FormationTextRows(), PlayerInfoTextRows(), MapWindowTextRows(), StageDetailTextRows(),
                      StageMapTextRows(), SettingsTextRows(), PageLayoutDemoTextRows(), ComposeDemoTextRows(),
                      PlayerCardTextRows(), CollectionTextRows(), ModelPlayTextRows(), UnitTitleBonusTextRows(), UnitTrainingTextRows(),
                      SlotItemTrainingTextRows(), DevPanelTextRows()})
        for (auto& row : rows)
            texts.push_back(std::move(row));
    // Window 18's texts where the table has none of its own yet (its level lines are the game's).
    for (auto& row : RecycleTextRows())
        if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
            texts.push_back(std::move(row));
    // Window 22's texts (its attribute names, result lines and star-up caption) where the table
    // has none of its own.
    for (auto& row : UnitUpgradeTextRows())
        if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
            texts.push_back(std::move(row));
    // The names of the slot item groups the table bundle ships (windows 29 and 31).
    for (auto& row : ItemGroupDemoTextRows())
        texts.push_back(std::move(row));
    // Window 33's talents: their tabs' and skills' names and the locked tab's tip.
    for (auto& row : TalentTreeTextRows())
        texts.push_back(std::move(row));
    // Window 46's and window 106's texts, those of windows 7, 10, 16, 19, 20, 49, 50, 51, 54, 56, 57, 58 and 59, and
    // the slot item windows' button labels (29 and 31).
    for (auto rows : {StoryDialogueTextRows(), LeaderboardWindowTextRows(), InfoWindowTextRows(), UnitListTextRows(), PanelWindowTextRows(),
                      SlotItemTextRows(), CellWindowTextRows()})
        for (auto& row : rows)
            if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
                texts.push_back(std::move(row));
    // Window 134's entries: their names and descriptions.
    for (auto& row : FeatureMenuDemoTextRows())
        texts.push_back(std::move(row));
    // Windows 27 and 32: their labels, the level line and the refined item's name; window 137's
    // post names, level line, post summary and sub-tab captions; window 74's kinds, captions and
    // listing lines; window 106's boards; the titles and bodies of the loopback world's mail;
    // window 44's unlock groups and records, window 114's activity tiles, window 57's topics.
    for (auto rows : {SlotTransferTextRows(), ItemRefineTextRows(), MemberGroupTextRows(), MarketWindowTextRows(),
                      BoardDemoTextRows(), LoopbackGameWorld::MailTextRows(), ListRowTableFiles::UnlockListDemoTextRows(),
                      ListRowTableFiles::ActivityTileDemoTextRows(), TopicBookDemoTextRows()})
        for (auto& row : rows)
            if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
                texts.push_back(std::move(row));
    // Window 138's titles and labels.
    for (auto& row : MemberActivityTextRows())
        if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
            texts.push_back(std::move(row));
    // The level entry lines' captions, level and requirement texts and the bench entries' names.
    for (auto& row : LevelEntryListTextRows())
        if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
            texts.push_back(std::move(row));
    // The notices' and dialogs' captions and texts (NoticeDialogLayouts.h), the step chain's
    // (StepChainLayouts.h), the item set's (ItemSetLayouts.h), the item detail's
    // (ItemDetailLayouts.h), the mail, contacts, task points, puzzle, character skills, trio
    // pick, challenge, draw, character choice, event task and activity page windows' labels and the
    // demo's mails (MailContactLayouts.h, TaskPointsLayouts.h, PuzzleLayouts.h,
    // CharacterNodeLayouts.h, TrioPickLayouts.h, ChallengeLayouts.h, DrawLayouts.h, CharacterChoiceLayouts.h,
    // EventTaskLayouts.h, ActivityPageLayouts.h), window 134's tab and button captions
    // (EntryCatalogLayouts.h), window 21's functions and window 6's subtitle (FeatureMenuLayouts.h,
    // RewardWindowLayouts.h), window 133's titles and labels (ItemAdvanceLayouts.h), window 112's
    // captions, labels and the demo gifts' items (TimedGiftLayouts.h).
    // The daily tasks' titles and descriptions (the bundle's task table at scale 1).
    for (auto& row : TaskTableTextRows(TableFolder::kRowsPerScale))
        if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
            texts.push_back(std::move(row));
    for (auto rows : {NoticeDialogTextRows(), StepChainTextRows(), ItemSetTextRows(), ItemDetailTextRows(),
                      MailContactTextRows(), TaskPointsTextRows(), PuzzleTextRows(), CharacterNodeTextRows(), TrioPickTextRows(), ChallengeTextRows(), DrawTextRows(), CharacterChoiceTextRows(), EventTaskTextRows(), ActivityPageTextRows(), EntryCatalogTextRows(),
                      FeatureMenuTextRows(), RewardWindowTextRows(), ItemAdvanceTextRows(), TimedGiftTextRows()})
        for (auto& row : rows)
            if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
                texts.push_back(std::move(row));
    replaced.emplace_back("TextTable", TableFolder::TextTableWith(1, texts));
    const std::vector<uint8_t> tables = TableFolder::BuildBundle(1, replaced);
    std::ofstream out(raw / "tables.assetbundle", std::ios::binary);
    out.write(reinterpret_cast<const char*>(tables.data()), static_cast<std::streamsize>(tables.size()));
    if (code || !out)
    {
        std::fprintf(stderr, "nuvra-demo-data: cannot write %s\n", (raw / "tables.assetbundle").c_str());
        return 1;
    }
    // The prompts demo's dialog and tip windows and its drop-down, the battle's windows and the
    // session demo's main screen, as the window-prefab writer writes them: the demos load them
    // through the UI manager's window loads; then the drawn UI sprites the windows look up.
    if (!WritePromptPrefabBundleFile((raw / kPromptPrefabBundleFile).string(), error) ||
        !WriteBattlePrefabBundleFile((raw / kBattlePrefabBundleFile).string(), error) ||
        !WriteMainScreenPrefabBundleFile((raw / kMainScreenPrefabBundleFile).string(), error) ||
        !WriteBenchWindowBundleFile((raw / kWindowBundleFile).string(), error) ||
        !WriteGameSpriteBundleFile((raw / kSpriteBundleFile).string(), DemoSpriteNumbers(), error))
    {
        std::fprintf(stderr, "nuvra-demo-data: %s\n", error.c_str());
        return 1;
    }
    // The walkable grid of the demo's plane: 8 x 8 unit cells from (-4, -4), the cells under the
    // scene's cube and under the resting falling cube blocked (rows run along +x, from z = -4).
    const std::vector<uint8_t> walk = MazeGraph::BytesFromText("........\n"
                                                               "........\n"
                                                               "........\n"
                                                               "...##...\n"
                                                               ".####...\n"
                                                               ".##.....\n"
                                                               "........\n"
                                                               "........\n",
                                                               1.0f, {-4.0f, 0.0f, -4.0f});
    std::ofstream walkOut(raw / "walk.graph", std::ios::binary);
    walkOut.write(reinterpret_cast<const char*>(walk.data()), static_cast<std::streamsize>(walk.size()));
    if (!walkOut)
    {
        std::fprintf(stderr, "nuvra-demo-data: cannot write %s\n", (raw / "walk.graph").c_str());
        return 1;
    }
    // The two tables the game downloads, as the content server serves them below its content
    // root, in the bundle's own content folder: a run without a content host reads them there.
    const std::filesystem::path content = raw / "content" / PlatformFolderName();
    for (const char* name : {"DataTable04", "NoticeTable"})
    {
        const std::filesystem::path path = content / TableFolder::DownloadPath(name);
        std::filesystem::create_directories(path.parent_path(), code);
        std::ofstream json(path, std::ios::binary);
        json << TableFolder::JsonTable(name, 1);
        if (code || !json)
        {
            std::fprintf(stderr, "nuvra-demo-data: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // The demo's script assembly, which the player loads from the data.
    const std::filesystem::path module =
        std::filesystem::read_symlink("/proc/self/exe", code).parent_path() / NUVRA_DEMO_SCRIPT_ASSEMBLY_PATH;
    const std::string placed = ScriptAssemblyModulePath(managed, kDemoAssemblyName);
    if (code || !std::filesystem::copy_file(module, placed, std::filesystem::copy_options::overwrite_existing, code))
    {
        std::fprintf(stderr, "nuvra-demo-data: cannot copy %s to %s\n", module.c_str(), placed.c_str());
        return 1;
    }
    std::printf("demo data written to %s\n", bundle.c_str());
    return 0;
}
