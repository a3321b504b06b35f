// Clones of stored UI components: references between script components of the copied tree point
// into the copy whatever order the components were made in, and an event trigger's stored entries
// travel with it; a text keeps its font settings and string.
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/controls/ControlsTestSupport.h"

namespace CloneTestCases
{
using namespace NuvraEngine;

TEST_F(ControlsTest, ACloneKeepsReferencesBetweenItsScriptComponentsInsideTheCopy)
{
    GameObject* item = MakeElement("Item", canvas, 0, 0, 20, 20);
    // The image is made first, the list item last: one reference points to an older component,
    // the other to a newer one.
    auto* check = Add<NuvraEngine::UI::Image>(MakeElement("Check", item, 0, 0, 10, 10));
    auto* toggle = Add<NuvraEngine::UI::Toggle>(item);
    toggle->set_checkGraphic(check);
    auto* listItem = Add<NuvraEngine::UI::DropdownListItem>(item);
    listItem->set_toggle(toggle);
    listItem->set_rectTransform(RectOf(item));
    auto* trigger = Add<NuvraEngine::UI::EventTrigger>(item);
    auto* entry = Runtime::New<NuvraEngine::UI::EventTrigger::Entry>();
    entry->eventID = NuvraEngine::UI::EventTriggerType::Drop;
    trigger->get_triggers()->Add(entry);

    GameObject* copy = Object::Instantiate<GameObject>(item);
    auto* copyToggle = copy->GetComponent<NuvraEngine::UI::Toggle>();
    auto* copyItem = copy->GetComponent<NuvraEngine::UI::DropdownListItem>();
    ASSERT_NE(copyToggle, nullptr);
    ASSERT_NE(copyItem, nullptr);
    EXPECT_EQ(copyItem->get_toggle(), copyToggle);
    EXPECT_EQ(copyItem->get_rectTransform(), RectOf(copy));
    ASSERT_NE(copyToggle->get_checkGraphic(), nullptr);
    EXPECT_NE(copyToggle->get_checkGraphic(), check);
    EXPECT_TRUE(copyToggle->get_checkGraphic()->get_transform()->IsChildOf(copy->get_transform()));

    auto* copyTrigger = copy->GetComponent<NuvraEngine::UI::EventTrigger>();
    ASSERT_EQ(copyTrigger->get_triggers()->GetCount(), 1);
    EXPECT_NE(copyTrigger->get_triggers()->Get(0), entry);
    EXPECT_EQ(copyTrigger->get_triggers()->Get(0)->eventID, NuvraEngine::UI::EventTriggerType::Drop);
    EXPECT_NE(copyTrigger->get_triggers()->Get(0)->callback, nullptr);
    Object::DestroyImmediate(copy);
}

TEST_F(ControlsTest, ACloneOfATextKeepsItsFontSettingsStringAndColour)
{
    GameObject* label = MakeElement("Label", canvas, 0, 0, 80, 20);
    auto* text = Add<NuvraEngine::UI::Text>(label);
    text->set_fontSize(24);
    text->set_alignment(4);
    text->set_richText(false);
    text->set_text(System::String::NewUtf8("x"));
    text->set_color(Color{1.0f, 0.0f, 0.0f, 1.0f});

    GameObject* copy = Object::Instantiate<GameObject>(label);
    auto* copyText = copy->GetComponent<NuvraEngine::UI::Text>();
    ASSERT_NE(copyText, nullptr);
    // Its own settings record, not the source's nor a new text's defaults.
    EXPECT_NE(copyText->get_fontData(), text->get_fontData());
    EXPECT_EQ(copyText->get_fontSize(), 24);
    EXPECT_EQ(copyText->get_alignment(), 4);
    EXPECT_FALSE(copyText->get_richText());
    EXPECT_EQ(System::String::ToUtf8(copyText->get_text()), "x");
    EXPECT_EQ(copyText->get_color().g, 0.0f);
    Object::DestroyImmediate(copy);
}
} // namespace CloneTestCases
