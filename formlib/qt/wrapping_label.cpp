#include "formlib/qt/wrapping_label.h"

#include <algorithm>

TWrappingLabel::TWrappingLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

void TWrappingLabel::SetText(const QString& text) {
    if (text == this->text()) return;
    setText(text);
    FitHeight();
}

QSize TWrappingLabel::sizeHint() const {
    constexpr int ONE_LINE_WIDTH = 100000;
    // An empty label keeps the height of one line, as its first text will.
    const int lines = text().isEmpty() ? fontMetrics().height() + contentsMargins().top() +
                                             contentsMargins().bottom()
                                       : heightForWidth(isVisible() ? width() : ONE_LINE_WIDTH);
    return QSize(QLabel::sizeHint().width(), std::max(0, lines));
}

QSize TWrappingLabel::minimumSizeHint() const {
    return QSize(QLabel::minimumSizeHint().width(), sizeHint().height());
}

void TWrappingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitHeight();
}

void TWrappingLabel::FitHeight() {
    // Before it is shown the label has no width of its own yet; the layout
    // that shows it resizes it, and that fits it.
    if (!isVisible()) return;
    const int lines = std::max(0, heightForWidth(width()));
    setMinimumHeight(lines);
    // Laid out at another width, the label may be taller than its lines now.
    if (lines != height()) updateGeometry();
}
