// The centred row: active items centred on the row's origin along either axis, inactive ones
// left alone; and the draggable raw image whose showing switches its image and dragging.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/ui/CenteredRow.h"
#include "game/ui/DraggableRawImage.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gmock/gmock.h>

#include <cstring>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

// Builds rows by hand and reads back where Arrange leaves their items. Each call of MakeRow
// creates its own row object and items, so one test can run through several cases without one row
// moving the items of another.
class CenteredRowTest : public UIComponentTest
{
protected:
    // Items of 100 x 40 at local (7, 9, 3), the ones marked '-' inactive.
    CenteredRow* MakeRow(const char* activity, RowAxis axis, float spacing)
    {
        GameObject* rowObject = MakeElement("Row", canvas, 0, 0, 500, 100);
        CenteredRow* row = Add<CenteredRow>(rowObject);
        // One character makes one item: "-++-+" gives five, with the second, third and fifth
        // active.
        const int32_t count = int32_t(std::strlen(activity));
        auto* items = System::ArrayOf<GameObject*>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            GameObject* item = MakeElement(("item" + std::to_string(i)).c_str(), rowObject, 0, 0, 100, 40);
            // The start differs on each axis and is off centre, so an item left alone reads 7
            // along x, and a component overwritten by mistake shows up in the checks.
            item->get_transform()->set_localPosition(Vector3{7, 9, 3});
            item->SetActive(activity[i] == '+');
            items->At(i) = item;
        }
        row->set_items(items);
        row->set_axis(axis);
        row->set_spacing(spacing);
        return row;
    }
    // Gives one coordinate for each item, inactive ones included, in array order, so that the
    // expected lists match index by index.
    static std::vector<float> Along(CenteredRow* row, bool vertical)
    {
        std::vector<float> result;
        for (int32_t i = 0; i < row->get_items()->GetLength(); ++i)
        {
            const Vector3 local = row->get_items()->At(i)->get_transform()->get_localPosition();
            result.push_back(vertical ? local.y : local.x);
        }
        return result;
    }
};

TEST_F(CenteredRowTest, ActiveItemsAreCentredOneCellAndTheSpacingApart)
{
    struct Case
    {
        const char* activity;
        RowAxis axis;
        std::vector<float> expected;
    };
    // The step is the cell size along the axis plus the spacing, and the first active item sits
    // half of (active count - 1) steps before the origin. Four across: the step is 100 + 10 = 110,
    // the start -1.5 * 110 = -165, then -55, 55 and 165. Two along y: the step is 40 + 10 = 50,
    // giving -25 and 25. The axis value 2 is neither direction, so nothing moves.
    const Case cases[] = {
        {"+++", RowAxis::Horizontal, {-110, 0, 110}},
        {"++++", RowAxis::Horizontal, {-165, -55, 55, 165}},
        // Inactive items keep their place and do not count; the first gives the cell even so.
        {"-++-+", RowAxis::Horizontal, {7, -110, 0, 7, 110}},
        {"++", RowAxis::Vertical, {-25, 25}},
        {"---", RowAxis::Horizontal, {7, 7, 7}},
        {"++", static_cast<RowAxis>(2), {7, 7}},
    };
    for (const Case& c : cases)
    {
        CenteredRow* row = MakeRow(c.activity, c.axis, 10);
        row->Arrange();
        // For the axis value 2 this is false, so x is read and must still be the 7 it started
        // with.
        const bool vertical = c.axis == RowAxis::Vertical;
        EXPECT_THAT(Along(row, vertical), testing::ElementsAreArray(c.expected)) << c.activity;
        // The other two components stay.
        const Vector3 local = row->get_items()->At(0)->get_transform()->get_localPosition();
        // The first item is enough here: it is active in some cases and inactive in others, and
        // its cross component must hold in both.
        EXPECT_FLOAT_EQ(vertical ? local.x : local.y, vertical ? 7.0f : 9.0f) << c.activity;
        EXPECT_FLOAT_EQ(local.z, 3.0f) << c.activity;
        // The cell is measured even when no item is placed: the all-inactive row and the unknown
        // axis pass through this check too.
        EXPECT_FLOAT_EQ(row->get_cellSize().x, 100.0f) << c.activity;
    }
}

