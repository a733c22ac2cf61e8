/*
 * Registers one accessibility factory that maps the program's own widget classes to interfaces
 * exposing their names, values, states and actions to assistive technology. Factory picks the
 * interface by the class name Qt asks about and returns null for any other class, so Qt's own
 * handling applies there. Each interface casts widget() back to the class it was created for,
 * which holds only because Factory matched that name. Range widgets share one template for the
 * value interface. The tab strip and the EQ graph list their own children so their order is fixed.
 * Install must run before the widgets are queried, and it registers the factory just once.
 */
#include "ui/widgets/WidgetAccessibility.h"

#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyProgress.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTab.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SGifPlayer.h"
#include "ui/widgets/SIPAddressCtrl.h"
#include "ui/widgets/SMoveThumb.h"
#include "ui/widgets/SkinButton.h"
#include "ui/widgets/SkinComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>

namespace {

QString Tr(const char* text)
{
    // Every string here uses the one translation context "WidgetAccessibility".
    return QCoreApplication::translate("WidgetAccessibility", text);
}

// A widget with a value in a range (GetValue/GetMin/GetMax): the value interface and the value text.
template<typename RangeWidget>
class RangeAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    RangeAccessible(QWidget* w, QAccessible::Role role)
        : QAccessibleWidget(w, role)
    { }
    RangeWidget* Range() const { return static_cast<RangeWidget*>(widget()); }
    // Without this cast, Qt would not find the value interface even though the class inherits it.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(Range()->GetValue());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return Range()->GetValue(); }
    QVariant maximumValue() const override { return Range()->GetMax(); }
    QVariant minimumValue() const override { return Range()->GetMin(); }
};

class SliderAccessible : public RangeAccessible<NySlider>
{
public:
    explicit SliderAccessible(QWidget* w)
        : RangeAccessible(w, QAccessible::Slider)
    { }
    // A slider with no accessible name set is announced with the generic "Slider".
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Tr("Slider");
        return RangeAccessible::text(t);
    }
    void setCurrentValue(const QVariant& value) override { Range()->UserSetValue(value.toInt()); }
    QVariant minimumStepSize() const override { return 1; }
};

