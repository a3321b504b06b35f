// Window 86 over the queue: a queued item's model loads into slot 10, then the grade effect, the
// panel, title, coloured name and markers by value, and the model's animation; a close before the
// model is there is ignored, after it the queue shows the next item (the previous effect stopped,
// the slot released); an id without a character stays blank. The badges take the value's and the
// character class's numbered sprites and the item's first sound plays (asked of the game's audio).
// The world's slots and effects are the test's recording hooks.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/notices/views/ItemRevealWindow.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/audio/SoundRequestLog.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/ui/CachedUISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& StageCalls()
{
    static std::vector<std::string> s_Calls;
    return s_Calls;
}

class RevealHandle final : public System::Object
{
public:
    explicit RevealHandle(uint16_t effectId) : Id(effectId) {}
    uint16_t Id;
};

const ItemRevealWindow::StageHooks kRecordingHooks{
    [](int32_t slot, NuvraEngine::Transform* parent, uint16_t id, ItemRevealWindow*) -> System::Collections::IEnumerator* {
        StageCalls().push_back("load " + std::to_string(slot) + " " + std::to_string(id) + " under " +
                               System::String::ToUtf8(parent->get_gameObject()->get_name()));
        return nullptr;
    },
    [](int32_t slot, int32_t animation) { StageCalls().push_back("play " + std::to_string(slot) + " " + std::to_string(animation)); },
    [](int32_t slot) { StageCalls().push_back("release " + std::to_string(slot)); },
    [](uint16_t id, NuvraEngine::Transform* parent) -> System::Object* {
        StageCalls().push_back("effect " + std::to_string(id) + " under " + System::String::ToUtf8(parent->get_gameObject()->get_name()));
        return Runtime::New<RevealHandle>(id);
    },
    [](System::Object* handle) { StageCalls().push_back("stop " + std::to_string(static_cast<RevealHandle*>(handle)->Id)); },
};

class ItemRevealWindowTest : public ApiTest
{
protected:
    ItemRevealWindowTest()
    {
        RegisterWindow86QueueClasses();
        RegisterItemRevealWindowClasses();
        Window86QueueMgr::DestroyInstance();
        ItemRevealWindow::SetStageHooks(kRecordingHooks);
        StageCalls().clear();
        TextUtil::SetTextSource(&texts);
        auto* characters = System::ArrayOf<CharacterRow>::New(2);
        characters->At(0) = CharacterRow{};
        characters->At(0).Init(0);
        characters->At(0).modelIds->At(0) = 30;
        characters->At(0).id = 3;
        characters->At(0).nameText = 503;
        characters->At(0).grade = 3;
        characters->At(0).classKind = 2;
        characters->At(1) = CharacterRow{};
        characters->At(1).id = 7;
        characters->At(1).nameText = 507;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Window86");
        root->SetActive(false);
        window = root->AddComponent<ItemRevealWindow>();
        for (const char* name : {ItemRevealWindow::kModelParentName, ItemRevealWindow::kEffectAnchorName,
                                 ItemRevealWindow::kNotQueuedMarkName, ItemRevealWindow::kValueBadgeName,
                                 ItemRevealWindow::kRowBadgeName})
            parts.push_back(NewObject(name, root));
        for (NuvraEngine::GameObject* part : parts)
            if (std::string(System::String::ToUtf8(part->get_name())).find("Badge") != std::string::npos)
                badges.push_back(part->AddComponent<NuvraEngine::UI::Image>());
        panel = NewObject(ItemRevealWindow::kPanelName, root);
        title = NewObject(ItemRevealWindow::kTitleName, panel)->AddComponent<NuvraEngine::UI::Text>();
        name = NewObject(ItemRevealWindow::kItemName, panel)->AddComponent<NuvraEngine::UI::Text>();
        model = NewObject("Model");
        window->InitWidgets();
        EXPECT_TRUE(ui->RegisterWindow(ItemRevealWindow::kWindowId, window));
    }
    ~ItemRevealWindowTest() override
    {
        ItemRevealWindow::SetStageHooks({});
        UIAssetCache::Reset();
        Window86QueueMgr::DestroyInstance();
        TextUtil::SetTextSource(nullptr);
        DataMgr::DestroyInstance();
    }
    static Window86QueueMgr* Queue() { return Window86QueueMgr::get_Instance(); }
    bool Shown(const char* part) const
    {
        for (NuvraEngine::GameObject* object : parts)
            if (System::String::ToUtf8(object->get_name()) == part)
                return object->get_activeSelf();
        return false;
    }
    void Ready()
    {
        model->SetActive(false);
        window->OnModelReady(ItemRevealWindow::kModelSlot, model);
    }
    static std::string Coloured(const char* text, uint8_t grade)
    {
        return System::String::ToUtf8(ColorTable::Colorize(System::String::NewUtf8(text), ColorTable::GetGradeColor(grade + 1)));
    }

    EchoTextSource texts{"t"};
    UIMgr* ui = nullptr;
    ItemRevealWindow* window = nullptr;
    std::vector<NuvraEngine::GameObject*> parts;
    // The value badge's and the row badge's images.
    std::vector<NuvraEngine::UI::Image*> badges;
    NuvraEngine::GameObject* panel = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::GameObject* model = nullptr;
};
} // namespace

