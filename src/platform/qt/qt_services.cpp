#include "qt_services.h"

#include "message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QStandardPaths>

namespace platform {

void QtMessageSink::ShowMessage(const std::string& text) {
    MessageBox box(text, QApplication::activeWindow());
    box.exec();
}

void QtMessageSink::Beep() {
    QApplication::beep();
}

void QtClipboardSink::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

FolderItem SpecialFolder(SpecialFolderKind kind) {
    const auto location = kind == SpecialFolderKind::Preferences
                              ? QStandardPaths::GenericConfigLocation
                              : QStandardPaths::DesktopLocation;
    std::string path = QStandardPaths::writableLocation(location).toStdString();
    if (path.empty() || path.back() != '/') path += '/';
    return FolderItem(path);
}

QtServices::QtServices()
    : previousMessages_(InstallMessageSink(&messages_)),
      previousClipboard_(InstallClipboardSink(&clipboard_)),
      previousChooser_(InstallFolderChooser(&chooser_)) {}

QtServices::~QtServices() {
    InstallFolderChooser(previousChooser_);
    InstallClipboardSink(previousClipboard_);
    InstallMessageSink(previousMessages_);
}

}  // namespace platform
