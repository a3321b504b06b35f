/*
 * Builds the session's object and reports login and player changes in the engine's log. The host
 * and the screens-only mark sit in function-local statics, so they can be set before the engine
 * runs; the host reaches the session manager only when the object is built. From then on Update
 * polls the session and prints only what differs from the last report.
 */
#include "game/world/startup/GameSessionRun.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/PacketCodec.h"
#include "game/world/startup/GameSwitchboard.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/session/SessionMgr.h"
#include "game/world/main/GameMain.h"
#include "game/world/main/GameRoot.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
std::string& GameHost()
{
    static std::string s_Host;
    return s_Host;
}

bool& ScreensOnly()
{
    static bool s_Only = false;
    return s_Only;
}

void Print(const std::string& line)
{
    NuvraEngine::Debug::Log(System::String::NewUtf8(line.c_str()));
}

// Only op 1 (set) and op 2 (cleared) are printed; other values are ignored.
void PrintFlagChange(uint8_t op, uint16_t bit)
{
    if (op == 1 || op == 2)
        Print("Player: flag " + std::to_string(bit) + (op == 1 ? " set" : " cleared"));
}
} // namespace

void GameSessionRun::Update()
{
    SessionMgr* session = SessionMgr::get_Instance();
    if (!session->IsLoggedIn())
    {
        // Both marks go back while logged out, so the next login prints its line and a full
        // summary again, even if the numbers are unchanged.
        reported = false;
        shownSummary = -1;
        return;
    }
    if (reported)
    {
        ShowPlayerSummary();
        return;
    }
    reported = true;
    const PlayerBaseRecord& record = PlayerDataMgr::get_Instance()->GetBaseRecord();
    const std::string line = "Session: logged in as " +
                             System::String::ToUtf8(PacketCodec::CleanFixedString(record.name)) + ", character " +
                             std::to_string(record.id);
    Print(line);
    ShowPlayerSummary();
}

void GameSessionRun::ShowPlayerSummary()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int64_t units = player->CountOccupiedUnits();
    const int64_t items = player->CountItems();
    // With no units and no items nothing is printed and shownSummary stays as it was, so the first
    // rows to arrive still count as a change.
    if (units == 0 && items == 0)
        return;
    const int64_t level = player->GetMainLevel();
    const int64_t flags = player->CountProgressFlags();
    // Packs the four numbers into one value for a single comparison: level in bits 0-15, units in
    // 16-23, items in 24-43, flags from 44 up. Level 5 with 3 units and no items or flags gives 5
    // + 3 * 65536 = 196613; a fourth unit makes it 262149, and a new line is printed. A count
    // wider than its bits would run into the next field.
    const int64_t summary = level | units << 16 | items << 24 | flags << 44;
    if (summary == shownSummary)
        return;
    shownSummary = summary;
    Print("Player: level " + std::to_string(level) + " units " + std::to_string(units) + " items " +
          std::to_string(items) + " flags " + std::to_string(flags));
}

void GameSessionRun::RegisterClass(Runtime::ClassBuilder<GameSessionRun>& builder)
{
    builder.Field("reported", &GameSessionRun::reported);
    builder.Field("shownSummary", &GameSessionRun::shownSummary);
    builder.Method<&GameSessionRun::Update>("Update");
}

void ConfigureGameSession(const std::string& gameHost)
{
    GameHost() = gameHost;
}

void RegisterGameSessionRun()
{
    RegisterGameRootClasses();
    RegisterGameFeatures();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The class lookup lets this be called again without registering the class twice.
    if (Runtime::MetadataRegistry::FindClass(game, "", "GameSessionRun") == nullptr)
        Runtime::RegisterClass<GameSessionRun, NuvraEngine::MonoBehaviour>(game, "", "GameSessionRun");
}

// The host and the flag listener are set before the components are added, because adding GameRoot
// starts the network set-up.
void StartGameSessionRun()
{
    SessionMgr::SetGameHost(System::String::NewUtf8(GameHost().c_str()));
    PlayerFlagHandlers::SetFlagChangeListener(&PrintFlagChange);
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kGameSessionObjectName));
    // The root component's start-up (Awake) sets the network client up; its frame is the main
    // component's step followed by the in-game steps, so the main component itself is not added.
    holder->AddComponent<GameRoot>();
    GameMain::StartNativeListener(holder);
    holder->AddComponent<GameSessionRun>();
}

void ShowGameScreensOnly()
{
    ScreensOnly() = true;
}

bool GameScreensOnly()
{
    return ScreensOnly();
}
