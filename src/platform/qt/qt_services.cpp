#include "qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QStandardPaths>

namespace platform {

std::string WithNewlines(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
            continue;
        }
        lines += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return lines;
}

void QtMessageSink::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(WithNewlines(text)),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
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
