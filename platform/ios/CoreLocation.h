// Core Location, headless: managers hand their delegate the locations and headings the scenario
// sends, but only while their updates run (the host never starts them). Main thread only.
#pragma once

#include <vector>

struct CLLocation
{
    double timestamp = 0; // seconds since 1970
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    double horizontalAccuracy = 0;
    double verticalAccuracy = 0;
};

struct CLHeading
{
    double magneticHeading = 0;
    double trueHeading = 0;
    double x = 0, y = 0, z = 0;
    double timestamp = 0; // seconds since 1970
};

class CLLocationManager;

class CLLocationManagerDelegate
{
public:
    virtual ~CLLocationManagerDelegate() = default;
    virtual void didUpdateLocations(CLLocationManager&, const std::vector<CLLocation>&) {}
    virtual void didUpdateHeading(CLLocationManager&, const CLHeading&) {}
    virtual bool shouldDisplayHeadingCalibration(CLLocationManager&) { return false; }
    virtual void didFailWithError(CLLocationManager&) {}
};

class CLLocationManager
{
public:
    CLLocationManager();
    ~CLLocationManager();
    CLLocationManager(const CLLocationManager&) = delete;
    CLLocationManager& operator=(const CLLocationManager&) = delete;

    CLLocationManagerDelegate* delegate = nullptr;
    void startUpdatingLocation() { m_Location = true; }
    void stopUpdatingLocation() { m_Location = false; }
    void startUpdatingHeading() { m_Heading = true; }
    void stopUpdatingHeading() { m_Heading = false; }

    // To the delegate of every manager whose updates of that kind run.
    static void deliverLocation(const CLLocation& location);
    static void deliverHeading(const CLHeading& heading);

private:
    bool m_Location = false;
    bool m_Heading = false;
};
