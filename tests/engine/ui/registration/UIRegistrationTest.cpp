// The UI registration on its own: the controls carry their component menu paths, and the record
// structs the text generator and the vertex streams copy natively into managed lists are
// registered value types of their native size, so that their arrays hold every record copied into
// them.
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/CharacterInfo.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace NuvraEngine;

struct RecordCase
{
    const char* name;
    Runtime::Class* klass;
    size_t nativeSize;
};

TEST(UIRegistrationTest, TheNativelyCopiedRecordsAreValueTypesOfTheirNativeSize)
{
    const RecordCase cases[] = {
        {"UICharInfo", Runtime::ClassOf<UICharInfo>(), sizeof(UICharInfo)},
        {"UILineInfo", Runtime::ClassOf<UILineInfo>(), sizeof(UILineInfo)},
        {"UIVertex", Runtime::ClassOf<UIVertex>(), sizeof(UIVertex)},
        {"CharacterInfo", Runtime::ClassOf<CharacterInfo>(), sizeof(CharacterInfo)},
    };
    for (const RecordCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.klass, nullptr);
        EXPECT_TRUE(c.klass->IsValueType());
        EXPECT_EQ(c.klass->GetArrayElementSize(), static_cast<int32_t>(c.nativeSize));
    }
}

// A long text's character records copied in one go, as the generator's list copy does: the list's
// array is sized for them.
TEST(UIRegistrationTest, ACopyOfManyCharacterRecordsFitsTheListsArray)
{
    std::vector<UICharInfo> records(64);
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = UICharInfo{Vector2{10.0f * float(i), 50.0f}, 10.0f};
    auto* list = Runtime::New<System::Collections::Generic::List<UICharInfo>>(4);
    list->AssignRange(records.data(), static_cast<int32_t>(records.size()));
    ASSERT_EQ(list->GetCount(), 64);
    const int32_t elementSize = Runtime::ClassOf<UICharInfo>()->GetArrayElementSize();
    EXPECT_GE(int64_t(list->GetCapacity()) * elementSize, int64_t(records.size() * sizeof(UICharInfo)));
    EXPECT_FLOAT_EQ(list->Get(63).cursorPos.x, 630.0f);
    EXPECT_FLOAT_EQ(list->Get(63).charWidth, 10.0f);
}

// The controls carry their component menu path as a class attribute.
TEST(UIRegistrationTest, ControlsNameTheirComponentMenuPath)
{
    const struct
    {
        Runtime::Class* klass;
        const char* menu;
    } cases[] = {
        {Runtime::ClassOf<UI::ScrollRect>(), "UI/Scroll Rect"},
        {Runtime::ClassOf<UI::Slider>(), "UI/Slider"},
        {Runtime::ClassOf<UI::Dropdown>(), "UI/Dropdown"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.menu);
        ASSERT_NE(c.klass, nullptr);
        auto* attribute =
            static_cast<ComponentMenuAttribute*>(c.klass->GetAttribute(Runtime::ClassOf<ComponentMenuAttribute>()));
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(System::String::ToUtf8(attribute->get_componentMenu()), c.menu);
    }
}
} // namespace
