/*
 * Gives the activity window a list of all pages in the layout table and logs each page it builds.
 * The watcher made by the start hook first polls the table until it has rows and hands the ids to
 * the window's manager; from the next update on it polls the window and logs when the built page
 * changes. Texts are read from the window at that moment, in a fixed order. Registration has to
 * come before the hook.
 */
#include "tools/demo/windows/DemoPages.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/PageLayoutRecord.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/ui/UIMgr.h"
#include "tools/demo/windows/DemoWindows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <vector>

namespace
{
// The page ids that have a row, in id order; false while the table is not in.
bool ListThePages()
{
    DataMgr* data = DataMgr::get_Instance();
    std::vector<uint8_t> ids;
    // The counter is wider than the id on purpose: an 8-bit one would wrap from 255 to 0 and the
    // loop would never end. A returned row whose id is 0 counts as no row, so rows for 3, 7 and 20
    // give exactly those three tabs.
    for (int32_t id = 1; id <= 255; ++id)
        if (data->GetPageLayout(static_cast<uint8_t>(id)).id != 0)
            ids.push_back(static_cast<uint8_t>(id));
    if (ids.empty())
        return false;
    auto* pages = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        pages->At(static_cast<int32_t>(i)) = ids[i];
    Window88Mgr::get_Instance()->SetTabs(pages);
    return true;
}

void AddShownText(std::string& texts, NuvraEngine::UI::Text* text)
{
    // The checks go from the outside in: the pointer, the engine's own test of the object, whether
    // it is active with its parents, and its string. The conversion below is reached only with a
    // string present.
    if (text == nullptr || !NuvraEngine::Object::op_Implicit(text) || !text->get_gameObject()->get_activeInHierarchy() ||
        text->get_text() == nullptr)
        return;
    const std::string shown = System::String::ToUtf8(text->get_text());
    if (!shown.empty())
        texts += (texts.empty() ? "" : " | ") + shown;
}
} // namespace

std::string DemoPageTexts()
{
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(ActivityWindow::kWindowId))
        return {};
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr)
        return {};
    std::string texts;
    AddShownText(texts, window->GetTitleText());
    // Slots are numbered from 1, so the last number is included; the same holds for the buttons
    // below.
    for (int32_t i = 1; i <= ActivityWindow::kTextSlots; ++i)
        AddShownText(texts, window->GetTextSlot(i).text);
    for (int32_t i = 1; i <= ActivityWindow::kLabelButtons; ++i)
        AddShownText(texts, window->GetLabelButton(i).label);
    return texts;
}

namespace Demo
{
void PageBuildWatch::Update()
{
    if (!listed)
    {
        // While no page has a row this is tried again on each update. The return leaves the window
        // alone until the update after the list was handed over.
        listed = ListThePages();
        return;
    }
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr || !UIMgr::get_Instance()->IsWindowVisible(ActivityWindow::kWindowId))
        return;
    const int32_t page = window->GetBuiltPage();
    // Page 0 means that nothing has been built yet. Only the last page is remembered, so going
    // from 3 to 7 and back to 3 logs three lines, while staying on 3 logs one.
    if (page == 0 || page == lastPage)
        return;
    lastPage = page;
    NuvraEngine::Debug::Log(
        System::String::NewUtf8(("Demo windows: window 88 page " + std::to_string(page) + " " + DemoPageTexts()).c_str()));
}

void PageBuildWatch::RegisterClass(Runtime::ClassBuilder<PageBuildWatch>& builder)
{
    builder.Field("listed", &PageBuildWatch::listed);
    builder.Field("lastPage", &PageBuildWatch::lastPage);
    builder.Method<&PageBuildWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoPageScripts()
{
    // The class is registered without a lookup, so this flag is what keeps a second call from
    // registering it twice.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterWindow88Classes();
    RegisterActivityWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::PageBuildWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "PageBuildWatch");
}

bool StartDemoPages(std::string&)
{
    // Set only when the window is asked for; from then on further scene starts return early and
    // the one watcher is not doubled.
    static bool s_Started = false;
    if (s_Started || !DemoAsksForWindow(ActivityWindow::kWindowId))
        return true;
    s_Started = true;
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Pages"))->AddComponent<Demo::PageBuildWatch>();
    return true;
}
