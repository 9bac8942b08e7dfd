#include "preview/preview.h"

#include <filesystem>
#include <string_view>

#include "platform/output_replacement.h"
#include "platform/run_and_report.h"
#include "platform/standard_stream.h"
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

// The drawing's name with its last part as the folder resolves it (any letter case).
std::string resolvedDrawingName(FileSystem& files, const std::string& drawingName) {
  const std::filesystem::path given{drawingName};
  // The folder stays as typed: plans/house.tfx becomes plans/HOUSE.TFX if the folder holds the
  // file in capitals.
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

// The page, written through a replacement of the old one: a page that cannot take its place
// is refused before the drawing is surveyed.
void writePreviewIntoPlace(FileSystem& files, const PreviewRequest& request,
                           const std::string& pageName) {
  InputFile drawing = files.openForReading(request.drawingName);
  OutputReplacement replacement(files, pageName, request.drawingName);
  OutputFile& page = replacement.file();
  const DrawingSurvey survey = surveyDrawing(drawing);
  writePreviewPage(drawing, survey, resolvedDrawingName(files, request.drawingName), page);
  replacement.putInPlace();
}

}  // namespace

std::string writePreview(FileSystem& files, const PreviewRequest& request) {
  const std::string pageName = pageNameOf(files, request);
  writePreviewIntoPlace(files, request, pageName);
  return pageName;
}

int runPreview(FileSystem& files, const PreviewRequest& request, std::FILE* out, std::FILE* err) {
  return runAndReport(
      [&] {
        const std::string pageName = writePreview(files, request);
        if (writeAll(out, shownText(pageName) + "\n")) return 0;
        // The page is in place; only its name could not be told.
        return reportCause(
            err, "the preview page " + pageName + " is saved, but standard output takes no more");
      },
      [&](std::string_view cause) { return reportCause(err, cause); });
}

}  // namespace keldrim
