#include "platform/console_attributes.h"
#include "platform/windows_calls.h"

namespace keldrim {

namespace {

HANDLE screen() {
  return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

}  // namespace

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
