// TKeyRouter: makes a window's menu shortcuts act whatever control has the
// focus, as decided by KeyGoesToWindow (formlib/key_route.h). A control
// claims a key before the shortcuts see it (Qt's ShortcutOverride); the
// router, installed as an event filter on the application, answers that
// claim for the controls of its window: it declines it when the key is the
// window's, and makes it when the focused box types the key. Controls are
// Control unless marked otherwise; a child of a marked control (the line
// edit inside a spin box) takes its mark.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "formlib/key_route.h"

class QKeyEvent;
class QWidget;

class TKeyRouter : public QObject {
public:
    explicit TKeyRouter(QWidget* window);
    ~TKeyRouter() override;

    void Mark(QWidget* control, TKeyFocus focus);
    // The focus kind of a control of the window.
    TKeyFocus FocusOf(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> mWindow;
    QHash<const QWidget*, TKeyFocus> mMarks;
};

// The kind of a key press as the routing table knows it.
TKeyKind KindOfKey(const QKeyEvent& key);
