// Peers of the standard controls and of the panels (child dialogs): buttons, check boxes, radio
// buttons, group boxes, edits, combo boxes and drop-down lists, tab controls, date-time pickers,
// statics and owner-drawn statics.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "event_hook.h"
#include "peer.h"
#include "vetra/platform/ui/controls.h"

namespace vetra::gui {
namespace {

QString qText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string modelText(const QString& text) {
    return text.toUtf8().toStdString();
}

// A check box and a radio button take a click anywhere in their rectangle, as the model's do,
// not only on the box and the text.
template <class Base>
class WholeRectButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// Push button, check box, radio button: the model toggles and checks; the widget only shows it.
class ButtonPeer : public Peer {
public:
    ButtonPeer(ui::Button& button, QAbstractButton* widget, Input& input)
        : Peer(button, widget), button_(widget) {
        // A radio button stays out of Qt's groups: the model decides which one of its group is
        // checked, and its state is put back after every click.
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            radio->setAutoExclusive(false);
        QObject::connect(widget, &QAbstractButton::clicked, widget, [this, &input] {
            if (auto* b = dynamic_cast<ui::Button*>(window()))
                input.run([b] { b->click(); });
        });
    }
    void update() override {
        auto* b = dynamic_cast<ui::Button*>(window());
        if (!b)
            return;
        button_->setText(qText(b->text()));
        if (auto* check = qobject_cast<QCheckBox*>(button_.data())) {
            check->setCheckState(b->checked() ? Qt::Checked : Qt::Unchecked);
        } else if (button_->isCheckable()) {
            button_->setChecked(b->checked());
        }
    }

private:
    QPointer<QAbstractButton> button_;
};

class GroupBoxPeer : public Peer {
public:
    GroupBoxPeer(ui::Window& window, QGroupBox* box) : Peer(window, box), box_(box) {
        // A group box frames its neighbours in the model; it lies beneath them.
        box->lower();
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void update() override {
        if (window())
            box_->setTitle(qText(window()->text()));
    }

private:
    QPointer<QGroupBox> box_;
};

// A single-line edit: what the operator types goes to Edit::type at the widget's caret or
// selection, Backspace to Edit::backspace; the caret moves in the widget (arrows, Home, End,
// mouse) and is handed to the model before the next character.
class EditPeer : public Peer {
public:
    EditPeer(ui::Edit& edit, QLineEdit* line, Input& input) : Peer(edit, line), line_(line) {
        // The widget's own editing commands (undo, the context menu's cut and paste) would change
        // its text behind the model's back.
        line->setContextMenuPolicy(Qt::NoContextMenu);
        line->setDragEnabled(false);
        line->setAcceptDrops(false);
        new EventHook(line, [this, &input](QEvent* event) { return onEvent(event, input); });
    }
    void update() override {
        auto* e = dynamic_cast<ui::Edit*>(window());
        if (!e)
            return;
        line_->setReadOnly(e->readOnly);
        line_->setAlignment(e->align == ui::TextAlign::Right    ? Qt::AlignRight
                            : e->align == ui::TextAlign::Centre ? Qt::AlignHCenter
                                                                : Qt::AlignLeft);
        const QString text = qText(e->text());
        const bool selectionMoved =
            e->selectionStart() != shownStart_ || e->selectionEnd() != shownEnd_;
        if (line_->text() != text || selectionMoved) {
            line_->setText(text);
            const int start = utf16Position(e->text(), e->selectionStart());
            const int end = utf16Position(e->text(), e->selectionEnd());
            if (start == end)
                line_->setCursorPosition(end);
            else
                line_->setSelection(start, end - start);
            shownStart_ = e->selectionStart();
            shownEnd_ = e->selectionEnd();
        }
    }

private:
    bool onEvent(QEvent* event, Input& run) {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* e = dynamic_cast<ui::Edit*>(window());
        if (!e)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool paste = key->matches(QKeySequence::Paste);
        // Only typing, pasting and Backspace reach the model's text; the widget's other editing
        // keys would change it behind the model's back, and do nothing.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->matches(QKeySequence::Cut))
            return true;
        if (!typed && !paste && key->key() != Qt::Key_Backspace)
            return false;
        // The widget's caret or selection, as the operator left it, is where the model types.
        const QString shown = line_->text();
        const int anchor =
            line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
        const int end = line_->hasSelectedText() ? line_->selectionEnd() : anchor;
        const int startByte = utf8Offset(shown, anchor);
        const int endByte = utf8Offset(shown, end);
        // A pasted text is typed as one line, as a single-line edit takes it.
        QString input = paste ? QGuiApplication::clipboard()->text() : key->text();
        if (paste)
            input.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        const std::string text = modelText(input);
        const bool backspace = key->key() == Qt::Key_Backspace;
        run.run([e, startByte, endByte, text, backspace] {
            e->setSelection(startByte, endByte);
            if (backspace)
                e->backspace();
            else
                e->type(text);
        });
        return true;
    }

