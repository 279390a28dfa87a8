#include "vetra/gui/desktop_operator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <optional>

#include "peer.h"

namespace vetra::gui {
namespace {

// How long a window may take to become the active one, in milliseconds.
constexpr int kActivationWait = 1000;

// A desktop may refuse to activate a window (focus stealing prevention): then the gestures go
// on without waiting for it again.
void activate(QWidget& top) {
    static QPointer<QWidget> refused;
    if (QApplication::activeWindow() == &top || refused == &top)
        return;
    top.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != &top && waited.elapsed() < kActivationWait)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (QApplication::activeWindow() != &top)
        refused = &top;
}

void send(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
          Qt::KeyboardModifiers held) {
    if (!target)
        return;
    const Qt::MouseButtons down = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, down, held);
    QApplication::sendEvent(target, &event);
}

// A press gives the keyboard focus to the widget, or the nearest one holding it, that takes the
// focus from a click, as the desktop's press does before the widget sees it.
void giveClickFocus(QWidget* target) {
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            if (!w->hasFocus())
                w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow())
            return;
    }
}

// Press and release at one point; the widget may go away in between (the click closed its window).
void mouseClick(QWidget* target, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers held = Qt::NoModifier) {
    QPointer<QWidget> watch(target);
    giveClickFocus(target);
    send(watch, QEvent::MouseButtonPress, at, button, held);
    send(watch, QEvent::MouseButtonRelease, at, button, held);
}

void keyClick(QWidget* target, int key, Qt::KeyboardModifiers held, const QString& text) {
    QPointer<QWidget> watch(target);
    if (!watch)
        return;
    QKeyEvent press(QEvent::KeyPress, key, held, text);
    QApplication::sendEvent(watch, &press);
    if (!watch)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, held, text);
    QApplication::sendEvent(watch, &release);
}

Qt::KeyboardModifiers modifiers(DesktopOperator::Held held) {
    switch (held) {
        case DesktopOperator::Held::Ctrl:
            return Qt::ControlModifier;
        case DesktopOperator::Held::Shift:
            return Qt::ShiftModifier;
        case DesktopOperator::Held::None:
            break;
    }
    return Qt::NoModifier;
}

// The table's cell in its viewport, scrolled into the view first; empty when it is not there.
QRect cellInView(QTableWidget& table, int row, int column) {
    if (row < 0 || column < 0 || row >= table.rowCount() || column >= table.columnCount())
        return {};
    const QModelIndex index = table.model()->index(row, column);
    // A person scrolls to a row out of sight; the scroll bar's move goes to the model, which
    // decides the top row.
    table.scrollTo(index);
    const QRect cell = table.visualRect(index);
    return table.viewport()->rect().contains(cell.center()) ? cell : QRect();
}

// A point of the viewport below the last row, none when the rows fill the view.
std::optional<QPoint> belowRows(QTableWidget& table) {
    const QRect view = table.viewport()->rect();
    const QPoint point(view.width() / 2, view.height() - 1);
    if (view.isEmpty() || table.rowAt(point.y()) >= 0)
        return std::nullopt;
    return point;
}

}  // namespace

namespace {

// The widget of a shown window, its top-level widget activated; none without a peer.
template <class W = QWidget>
W* ready(FrontEnd& frontEnd, const ui::Window& window) {
    frontEnd.sync();
    QWidget* widget = frontEnd.widgetOf(window);
    if (!widget || !widget->isVisible())
        return nullptr;
    activate(*widget->window());
    // Activation may have mirrored the model again.
    frontEnd.sync();
    return qobject_cast<W*>(frontEnd.widgetOf(window));
}

// The action of a menu or menu bar with the text, none when there is none.
QAction* actionNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (!a->isSeparator() && a->text() == text)
            return a;
    }
    return nullptr;
}

// Waits for a menu to show (a submenu opens a moment after its item is pressed).
bool shown(QMenu* menu) {
    QElapsedTimer waited;
    waited.start();
    while (menu && !menu->isVisible() && waited.elapsed() < kActivationWait)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return menu && menu->isVisible();
}

void closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

}  // namespace

