// The input field's stored fields through the UI writer's records and the script-field safe read:
// every stored setting comes back, also from older data under the former field names.
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/ui/InputField.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"
#include "tools/ui/UIComponentRecord.h"

using namespace NuvraEngine;
using NuvraEngine::UI::ContentType;
using NuvraEngine::UI::InputField;
using NuvraEngine::UI::InputType;
using NuvraEngine::UI::LineMode;
using NuvraEngine::UI::ValidationRule;

namespace
{
// Adds to the field fixture what writing and reading a record relies on. The setup sits in the
// constructor, so it runs before each test body, after the base fixture has made the canvas and
// the event system.
class InputFieldRecordTest : public InputFieldTest
{
protected:
    InputFieldRecordTest()
    {
        RegisterStreamedWriteScriptFieldOperations();
        RegisterSafeReadScriptFieldOperations();
        RegisterTypeTreeScriptFieldOperations();
        RegisterDefaultConversions();
        // The list holds the images registered at this moment; one created later would not be in
        // the table.
        std::vector<ScriptingImagePtr> images;
        for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
            images.push_back(Runtime::MetadataRegistry::GetImageAt(i));
        InstallScriptFieldClassTable(GetScriptingManager().GetCommonClasses(), images);
    }
};
} // namespace

TEST_F(InputFieldRecordTest, StoredSettingsComeBackAlsoUnderTheirFormerNames)
{
    // UserDefined is chosen so that the settings made by hand below belong to the content type
    // instead of contradicting a preset.
    InputField* stored = MakeField(ContentType::UserDefined);
    stored->set_text(Text("4321"));
    stored->set_inputType(InputType::Masked);
    stored->set_asteriskChar(u'#');
    stored->set_keyboardType(TouchScreenKeyboardType::NumberPad);
    stored->set_lineMode(LineMode::MultiLineNewlines);
    stored->set_hideMobileInput(true);
    stored->set_validation(ValidationRule::IntegerRule);
    stored->set_characterLimit(6);
    stored->set_selectionColor(Color{0.25f, 0.5f, 0.75f, 1.0f});
    stored->set_blinkRate(2.0f);
    // Each pair gives one field two names, such as m_Value and mValue. The content type, line
    // mode, blink rate and label have no pair, so one record covers renamed and unchanged fields
    // together.
    const std::vector<uint8_t> record = WriteUIComponentRecord(
        stored, Runtime::ClassOf<InputField>(),
        {{"m_Value", "mValue"}, {"m_InputType", "inputType"}, {"m_AsteriskChar", "asteriskChar"},
         {"m_KeyboardType", "keyboardType"}, {"m_HideMobileInput", "hideMobileInput"},
         {"m_Validation", "validation"}, {"m_CharacterLimit", "characterLimit"},
         {"m_SelectionColor", "selectionColor"}});

    // This field starts as PlainText with an empty setup of its own, so the UserDefined type and
    // the settings checked below have to come from the record.
    InputField* loaded = MakeField();
    std::string error;
    // A failed read stops the test here and prints the reader's message, as the checks below would
    // only compare an unfilled field.
    ASSERT_TRUE(ReadUIComponentRecord(record.data(), record.size(), loaded, Runtime::ClassOf<InputField>(), error))
        << error;
    EXPECT_EQ(TextOf(loaded), "4321");
    EXPECT_EQ(loaded->get_contentType(), ContentType::UserDefined);
    EXPECT_EQ(loaded->get_inputType(), InputType::Masked);
    EXPECT_EQ(loaded->get_asteriskChar(), u'#');
    EXPECT_EQ(loaded->get_keyboardType(), TouchScreenKeyboardType::NumberPad);
    EXPECT_EQ(loaded->get_lineMode(), LineMode::MultiLineNewlines);
    EXPECT_TRUE(loaded->get_hideMobileInput());
    EXPECT_EQ(loaded->get_validation(), ValidationRule::IntegerRule);
    EXPECT_EQ(loaded->get_characterLimit(), 6);
    // The colour channels were stored with different values, so a blue of 0.75 also shows that the
    // channels kept their order.
    EXPECT_FLOAT_EQ(loaded->get_selectionColor().b, 0.75f);
    EXPECT_FLOAT_EQ(loaded->get_blinkRate(), 2.0f);
    // MakeField gave this field a label of its own, so finding the other field's label here proves
    // that the object reference was read as well.
    EXPECT_TRUE(Object::CompareObjects(loaded->get_labelText(), stored->get_labelText()));
}
