/*
 * Mirrors the ui model's window tree onto Qt widgets and feeds desktop input back into the model.
 * FrontEnd::Impl makes the QApplication if none exists, filters every event of the application,
 * and takes over the model's drivers for modal dialogs and popup menus until it is destroyed. Each
 * sync pass walks the visible top-level windows, finds or makes a Peer for each window, copies
 * geometry, enabled state and visibility, and then drops the peers it did not visit. Keys, focus
 * changes and peer hooks reach the model only through run(), which catches failures and syncs
 * afterwards. Model changes call an observer that schedules a single deferred sync, and the nested
 * loops of modal dialogs and runUntil quit from sync once their condition holds.
 */
#include "vetra/gui/front_end.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "event_hook.h"
#include "peer.h"
#include "popups.h"
#include "top_level_peer.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/menu.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/system_menu.h"
#include "vetra/platform/ui/window_handles.h"

namespace vetra::gui {
namespace {

// The application of a process that had none: `veltan gui`.
int applicationArgc = 1;
// QApplication keeps references to argc and argv for as long as it lives, so they sit at namespace
// scope instead of on a constructor's stack.
char applicationName[] = "veltan";
char* applicationArgv[] = {applicationName, nullptr};

// The dialogs' templates are laid out in dialog units of an 8-point font at 96 dpi (a 6 x 13
// pixel average character); Liberation Sans at 11 pixels fills the same cells, and the Fusion
// style looks the same on every desktop.
void styleApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Liberation Sans"));
    // A pixel size, unlike a point size, stays the same at any screen dpi, so it keeps the
    // dialog-unit cells described above.
    font.setPixelSize(11);
    QApplication::setFont(font);
}

// The model's key of a desktop key, none for keys the widgets handle themselves.
std::optional<ui::Key> modelKey(const QKeyEvent& key, ui::Kind focusedKind) {
    // A key mapped to nullopt is left to the widget. Up and Down reach the model only when a list
    // view has focus.
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ui::Key::Enter;
        case Qt::Key_Escape:
            return ui::Key::Escape;
        case Qt::Key_Delete:
            // An edit's own Delete erases at the widget's caret, which its peer hands over.
            return focusedKind == ui::Kind::Edit ? std::nullopt : std::optional(ui::Key::Delete);
        case Qt::Key_Menu:
            return ui::Key::Apps;
        // Only Shift+F10 opens the context menu; plain F10 stays with the widget.
        case Qt::Key_F10:
            if (key.modifiers() & Qt::ShiftModifier)
                return ui::Key::Apps;
            return std::nullopt;
        case Qt::Key_Up:
            return focusedKind == ui::Kind::ListView ? std::optional(ui::Key::Up) : std::nullopt;
        case Qt::Key_Down:
            return focusedKind == ui::Kind::ListView ? std::optional(ui::Key::Down) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// Follows parents up to the root. A control in a dialog owned by a main window yields the dialog,
// because ownership is not followed.
ui::Window& topOf(ui::Window& w) {
    ui::Window* top = &w;
    while (top->parent())
        top = top->parent();
    return *top;
}

// The handler is installed once per process and chained, so building a second Impl does not wrap
// the filter around itself.
QtMessageHandler previousMessageHandler = nullptr;
bool messagesFiltered = false;

// Platforms without a real screen (offscreen, minimal: pictures and tests) warn of every window
// raise and keyboard grab they cannot do; that says nothing about the program, so it is dropped.
void platformMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only warnings that begin with this prefix are dropped; every other message is passed on.
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (previousMessageHandler != nullptr)
        previousMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

// The class is a QObject so it can filter events and give timers a context that dies with it, and
// it is the Input that peers run their actions through.
class FrontEnd::Impl : public QObject, public Input {
public:
    Impl() {
        // An application made elsewhere is used as it stands: no message filter and no work area
        // are set for it.
        if (!QApplication::instance()) {
            if (!messagesFiltered) {
                previousMessageHandler = qInstallMessageHandler(platformMessages);
                messagesFiltered = true;
            }
            application_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
            // A window the model maximises by itself (its system menu) goes where the desktop
            // would put it: the primary screen's work area.
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect a = screen->availableGeometry();
                // The work area is stored as left, top, right and bottom with right and bottom
                // exclusive. For example, a 1920x1040 area at (0,0) becomes {0, 0, 1920, 1040};
                // QRect::right() would have given 1919.
                ui::Window::setWorkArea(
                    {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
            }
        }
        styleApplication();
        // Filtering at the application level sees every key and focus event before any widget
        // does.
        qApp->installEventFilter(this);
        previousModal_ = ui::setModalDriver([this](ui::Dialog& d) { driveModal(d); });
        previousMenu_ = ui::setMenuDriver([this](const ui::PopupMenu& menu, ui::Point screen) {
            return trackMenu(menu, screen);
        });
    }

    // Undoes the constructor in reverse order. Dropping the peers deactivates their hooks before
    // their widgets are deleted on a later turn of the loop.
    ~Impl() override {
        ui::setMenuDriver(std::move(previousMenu_));
        ui::setModalDriver(std::move(previousModal_));
        qApp->removeEventFilter(this);
        for (auto& p : peers_)
            drop(*p);
        peers_.clear();
    }

    void run(const std::function<void()>& action) override {
        try {
            // The scope lives only while the action runs; it has ended by the time sync mirrors
            // the result.
            ui::InputScope scope;
            action();
        } catch (const std::exception& e) {
            // A failing action is reported rather than propagated, and sync still runs, so the
            // widgets show whatever the action changed before it threw.
            ui::messageBox(e.what(), "Veltan", ui::kOk | ui::kIconError);
        } catch (...) {
            ui::messageBox("Действие завершилось ошибкой.", "Veltan", ui::kOk | ui::kIconError);
        }
        sync();
    }

    bool mirroring() const override { return mirroring_ > 0; }

    // The guard makes a nested sync a no-op, for example one started by a widget event while a
    // pass is still placing widgets.
    void sync() {
        if (mirroring_)
            return;
        ++mirroring_;
        // Every peer reached in this pass is stamped with pass_, and any peer left with an older
        // stamp is dropped below.
        ++pass_;
        // Clearing the flag turns an already queued deferred sync into a no-op.
        syncPending_ = false;
        for (ui::Window* top : ui::topLevelWindows()) {
            if (top->visible())
                mirror(*top, nullptr, nullptr);
        }
        // What no longer shows has no peer.
        for (auto it = peers_.begin(); it != peers_.end();) {
            // Peers whose widget has been destroyed are dropped as well, whether or not they were
            // visited.
            if ((*it)->visited != pass_ || !(*it)->widget()) {
                drop(**it);
                it = peers_.erase(it);
            } else {
                ++it;
            }
        }
        // The desktop's focus follows the model's.
        if (ui::Window* focused = ui::Window::focused()) {
            // Focus is set here, while mirroring_ is still raised, so the FocusIn it causes is
            // ignored by eventFilter and is not sent back to the model.
            if (Peer* p = peerOf(*focused); p && p->widget() && !p->widget()->hasFocus())
                p->widget()->setFocus(Qt::OtherFocusReason);
        }
        --mirroring_;
        // Once widgets match the model, the loop of each dialog that is gone or no longer running
        // is quit; driveModal then rechecks its own condition.
        for (const auto& [watch, loop] : modalLoops_) {
            auto* d = dynamic_cast<ui::Dialog*>(watch->window);
            if (!d || !d->running())
                loop->quit();
        }
        if (waiting_ && waiting_->done && waiting_->done())
            waiting_->loop.quit();
    }

    Peer* peerOf(const ui::Window& w) const {
        for (const auto& p : peers_) {
            if (p->window() == &w)
                return p.get();
        }
        return nullptr;
    }

    void setMenuBar(ui::Window& w, std::function<std::vector<std::string>()> paths,
                    std::function<void(const std::string&)> choose) {
        menus_.push_back(std::make_unique<MenuBarItems>(&w, std::move(paths), std::move(choose)));
        sync();
    }

    // Returns the last visible window in topLevelWindows order, or null when none is visible.
    ui::Window* topWindow() const {
        ui::Window* last = nullptr;
        for (ui::Window* w : ui::topLevelWindows()) {
            if (w->visible())
                last = w;
        }
        return last;
    }

    // Waits save the outer Waiting and restore it, so they can nest. The 200 ms timer polls done
    // for changes that bring no sync, and the while loop rechecks done after every exec, so it
    // returns at once if done already holds.
    void runUntil(const std::function<bool()>& done) {
        Waiting waiting;
        waiting.done = done;
        Waiting* outer = waiting_;
        waiting_ = &waiting;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done())
                waiting.loop.quit();
        });
        check.start(200);
        sync();
        while (!done())
            waiting.loop.exec();
        waiting_ = outer;
    }

