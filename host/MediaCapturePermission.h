// The media-capture permission the engine asks for: kind 1 video, 2 audio (any other kind counts
// as denied). When the capture device class does not answer the authorisation status, access
// counts as authorised. Result: 0 not determined, 1 authorised, 2 denied or restricted.
#pragma once

int GetMediaCapturePermission(int kind);
