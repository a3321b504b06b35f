/*
 * Turns orientation numbers into rotations and back, so that callers can add a turn to an
 * orientation or undo one. It also picks which rotation callbacks a controller receives.
 */
#include "host/UI/OrientationSupport.h"

#include "host/NuvraAppController.h"
#include "platform/ios/Foundation.h"

#include <cmath>
#include <cstdio>

CGAffineTransform TransformForOrientation(int orientation)
{
    switch (orientation)
    {
    case 2: return CGAffineTransform::rotation(M_PI);
    case 3: return CGAffineTransform::rotation(M_PI_2);
    case 4: return CGAffineTransform::rotation(-M_PI_2);
    // Orientation 1 is the unrotated reference; 0 and other values outside the cases get the
    // identity too.
    default: return CGAffineTransform();
    }
}

CGAffineTransform TransformBetweenOrientations(int from, int to)
{
    // Undoes the first rotation, then applies the second: from 4 to 3 is 90 + 90 = 180 degrees.
    return TransformForOrientation(from).inverted().concat(TransformForOrientation(to));
}

int OrientationAfterTransform(int current, const CGAffineTransform& transform)
{
    // Rounding to whole degrees absorbs floating-point error, so the exact comparisons below work.
    const int angle = static_cast<int>(std::lround(std::atan2(transform.b, transform.a) * 57.29577951308232));
    if (angle == 0)
        return current;
    if (angle != 90 && angle != -90 && angle != 180 && angle != -180)
        NSAssertionHandler::handleFailureInMethod(
            "OrientationAfterTransform", __FILE__, __LINE__,
            "rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180");
    if (current < 1 || current > 4)
    {
        std::printf("rotation unhandled: %d\n", angle);
        return current;
    }
    // Indexed by current - 1: orientation 3 turned by 90 reads kAfter90[2], which is 2.
    static const int kAfter90[] = {3, 4, 2, 1};
    static const int kAfterMinus90[] = {4, 3, 1, 2};
    static const int kAfter180[] = {2, 1, 4, 3};
    const int* table = angle == 90 ? kAfter90 : angle == -90 ? kAfterMinus90 : kAfter180;
    return table[current - 1];
}

int ClampInterfaceOrientation(int orientation)
{
    // Zero passes through, which NuvraView::willRotateToOrientation relies on to detect a missing
    // previous orientation.
    return orientation > 4 ? 1 : orientation;
}

void InstallRotationHandlers(UIViewController& controller, UIViewController::WillRotateMethod willRotate,
                             UIViewController::DidRotateMethod didRotate,
                             UIViewController::WillTransitionMethod willTransition)
{
    if (gSystemVersion80OrLater && willTransition != nullptr)
    {
        controller.setWillTransitionMethod(willTransition);
        // Leaves the older pair unset, so one turn is not handled twice.
        return;
    }
    controller.setWillRotateMethod(willRotate);
    controller.setDidRotateMethod(didRotate);
}

void AttemptRotationToDeviceOrientation()
{
    UIViewController::attemptRotationToDeviceOrientation();
}