    // The owner is the active modal widget if there is one, otherwise the widget of the topmost
    // visible window, otherwise null.
    int messageBox(const std::string& text, const std::string& caption, unsigned type) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner) {
            if (ui::Window* top = topWindow(); top && peerOf(*top))
                owner = peerOf(*top)->widget();
        }
        return showMessageBox(owner, text, caption, type);
    }

protected:
    // FocusIn moves the model's focus to the peer's window but is never consumed. Dialogs are
    // excluded, and so is focus caused by mirroring.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return onKey(object, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn && !mirroring()) {
            if (Peer* p = peerOfWidget(object)) {
                ui::Window* w = p->window();
                if (w && !w->hasFocus() && w->kind() != ui::Kind::Dialog)
                    run([w] { w->setFocus(); });
            }
        }
        return false;
    }

private:
    struct MenuBarItems {
        MenuBarItems(ui::Window* w, std::function<std::vector<std::string>()> p,
                     std::function<void(const std::string&)> c)
            : window(w), paths(std::move(p)), choose(std::move(c)) {}
        ui::WindowWatch window;
        std::function<std::vector<std::string>()> paths;
        std::function<void(const std::string&)> choose;
    };
    struct Waiting {
        std::function<bool()> done;
        QEventLoop loop;
    };

    // Makes or finds the peer of `w` under the parent's peer, places it and reads its state;
    // then its children.
    void mirror(ui::Window& w, Peer* parentPeer, QWidget* container) {
        // Only child windows are checked for a new parent; a top-level peer is never remade here.
        Peer* p = peerOf(w);
        if (p && p->widget() && p->widget()->parentWidget() != container && parentPeer) {
            // The window moved to another parent: a new widget there.
            drop(*p);
            std::erase_if(peers_, [p](const auto& q) { return q.get() == p; });
            p = nullptr;
        }
        if (!p) {
            peers_.push_back(parentPeer ? makePeer(w, container, *this)
                                        : std::make_unique<TopLevelPeer>(w, *this));
            p = peers_.back().get();
            // A running modal dialog blocks the other windows from the moment it shows.
            if (auto* d = dynamic_cast<ui::Dialog*>(&w); d && d->running() && !parentPeer)
                p->widget()->setWindowModality(Qt::ApplicationModal);
            // Any change to the window schedules one deferred sync instead of mirroring at once.
            w.setObserver([this](ui::Window&) { scheduleSync(); });
        }
        p->visited = pass_;
        QWidget* widget = p->widget();
        if (!widget)
            return;
        // The menu bar is rebuilt from the current paths on every pass. A choice goes through run,
        // so errors are reported and a sync follows.
        if (auto* top = dynamic_cast<TopLevelPeer*>(p)) {
            for (const auto& menu : menus_) {
                if (menu->window.window == &w)
                    top->setMenu(menu->paths(),
                                 [this, choose = menu->choose](const std::string& path) {
                                     run([&choose, path] { choose(path); });
                                 });
            }
        } else {
            // Child rectangles are in the parent's client coordinates, shifted by the parent
            // peer's client origin. For example, a rectangle at (10,20) of size 100x25 under
            // origin (1,1) becomes QRect(11,21,100,25) before geometryFor adjusts it.
            const ui::Rect r = w.rect();
            const QRect rect =
                QRect(r.left, r.top, r.width(), r.height()).translated(parentPeer->clientOrigin());
            const QRect geometry = p->geometryFor(rect);
            if (widget->geometry() != geometry)
                widget->setGeometry(geometry);
        }
        widget->setEnabled(w.enabled());
        p->update();
        // isHidden() equal to visible() means the two disagree, so visibility is set only when it
        // actually differs.
        if (widget->isHidden() == w.visible())
            widget->setVisible(w.visible());
        // Children of a hidden window are not visited, so sync drops their peers in this pass.
        if (w.visible()) {
            for (ui::Window* child : w.children())
                mirror(*child, p, p->container());
        }
    }

    // Clearing the observer stops the window from scheduling syncs on behalf of a peer that no
    // longer exists.
    void drop(Peer& p) {
        if (ui::Window* w = p.window())
            w->setObserver({});
        if (QWidget* widget = p.widget()) {
            widget->hide();
            // The peer goes now, the widget on the next turn of the loop: its hooks must not
            // reach the peer meanwhile.
            // (EventHook has no meta-object of its own, so findChildren cannot tell it.)
            for (QObject* child : widget->findChildren<QObject*>()) {
                if (auto* hook = dynamic_cast<EventHook*>(child))
                    hook->deactivate();
            }
            widget->deleteLater();
        }
    }

    // Peers of widgets within others: the innermost peer that holds the widget. A window of
    // its own (a message box or menu over a peer) belongs to none.
    Peer* peerOfWidget(QObject* object) const {
        // Climbs parents until a peer's widget matches, and stops at the first widget that is a
        // window of its own.
        for (QObject* o = object; o; o = o->parent()) {
            for (const auto& p : peers_) {
                if (p->widget() == o)
                    return p.get();
            }
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                return nullptr;
        }
        return nullptr;
    }

    // Many changes during one turn of the loop coalesce into a single sync. The timer uses this as
    // its context, so a pending callback is discarded with the Impl.
    void scheduleSync() {
        if (syncPending_ || mirroring_)
            return;
        syncPending_ = true;
        QTimer::singleShot(0, this, [this] {
            if (syncPending_)
                sync();
        });
    }

    bool onKey(QObject* object, QKeyEvent* key) {
        Peer* p = peerOfWidget(object);
        ui::Window* w = p ? p->window() : nullptr;
        if (!w || mirroring())
            return false;
        // Alt+Space: the system menu of the window, as the desktop shows it.
        if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::AltModifier)) {
            ui::Window& top = topOf(*w);
            if (const std::vector<ui::MenuItem>* items = ui::findSystemMenu(top)) {
                ui::PopupMenu menu{*items};
                const ui::Rect r = top.rect();
                const int id = trackMenu(menu, {r.left, r.top});
                // An id of 0 means the menu closed without a choice.
                if (id != 0)
                    run([&top, id] { ui::chooseSystemCommand(top, id); });
            }
            return true;
        }
        const std::optional<ui::Key> k = modelKey(*key, w->kind());
        if (!k)
            return false;
        const bool control = key->modifiers() & Qt::ControlModifier;
        // The model's focus is the widget's: a key goes to the focused window and up from it.
        run([w, k, control] {
            if (w->kind() != ui::Kind::Dialog && !w->hasFocus())
                w->setFocus();
            ui::Window::pressKey(*k, control);
        });
        return true;
    }

    // Syncs first so the dialog has a peer to show.
    void driveModal(ui::Dialog& dialog) {
        ui::WindowWatch watch(&dialog);
        sync();
        Peer* p = peerOf(dialog);
        if (!p || !p->widget())
            return;
        QWidget* widget = p->widget();
        // Qt applies a new modality only when a window is shown again, so a visible widget is
        // hidden before the change and shown below.
        if (widget->windowModality() != Qt::ApplicationModal) {
            widget->hide();
            widget->setWindowModality(Qt::ApplicationModal);
        }
        // A modal dialog stands over the middle of the window it belongs to.
        if (ui::Window* owner = dialog.owner()) {
            if (Peer* o = peerOf(topOf(*owner)); o && o->widget() && o->widget()->isVisible()) {
                QRect area = widget->frameGeometry();
                area.moveCenter(o->widget()->frameGeometry().center());
                widget->move(area.topLeft());
            }
        }
        widget->show();
        widget->activateWindow();
        QEventLoop loop;
        // Registering the loop lets sync quit it. The while loop re-enters exec until the dialog
        // ends or its window is gone.
        modalLoops_.emplace_back(&watch, &loop);
        while (watch.window && dialog.running())
            loop.exec();
        // The entry is removed by its loop pointer, so nested dialogs each remove only their own
        // entry.
        std::erase_if(modalLoops_, [&](const auto& entry) { return entry.second == &loop; });
    }

    int trackMenu(const ui::PopupMenu& menu, ui::Point screen) {
        // The cursor position is the fallback when no focused window has a peer with a container.
        QPoint at = QCursor::pos();
        if (ui::Window* focused = ui::Window::focused()) {
            ui::Window& top = topOf(*focused);
            if (Peer* p = peerOf(top); p && p->container()) {
                const ui::Rect r = top.rect();
                const QPoint inTop =
                    screen.x < 0 ? QPoint(0, 0) : QPoint(screen.x - r.left, screen.y - r.top);
                at = p->container()->mapToGlobal(inTop);
            }
        }
        return showPopupMenu(menu, at);
    }

    // Members are destroyed in reverse order, so the application made here outlives the peers and
    // their widgets.
    std::unique_ptr<QApplication> application_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<std::unique_ptr<MenuBarItems>> menus_;
    std::vector<std::pair<ui::WindowWatch*, QEventLoop*>> modalLoops_;
    Waiting* waiting_ = nullptr;
    ui::ModalDriver previousModal_;
    ui::MenuDriver previousMenu_;
    unsigned pass_ = 0;
    int mirroring_ = 0;
    bool syncPending_ = false;
};

