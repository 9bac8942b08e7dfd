#include "preview/preview_page.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "drawing/line_reader.h"
#include "preview/even_sample.h"
#include "preview/page_script.h"
#include "preview/page_text.h"
#include "preview/preview_record.h"
#include "preview/step_grouper.h"

namespace keldrim {
namespace {

// Calls visit(record, place, line) for every line of the drawing, from its first.
template <class Visit>
void walkRecords(InputFile& drawing, Visit visit) {
  LineReader lines(drawing, 0, LineReader::kNoEnd, kPreviewHeadBytes);
  PreviewRecord record;
  StepGrouper grouper;
  while (lines.next()) {
    const PreviewLine line{lines.head(), lines.headTruncated()};
    readPreviewRecord(line, record);
    visit(record, grouper.place(record), line);
  }
}

void appendNumber(std::string& out, double value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void appendCount(std::string& out, std::uint64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// The picture's box in the drawing's coordinates: the drawing with a margin around it.
struct ViewBox {
  double x = 0;
  double y = 0;
  double width = 100;
  double height = 100;
  double unit = 2.5;  // the size of a text and of an icon's square
};

ViewBox viewBoxOf(const PreviewBounds& bounds) {
  ViewBox box;
  if (!bounds.any) return box;
  const double size = std::max({bounds.maxX - bounds.minX, bounds.maxY - bounds.minY, 1.0});
  const double margin = size / 10;
  box.x = bounds.minX - margin;
  box.y = bounds.minY - margin;
  box.width = bounds.maxX - bounds.minX + 2 * margin;
  box.height = bounds.maxY - bounds.minY + 2 * margin;
  box.unit = size / 32;
  return box;
}

// A value no one can guess, so that only the page's own script may run.
std::string scriptNonce() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string nonce;
  for (int i = 0; i < 24; ++i) nonce.push_back(kLetters[pick(source)]);
  return nonce;
}

// Writes the page in pieces: each record's markup is put together in one reused text and
// handed to the file.
class PageWriter {
 public:
  PageWriter(const DrawingSurvey& survey, OutputFile& page)
      : survey_(survey),
        page_(page),
        box_(viewBoxOf(survey.bounds)),
        steps_(survey.stepCount, kMostPageSteps),
        background_(survey.backgroundLines, kMostPageBackgroundLines) {}

  void writeHead(std::string_view drawingName, const std::string& nonce);
  void writeRecord(const PreviewRecord& record, RecordPlace place);
  void writeTail(const std::string& nonce);

 private:
  void writeNotes(std::string_view drawingName);
  void openStep(const PreviewRecord& record);
  void closeStep();
  void appendElement(const PreviewRecord& record);
  void appendPoint(float x, float y) {
    appendNumber(out_, x);
    out_ += ',';
    appendNumber(out_, y);
  }
  void appendAttribute(std::string_view name, double value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    appendNumber(out_, value);
    out_ += '"';
  }
  void appendText(const char* kind, float x, float y, const PreviewRecord& record);
  void flush() {
    page_.write(out_);
    out_.clear();
  }

  const DrawingSurvey& survey_;
  OutputFile& page_;
  ViewBox box_;
  EvenSample steps_;
  EvenSample background_;
  std::uint64_t stepIndex_ = 0;        // steps of the drawing begun so far
  std::uint64_t backgroundIndex_ = 0;  // background lines met so far
  std::uint64_t shownSteps_ = 0;       // steps on the page so far
  bool inSteps_ = false;               // the background group is closed
  bool stepOpen_ = false;              // the current step is on the page
  float markX_ = 0;
  float markY_ = 0;
  std::vector<std::pair<float, float>> trail_;  // the placements of the steps on the page
  std::string out_;
};

void PageWriter::writeHead(std::string_view drawingName, const std::string& nonce) {
  const std::uint64_t shown = steps_.keptCount();
  out_ +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'nonce-";
  out_ += nonce;
  out_ += "'\">\n<title>Preview of ";
  appendPageText(out_, drawingName);
  out_ += "</title>\n<style>";
  out_ += kPageStyle;
  out_ +=
      "</style>\n</head>\n<body data-step=\"0\">\n<div id=\"controls\">\n"
      "<button id=\"play\" type=\"button\">Play</button>\n"
      "<input id=\"slider\" type=\"range\" min=\"1\" max=\"";
  appendCount(out_, std::max<std::uint64_t>(shown, 1));
  out_ += "\" value=\"1\" aria-label=\"step\">\n<span id=\"position\">step ";
  appendCount(out_, shown == 0 ? 0 : 1);
  out_ += " of ";
  appendCount(out_, shown);
  out_ +=
      "</span>\n<label>Speed <select id=\"speed\">"
      "<option value=\"2\">2 steps a second</option>"
      "<option value=\"5\">5 steps a second</option>"
      "<option value=\"10\" selected>10 steps a second</option>"
      "<option value=\"25\">25 steps a second</option>"
      "<option value=\"60\">60 steps a second</option>"
      "</select></label>\n</div>\n";
  writeNotes(drawingName);
  out_ += "<svg id=\"view\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"";
  appendNumber(out_, box_.x);
  out_ += ' ';
  appendNumber(out_, box_.y);
  out_ += ' ';
  appendNumber(out_, box_.width);
  out_ += ' ';
  appendNumber(out_, box_.height);
  out_ += "\" preserveAspectRatio=\"xMidYMid meet\"";
  appendAttribute("font-size", box_.unit);
  appendAttribute("data-steps", static_cast<double>(shown));
  out_ += ">\n<g id=\"background\">\n";
  flush();
}

void PageWriter::writeNotes(std::string_view drawingName) {
  out_ += "<div id=\"notes\">\n<p id=\"summary\">";
  appendPageText(out_, drawingName);
  out_ += ": ";
  appendCount(out_, survey_.stepCount);
  out_ += survey_.stepCount == 1 ? " step" : " steps";
  out_ += "; ";
  appendCount(out_, survey_.linesNotDrawn);
  out_ += survey_.linesNotDrawn == 1 ? " line" : " lines";
  out_ += " not drawn (records other than LIN, MON, BIT and ICO, or too short to draw).</p>\n";
  if (survey_.stepCount == 0) {
    out_ +=
        "<p id=\"no-elements\">The drawing holds no element record (BIT, ICO or MON): there is "
        "nothing to play, only its lines are shown.</p>\n";
  }
  if (steps_.sampled()) {
    out_ += "<p id=\"steps-sampled\">The drawing has ";
    appendCount(out_, survey_.stepCount);
    out_ += " steps; this page shows ";
    appendCount(out_, steps_.keptCount());
    out_ += " of them, evenly chosen, the first and the last among them.</p>\n";
  }
  if (background_.sampled()) {
    out_ += "<p id=\"background-sampled\">The background has ";
    appendCount(out_, survey_.backgroundLines);
    out_ += " lines; this page shows ";
    appendCount(out_, background_.keptCount());
    out_ += " of them, evenly chosen.</p>\n";
  }
  if (survey_.cutLines != 0) {
    out_ += "<p id=\"cut-lines\">";
    appendCount(out_, survey_.cutLines);
    out_ += survey_.cutLines == 1 ? " line is" : " lines are";
    out_ += " longer than ";
    appendCount(out_, kPreviewHeadBytes);
    out_ += " bytes: only their first ";
    appendCount(out_, kPreviewHeadBytes);
    out_ += " bytes are read.</p>\n";
  }
  out_ += "</div>\n";
}

void PageWriter::writeRecord(const PreviewRecord& record, RecordPlace place) {
  switch (place) {
    case RecordPlace::kNotDrawn:
      return;
    case RecordPlace::kBackground:
      if (background_.keeps(backgroundIndex_++)) appendElement(record);
      break;
    case RecordPlace::kNewStep:
      closeStep();
      if (!inSteps_) {
        out_ += "</g>\n<g id=\"steps\">\n";
        inSteps_ = true;
      }
      if (steps_.keeps(stepIndex_++)) openStep(record);
      break;
    case RecordPlace::kSameStep:
      if (stepOpen_) appendElement(record);
      break;
  }
  if (out_.size() >= 64 * 1024) flush();
}

void PageWriter::openStep(const PreviewRecord& record) {
  ++shownSteps_;
  stepOpen_ = true;
  markX_ = record.x[0];
  markY_ = record.y[0];
  trail_.emplace_back(markX_, markY_);
  out_ += "<g class=\"step\" id=\"step-";
  appendCount(out_, shownSteps_);
  out_ += "\" data-step=\"";
  appendCount(out_, shownSteps_);
  out_ += '"';
  appendAttribute("data-x", markX_);
  appendAttribute("data-y", markY_);
  out_ += ">\n";
  appendElement(record);
}

void PageWriter::closeStep() {
  if (!stepOpen_) return;
  out_ += "<circle class=\"mark\"";
  appendAttribute("cx", markX_);
  appendAttribute("cy", markY_);
  appendAttribute("r", box_.unit / 2);
  out_ += "/>\n</g>\n";
  stepOpen_ = false;
}

void PageWriter::appendText(const char* kind, float x, float y, const PreviewRecord& record) {
  out_ += "<text class=\"";
  out_ += kind;
  out_ += '"';
  appendAttribute("x", x);
  appendAttribute("y", y);
  out_ += '>';
  appendPageText(out_, record.text);
  if (record.textCut) out_ += "\u2026";
  out_ += "</text>\n";
}

void PageWriter::appendElement(const PreviewRecord& record) {
  switch (record.kind) {
    case RecordKind::kLine:
      out_ += "<line";
      appendAttribute("x1", record.x[0]);
      appendAttribute("y1", record.y[0]);
      appendAttribute("x2", record.x[1]);
      appendAttribute("y2", record.y[1]);
      out_ += "/>\n";
      break;
    case RecordKind::kMondo:
      out_ += "<polygon points=\"";
      for (int k = 0; k < 4; ++k) {
        if (k != 0) out_ += ' ';
        appendPoint(record.x[k], record.y[k]);
      }
      out_ += "\"/>\n";
      appendText("mondo", record.x[0], record.y[0], record);
      break;
    case RecordKind::kBit:
      appendText("bit", record.x[0], record.y[0], record);
      break;
    case RecordKind::kIcon:
      out_ += "<rect class=\"icon\"";
      appendAttribute("x", record.x[0] - box_.unit / 2);
      appendAttribute("y", record.y[0] - box_.unit / 2);
      appendAttribute("width", box_.unit);
      appendAttribute("height", box_.unit);
      out_ += "/>\n";
      appendText("icon", record.x[0] - box_.unit / 2, record.y[0] + box_.unit * 0.75, record);
      break;
    case RecordKind::kOther:
      break;
  }
}

void PageWriter::writeTail(const std::string& nonce) {
  closeStep();
  out_ += inSteps_ ? "</g>\n" : "</g>\n<g id=\"steps\">\n</g>\n";
  out_ += "<polyline id=\"trail\" points=\"";
  for (std::size_t k = 0; k < trail_.size(); ++k) {
    if (k != 0) out_ += ' ';
    appendPoint(trail_[k].first, trail_[k].second);
    if (out_.size() >= 64 * 1024) flush();
  }
  out_ += "\"/>\n</svg>\n<script nonce=\"";
  out_ += nonce;
  out_ += "\">";
  out_ += kPageScript;
  out_ += "</script>\n</body>\n</html>\n";
  flush();
}

}  // namespace

void PreviewBounds::include(double x, double y) {
  if (!any) {
    minX = maxX = x;
    minY = maxY = y;
    any = true;
    return;
  }
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

DrawingSurvey surveyDrawing(InputFile& drawing) {
  DrawingSurvey survey;
  walkRecords(drawing,
              [&](const PreviewRecord& record, RecordPlace place, const PreviewLine& line) {
                if (line.cut) ++survey.cutLines;
                if (place == RecordPlace::kNotDrawn) ++survey.linesNotDrawn;
                if (place == RecordPlace::kBackground) ++survey.backgroundLines;
                if (place == RecordPlace::kNewStep) ++survey.stepCount;
                if (place == RecordPlace::kNotDrawn) return;
                for (int k = 0; k < record.pointCount; ++k)
                  survey.bounds.include(record.x[k], record.y[k]);
              });
  return survey;
}

void writePreviewPage(InputFile& drawing, const DrawingSurvey& survey, std::string_view drawingName,
                      OutputFile& page) {
  const std::string nonce = scriptNonce();
  PageWriter writer(survey, page);
  writer.writeHead(drawingName, nonce);
  walkRecords(drawing, [&](const PreviewRecord& record, RecordPlace place, const PreviewLine&) {
    writer.writeRecord(record, place);
  });
  writer.writeTail(nonce);
}

}  // namespace keldrim
