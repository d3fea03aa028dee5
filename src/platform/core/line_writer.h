#pragma once
// Where the lines of an export go: a file being written, or memory.
#include <string>
#include <string_view>

namespace platform {

class LineWriter {
  public:
    virtual ~LineWriter() = default;
    // Writes the line and "\n".
    virtual void WriteLine(std::string_view line) = 0;
};

class MemoryLineWriter : public LineWriter {
  public:
    void WriteLine(std::string_view line) override {
        text.append(line);
        text += '\n';
    }

    std::string text;
};

}  // namespace platform
