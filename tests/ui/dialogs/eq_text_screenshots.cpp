// Pictures of the EQ text import report for the README and for review (not a test): a REW export
// with a header, a 12 dB shelf by its corner, a peak outside the box's range, an unknown type and a
// high-pass, mapped onto main L of the program's window, in Chinese and in English.
//
//   build/tests/ui/dialogs/eq_text_screenshots OUTPUT_FOLDER   (offscreen unless QT_QPA_PLATFORM is set)

#include "WindowRig.h"

#include "ui/dialogs/DlgEqTextImport.h"
#include "ui/widgets/AnimationTimeline.h"
#include "ui_DlgEqTextImport.h"

#include <QDir>
#include <QTableWidget>

using namespace windowrig;

namespace {

const QByteArray kRew = "Filter Settings file\r\n"
                        "\r\n"
                        "Room EQ V5.20.13\r\n"
                        "Dated: 14-Dec-2026 10:15:02\r\n"
                        "# Hauptsaal, Messung 3 \xe2\x80\x93 \xe4\xb8\xbb\xe9\x9f\xb3\xe7\xae\xb1\r\n"
                        "Equaliser: Generic\r\n"
                        "Preamp: -4.5 dB\r\n"
                        "Filter  1: ON  PK       Fc   42.50 Hz  Gain  -8.30 dB  Q  6.250\r\n"
                        "Filter  2: ON  PK       Fc   63.00 Hz  Gain  -5.90 dB  Q  4.170\r\n"
                        "Filter  3: ON  LS 12dB  Fc   35.00 Hz  Gain   3.00 dB\r\n"
                        "Filter  4: ON  PK       Fc   125,0 Hz  Gain  -3.50 dB  BW Oct 0.3333\r\n"
                        "Filter  5: OFF PK       Fc   180.0 Hz  Gain  -2.00 dB  Q  3.000\r\n"
                        "Filter  6: ON  HSC      Fc   6000 Hz  Gain   2.50 dB  Q  0.700\r\n"
                        "Filter  7: ON  PK       Fc   15.00 Hz  Gain  -4.00 dB  Q  2.000\r\n"
                        "Filter  8: ON  NO       Fc   60 Hz  Q  30\r\n"
                        "Filter  9: ON  HP       Fc   25.00 Hz\r\n"
                        "Filter 10: ON  HP       Fc   25.00 Hz\r\n"
                        "Filter 11: ON  PK       Fc   2400 Hz  Gain  2.0 dB  Q  nan\r\n"
                        "Filter 12: ON  None\r\n";

bool Shoot(const QString& folder, const char* language, int languageIndex)
{
    Rig rig(RigOptions {QByteArray("[Config]\nLang=") + QByteArray::number(languageIndex) + "\n"});
    if (!rig.Show())
        return false;
    EqTextImportHandler handler(EqTextImportDialogDeps {
        rig.Model(), rig.Services().editor, kRew, QStringLiteral("REW main L.txt"), eqtext::Channel::MainL});
    CCommonDlg<EqTextImportHandler, Ui::EqTextImport> dialog(&handler, rig.Window());
    dialog.open();
    QCoreApplication::processEvents();
    const QString name = folder + "/eq-text-import-" + QString::fromLatin1(language);
    bool ok = dialog.grab().save(name + ".png");
    // The end of the report: the dropped and unread lines.
    dialog.Ui().tbl_lines->scrollToBottom();
    QCoreApplication::processEvents();
    ok = dialog.grab().save(name + "-end.png") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnimationTimeline::Instance().SetTimerEnabled(false);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    const bool cn = Shoot(folder, "cn", 0);
    const bool en = Shoot(folder, "en", 1);
    return cn && en ? 0 : 1;
}
