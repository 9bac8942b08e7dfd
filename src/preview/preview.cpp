#include "preview/preview.h"

#include <filesystem>
#include <string_view>

#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/output_replacement.h"
#include "platform/standard_stream.h"
#include "platform/terminal_text.h"
#include "preview/preview_page.h"

namespace keldrim {
namespace {

bool endsWithExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  const std::string_view end = name.substr(name.size() - extension.size());
  for (std::size_t k = 0; k < end.size(); ++k) {
    const char c = end[k] >= 'a' && end[k] <= 'z' ? static_cast<char>(end[k] - 'a' + 'A') : end[k];
    if (c != extension[k]) return false;
  }
  return true;
}

// The drawing's name with its last part as the folder resolves it (any letter case).
std::string resolvedDrawingName(FileSystem& files, const std::string& drawingName) {
  const std::filesystem::path given{drawingName};
  return (given.parent_path() / files.resolve(drawingName).filename()).string();
}

}  // namespace

std::string defaultPageName(FileSystem& files, const std::string& drawingName) {
  std::string name = resolvedDrawingName(files, drawingName);
  if (endsWithExtension(name, ".TFX")) name.erase(name.size() - 4);
  return name + ".html";
}

namespace {

std::string pageNameOf(FileSystem& files, const PreviewRequest& request) {
  return request.pageName ? *request.pageName : defaultPageName(files, request.drawingName);
}

// The page, written into a private file beside its place and put in place when whole.
// `privateName` holds that file's name while it is there.
void writePreviewIntoPlace(FileSystem& files, const PreviewRequest& request,
                           const std::string& pageName, std::string& privateName) {
  InputFile drawing = files.openForReading(request.drawingName);
  if (files.sameFile(pageName, request.drawingName)) {
    fail("cannot write " + pageName + ": it is the drawing " + request.drawingName);
  }
  const DrawingSurvey survey = surveyDrawing(drawing);
  OutputReplacement replacement(files, pageName);
  privateName = replacement.privateName();
  OutputFile page = files.openForWriting(privateName);
  writePreviewPage(drawing, survey, resolvedDrawingName(files, request.drawingName), page);
  page.close();
  replacement.putInPlace();
  privateName.clear();
}

}  // namespace

std::string writePreview(FileSystem& files, const PreviewRequest& request) {
  const std::string pageName = pageNameOf(files, request);
  std::string privateName;
  writePreviewIntoPlace(files, request, pageName, privateName);
  return pageName;
}

int runPreview(FileSystem& files, const PreviewRequest& request, std::FILE* out, std::FILE* err) {
  std::string pageName;
  std::string privateName;
  // The one error trap of the preview.
  try {
    pageName = pageNameOf(files, request);
    writePreviewIntoPlace(files, request, pageName, privateName);
    if (writeAll(out, shownText(pageName) + "\n")) return 0;
    // The page is in place; only its name could not be told.
    return reportCause(
        err, "the preview page " + pageName + " is saved, but standard output takes no more");
  } catch (const Failure& failure) {
    // An interrupted preview says nothing: it ends by its signal once the private file is gone.
    if (const int signal = noticedInterrupt()) return 128 + signal;
    return reportCause(err, causeNamingPlace(failure.cause(), privateName, pageName));
  } catch (...) {
    return reportCause(err, currentCause());
  }
}

}  // namespace keldrim
