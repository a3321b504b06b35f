// The drop-down list: items sorted by key under a cloned header, the header's clicks opening and
// closing the list, an item's click choosing its key.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/DropdownItem.h"
#include "game/ui/DropdownList.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

// Drives the list as a user would, through button clicks, but calls Init and Start by hand because
// no frames run here.
class DropdownListTest : public UIComponentTest
{
protected:
    DropdownListTest()
    {
        // The scripts of the item, its button and label, so that the header clone keeps them.
        InstallScriptFieldSerialization();
        // Instance IDs are kept rather than pointers, so the destructor can ask whether each
        // script object still exists before destroying it.
        for (Runtime::Class* klass : {Runtime::ClassOf<DropdownItem>(), Runtime::ClassOf<NuvraEngine::UI::Button>(),
                                      Runtime::ClassOf<NuvraEngine::UI::Text>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
        GameObject* owner = MakeElement("Dropdown", canvas, 0, 0, 100, 30);
        list = Add<DropdownList>(owner);
        // AddItem parents its objects to ListRoot, so this must be set before the first item is
        // made.
        list->ListRoot = MakeElement("List", owner, 0, 0, 100, 90);
    }

    ~DropdownListTest() override
    {
        // An ID whose object is already gone resolves to null and is skipped.
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
    }

    DropdownItem* AddItem(int32_t key, const char* label)
    {
        GameObject* object = MakeElement(label, list->ListRoot, 0, 0, 100, 30);
        DropdownItem* item = Add<DropdownItem>(object);
        // The item and its button share one object while the label sits on a child. The references
        // and the key are filled in before Start runs.
        item->ItemButton = Add<NuvraEngine::UI::Button>(object);
        item->Label = Add<NuvraEngine::UI::Text>(MakeElement("Label", object, 0, 0, 100, 30));
        item->Label->set_text(System::String::NewUtf8(label));
        item->Key = key;
        item->Start();
        return item;
    }
    void Click(DropdownItem* item) { item->ItemButton->get_onClick()->Invoke(); }
    // Reads the list's own Items, which AddItem does not touch: Init gathers them from under
    // ListRoot, so call this after Init.
    std::vector<int32_t> Keys() const
    {
        std::vector<int32_t> keys;
        for (int32_t i = 0; i < list->Items->GetCount(); ++i)
            keys.push_back(list->Items->Get(i)->Key);
        return keys;
    }

    DropdownList* list = nullptr;
    std::vector<int32_t> scripts;
};
} // namespace

TEST_F(DropdownListTest, ItemsShowByKeyAndTheHeaderStartsWithTheLowest)
{
    // Added as 5, 1, 3 so that neither the order of creation nor its reverse passes for the order
    // by key.
    AddItem(5, "five");
    DropdownItem* one = AddItem(1, "one");
    DropdownItem* three = AddItem(3, "three");
    list->Init();
    EXPECT_EQ(Keys(), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(list->GetSelectedKey(), 1);
    EXPECT_FALSE(list->ListRoot->get_activeSelf());
    // The checks after this one go through the header, so a missing header has to end the test
    // here.
    ASSERT_NE(list->Header, nullptr);
    EXPECT_EQ(Utf8(list->Header->Label->get_text()), "one");
    EXPECT_EQ(list->Header->get_transform()->get_parent(), list->get_transform());
    // The header is a clone made during Init, so its Start has not been called by AddItem as it
    // was for the items.
    list->Header->Start();

    // The header opens the list (laid out one item height apart), then closes it.
    one->get_transform()->set_localPosition(NuvraEngine::Vector3{7, 7, 7});
    Click(list->Header);
    EXPECT_TRUE(list->IsListOpen());
    EXPECT_TRUE(list->ListRoot->get_activeSelf());
    // The item at sorted index i sits at -30 * (i + 1), which leaves the first height free for the
    // header: key 1 at -30, key 3 at -60.
    EXPECT_EQ(one->get_transform()->get_localPosition().y, -30.0f);
    EXPECT_EQ(three->get_transform()->get_localPosition().y, -60.0f);
    // A marker position: closing must not lay the items out again, so the 7 is still there after
    // the click.
    one->get_transform()->set_localPosition(NuvraEngine::Vector3{7, 7, 7});
    Click(list->Header);
    EXPECT_FALSE(list->IsListOpen());
    EXPECT_EQ(one->get_transform()->get_localPosition().y, 7.0f);

    // An item chosen from the open list closes it and becomes the selection.
    Click(list->Header);
    Click(three);
    EXPECT_EQ(list->GetSelectedKey(), 3);
    std::printf("drop-down: key %d chosen\n", list->GetSelectedKey());
    EXPECT_EQ(Utf8(list->Header->Label->get_text()), "three");
    EXPECT_FALSE(list->IsListOpen());
    EXPECT_FALSE(list->ListRoot->get_activeSelf());
}

TEST_F(DropdownListTest, AListWithoutItemsFailsToInit)
{
    // ListRoot exists but is empty, so there is no lowest item to select or to clone as the
    // header.
    EXPECT_THROW(list->Init(), System::IndexOutOfRangeException*);
}
