// Stored UI component data through the UI writer's records and the script-field safe read: font
// data sizes are clamped on load, data under former field names is read into the fields, and
// damaged records are refused with the reader's error.
#include "tools/ui/UIComponentRecord.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/ui/FontData.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <type_traits>

using namespace NuvraEngine;
using UIText = NuvraEngine::UI::Text;

// GoogleTest builds a new fixture for each test, so the serialization is installed before any test
// body writes or reads a record, and the installing call has to stand being repeated within one
// process.
class UIRecordTest : public UIScriptTest
{
protected:
    UIRecordTest() { InstallScriptFieldSerialization(); }
};

TEST_F(UIRecordTest, TextFontDataLoadsClampedAndUnderItsFormerNames)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIText* stored = Add<UIText>(MakeElement("Stored", canvas, 0, 0, 100, 20));
    stored->set_text(Text("Saved"));
    // Set on the font data, whose setters don't clamp, so that the record really holds 500 and -3.
    stored->get_fontData()->set_fontSize(500);
    stored->get_fontData()->set_minSize(-3);
    stored->get_fontData()->set_alignment(5);
    // Each pair gives a field's present path and the name it is written under. The record
    // therefore looks like older data, with "fontSize" where the class now has
    // m_FontData.m_FontSize. The minimum size is not in the list and keeps its present name.
    const std::vector<uint8_t> record =
        WriteUIComponentRecord(stored, Runtime::ClassOf<UIText>(),
                               {{"m_FontData.m_FontSize", "fontSize"}, {"m_FontData.m_Alignment", "alignment"}});

    UIText* loaded = Add<UIText>(MakeElement("Loaded", canvas, 0, 0, 100, 20));
    std::string error;
    ASSERT_TRUE(ReadUIComponentRecord(record.data(), record.size(), loaded, Runtime::ClassOf<UIText>(), error)) << error;
    EXPECT_EQ(Utf8(loaded->get_text()), "Saved");
    // This checks two things at once: had the former name not been recognised, the size would
    // still be the default 14; had the load not clamped, it would be 500.
    EXPECT_EQ(loaded->get_fontSize(), 300);
    EXPECT_EQ(loaded->get_minSize(), 0);
    EXPECT_EQ(loaded->get_alignment(), 5);
    // Never changed on the stored text, so the default comes through the record untouched.
    EXPECT_EQ(loaded->get_maxSize(), 40);
}

TEST_F(UIRecordTest, MaskAndRawImageReadTheirFormerNames)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* mask = Add<NuvraEngine::UI::Mask>(MakeElement("Mask", canvas, 0, 0, 100, 100));
    mask->set_drawMaskGraphic(false);
    // The flag is written as m_ShowGraphic and has to arrive in m_DrawMaskGraphic.
    const std::vector<uint8_t> maskRecord =
        WriteUIComponentRecord(mask, Runtime::ClassOf<NuvraEngine::UI::Mask>(), {{"m_DrawMaskGraphic", "m_ShowGraphic"}});
    auto* loadedMask = Add<NuvraEngine::UI::Mask>(MakeElement("LoadedMask", canvas, 0, 0, 100, 100));
    std::string error;
    ASSERT_TRUE(ReadUIComponentRecord(maskRecord.data(), maskRecord.size(), loadedMask, Runtime::ClassOf<NuvraEngine::UI::Mask>(),
                                      error))
        << error;
    EXPECT_FALSE(loadedMask->get_drawMaskGraphic());

    auto* image = Add<NuvraEngine::UI::RawImage>(MakeElement("Image", canvas, 0, 0, 100, 100));
    image->set_color(Color{0.25f, 0.5f, 1.0f, 1.0f});
    // No pairs are given, so the fields are written under their present names.
    const std::vector<uint8_t> imageRecord = WriteUIComponentRecord(image, Runtime::ClassOf<NuvraEngine::UI::RawImage>());
    auto* loadedImage = Add<NuvraEngine::UI::RawImage>(MakeElement("LoadedImage", canvas, 0, 0, 100, 100));
    ASSERT_TRUE(ReadUIComponentRecord(imageRecord.data(), imageRecord.size(), loadedImage,
                                      Runtime::ClassOf<NuvraEngine::UI::RawImage>(), error))
        << error;
    // Green is checked because its 0.5 differs from the other three channels, so a mix-up of
    // channels would show.
    EXPECT_FLOAT_EQ(loadedImage->get_color().g, 0.5f);
}

