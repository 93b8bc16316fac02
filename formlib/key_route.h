// Where a key press goes in a window: to the window's command bound to it
// (a shortcut shown in the menus), or to the control that has the focus.
// The window's keys act whatever control has the focus, except while the
// user types into a box: there the characters and the editing keys type.
#pragma once

// What kind of control has the focus.
enum class TKeyFocus {
    Control,     // a slider, a button, a view, a read-only memo: every key is the window's
    TextBox,     // a text box: characters, Space and the editing keys type
    NumberBox,   // a number box: digits type; Home/End/Page Up/Down are the window's
    NoSpaceBox,  // a text box that never holds a space: as TextBox, but Space is the window's
};

// The kind of key pressed (with its modifiers).
enum class TKeyKind {
    Character,  // a printable character without Ctrl or Alt: a digit, a letter, a sign
    Space,
    LineKey,    // Home, End, the arrows, Backspace, Delete: moving and erasing in a line
    PageKey,    // Page Up, Page Down
    Function,   // F1..F12 and Esc
    EditChord,  // Ctrl+A, C, V, X, Z, Y: the editing chords of a text box
    Chord,      // another Ctrl or Alt chord (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+I...)
    Other,
};

// True when the key goes to the window's command (when one is bound to it),
// false when the focused control takes it first.
bool KeyGoesToWindow(TKeyKind kind, TKeyFocus focus);