class ButtonAccessible : public QAccessibleWidget
{
public:
    ButtonAccessible(QWidget* w, QAccessible::Role role)
        : QAccessibleWidget(w, role)
    { }
    SkinButton* Button() const { return static_cast<SkinButton*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        // The caption and tooltip fill in only when no explicit accessible name or description has
        // been set.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Button()->text();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return Button()->toolTip();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Every button reports itself as checkable, including radio buttons, and reports the
        // widget's current checked and pressed state.
        s.checkable = true;
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }
    // Press runs the same path as a mouse click. A self-toggling button also offers Toggle,
    // which does the same; a button without autoCheck only offers Press, so assistive
    // technology cannot flip a state the owner must decide.
    QStringList actionNames() const override
    {
        // Press comes first, then Toggle when the button toggles itself, then whatever the base
        // class offers.
        QStringList names {pressAction()};
        if (Button()->GetAutoCheck())
            names << toggleAction();
        names << QAccessibleWidget::actionNames();
        return names;
    }
    void doAction(const QString& name) override
    {
        // A press on a disabled button is dropped without reaching the base class. Toggle on a
        // button without autoCheck falls through to the base class instead.
        if (name == pressAction() || (name == toggleAction() && Button()->GetAutoCheck())) {
            if (Button()->isEnabled())
                Button()->PerformClick();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

class ComboAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ComboAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::ComboBox)
    { }
    SkinComboBox* Combo() const { return static_cast<SkinComboBox*>(widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The list counts as expanded only while the popup view exists and is visible.
        s.expanded = Combo()->view() != nullptr && Combo()->view()->isVisible();
        return s;
    }
    // The value is the item index; setting it chooses the item as the user does.
    QVariant currentValue() const override { return Combo()->currentIndex(); }
    // An empty combo reports the range 0..-1.
    QVariant maximumValue() const override { return Combo()->count() - 1; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
    void setCurrentValue(const QVariant& value) override
    {
        if (Combo()->isEnabled())
            Combo()->UserSetIndex(value.toInt());
    }
    QStringList actionNames() const override
    {
        return {showMenuAction(), pressAction(), increaseAction(), decreaseAction()};
    }
    void doAction(const QString& name) override
    {
        SkinComboBox* combo = Combo();
        // A disabled combo ignores every action.
        if (!combo->isEnabled())
            return;
        if (name == increaseAction()) {
            if (combo->currentIndex() + 1 < combo->count())
                combo->UserSetIndex(combo->currentIndex() + 1);
        } else if (name == decreaseAction()) {
            if (combo->currentIndex() > 0)
                combo->UserSetIndex(combo->currentIndex() - 1);
        } else if (name == showMenuAction() || name == pressAction()) {
            combo->showPopup();
        }
    }
};

class TabCtrlAccessible : public QAccessibleWidget
{
public:
    explicit TabCtrlAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::PageTabList)
    { }
    SChromeTabCtrl* Ctrl() const { return static_cast<SChromeTabCtrl*>(widget()); }
    // The tabs come first in order, then the new-tab button if the strip has one. For example, 3
    // tabs plus the button gives 4 children, and child 3 is the button.
    int childCount() const override { return Ctrl()->GetTabCount() + (Ctrl()->GetNewButton() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        // An index one past the button, or any index past the tabs when there is no button, yields
        // null.
        QWidget* w = index < Ctrl()->GetTabCount()
            ? static_cast<QWidget*>(Ctrl()->GetTab(index))
            : (index == Ctrl()->GetTabCount() ? Ctrl()->GetNewButton() : nullptr);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // Only a new-tab button that belongs to this strip maps to the last index; another strip's
        // button gives -1. Ordinary tabs report their own position.
        if (auto* tab = qobject_cast<SChromeTab*>(child->object())) {
            if (tab->IsNewButton())
                return tab == Ctrl()->GetNewButton() ? Ctrl()->GetTabCount() : -1;
            return tab->GetPosition();
        }
        return -1;
    }
};

class TabAccessible : public QAccessibleWidget
{
public:
    // The new-tab button is presented as a push button, and ordinary tabs as page tabs.
    explicit TabAccessible(QWidget* w)
        : QAccessibleWidget(
            w, static_cast<SChromeTab*>(w)->IsNewButton() ? QAccessible::PushButton : QAccessible::PageTab)
    { }
    SChromeTab* Tab() const { return static_cast<SChromeTab*>(widget()); }
    // This is null when the tab's parent is not a tab strip, and then the press action does
    // nothing.
    SChromeTabCtrl* Ctrl() const { return qobject_cast<SChromeTabCtrl*>(widget()->parentWidget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Tab()->IsNewButton() ? Tr("New tab") : Tab()->GetText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Only ordinary tabs are selectable, and a checked tab reads as selected.
        if (!Tab()->IsNewButton()) {
            s.selectable = true;
            s.selected = Tab()->IsChecked();
        }
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        SChromeTabCtrl* ctrl = Ctrl();
        if (name != pressAction() || !ctrl)
            return;
        // Pressing the new-tab button inserts an untitled tab with position -1. Pressing an
        // ordinary tab selects it by its position.
        if (Tab()->IsNewButton())
            ctrl->InsertTab(QString(), -1);
        else
            ctrl->SetCurSel(Tab()->GetPosition());
    }
};

class ThumbAccessible : public QAccessibleWidget
{
public:
    explicit ThumbAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Indicator)
    { }
    SMoveThumb* Thumb() const { return static_cast<SMoveThumb*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        // The thumb's own text wins. Otherwise the zero-based index is shown one-based, so index 0
        // reads "Band 1".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (!Thumb()->GetText().isEmpty())
                return Tr("Band %1").arg(Thumb()->GetText());
            return Tr("Band %1").arg(Thumb()->GetIndex() + 1);
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            // On the EQ graph: what the thumb stands for ("Band 3: 1000Hz, +3.0dB, Q 1.41").
            if (const auto* eq = qobject_cast<const NyEQ*>(widget()->parentWidget()))
                return eq->ThumbDescription(Thumb());
        }
        if (t == QAccessible::Value) {
            // The centre as the graph places it: top-left plus half the size.
            const QRect r = Thumb()->geometry();
            // The position is in the parent's coordinates. For example, geometry (100, 40, 12, 12)
            // reads "x 106, y 46".
            return Tr("x %1, y %2").arg(r.x() + r.width() / 2).arg(r.y() + r.height() / 2);
        }
        return QAccessibleWidget::text(t);
    }
};

// The EQ graph: a chart whose children are its shown thumbs (bands in order, then the filters and
// the Q markers) and its shown texts; each thumb describes its band.
class EqGraphAccessible : public QAccessibleWidget
{
public:
    explicit EqGraphAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Chart)
    { }
    NyEQ* Graph() const { return static_cast<NyEQ*>(widget()); }
    // The list is rebuilt on every call. Indices therefore shift when a thumb is shown or hidden,
    // but child and indexOfChild always agree with each other.
    int childCount() const override { return static_cast<int>(ShownChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = ShownChildren();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A child that is not a widget, or is not currently shown, gives -1.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(ShownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> ShownChildren() const
    {
        QList<QWidget*> shown;
        // Thumbs are walked in id order from the first band to the right Q marker. Ids without a
        // thumb, and hidden thumbs, are skipped.
        for (int id = NyEQ::kFirstBandThumbId; id <= NyEQ::kRightQMarkerId; ++id) {
            // Visibility is judged relative to the graph, so the list stays the same while the
            // graph's own window is hidden.
            if (QWidget* thumb = Graph()->Thumb(id); thumb && thumb->isVisibleTo(Graph()))
                shown << thumb;
        }
        // The bypass text and band info text always follow the thumbs, in that order, when shown.
        for (QWidget* text :
            {static_cast<QWidget*>(Graph()->BypassText()), static_cast<QWidget*>(Graph()->BandInfoText())}) {
            if (text->isVisibleTo(Graph()))
                shown << text;
        }
        return shown;
    }
};

class ProgressAccessible : public RangeAccessible<NyProgress>
{
public:
    explicit ProgressAccessible(QWidget* w)
        : RangeAccessible(w, QAccessible::ProgressBar)
    { }
    void setCurrentValue(const QVariant&) override { } // a progress bar is not set by its user
    // A step size of 0 reports that there is no stepping.
    QVariant minimumStepSize() const override { return 0; }
};

class NamedAccessible : public QAccessibleWidget
{
public:
    NamedAccessible(QWidget* w, QAccessible::Role role, std::function<QString()> name,
        std::function<QString()> value = {})
        : QAccessibleWidget(w, role)
        , m_name(std::move(name))
        , m_value(std::move(value))
    { }
    QString text(QAccessible::Text t) const override
    {
        // The callback supplies the name only when none has been set on the widget. The value text
        // exists only when a value callback was given.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_name();
        if (t == QAccessible::Value && m_value)
            return m_value();
        return QAccessibleWidget::text(t);
    }

private:
    std::function<QString()> m_name;
    std::function<QString()> m_value;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // Non-widget objects never get one of these interfaces.
    if (!object || !object->isWidgetType())
        return nullptr;
    // Each branch below relies on the class name to justify the static casts done inside the
    // interfaces.
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("NySlider"))
        return new SliderAccessible(w);
    if (className == QLatin1String("NyCheckButton"))
        return new ButtonAccessible(w, QAccessible::CheckBox);
    if (className == QLatin1String("SkinComboBox"))
        return new ComboAccessible(w);
    if (className == QLatin1String("NyRadioButton"))
        return new ButtonAccessible(w, QAccessible::RadioButton);
    if (className == QLatin1String("SChromeTabCtrl"))
        return new TabCtrlAccessible(w);
    if (className == QLatin1String("SChromeTab"))
        return new TabAccessible(w);
    if (className == QLatin1String("SMoveThumb"))
        return new ThumbAccessible(w);
    if (className == QLatin1String("NyEQ"))
        return new EqGraphAccessible(w);
    if (className == QLatin1String("NyProgress"))
        return new ProgressAccessible(w);
    if (className == QLatin1String("SIPAddressCtrl")) {
        auto* ip = static_cast<SIPAddressCtrl*>(w);
        return new NamedAccessible(
            w, QAccessible::Grouping, [] { return Tr("IP address"); },
            [ip] {
                // The four address bytes are joined with dots in order.
                const auto b = ip->GetAddressBytes();
                return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
            });
    }
    // Two classes share the same animation interface, announced as "Working".
    if (className == QLatin1String("SGifPlayer") || className == QLatin1String("LoadingSpinner"))
        return new NamedAccessible(w, QAccessible::Animation, [] { return Tr("Working"); });
    if (className == QLatin1String("CTipWnd")) {
        auto* tip = static_cast<CTipWnd*>(w);
        return new NamedAccessible(w, QAccessible::ToolTip, [tip] { return tip->Text(); });
    }
    return nullptr;
}

} // namespace

namespace WidgetAccessibility {

void Install()
{
    // Every widget constructor calls this, so later calls return at once instead of registering
    // the factory again.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
}

} // namespace WidgetAccessibility
