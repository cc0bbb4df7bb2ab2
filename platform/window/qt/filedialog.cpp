// The file dialog, Open only.

#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/dialogops.h"
#include "platform/window/qt/focusreturn.h"
#include "platform/window/qt/guicall.h"

#include <QFileDialog>

namespace platform::window {

namespace {
struct InitialName {
    QString directory;
    QString name;      // a file name, or empty
    QStringList masks; // patterns, or empty
};

// "dir/name", "dir\*.jpg;*.gif": the directory, then a name or patterns.
InitialName split(const IString& initial) {
    const QString text = toQt(initial);
    const qsizetype slash = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    InitialName result;
    result.directory = slash >= 0 ? text.left(slash + 1) : QString();
    const QString rest = slash >= 0 ? text.mid(slash + 1) : text;
    if (rest.contains(u'*') || rest.contains(u'?')) {
        for (const QString& mask : rest.split(u';', Qt::SkipEmptyParts))
            result.masks << mask.trimmed();
    } else {
        result.name = rest;
    }
    return result;
}
} // namespace

std::vector<IString> chooseFiles(HWND owner, const IString& title, const IString& okText,
                                 const IString& initialName) {
    return onGui([&] {
        std::vector<IString> files;
        QFileDialog dialog(ownerWindow(owner), toQt(title));
        dialog.setObjectName("IFileDialog");
        // Qt's own dialog, the same on every desktop, so that scripts can type
        // into its name field and press its button.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!okText.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, toQt(okText).replace(u'~', u'&'));
        const InitialName initial = split(initialName);
        if (!initial.directory.isEmpty())
            dialog.setDirectory(initial.directory);
        if (!initial.masks.isEmpty()) {
            dialog.setNameFilter(initial.masks.join(u' '));
            // The patterns match in any letter case.
            dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        }
        if (!initial.name.isEmpty())
            dialog.selectFile(initial.name);
        dialog.setWindowModality(Qt::ApplicationModal);
        FocusReturn focusReturn;
        if (dialog.exec() == QDialog::Accepted)
            for (const QString& file : dialog.selectedFiles())
                files.push_back(fromQt(file));
        return files;
    });
}

} // namespace platform::window
