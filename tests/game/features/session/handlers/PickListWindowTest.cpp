// Window 116: its title and markers by mode, its list of two items a line over the choice list,
// the show with one argument taking that mode and with another number of arguments hiding itself.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/features/session/ChoiceListMgr.h"
#include "game/features/session/PickListWindow.h"
#include "game/features/session/SessionMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;

namespace
{
class PickTestRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t) override {}
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<PickTestRow>& builder) { builder.Implements<IListItem>(); }
};

class PickListWindowTest : public UIScriptTest
{
protected:
    PickListWindowTest() : texts("#")
    {
        RegisterSessionMgrClasses();
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<PickTestRow, NuvraEngine::MonoBehaviour>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                                             "Tests", "PickTestRow");
        }
        UIMgr::ResetStatics();
        ChoiceListMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        // No canvas: the window needs none to show its texts and list.
        GameObject* canvas = NewObject("Screen");
        GameObject* root = MakeElement("Wi116PickList", canvas, 0, 0, 800, 600);
        MakeElement(PickListWindow::kTitleName, root, 0, 250, 400, 40)->AddComponent<NuvraEngine::UI::Text>();
        MakeElement(PickListWindow::kServerMarkName, root, -300, 250, 20, 20);
        MakeElement(PickListWindow::kLineMarkName, root, 300, 250, 20, 20);
        GameObject* listObject = MakeElement(PickListWindow::kListName, root, 0, 0, 600, 400);
        GameObject* row = MakeElement("Row", listObject, 0, 0, 600, 80);
        row->AddComponent<PickTestRow>();
        listObject->AddComponent<LoopScrollList>()->Configure(row, 4);
        window = root->AddComponent<PickListWindow>();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(PickListWindow::kWindowId, window));
        window->InitWidgets();
        window->OnInit();
    }
    ~PickListWindowTest() override
    {
        TextUtil::SetTextSource(nullptr);
        ChoiceListMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }
    std::string Title() const { return window->GetTitle()->get_text()->ToUtf8(); }
    bool Shown(const char* name) const
    {
        return window->get_transform()->Find(System::String::NewUtf8(name))->get_gameObject()->get_activeSelf();
    }
    System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t v : values)
            args->At(i++) = v;
        return args;
    }

    EchoTextSource texts;
    PickListWindow* window = nullptr;
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(PickListWindowTest, TheModeNamesTheTitleAndTheMarkerAndOtherArgumentCountsHideIt)
{
    struct Case
    {
        int32_t mode;
        const char* title;
        bool server, line;
    };
    const Case cases[] = {{0, "#20295", true, false}, {1, "#21647", false, true}, {5, "", false, false}};
    for (const Case& c : cases)
    {
        window->OnShow(Args({c.mode}));
        EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), c.mode);
        EXPECT_EQ(Title(), c.title) << c.mode;
        EXPECT_EQ(Shown(PickListWindow::kServerMarkName), c.server) << c.mode;
        EXPECT_EQ(Shown(PickListWindow::kLineMarkName), c.line) << c.mode;
        EXPECT_EQ(window->GetList()->GetLineCount(), 0) << "mode " << c.mode << " has no rows here";
    }
    // Shown plainly: mode 0.
    window->OnVisible(true);
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 0);
    EXPECT_EQ(Title(), "#20295");

    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    ASSERT_TRUE(ui->IsWindowVisible(PickListWindow::kWindowId));
    window->OnShow(Args({1, 2}));
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId)) << "two arguments hide it";
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 1) << "and still take the first";
    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    window->OnShow(Args({}));
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId));
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 0) << "shown plainly first, nothing more";
}
