#include "formlib/key_route.h"

#include <gtest/gtest.h>

namespace {

// Rows: key kinds; columns: Control, TextBox, NumberBox, NoSpaceBox.
// 'W': the window's command; 'c': the focused control.
struct Row {
    TKeyKind kind;
    const char* name;
    const char* route;
};

TEST(KeyRoute, TableOfKeysAndFocus) {
    const TKeyFocus focuses[] = {TKeyFocus::Control, TKeyFocus::TextBox, TKeyFocus::NumberBox,
                                 TKeyFocus::NoSpaceBox};
    const Row rows[] = {
        // Power 1/5/9/0 act from a slider; in a box the digits type.
        {TKeyKind::Character, "Character", "Wccc"},
        // Space types in a text box, starts the drill from a pair box.
        {TKeyKind::Space, "Space", "WccW"},
        // Home/End name the display number, except while editing a line of text.
        {TKeyKind::LineKey, "LineKey", "WcWc"},
        {TKeyKind::PageKey, "PageKey", "WWWW"},
        {TKeyKind::Function, "Function", "WWWW"},
        {TKeyKind::EditChord, "EditChord", "Wccc"},
        {TKeyKind::Chord, "Chord", "WWWW"},
        {TKeyKind::Other, "Other", "Wccc"},
    };
    for (const Row& row : rows)
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(KeyGoesToWindow(row.kind, focuses[f]), row.route[f] == 'W')
                << row.name << " with focus " << f;
}

}  // namespace
