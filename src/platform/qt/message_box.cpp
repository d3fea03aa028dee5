#include "message_box.h"

#include <QFontMetrics>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

// Room for a window manager's title bar above the box.
constexpr int kTitleBarAllowance = 48;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset after the first maxChars characters. A UTF-8 character is at most 4 bytes,
// so a run of stray continuation bytes counts one character every 4 bytes and the scan stays
// within 4 * maxChars bytes however long the text is.
std::size_t EndOfChars(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && IsContinuation(text[i]) && i - start < 4) continue;
        if (chars == maxChars) return i;
        ++chars;
        start = i;
    }
    return text.size();
}

// Breaks every line wider than maxWidth pixels, anywhere but inside a character.
QString BrokenLines(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QString lines;
    int lineWidth = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        const int advance = character == "\n" ? 0 : metrics.horizontalAdvance(character);
        if (lineWidth > 0 && lineWidth + advance > maxWidth) {
            lines += '\n';
            lineWidth = 0;
        }
        lines += character;
        lineWidth = character == "\n" ? 0 : lineWidth + advance;
    }
    return lines;
}

}  // namespace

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

std::string MessageBoxText(std::string_view text, std::size_t maxChars) {
    const std::size_t end = EndOfChars(text, maxChars);
    if (end == text.size()) return WithNewlines(text);
    return WithNewlines(text.substr(0, end)) + "\u2026";
}

MessageBox::MessageBox(std::string_view text, QWidget* parent)
    : QMessageBox(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok, parent), text_(text) {
    setTextFormat(Qt::PlainText);
    ShowChars(kMessageBoxMaxChars);
}

void MessageBox::ShowChars(std::size_t maxChars) {
    shownChars_ = maxChars;
    const QString shown = QString::fromStdString(MessageBoxText(text_, maxChars));
    setText(lineWidth_ > 0 ? BrokenLines(shown, fontMetrics(), lineWidth_) : shown);
}

void MessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // sizes the box to its text
    const QRect area = screen()->availableGeometry();
    const int frameWidth = frameGeometry().width() - width();
    NarrowTo(area.width() - frameWidth);
    ShortenTo(area.height() - kTitleBarAllowance);
    // The box was placed for its size before it was fitted.
    const int right = area.right() + 1 - width() - frameWidth;
    const int bottom = area.bottom() + 1 - height() - kTitleBarAllowance;
    move(std::clamp(x(), area.left(), std::max(area.left(), right)),
         std::clamp(y(), area.top(), std::max(area.top(), bottom)));
}

// Qt wraps a long line at a small screen's full width, which leaves no room for a frame.
void MessageBox::NarrowTo(int maxWidth) {
    if (width() <= maxWidth) return;
    lineWidth_ = maxWidth * 3 / 4;  // the rest for the margins
    ShowChars(shownChars_);
}

// Qt lets many lines make the box taller than the screen, out of reach of its OK button.
void MessageBox::ShortenTo(int maxHeight) {
    while (height() > maxHeight && shownChars_ > 1) {
        const double share = double(maxHeight) / height();
        ShowChars(std::min(shownChars_ - 1, std::size_t(shownChars_ * share)));
    }
}

}  // namespace platform
