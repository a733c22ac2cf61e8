// The window's pictures for review and for the README (not a test; `make screenshots` runs it):
// every page of the main window (the mic page's "EQ" and "Param" both) at 1024 x 630 and maximised
// (1920 x 1080), and every dialog, each in the default and the "Black" skin, in English and in
// Chinese, connected to a simulated box over the in-process USB backend.
//
//   build/tests/ui/main/window_screenshots OUTPUT_FOLDER    (offscreen unless QT_QPA_PLATFORM is set)
//
// Files: page-<view>-<width>-<skin>-<en|cn>.png, dialog-<name>-<skin>-<en|cn>.png; the Rooms window
// over three simulated boxes of a venue on loopback, and the volume limits it asks for.

#include "sim/SimVenue.h"

#include "VenueFixtures.h"
#include "WindowRig.h"

#include "ui/dialogs/DlgRooms.h"
#include "ui/main/AdminCommands.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/DocumentCommands.h"
#include "ui/main/MainMenu.h"
#include "ui/main/OfflineDocument.h"
#include "ui/main/VenueCommands.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/OutputExtras.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ShellIds.h"
#include "ui/widgets/AnimationTimeline.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <functional>

using namespace windowrig;

namespace {

constexpr int kMic = 1; // the mic page's tab
constexpr int kMain = 3; // the main output page's tab
constexpr const char* kViews[]
    = {"music", "mic-eq", "effect", "main-output", "center", "sub-output", "sur-output", "mic-param"};

struct Shot
{
    QString folder;
    QString skin; // "default", "black"
    QString language; // "en", "cn"
    int failures = 0;

    QString Name(const QString& what) const
    {
        return folder + QLatin1Char('/') + what + QLatin1Char('-') + skin + QLatin1Char('-') + language
            + QStringLiteral(".png");
    }
    void Save(const QPixmap& picture, const QString& what)
    {
        if (!picture.save(Name(what))) {
            std::fprintf(stderr, "window_screenshots: %s not written\n", qPrintable(Name(what)));
            ++failures;
        }
    }
};

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void ShowView(Rig& rig, int view)
{
    const int page = view == ChannelPages::kMicParamPage ? kMic : view;
    rig.Tabs().Strip()->SetCurSel(page);
    if (page == kMic)
        rig.Window()->Channels().MicTabs()->setCurrentIndex(view == ChannelPages::kMicParamPage ? 1 : 0);
    Settle();
    rig.Tabs().Strip()->Relayout(false); // the tabs' slide is not animated here: they go to their slots
}

void ShootPages(Rig& rig, Shot& shot)
{
    CMainDlg* window = rig.Window();
    for (const QSize size : {QSize(1024, 630), QSize(1920, 1080)}) {
        window->showNormal();
        window->resize(size);
        if (!QTest::qWaitFor([&] { return window->size() == size; }))
            ++shot.failures;
        for (int view = 0; view <= ChannelPages::kMicParamPage; ++view) {
            ShowView(rig, view);
            shot.Save(window->grab(),
                QStringLiteral("page-%1-%2").arg(QLatin1String(kViews[view])).arg(size.width()));
        }
    }
    window->resize(1200, 630);
    ShowView(rig, 0);
}

// Opens a dialog as the user does and pictures it from inside its modal loop once it has settled
// (a dialog that reads the box shows what it read).
void ShootDialog(Shot& shot, const QString& what, const std::function<void()>& open)
{
    QWidget* main = QApplication::activeWindow();
    bool saved = false;
    QElapsedTimer shown;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == main || !dialog->isVisible())
            return;
        if (!shown.isValid()) {
            shown.start();
            return;
        }
        if (shown.elapsed() < 400)
            return;
        shot.Save(dialog->grab(), QStringLiteral("dialog-") + what);
        saved = true;
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->reject();
    });
    poll.start();
    open();
    poll.stop();
    if (!saved) {
        std::fprintf(stderr, "window_screenshots: the %s dialog did not show\n", qPrintable(what));
        ++shot.failures;
    }
}

