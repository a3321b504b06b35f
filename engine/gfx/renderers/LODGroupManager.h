// `LODGroupManager`: the compact culling records of the registered LOD groups and, per culling
// camera, the selected LOD mask and fade of every group (one `LODFadeRecord` per camera, slots in
// step with the records). Record 0 is reserved: never computed, its mask and fade stay 0, so a
// renderer bound to it (a disabled group) is never drawn.
//
// A record holds everything the selection needs: the world reference point and size, the
// distance at which each LOD ends (worldSize / screenRelativeHeight) and a fade code per LOD:
//   0                     no fade;
//   positive w            cross-fade over the last w distance units of the LOD;
//   -0.0 (0x80000000)     continuous fade across the LOD;
//   bits 0x80000001       animated cross-fade (the first animated LOD);
//   bits 0x80000003       animated cross-fade that may also fade in from the finer LOD.
// A selected mask has bit i for LOD i; beyond the last LOD a group of fewer than 8 LODs selects
// the culled bit 1 << lodCount, which no renderer carries.
//
// One global manager (LOD data array 0) exists between the runtime statics' creation and
// destruction; the terrain may create more, each taking the next data-array identifier. Main
// thread only; culling jobs only read the selected masks and fades handed out per camera.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>

class LODFadeRecord;
class LODGroup;
struct LODDataArray;
namespace Nuvra
{
class Camera;
}

enum
{
    kMaximumLODLevels = 8,
};

struct LODGroupRecord
{
    Vector3f worldReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    float worldSize = 0.0f;
    float maxDistanceSq = 0.0f;
    uint32_t lodCount = 0;
    float distance[kMaximumLODLevels] = {};
    float fadeCode[kMaximumLODLevels] = {};
    LODGroup* group = nullptr;
    int32_t forcedMask = 0;
};

// What the selection of one camera depends on besides the records.
struct LODCameraParameters
{
    bool orthographic = false;
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
};

// The selection of one record: the mask and fade of its slot are read (animated fades continue
// from them) and rewritten. `step` = deltaTime / crossFadeDuration; `first` = the first LOD level
// that may be selected, `bit` = 1 << first; `scale` = h squared (perspective) or h (orthographic),
// h = 2 x half the view height / lodBias.
void SelectLODPerspective(const LODGroupRecord& record, const Vector3f& cameraPosition, int first, uint8_t bit,
                          float scale, float step, uint8_t& mask, float& fade);
void SelectLODOrthographic(const LODGroupRecord& record, int first, uint8_t bit, float h, float step, uint8_t& mask,
                           float& fade);
// The fade a renderer with LOD bits `rendererMask` of group `groupIndex` draws with: 0 for no
// fading, a positive cross-fade weight, or a negated continuous-fade percentage.
float GetLODFade(int groupIndex, uint32_t rendererMask, const uint8_t* masks, const float* fades);

class LODGroupManager
{
public:
    // Takes the next identifier of the LOD data-array pool (the first manager gets 0).
    LODGroupManager();
    // Frees every camera state and returns the identifier.
    ~LODGroupManager();
    LODGroupManager(const LODGroupManager&) = delete;
    LODGroupManager& operator=(const LODGroupManager&) = delete;

    // Appends a record for the group (see the fill rules in the source) and a 0 mask and fade to
    // every camera state; the new record's index.
    int AddGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void UpdateGroup(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    // Only the reference point changes.
    void UpdateGroupPoint(int index, const Vector3f& worldReferencePoint);
    // The last record takes the index (its group and the nodes of its renderers are told).
    void RemoveGroup(int index);
    void Reserve(int count);
    // Every record but the reserved one is dropped, in every camera state too.
    void Clear();

    // The camera's selected masks and fades (computed at most once a millisecond, and always on
    // the camera's first call, which creates its state), one entry per record.
    void GetCameraLODData(const Nuvra::Camera* camera, const LODCameraParameters& parameters, float deltaTime,
                          LODDataArray& out);
    // Drops the camera states idle for more than the cross-fade duration.
    void ExpireCameras();
    void RemoveCamera(const Nuvra::Camera* camera);

    int GetArrayIndex() const { return m_ArrayIndex; }
    int GetRecordCount() const { return int(m_Records.size()); }
    LODGroupRecord& GetRecord(int index) { return m_Records[size_t(index)]; }
    int GetCameraCount() const { return int(m_Cameras.size()); }
    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }
    float GetCrossFadeDuration() const { return m_CrossFadeDuration; }
    void SetCrossFadeDuration(float seconds) { m_CrossFadeDuration = seconds; }

private:
    void FillRecord(LODGroupRecord& record, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void ComputeSelection(LODFadeRecord& state, const LODCameraParameters& parameters, float deltaTime);

    int32_t m_ArrayIndex;
    DynamicArray<LODGroupRecord> m_Records;
    float m_LODBias;
    int32_t m_MaximumLODLevel;
    float m_CrossFadeDuration;
    DynamicArray<LODFadeRecord*> m_Cameras;
};

// The global manager; null outside the runtime statics' lifetime.
LODGroupManager* GetLODGroupManagerPtr();
// Sizes `out` to the number of data-array identifiers handed out, nulls every entry and fills the
// global manager's entry 0 for the camera (then expires its idle cameras); unless `skipTerrain`,
// the terrain module then fills the tables of its trees' managers.
void GetLODDataArrays(const Nuvra::Camera* camera, const LODCameraParameters& parameters, float deltaTime,
                      DynamicArray<LODDataArray>& out, bool skipTerrain);
// Forgets the camera in every manager; called when a camera is destroyed.
void RemoveCameraFromLODGroupManagers(const Nuvra::Camera* camera);