    QPointer<QLineEdit> line_;
    int shownStart_ = -1;
    int shownEnd_ = -1;
};

// A multi-line edit (the message log): shown as the model holds it, read by the operator.
class TextPeer : public Peer {
public:
    TextPeer(ui::Window& window, QPlainTextEdit* text) : Peer(window, text), text_(text) {
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    void update() override {
        if (!window())
            return;
        QString shown = qText(window()->text());
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (text_->toPlainText() != shown)
            text_->setPlainText(shown);
    }

private:
    QPointer<QPlainTextEdit> text_;
};

// Combo box and drop-down list: the operator's pick goes to ComboBox::choose.
class ComboPeer : public Peer {
public:
    ComboPeer(ui::ComboBox& combo, QComboBox* box, Input& input) : Peer(combo, box), box_(box) {
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [this, &input](int index) {
            if (input.mirroring())
                return;
            if (auto* c = dynamic_cast<ui::ComboBox*>(window()))
                input.run([c, index] { c->choose(index); });
        });
    }
    QRect geometryFor(const QRect& modelRect) const override {
        // The model's rectangle includes the dropped-down list.
        QRect r = modelRect;
        r.setHeight(std::min(modelRect.height(), box_->sizeHint().height()));
        return r;
    }
    void update() override {
        auto* c = dynamic_cast<ui::ComboBox*>(window());
        if (!c)
            return;
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items.push_back(qText(c->itemText(i)));
        QStringList shown;
        for (int i = 0; i < box_->count(); ++i)
            shown.push_back(box_->itemText(i));
        if (items != shown) {
            box_->clear();
            box_->addItems(items);
        }
        box_->setCurrentIndex(c->currentSelection());
    }

private:
    QPointer<QComboBox> box_;
};

// Tab control: the tabs along the top over a framed page; the panels are the model's children of
// the tab control and lie over the page. A click on a tab goes to TabControl::choose.
class TabWidget : public QWidget {
public:
    explicit TabWidget(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
        frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->lower();
        bar->setDrawBase(false);
        bar->setExpanding(false);
        // Tabs as narrow as the dialogs' own, so that a row of them fits the width the template
        // gives; what still does not fit is shortened rather than scrolled.
        bar->setStyleSheet(QStringLiteral(
            "QTabBar::tab { padding: 3px 6px; border: 1px solid #a0a0a0; border-bottom: none;"
            " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e4e4;"
            " margin-top: 2px; }"
            "QTabBar::tab:selected { background: #f8f8f8; margin-top: 0px; }"));
        bar->setUsesScrollButtons(false);
        bar->setElideMode(Qt::ElideRight);
    }
    QTabBar* bar;
    QFrame* frame;

protected:
    void resizeEvent(QResizeEvent*) override {
        const int tabHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), tabHeight);
        frame->setGeometry(0, tabHeight - 1, width(), height() - tabHeight + 1);
    }
};

class TabPeer : public Peer {
public:
    TabPeer(ui::TabControl& tabs, TabWidget* widget, Input& input)
        : Peer(tabs, widget), tabs_(widget) {
        QObject::connect(widget->bar, &QTabBar::tabBarClicked, widget, [this, &input](int index) {
            if (auto* t = dynamic_cast<ui::TabControl*>(window()); t && index >= 0)
                input.run([t, index] { t->choose(index); });
        });
        // The bar also changes its tab by itself (arrow keys, the mouse wheel): that is the
        // operator's choice too, and the model's answer is put back after it.
        QObject::connect(widget->bar, &QTabBar::currentChanged, widget, [this, &input](int index) {
            if (input.mirroring())
                return;
            if (auto* t = dynamic_cast<ui::TabControl*>(window()); t && index >= 0)
                input.run([t, index] { t->choose(index); });
        });
    }
    void update() override {
        auto* t = dynamic_cast<ui::TabControl*>(window());
        if (!t)
            return;
        QTabBar* bar = tabs_->bar;
        while (bar->count() > t->count())
            bar->removeTab(bar->count() - 1);
        for (int i = 0; i < t->count(); ++i) {
            if (i < bar->count())
                bar->setTabText(i, qText(t->caption(i)));
            else
                bar->addTab(qText(t->caption(i)));
        }
        bar->setCurrentIndex(t->currentSelection());
        tabs_->frame->lower();
    }

private:
    QPointer<TabWidget> tabs_;
};

// Date-time picker: a date and time in local time; the operator's change goes to
// DateTimePicker::pick.
class DateTimePeer : public Peer {
public:
    DateTimePeer(ui::DateTimePicker& picker, QDateTimeEdit* edit, Input& input)
        : Peer(picker, edit), edit_(edit) {
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        edit->setCalendarPopup(true);
        QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit,
                         [this, &input](const QDateTime& time) {
                             if (input.mirroring())
                                 return;
                             if (auto* p = dynamic_cast<ui::DateTimePicker*>(window())) {
                                 const int64_t seconds = time.toSecsSinceEpoch();
                                 input.run([p, seconds] { p->pick(seconds); });
                             }
                         });
    }
    void update() override {
        if (auto* p = dynamic_cast<ui::DateTimePicker*>(window()))
            edit_->setDateTime(QDateTime::fromSecsSinceEpoch(p->time()));
    }

private:
    QPointer<QDateTimeEdit> edit_;
};