TEST_F(ItemRevealWindowTest, QueuedItemsArePresentedOneAfterAnother)
{
    SoundRequestLog sounds;
    auto* models = System::ArrayOf<ModelRow>::New(1);
    models->At(0) = ModelRow{};
    models->At(0).id = 30;
    models->At(0).soundId = 1530;
    DataMgr::get_Instance()->StoreModelRows(models);
    Queue()->Enqueue(3, 40);
    Queue()->Enqueue(7, 254);
    Queue()->ShowNext();
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(StageCalls(), (std::vector<std::string>{"release 10", "load 10 3 under ModelParent"}));
    EXPECT_FALSE(panel->get_activeSelf()) << "hidden until the model is there";

    // A close before the model is presented is ignored.
    window->Close();
    EXPECT_EQ(window->GetItemId(), 3);
    EXPECT_EQ(Queue()->GetQueuedCount(), 1);

    NuvraEngine::Sprite* valueSprite = CacheUISprite("num_290");
    NuvraEngine::Sprite* classSprite = CacheUISprite("num_234");
    StageCalls().clear();
    Ready();
    EXPECT_EQ(StageCalls(), (std::vector<std::string>{"effect 15 under EffectAnchor", "play 10 9"}));
    EXPECT_EQ(sounds.Asked(), std::vector<std::string>{"1530"});
    EXPECT_TRUE(model->get_activeSelf());
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(title->get_text()), "t20109");
    EXPECT_EQ(System::String::ToUtf8(name->get_text()), Coloured("t503", 3));
    EXPECT_FALSE(Shown(ItemRevealWindow::kNotQueuedMarkName));
    EXPECT_TRUE(Shown(ItemRevealWindow::kValueBadgeName));
    EXPECT_TRUE(Shown(ItemRevealWindow::kRowBadgeName));
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]->get_overrideSprite(), valueSprite) << "value 40's badge";
    EXPECT_EQ(badges[1]->get_overrideSprite(), classSprite) << "the character's class 2";
    EXPECT_TRUE(window->IsPresented());

    // Closing shows the next: the effect stopped, the slot released; value 254 plays effect 54
    // whatever the grade, with its own title and neither mark nor badges.
    StageCalls().clear();
    window->Close();
    EXPECT_EQ(window->GetItemId(), 7);
    EXPECT_FALSE(window->IsPresented());
    EXPECT_EQ(StageCalls(), (std::vector<std::string>{"stop 15", "release 10", "load 10 7 under ModelParent"}));
    StageCalls().clear();
    Ready();
    EXPECT_EQ(StageCalls().front(), "effect 54 under EffectAnchor");
    EXPECT_EQ(System::String::ToUtf8(title->get_text()), "t21495");
    EXPECT_FALSE(Shown(ItemRevealWindow::kNotQueuedMarkName) || Shown(ItemRevealWindow::kValueBadgeName) ||
                 Shown(ItemRevealWindow::kRowBadgeName));
    window->Close();
    EXPECT_FALSE(window->IsShown()) << "hidden after the last";
}

TEST_F(ItemRevealWindowTest, ValuesGradesAndMissingCharacters)
{
    // An item that was not queued: its mark, no badges.
    Queue()->Show(3, nullptr);
    Ready();
    EXPECT_EQ(window->GetValue(), ItemRevealWindow::kNotQueuedValue);
    EXPECT_TRUE(Shown(ItemRevealWindow::kNotQueuedMarkName));
    EXPECT_FALSE(Shown(ItemRevealWindow::kValueBadgeName) || Shown(ItemRevealWindow::kRowBadgeName));

    // Grades 0 and 1 play no effect, 2 to 4 effects 14 to 16.
    const std::pair<uint8_t, int32_t> grades[] = {{0, 0}, {1, 0}, {2, 14}, {3, 15}, {4, 16}};
    for (const auto& [grade, effect] : grades)
    {
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0) = CharacterRow{};
        characters->At(0).id = 3;
        characters->At(0).grade = grade;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
        window->Reset();
        window->ShowItem(3, 1, 0);
        StageCalls().clear();
        Ready();
        const bool played = !StageCalls().empty() && StageCalls().front().rfind("effect ", 0) == 0;
        EXPECT_EQ(played, effect != 0) << int(grade);
        if (played)
        {
            EXPECT_EQ(StageCalls().front(), "effect " + std::to_string(effect) + " under EffectAnchor") << int(grade);
        }
    }

    // An id without a character: nothing loads and the window stays blank, but a close goes back
    // to the queue (waiting for a model that never comes would stop every later item).
    window->Reset();
    StageCalls().clear();
    Queue()->Enqueue(99, 1);
    Queue()->Enqueue(3, 40);
    Queue()->ShowNext();
    ASSERT_EQ(window->GetItemId(), 99);
    EXPECT_EQ(StageCalls(), (std::vector<std::string>{"release 10"}));
    EXPECT_FALSE(panel->get_activeSelf());
    window->Close();
    EXPECT_EQ(window->GetItemId(), 3) << "the queue goes on";
}
