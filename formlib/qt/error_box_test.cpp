/*
 * Tests RunOrShowError. The fixture swaps in a handler that records each message as a string and
 * restores the previous handler when the test ends. The first test checks what text each kind of
 * failure produces. The second test lets the real Qt box appear and reads it from a zero-delay
 * timer.
 */
#include "formlib/qt/error_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "corelib/assert.h"
#include "formlib/fcreate_error.h"
#include "formlib/qt/qt_test_app.h"

namespace {

const char kNi[] = "\x93\xf1";  // a kanji, Shift-JIS

class ErrorBoxTest : public ::testing::Test {
protected:
    ErrorBoxTest() {
        // The replaced handler is kept in old so that the destructor can put it back for later
        // tests.
        old = SetErrorBoxHandler([this](const AnsiString& m) { shown.push_back(m.Std()); });
    }
    ~ErrorBoxTest() override { SetErrorBoxHandler(old); }
    TErrorBoxHandler old;
    std::vector<std::string> shown;
};

TEST_F(ErrorBoxTest, RunOrShowErrorShowsWhatTheActionRaisedAndGoesOn) {
    EXPECT_TRUE(RunOrShowError([] {}));
    EXPECT_TRUE(shown.empty());

    // The message must name the path the creation error carries. Only a substring is checked, not
    // the full wording.
    EXPECT_FALSE(RunOrShowError([] { throw EFCreateError("/nowhere/save.log", ENOENT); }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("/nowhere/save.log"), std::string::npos) << shown[0];

    EXPECT_FALSE(RunOrShowError([] { ASSERT(1 + 1 == 3); }));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find("1 + 1 == 3"), std::string::npos) << shown[1];

    // A thrown value that is no exception object still returns false and is reported with the
    // fixed text checked next.
    EXPECT_FALSE(RunOrShowError([] { throw 42; }));
    EXPECT_EQ(shown.back(), "Unknown error");
}

TEST(ErrorBoxQtTest, TheBoxIsACriticalMessageWithTheDecodedText) {
    QString seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The timer fires only once the modal box runs its own event loop, so it can read the box's
    // text and icon and accept it. Without it, RunOrShowError would wait for a user.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            seen = box->text();
            icon = box->icon();
            box->accept();
        }
    });
    EXPECT_FALSE(RunOrShowError([] { throw std::runtime_error(std::string(kNi) + ".log"); }));
    // The Shift-JIS bytes must reach the box decoded to Unicode, compared here against a UTF-8
    // literal.
    EXPECT_EQ(seen, QString::fromUtf8("\xE4\xBA\x8C.log"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
