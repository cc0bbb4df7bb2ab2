#include "platform/window/ifiledialog.h"

#include "platform/window/iwindow.h"
#include "platform/window/qt/focusreturn.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowbridge.h"

#include <QFileDialog>

using namespace platform::window;

namespace {
struct InitialName {
    QString directory;
    QString name;      // a file name, or empty
    QStringList masks; // patterns, or empty
};

// "dir/name", "dir\*.jpg;*.gif": the directory, then a name or patterns.
InitialName split(const IString& initial) {
    const QString text = QString::fromLocal8Bit(initial.c_str());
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

IFileDialog::IFileDialog(IWindow*, IWindow* owner, const Settings& settings, const Style&) {
    onGui([&] {
        QWidget* parent = nullptr;
        if (owner && owner->handle() != HWND_DESKTOP)
            if (QWidget* w = widgetOf(owner->handle()))
                parent = w->window();
        QFileDialog dialog(parent, QString::fromLocal8Bit(settings.dialogTitle.c_str()));
        dialog.setObjectName("IFileDialog");
        // Qt's own dialog, the same on every desktop, so that scripts can type
        // into its name field and press its button.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!settings.okText.isEmpty())
            dialog.setLabelText(
                QFileDialog::Accept,
                QString::fromLocal8Bit(settings.okText.c_str()).replace(u'~', u'&'));
        const InitialName initial = split(settings.initialName);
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
        if (dialog.exec() == QDialog::Accepted) {
            for (const QString& file : dialog.selectedFiles())
                files.emplace_back(file.toLocal8Bit().toStdString());
            ok = !files.empty();
        }
    });
}

IFileDialog::~IFileDialog() = default;

IString IFileDialog::fileName(unsigned long index) const {
    return index < files.size() ? files[index] : IString();
}
