#include "app/response_file.h"

#include <string>

#include "drawing/field_reader.h"
#include "drawing/text_to_number.h"
#include "platform/file_identity.h"
#include "platform/path_name.h"

namespace keldrim {

namespace {

float itemNumber(const std::string& item) {
  return toSingle(textToNumber(item), "the item " + item + " of " + kResponseFileName);
}

// Gives the item to the first slot that is not yet filled; an item that gives 0 or an empty
// name leaves its slot open for the next item.
void giveItem(JobSettings& settings, const std::string& item) {
  if (settings.animationCount == 0) {
    settings.animationCount = itemNumber(item);
  } else if (settings.inputName.empty()) {
    settings.inputName = item;
  } else if (settings.outputName.empty()) {
    settings.outputName = item;
  } else if (settings.velocity == 0) {
    settings.velocity = itemNumber(item);
  } else if (settings.iconCount == 0) {
    settings.iconCount = itemNumber(item);
  }
}

bool allSlotsFilled(const JobSettings& settings) {
  return settings.animationCount != 0 && !settings.inputName.empty() &&
         !settings.outputName.empty() && settings.velocity != 0 && settings.iconCount != 0;
}

[[noreturn]] void failForLength() {
  fail("an item of " + std::string(kResponseFileName) + " is longer than " +
       std::to_string(kLongestItem) + " bytes");
}

// Besides the item itself, the bytes read with it: its two quotes and its line end.
constexpr std::size_t kBytesAroundItem = 4;

// The response file as the field reader sees it, one item at a time: an item that runs on far
// past kLongestItem bytes is refused before more of it is held.
class ItemSource {
 public:
  explicit ItemSource(InputFile& file) : file_(file) {}

  void startItem() { taken_ = 0; }
  int peek() {
    if (taken_ > kLongestItem + kBytesAroundItem) failForLength();
    return file_.peek();
  }
  void advance() {
    file_.advance();
    ++taken_;
  }

 private:
  InputFile& file_;
  std::size_t taken_ = 0;
};

}  // namespace

ResponseFile readResponseFile(FileSystem& files, JobSettings& settings) {
  // Opening for appending creates a missing file and leaves an existing one as it is.
  files.openForAppending(kResponseFileName).close();
  InputFile responses = files.openForReading(kResponseFileName);
  const std::filesystem::path read = files.resolve(kResponseFileName);
  ResponseFile responseFile{nameOfPath(read.filename()), identityOfPath(read)};
  // The user writes this file with any editor, so a lone LF ends an item too, and blanks at
  // the end of the file are no item.
  const FieldRules rules{.loneLineFeedEndsField = true};
  ItemSource items(responses);
  while (!allSlotsFilled(settings) && !onlyBlanksLeft(responses)) {
    items.startItem();
    const std::string item = readField(items, rules);
    if (item.size() > kLongestItem) failForLength();
    giveItem(settings, item);
  }
  responses.close();
  return responseFile;
}

void deleteResponseFile(FileSystem& files, const ResponseFile& responses) {
  if (responses.file && identityOfPath(files.resolve(responses.name)) != responses.file) {
    fail(responses.name + " is no longer the file that was read");
  }
  files.remove(responses.name);
}

}  // namespace keldrim
