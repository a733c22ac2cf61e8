#pragma once
// Resume from sleep. logind announces PrepareForSleep(true) before the machine sleeps and
// PrepareForSleep(false) after it wakes; the second one becomes resumed(), which the main window
// hands to the device manager (a USB device must be opened again after a sleep).
// Without a system bus (containers, some sessions) the watcher stays silent and logs that once.

#include <QObject>

class ResumeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ResumeWatcher(QObject* parent = nullptr);
    ~ResumeWatcher() override;

    // True when the watcher listens to logind's signal on the system bus.
    bool IsWatching() const { return m_watching; }

signals:
    void resumed();

public slots:
    // The handler of logind's PrepareForSleep(bool start).
    void OnPrepareForSleep(bool start);

private:
    bool m_watching = false;
};
