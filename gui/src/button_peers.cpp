// Peers of push buttons, check boxes, radio buttons and group boxes. The model checks and unchecks
// (a radio button's group, a check box its parent refuses); the widgets show what it decided.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "peer.h"
#include "vetra/platform/ui/controls.h"

namespace vetra::gui {
namespace {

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

}  // namespace

std::unique_ptr<Peer> makeButtonPeer(ui::Window& window, QWidget* parent, Input& input) {
    auto* b = dynamic_cast<ui::Button*>(&window);
    switch (window.kind()) {
        case ui::Kind::Button:
            if (b)
                return std::make_unique<ButtonPeer>(*b, new QPushButton(parent), input);
            break;
        case ui::Kind::CheckBox:
            if (b)
                return std::make_unique<ButtonPeer>(*b, new WholeRectButton<QCheckBox>(parent),
                                                    input);
            break;
        case ui::Kind::RadioButton:
            if (b)
                return std::make_unique<ButtonPeer>(*b, new WholeRectButton<QRadioButton>(parent),
                                                    input);
            break;
        case ui::Kind::GroupBox:
            return std::make_unique<GroupBoxPeer>(window, new QGroupBox(parent));
        default:
            break;
    }
    return nullptr;
}

}  // namespace vetra::gui
