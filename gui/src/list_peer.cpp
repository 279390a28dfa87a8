// The peer of a list view in report view (the plug-in's grid included): a table with the model's
// header, column widths and order, rows, selection and focused row, at the model's pixel geometry
// (header and row heights), so that the model's cell rectangles, where the grid puts its in-place
// editor, fall on the table's cells. Clicks, double clicks, right clicks, header clicks, divider
// drags, header drags and scrolling go to the list's entry points.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

#include "event_hook.h"
#include "peer.h"
#include "vetra/platform/ui/list_selection.h"
#include "vetra/platform/ui/list_view.h"

namespace vetra::gui {
namespace {

Qt::Alignment alignment(int format) {
    switch (format) {
        case ui::kColumnRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        case ui::kColumnCentre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The space the header leaves on either side of a caption, in pixels.
constexpr int kHeaderTextMargin = 6;

class ListPeer : public Peer {
public:
    ListPeer(ui::ListView& list, QTableWidget* table, Input& input)
        : Peer(list, table), table_(table), input_(input) {
        table->verticalHeader()->hide();
        table->verticalHeader()->setMinimumSectionSize(ui::ListView::kRowHeight);
        table->verticalHeader()->setDefaultSectionSize(ui::ListView::kRowHeight);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QHeaderView* header = table->horizontalHeader();
        header->setFixedHeight(ui::ListView::kHeaderHeight);
        header->setSectionsMovable(true);
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(0);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setHighlightSections(false);
        // A header text wider than its column ends in an ellipsis, as a list's header shows it.
        header->setTextElideMode(Qt::ElideRight);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::MultiSelection);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        table->setWordWrap(false);
        table->setFocusPolicy(Qt::StrongFocus);

        new EventHook(table->viewport(), [this](QEvent* e) { return onViewportEvent(e); });
        QObject::connect(header, &QHeaderView::sectionClicked, table, [this](int column) {
            forward([column](ui::ListView& l) { l.clickHeader(column); });
        });
        QObject::connect(header, &QHeaderView::sectionResized, table,
                         [this](int column, int, int width) {
                             forward([column, width](ui::ListView& l) {
                                 if (l.columnWidth(column) != width)
                                     l.dragDivider(column, width);
                             });
                         });
        QObject::connect(
            header, &QHeaderView::sectionMoved, table, [this](int column, int, int newIndex) {
                forward([column, newIndex](ui::ListView& l) { l.dragHeader(column, newIndex); });
            });
        QObject::connect(
            table->verticalScrollBar(), &QScrollBar::valueChanged, table,
            [this](int top) { forward([top](ui::ListView& l) { l.scroll(top - l.topRow()); }); });
    }

    // The grid's editor lies at a cell rectangle in the list's client coordinates, where the
    // header starts; the table's frame comes before it.
    QWidget* container() const override { return table_; }
    QPoint clientOrigin() const override {
        const int frame = table_->frameWidth();
        return {frame, frame};
    }

    void update() override {
        auto* l = dynamic_cast<ui::ListView*>(window());
        if (!l)
            return;
        table_->setShowGrid((l->extendedStyle() & ui::kGridLines) != 0);
        table_->setSelectionMode((l->style() & ui::kSingleSelection)
                                     ? QAbstractItemView::SingleSelection
                                     : QAbstractItemView::MultiSelection);
        QHeaderView* header = table_->horizontalHeader();
        const int columns = l->columnCount();
        if (table_->columnCount() != columns)
            table_->setColumnCount(columns);
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem* head = table_->horizontalHeaderItem(c);
            if (!head) {
                head = new QTableWidgetItem;
                table_->setHorizontalHeaderItem(c, head);
            }
            const QString caption = qText(l->columnHeader(c));
            head->setText(caption);
            // A caption wider than its column starts at the left and ends in an ellipsis, as a
            // list's header draws it, whatever the column's alignment.
            const bool fits =
                header->fontMetrics().horizontalAdvance(caption) + 2 * kHeaderTextMargin <=
                l->columnWidth(c);
            head->setTextAlignment(fits ? alignment(l->columnFormat(c))
                                        : Qt::AlignLeft | Qt::AlignVCenter);
            if (header->sectionSize(c) != l->columnWidth(c))
                header->resizeSection(c, l->columnWidth(c));
        }
        const std::vector<int>& order = l->columnOrder();
        for (int visual = 0; visual < static_cast<int>(order.size()) && visual < columns;
             ++visual) {
            const int from = header->visualIndex(order[visual]);
            if (from != visual && from >= 0)
                header->moveSection(from, visual);
        }

        updateCells(*l, columns);

        QItemSelectionModel* selection = table_->selectionModel();
        QItemSelection chosen;
        for (int r : l->selectedRows()) {
            if (columns > 0)
                chosen.select(table_->model()->index(r, 0), table_->model()->index(r, columns - 1));
        }
        selection->select(chosen, QItemSelectionModel::ClearAndSelect);
        const int focused = l->focusedRow();
        selection->setCurrentIndex(
            focused >= 0 && columns > 0 ? table_->model()->index(focused, 0) : QModelIndex(),
            QItemSelectionModel::NoUpdate);
        if (table_->verticalScrollBar()->value() != l->topRow())
            table_->verticalScrollBar()->setValue(l->topRow());
    }

private:
    // What a cell of the table shows, as the model's text: a mirror pass compares the model's
    // texts with these and touches only the cells that differ, so that a long list costs little
    // when little of it changed.
    struct ShownCell {
        std::string text;
        int format = -1;  // -1: no item made yet
    };

    void updateCells(const ui::ListView& l, int columns) {
        const int rows = l.itemCount();
        if (table_->rowCount() != rows)
            table_->setRowCount(rows);
        if (columns != shownColumns_) {
            shown_.clear();
            shownColumns_ = columns;
        }
        // Rows added at the end have no items yet; those removed take their cells along.
        shown_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
        std::vector<int> formats(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            formats[c] = l.columnFormat(c);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int format = formats[c];
                const std::string& text = l.itemText(r, c);
                ShownCell& shown = shown_[static_cast<std::size_t>(r) * columns + c];
                if (shown.format == format && shown.text == text)
                    continue;
                QTableWidgetItem* item = table_->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem(qText(text));
                    table_->setItem(r, c, item);
                } else if (shown.text != text || shown.format < 0) {
                    item->setText(qText(text));
                }
                item->setTextAlignment(alignment(format));
                shown.text = text;
                shown.format = format;
            }
        }
    }