TEST_F(UIRecordTest, AnImageRepairsItsStoredFillOriginAndAmountAfterLoading)
{
    using NuvraEngine::UI::FillMethod;
    using NuvraEngine::UI::Image;
    using NuvraEngine::UI::ImageType;
    GameObject* canvas = MakeCanvas("Canvas");
    auto* stored = Add<Image>(MakeElement("Stored", canvas, 0, 0, 100, 100));
    stored->set_type(ImageType::Filled);
    stored->set_fillMethod(FillMethod::Vertical);
    // Not an origin that the vertical fill accepts: loading is expected to put it back to 0.
    stored->set_fillOrigin(3);
    stored->set_fillClockwise(false);
    // Older data can hold an amount the setter would have clamped.
    const Runtime::Field* amount = Runtime::ClassOf<Image>()->FindField("m_FillAmount");
    // A fatal check, because the next statement uses the field's offset to write straight into the
    // object; a renamed field stops the test here instead of dereferencing null.
    ASSERT_NE(amount, nullptr);
    *reinterpret_cast<float*>(reinterpret_cast<char*>(stored) + amount->GetOffset()) = 1.7f;
    // The sprite field goes out under its former name as well, so the record must load with a
    // renamed reference field in it.
    const std::vector<uint8_t> record =
        WriteUIComponentRecord(stored, Runtime::ClassOf<Image>(), {{"m_Sprite", "m_Frame"}});

    auto* loaded = Add<Image>(MakeElement("Loaded", canvas, 0, 0, 100, 100));
    std::string error;
    ASSERT_TRUE(ReadUIComponentRecord(record.data(), record.size(), loaded, Runtime::ClassOf<Image>(), error)) << error;
    EXPECT_EQ(loaded->get_type(), ImageType::Filled);
    EXPECT_EQ(loaded->get_fillMethod(), FillMethod::Vertical);
    EXPECT_FALSE(loaded->get_fillClockwise());
    // Repaired on loading: origin 3 becomes 0 and amount 1.7 becomes exactly 1. The type, method
    // and direction above are valid and must survive that repair.
    EXPECT_EQ(loaded->get_fillOrigin(), 0);
    EXPECT_EQ(loaded->get_fillAmount(), 1.0f);
}

