#include "folder_dialog.h"

#include <QApplication>
#include <QFileDialog>

#include <filesystem>

#include "platform/core/text.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

FolderChooser*& Installed() {
    static FolderChooser* chooser = nullptr;
    return chooser;
}

bool ExistsOnDisk(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The first entry of the folder shown as the name is, or the name as shown when none is.
std::string EntryShownAs(const std::string& folder, const QString& name) {
    std::optional<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())) == name &&
            (!found || entry < *found))
            found = std::move(entry);
    }
    return found.value_or(name.toStdString());
}

// Qt names only paths that are UTF-8: a folder whose path is not starts the dialog in the
// nearest folder above it that Qt can name.
QString StartingFolder(std::string path) {
    while (!IsValidUtf8(path)) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        path.erase(path.find_last_of('/') + 1);  // a path here always starts with "/"
    }
    return QString::fromStdString(path);
}

}  // namespace

std::string PathOnDisk(const QString& shown) {
    std::string path = shown.startsWith(QLatin1Char('/')) ? "/" : "";
    std::string separator;
    for (const QString& component : shown.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += separator;
        std::string name = component.toStdString();
        if (!ExistsOnDisk(path + name)) name = EntryShownAs(path, component);
        path += name;
        separator = "/";
    }
    if (shown.endsWith(QLatin1Char('/')) && path.back() != '/') path += '/';
    return path;
}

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
        chooser.setDirectory(StartingFolder(dialog.InitialDirectory->AbsolutePath()));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return PathOnDisk(chooser.selectedFiles().constFirst());
}

}  // namespace platform
