// Peers of edits: a single-line edit the operator types in, and the multi-line text of the message
// log.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "event_hook.h"
#include "peer.h"
#include "vetra/platform/ui/controls.h"

namespace vetra::gui {
namespace {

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
        if (event->type() == QEvent::InputMethod)
            return onComposed(static_cast<QInputMethodEvent*>(event), run);
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* e = dynamic_cast<ui::Edit*>(window());
        if (!e)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A character outside the basic plane comes as a surrogate pair in one event.
        const bool typed = !key->text().isEmpty() && QChar::isPrint(key->text().toUcs4().front()) &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool paste = key->matches(QKeySequence::Paste);
        // Only typing, pasting and Backspace reach the model's text; the widget's other editing
        // keys would change it behind the model's back, and do nothing.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->matches(QKeySequence::Cut))
            return true;
        const bool erase = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        if (!typed && !paste && !erase)
            return false;
        // A pasted text is typed as one line, as a single-line edit takes it.
        QString input = paste ? QGuiApplication::clipboard()->text() : key->text();
        if (paste)
            input.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        typeAtCaret(*e, input, key->key(), run);
        return true;
    }

    // What an input method composes (a character built from several keys, a word chosen from a
    // list) arrives committed in one event: it is typed like a key's text. The composition still
    // under way is the widget's to show, so the event goes on without the committed part.
    bool onComposed(QInputMethodEvent* event, Input& run) {
        auto* e = dynamic_cast<ui::Edit*>(window());
        if (!e || e->readOnly || event->commitString().isEmpty())
            return false;
        typeAtCaret(*e, event->commitString(), 0, run);
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QCoreApplication::sendEvent(line_, &composing);
        return true;
    }

    // Types `input` (or erases with Backspace / Delete as `erased`) where the widget's caret or
    // selection stands, as the operator left it.
    void typeAtCaret(ui::Edit& edit, const QString& input, int erased, Input& run) {
        const QString shown = line_->text();
        const int anchor =
            line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
        const int end = line_->hasSelectedText() ? line_->selectionEnd() : anchor;
        const int startByte = utf8Offset(shown, anchor);
        const int endByte = utf8Offset(shown, end);
        const std::string text = modelText(input);
        ui::Edit* e = &edit;
        run.run([e, startByte, endByte, text, erased] {
            e->setSelection(startByte, endByte);
            if (erased == Qt::Key_Backspace)
                e->backspace();
            else if (erased == Qt::Key_Delete)
                e->deleteForward();
            else
                e->type(text);
        });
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

}  // namespace

std::unique_ptr<Peer> makeEditPeer(ui::Window& window, QWidget* parent, Input& input) {
    auto* e = dynamic_cast<ui::Edit*>(&window);
    if (!e)
        return nullptr;
    if (e->multiLine)
        return std::make_unique<TextPeer>(window, new QPlainTextEdit(parent));
    return std::make_unique<EditPeer>(*e, new QLineEdit(parent), input);
}

}  // namespace vetra::gui
