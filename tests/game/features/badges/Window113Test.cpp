// Window 113: a show starts on sub-tab 1 and shows the argument's page (both its objects, the
// other page's hidden, the panels hidden); the selected sub-tab's label and icon in the light
// grey with its marker and content, the other's in the dark grey, hidden; page 1 hides both
// contents and writes its heading; the variant view and panel C.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;

namespace
{
// Builds by hand the object tree that Window113 works on, then switches pages, sub-tabs, variants
// and panels and checks which objects are active and what their texts say. The fixture passes no
// widget to the window, so InitWidgets has only the names and nesting to go by; a renamed child
// here breaks the binding. The fixture keeps its own pointers to the same objects for the checks.
// The one test is a single sequence in which each step starts from the state the step before it
// left.
class Window113Test : public ApiTest
{
protected:
    Window113Test() : texts("#")
    {
        RegisterHudBadgeClasses();
        RegisterWindow113Classes();
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        root = NewObject("Wi113TwoPageInfo");
        for (int32_t k = 0; k < 2; ++k)
        {
            // Page k owns two separate objects, one in first and one in second, which the window
            // has to switch together when it shows a page.
            first[k] = Child(("Page" + std::to_string(k) + "First").c_str(), root);
            second[k] = Child(("Page" + std::to_string(k) + "Second").c_str(), root);
        }
        GameObject* info = Child("Info", first[1]);
        heading = Add<NuvraEngine::UI::Text>(Child("Heading", info));
        pictures[0] = Add<NuvraEngine::UI::RawImage>(Child("PictureA", info));
        pictures[1] = Add<NuvraEngine::UI::RawImage>(Child("PictureB", info));
        variant = Add<NuvraEngine::UI::Text>(Child("Text", Child("Info", second[1])));
        for (const char* name : {"PanelA", "PanelB"})
            Child(name, root);
        panelText = Add<NuvraEngine::UI::Text>(Child("Text", Child("PanelC", root)));
        for (int32_t i = 0; i < 2; ++i)
        {
            // Sub-tabs are numbered from 1 in the window and from 0 in these arrays, so sub-tab 2
            // is labels[1], markers[1], icons[1] and contents[1].
            GameObject* tab = Child(("SubTab" + std::to_string(i + 1)).c_str(), root);
            labels[i] = Add<NuvraEngine::UI::Text>(Child("Label", tab));
            markers[i] = Child("Marker", tab);
            icons[i] = Add<NuvraEngine::UI::Image>(Child("Icon", tab));
            contents[i] = Child(("Content" + std::to_string(i + 1)).c_str(), root);
        }
        window = root->AddComponent<Window113>();
        // Runs last, because the whole tree has to stand before the window binds to it.
        window->InitWidgets();
    }
    // The text source is global and points into this fixture, so it is put back before texts is
    // destroyed.
    ~Window113Test() override { TextUtil::SetTextSource(savedTexts); }

