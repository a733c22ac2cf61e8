// A bare Qt window of the main window's size: what start-up costs before the program does anything
// of its own. Prints "exposed at <seconds since the epoch>" when the window first reaches the screen,
// then quits (or stays with --stay).

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

class ExposeReporter : public QObject
{
public:
    explicit ExposeReporter(bool quit)
        : m_quit(quit)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            timespec now {};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("exposed at %lld.%06ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
            std::fflush(stdout);
            watched->removeEventFilter(this);
            if (m_quit)
                QCoreApplication::quit();
        }
        return false;
    }

private:
    bool m_quit;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    QWidget window;
    window.resize(1200, 630);
    window.setWindowTitle(QStringLiteral("bare"));
    ExposeReporter reporter(!stay);
    window.winId();
    window.windowHandle()->installEventFilter(&reporter);
    window.show();
    return app.exec();
}