    void forward(const std::function<void(ui::ListView&)>& action) {
        if (input_.mirroring())
            return;
        if (auto* l = dynamic_cast<ui::ListView*>(window()))
            input_.run([l, action] { action(*l); });
    }

    // Where a point of the viewport lies in the list: row (-1 below the last one) and column.
    std::pair<int, int> hit(const QPoint& p) const {
        const int row = table_->rowAt(p.y());
        const int column = table_->columnAt(p.x());
        return {row, column};
    }

    bool onViewportEvent(QEvent* event) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const auto [row, column] = hit(mouse->position().toPoint());
                table_->setFocus(Qt::MouseFocusReason);
                if (mouse->button() == Qt::LeftButton) {
                    const bool control = mouse->modifiers() & Qt::ControlModifier;
                    const bool shift = mouse->modifiers() & Qt::ShiftModifier;
                    forward([row, column, control, shift](ui::ListView& l) {
                        l.setFocus();
                        if (control)
                            l.controlClickRow(row, column);
                        else if (shift)
                            ui::shiftClickRow(l, row);
                        else
                            l.clickRow(row, column);
                    });
                } else if (mouse->button() == Qt::RightButton) {
                    // The model's screen point of the click: the list's client point, placed as
                    // the model places the list.
                    const QPoint client =
                        table_->viewport()->mapTo(table_, mouse->position().toPoint()) -
                        clientOrigin();
                    forward([client](ui::ListView& l) {
                        l.setFocus();
                        l.rightClick(l.clientToScreen({client.x(), client.y()}));
                    });
                }
                return true;
            }
            case QEvent::MouseButtonDblClick: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton)
                    return true;
                const auto [row, column] = hit(mouse->position().toPoint());
                forward([row, column](ui::ListView& l) { l.doubleClick(row, column); });
                return true;
            }
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                // Selection is the model's: no rubber band, no drag selection.
                return true;
            case QEvent::ContextMenu:
                return true;
            default:
                return false;
        }
    }

    QPointer<QTableWidget> table_;
    Input& input_;
    std::vector<ShownCell> shown_;  // row by row
    int shownColumns_ = 0;
};

}  // namespace

std::unique_ptr<Peer> makeListPeer(ui::Window& window, QWidget* parent, Input& input) {
    auto* list = dynamic_cast<ui::ListView*>(&window);
    if (!list)
        return makeControlPeer(window, parent, input);
    return std::make_unique<ListPeer>(*list, new QTableWidget(parent), input);
}

}  // namespace vetra::gui
