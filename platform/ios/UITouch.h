// Touches and touch events as UIKit hands them to a view: a touch follows one finger with its
// phase (0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled), its location in the view it
// began in, and the location of its previous event. Main thread only.
#pragma once

#include "platform/ios/UIView.h"

#include <memory>
#include <vector>

class UITouch
{
public:
    int phase = 0;
    double timestamp = 0; // seconds
    int tapCount = 0;
    int type = 0; // 0 direct, 1 indirect, 2 stylus
    double force = 0;
    double maximumPossibleForce = 0;
    double majorRadius = 0;
    double majorRadiusTolerance = 0;
    std::shared_ptr<UIView> view; // the view the touch began in
    CGPoint location;             // in `view`'s coordinates
    CGPoint previousLocation;

    CGPoint locationInView(const UIView* other) const { return Convert(location, other); }
    CGPoint previousLocationInView(const UIView* other) const { return Convert(previousLocation, other); }

private:
    CGPoint Convert(CGPoint point, const UIView* other) const
    {
        return view != nullptr ? view->convertPointToView(point, other) : point;
    }
};

// `UITouchSet` (UIView.h): each touch once, in the order UIKit enumerates them.
class UIEvent
{
public:
    UITouchSet allTouches;
};
