// The default skin in the built-in resources file of our writer: it loads from the file as a
// GUISkin whose styles show the file's own images, a GUI pass starts with it, and a script that
// sets no skin (or a destroyed one) stays on it. The file is written once for the process; each
// test registers the built-in resources and takes them away again.
#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/builtin/BuiltinResourcesWriter.h"
#include "tools/imgui/GUIDefaultSkinWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using NuvraEngine::GUI;
using NuvraEngine::GUISkin;

// Records the skin each pass starts with, then sets `replacement` as the skin.
class GUISkinWatcherScript : public NuvraEngine::MonoBehaviour
{
public:
    // Reads the skin before setting one, so m_Seen is what the event started with. It is read
    // again afterwards because the skin in use can differ from the one passed in, as with a null
    // skin.
    void OnGUI()
    {
        m_Seen = GUI::get_skin();
        GUI::set_skin(m_Replacement);
        m_AfterSet = GUI::get_skin();
    }
    static void RegisterClass(Runtime::ClassBuilder<GUISkinWatcherScript>& builder)
    {
        builder.Method<&GUISkinWatcherScript::OnGUI>("OnGUI");
    }

    GUISkin* m_Seen = nullptr;
    GUISkin* m_AfterSet = nullptr;
    // Null until a test sets it, which makes the script ask for a null skin on each event.
    GUISkin* m_Replacement = nullptr;
};

namespace
{
// Runs before each test, but the class stays registered for the process, so the lookup keeps it
// from being registered twice.
void RegisterDefaultSkinTestScripts()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUISkinWatcherScript") == nullptr)
        Runtime::RegisterClass<GUISkinWatcherScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUISkinWatcherScript");
}

// A read-only view of the style's native record. The reference points into the style and must not
// be kept longer than the style lives.
const GUIStyleRecord& StyleRecord(NuvraEngine::GUIStyle* style)
{
    return *static_cast<const GUIStyleRecord*>(style->m_Ptr);
}

class GUIDefaultSkinTest : public GUIPassTest
{
protected:
    void SetUp() override
    {
        // The skin is a script object read from the file, so the script classes and the field
        // serialization are installed before anything can load it.
        RegisterDefaultSkinTestScripts();
        InstallScriptFieldSerialization();
        // An ASSERT inside the helper returns from the helper alone. This wrapper ends SetUp as
        // well, so no resources are registered after a failed write.
        ASSERT_NO_FATAL_FAILURE(WriteResourcesOnce());
        GetBuiltinResourceManager().RegisterResources();
    }
    // The table emptied and the file's destroyed objects let go: the other tests see no built-in
    // resources, and the next test loads them anew.
    void TearDown() override
    {
        BuiltinResourceManager& resources = GetBuiltinResourceManager();
        resources.UnloadAll();
        GetPersistentManager().UnloadStream(resources.GetResourceFilePath().c_str(), true);
    }

    static void WriteResourcesOnce()
    {
        static bool written = false;
        if (written)
            return;
        // Set before the first assertion, so the writing is tried once for the process and a
        // failed attempt is not repeated by the next test.
        written = true;
        ASSERT_FALSE(ProcessTemporaryFolder().empty());
        const std::string path = ProcessTemporaryFolder() + "/" + BuiltinResourcesWriter::kFileName;
        {
            // The block ends the two writers before the file is used. The skin writer adds its
            // objects to the resources writer, which then writes them all to the path; either step
            // explains a failure in `error`.
            BuiltinResourcesWriter resources;
            GUIDefaultSkinWriter skin;
            std::string error;
            ASSERT_TRUE(skin.AddTo(resources, error)) << error;
            ASSERT_TRUE(resources.Write(path, error)) << error;
        }
        // Another test of the same process may have made the file system and the persistent
        // manager already, so each is created only when absent.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        PersistentManager* persistent = GetPersistentManagerPtr();
        if (persistent == nullptr)
            persistent = CreatePathNamePersistentManager();
        // Sends requests for the built-in library path to the temporary file. SetUp registers the
        // resources after this, so the redirection is in place when they are looked up.
        persistent->SetPathRemap("library/nuvra default resources", path.c_str());
    }

    // The tests take an ID of 0 to mean that the file has no such resource.
    static int32_t ResourceID(int32_t classID, const char* name)
    {
        return GetBuiltinResourceManager().GetResourceInstanceID(classID, name);
    }
};
} // namespace

