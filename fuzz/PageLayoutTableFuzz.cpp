// Page layout rows of arbitrary bytes through the page layout table's loader and window 88's
// builder: each input is a table file; when the loader keeps it, every page it holds is selected
// and laid out on a window 88 made of the pools' templates (a pool root, a content root with a
// parent object, the list content and the two list areas). A crash, a hang, a sanitizer report, a
// loader that keeps a file of no rows while naming some, more placements than the pools hold, a
// placed element outside the window or a built page other than the one laid out (or the one
// before, for a page the table lacks) is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
ActivityWindow* g_Window = nullptr;
NuvraEngine::GameObject* g_Root = nullptr;

NuvraEngine::GameObject* Element(const char* name, NuvraEngine::GameObject* parent)
{
    auto* element = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    element->AddComponent<NuvraEngine::RectTransform>();
    if (parent != nullptr)
        element->get_transform()->SetParent(parent->get_transform(), false);
    return element;
}

void Area(const char* name, const char* rowName)
{
    NuvraEngine::GameObject* area = Element(name, g_Root);
    NuvraEngine::GameObject* list = Element(ActivityWindow::kListChildName, area);
    NuvraEngine::GameObject* row = Element(rowName, list);
    list->AddComponent<LoopScrollList>()->Configure(row, 2);
    Element(ActivityWindow::kDetailPath, list)->AddComponent<NuvraEngine::UI::Text>();
}

bool InitializePageLayoutFuzz()
{
    InitializeGameFuzzEngine("Page Layout Fuzz Domain");
    RegisterGameFeatures();
    UIMgr* ui = UIMgr::Attach(Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UIMgr")));
    g_Root = Element("Wi088Activity", nullptr);
    Element(ActivityWindow::kPoolRootName, g_Root);
    NuvraEngine::GameObject* content = Element(ActivityWindow::kContentRootName, g_Root);
    Element("Frame", content);
    Element(ActivityWindow::kListContentName, g_Root);
    Element(ActivityWindow::kTitleName, g_Root)->AddComponent<NuvraEngine::UI::Text>();
    NuvraEngine::GameObject* text = Element(ActivityWindow::kTextTemplateName, g_Root);
    text->AddComponent<NuvraEngine::UI::Text>();
    text->AddComponent<NuvraEngine::UI::Shadow>();
    Element(ActivityWindow::kImageTemplateName, g_Root)->AddComponent<NuvraEngine::UI::Image>();
    NuvraEngine::GameObject* item = Element(ActivityWindow::kItemTemplateName, g_Root);
    item->AddComponent<NuvraEngine::UI::Image>();
    item->AddComponent<NuvraEngine::UI::Button>();
    for (const char* part : {ActivityWindow::kSlotIconName, ActivityWindow::kSlotBadgeName, ActivityWindow::kSlotMarkName})
        Element(part, item)->AddComponent<NuvraEngine::UI::Image>();
    Element(ActivityWindow::kSlotCountName, item)->AddComponent<NuvraEngine::UI::Text>();
    NuvraEngine::GameObject* button = Element(ActivityWindow::kButtonTemplateName, g_Root);
    button->AddComponent<NuvraEngine::UI::RawImage>();
    button->AddComponent<NuvraEngine::UI::Button>();
    Element(ActivityWindow::kExtraImageTemplateName, g_Root)->AddComponent<NuvraEngine::UI::Image>();
    NuvraEngine::GameObject* labelled = Element(ActivityWindow::kLabelButtonTemplateName, g_Root);
    labelled->AddComponent<NuvraEngine::UI::Image>();
    labelled->AddComponent<NuvraEngine::UI::Button>()->set_image(labelled->GetComponent<NuvraEngine::UI::Image>());
    Element(ActivityWindow::kLabelName, labelled)->AddComponent<NuvraEngine::UI::Text>();
    Area(ActivityWindow::kRewardAreaName, ActivityWindow::kContentHostName);
    Area(ActivityWindow::kOptionAreaName, "Row");
    g_Window = g_Root->AddComponent<ActivityWindow>();
    ui->RegisterWindow(ActivityWindow::kWindowId, g_Window);
    g_Window->InitWidgets();
    g_Window->OnInit();
    return g_Window->HasPagePools();
}

bool IsInsideWindow(NuvraEngine::Transform* transform)
{
    for (int32_t depth = 0; transform != nullptr && depth < 64; ++depth, transform = transform->get_parent())
        if (transform == g_Root->get_transform())
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializePageLayoutFuzz();
    if (!initialized)
        std::abort();
    if (size > 1 << 20)
        return 0;
    PageLayoutTable* table = PageLayoutTable::get_Instance();
    if (!table->LoadTable(data, size))
        return 0;
    int32_t rowsNamed = 0;
    if (size >= 4)
        rowsNamed = static_cast<int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24));
    if (rowsNamed > 0 && table->GetCount() == 0 && data[4] != 0)
        std::abort();
    for (int32_t page = 1; page < 256; ++page)
    {
        const auto id = static_cast<uint8_t>(page);
        const uint8_t before = g_Window->GetBuiltPage();
        g_Window->SelectPage(id);
        g_Window->BuildPage(id);
        const bool hasRow = table->Find(id).id != 0;
        if (g_Window->GetBuiltPage() != (hasRow ? id : before))
            std::abort();
        if (g_Window->GetPlacementCount() > ActivityWindow::kMaxPlacements)
            std::abort();
        for (int32_t i = 0; hasRow && i < g_Window->GetPlacementCount(); ++i)
        {
            const PlacementOrder order = g_Window->GetPlacementOrder(i);
            if (i > 0 && ActivityWindow::ComparePlacementOrder(g_Window->GetPlacementOrder(i - 1), order) >= 0)
                std::abort();
        }
        if (hasRow)
            for (int32_t k = 1; k <= ActivityWindow::kTextSlots; ++k)
                if (!IsInsideWindow(g_Window->GetText(k)->get_transform()))
                    std::abort();
    }
    return 0;
}
