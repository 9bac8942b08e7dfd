#include "preview/preview.h"

#include <filesystem>
#include <string_view>

#include "platform/failure.h"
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

// A page begun under a name of its own, removed again unless it is kept.
class PageInProgress {
 public:
  PageInProgress(FileSystem& files, std::string name) : files_(files), name_(std::move(name)) {}
  PageInProgress(const PageInProgress&) = delete;
  PageInProgress& operator=(const PageInProgress&) = delete;
  ~PageInProgress() {
    if (!kept_) files_.discard(name_);
  }
  void keep() { kept_ = true; }

 private:
  FileSystem& files_;
  std::string name_;
  bool kept_ = false;
};

bool writeLine(std::FILE* stream, const std::string& text) {
  const std::string line = text + "\n";
  const bool written = std::fwrite(line.data(), 1, line.size(), stream) == line.size();
  return std::fflush(stream) == 0 && written;
}

}  // namespace

std::string resolvedDrawingName(FileSystem& files, const std::string& drawingName) {
  const std::filesystem::path given{drawingName};
  return (given.parent_path() / files.resolve(drawingName).filename()).string();
}

std::string defaultPageName(FileSystem& files, const std::string& drawingName) {
  std::string name = resolvedDrawingName(files, drawingName);
  if (endsWithExtension(name, ".TFX")) name.erase(name.size() - 4);
  return name + ".html";
}

std::string writePreview(FileSystem& files, const PreviewRequest& request) {
  InputFile drawing = files.openForReading(request.drawingName);
  const std::string pageName =
      request.pageName ? *request.pageName : defaultPageName(files, request.drawingName);
  if (files.sameFile(pageName, request.drawingName)) {
    fail("cannot write " + pageName + ": it is the drawing " + request.drawingName);
  }
  const DrawingSurvey survey = surveyDrawing(drawing);
  std::string temporaryName;
  OutputFile page = files.createBeside(pageName, temporaryName);
  PageInProgress inProgress(files, temporaryName);
  writePreviewPage(drawing, survey, resolvedDrawingName(files, request.drawingName), page);
  page.close();
  files.rename(temporaryName, pageName);
  inProgress.keep();
  return pageName;
}

int runPreview(FileSystem& files, const PreviewRequest& request, std::FILE* out, std::FILE* err) {
  try {
    return writeLine(out, writePreview(files, request)) ? 0 : 1;
  } catch (const Failure& failure) {
    writeLine(err, std::string("keldrim: ") + failure.cause());
    return 1;
  }
}

}  // namespace keldrim
