#include "app/response_file.h"

#include <string>

#include "drawing/field_reader.h"
#include "drawing/text_to_number.h"

namespace keldrim {

namespace {

float itemNumber(const std::string& item) {
  return toSingle(textToNumber(item), "the item " + item + " of " + kResponseFileName);
}

// Gives the item to the first slot that is not yet filled; an item that gives 0 or an empty
// name leaves its slot open for the next item. Items after the last slot are ignored.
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

}  // namespace

void readResponseFile(FileSystem& files, JobSettings& settings) {
  // Opening for appending creates a missing file and leaves an existing one as it is.
  files.openForAppending(kResponseFileName).close();
  InputFile responses = files.openForReading(kResponseFileName);
  // The user writes this file with any editor, so a lone LF ends an item too, and blanks at
  // the end of the file are no item.
  const FieldRules rules{.loneLineFeedEndsField = true};
  while (!onlyBlanksLeft(responses)) giveItem(settings, readField(responses, rules));
  responses.close();
}

}  // namespace keldrim
