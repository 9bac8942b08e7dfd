#include "platform/console_attributes.h"
#include "platform/unicode_text.h"
#include "platform/windows_calls.h"

namespace keldrim {

namespace {

HANDLE screen() {
  return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

// A console's own line input, read in UTF-16: ReadFile there gives nothing but zeros for what
// is not ASCII, whatever the console's code page. A high surrogate at the end of one read waits
// for its partner in the next.
int readAnswerByte(std::FILE* in, std::string& typed) {
  const HANDLE console = ::GetStdHandle(STD_INPUT_HANDLE);
  if (in != stdin || !isConsole(console)) return std::getc(in);
  while (typed.empty()) {
    wchar_t units[1024];
    DWORD got = 0;
    if (::ReadConsoleW(console, units, 1024, &got, nullptr) == 0 || got == 0) return EOF;
    std::u16string text(units, units + got);
    while (!text.empty() && text.back() >= 0xD800 && text.back() < 0xDC00 && got == 1024) {
      DWORD more = 0;
      wchar_t next = 0;
      if (::ReadConsoleW(console, &next, 1, &more, nullptr) == 0 || more == 0) break;
      text.push_back(static_cast<char16_t>(next));
    }
    // A surrogate without its partner stands as the replacement character.
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool high = text[i] >= 0xD800 && text[i] < 0xDC00;
      if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        ++i;
      } else if (text[i] >= 0xD800 && text[i] <= 0xDFFF) {
        text[i] = 0xFFFD;
      }
    }
    // Held last byte first, so that taking one costs nothing.
    const std::string utf8 = utf8FromUtf16(text).value_or("");
    typed.assign(utf8.rbegin(), utf8.rend());
  }
  const auto byte = static_cast<unsigned char>(typed.back());
  typed.pop_back();
  return byte;
}

void clearConsoleScreen() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(screen(), &info) == 0) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD topLeft{0, 0};
  DWORD written = 0;
  ::FillConsoleOutputCharacterW(screen(), L' ', cells, topLeft, &written);
  ::FillConsoleOutputAttribute(screen(), info.wAttributes, cells, topLeft, &written);
  ::SetConsoleCursorPosition(screen(), topLeft);
}

// The standard colour numbers are the console's own foreground bits: blue 1, green 2, red 4,
// bright 8.
void setConsoleColour(int colour, int normal) {
  setConsoleAttributes((normal & 0xF0) | (colour & 0x0F));
}

void setConsoleAttributes(int normal) {
  ::SetConsoleTextAttribute(screen(), static_cast<WORD>(normal));
}

}  // namespace keldrim
