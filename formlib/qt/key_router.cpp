/*
 * Routes key presses between a window's menu shortcuts and its focused control. The router sees
 * every application event but acts only on ShortcutOverride events for widgets in its own window.
 * There, KindOfKey classifies the key, FocusOf finds the nearest marked ancestor's focus kind, and
 * KeyGoesToWindow decides who gets the key. Marks come from Mark; unmarked controls count as
 * Control.
 */
#include "formlib/qt/key_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TKeyRouter::TKeyRouter(QWidget* window) : QObject(window), mWindow(window) {
    // Installed on the application, not the window, so that events sent to the window's child
    // controls pass through it; the destructor removes it.
    qApp->installEventFilter(this);
}

TKeyRouter::~TKeyRouter() { qApp->removeEventFilter(this); }

// A second Mark on the same control replaces the earlier focus kind.
void TKeyRouter::Mark(QWidget* control, TKeyFocus focus) { mMarks.insert(control, focus); }

TKeyFocus TKeyRouter::FocusOf(const QWidget* control) const {
    // Walks up the parents and stops before the window itself, so a mark on the window is never
    // used. A spin box's inner line edit finds the spin box's mark this way.
    for (const QWidget* w = control; w && w != mWindow; w = w->parentWidget()) {
        auto it = mMarks.constFind(w);
        if (it != mMarks.constEnd()) return *it;
    }
    return TKeyFocus::Control;
}

TKeyKind KindOfKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int k = key.key();
    // Escape and the function keys are checked before modifiers, so they are Function with any
    // modifier held.
    if (k == Qt::Key_Escape || (k >= Qt::Key_F1 && k <= Qt::Key_F35)) return TKeyKind::Function;
    if (k == Qt::Key_PageUp || k == Qt::Key_PageDown) return TKeyKind::PageKey;
    if (mods == Qt::ControlModifier) {
        switch (k) {
            case Qt::Key_A:
            case Qt::Key_C:
            case Qt::Key_V:
            case Qt::Key_X:
            case Qt::Key_Z:
            case Qt::Key_Y:
                return TKeyKind::EditChord;
            default:
                break;
        }
    }
    // Any remaining Ctrl, Alt or Meta combination, such as Ctrl+Alt+C or Ctrl+S, is a plain Chord.
    if (mods != Qt::NoModifier) return TKeyKind::Chord;
    switch (k) {
        case Qt::Key_Space:
            return TKeyKind::Space;
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return TKeyKind::LineKey;
        default:
            break;
    }
    // Only keys that produce printable text count as characters; control codes such as Tab or
    // Enter fall to Other.
    if (!key.text().isEmpty() && key.text().at(0).isPrint()) return TKeyKind::Character;
    return TKeyKind::Other;
}

bool TKeyRouter::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets all other events through unchanged. mWindow is a QPointer and reads
    // null once the window is gone.
    if (event->type() != QEvent::ShortcutOverride || !mWindow) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != mWindow) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (KeyGoesToWindow(KindOfKey(*key), FocusOf(widget))) {
        event->ignore();  // the shortcut, when one is bound, runs
    } else {
        event->accept();  // the control types the key
    }
    // Returning true ends the event here, so the accept or ignore set above is what Qt acts on.
    return true;
}
