// List line templates keep their widgets through a copy: a recycling list clones its template
// into its pool and a bundle stores it, both through the line's stored fields, so a widget
// reference that is not stored leaves every clone without it. For window 109's entry line and
// window 127's set and threshold lines: each clone's widgets are the clone's own parts.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/collection/views/SetLineCell.h"
#include "game/features/tasks/views/Window109EntryCell.h"
#include "game/ui/CenteredRow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::MonoBehaviour;
using NuvraEngine::Object;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

using PartMaker = std::function<GameObject*(const char*)>;

// One line class under test. Both functions must cover the same widgets: one that is set but not
// listed goes unchecked, and one that is listed but not set is null and fails the test.
struct CellCase
{
    const char* name;
    // Makes the line's component on `line` with every widget set to a new part under it.
    std::function<MonoBehaviour*(GameObject* line, const PartMaker& part)> make;
    // The line's widget references, in a fixed order.
    std::function<std::vector<Object*>(MonoBehaviour*)> widgets;
};

// Turns a widget array into plain references. A null array gives an empty list, so a clone that
// lost an array is reported by the length check and does not crash here.
template <class T>
std::vector<Object*> Refs(System::ArrayOf<T*>* array)
{
    std::vector<Object*> refs;
    for (int32_t i = 0; array != nullptr && i < array->GetLength(); ++i)
        refs.push_back(array->At(i));
    return refs;
}

// A further line class needs a row here and, in the fixture's constructor, its class registration
// and its script; without the script its component is not cloned.
std::vector<CellCase> CellCases()
{
    return {
        {"Window109EntryCell",
         [](GameObject* line, const PartMaker& part) -> MonoBehaviour* {
             auto* cell = line->AddComponent<Window109EntryCell>();
             cell->nameText = part("Name")->AddComponent<UIText>();
             cell->iconImage = part("Icon")->AddComponent<Image>();
             cell->levelText = part("Level")->AddComponent<UIText>();
             cell->progressText = part("Progress")->AddComponent<UIText>();
             cell->valueText = part("Value")->AddComponent<UIText>();
             cell->descriptionText = part("Description")->AddComponent<UIText>();
             // Arrays are stored fields too. Two markers with different names let the test notice
             // a changed order as well as a lost element.
             cell->stateMarkers = System::ArrayOf<GameObject*>::New(2);
             cell->stateMarkers->At(0) = part("State0");
             cell->stateMarkers->At(1) = part("State1");
             cell->tagPairs = System::ArrayOf<GameObject*>::New(1);
             cell->tagPairs->At(0) = part("Tag0");
             cell->tagTexts = System::ArrayOf<UIText*>::New(1);
             cell->tagTexts->At(0) = part("TagLabel0")->AddComponent<UIText>();
             cell->tagRow = part("Tags")->AddComponent<CenteredRow>();
             return cell;
         },
         [](MonoBehaviour* behaviour) {
             // The static cast holds because this function is given only the component made by the
             // same row, or the clone of it.
             auto* cell = static_cast<Window109EntryCell*>(behaviour);
             std::vector<Object*> refs = {cell->nameText,    cell->iconImage,       cell->levelText,
                                          cell->progressText, cell->valueText,      cell->descriptionText,
                                          cell->tagRow};
             // The arrays follow the seven single references, which gives the index in a failure
             // message its meaning: 7 and 8 are the state markers, 9 the tag pair and 10 the tag
             // text. A clone without its markers would list 9 references against the template's
             // 11.
             for (const auto& array : {Refs(cell->stateMarkers), Refs(cell->tagPairs), Refs(cell->tagTexts)})
                 refs.insert(refs.end(), array.begin(), array.end());
             return refs;
         }},
        {"SetLineCell",
         [](GameObject* line, const PartMaker& part) -> MonoBehaviour* {
             auto* cell = line->AddComponent<SetLineCell>();
             // This reference is to a game object and the others are to components, which is why
             // the list holds plain Object pointers and ObjectOf sorts them out.
             cell->lineRoot = part("Root");
             cell->nameText = part("Name")->AddComponent<UIText>();
             cell->bonusText = part("Bonus")->AddComponent<UIText>();
             cell->kindText = part("Kind")->AddComponent<UIText>();
             cell->actionCaption = part("Caption")->AddComponent<UIText>();
             cell->actionButton = part("Action")->AddComponent<Button>();
             cell->detailButton = part("Detail")->AddComponent<Button>();
             return cell;
         },
         [](MonoBehaviour* behaviour) {
             auto* cell = static_cast<SetLineCell*>(behaviour);
             return std::vector<Object*>{cell->lineRoot,      cell->nameText,     cell->bonusText,   cell->kindText,
                                         cell->actionCaption, cell->actionButton, cell->detailButton};
         }},
        {"SetThresholdLineCell",
         [](GameObject* line, const PartMaker& part) -> MonoBehaviour* {
             auto* cell = line->AddComponent<SetThresholdLineCell>();
             cell->lockMarker = part("Lock");
             cell->thresholdText = part("Threshold")->AddComponent<UIText>();
             cell->bonusListText = part("Bonuses")->AddComponent<UIText>();
             return cell;
         },
         [](MonoBehaviour* behaviour) {
             auto* cell = static_cast<SetThresholdLineCell*>(behaviour);
             return std::vector<Object*>{cell->lockMarker, cell->thresholdText, cell->bonusListText};
         }},
    };
}

