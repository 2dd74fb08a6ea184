// The pseudo language's filter (msgfilter runs it on every text of a catalogue): each line of the
// text is wrapped in « and » and made a third longer with '~', so a screen that shows a text which
// missed the catalogue shows it bare, and a box too narrow for a longer language shows it cut.

#include <iostream>
#include <iterator>
#include <string>

namespace {

size_t Characters(const std::string& utf8) {
  size_t count = 0;
  for (char ch : utf8) {
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

int main() {
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (!line.empty()) out += "\u00AB" + line + std::string((Characters(line) + 2) / 3, '~') + "\u00BB";
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  std::cout << out;
  return 0;
}
