/*
 * Feeds accelerometer samples to handlers without real hardware. Each manager sits in a
 * process-wide list while it lives, and the sensor flags are shared by all managers. A delivered
 * sample becomes an operation on the subscription's queue, whose worker thread runs the handler
 * while the delivering thread waits. One mutex and one condition variable per queue cover adding,
 * running, waiting and stopping.
 */
#include "platform/ios/CoreMotion.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
std::atomic<bool> gHasAccelerometer{false};
std::atomic<bool> gHasGyro{false};
std::atomic<bool> gHasDeviceMotion{false};

std::vector<CMMotionManager*>& MotionManagers()
{
    static auto* managers = new std::vector<CMMotionManager*>();
    return *managers;
}
} // namespace

NSOperationQueue::~NSOperationQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    // Operations still queued run before the join returns, because Work leaves only once the deque
    // is empty.
    if (m_Worker.joinable())
        m_Worker.join();
}

void NSOperationQueue::addOperation(std::function<void()> operation)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Operations.push_back(std::move(operation));
        if (!m_Worker.joinable())
            m_Worker = std::thread([this] { Work(); });
    }
    m_Changed.notify_all();
}

void NSOperationQueue::waitUntilAllOperationsAreFinished()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Work pops an operation before running it, so an empty deque alone does not mean the last one
    // has finished. An operation must not wait on its own queue, as m_Running counts it too.
    m_Changed.wait(lock, [this] { return m_Operations.empty() && m_Running == 0; });
}

void NSOperationQueue::Work()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Stopping || !m_Operations.empty(); });
        if (m_Operations.empty())
            return;
        std::function<void()> operation = std::move(m_Operations.front());
        m_Operations.pop_front();
        ++m_Running;
        // Unlocked while the operation runs, so that it can add further operations to this queue.
        lock.unlock();
        operation();
        lock.lock();
        --m_Running;
        m_Changed.notify_all();
    }
}

CMMotionManager::CMMotionManager()
{
    MotionManagers().push_back(this);
}

CMMotionManager::~CMMotionManager()
{
    std::vector<CMMotionManager*>& managers = MotionManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

bool CMMotionManager::isAccelerometerAvailable() const
{
    return gHasAccelerometer;
}

bool CMMotionManager::isGyroAvailable() const
{
    return gHasGyro;
}

bool CMMotionManager::isDeviceMotionAvailable() const
{
    return gHasDeviceMotion;
}

void CMMotionManager::startAccelerometerUpdatesToQueue(NSOperationQueue* queue, AccelerometerHandler handler)
{
    if (queue != nullptr && isAccelerometerAvailable())
    {
        m_Accelerometer = std::move(handler);
        m_AccelerometerQueue = queue;
    }
}

void CMMotionManager::stopAccelerometerUpdates()
{
    // Queued operations hold their own copies of the handler, so clearing the member would not
    // stop them; the wait lets them finish first.
    if (m_AccelerometerQueue != nullptr)
        m_AccelerometerQueue->waitUntilAllOperationsAreFinished();
    m_Accelerometer = nullptr;
    m_AccelerometerQueue = nullptr;
}

// Clearing a flag only blocks new starts; a subscription already running still gets its samples.
void CMMotionManager::setSensorsAvailable(bool accelerometer, bool gyro, bool deviceMotion)
{
    gHasAccelerometer = accelerometer;
    gHasGyro = gyro;
    gHasDeviceMotion = deviceMotion;
}

void CMMotionManager::deliverAccelerometerSample(const CMAccelerometerData& data) const
{
    if (!m_Accelerometer || m_AccelerometerQueue == nullptr)
        return;
    const AccelerometerHandler handler = m_Accelerometer;
    m_AccelerometerQueue->addOperation([handler, data] { handler(data); });
    m_AccelerometerQueue->waitUntilAllOperationsAreFinished();
}

void CMMotionManager::deliverToRunningManagers(const CMAccelerometerData& data)
{
    // Loops over a copy, so a manager constructed by a handler cannot invalidate the iteration.
    for (CMMotionManager* manager : std::vector<CMMotionManager*>(MotionManagers()))
        manager->deliverAccelerometerSample(data);
}
