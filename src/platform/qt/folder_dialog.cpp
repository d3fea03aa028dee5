#include "folder_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

namespace {
FolderChooser*& Installed() {
    static FolderChooser* chooser = nullptr;
    return chooser;
}
}  // namespace

FolderChooser* InstallFolderChooser(FolderChooser* chooser) {
    FolderChooser* previous = Installed();
    Installed() = chooser;
    return previous;
}

std::optional<FolderItem> SelectFolderDialog::ShowModal() const {
    if (!Installed()) return std::nullopt;
    std::optional<std::string> path = Installed()->ChooseFolder(*this);
    if (!path) return std::nullopt;
    // The folder's path ends with "/", as every folder's absolute path does.
    if (path->empty() || path->back() != '/') *path += '/';
    return FolderItem(*path);
}

std::optional<std::string> QtFolderChooser::ChooseFolder(const SelectFolderDialog& dialog) {
    QFileDialog chooser(QApplication::activeWindow(), QString::fromStdString(dialog.Title));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setLabelText(QFileDialog::Accept, QString::fromStdString(dialog.ActionButtonCaption));
    if (dialog.InitialDirectory)
        chooser.setDirectory(QString::fromStdString(dialog.InitialDirectory->AbsolutePath()));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return chooser.selectedFiles().constFirst().toStdString();
}

}  // namespace platform
