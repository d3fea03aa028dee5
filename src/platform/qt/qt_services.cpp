/*
 * Connects Qt's message box, alert sound, clipboard and folder dialog to the process-wide sinks,
 * and works out the user's special folders. QtServices installs its three members as it is built
 * and, when destroyed, puts back whatever each one replaced.
 */
#include "qt_services.h"

#include "message_box.h"
#include "platform/core/config_home.h"

#include <QApplication>
#include <QClipboard>
#include <QStandardPaths>

namespace platform {

void QtMessageSink::ShowMessage(const std::string& text) {
    // exec returns only once the user dismisses the box, so text outlives the box, as MessageBox
    // requires.
    MessageBox box(text, QApplication::activeWindow());
    box.exec();
}

void QtMessageSink::Beep() {
    QApplication::beep();
}

void QtClipboardSink::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// Qt would take a relative XDG_CONFIG_HOME from the current folder, and recode a name that
// is not UTF-8.
FolderItem SpecialFolder(SpecialFolderKind kind) {
    std::string path =
        kind == SpecialFolderKind::Preferences
            ? ConfigHome(qgetenv("XDG_CONFIG_HOME").toStdString(), qgetenv("HOME").toStdString())
            : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    if (path.empty() || path.back() != '/') path += '/';
    return FolderItem(path);
}

QtServices::QtServices()
    : previousMessages_(InstallMessageSink(&messages_)),
      previousClipboard_(InstallClipboardSink(&clipboard_)),
      previousChooser_(InstallFolderChooser(&chooser_)) {}

// Restores in the reverse order of installing, so each earlier sink comes back last to first.
QtServices::~QtServices() {
    InstallFolderChooser(previousChooser_);
    InstallClipboardSink(previousClipboard_);
    InstallMessageSink(previousMessages_);
}

}  // namespace platform
