// Peers of the other standard controls and of the panels (child dialogs): combo boxes and
// drop-down lists, tab controls, date-time pickers, statics and owner-drawn statics; and the
// choice of a peer by the window's kind.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include "peer.h"
#include "vetra/platform/gfx/bitmap.h"
#include "vetra/platform/ui/controls.h"

namespace vetra::gui {
namespace {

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
        if (auto* p = dynamic_cast<ui::DateTimePicker*>(window())) {
            // The picker's own notation is Qt's ("dd.MM.yyyy    hh:mm"), hours on the 24-hour
            // clock as the dialogs mean them.
            if (!p->format.empty()) {
                QString format = QString::fromUtf8(p->format.c_str());
                format.replace(QStringLiteral("hh"), QStringLiteral("HH"));
                if (edit_->displayFormat() != format)
                    edit_->setDisplayFormat(format);
            }
            edit_->setDateTime(QDateTime::fromSecsSinceEpoch(p->time()));
        }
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
// (Static::draw) into an off-screen bitmap of the widget's size, which is shown as it is; a click
// goes to the model with its position.
class OwnerDrawnWidget : public QWidget {
public:
    OwnerDrawnWidget(QWidget* parent, ui::Static& model, Input& input)
        : QWidget(parent), model_(&model), input_(input) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        ui::Static* s = static_cast<ui::Static*>(model_.window);
        if (!s || width() < 1 || height() < 1)
            return;
        gfx::Bitmap picture(width(), height());
        s->paint(picture.dc());
        QImage image(width(), height(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y) {
            const uint32_t* from = picture.row(y);
            auto* to = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < width(); ++x)
                to[x] = 0xff000000u | from[x];
        }
        QPainter(this).drawImage(0, 0, image);
    }
    void mousePressEvent(QMouseEvent* event) override {
        auto* s = static_cast<ui::Static*>(model_.window);
        if (!s || event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        input_.run([s, at] { s->click({at.x(), at.y()}); });
    }

private:
    ui::WindowWatch model_;
    Input& input_;
};

class OwnerDrawnPeer : public Peer {
public:
    using Peer::Peer;
    // The owner asked for a new picture (Static::redraw) or the state changed.
    void update() override { widget()->update(); }
};

class PanelPeer : public Peer {
public:
    using Peer::Peer;
};

}  // namespace

std::unique_ptr<Peer> makeControlPeer(ui::Window& window, QWidget* parent, Input& input) {
    std::unique_ptr<Peer> peer;
    switch (window.kind()) {
        case ui::Kind::Button:
        case ui::Kind::CheckBox:
        case ui::Kind::RadioButton:
        case ui::Kind::GroupBox:
            peer = makeButtonPeer(window, parent, input);
            break;
        case ui::Kind::Edit:
            peer = makeEditPeer(window, parent, input);
            break;
        case ui::Kind::ComboBox:
        case ui::Kind::DropDownList:
            if (auto* c = dynamic_cast<ui::ComboBox*>(&window))
                peer = std::make_unique<ComboPeer>(*c, new QComboBox(parent), input);
            break;
        case ui::Kind::TabControl:
            if (auto* t = dynamic_cast<ui::TabControl*>(&window))
                peer = std::make_unique<TabPeer>(*t, new TabWidget(parent), input);
            break;
        case ui::Kind::DateTimePicker:
            if (auto* p = dynamic_cast<ui::DateTimePicker*>(&window))
                peer = std::make_unique<DateTimePeer>(*p, new QDateTimeEdit(parent), input);
            break;
        case ui::Kind::OwnerDrawnStatic:
            if (auto* s = dynamic_cast<ui::Static*>(&window))
                peer = std::make_unique<OwnerDrawnPeer>(window,
                                                        new OwnerDrawnWidget(parent, *s, input));
            break;
        case ui::Kind::Dialog:
            peer = std::make_unique<PanelPeer>(window, new QWidget(parent));
            break;
        case ui::Kind::Static:
        case ui::Kind::ListView:
            break;
    }
    // A static, and a window whose object is not of its kind's class, shows its text.
    return peer ? std::move(peer) : std::make_unique<StaticPeer>(window, new QLabel(parent));
}

}  // namespace vetra::gui
