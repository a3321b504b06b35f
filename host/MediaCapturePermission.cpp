#include "host/MediaCapturePermission.h"

#include "platform/ios/AVFoundation.h"

int GetMediaCapturePermission(int kind)
{
    if (kind != 1 && kind != 2)
        return 2;
    if (!AVCaptureDevice::answersAuthorizationStatus())
        return 1;
    switch (AVCaptureDevice::authorizationStatusForMediaType(kind == 1 ? AVMediaTypeVideo : AVMediaTypeAudio))
    {
    case AVCaptureDevice::kNotDetermined: return 0;
    case AVCaptureDevice::kAuthorized: return 1;
    default: return 2;
    }
}
