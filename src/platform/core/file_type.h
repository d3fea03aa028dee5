#pragma once
// The document-type registry: a FileType registers itself the first time it is converted to
// text and withdraws that registration when it is destroyed.
#include <string>
#include <vector>

namespace platform {

class FileType {
  public:
    FileType() = default;
    ~FileType();
    FileType(const FileType&) = delete;
    FileType& operator=(const FileType&) = delete;

    void SetName(std::string v) { name_ = std::move(v); }
    void SetExtensions(std::string v) { extensions_ = std::move(v); }
    void SetMacType(std::string v) { macType_ = std::move(v); }
    void SetMacCreator(std::string v) { macCreator_ = std::move(v); }
    void SetMimeType(std::string v) { mimeType_ = std::move(v); }
    void SetImported(bool v) { imported_ = v; }
    void SetConformsTo(std::string v) { conformsTo_ = std::move(v); }

    const std::string& Name() const { return name_; }
    const std::string& Extensions() const { return extensions_; }
    const std::string& MacType() const { return macType_; }
    const std::string& MacCreator() const { return macCreator_; }
    const std::string& MimeType() const { return mimeType_; }
    bool Imported() const { return imported_; }
    const std::string& ConformsTo() const { return conformsTo_; }

    // Registers the type the first time; yields its name.
    std::string ToText();
    bool IsRegistered() const { return registered_; }

  private:
    std::string name_, extensions_, macType_, macCreator_, mimeType_, conformsTo_;
    bool imported_ = false;
    bool registered_ = false;
};

// The names of the types registered now, in order of registration.
std::vector<std::string> RegisteredFileTypes();

}  // namespace platform
