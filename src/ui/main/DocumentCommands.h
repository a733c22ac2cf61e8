#pragma once
// The offline document as the main window offers it: the main menu's
//   95 "Open settings file…"          a PC-mode file (.vxm, .mvlx) or a box snapshot (.vxsnap)
//   96 "New from factory settings"
//   97 "Save settings"                 (Save as when the document has no file yet)
//   98 "Save settings as…"
//   99 "Close settings file"
// with the question before unsaved changes would go ("Save the changes to %1?"), and the gate of
// every connect while the document stands in for the box: unmodified, it steps aside silently;
// with unsaved changes the user chooses "Send my settings to the box", "Take the box's
// settings", "Compare first" or "Cancel", and after the box has been read exactly that happens.
// A connect that fails gives the document back as it was, unsaved changes and all.
//
// "Send my settings to the box" writes both scenes of the document into the box (the PC-mode
// recall's bulk write), reads the box again and names each row the box does not hold; the window
// then shows what the box holds. "Compare first" opens the compare window with the document
// against the box.

#include "compare/Compare.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/OfflineDocument.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;
struct WindowServices;

namespace vlxdoc {

enum Command : int {
    CmdOpen = 95,
    CmdNewFactory = 96,
    CmdSave = 97,
    CmdSaveAs = 98,
    CmdClose = 99,
};

// What a connect does with unsaved offline work.
enum class ConnectChoice { Send, Take, CompareFirst, Cancel };
// What happens to unsaved changes before they would go.
enum class SaveChoice { Save, Discard, Cancel };

} // namespace vlxdoc

class DocumentCommands final : public QObject, public IConnectGate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentCommands)
public:
    struct Parts
    {
        QWidget& window; // owns the file dialogs and the questions
        WindowServices& services; // the document, the link, the job runner, the model
        ConnectionController& connection;
        // Opens the compare window with these settings (named) against the box.
        std::function<void(const vlxcompare::Settings&, const QString&)> compareWithBox;
    };
    // The questions and the file names a user would give; tests answer them.
    struct Asker
    {
        std::function<vlxdoc::ConnectChoice(const QString& document)> connect = {};
        std::function<vlxdoc::SaveChoice(const QString& document)> save = {};
        std::function<QString()> openFile = {}; // empty: none chosen
        std::function<QString(const QString& suggested)> saveFile = {};
    };

    DocumentCommands(Parts parts, QObject* parent);
    ~DocumentCommands() override;

    // Runs a command of the list above; false for any other id.
    bool Execute(int command);
    void SetAsker(Asker asker) { m_ask = std::move(asker); }

    bool Open(const std::filesystem::path& file);
    bool NewFromFactory();
    bool Save();
    bool SaveAs();
    // False when the user kept the document open (cancelled the question).
    bool CloseDocument();
    // Before the program closes: false when the user cancelled.
    bool MayQuit() { return AskBeforeLosing(); }

    // IConnectGate
    bool StandsInForBox() const override;
    bool BeforeConnect(LinkKind kind) override;

private:
    // No box hides behind a document about to open, and unsaved changes may go.
    bool MayOpen();
    // Unsaved changes: asks, saves when told; true when they may go.
    bool AskBeforeLosing();
    bool SaveTo(const std::filesystem::path& file);
    void ReportOpen(OfflineDocument::OpenResult result);
    void OnBoxRead();
    void OnConnectFailed();
    void SendToBox(const vlxcompare::Settings& settings);
    void Say(const QString& text);
    vlxdoc::ConnectChoice AskConnect(const QString& document);
    vlxdoc::SaveChoice AskSave(const QString& document);

    Parts m_parts;
    Asker m_ask;
    // Between a connect's question and the box's read: the document as it was, and what to do.
    std::optional<OfflineDocument::Held> m_held;
    vlxdoc::ConnectChoice m_choice = vlxdoc::ConnectChoice::Take;
};
