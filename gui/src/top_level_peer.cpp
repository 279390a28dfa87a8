#include "top_level_peer.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

namespace vetra::gui {

class TopLevelWidget : public QWidget {
public:
    TopLevelWidget(TopLevelPeer& peer, Input& input)
        : QWidget(nullptr, Qt::Window), peer_(peer), input_(input) {}

    int menuHeight = 0;

protected:
    // The close box is the model's system command; the model hides the window when it closes.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (input_.mirroring())
            return;
        if (ui::Window* w = peer_.window())
            input_.run([w] { w->close(); });
    }
    // The frame's buttons: minimising, maximising and restoring are the model's system commands.
    // A maximised window takes the size the model gives it within the screen's work area, which
    // the model learns from the screen just before (the menu bar is frame, not client area).
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || input_.mirroring())
            return;
        ui::Window* w = peer_.window();
        if (!w)
            return;
        const Qt::WindowStates state = windowState();
        const ui::ShowState wanted = state & Qt::WindowMinimized   ? ui::ShowState::Minimized
                                     : state & Qt::WindowMaximized ? ui::ShowState::Maximized
                                                                   : ui::ShowState::Normal;
        if (wanted == w->showState())
            return;
        if (wanted == ui::ShowState::Maximized) {
            if (const QScreen* s = screen()) {
                const QRect area = s->availableGeometry();
                const QMargins frame(geometry().left() - frameGeometry().left(),
                                     geometry().top() - frameGeometry().top(),
                                     frameGeometry().right() - geometry().right(),
                                     frameGeometry().bottom() - geometry().bottom());
                const QRect client = area.marginsRemoved(frame).adjusted(0, menuHeight, 0, 0);
                ui::Window::setWorkArea({client.left(), client.top(),
                                         client.left() + client.width(),
                                         client.top() + client.height()});
            }
        }
        const int command = wanted == ui::ShowState::Minimized   ? ui::kScMinimize
                            : wanted == ui::ShowState::Maximized ? ui::kScMaximize
                                                                 : ui::kScRestore;
        input_.run([w, command] { w->systemCommand(command); });
    }
    // A frame drag: the model keeps the size within its limits and lays out its controls; the
    // mirror then places the widgets where the model put them. A maximised or minimised window
    // keeps the model's size.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (input_.mirroring()) {
            peer_.place();
            return;
        }
        ui::Window* w = peer_.window();
        if (!w)
            return;
        if (w->showState() != ui::ShowState::Normal) {
            peer_.place();
            return;
        }
        const ui::Rect r = w->rect();
        const int width = event->size().width();
        const int height = event->size().height() - menuHeight;
        if (width == r.width() && height == r.height()) {
            peer_.place();
            return;
        }
        input_.run([w, r, width, height] {
            w->dragFrame({r.left, r.top, r.left + width, r.top + height});
        });
    }

private:
    TopLevelPeer& peer_;
    Input& input_;
};

namespace {

std::vector<std::string> levels(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        out.push_back(path.substr(start, slash - start));
    out.push_back(path.substr(start));
    return out;
}

}  // namespace

TopLevelPeer::TopLevelPeer(ui::Window& window, Input& input)
    : Peer(window, new TopLevelWidget(*this, input)) {
    top_ = static_cast<TopLevelWidget*>(widget());
    client_ = new QWidget(top_);
}

TopLevelPeer::~TopLevelPeer() = default;

QWidget* TopLevelPeer::container() const {
    return client_;
}

void TopLevelPeer::update() {
    ui::Window* w = window();
    if (!w)
        return;
    top_->setWindowTitle(qText(w->text()));
    // The frame shows the model's state: a program or the system menu may have changed it.
    const Qt::WindowStates state = top_->windowState();
    Qt::WindowStates wanted = state & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (w->showState() == ui::ShowState::Maximized)
        wanted |= Qt::WindowMaximized;
    if (w->showState() == ui::ShowState::Minimized)
        wanted |= Qt::WindowMinimized | (state & Qt::WindowMaximized);
    if (wanted != state)
        top_->setWindowState(wanted);
    place();
}

void TopLevelPeer::place() {
    ui::Window* w = window();
    if (!w)
        return;
    const ui::Rect r = w->rect();
    top_->menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, r.width(), top_->menuHeight);
    client_->setGeometry(0, top_->menuHeight, r.width(), r.height());
    // The frame drags the desktop allows are the model's track sizes (and never exclude the size
    // the model has now).
    const ui::MinMaxInfo limits = w->minMaxInfo();
    const QSize smallest(std::min(limits.minTrackSize.x, r.width()),
                         std::min(limits.minTrackSize.y, r.height()) + top_->menuHeight);
    const QSize largest(std::max(limits.maxTrackSize.x, r.width()),
                        std::max(limits.maxTrackSize.y, r.height()) + top_->menuHeight);
    if (top_->minimumSize() != smallest)
        top_->setMinimumSize(smallest);
    if (top_->maximumSize() != largest)
        top_->setMaximumSize(largest);
    const QSize size(r.width(), r.height() + top_->menuHeight);
    if (top_->size() != size)
        top_->resize(size);
}

void TopLevelPeer::setMenu(const std::vector<std::string>& paths,
                           std::function<void(const std::string&)> choose) {
    if (menuBar_ && paths == menuPaths_)
        return;
    menuPaths_ = paths;
    delete menuBar_;
    menuBar_ = new QMenuBar(top_);
    for (const std::string& path : paths) {
        const std::vector<std::string> names = levels(path);
        QMenu* menu = nullptr;
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            const QString title = qText(names[i]);
            QMenu* found = nullptr;
            const QList<QAction*> actions = menu ? menu->actions() : menuBar_->actions();
            for (QAction* a : actions) {
                if (a->menu() && a->text() == title)
                    found = a->menu();
            }
            if (!found)
                found = menu ? menu->addMenu(title) : menuBar_->addMenu(title);
            menu = found;
        }
        const QString item = qText(names.back());
        QAction* action = menu ? menu->addAction(item) : menuBar_->addAction(item);
        QObject::connect(action, &QAction::triggered, menuBar_, [choose, path] { choose(path); });
    }
    menuBar_->show();
    place();
}

}  // namespace vetra::gui
