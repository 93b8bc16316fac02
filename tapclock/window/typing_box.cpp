#include "tapclock/window/typing_box.h"

#include <QKeyEvent>

TTypingBox::TTypingBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { emit Keystroke(text, mPressTime); });
}

bool TTypingBox::event(QEvent* e) {
    // A line edit claims Space (a character) and Esc before shortcuts see
    // them; declining the override lets the menu's Start and Stop run.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Escape) &&
            key->modifiers() == Qt::NoModifier) {
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TTypingBox::keyPressEvent(QKeyEvent* e) {
    // textEdited is emitted from inside the base handler, so the time stamp
    // belongs to exactly the change this key makes.
    mPressTime = e->timestamp();
    QLineEdit::keyPressEvent(e);
    mPressTime = 0;
}