    GameObject* Child(const char* name, GameObject* parent)
    {
        GameObject* child = NewObject(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    void Show(int32_t page)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = page;
        window->OnShow(args);
    }
    // Looks the child up on each call, hidden or not; the result is used unchecked, so the name
    // must be one the constructor created directly under root.
    GameObject* Panel(const char* name) const { return root->get_transform()->Find(System::String::NewUtf8(name))->get_gameObject(); }

    EchoTextSource texts;
    TextSource* savedTexts = nullptr;
    GameObject* root = nullptr;
    GameObject* first[2] = {};
    NuvraEngine::UI::RawImage* pictures[2] = {};
    GameObject* second[2] = {};
    NuvraEngine::UI::Text* heading = nullptr;
    NuvraEngine::UI::Text* variant = nullptr;
    NuvraEngine::UI::Text* panelText = nullptr;
    NuvraEngine::UI::Text* labels[2] = {};
    GameObject* markers[2] = {};
    NuvraEngine::UI::Image* icons[2] = {};
    GameObject* contents[2] = {};
    Window113* window = nullptr;
};
} // namespace

TEST_F(Window113Test, AShowStartsOnSubTabOneAndShowsTheArgumentsPage)
{
    // Sub-tab 2 and an open PanelA are set first, so the checks below fail unless the show itself
    // resets both.
    window->SelectSubTab(2);
    Panel("PanelA")->SetActive(true);
    Show(0);
    EXPECT_EQ(window->GetSubTab(), 1);
    EXPECT_TRUE(first[0]->get_activeSelf() && second[0]->get_activeSelf());
    EXPECT_FALSE(first[1]->get_activeSelf() || second[1]->get_activeSelf());
    EXPECT_FALSE(Panel("PanelA")->get_activeSelf());
    EXPECT_TRUE(markers[0]->get_activeSelf() && contents[0]->get_activeSelf());
    EXPECT_FALSE(markers[1]->get_activeSelf() || contents[1]->get_activeSelf());
    // The two greys have equal channels, so each check samples a different one: 245 for a selected
    // sub-tab, 153 for the other.
    EXPECT_FLOAT_EQ(labels[0]->get_color().r, 245 / 255.0f);
    EXPECT_FLOAT_EQ(icons[1]->get_color().g, 153 / 255.0f);

    window->SelectSubTab(2);
    EXPECT_TRUE(contents[1]->get_activeSelf());
    EXPECT_FALSE(contents[0]->get_activeSelf());
    EXPECT_FLOAT_EQ(labels[1]->get_color().b, 245 / 255.0f);

    // Page 1: both contents hidden, its heading written, its two pictures handed to the local
    // image cache (one that already shows its picture stays visible while it loads).
    auto* shown = Runtime::New<NuvraEngine::Texture2D>(2, 2);
    // The texture's name is what marks it as the picture already on display.
    shown->set_name(System::String::NewUtf8(Window113::kPictureA));
    pictures[0]->set_sourceTexture(shown);
    Show(1);
    EXPECT_TRUE(pictures[0]->get_gameObject()->get_activeSelf());
    // The second picture was given no texture, so it stays hidden until its own has loaded.
    EXPECT_FALSE(pictures[1]->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(first[1]->get_activeSelf() && second[1]->get_activeSelf());
    EXPECT_FALSE(first[0]->get_activeSelf());
    // The show also selects sub-tab 1, yet page 1 keeps even that sub-tab's content hidden.
    EXPECT_FALSE(contents[0]->get_activeSelf() || contents[1]->get_activeSelf());
    // With no text set for an id, the echo source answers its prefix and the id.
    EXPECT_EQ(heading->get_text()->ToUtf8(), "#20704");

    struct Case
    {
        bool flag;
        const char* text;
        bool panelA, panelB;
    };
    // The two cases want opposite panels, so the second also proves that PanelB is closed again
    // when PanelA opens.
    for (const Case& c : {Case{true, "#21200", false, true}, Case{false, "#21209", true, false}})
    {
        window->ShowVariant(c.flag);
        // A variant is a mix of the pages: the first object of page 0 beside the second object of
        // page 1.
        EXPECT_TRUE(first[0]->get_activeSelf());
        EXPECT_FALSE(first[1]->get_activeSelf());
        EXPECT_TRUE(second[1]->get_activeSelf());
        EXPECT_EQ(variant->get_text()->ToUtf8(), c.text);
        EXPECT_EQ(Panel("PanelA")->get_activeSelf(), c.panelA);
        EXPECT_EQ(Panel("PanelB")->get_activeSelf(), c.panelB);
    }
    window->ShowPanelC(true);
    EXPECT_TRUE(Panel("PanelC")->get_activeSelf());
    EXPECT_EQ(panelText->get_text()->ToUtf8(), "#20993");
    // The echoed text above has no placeholder and so hides the argument; with {0} in the template
    // the argument shows up as text 21210.
    texts.Set(20993, "see {0}");
    window->ShowPanelC(true);
    EXPECT_EQ(panelText->get_text()->ToUtf8(), "see #21210");
}
