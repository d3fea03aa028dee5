#pragma once
// The message box a person sees. A message may be megabytes long (it can quote a whole
// record); the box shows its start only, and always fits its screen.
#include <QMessageBox>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// About a screenful of text.
constexpr std::size_t kMessageBoxMaxChars = 2000;

// The text as the box shows it: at most maxChars characters, then "…" when there are more, with
// every line end (CR LF, CR or LF) made "\n". The cost depends on maxChars only.
std::string MessageBoxText(std::string_view text, std::size_t maxChars = kMessageBoxMaxChars);

// Every line end becomes "\n".
std::string WithNewlines(std::string_view text);

// One modal box of plain text with one OK button, within its screen: a long line wraps, and a
// box too tall shows fewer characters. The text must outlive the box.
class MessageBox : public QMessageBox {
  public:
    MessageBox(std::string_view text, QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowChars(std::size_t maxChars);
    void NarrowTo(int maxWidth);
    void ShortenTo(int maxHeight);

    std::string_view text_;
    std::size_t shownChars_ = 0;
    int lineWidth_ = 0;  // pixels; 0 leaves the wrapping to Qt
};

}  // namespace platform