TEST_F(GUIDefaultSkinTest, TheBuiltInSkinLoadsWithTheFilesOwnImages)
{
    // Captures from before the first load, so that a message logged while the skin or an image
    // loads fails the test at its end.
    LogCapture log;
    Nuvra::MonoBehaviour* behaviour = GetGUIDefaultSkin();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetInstanceID(), ResourceID(Nuvra::MonoBehaviour::kClassID, kGUIDefaultSkinName));
    GUISkin* skin = NuvraEngine::GUIUtility::GetDefaultSkin();
    ASSERT_NE(skin, nullptr);
    // The scripting skin and the native behaviour are two objects for one resource; the shared
    // instance ID ties them together.
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(skin), behaviour->GetInstanceID());
    EXPECT_EQ(NuvraEngine::GUIUtility::GetDefaultSkin(), skin) << "looked up once and kept";

    // One background to check: the style's slot in the skin, the index into its states, and the
    // image expected there. The table shows the order of the states: button hover is 1 and button
    // on hover is 5, four further on. The text field's "on" image is in state 3.
    struct Use
    {
        int32_t slot;
        int32_t state;
        const char* image;
    };
    const Use uses[] = {
        {GUISkin::kBox, 0, "GameSkin/box.png"},
        {GUISkin::kButton, 0, "GameSkin/button.png"},
        {GUISkin::kButton, 1, "GameSkin/button hover.png"},
        {GUISkin::kButton, 5, "GameSkin/button on hover.png"},
        {GUISkin::kToggle, 6, "GameSkin/toggle on active.png"},
        {GUISkin::kHorizontalSliderThumb, 1, "GameSkin/slidert humb hover.png"},
        {GUISkin::kVerticalScrollbar, 0, "GameSkin/vertical scrollbar.png"},
        {GUISkin::kWindow, 4, "GameSkin/window on.png"},
        {GUISkin::kTextField, 3, "GameSkin/textfield on.png"},
    };
    for (const Use& use : uses)
    {
        const int32_t expected = ResourceID(Nuvra::Texture2D::kClassID, use.image);
        // A style without a background stores 0 as well, so without this check a missing image
        // would match an empty background.
        ASSERT_NE(expected, 0) << use.image;
        EXPECT_EQ(StyleRecord(skin->GetBuiltinStyle(use.slot)).states[use.state].background, expected) << use.image;
    }
    EXPECT_EQ(StyleRecord(skin->get_label()).states[0].background, 0) << "labels have no background";
    EXPECT_EQ(StyleRecord(skin->GetBuiltinStyle(GUISkin::kHorizontalSlider)).fixedHeight, 12.0f);
    // The upper-case name finds the same style, so the lookup by name ignores case.
    EXPECT_EQ(skin->TryStyleByName(System::String::NewUtf8("BUTTON")), skin->get_button());

    for (int32_t i = 0; i < GUIDefaultSkinWriter::kImageCount; ++i)
    {
        const char* name = GUIDefaultSkinWriter::ImageName(i);
        // The cast gives null both for a missing resource and for one of another class, so the
        // check below covers the two cases.
        auto* image = dynamic_cast<Nuvra::Texture2D*>(
            GetBuiltinResourceManager().GetResource(Nuvra::Texture2D::kClassID, name));
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->GetDataWidth(), 16) << name;
    }
    for (const CapturedMessage& message : log.Messages())
        ADD_FAILURE() << message.text;
}

TEST_F(GUIDefaultSkinTest, APassStartsOnTheDefaultSkinAndANullOrDestroyedSkinKeepsIt)
{
    GUISkin* defaultSkin = NuvraEngine::GUIUtility::GetDefaultSkin();
    ASSERT_NE(defaultSkin, nullptr);
    auto* script = Add<GUISkinWatcherScript>(NewObject("watcher"));
    // m_Replacement is still null here, so this pass covers the null skin.
    Repaint();
    EXPECT_EQ(script->m_Seen, defaultSkin);
    EXPECT_EQ(script->m_AfterSet, defaultSkin) << "a null skin is the default one";

    GUISkin* gone = NewSkin();
    ASSERT_NE(gone, nullptr);
    // The native skin is gone but the scripting pointer stays non-null, so a plain null check in
    // set_skin would not be enough to fall back.
    NuvraEngine::Object::DestroyImmediate(gone);
    script->m_Replacement = gone;
    Repaint();
    EXPECT_EQ(script->m_AfterSet, defaultSkin) << "a destroyed skin falls back to the default one";
}