Peer::~Peer() = default;

// Any window other than a list view gets a control peer; makeListPeer itself falls back the same
// way.
std::unique_ptr<Peer> makePeer(ui::Window& window, QWidget* parent, Input& input) {
    if (window.kind() == ui::Kind::ListView)
        return makeListPeer(window, parent, input);
    return makeControlPeer(window, parent, input);
}

FrontEnd::FrontEnd() : impl_(std::make_unique<Impl>()) {}

FrontEnd::~FrontEnd() = default;

int FrontEnd::messageBox(const std::string& text, const std::string& caption, unsigned type) {
    return impl_->messageBox(text, caption, type);
}

ui::MessageBoxSink FrontEnd::messageBoxSink() {
    // The sink captures this FrontEnd, so it must not be called after the FrontEnd is destroyed.
    return [this](const std::string& text, const std::string& caption, unsigned type) {
        return messageBox(text, caption, type);
    };
}

void FrontEnd::setMenuBar(ui::Window& window, std::function<std::vector<std::string>()> paths,
                          std::function<void(const std::string&)> choose) {
    impl_->setMenuBar(window, std::move(paths), std::move(choose));
}

void FrontEnd::sync() {
    impl_->sync();
}

QWidget* FrontEnd::widgetOf(const ui::Window& window) const {
    Peer* p = impl_->peerOf(window);
    return p ? p->widget() : nullptr;
}

ui::Window* FrontEnd::topWindow() const {
    return impl_->topWindow();
}

// Returns false when the window has no widget or the PNG cannot be written.
bool FrontEnd::saveScreenshot(const ui::Window& window, const std::string& pngPath) {
    impl_->sync();
    QWidget* widget = widgetOf(window);
    if (!widget)
        return false;
    widget->show();
    // Layouts and styles settle on the next turns of the event loop.
    QApplication::processEvents();
    QApplication::processEvents();
    return widget->grab().save(QString::fromStdString(pngPath), "PNG");
}

void FrontEnd::runUntil(const std::function<bool()>& done) {
    impl_->runUntil(done);
}

}  // namespace vetra::gui
