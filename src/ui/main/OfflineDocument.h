#pragma once
// The offline document: settings of the box (a PC-mode file, the factory settings or a snapshot of
// a box) opened and edited with no box attached. An in-process simulated box holds the document and
// stands in for the box on the link's USB place, so the pages, the EQ graph, undo and redo, the
// scene switch and the volume limits all run their real paths against it; the model shows it.
//
// It is "modified" while the model's parameter bytes of both scenes differ from what was opened or
// last saved (an edit undone is no change). Saving writes the PC-mode file atomically, the format
// the presets use, and what is saved is the model's — every value the user sees.
//
// Closing it takes the link to the document's box down (the box is told, as a real one would be)
// and puts the USB transport back; the model keeps the document's values until a box is read.

#include "compare/Compare.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

class DeviceJobRunner;
class ILinkTransport;
class LinkFacade;
class ParamModel;
class ParamWatch;
namespace boxsim {
class SimBox;
class SimLinkTransport;
} // namespace boxsim

class OfflineDocument final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OfflineDocument)
public:
    // All of them outlive the document.
    OfflineDocument(ParamModel& model, LinkFacade& facade, DeviceJobRunner& jobs);
    ~OfflineDocument() override;

    enum class OpenResult {
        Ok,
        BoxConnected, // a box is linked: the document would hide it
        Busy, // a device job runs
        Failed, // the document's box did not answer (nothing changed)
    };
    // Opens `settings` as the document `name` ("Stage.vxm"); `file` is where Save writes (empty:
    // nowhere yet, "Save as" asks). A document already open is closed first (unsaved changes are
    // the caller's to ask about).
    OpenResult Open(const vlxcompare::Settings& settings, QString name, std::filesystem::path file);
    // Opens a PC-mode file (.vxm / .mvlx) or a box snapshot (.vxsnap). False with a short English
    // reason in `why` when the file is not one; nothing changes then.
    bool OpenFile(const std::filesystem::path& file, std::string& why, OpenResult& result);
    // A file OpenFile takes by its name: .vxm, .mvlx, .vxsnap in any case.
    static bool IsSettingsFile(const std::filesystem::path& file);
    void Close();

    // What it takes to open the document again as it is now, unsaved changes and all (a connect
    // closes it first; a connect that fails gives it back).
    struct Held
    {
        vlxcompare::Settings settings;
        QString name;
        std::filesystem::path file;
        PcModeData saved;
    };
    Held Hold() const;
    OpenResult Restore(const Held& held);

    bool IsOpen() const { return m_box != nullptr; }
    bool IsModified() const { return m_modified; }
    const QString& Name() const { return m_name; }
    const std::filesystem::path& File() const { return m_file; }
    // "Stage.vxm", "Stage.vxm *" with unsaved changes; empty when none is open.
    QString CaptionText() const;
    // What the document holds now (the model's blocks).
    vlxcompare::Settings Current() const;
    // The simulated box that holds it (tests read it); null when none is open.
    boxsim::SimBox* Box() const { return m_box.get(); }

    // Writes the document to `file` as a PC-mode file (atomically: an older file stays whole when
    // the write fails). On success the document is named after the file and unmodified.
    bool SaveTo(const std::filesystem::path& file);

signals:
    // Opened, closed, saved, or the modified state turned.
    void stateChanged();

private:
    OpenResult OpenHolding(const vlxcompare::Settings& settings);
    void OnModelChanged();
    void SetModified(bool modified);

    ParamModel& m_model;
    LinkFacade& m_facade;
    DeviceJobRunner& m_jobs;
    std::shared_ptr<boxsim::SimBox> m_box;
    std::unique_ptr<boxsim::SimLinkTransport> m_transport;
    ILinkTransport* m_usb = nullptr; // the USB transport the document's box stands in for
    ParamWatch* m_watch = nullptr;
    QString m_name;
    std::filesystem::path m_file;
    PcModeData m_saved; // the parameter bytes as opened or last saved
    bool m_modified = false;
};
