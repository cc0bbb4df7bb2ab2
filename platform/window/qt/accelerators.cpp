/*
 * Matches Qt key events against accelerator tables. virtualKeyOf maps a Qt key code to the
 * platform's VK_ codes, and typedCharacter recovers the character even when Ctrl has turned the
 * event's text into a control code. findAccelerator combines both with the Alt, Ctrl and Shift
 * state and scans the table in order. It returns the first entry that matches, or null.
 */
#include "platform/window/qt/accelerators.h"

#include <QKeyEvent>

namespace platform::window {

unsigned short virtualKeyOf(int qtKey) {
    // Qt's F-keys and the platform's are each contiguous, so F3 gives VK_F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<unsigned short>(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACKSPACE;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Backtab:
        return VK_BACKTAB;
    // The main Return key and the keypad Enter map to different codes.
    case Qt::Key_Return:
        return VK_NEWLINE;
    case Qt::Key_Enter:
        return VK_ENTER;
    case Qt::Key_Escape:
        return VK_ESC;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PAGEUP;
    case Qt::Key_PageDown:
        return VK_PAGEDOWN;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    }
    // 0 means the key has no virtual key, and findAccelerator then skips virtual key entries.
    return 0;
}

namespace {
// The character the key stands for. With Ctrl held the event's text is a
// control code, so letters come from the key and Shift.
unsigned typedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.size() == 1 && text[0].isPrint())
        return text[0].unicode();
    const int code = key.key();
    // Qt::Key_A through Key_Z share their codes with "A" through "Z". So Ctrl+Shift+A yields "A"
    // and Ctrl+A yields 'a' (0x41 - 0x41 + 0x61).
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return (key.modifiers() & Qt::ShiftModifier) ? code : code - Qt::Key_A + 'a';
    // Other key codes in printable ASCII are used as the character itself.
    if (code >= 0x20 && code < 0x7F)
        return static_cast<unsigned>(code);
    return 0;
}
} // namespace

const AcceleratorEntry* findAccelerator(const std::vector<AcceleratorEntry>& table,
                                        const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    const bool alt = mods & Qt::AltModifier, ctrl = mods & Qt::ControlModifier,
               shift = mods & Qt::ShiftModifier;
    const unsigned short virtualKey = virtualKeyOf(key.key());
    const unsigned character = typedCharacter(key);
    // The first matching entry wins, so among overlapping entries the table's order decides.
    for (const AcceleratorEntry& entry : table) {
        if (bool(entry.flags & AF_ALT) != alt || bool(entry.flags & AF_CONTROL) != ctrl)
            continue;
        if (entry.flags & AF_VIRTUALKEY) {
            if (virtualKey != 0 && entry.key == virtualKey && bool(entry.flags & AF_SHIFT) == shift)
                return &entry;
            continue;
        }
        // Scan-code entries never match here.
        if (entry.flags & AF_SCANCODE)
            continue;
        // An entry without AF_SHIFT matches either Shift state, because the typed character
        // already reflects Shift.
        if ((entry.flags & AF_SHIFT) && !shift)
            continue;
        if (character != 0 && entry.key == character)
            return &entry;
    }
    return nullptr;
}

} // namespace platform::window
