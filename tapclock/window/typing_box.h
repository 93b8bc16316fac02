// The drill's typing box: a line edit that reports every change the user
// makes with the window system's time stamp of the key press behind it, and
// leaves Space and Esc to the window's menu shortcuts (Start and Stop), so
// that they work while the box has the focus.
#pragma once

#include <QLineEdit>
#include <QString>

class TTypingBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TTypingBox(QWidget* parent = nullptr);

signals:
    // The box's whole text after a change by the user. timestamp: the key
    // press's time in ms (the window system's clock), 0 when the change came
    // without one (pasting, an input method, a platform that has none).
    void Keystroke(const QString& text, quint64 timestamp);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    quint64 mPressTime = 0;
};
