/*
 * Gathers the managed classes that field serialization compares against into one table and
 * publishes it through an atomic pointer. InstallScriptFieldClassTable builds the table from the
 * common classes, adds the script assembly images and hands it to SetScriptFieldClassTable;
 * readers then fetch it with GetScriptFieldClassTable. The table must be complete before it is
 * published, as readers take no lock.
 */
#include "engine/scripting/fields/ScriptFieldClassTable.h"

#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"

#include <algorithm>
#include <atomic>

namespace
{
// Holds only the address and does not own the table. Null means that nothing is installed.
std::atomic<const ScriptFieldClassTable*> gInstalledTable{nullptr};

// The script the installed script manager maps to the class (main thread only).
int32_t ScriptInstanceIDFromScriptManager(ScriptingClassPtr klass)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    Nuvra::MonoScript* script = manager == nullptr ? nullptr : manager->FindScriptByClass(klass);
    return script == nullptr ? 0 : script->GetInstanceID();
}
} // namespace

bool ScriptFieldClassTable::IsAssemblyImage(ScriptingImagePtr image) const
{
    return image != nullptr && std::find(assemblyImages.begin(), assemblyImages.end(), image) != assemblyImages.end();
}

// The assembly images stay empty here, and until they are set IsAssemblyImage is false for each
// image, so no class passes as a nested serializable class.
ScriptFieldClassTable MakeScriptFieldClassTable(const CommonScriptingClasses& common)
{
    ScriptFieldClassTable table;
    table.monoBehaviour = common.classes[kCommonClass_MonoBehaviour];
    table.scriptableObject = common.classes[kCommonClass_ScriptableObject];
    table.systemObject = common.classes[kCommonClass_SystemObject];
    table.vector2 = common.classes[kCommonClass_Vector2];
    table.vector3 = common.classes[kCommonClass_Vector3];
    table.vector4 = common.classes[kCommonClass_Vector4];
    table.rect = common.classes[kCommonClass_Rect];
    table.quaternion = common.classes[kCommonClass_Quaternion];
    table.matrix4x4 = common.classes[kCommonClass_Matrix4x4];
    table.bounds = common.classes[kCommonClass_Bounds];
    table.color = common.classes[kCommonClass_Color];
    table.color32 = common.classes[kCommonClass_Color32];
    table.layerMask = common.classes[kCommonClass_LayerMask];
    table.animationCurve = common.classes[kCommonClass_AnimationCurve];
    table.gradient = common.classes[kCommonClass_Gradient];
    table.rectOffset = common.classes[kCommonClass_RectOffset];
    table.guiStyle = common.classes[kCommonClass_GUIStyle];
    table.engineObject = common.classes[kCommonClass_Object];
    table.serializeField = common.classes[kCommonClass_SerializeField];
    table.serializePrivateVariables = common.serializePrivateVariables;
    table.multicastDelegate = common.classes[kCommonClass_SystemMulticastDelegate];
    table.serializationCallbackReceiver = common.classes[kCommonClass_ISerializationCallbackReceiver];
    table.onBeforeSerialize = common.methods[kCommonMethod_ISerializationCallbackReceiver_OnBeforeSerialize];
    table.onAfterDeserialize = common.methods[kCommonMethod_ISerializationCallbackReceiver_OnAfterDeserialize];
    table.scriptInstanceIDForClass = &ScriptInstanceIDFromScriptManager;
    return table;
}

void InstallScriptFieldClassTable(const CommonScriptingClasses& common, const std::vector<ScriptingImagePtr>& assemblyImages)
{
    // Two slots, so a table being read is never refilled in place by the next installation.
    static ScriptFieldClassTable s_Tables[2];
    static int s_Next = 0;
    ScriptFieldClassTable& table = s_Tables[s_Next];
    // The slots alternate: the first call fills slot 0, the second slot 1 and the third slot 0
    // again. A pointer fetched earlier must therefore not be kept across two further
    // installations.
    s_Next ^= 1;
    table = MakeScriptFieldClassTable(common);
    table.assemblyImages = assemblyImages;
    // Publishing comes last, so a reader that sees the new pointer also sees the classes and
    // images written above.
    SetScriptFieldClassTable(&table);
}

void SetScriptFieldClassTable(const ScriptFieldClassTable* table)
{
    gInstalledTable.store(table, std::memory_order_release);
}

const ScriptFieldClassTable* GetScriptFieldClassTable()
{
    // The acquire pairs with the release in SetScriptFieldClassTable, which makes the table's
    // contents visible along with its address.
    return gInstalledTable.load(std::memory_order_acquire);
}
