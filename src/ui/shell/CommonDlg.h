#pragma once
// The dialog host every dialog of the program uses: a frameless QDialog built from a Designer layout
// (the uic class) plus one handler object that holds the dialog's logic. docs/dialogs.md shows how a
// dialog is built on it.
//
//   CCommonDlg<LoginHandler, Ui::XML_LOGIN> dialog(std::make_unique<LoginHandler>(deps), owner);
//   dialog.exec();
//
// A dialog's header says only `namespace Ui { class XML_LOGIN; }`: the host keeps the layout behind
// a pointer and touches the complete uic class only in its constructor, so a handler or a dialog
// class can be declared against the incomplete layout; the generated header is included by the
// dialog's .cpp (and by a test that drives the dialog's controls).
//
// Every button click of the dialog goes first to the handler's OnEvent. When the handler does not
// take it, a control whose "id" property is 1 ends the dialog with result 1, one with id 2 with 2.
// A handler derived from CLayoutEventHandler<TLayout> gets the layout's controls as typed members
// (Ui().btnOK, ...) before OnInitDialog, so it connects their signals without looking them up.
// When the interface language changes, the host re-reads the layout's texts (uic's retranslateUi)
// and then calls the handler's OnRetranslate.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <type_traits>

class CommonDlgBase;

// One event of a dialog's control, as the handlers see it.
struct DlgEvent
{
    enum class Kind { Command, Other };
    Kind kind = Kind::Command;
    QObject* sender = nullptr;
    QString name; // the sender's object name
    int id = 0; // the sender's "id" property, 0 when it has none
};

class CCommonEventHandler
{
public:
    CCommonEventHandler() = default;
    virtual ~CCommonEventHandler() = default;
    Q_DISABLE_COPY_MOVE(CCommonEventHandler)

    // The shared behaviour: btn_close (result: its id, 0 without one), btn_min, btn_max, btn_restore,
    // btnOK (result 1) and btnCancel (result 2) of the served dialog. Returns true when it took the
    // event.
    virtual bool OnEvent(const DlgEvent& event);
    // Runs when the dialog has built its controls; derived handlers fill theirs and connect their
    // signals here, and call this first.
    virtual void OnInitDialog(CommonDlgBase* dialog) { m_dialog = dialog; }
    // Runs after the host has re-read the layout's texts for a new interface language: texts the
    // handler set itself are set again here.
    virtual void OnRetranslate() { }
    // A private message posted to the dialog (results of background work). Returns its result.
    virtual intptr_t OnMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);

    CommonDlgBase* Dialog() const { return m_dialog; }

protected:
    CommonDlgBase* m_dialog = nullptr;
};

// The handler base of a dialog built from the Designer class TLayout: Ui() is the layout's
// controls, typed, from OnInitDialog on.
template<class TLayout> class CLayoutEventHandler : public CCommonEventHandler
{
public:
    CLayoutEventHandler() = default;
    Q_DISABLE_COPY_MOVE(CLayoutEventHandler)

    // Called by the host right after the layout is built, before OnInitDialog.
    void AttachLayout(TLayout* layout) { m_layout = layout; }

protected:
    TLayout& Ui() const { return *m_layout; }

private:
    TLayout* m_layout = nullptr;
};

class CommonDlgBase : public QDialog
{
    Q_OBJECT
public:
    explicit CommonDlgBase(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CommonDlgBase)

    virtual CCommonEventHandler* Handler() const = 0;

    // Routes a control's event through the handler and the id rule.
    void RouteEvent(const DlgEvent& event);
    // Hands a private message to the handler (on the UI thread).
    intptr_t HandleMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);

protected:
    // Connects the clicks of every button inside the dialog to RouteEvent.
    void WireControls();
    // Adds the current skin's dialog rules (Theme.h) to the layout's sheet.
    void ApplyTheme();
    // Sets the layout's texts again in the current language.
    virtual void RetranslateLayout() { }
    void changeEvent(QEvent* event) override;
};

template<class THandler, class TLayout> class CCommonDlg : public CommonDlgBase
{
public:
    // handler: supplied by the opener (not owned), or null to create one owned by the dialog. A
    // handler that cannot be made without the opener's data must be supplied.
    explicit CCommonDlg(THandler* handler = nullptr, QWidget* parent = nullptr)
        : CCommonDlg(handler != nullptr ? handler : NewHandler(), handler == nullptr, parent)
    { }
    // A handler made by the opener with its data, owned by the dialog from now on.
    CCommonDlg(std::unique_ptr<THandler> handler, QWidget* parent)
        : CCommonDlg(handler.release(), true, parent)
    { }
    ~CCommonDlg() override
    {
        if (m_owns)
            delete m_handler;
    }
    Q_DISABLE_COPY_MOVE(CCommonDlg)

    CCommonEventHandler* Handler() const override { return m_handler; }
    THandler& EventHandler() const { return *m_handler; }
    TLayout& Ui() { return *m_layout; }

protected:
    void RetranslateLayout() override { m_retranslate(*m_layout, this); }

private:
    // The only place that needs the complete layout class: it is built here, and how to re-read
    // its texts and how to delete it are kept as plain functions, so the rest of the host (its
    // virtual functions included) compiles wherever the layout is only declared.
    CCommonDlg(THandler* handler, bool owns, QWidget* parent)
        : CommonDlgBase(parent)
        , m_layout(new TLayout, [](TLayout* layout) { delete layout; })
        , m_retranslate([](TLayout& layout, QDialog* dialog) {
            if constexpr (requires { layout.retranslateUi(dialog); })
                layout.retranslateUi(dialog);
        })
        , m_handler(handler)
        , m_owns(owns)
    {
        Q_ASSERT(m_handler != nullptr);
        m_layout->setupUi(this);
        ApplyTheme();
        WireControls();
        if constexpr (std::is_base_of_v<CLayoutEventHandler<TLayout>, THandler>)
            m_handler->AttachLayout(m_layout.get());
        m_handler->OnInitDialog(this);
    }

    static THandler* NewHandler()
    {
        if constexpr (std::is_default_constructible_v<THandler>)
            return new THandler;
        else
            return nullptr;
    }

    std::unique_ptr<TLayout, void (*)(TLayout*)> m_layout;
    void (*m_retranslate)(TLayout&, QDialog*);
    THandler* m_handler;
    bool m_owns;
};
