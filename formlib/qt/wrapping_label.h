// A label whose text wraps and that keeps the height its lines need at its
// present width, so that a status line stays whole in a narrow window. Its
// height hint is that of its lines (one line while it is empty or not yet
// shown), not QLabel's guess for a wrapping text, so that a window sized
// from its hints keeps the size of the rest.
#pragma once

#include <QLabel>

class TWrappingLabel : public QLabel {
public:
    explicit TWrappingLabel(QWidget* parent = nullptr);
    // Sets the text and the height its lines need.
    void SetText(const QString& text);
    // The height of the lines at the present width (one line before the
    // label is shown), not QLabel's guess for a wrapping text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitHeight();
};
