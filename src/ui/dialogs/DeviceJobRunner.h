#pragma once
// One way to run a device operation, for the main window and every dialog: a job is a callable on
// the link facade that returns a result value; the runner runs it where the link wants it and hands
// the result to the caller on the UI thread.
//
//   jobs.Run(dialog, [slot](LinkFacade& link) { return link.RecallMode(slot); },   // the job
//       [this](LinkResult result) { ShowRecalled(result); });                      // UI thread
//
// Where the job runs:
// - USB (and whenever there is no wireless link): on the UI thread, at once, as the box expects —
//   the UI waits for the reply. Run returns after the completion has run. No loading window: the
//   UI thread is busy and could not draw it (a whole USB read takes a fraction of a second).
// - USB with DeviceJobOptions::backgroundOnUsb: on a worker thread, like Wi-Fi below. For a window
//   whose requests may keep the box busy for seconds (the network dialog's scan) and that shows
//   its own loading panel meanwhile; the request channel serialises the job's exchanges with the
//   parameter sender's.
// - Wi-Fi: on a wireless worker (CWirelessWorkThread::StartJob); Run returns at once. While the
//   job runs the runner shows the modal loading window (unless the options say not to; a window
//   that has its own inline loading panel turns it off) and closes it before the completion runs.
//
// The completion runs on the UI thread, only while the context object still exists. When the
// context is destroyed while a job runs on a worker, the job is cancelled: its exchange in
// progress — and only its own, never the parameter sender's — is cancelled, any later one is
// refused at once (LinkChannel::Cancel), and the worker is joined; nothing is delivered.
// Destroying the runner cancels the same way.
//
// One job at a time: a job asked for while another runs is refused (Run returns false and nothing
// runs) — the worker serialises the link anyway, and the modal loading window keeps the user from
// asking twice.

#include "common/Link/LinkFacade.h"
#include "ui/shell/ParamWatch.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class CDlgLoadingWnd;
class CWirelessWorkThread;
class QWidget;

struct DeviceJobOptions
{
    // Wi-Fi: the modal loading window while the job runs.
    bool showLoading = true;
    // Its text; empty: the window's default ("Connecting,Please wait").
    QString loadingText;
    // The window it sits over; null: the context when that is a widget, else the runner's default
    // owner (SetLoadingOwner).
    QWidget* loadingOwner = nullptr;
    // USB: run the job on a worker thread too, and return from Run at once (see above).
    bool backgroundOnUsb = false;
};

class DeviceJobRunner : public QObject
{
    Q_OBJECT
public:
    // `facade` must outlive the runner. Jobs run on a worker whenever the facade's open link is the
    // wireless one.
    explicit DeviceJobRunner(LinkFacade& facade, QObject* parent = nullptr);
    ~DeviceJobRunner() override;
    Q_DISABLE_COPY_MOVE(DeviceJobRunner)

    // Where the loading window sits when a job names no owner and its context is no widget (the
    // main window; forgotten when that window goes).
    void SetLoadingOwner(QWidget* window);

    // Runs `work(LinkFacade&)` and hands its result to `done` on the UI thread while `context`
    // exists (null: the runner is the context). False when refused (another job runs) or when the
    // worker cannot start; then neither callable runs.
    template<typename Work, typename Done>
    bool Run(QObject* context, Work work, Done done, DeviceJobOptions options = {});

    // A job runs (on the worker, or on the UI thread inside Run).
    bool IsBusy() const { return m_busy; }
    // A job runs on a worker thread (Wi-Fi, or USB in the background).
    bool IsOnWorker() const { return m_worker != nullptr; }
    // Ends a job on a worker at once: its request is cancelled, the worker joined, its loading
    // window closed; nothing is delivered. Nothing when no job runs on a worker.
    void Cancel();

signals:
    // A job has ended: after its completion ran, or without one (context gone, cancelled).
    void jobEnded();

private:
    bool Start(QObject* context, std::function<void(LinkFacade&)> work, std::function<void()> deliver,
        const DeviceJobOptions& options);
    bool RunHere(
        QObject* context, const std::function<void(LinkFacade&)>& work, const std::function<void()>& deliver);
    bool RunOnWorker(QObject* context, std::function<void(LinkFacade&)> work, std::function<void()> deliver,
        const DeviceJobOptions& options);
    void OpenLoadingFor(QObject* context, const DeviceJobOptions& options);
    // The worker's job has returned (UI thread).
    void Finish(quint64 job);
    // Forgets the job on the worker; the worker must have ended.
    void Clear();
    void CancelJob(bool announce);

    LinkFacade& m_facade;
    QPointer<QWidget> m_loadingOwner;
    bool m_busy = false;
    std::unique_ptr<CWirelessWorkThread> m_worker;
    std::optional<ParamWatchHold> m_hold; // while a job on the worker may write the model
    quint64 m_running = 0; // the job on the worker, 0 for none
    quint64 m_lastJob = 0;
    QPointer<QObject> m_context;
    QMetaObject::Connection m_contextGone;
    std::function<void()> m_deliver;
    QPointer<CDlgLoadingWnd> m_loading; // the loading window this runner opened
};

template<typename Work, typename Done>
bool DeviceJobRunner::Run(QObject* context, Work work, Done done, DeviceJobOptions options)
{
    using Result = std::decay_t<std::invoke_result_t<Work&, LinkFacade&>>;
    // Written by the job (worker or UI thread), read by the completion on the UI thread after the
    // worker has been joined or the queued hand-over has passed.
    auto result = std::make_shared<std::optional<Result>>();
    return Start(
        context,
        [result, work = std::move(work)](LinkFacade& facade) mutable { result->emplace(work(facade)); },
        [result, done = std::move(done)]() mutable {
            if (result->has_value())
                done(std::move(**result));
        },
        options);
}
