/*
 * Puts one unit with a learned node into the player's roster so that the upgrade window has
 * something to show. The watcher made by the start hook polls the node table, acts once when it
 * has rows and then stays idle. The roster is written only if its first row is empty, and the
 * classes must be registered before the hook runs.
 */
#include "tools/demo/windows/DemoCharacterNodes.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/features/upgrade/views/CharacterUpgradeWindow.h"
#include "tools/demo/windows/DemoWindows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
// The demo tables' character template with a node table (the tables' writer gives template 1
// node table 1).
constexpr uint16_t kDemoTemplate = 1;
constexpr uint16_t kDemoLevel = 20;
} // namespace

namespace Demo
{
void CharacterNodesWatch::Update()
{
    if (filled)
        return;
    CharacterNodeTable* table = CharacterNodeTable::get_Instance();
    // The template leads to its node table id, and that id to the list. A null or empty list means
    // waiting for another update, which also guarantees that the first node read below exists.
    CharacterNodeList* nodes = table->GetNodeList(table->GetTemplateNodeTable(kDemoTemplate));
    if (nodes == nullptr || nodes->GetLength() == 0)
        return;
    // Set before the roster is checked, so that decision is made once: a roster found now ends the
    // work, and one emptied later is not filled again.
    filled = true;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // A roster the run already has (a game server's) is the player's own.
    if (player->GetUnitRow(0).dataId != 0)
        return;
    // The braces zero the row, so the fields not set here are zero. The first pair takes the key
    // of the list's first node with the value 1.
    PlayerRow first{};
    first.dataId = kDemoTemplate;
    first.valueA = kDemoLevel;
    first.pairs[0] = PlayerRowPair{nodes->At(0).key, 1};
    player->StoreUnit(0, first);
    // The count is raised only from zero, so a count that already covers more rows is not cut down
    // to 1.
    if (player->GetUnitCount() == 0)
        player->SetUnitCount(1);
}

void CharacterNodesWatch::RegisterClass(Runtime::ClassBuilder<CharacterNodesWatch>& builder)
{
    builder.Field("filled", &CharacterNodesWatch::filled);
    builder.Method<&CharacterNodesWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoCharacterNodeScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterCharacterUpgradeWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::CharacterNodesWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "CharacterNodesWatch");
}

bool StartDemoCharacterNodes(std::string&)
{
    // Keeps later scene starts from adding another watcher once one has been made.
    static bool s_Started = false;
    if (s_Started || !DemoAsksForWindow(CharacterUpgradeWindow::kWindowId))
        return true;
    s_Started = true;
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Character Nodes"))->AddComponent<Demo::CharacterNodesWatch>();
    return true;
}
