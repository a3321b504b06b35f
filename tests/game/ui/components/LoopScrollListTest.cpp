// The recycling list's least form: the pool cloned once from the template, the rows shown for the
// lines there are, each active row asked to show its line, scrolling clamped to the lines, and the
// refused negative count; a copy of the list (a window loaded from its prefab) pools its own
// template.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
std::vector<std::string>& ListFills()
{
    static std::vector<std::string> fills;
    return fills;
}

class RecordingRow : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override
    {
        ListFills().push_back(System::String::ToUtf8(get_gameObject()->get_name()) + ":" + std::to_string(index));
    }
    GameObject* GetGameObject() override { return get_gameObject(); }

    static void RegisterClass(Runtime::ClassBuilder<RecordingRow>& builder) { builder.Implements<IListItem>(); }
};

class LoopScrollListTest : public UIComponentTest
{
protected:
    LoopScrollListTest()
    {
        RegisterLoopScrollListClasses();
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
            Runtime::RegisterClass<RecordingRow, NuvraEngine::MonoBehaviour>(tests, "Tests", "RecordingRow");
        }
        ListFills().clear();
        InstallScriptFieldSerialization();
        // The row's script, so that its component survives the pool's cloning.
        script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<RecordingRow>())->GetInstanceID();
    }

    ~LoopScrollListTest() override
    {
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
    }

    LoopScrollList* MakeList(int32_t pool)
    {
        GameObject* content = MakeElement("Content", canvas, 0, 0, 200, 100);
        templateRow = MakeElement("Row", content, 0, 0, 200, 30);
        Add<RecordingRow>(templateRow);
        auto* list = Add<LoopScrollList>(content);
        list->Configure(templateRow, pool);
        return list;
    }

    GameObject* templateRow = nullptr;
    int32_t script = 0;
};
} // namespace

TEST_F(LoopScrollListTest, PoolIsClonedOnceAndRowsShowTheLinesThereAre)
{
    LoopScrollList* list = MakeList(3);
    list->EnsureInit();
    list->EnsureInit();
    ASSERT_EQ(list->GetPoolSize(), 3);
    EXPECT_FALSE(templateRow->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(list->GetRow(2)->get_name()), "Item3");
    EXPECT_EQ(list->GetRow(3), nullptr);
    EXPECT_EQ(list->get_transform()->get_childCount(), 4);

    struct Case
    {
        int32_t lines;
        std::vector<std::string> fills;
        std::string active;
    };
    const Case cases[] = {
        {2, {"Item1:0", "Item2:1"}, "++-"},
        {5, {"Item1:0", "Item2:1", "Item3:2"}, "+++"},
        {0, {}, "---"},
    };
    for (const Case& c : cases)
    {
        ListFills().clear();
        ASSERT_TRUE(list->SetLineCount(c.lines));
        EXPECT_EQ(ListFills(), c.fills) << c.lines;
        std::string active;
        for (int32_t i = 0; i < 3; ++i)
            active += list->GetRow(i)->get_activeSelf() ? '+' : '-';
        EXPECT_EQ(active, c.active) << c.lines;
    }
}

TEST_F(LoopScrollListTest, ScrollingIsClampedAndAShrinkKeepsTheFirstLineInside)
{
    LoopScrollList* list = MakeList(3);
    ASSERT_TRUE(list->SetLineCount(10));
    const std::pair<int32_t, int32_t> scrolls[] = {{4, 4}, {9, 7}, {-2, 0}, {7, 7}};
    for (const auto& [line, first] : scrolls)
    {
        list->ScrollToLine(line);
        EXPECT_EQ(list->GetFirstLine(), first) << line;
    }
    ListFills().clear();
    list->RefreshItems();
    EXPECT_EQ(ListFills(), (std::vector<std::string>{"Item1:7", "Item2:8", "Item3:9"}));
    ASSERT_TRUE(list->SetLineCount(4));
    EXPECT_EQ(list->GetFirstLine(), 1);
    EXPECT_EQ(list->LineOfRow(2), 3);
    ASSERT_TRUE(list->SetItemCount(5, 11));
    EXPECT_EQ(list->GetLineCount(), 3);
    // Without the refresh the rows are placed, and only the following scroll fills them.
    ListFills().clear();
    ASSERT_TRUE(list->SetItemCount(2, 3, false));
    ASSERT_TRUE(list->SetLineCount(2, false));
    EXPECT_FALSE(list->GetRow(2)->get_activeSelf());
    list->ScrollToLine(1, false);
    EXPECT_TRUE(ListFills().empty());
    list->ScrollToLine(0);
    EXPECT_EQ(ListFills(), (std::vector<std::string>{"Item1:0", "Item2:1"}));
}

TEST_F(LoopScrollListTest, NegativeCountsAreRefusedAndChangeNothing)
{
    LoopScrollList* list = MakeList(2);
    ASSERT_TRUE(list->SetLineCount(2));
    ListFills().clear();
    EXPECT_FALSE(list->SetLineCount(-1));
    EXPECT_FALSE(list->SetItemCount(4, -1));
    EXPECT_FALSE(list->SetItemCount(0, 4));
    EXPECT_EQ(list->GetLineCount(), 2);
    EXPECT_TRUE(list->GetRow(1)->get_activeSelf());
    EXPECT_TRUE(ListFills().empty());

    // A list without a template keeps an empty pool and still counts its lines.
    auto* bare = Add<LoopScrollList>(MakeElement("Bare", canvas, 0, 0, 10, 10));
    ASSERT_TRUE(bare->SetLineCount(3));
    EXPECT_EQ(bare->GetRow(0), nullptr);
    EXPECT_EQ(bare->LineOfRow(0), -1);
}

// A window's copy (as a window loaded from its prefab is) keeps the list's settings and builds
// its own pool from its own template row.
TEST_F(LoopScrollListTest, ACopyOfTheListPoolsItsOwnTemplate)
{
    const int32_t listScript = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<LoopScrollList>())->GetInstanceID();
    LoopScrollList* list = MakeList(2);
    auto* copy = NuvraEngine::Object::Instantiate<GameObject>(list->get_gameObject());
    LoopScrollList* copied = copy->GetComponent<LoopScrollList>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->SetLineCount(2));
    ASSERT_EQ(copied->GetPoolSize(), 2);
    EXPECT_EQ(copied->GetRow(1)->get_transform()->get_parent(), copy->get_transform());
    EXPECT_FALSE(copy->get_transform()->Find(System::String::NewUtf8("Row"))->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(templateRow->get_activeSelf());
    EXPECT_FALSE(list->IsInitialised());
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(listScript))
        DestroyObjectHighLevel(object);
}