// Gives the game object behind a widget reference, which is either the object itself or a
// component's owner. Null and references of any other type give null, so callers check before
// using the result.
GameObject* ObjectOf(Object* ref)
{
    if (auto* object = dynamic_cast<GameObject*>(ref))
        return object;
    auto* component = dynamic_cast<NuvraEngine::Component*>(ref);
    return component != nullptr ? component->get_gameObject() : nullptr;
}

class ListCellCloneTest : public UIScriptTest
{
protected:
    ListCellCloneTest()
    {
        RegisterWindow109EntryClasses();
        RegisterSetLineCellClasses();
        InstallScriptFieldSerialization();
        // The scripts of the lines and their widgets, so that their components are cloned.
        for (Runtime::Class* klass :
             {Runtime::ClassOf<Window109EntryCell>(), Runtime::ClassOf<SetLineCell>(),
              Runtime::ClassOf<SetThresholdLineCell>(), Runtime::ClassOf<CenteredRow>(), Runtime::ClassOf<UIText>(),
              Runtime::ClassOf<Image>(), Runtime::ClassOf<Button>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
    }
    // Destroys the scripts the constructor made. They are looked up by instance id, so one that is
    // already gone is skipped and no stale pointer is followed.
    ~ListCellCloneTest() override
    {
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
    }

    std::vector<int32_t> scripts;
};

TEST_F(ListCellCloneTest, AClonedLineTemplateHoldsItsOwnCopiesOfEveryWidget)
{
    for (const CellCase& row : CellCases())
    {
        SCOPED_TRACE(row.name);
        GameObject* line = NewObject("Line");
        // Each part is made under the line, so that it belongs to the hierarchy being cloned and
        // its copy can be looked for under the copied line.
        MonoBehaviour* cell = row.make(line, [&](const char* name) { return NewObject(name, line); });
        const std::vector<Object*> original = row.widgets(cell);

        // Instantiating the component copies its whole line and returns the matching component on
        // the copy, so the widgets can be read from it in the same way as from the template.
        auto* copy = Object::Instantiate<MonoBehaviour>(cell);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, cell);
        const std::vector<Object*> copied = row.widgets(copy);
        // Must stop the test on a mismatch, because the loop below uses the clone's indices on the
        // template's list.
        ASSERT_EQ(copied.size(), original.size()) << "the arrays keep their lengths";
        for (size_t i = 0; i < copied.size(); ++i)
        {
            ASSERT_NE(copied[i], nullptr) << "widget " << i << " is not stored with the line";
            GameObject* part = ObjectOf(copied[i]);
            ASSERT_NE(part, nullptr);
            // The part names tell the widgets apart: a clone whose name text pointed at its own
            // copy of the bonus text would pass every other check here.
            EXPECT_EQ(part->get_name()->ToUtf8(), ObjectOf(original[i])->get_name()->ToUtf8()) << i;
            // A reference copied as a bare pointer is not null and carries the right name, so it
            // takes this comparison to show that it still leads to the template.
            EXPECT_NE(copied[i], original[i]) << "widget " << i << " points into the template";
            // Being different from the template's widget is not enough: the part has to lie under
            // this very copy, or a line would draw into widgets that belong to another.
            EXPECT_TRUE(part->get_transform()->IsChildOf(copy->get_transform())) << i;
        }
    }
}
} // namespace
