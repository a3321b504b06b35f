// The device and its screens, as the player's device file describes them (a property list):
// "hw.machine" (default "iPhone8,1"), "systemName" ("iPhone OS"), "systemVersion" ("9.1"),
// "name" ("iPhone"), "idiom" (0 phone, 1 pad), "screens": an array of dictionaries with
// "width", "height" (points) and "scale" (default one 320x480 screen at scale 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CGSize
{
    double width = 0;
    double height = 0;
};

struct CGRect
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class UIScreen
{
public:
    UIScreen(CGSize points, double scale) : m_Points(points), m_Scale(scale) {}
    CGRect bounds() const { return {0, 0, m_Points.width, m_Points.height}; }
    double scale() const { return m_Scale; }
    // The screen's scale as its host tells it (a desktop window's drawable over its points).
    void setScale(double scale) { m_Scale = scale; }
    // The screen's size in points as its host tells it (a desktop window's view after a resize).
    void setSize(CGSize points) { m_Points = points; }
    // Pixels: the bounds times the scale.
    CGSize nativeSize() const { return {m_Points.width * m_Scale, m_Points.height * m_Scale}; }

    static UIScreen& mainScreen();
    // Every connected screen, the main one first.
    static const std::vector<UIScreen*>& screens();
    // A further screen appears (posts "UIScreenDidConnectNotification" with it; false, and
    // nothing posted, when kMaxScreens are connected already) or the last further one goes
    // ("UIScreenDidDisconnectNotification"; false when only the main is left).
    static bool connectScreen(CGSize points, double scale);
    static bool disconnectScreen();
    // The most screens a device drives at once, the main one included (the built-in display and
    // a few external ones). Each connection hands the whole list to the engine, so the bound
    // also keeps a long run of scripted connections linear.
    static constexpr size_t kMaxScreens = 8;

private:
    CGSize m_Points;
    double m_Scale;
};

class UIDevice
{
public:
    static UIDevice& currentDevice();
    // Replaces the facts with the file's; the defaults stand for every absent or ill-typed key.
    // A file that cannot be read as a dictionary leaves the defaults and answers false, its
    // reason in `error` (or, without one, as one line on standard error).
    static bool loadDeviceFile(const std::string& path, std::string* error = nullptr);
    // Back to the defaults (tests).
    static void resetToDefaults();
    // The defaults with one main screen of the given points and scale in place of the 320x480
    // one (a device file read afterwards replaces it again).
    static void useMainScreen(CGSize points, double scale);
    // The game session's device: one landscape screen of 1136 x 640 points at scale 1.
    static constexpr CGSize kSessionScreen{1136, 640};

    const std::string& machine() const { return m_Machine; } // the "hw.machine" value
    const std::string& systemName() const { return m_SystemName; }
    const std::string& systemVersion() const { return m_SystemVersion; }
    const std::string& name() const { return m_Name; }
    std::string model() const { return m_Idiom == 1 ? "iPad" : "iPhone"; }
    int userInterfaceIdiom() const { return m_Idiom; }

    bool isGeneratingDeviceOrientationNotifications() const { return m_Orientation; }
    void beginGeneratingDeviceOrientationNotifications() { m_Orientation = true; }
    void endGeneratingDeviceOrientationNotifications() { m_Orientation = false; }

    // The vendor identifier: a UUID kept in "<folder>/identifierForVendor" (made on first use);
    // without a folder one per process.
    static void setIdentifierFolder(const std::string& folder);
    std::string identifierForVendor();

private:
    std::string m_Machine = "iPhone8,1";
    std::string m_SystemName = "iPhone OS";
    std::string m_SystemVersion = "9.1";
    std::string m_Name = "iPhone";
    int m_Idiom = 0;
    bool m_Orientation = false;
    std::string m_Identifier;
};
