/*
 * Sends error messages to a replaceable handler kept in a function-local static, or to a Qt
 * critical box when none is set. RunOrShowError wraps an action so that any exception it throws
 * becomes a shown message and a false result.
 */
#include "formlib/qt/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "formlib/qt/sjis.h"

namespace {

TErrorBoxHandler& Handler() {
    // Created on first use and shared by SetErrorBoxHandler and ShowErrorBox.
    static TErrorBoxHandler handler;
    return handler;
}

void ShowInQtBox(const AnsiString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          ToQString(message));
}

}  // namespace

TErrorBoxHandler SetErrorBoxHandler(TErrorBoxHandler handler) {
    // Gives back the previous handler; an empty one selects the Qt box.
    return std::exchange(Handler(), std::move(handler));
}

void ShowErrorBox(const AnsiString& message) {
    if (Handler())
        Handler()(message);
    else
        ShowInQtBox(message);
}

void ShowErrorBox(const std::exception& e) { ShowErrorBox(AnsiString(e.what())); }

bool RunOrShowError(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    } catch (...) {
        ShowErrorBox(AnsiString("Unknown error"));
    }
    return false;
}