bool DesktopOperator::chooseMenuItem(const ui::Window& top, const std::string& path) {
    QWidget* widget = ready(frontEnd_, top);
    auto* bar = widget ? widget->findChild<QMenuBar*>() : nullptr;
    if (!bar)
        return false;
    const QStringList names = qText(path).split(QLatin1Char('/'));
    QAction* title = actionNamed(bar->actions(), names.front());
    if (!title || !title->isEnabled())
        return false;
    // Check the path before the first click, so that a wrong one opens nothing.
    QAction* item = title;
    for (qsizetype i = 1; i < names.size(); ++i) {
        item = item->menu() ? actionNamed(item->menu()->actions(), names[i]) : nullptr;
        if (!item || !item->isEnabled())
            return false;
    }
    if (item->menu())
        return false;
    mouseClick(bar, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (!shown(menu)) {
            closeMenus();
            return false;
        }
        QAction* next = actionNamed(menu->actions(), names[i]);
        const QPoint at = menu->actionGeometry(next).center();
        send(menu, QEvent::MouseMove, at, Qt::NoButton, Qt::NoModifier);
        mouseClick(menu, at);
        menu = next->menu();
    }
    return true;
}

bool DesktopOperator::click(const ui::Window& button) {
    auto* widget = ready<QAbstractButton>(frontEnd_, button);
    if (!widget)
        return false;
    mouseClick(widget, widget->rect().center());
    return true;
}

bool DesktopOperator::clickCell(const ui::ListView& list, int row, int column, Held held) {
    auto* table = ready<QTableWidget>(frontEnd_, list);
    if (!table)
        return false;
    const QRect cell = cellInView(*table, row, column);
    if (cell.isEmpty())
        return false;
    mouseClick(table->viewport(), cell.center(), Qt::LeftButton, modifiers(held));
    return true;
}

bool DesktopOperator::clickHeader(const ui::ListView& list, int column) {
    auto* table = ready<QTableWidget>(frontEnd_, list);
    if (!table || column < 0 || column >= table->columnCount())
        return false;
    QHeaderView* header = table->horizontalHeader();
    const int left = header->sectionViewportPosition(column);
    const int width = header->sectionSize(column);
    if (width <= 0 || left < 0 || left + width / 2 >= header->viewport()->width())
        return false;
    mouseClick(header->viewport(), {left + width / 2, header->height() / 2});
    return true;
}

bool DesktopOperator::doubleClickCell(const ui::ListView& list, int row, int column) {
    auto* table = ready<QTableWidget>(frontEnd_, list);
    if (!table)
        return false;
    std::optional<QPoint> at;
    if (row < 0) {
        at = belowRows(*table);
    } else if (const QRect cell = cellInView(*table, row, column); !cell.isEmpty()) {
        at = cell.center();
    }
    if (!at)
        return false;
    // The desktop's order of a double click: press, release, double click, release.
    QPointer<QWidget> view(table->viewport());
    giveClickFocus(view);
    send(view, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::NoModifier);
    send(view, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoModifier);
    send(view, QEvent::MouseButtonDblClick, *at, Qt::LeftButton, Qt::NoModifier);
    send(view, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoModifier);
    return true;
}

bool DesktopOperator::rightClickCell(const ui::ListView& list, int row) {
    auto* table = ready<QTableWidget>(frontEnd_, list);
    if (!table)
        return false;
    std::optional<QPoint> at;
    if (row < 0) {
        at = belowRows(*table);
    } else if (const QRect cell = cellInView(*table, row, 0); !cell.isEmpty()) {
        at = cell.center();
    }
    if (!at)
        return false;
    mouseClick(table->viewport(), *at, Qt::RightButton);
    return true;
}

