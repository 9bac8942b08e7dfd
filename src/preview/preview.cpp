/*
 * Turns one drawing into an HTML page and reports the outcome. Both entry points share
 * writePreviewIntoPlace, which opens the drawing, settles the page's name, surveys the drawing,
 * writes the page to a private file and puts that in place. writePreview lets failures through,
 * while runPreview turns them into a message and an exit status. The private file's name goes into
 * a string of the caller's so that it outlives an exception.
 */
#include "preview/preview.h"

#include <filesystem>
#include <new>
#include <string_view>

#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/output_replacement.h"
#include "platform/terminal_text.h"
#include "preview/preview_page.h"

namespace keldrim {
namespace {

// Folds only a to z of `name`, whatever the locale, so `extension` must be given in capitals.
bool endsWithExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  const std::string_view end = name.substr(name.size() - extension.size());
  for (std::size_t k = 0; k < end.size(); ++k) {
    const char c = end[k] >= 'a' && end[k] <= 'z' ? static_cast<char>(end[k] - 'a' + 'A') : end[k];
    if (c != extension[k]) return false;
  }
  return true;
}

bool writeLine(std::FILE* stream, const std::string& text) {
  const std::string line = text + "\n";
  const bool written = std::fwrite(line.data(), 1, line.size(), stream) == line.size();
  // The flush stands first so that it runs even after a short write; an error of buffered output
  // may show only here.
  return std::fflush(stream) == 0 && written;
}

}  // namespace

std::string resolvedDrawingName(FileSystem& files, const std::string& drawingName) {
  const std::filesystem::path given{drawingName};
  // The folder stays as typed: plans/house.tfx becomes plans/HOUSE.TFX if the folder holds the
  // file in capitals.
  return (given.parent_path() / files.resolve(drawingName).filename()).string();
}

std::string defaultPageName(FileSystem& files, const std::string& drawingName) {
  std::string name = resolvedDrawingName(files, drawingName);
  if (endsWithExtension(name, ".TFX")) name.erase(name.size() - 4);
  return name + ".html";
}

namespace {

// The page, written into a private file beside its place and put in place when whole.
// `privateName` holds that file's name while it is there.
std::string writePreviewIntoPlace(FileSystem& files, const PreviewRequest& request,
                                  std::string& privateName) {
  InputFile drawing = files.openForReading(request.drawingName);
  const std::string pageName =
      request.pageName ? *request.pageName : defaultPageName(files, request.drawingName);
  // Compared as files, not as texts, and before anything is written, since two spellings can lead
  // to one file.
  if (files.sameFile(pageName, request.drawingName)) {
    fail("cannot write " + pageName + ": it is the drawing " + request.drawingName);
  }
  const DrawingSurvey survey = surveyDrawing(drawing);
  OutputReplacement replacement(files, pageName);
  // Set before the file is opened, so that a failure to open it can be reworded too.
  privateName = replacement.privateName();
  OutputFile page = files.openForWriting(privateName);
  writePreviewPage(drawing, survey, resolvedDrawingName(files, request.drawingName), page);
  page.close();
  replacement.putInPlace();
  privateName.clear();
  return pageName;
}

// A cause names the page as the user knows it, never the private file.
std::string namingPage(std::string cause, const std::string& privateName,
                       const std::string& pageName) {
  // An empty text is found at every position, so the loop below would never end.
  if (privateName.empty()) return cause;
  for (std::size_t at = cause.find(privateName); at != std::string::npos;
       at = cause.find(privateName, at + pageName.size())) {
    // The search goes on after the inserted name, so a page name that contains the private one is
    // not replaced again.
    cause.replace(at, privateName.size(), pageName);
  }
  return cause;
}

}  // namespace

std::string writePreview(FileSystem& files, const PreviewRequest& request) {
  std::string privateName;
  return writePreviewIntoPlace(files, request, privateName);
}

int runPreview(FileSystem& files, const PreviewRequest& request, std::FILE* out, std::FILE* err) {
  std::string privateName;
  std::string cause;
  // The one error trap of the preview.
  try {
    const std::string pageName = writePreviewIntoPlace(files, request, privateName);
    return writeLine(out, shownText(pageName)) ? 0 : 1;
  } catch (const Failure& failure) {
    // An interrupted preview says nothing: it ends by its signal once the private file is gone.
    if (const int signal = noticedInterrupt()) return 128 + signal;
    // Worked out again, because the failure may have come before the page's name was settled.
    const std::string pageName =
        request.pageName ? *request.pageName : defaultPageName(files, request.drawingName);
    cause = namingPage(failure.cause(), privateName, pageName);
  } catch (const std::bad_alloc&) {
    cause = "out of memory";
  }
  writeLine(err, "keldrim: " + shownText(cause));
  return 1;
}

}  // namespace keldrim