class StaticPeer : public Peer {
public:
    StaticPeer(ui::Window& window, QLabel* label) : Peer(window, label), label_(label) {
        // A static of the dialogs wraps its text within its rectangle.
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
    }
    void update() override {
        if (window())
            label_->setText(qText(window()->text()));
    }

private:
    QPointer<QLabel> label_;
};

// An owner-drawn static: its owner paints it through the platform's drawing context
// (Static::draw), which the desktop does not have yet. Until then the area is left empty: no
// picture is made up here.
class OwnerDrawnWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // Hook: paint Static::draw's output through the platform drawing context here.
    }
};

class PanelPeer : public Peer {
public:
    using Peer::Peer;
};

}  // namespace

std::unique_ptr<Peer> makeControlPeer(ui::Window& window, QWidget* parent, Input& input) {
    switch (window.kind()) {
        case ui::Kind::Button:
            if (auto* b = dynamic_cast<ui::Button*>(&window))
                return std::make_unique<ButtonPeer>(*b, new QPushButton(parent), input);
            break;
        case ui::Kind::CheckBox:
            if (auto* b = dynamic_cast<ui::Button*>(&window))
                return std::make_unique<ButtonPeer>(*b, new WholeRectButton<QCheckBox>(parent),
                                                    input);
            break;
        case ui::Kind::RadioButton:
            if (auto* b = dynamic_cast<ui::Button*>(&window))
                return std::make_unique<ButtonPeer>(*b, new WholeRectButton<QRadioButton>(parent),
                                                    input);
            break;
        case ui::Kind::GroupBox:
            return std::make_unique<GroupBoxPeer>(window, new QGroupBox(parent));
        case ui::Kind::Edit:
            if (auto* e = dynamic_cast<ui::Edit*>(&window)) {
                if (e->multiLine)
                    return std::make_unique<TextPeer>(window, new QPlainTextEdit(parent));
                return std::make_unique<EditPeer>(*e, new QLineEdit(parent), input);
            }
            break;
        case ui::Kind::ComboBox:
        case ui::Kind::DropDownList:
            if (auto* c = dynamic_cast<ui::ComboBox*>(&window))
                return std::make_unique<ComboPeer>(*c, new QComboBox(parent), input);
            break;
        case ui::Kind::TabControl:
            if (auto* t = dynamic_cast<ui::TabControl*>(&window))
                return std::make_unique<TabPeer>(*t, new TabWidget(parent), input);
            break;
        case ui::Kind::DateTimePicker:
            if (auto* p = dynamic_cast<ui::DateTimePicker*>(&window))
                return std::make_unique<DateTimePeer>(*p, new QDateTimeEdit(parent), input);
            break;
        case ui::Kind::OwnerDrawnStatic:
            return std::make_unique<PanelPeer>(window, new OwnerDrawnWidget(parent));
        case ui::Kind::Dialog:
            return std::make_unique<PanelPeer>(window, new QWidget(parent));
        case ui::Kind::Static:
        case ui::Kind::ListView:
            break;
    }
    // A static, and a window whose object is not of its kind's class, shows its text.
    return std::make_unique<StaticPeer>(window, new QLabel(parent));
}

}  // namespace vetra::gui
