// Memory labels: every engine allocation names one. Labels 0 to 114 are built in; 115 and above
// are custom labels served by the memory manager's custom slots. The identifiers are plain
// signed 32-bit values; `gMemLabelIdentifiers` holds the process-wide identifier constants that
// `SetupMemoryLabelIdentifiers` fills once, before the memory manager is constructed.
#pragma once

#include <cstdint>

using MemLabel = int32_t;

enum : MemLabel {
    kMemDefault = 0,
    kMemPermanent = 1,
    kMemNewDelete = 2,
    kMemMallocFree = 3,
    kMemThread = 4,
    kMemPVS = 5,
    kMemManager = 6,
    kMemDynamicGeometry = 7,
    kMemVertexData = 8,
    kMemImmediateGeometry = 9,
    kMemGeometry = 10,
    kMemBatchedGeometry = 11,
    kMemParticles = 12,
    kMemTexture = 13,
    kMemShader = 14,
    kMemTextureCache = 15,
    kMemGfxDevice = 16,
    kMemGfxThread = 17,
    kMemAnimation = 18,
    kMemAudio = 19,
    kMemAudioData = 20,
    kMemAudioProcessing = 21,
    kMemAudioTemp = 22,
    kMemFMOD = 23,
    kMemFMODStream = 24,
    kMemFMODSample = 25,
    kMemFMODExtraDSP = 26,
    kMemFont = 27,
    kMemPhysics = 28,
    kMemPhysics2D = 29,
    kMemSerialization = 30,
    kMemInput = 31,
    kMemIO = 32,
    kMemIO2 = 33,
    kMemThreadStack = 34,
    kMemJobScheduler = 35,
    kMemTextAsset = 36,
    kMemGarbageCollector = 37,
    kMemGLib = 38,
    kMemGLibImage = 39,
    kMemMono = 40,
    kMemMonoCode = 41,
    kMemScriptingNativeRuntime = 42,
    kMemBaseObject = 43,
    kMemResource = 44,
    kMemRenderer = 45,
    kMemTransform = 46,
    kMemFile = 47,
    kMemNetwork = 48,
    kMemWebCam = 49,
    kMemProfiler = 50,
    kMemMemoryProfiler = 51,
    kMemMemoryProfilerString = 52,
    kMemCulling = 53,
    kMemSkinning = 54,
    kMemTerrain = 55,
    kMemTerrainPhysics = 56,
    kMemShadow = 57,
    kMemSTL = 58,
    kMemString = 59,
    kMemStaticString = 60,
    kMemDynamicArray = 61,
    kMemUTF16String = 62,
    kMemUtility = 63,
    kMemCurl = 64,
    kMemPoolAlloc = 65,
    kMemAI = 66,
    kMemAssetServerCache = 67,
    kMemTypeTree = 68,
    kMemScriptManager = 69,
    kMemSubstance = 70,
    kMemSprites = 71,
    kMemGI = 72,
    kMemReserved73 = 73,
    kMemClusterRenderer = 74,
    kMemClusterInput = 75,
    kMemDirector = 76,
    kMemGPUMemory = 77,
    kMemCloudService = 78,
    kMemWebRequest = 79,
    kMemVR = 80,
    kMemSceneManager = 81,
    kMemEditorGui = 82,
    kMemEditorUtility = 83,
    kMemVersionControl = 84,
    kMemUndoBuffer = 85,
    kMemUndo = 86,
    kMemAssetDatabase = 87,
    kMemStreamingManager = 88,
    kMemPreviewImage = 89,
    kMemAssetImporter = 90,
    kMemFBXImporter = 91,
    kMemEditorGi = 92,
    kMemYaml = 93,
    kMemReserved94 = 94,
    kMemCADImporter = 95,
    kMemNuvraConnect = 96,
    kMemTempAlloc = 97,
    kMemWebViewCallback = 98,
    kMemTempJobAlloc = 99,
    kMemTempOverflow = 100,
    kMemPS3VideoMemory = 101,
    kMemPS3RingBuffers = 102,
    kMemPS3RSXBuffers = 103,
    kMemPS3DelayedRelease = 104,
    kMemPSP2GXMBuffers = 105,
    kMemPSP2GXMVertexData = 106,
    kMemPS4ShaderUcode = 107,
    kMemWinRTTLS = 108,
    kMemXboxOneGpuMemory = 109,
    kMemGIS = 110,
    kMemWiiUMP4 = 111,
    kMemCafeOSDynLoad = 112,
    kMemInvalidAlloc = 113,
    kMemSketchUp = 114,
    kMemLabelBuiltinCount = 115,
    kMemFirstCustomLabel = 115,
};

// The number of custom-allocator slots: custom labels 115 to 115 + 511.
constexpr int kMemCustomSlotCount = 512;

extern int32_t gMemLabelIdentifiers[kMemLabelBuiltinCount];

// Sets identifier constant k to k for the 115 built-in labels. Called exactly once, by
// `GetMemoryManager`, before the manager is constructed.
void SetupMemoryLabelIdentifiers();

// The name the out-of-memory report prints: the built-in name, "Custom" for every custom label.
const char* GetMemLabelName(MemLabel label);

// Whether a label is one of the three temporary labels (97, 99, 100).
inline bool IsTempMemLabel(MemLabel label)
{
    return label == kMemTempAlloc || label == kMemTempJobAlloc || label == kMemTempOverflow;
}
