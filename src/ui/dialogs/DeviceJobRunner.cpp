#include "ui/dialogs/DeviceJobRunner.h"

#include "common/NetWork/WirelessWorkThread.h"
#include "model/Log.h"
#include "ui/dialogs/DlgLoadingWnd.h"

#include <QWidget>

DeviceJobRunner::DeviceJobRunner(LinkFacade& facade, QObject* parent)
    : QObject(parent)
    , m_facade(facade)
{ }

void DeviceJobRunner::SetLoadingOwner(QWidget* window)
{
    m_loadingOwner = window;
}

DeviceJobRunner::~DeviceJobRunner()
{
    // The worker is joined before this object goes, so its hand-over never reaches a dead runner.
    CancelJob(false);
}

bool DeviceJobRunner::Start(QObject* context, std::function<void(LinkFacade&)> work,
    std::function<void()> deliver, const DeviceJobOptions& options)
{
    if (m_busy) {
        VLX_LOG(vlxlog::Warn, "a device job is running: another one is refused");
        return false;
    }
    if (context == nullptr)
        context = this;
    const bool wireless = m_facade.Session().Kind() == LinkKind::Wireless;
    return wireless || options.backgroundOnUsb
        ? RunOnWorker(context, std::move(work), std::move(deliver), options)
        : RunHere(context, work, deliver);
}

bool DeviceJobRunner::RunHere(
    QObject* context, const std::function<void(LinkFacade&)>& work, const std::function<void()>& deliver)
{
    const QPointer<QObject> alive(context);
    m_busy = true;
    work(m_facade);
    m_busy = false;
    // The completion may start the next job.
    if (!alive.isNull())
        deliver();
    emit jobEnded();
    return true;
}

bool DeviceJobRunner::RunOnWorker(QObject* context, std::function<void(LinkFacade&)> work,
    std::function<void()> deliver, const DeviceJobOptions& options)
{
    // Stopping the worker cancels the job's own exchanges only: one of the parameter sender's that
    // runs meanwhile goes on.
    auto cancel = std::make_shared<ExchangeCancel>();
    LinkFacade* facade = &m_facade;
    auto worker = std::make_unique<CWirelessWorkThread>(
        m_facade.Operations(), [facade, cancel] { facade->CancelExchanges(*cancel); });
    const quint64 job = ++m_lastJob;
    CWirelessWorkThread* self = worker.get();
    const bool started = worker->StartJob([this, facade, self, cancel, work = std::move(work), job] {
        if (!self->StopRequested()) { // stopped before it began: the job is not run at all
            const ExchangeCancelScope scope(*cancel);
            work(*facade);
        }
        // The runner joins this thread before it goes, so it is there to receive the hand-over.
        QMetaObject::invokeMethod(
            this, [this, job] { Finish(job); }, Qt::QueuedConnection);
    });
    if (!started) {
        VLX_LOG(vlxlog::Warn, "the worker did not start a device job");
        return false;
    }
    m_worker = std::move(worker);
    m_hold.emplace(m_facade.Model());
    m_running = job;
    m_busy = true;
    m_context = context;
    m_deliver = std::move(deliver);
    if (context != this)
        m_contextGone = connect(context, &QObject::destroyed, this, [this] { CancelJob(true); });
    if (options.showLoading)
        OpenLoadingFor(context, options);
    return true;
}

void DeviceJobRunner::OpenLoadingFor(QObject* context, const DeviceJobOptions& options)
{
    QWidget* owner = options.loadingOwner;
    if (owner == nullptr)
        owner = qobject_cast<QWidget*>(context);
    if (owner == nullptr)
        owner = m_loadingOwner;
    m_loading = ShowLoadingDialog(owner, LoadingDialogDeps {options.loadingText});
}

void DeviceJobRunner::Finish(quint64 job)
{
    if (job != m_running)
        return; // cancelled meanwhile
    m_worker->Stop(); // the job has returned: this only joins
    const QPointer<QObject> context = m_context;
    std::function<void()> deliver = std::move(m_deliver);
    Clear();
    if (!context.isNull())
        deliver();
    emit jobEnded();
}

void DeviceJobRunner::Cancel()
{
    CancelJob(true);
}

void DeviceJobRunner::CancelJob(bool announce)
{
    if (!m_worker)
        return;
    VLX_LOG(vlxlog::Info, "a device job on a worker is cancelled");
    m_worker->Stop(); // cancels the request in progress and joins
    Clear();
    if (announce)
        emit jobEnded();
}

void DeviceJobRunner::Clear()
{
    m_worker.reset();
    m_hold.reset(); // the worker is joined: the UI may read the model again
    m_running = 0;
    m_busy = false;
    disconnect(m_contextGone);
    m_context.clear();
    m_deliver = nullptr;
    if (!m_loading.isNull())
        m_loading->done(2);
    m_loading.clear();
}
