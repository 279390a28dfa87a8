#include "top_level_peer.h"

#include <QCloseEvent>
#include <QResizeEvent>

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
    // A frame drag: the model keeps the size within its limits and lays out its controls; the
    // mirror then places the widgets where the model put them.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (input_.mirroring()) {
            peer_.place();
            return;
        }
        ui::Window* w = peer_.window();
        if (!w)
            return;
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
    if (window())
        top_->setWindowTitle(qText(window()->text()));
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