TEST_F(UIRecordTest, DamagedRecordsAreRefusedWithTheReadersError)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIText* stored = Add<UIText>(MakeElement("Stored", canvas, 0, 0, 100, 20));
    stored->set_text(Text("A text long enough to be cut"));
    const std::vector<uint8_t> record = WriteUIComponentRecord(stored, Runtime::ClassOf<UIText>());
    UIText* loaded = Add<UIText>(MakeElement("Loaded", canvas, 0, 0, 100, 20));

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // A record begins with the layout's size in four bytes, low byte first. Setting the highest
    // one to 0x7f makes the size at least 0x7f000000, about two billion bytes, far past the end of
    // the record.
    std::vector<uint8_t> hugeLayout = record;
    hugeLayout[3] = 0x7f;
    // Here the size stays right and the 16 bytes after it, the start of the layout, are
    // overwritten, so the reader gets past the size check and fails on the content.
    std::vector<uint8_t> badLayout = record;
    for (size_t i = 4; i < 20; ++i)
        badLayout[i] = 0xff;
    // The string's length says more characters than are left.
    std::vector<uint8_t> cutFields(record.begin(), record.end() - 8);
    // Each row is meant to fail at a later stage than the one before: no room for the size, a size
    // too large, an unreadable layout, and a good layout with too little field data behind it.
    const Case cases[] = {
        {"too short", {1, 2}, "too short"},
        {"layout size past the end", hugeLayout, "layout runs past"},
        {"layout garbage", badLayout, "layout is damaged"},
        {"fields cut short", cutFields, "fields are damaged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new string for each case, so that a message left from the previous one can't satisfy
        // the search below.
        std::string error;
        EXPECT_FALSE(ReadUIComponentRecord(c.bytes.data(), c.bytes.size(), loaded, Runtime::ClassOf<UIText>(), error));
        // Just a part of the message is looked for, which leaves its wording around that part free
        // to change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(UIRecordTest, AStoredGridKeepsItsPaddingReadsTheFormerAlignmentAndRaisesACountOfZero)
{
    using namespace NuvraEngine::UI;
    GameObject* canvas = MakeCanvas("Canvas");
    auto* stored = Add<GridLayoutGroup>(MakeElement("Stored", canvas, 0, 0, 300, 300));
    // The arguments are left, right, top and bottom. Four different values, so that swapped sides
    // would show in the checks below.
    stored->set_padding(Runtime::New<RectOffset>(1, 2, 3, 4));
    stored->set_childAlignment(7);
    stored->set_constraint(GridConstraint::FixedColumns);
    stored->set_cellSize(Vector2{30, 40});
    // Older data can hold a count the setter would have raised.
    const Runtime::Field* count = Runtime::ClassOf<GridLayoutGroup>()->FindField("m_ConstraintCount");
    // Must hold before the offset is used for the raw write that follows.
    ASSERT_NE(count, nullptr);
    *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(stored) + count->GetOffset()) = 0;
    // The alignment is written as m_Alignment, its former name; the value 7 has to come back
    // through it.
    const std::vector<uint8_t> record =
        WriteUIComponentRecord(stored, Runtime::ClassOf<GridLayoutGroup>(), {{"m_ChildAlignment", "m_Alignment"}});

    auto* loaded = Add<GridLayoutGroup>(MakeElement("Loaded", canvas, 0, 0, 300, 300));
    std::string error;
    ASSERT_TRUE(ReadUIComponentRecord(record.data(), record.size(), loaded, Runtime::ClassOf<GridLayoutGroup>(), error))
        << error;
    // Fatal, because the checks below dereference the padding.
    ASSERT_NE(loaded->get_padding(), nullptr);
    // The loaded grid must have a RectOffset of its own; if both pointed to one object, changing
    // one grid's padding would change the other's.
    EXPECT_NE(loaded->get_padding(), stored->get_padding());
    EXPECT_EQ(loaded->get_padding()->get_left(), 1);
    EXPECT_EQ(loaded->get_padding()->get_right(), 2);
    EXPECT_EQ(loaded->get_padding()->get_top(), 3);
    EXPECT_EQ(loaded->get_padding()->get_bottom(), 4);
    EXPECT_EQ(loaded->get_childAlignment(), 7);
    EXPECT_EQ(loaded->get_constraint(), GridConstraint::FixedColumns);
    // The zero written into the record is raised to 1 on loading.
    EXPECT_EQ(loaded->get_constraintCount(), 1);
    EXPECT_FLOAT_EQ(loaded->get_cellSize().y, 40);
}

namespace
{
// A text left in the font rebuild tracker keeps about 3.5 KB of the collector's heap, a text's
// generators about 100 KB of native heap: 100 rounds make either plain against 256 KB.
constexpr int kLoadRounds = 100;
// Spread over 100 rounds this allows about 2.6 KB a round. A tracker entry of 3.5 KB left behind
// each time adds up to some 350 KB and a text's generators to about 10 MB, so both go over it.
constexpr size_t kFlatBytes = 256 * 1024;

// The collector's heap in use once everything unreachable is gone (finalizers run in between, as
// the frame's pump runs them).
size_t CollectedHeapInUse()
{
    // Two collections, because an object with a finalizer outlives the one that finds it
    // unreachable. The first queues the finalizers, they run, and the second frees those objects
    // and what they alone still held.
    Runtime::GarbageCollector::Collect();
    Runtime::GarbageCollector::RunPendingFinalizers();
    Runtime::GarbageCollector::Collect();
    return Runtime::GarbageCollector::GetHeapSize() - Runtime::GarbageCollector::GetFreeBytes();
}

// A stored component read into a new inactive element, woken with a rebuild pass, destroyed, then
// the frame's finalizer pump: the path of a UI element loaded with a level and unloaded again.
template <class T>
void LoadWakeAndDestroyRecord(GameObject* canvas, const std::vector<uint8_t>& record, NuvraEngine::Font* font)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8("Element"));
    // Inactive before any component is added, so that the component doesn't wake with its default
    // values; it wakes at SetActive(true), after the record has been read into it.
    element->SetActive(false);
    element->get_transform()->SetParent(canvas->get_transform(), false);
    element->AddComponent<RectTransform>()->set_sizeDelta(Vector2{200, 40});
    element->AddComponent<CanvasRenderer>();
    T* component = element->AddComponent<T>();
    std::string error;
    // A failed ASSERT returns from this function only. The caller has to look at HasFatalFailure()
    // to stop its loop.
    ASSERT_TRUE(ReadUIComponentRecord(record.data(), record.size(), component, Runtime::ClassOf<T>(), error)) << error;
    // The stored text never had a font, so its record brings none, and without one the text would
    // build no mesh. For the other component types the parameter is unused.
    if constexpr (std::is_same_v<T, UIText>)
        component->set_font(font);
    element->SetActive(true);
    // Makes the woken component build what it draws, so that there is something to release.
    NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
    Object::DestroyImmediate(element);
    // Run in each round, so that finalizers waiting from earlier rounds don't pile up and pass for
    // growth.
    Runtime::GarbageCollector::RunPendingFinalizers();
}
} // namespace

