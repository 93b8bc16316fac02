/*
 * Chooses for a key kind and a focused control whether the key goes to the window's command, by a
 * switch on the focus and then on the key. A plain control passes every key to the window; text
 * boxes keep typing and line keys, and a NoSpaceBox differs only by giving Space away; a number
 * box keeps typing keys but gives away line keys.
 */
#include "formlib/key_route.h"

bool KeyGoesToWindow(TKeyKind kind, TKeyFocus focus) {
    switch (focus) {
        case TKeyFocus::Control:
            return true;
        case TKeyFocus::TextBox:
        case TKeyFocus::NoSpaceBox:
            switch (kind) {
                case TKeyKind::Character:
                case TKeyKind::LineKey:
                case TKeyKind::EditChord:
                case TKeyKind::Other:
                    return false;
                case TKeyKind::Space:
                    return focus == TKeyFocus::NoSpaceBox;
                case TKeyKind::PageKey:
                case TKeyKind::Function:
                case TKeyKind::Chord:
                    return true;
            }
            // Only an enum value no case names reaches this break and ends at the final return.
            break;
        case TKeyFocus::NumberBox:
            switch (kind) {
                case TKeyKind::Character:
                case TKeyKind::Space:
                case TKeyKind::EditChord:
                case TKeyKind::Other:
                    return false;
                case TKeyKind::LineKey:
                case TKeyKind::PageKey:
                case TKeyKind::Function:
                case TKeyKind::Chord:
                    return true;
            }
            break;
    }
    // Any unnamed focus or key value goes to the window.
    return true;
}
