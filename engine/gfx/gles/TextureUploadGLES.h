// Texture storage, uploads with format fallbacks and decompression, and the GL format
// derivations of internal formats, for the OpenGL ES device. Upload data comes from asset files:
// an upload is checked against the bytes its levels need before anything is sent.
#pragma once

#include <cstdint>

class GLDispatchGLES;

uint32_t GetBaseFormatGLES(uint32_t internalFormat);
uint32_t GetTypeForInternalFormatGLES(uint32_t internalFormat);
uint32_t GetUploadInternalFormatGLES(uint32_t internalFormat);
int GetMinMipSizeGLES(int dimension, uint32_t glFormat);
int GetUploadTextureFormatGLES(int format);
bool CanUseImmutableStorageGLES(uint32_t internalFormat);
// Prints the warning for a compressed format the device cannot sample and answers true.
bool NeedsDecompressionGLES(int format);
void AllocateTextureStorageGLES(GLDispatchGLES& dispatch, int dimension, uint32_t glFormat, int width, int height,
                                int depth, bool mipmapped, int samples);
int AllocateImmutableStorageGLES(GLDispatchGLES& dispatch, int dimension, uint32_t glFormat, int width, int height,
                                 int depth, int levelCount);
void ConvertImagesGLES(int sourceFormat, int destFormat, int width, int height, int slices, const uint8_t* source,
                       uint8_t* destination);

// The bytes an upload of the levels needs: per level the image size times the depth, for a
// cube the face stride times 6 (the face stride must hold the levels). -1 when the size, the
// level count or the format cannot be uploaded.
int64_t GetUploadByteSizeGLES(int dimension, int format, int width, int height, int depth, int levelCount,
                              int64_t faceStride);
// Whether `dataSize` bytes hold the upload and the size is within 1..maxTextureSize; reports the
// refusal with an error.
bool CheckUploadSizeGLES(int dimension, int format, int width, int height, int depth, int levelCount,
                         int64_t faceStride, int64_t dataSize);
// Uploads the levels (one face for 2D and 3D, six for cubes at `faceStride` apart) into the
// texture bound on unit 0; the bytes sent (after conversion).
int64_t UploadTextureGLES(GLDispatchGLES& dispatch, uint32_t glName, int dimension, int format, const uint8_t* data,
                          int64_t faceStride, int width, int height, int depth, int levelCount, int colorSpace);
void UploadTextureSubImageGLES(GLDispatchGLES& dispatch, uint32_t glName, int format, const uint8_t* data, int level,
                               int x, int y, int width, int height, int colorSpace);