// Loading, waking and destroying stored texts, raw images and masks keeps both the native heap and
// the collector's heap flat: nothing a destroyed component made (generators, meshes, stencil
// materials, registry entries) stays behind.
TEST_F(UIRecordTest, LoadedAndDestroyedComponentsLeaveMemoryFlat)
{
    GameObject* canvas = MakeCanvas("Canvas");
    NuvraEngine::Font* font = DynamicFont(16);
    UIText* text = Add<UIText>(MakeElement("StoredText", canvas, 0, 0, 200, 40));
    std::string words;
    for (int i = 0; i < 20; ++i)
        words += "Gold 120. ";
    text->set_text(Text(words.c_str()));
    auto* image = Add<NuvraEngine::UI::RawImage>(MakeElement("StoredImage", canvas, 0, 0, 100, 100));
    image->set_color(Color{0.25f, 0.5f, 1.0f, 1.0f});
    auto* mask = Add<NuvraEngine::UI::Mask>(MakeElement("StoredMask", canvas, 0, 0, 100, 100));
    mask->set_drawMaskGraphic(false);
    // The records are written once and each round reads the same bytes, so the measured rounds
    // contain loading but no writing.
    const std::vector<uint8_t> textRecord = WriteUIComponentRecord(text, Runtime::ClassOf<UIText>());
    const std::vector<uint8_t> imageRecord = WriteUIComponentRecord(image, Runtime::ClassOf<NuvraEngine::UI::RawImage>());
    const std::vector<uint8_t> maskRecord = WriteUIComponentRecord(mask, Runtime::ClassOf<NuvraEngine::UI::Mask>());
    const auto loadRounds = [&](int rounds) {
        // Stops after the first fatal failure, which would otherwise be repeated in each remaining
        // round.
        for (int i = 0; i < rounds && !HasFatalFailure(); ++i)
        {
            LoadWakeAndDestroyRecord<UIText>(canvas, textRecord, font);
            LoadWakeAndDestroyRecord<NuvraEngine::UI::RawImage>(canvas, imageRecord, font);
            LoadWakeAndDestroyRecord<NuvraEngine::UI::Mask>(canvas, maskRecord, font);
        }
    };
    // The first rounds fill the font's glyph cache and the engine's pools.
    loadRounds(30);
    // The same rounds are measured twice, since the two heaps are separate: a generator left
    // behind shows in the native heap, a registry entry in the collector's.
    const size_t nativeGrowth = SmallestGrowth(loadRounds, kLoadRounds, NativeHeapInUse, kFlatBytes);
    EXPECT_LT(nativeGrowth, kFlatBytes) << "native heap grew by " << nativeGrowth;
    const size_t collectedGrowth = SmallestGrowth(loadRounds, kLoadRounds, CollectedHeapInUse, kFlatBytes);
    EXPECT_LT(collectedGrowth, kFlatBytes) << "collector's heap in use grew by " << collectedGrowth;
}
