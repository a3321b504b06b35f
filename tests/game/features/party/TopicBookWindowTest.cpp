// Window 57 over the catalogue: a plain opening lists every group closed with nothing selected,
// [group row, entry] opens the group and selects the entry through the list's own rows, arrays of
// another length open as a plain opening, and hiding clears the selection; the rows' taps open
// groups and select entries, the selected entry's row showing its mark.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/MonoScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "game/features/catalogue/CatalogMgr.h"
#include "game/features/catalogue/views/TopicBookWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/tables/TableFileWriter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
class TopicBookWindowTest : public UIScriptTest
{
protected:
    TopicBookWindowTest() : texts("t")
    {
        RegisterTopicBookWindowClasses();
        CatalogMgr::DestroyInstance();
        CatalogMgr::SetWindow57(nullptr);
        TextUtil::SetTextSource(&texts);
        // Groups 1, 1, 2: titles 101-103, bodies 301-303.
        TableFileWriter writer(3);
        uint16_t id = 0;
        for (const auto& [group, title] : std::vector<std::pair<uint8_t, uint32_t>>{{1, 101}, {1, 102}, {2, 103}})
        {
            ++id;
            writer.WriteUInt16(id);
            writer.WriteUInt32(70u + group);
            writer.WriteUInt8(group);
            writer.WriteUInt32(title);
            writer.WriteUInt32(300u + id);
        }
        const std::vector<uint8_t> file = writer.GetBytes();
        CatalogMgr::get_Instance()->BuildIndex(CatalogMgr::ReadTable(file.data(), file.size()));

        // The rows' components survive the pool's cloning through their scripts.
        InstallScriptFieldSerialization();
        for (Runtime::Class* klass : {Runtime::ClassOf<TopicBookRow>(), Runtime::ClassOf<NuvraEngine::UI::Button>(),
                                      Runtime::ClassOf<NuvraEngine::UI::Text>(), Runtime::ClassOf<NuvraEngine::UI::Image>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement(TopicBookWindow::kPrefabName, canvas, 0, 0, 400, 400);
        // A vertical scroll view whose content carries the list and its source.
        GameObject* view = MakeElement("View", root, -100, 0, 150, 300);
        auto* scroll = view->AddComponent<NuvraEngine::UI::ScrollRect>();
        scroll->set_horizontal(false);
        scroll->set_vertical(true);
        GameObject* content = MakeElement("Content", view, 0, 0, 150, 0);
        GameObject* row = MakeElement("Row", content, 0, 0, 150, 40);
        row->AddComponent<NuvraEngine::UI::Image>();
        row->AddComponent<NuvraEngine::UI::Button>();
        row->AddComponent<TopicBookRow>();
        MakeElement(TopicBookRow::kLabelName, row, 0, 0, 150, 40)->AddComponent<NuvraEngine::UI::Text>();
        MakeElement(TopicBookRow::kMarkName, row, -70, 0, 6, 30)->AddComponent<NuvraEngine::UI::Image>();
        content->AddComponent<LoopScrollSource>();
        list = content->AddComponent<LoopScrollList>();
        list->Configure(nullptr, 6);
        window = root->AddComponent<TopicBookWindow>();
        window->list = list;
        window->title = MakeElement("Title", root, 100, 100, 150, 40)->AddComponent<NuvraEngine::UI::Text>();
        window->body = MakeElement("Body", root, 100, 0, 150, 100)->AddComponent<NuvraEngine::UI::Text>();
        window->InitAfterLoad();
    }
    ~TopicBookWindowTest() override
    {
        DG::Tweening::DOTween::KillAll();
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
        CatalogMgr::SetWindow57(nullptr);
        TextUtil::SetTextSource(nullptr);
        CatalogMgr::DestroyInstance();
    }

    // The shown rows' labels, "*" after an open group or a selected entry.
    std::string Rows()
    {
        std::string text;
        for (int32_t i = 0; i < CatalogMgr::get_Instance()->GetItemCount(); ++i)
        {
            const BoardMenuItem line = CatalogMgr::get_Instance()->GetItem(i);
            text += std::string(text.empty() ? "" : " ") + System::String::ToUtf8(line.Label) + (line.State != 0 ? "*" : "");
        }
        return text;
    }
    // The lines whose shown row has its mark up.
    std::string MarkedLines()
    {
        std::string marked;
        for (int32_t p = 0; p < list->GetRowCount(); ++p)
        {
            GameObject* row = list->GetRow(p);
            NuvraEngine::Transform* mark = row->get_transform()->Find(System::String::NewUtf8(TopicBookRow::kMarkName));
            if (row->get_activeSelf() && mark != nullptr && mark->get_gameObject()->get_activeSelf())
                marked += std::string(marked.empty() ? "" : " ") + std::to_string(list->LineOfRow(p));
        }
        return marked;
    }
    std::string Detail()
    {
        return System::String::ToUtf8(window->title->get_text()) + "|" + System::String::ToUtf8(window->body->get_text());
    }
    void ShowWith(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        window->Show(args);
    }
    // A tap on the pooled row that shows the line.
    void Tap(int32_t line)
    {
        for (int32_t p = 0; p < list->GetRowCount(); ++p)
            if (list->LineOfRow(p) == line && list->GetRow(p)->get_activeSelf())
            {
                list->GetRow(p)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
                return;
            }
        std::string seen;
        for (int32_t p = 0; p < list->GetRowCount(); ++p)
            seen += std::to_string(list->LineOfRow(p)) + (list->GetRow(p)->get_activeSelf() ? "+ " : "- ");
        ADD_FAILURE() << "no row shows line " << line << " of " << list->GetLineCount() << ": " << seen;
    }
    // Runs the open routine's frames: the list's animation ends between them.
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            DG::Tweening::DOTween::ManualUpdate(0.5f);
            Frame(0.5);
        }
    }