void ShootDialogs(Rig& rig, Shot& shot)
{
    CMainDlg* window = rig.Window();
    AdminCommands& admin = window->Admin();
    ShootDialog(shot, QStringLiteral("about"), [&] { window->Commands().Execute(vlxshell::CmdAbout); });
    ShootDialog(shot, QStringLiteral("volume-limit"), [&] { admin.Execute(vlxmenu::CmdVolumeLimit); });
    ShootDialog(
        shot, QStringLiteral("change-password"), [&] { admin.Execute(vlxmenu::CmdChangeKeyPassword); });
    ShootDialog(shot, QStringLiteral("login"), [&] { admin.Execute(vlxmenu::CmdAdministratorMode); });
    ShootDialog(shot, QStringLiteral("network"), [&] { admin.Execute(vlxmenu::CmdNetworkSetting); });
    ShootDialog(shot, QStringLiteral("compare"), [&] { admin.Execute(vlxmenu::CmdCompare); });
    ShootDialog(shot, QStringLiteral("device-mode"), [&] { rig.Modes().DeviceModeButton()->click(); });
    ShootDialog(shot, QStringLiteral("pc-mode"), [&] { rig.Modes().PcModeButton()->click(); });
    ShootDialog(shot, QStringLiteral("explain"), [&] { rig.Modes().HelpLink()->click(); });
    ShowView(rig, kMain);
    ShootDialog(shot, QStringLiteral("frf-setting"),
        [&] { window->Channels().Extras()->FrfSettingButton()->click(); });
    ShootDialog(shot, QStringLiteral("message"),
        [&] { vlxui::ShowMessageBox(window, vlxui::Tr("Save failed"), vlxui::MsgCaption::Prompt); });
    // The question a connect asks over unsaved offline work (closed: Cancel, nothing connects).
    window->Connection().OnUsbClicked(); // the box's link closed: the document may open
    if (window->Documents().NewFromFactory()) {
        rig.Services().editor.WriteRows({{epi_MainDelay_L, 9}});
        if (!QTest::qWaitFor([&] { return rig.Services().document.IsModified(); }))
            ++shot.failures;
        ShootDialog(shot, QStringLiteral("connect-question"), [&] { window->Connection().OnUsbClicked(); });
    }
}

// The Rooms window of venue mode over three simulated boxes, one with a room name.
void ShootRooms(int skin, int language, Shot& shot)
{
    boxsim::SimVenue boxes(3, venuefixtures::LoopbackBoxOptions());
    if (!boxes.Start()) {
        ++shot.failures;
        return;
    }
    const QByteArray config = QByteArray("[Config]\nLang=") + QByteArray::number(language)
        + "\ncolorIndex=" + QByteArray::number(skin) + "\nVenueMode=1\n[Rooms]\n127.0.0.2=Lobby\n";
    Rig rig(RigOptions {.config = config, .show = true, .venueAnnouncePort = boxes.UdpPort()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    if (!rig.started || !QTest::qWaitFor([&] { return rig.Services().venue.IsOn(); })
        || !rig.Services().venue.Server()->WaitForBoxes(3, deadline)) {
        ++shot.failures;
        return;
    }
    rig.Window()->Venue().SetRoomsRefreshMs(100);
    RoomsWindow* rooms = rig.Window()->Venue().OpenRooms();
    const auto allRead = [&] {
        for (size_t i = 0; i < boxes.Size(); ++i) {
            if (rooms->Cell(boxes.Address(i), RoomsWindow::Music).isEmpty())
                return false;
        }
        return true;
    };
    if (rooms == nullptr || !QTest::qWaitFor(allRead, 20000)) {
        ++shot.failures;
        return;
    }
    Settle();
    shot.Save(rooms->grab(), QStringLiteral("dialog-rooms"));
    // The question "Set the volume limits" asks before it runs (closed: Cancel, nothing runs).
    rooms->ActionBox()->setCurrentIndex(static_cast<int>(RoomsWindow::Kind::VolumeLimits));
    rooms->SelectRooms({boxes.Address(0)});
    ShootDialog(shot, QStringLiteral("rooms-volume-limits"), [&] { rooms->RunSelectedButton()->click(); });
    rooms->close();
}

int Shoot(const QString& folder, int skin, int language)
{
    Shot shot {folder, skin == 0 ? QStringLiteral("default") : QStringLiteral("black"),
        language == 0 ? QStringLiteral("cn") : QStringLiteral("en")};
    const QByteArray config = QByteArray("[Config]\nLang=") + QByteArray::number(language)
        + "\ncolorIndex=" + QByteArray::number(skin) + "\n";
    {
        Rig rig(RigOptions {.config = config, .show = true});
        if (!rig.started || !rig.Connect())
            return 1;
        ShootPages(rig, shot);
        ShootDialogs(rig, shot);
    }
    ShootRooms(skin, language, shot); // a program of its own, in venue mode
    return shot.failures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnimationTimeline::Instance().SetTimerEnabled(false);
    // Absolute before anything starts: the program's start-up may change the working folder.
    const QString folder
        = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath();
    QDir().mkpath(folder);
    int failures = 0;
    for (const int skin : {0, 1}) {
        for (const int language : {1, 0})
            failures += Shoot(folder, skin, language);
    }
    return failures == 0 ? 0 : 1;
}
