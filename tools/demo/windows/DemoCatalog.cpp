/*
 * Logs which entry the catalogue window is showing, and fills the catalogue from the menu table
 * when it is still empty. The start hook makes one watcher if the run asks for the window, and the
 * work is then done by polling: each update looks at the visible window, supplies rows if needed
 * and compares the shown entry and category with the last pair logged. The classes must be
 * registered before the hook adds the watcher.
 */
#include "tools/demo/windows/DemoCatalog.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/ui/UIMgr.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/windows/DemoWindows.h"

namespace Demo
{
void CatalogWatch::Update()
{
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(EntryCatalogWindow::kWindowId))
        return;
    EntryCatalogWindow* window = nullptr;
    if (!UIMgr::get_Instance()->TryGetWindow(EntryCatalogWindow::kWindowId, window))
        return;
    // Without a game session the start-up keeps the shipped menu rows in their table only: the
    // catalogue takes them from there and shows its category again.
    EntryCatalogMgr* catalog = EntryCatalogMgr::get_Instance();
    // Only an empty catalogue is filled, so entries it already has are kept; with no table rows
    // yet, the next update tries again. Selecting comes after sorting, so that the index is
    // applied to the sorted categories, and it repeats the current index to show the new rows.
    if (catalog->GetEntryCount() == 0 && FeatureMenuTable::get_Instance()->GetRows() != nullptr)
    {
        catalog->LoadEntries(FeatureMenuTable::get_Instance()->GetRows());
        catalog->SortCategories();
        catalog->SelectCategory(catalog->GetSelectedCategoryIndex());
    }
    FeatureMenuEntry* entry = window->GetShownEntry();
    // The entry is compared by identity and together with its category, so the same entry reached
    // through another category is logged again. Hiding the window keeps the pair, and reopening it
    // on the same entry stays silent.
    if (entry == nullptr || (entry == loggedEntry && window->GetShownCategory() == loggedCategory))
        return;
    loggedEntry = entry;
    loggedCategory = window->GetShownCategory();
    NuvraEngine::UI::Text* name = window->GetNameText();
    // A missing name label does not stop the line; it is logged with an empty name.
    const std::string shown = NuvraEngine::Object::op_Implicit(name) ? System::String::ToUtf8(name->get_text()) : std::string();
    NuvraEngine::Debug::Log(System::String::NewUtf8(
        ("Demo windows: window 134 category " + std::to_string(loggedCategory) + " entry " + shown).c_str()));
}

void CatalogWatch::RegisterClass(Runtime::ClassBuilder<CatalogWatch>& builder)
{
    builder.Field("loggedCategory", &CatalogWatch::loggedCategory);
    builder.Field("loggedEntry", &CatalogWatch::loggedEntry);
    builder.Method<&CatalogWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoCatalogScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterFeatureMenuClasses();
    RegisterFeatureMenuWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::CatalogWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "CatalogWatch");
}

bool StartDemoCatalog(std::string&)
{
    // Stays false while the window is not asked for, so a later scene start can still make the
    // watcher, but never a second one.
    static bool s_Started = false;
    if (s_Started || !DemoAsksForWindow(EntryCatalogWindow::kWindowId))
        return true;
    s_Started = true;
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Entry Catalog"))->AddComponent<Demo::CatalogWatch>();
    return true;
}
