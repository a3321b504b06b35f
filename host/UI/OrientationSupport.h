// Orientation arithmetic shared by the views and the launch screen: interface orientations 1
// portrait, 2 portrait upside down, 3 landscape (home button right), 4 landscape (home button left).
#pragma once

#include "platform/ios/UIView.h"

CGAffineTransform TransformForOrientation(int orientation);
CGAffineTransform TransformBetweenOrientations(int from, int to);
// The orientation after rotating `current` by the transform's angle (0, 90, -90, 180 or -180
// degrees); `current` outside 1-4 prints "rotation unhandled: <angle>\n" and is answered as is.
int OrientationAfterTransform(int current, const CGAffineTransform& transform);
// Values above 4 become 1.
int ClampInterfaceOrientation(int orientation);
// Installs the rotation implementations on a controller (its class's init calls it for every
// instance): on system 8.0 or later with a transition implementation given, that one only for
// `viewWillTransitionToSize:withTransitionCoordinator:`; otherwise the other two for
// `willRotateToInterfaceOrientation:duration:` and `didRotateFromInterfaceOrientation:`.
void InstallRotationHandlers(UIViewController& controller, UIViewController::WillRotateMethod willRotate,
                             UIViewController::DidRotateMethod didRotate,
                             UIViewController::WillTransitionMethod willTransition);
// Asks the view controllers to rotate to the device orientation (after the screen manager's
// auto-rotation mask changed).
void AttemptRotationToDeviceOrientation();