TEST_F(CenteredRowTest, ARowWithoutItemsDoesNothing)
{
    CenteredRow* row = Add<CenteredRow>(MakeElement("Row", canvas, 0, 0, 10, 10));
    // The first call runs before any array was set, the second with an array of length 0. Neither
    // may read a first item to measure the cell, so its size stays at zero.
    row->Arrange();
    row->set_items(System::ArrayOf<GameObject*>::New(0));
    row->Arrange();
    EXPECT_FLOAT_EQ(row->get_cellSize().x, 0.0f);
}

// Puts the picture between two siblings, at index 1 of 0 to 2, so that a move to the end of the
// drawing order can be told from staying in place.
class DraggableRawImageTest : public UIComponentTest
{
protected:
    DraggableRawImageTest()
    {
        GameObject* holder = MakeElement("Holder", canvas, 0, 0, 300, 300);
        MakeElement("Before", holder, 0, 0, 10, 10);
        element = MakeElement("Picture", holder, 0, 0, 50, 50);
        MakeElement("After", holder, 0, 0, 10, 10);
        image = Add<NuvraEngine::UI::RawImage>(element);
        view = Add<DraggableRawImage>(element);
        view->set_rawImage(image);
        // The three events write their names to the shared log, which lets a test check both that
        // they fired and in which order.
        Record(view->get_onBeginDrag(), "begin");
        Record(view->get_onDrag(), "drag");
        Record(view->get_onEndDrag(), "end");
        texture = Runtime::New<NuvraEngine::Texture2D>(4, 4);
    }
    NuvraEngine::UI::PointerEventData* At(float x, float y)
    {
        NuvraEngine::UI::PointerEventData* data = Pointer();
        data->position = NuvraEngine::Vector2{x, y};
        return data;
    }
    GameObject* element;
    NuvraEngine::UI::RawImage* image;
    DraggableRawImage* view;
    NuvraEngine::Texture2D* texture;
};

TEST_F(DraggableRawImageTest, AHiddenViewKeepsItsTextureAndCannotBeDragged)
{
    view->SetShown(false);
    // The texture is set after hiding: it must reach the image without enabling it again.
    view->SetTexture(texture);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(image->get_sourceTexture(), texture);
    EXPECT_FALSE(image->get_enabled());
    const Vector3 before = element->get_transform()->get_position();
    // If dragging were still on, this call alone would move the element to (10, 20), log "begin"
    // and put it last among its siblings. The checks below look for each of these.
    view->OnBeginDrag(At(10, 20));
    view->OnDrag(At(30, 40));
    view->OnEndDrag(At(30, 40));
    EXPECT_TRUE(EventLog().empty());
    EXPECT_FALSE(view->get_isDragging());
    EXPECT_EQ(element->get_transform()->get_position().x, before.x);
    EXPECT_EQ(element->get_transform()->GetSiblingIndex(), 1);
}

TEST_F(DraggableRawImageTest, AShownViewFollowsThePointerDrawnLast)
{
    view->SetShown(true);
    view->SetTexture(texture);
    EXPECT_TRUE(image->get_enabled());
    EXPECT_TRUE(view->get_dragEnabled());

    view->OnBeginDrag(At(100, 120));
    EXPECT_TRUE(view->get_isDragging());
    // Index 2 is the last of the three siblings, and later siblings are drawn over earlier ones.
    EXPECT_EQ(element->get_transform()->GetSiblingIndex(), 2);
    // The position jumps to the pointer as the drag begins, with no grab offset kept, before any
    // OnDrag call.
    EXPECT_FLOAT_EQ(element->get_transform()->get_position().x, 100.0f);
    EXPECT_FLOAT_EQ(element->get_transform()->get_position().y, 120.0f);
    view->OnDrag(At(150, 60));
    EXPECT_FLOAT_EQ(element->get_transform()->get_position().x, 150.0f);
    EXPECT_FLOAT_EQ(element->get_transform()->get_position().y, 60.0f);
    view->OnEndDrag(At(150, 60));
    EXPECT_FALSE(view->get_isDragging());
    EXPECT_THAT(EventLog(), testing::ElementsAre("begin", "drag", "end"));
}
} // namespace