    EchoTextSource texts;
    std::vector<int32_t> scripts;
    LoopScrollList* list = nullptr;
    TopicBookWindow* window = nullptr;
};
} // namespace

TEST_F(TopicBookWindowTest, OpeningOnAnEntrySelectsItAndOtherArraysOpenPlain)
{
    // Group row 0, entry 1 (the table's second row).
    ShowWith({0, 1});
    Frames(6);
    EXPECT_EQ(Rows(), "t71* t101 t102* t72");
    EXPECT_EQ(Detail(), "t102|t302");
    EXPECT_EQ(list->GetLineCount(), 4);

    // Hidden: no selection; the next plain opening lists the groups closed.
    window->SetVisible(false);
    EXPECT_EQ(CatalogMgr::get_Instance()->GetSelectedIndex(), -1);
    for (std::initializer_list<int32_t> args : {std::initializer_list<int32_t>{0}, {0, 1, 5}, {}})
    {
        SCOPED_TRACE(static_cast<int32_t>(args.size()));
        ShowWith(args);
        Frames(6);
        EXPECT_EQ(Rows(), "t71 t72");
        EXPECT_EQ(Detail(), "|");
        EXPECT_EQ(list->GetLineCount(), 2);
        window->SetVisible(false);
    }
    window->Show(nullptr);
    EXPECT_EQ(Rows(), "t71 t72");
}

TEST_F(TopicBookWindowTest, TheRowsTapsOpenAGroupAndSelectAnEntry)
{
    window->Show(nullptr);
    // The second group's row opens it; its entry's row selects the entry.
    Tap(1);
    Frames(4);
    EXPECT_EQ(Rows(), "t71 t72* t103");
    // An open group is not a selected line: no row is marked yet.
    EXPECT_EQ(MarkedLines(), "");
    ASSERT_FALSE(list->IsAnimating());
    Tap(2);
    EXPECT_EQ(Rows(), "t71 t72* t103*");
    EXPECT_EQ(Detail(), "t103|t303");
    EXPECT_EQ(MarkedLines(), "2");
    // The first group opened above it: the selected entry's line moves down, its mark with it.
    Tap(0);
    Frames(4);
    EXPECT_EQ(Rows(), "t71* t101 t102 t72* t103*");
    EXPECT_EQ(MarkedLines(), "4");
}
