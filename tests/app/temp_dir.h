#pragma once
// A temporary folder that is removed through std::filesystem: Qt cannot name an entry whose
// name is not UTF-8, so it would leave such an entry, and the folder, behind.
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace qc_test {

class TempDir {
  public:
    TempDir() { dir_.setAutoRemove(false); }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_.path().toStdString(), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

}  // namespace qc_test