bool DesktopOperator::focus(const ui::Window& control) {
    QWidget* widget = ready(frontEnd_, control);
    if (!widget)
        return false;
    auto* line = qobject_cast<QLineEdit*>(widget);
    const auto* edit = dynamic_cast<const ui::Edit*>(&control);
    if (!line || !edit) {
        widget->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // The point of the line where a click puts the caret at the model's caret; the end of the
    // line when the caret is out of sight.
    const int caret = utf16Position(edit->text(), edit->selectionEnd());
    const int middle = line->height() / 2;
    QPoint at(line->width() - 3, middle);
    for (int x = 0; x < line->width(); ++x) {
        if (line->cursorPositionAt({x, middle}) == caret) {
            at.setX(x);
            break;
        }
    }
    mouseClick(line, at);
    return true;
}

bool DesktopOperator::chooseTab(const ui::TabControl& tabs, int index) {
    QWidget* widget = ready(frontEnd_, tabs);
    auto* bar = widget ? widget->findChild<QTabBar*>() : nullptr;
    if (!bar || index < 0 || index >= bar->count())
        return false;
    const QRect tab = bar->tabRect(index);
    if (tab.isEmpty() || !bar->rect().contains(tab.center()))
        return false;
    mouseClick(bar, tab.center());
    return true;
}

bool DesktopOperator::chooseItem(const ui::ComboBox& combo, int index) {
    auto* box = ready<QComboBox>(frontEnd_, combo);
    if (!box || index < 0 || index >= box->count())
        return false;
    mouseClick(box, box->rect().center());
    QAbstractItemView* list = box->view();
    if (!list || !list->isVisible())
        return false;
    const QModelIndex item = box->model()->index(index, box->modelColumn());
    list->scrollTo(item);
    const QPoint at = list->visualRect(item).center();
    // The pointer goes over the item (which marks it), then clicks it.
    send(list->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoModifier);
    mouseClick(list->viewport(), at);
    if (list->isVisible()) {
        // The list did not take the click: it closes without a choice, as Escape closes it.
        box->hidePopup();
        return false;
    }
    return true;
}

bool DesktopOperator::pickDate(const ui::DateTimePicker& picker, int64_t seconds) {
    auto* edit = ready<QDateTimeEdit>(frontEnd_, picker);
    if (!edit)
        return false;
    edit->setFocus(Qt::MouseFocusReason);
    edit->setDateTime(QDateTime::fromSecsSinceEpoch(seconds));
    return true;
}

bool DesktopOperator::type(const ui::Edit& edit, const std::string& text) {
    if (!edit.hasFocus() && !focus(edit))
        return false;
    auto* line = ready<QLineEdit>(frontEnd_, edit);
    if (!line)
        return false;
    // One key event for each character, a character outside the basic plane as its pair.
    const QString typed = qText(text);
    QPointer<QLineEdit> watch(line);
    for (qsizetype i = 0; i < typed.size() && watch;) {
        const qsizetype length = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        keyClick(watch, 0, Qt::NoModifier, typed.mid(i, length));
        i += length;
    }
    return true;
}

bool DesktopOperator::replace(const ui::Edit& edit, const std::string& text) {
    if (!edit.hasFocus() && !focus(edit))
        return false;
    auto* line = ready<QLineEdit>(frontEnd_, edit);
    if (!line)
        return false;
    keyClick(line, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    return type(edit, text);
}

bool DesktopOperator::pressKey(ui::Key key, bool control) {
    int code = 0;
    QString text;
    switch (key) {
        case ui::Key::Enter:
            code = Qt::Key_Return;
            text = QStringLiteral("\r");
            break;
        case ui::Key::Escape:
            code = Qt::Key_Escape;
            text = QString(QChar(0x1b));
            break;
        case ui::Key::Delete:
            code = Qt::Key_Delete;
            text = QString(QChar(0x7f));
            break;
        case ui::Key::Tab:
            code = Qt::Key_Tab;
            text = QStringLiteral("\t");
            break;
        case ui::Key::Up:
            code = Qt::Key_Up;
            break;
        case ui::Key::Down:
            code = Qt::Key_Down;
            break;
        case ui::Key::Apps:
            code = Qt::Key_Menu;
            break;
        case ui::Key::Other:
            return false;
    }
    const ui::Window* focused = ui::Window::focused();
    QWidget* widget = focused ? ready(frontEnd_, *focused) : nullptr;
    if (!widget)
        return false;
    keyClick(widget, code, control ? Qt::ControlModifier : Qt::NoModifier, text);
    return true;
}

bool DesktopOperator::backspace() {
    const ui::Window* focused = ui::Window::focused();
    QWidget* widget = focused ? ready(frontEnd_, *focused) : nullptr;
    if (!widget)
        return false;
    keyClick(widget, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    return true;
}

bool DesktopOperator::resize(const ui::Window& top, int width, int height) {
    QWidget* widget = ready(frontEnd_, top);
    if (!widget || !widget->isWindow())
        return false;
    // The frame holds the menu bar above the model's client area.
    const int above = widget->height() - top.rect().height();
    widget->resize(width, height + above);
    return true;
}

bool DesktopOperator::systemCommand(const ui::Window& top, int id) {
    QWidget* widget = ready(frontEnd_, top);
    if (!widget || !widget->isWindow())
        return false;
    switch (id & 0xFFF0) {
        case ui::kScClose:
            widget->close();
            return true;
        case ui::kScMaximize:
            widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) |
                                   Qt::WindowMaximized);
            return true;
        case ui::kScMinimize:
            widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
            return true;
        case ui::kScRestore:
            widget->setWindowState(widget->windowState() & Qt::WindowMinimized
                                       ? widget->windowState() & ~Qt::WindowMinimized
                                       : Qt::WindowNoState);
            return true;
        default:
            return false;
    }
}

}  // namespace vetra::gui
