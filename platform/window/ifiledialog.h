#pragma once
// The file dialog: shown modally by its constructor, which returns when the
// user closes it. Any thread.

#include "platform/base/istring.h"
#include "platform/window/istyle.h"

#include <vector>

class IWindow;

class IFileDialog {
public:
    using Style = IStyle<IFileDialog>;
    static constexpr Style classDefaultStyle{0};
    static Style defaultStyle() { return classDefaultStyle; }

    class Settings {
    public:
        Settings() = default;
        // The dialog opens a file; no other kind is asked for.
        Settings& setOpenDialog() { return *this; }
        Settings& setTitle(const char* text) {
            dialogTitle = text;
            return *this;
        }
        Settings& setOKButtonText(const char* text) {
            okText = text;
            return *this;
        }
        // The initial name: a directory and a name or a mask; several
        // patterns are separated by ";" and match in any letter case.
        Settings& setFileName(const char* name) {
            initialName = name;
            return *this;
        }

    private:
        friend class IFileDialog; // reads what was set
        IString dialogTitle;
        IString okText;
        IString initialName;
    };

    IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings,
                const Style& style = defaultStyle());
    ~IFileDialog();
    IFileDialog(const IFileDialog&) = delete;
    IFileDialog& operator=(const IFileDialog&) = delete;

    Boolean pressedOK() const { return ok; }
    // The full path of the chosen file (index from 0).
    IString fileName(unsigned long index = 0) const;

private:
    Boolean ok = false;
    std::vector<IString> files;
};
