// Skins of the skin writer through their stored record: every built-in style, the custom styles
// and the text settings come back from the safe read; damaged records are refused without a
// crash and leave a skin that still answers its styles.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUISettings.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/imgui/GUISkinWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using NuvraEngine::GUISkin;

namespace
{
// Round-trips GUI skins through bytes: the writer builds a skin, WriteGUISkinRecord turns it into
// a record and ReadGUISkinRecord fills an empty skin from it. One test compares both skins slot by
// slot, the other damages the record in four ways and expects a refusal with an error text. The
// fixture keeps the written skins by instance ID and destroys them in its destructor, which runs
// before the base fixture's. A test must therefore pass each writer-made skin through Keep.
class GUISkinRecordTest : public GUIPassTest
{
protected:
    GUISkinRecordTest() { InstallScriptFieldSerialization(); }
    // The writer's skins are made through the same script; they go with the test too.
    GUISkin* Keep(GUISkin* skin)
    {
        // A null skin is handed back unrecorded, so the caller's own assertion reports it. The ID
        // is kept instead of the pointer because it can be looked up again after the object is
        // gone.
        if (skin != nullptr)
            m_Written.push_back(GetInstanceIDFromScriptingWrapper(skin));
        return skin;
    }
    ~GUISkinRecordTest() override
    {
        // An ID whose object no longer exists gives null and is skipped, so a skin is not
        // destroyed twice.
        for (int32_t id : m_Written)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(object);
    }
    GUISkin* EmptySkin() { return NewSkin(); }

    GUISkinWriter writer;

private:
    std::vector<int32_t> m_Written;
};

const GUIStyleRecord& SkinStyleRecord(NuvraEngine::GUIStyle* style)
{
    // The cast is unchecked and the reference points into the style's own record: the style must
    // be non-null and outlive it.
    return *static_cast<const GUIStyleRecord*>(style->m_Ptr);
}
} // namespace

TEST_F(GUISkinRecordTest, EveryStyleCustomStyleAndSettingComesBackFromTheRecord)
{
    // The number after the colour comes back below as the left padding, 6 for Highlight. "Button"
    // equals the built-in "button" once case is ignored.
    GUISkin* written = Keep(writer.MakeSkin({{"Highlight", ColorRGBA32(250, 200, 0, 255), 6}, {"Button", {}, 1}}));
    ASSERT_NE(written, nullptr);
    const std::vector<uint8_t> record = WriteGUISkinRecord(written);
    GUISkin* read = EmptySkin();
    ASSERT_NE(read, nullptr);
    std::string error;
    ASSERT_TRUE(ReadGUISkinRecord(record.data(), record.size(), read, error)) << error;

    for (int32_t slot = 0; slot < GUISkin::kBuiltinStyleCount; ++slot)
    {
        // a is the written side and b the read one. The checks against literals also catch a value
        // lost while writing, which comparing a with b would miss.
        const GUIStyleRecord& a = SkinStyleRecord(written->GetBuiltinStyle(slot));
        const GUIStyleRecord& b = SkinStyleRecord(read->GetBuiltinStyle(slot));
        const char* name = GUISkin::BuiltinStyleName(slot);
        EXPECT_STREQ(b.name.c_str(), name);
        // Checked before the equality, which two zero references would also satisfy.
        EXPECT_NE(b.states[0].background, 0) << name;
        EXPECT_EQ(b.states[0].background, a.states[0].background) << name << ": the texture it points at";
        EXPECT_EQ(b.border.left, 4) << name;
        EXPECT_EQ(b.padding.top, 2) << name;
        EXPECT_EQ(b.fontSize, a.fontSize) << name;
        EXPECT_EQ(b.alignment, a.alignment) << name;
        EXPECT_FLOAT_EQ(b.states[0].textColor[0], 0.9f) << name;
    }
    EXPECT_NE(SkinStyleRecord(read->get_toggle()).states[4].background, 0) << "the toggle's on background";
    EXPECT_EQ(SkinStyleRecord(read->GetBuiltinStyle(GUISkin::kTextArea)).wordWrap, 1);

    ASSERT_NE(read->get_customStyles(), nullptr);
    // Must be fatal, since element 1 is indexed below.
    ASSERT_EQ(read->get_customStyles()->GetLength(), 2);
    NuvraEngine::GUIStyle* highlight = read->TryStyleByName(System::String::NewUtf8("highlight"));
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(SkinStyleRecord(highlight).padding.left, 6);
    EXPECT_EQ(read->TryStyleByName(System::String::NewUtf8("button")), (*read->get_customStyles())[1])
        << "a custom style named like a built-in one takes its place in the table";
    EXPECT_NE(read->get_button(), (*read->get_customStyles())[1]) << "but not its slot";

    NuvraEngine::GUISettings* settings = read->get_settings();
    ASSERT_NE(settings, nullptr);
    // The skin test finds true and 2.0 in new settings, so false and 1.5 show that the stored
    // settings were read.
    EXPECT_FALSE(settings->get_doubleClickSelectsWord());
    EXPECT_FLOAT_EQ(settings->get_cursorFlashSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(settings->get_selectionColor().a, 0.5f);
}

TEST_F(GUISkinRecordTest, DamagedRecordsAreRefusedAndTheSkinStillAnswers)
{
    GUISkin* written = Keep(writer.MakeSkin({{"Highlight"}}));
    ASSERT_NE(written, nullptr);
    const std::vector<uint8_t> record = WriteGUISkinRecord(written);
    struct Damage
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> damaged;
    damaged.push_back({"cut in half", std::vector<uint8_t>(record.begin(), record.begin() + record.size() / 2)});
    damaged.push_back({"only the layout size", std::vector<uint8_t>(record.begin(), record.begin() + 4)});
    std::vector<uint8_t> longLayout = record;
    const uint32_t huge = 0x7FFFFFF0u;
    // Only the leading size changes; the bytes after it stay as written.
    std::memcpy(longLayout.data(), &huge, 4);
    damaged.push_back({"a layout running past the record", longLayout});
    std::vector<uint8_t> hugeCount = record;
    // The last four bytes are the settings' selection alpha; counts before it claim more than
    // is left when every byte from the middle on reads as 0xFF.
    std::fill(hugeCount.begin() + long(hugeCount.size() / 2), hugeCount.end(), uint8_t(0xFF));
    damaged.push_back({"counts beyond the bytes", hugeCount});
    for (const Damage& damage : damaged)
    {
        // A fresh skin for each case, so a half-read record cannot influence the next one.
        GUISkin* read = EmptySkin();
        ASSERT_NE(read, nullptr);
        std::string error;
        EXPECT_FALSE(ReadGUISkinRecord(damage.bytes.data(), damage.bytes.size(), read, error)) << damage.what;
        EXPECT_FALSE(error.empty()) << damage.what;
        // StyleByName answers the error style for an unknown name, so this shows that lookup still
        // works, not that box itself was restored.
        EXPECT_NE(read->StyleByName(System::String::NewUtf8("box")), nullptr) << damage.what;
        // The result is ignored; the step passes by returning.
        read->GetStyles();
    }
}
