#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace keldrim {

// A preview asked for on the command line: the drawing's name (after the rules of a typed
// input name) and the page's name when one was given.
struct PreviewRequest {
  std::string drawingName;
  std::optional<std::string> pageName;
};

// The drawing's name with its last part as the folder resolves it (any letter case).
std::string resolvedDrawingName(FileSystem& files, const std::string& drawingName);

// The page's name when none is given: the drawing's name as the folder resolves it, with
// ".html" in place of its ".TFX" (in any letter case), or added when it has none.
std::string defaultPageName(FileSystem& files, const std::string& drawingName);

// Reads the drawing and writes its preview page, into a private file beside the page's place
// first and renamed over that place once it is whole; gives the page's name. Throws Failure
// when the drawing cannot be read, the page would be the drawing itself or the page cannot be
// written (the private file is removed again then).
std::string writePreview(FileSystem& files, const PreviewRequest& request);

// writePreview, then the page's name as a line on `out`. Returns the exit status: 0, or 1
// after the cause of a failure as one line on `err` (control characters of names shown as
// escapes), or 128 + the signal, silently, when an interrupt ended the work.
int runPreview(FileSystem& files, const PreviewRequest& request, std::FILE* out, std::FILE* err);

}  // namespace keldrim
