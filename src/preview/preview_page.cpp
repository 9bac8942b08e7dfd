#include "preview/preview_page.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "drawing/element_kind.h"
#include "drawing/line_reader.h"
#include "preview/frame_grouper.h"
#include "preview/page_script.h"
#include "preview/page_text.h"
#include "preview/preview_record.h"
#include "preview/running_stride.h"
#include "preview/stride_sample.h"

namespace keldrim {
namespace {

// Calls visit(line, placed) for every line of the drawing, from its first, with the frame
// grouper seeing the lines ahead of each; gives the grouper's counts at the end.
template <class Visit>
FrameGrouper walkLines(InputFile& drawing, Visit visit) {
  constexpr int kHeld = kFrameLookahead + 1;
  LineReader lines(drawing, 0, LineReader::kNoEnd, kPreviewHeadBytes);
  PageLine ring[kHeld];
  int first = 0;  // the ring's slot of the line visited next
  int held = 0;   // lines read and not yet visited
  bool more = true;
  FrameGrouper grouper;
  for (;;) {
    while (more && held < kHeld) {
      more = lines.next();
      if (!more) break;
      readPageLine(PreviewLine{lines.head(), lines.headTruncated()}, ring[(first + held) % kHeld]);
      ++held;
    }
    if (held == 0) return grouper;
    PageLine& line = ring[first];
    const Placed placed = grouper.place(line, [&](int k) -> const PageLine* {
      return k < held ? &ring[(first + k) % kHeld] : nullptr;
    });
    visit(line, placed);
    first = (first + 1) % kHeld;
    --held;
  }
}

void appendNumber(std::string& out, double value) {
  char digits[32];
  // Gives the shortest digits that read back as the same double, with a point in every locale and
  // perhaps an exponent (1e+05), which SVG numbers allow. The longest such text has 24 characters,
  // and no NUL is added, hence the append up to result.ptr.
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// A coordinate of the drawing in its shortest single-precision form.
void appendNumber(std::string& out, float value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void appendCount(std::string& out, std::uint64_t value) {
  // The largest 64-bit count has 20 digits.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void appendCounted(std::string& out, std::uint64_t count, const char* one, const char* many) {
  appendCount(out, count);
  out += ' ';
  out += count == 1 ? one : many;
}

template <class Number>
void appendAttribute(std::string& out, std::string_view name, Number value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendNumber(out, value);
  out += '"';
}

void appendPoint(std::string& out, float x, float y) {
  appendNumber(out, x);
  out += ',';
  appendNumber(out, y);
}

std::string_view kindNameOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::kBit:
      return kindName(ElementKind::kBitText);
    case RecordKind::kMondo:
      return kindName(ElementKind::kMondoFont);
    case RecordKind::kIcon:
      return kindName(ElementKind::kIcon);
    case RecordKind::kOther:
    case RecordKind::kLine:
      break;
  }
  return {};
}

// The picture's box in the drawing's coordinates: the drawing with a margin around it.
struct ViewBox {
  double x = 0;
  double y = 0;
  double width = 100;
  double height = 100;
  double unit = 2.5;  // the size of a text and of an icon's square
};

// Points from (0, 0) to (320, 160) give size 320, margin 32, a box from (-32, -32) of 384 by 224
// and unit 10. Without any point the defaults of ViewBox stand.
ViewBox viewBoxOf(const PreviewBounds& bounds) {
  ViewBox box;
  if (!bounds.any) return box;
  // The floor of 1 keeps the box from having no area when all points coincide: a single point gets
  // a box of 0.2 by 0.2.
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
  // Both ends of the range are included: sizeof counts the closing NUL, so 63 - 2 = 61 is the
  // index of the last of the 62 characters. Letters and digits need no escaping in the attributes.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string nonce;
  for (int i = 0; i < 24; ++i) nonce.push_back(kLetters[pick(source)]);
  return nonce;
}

// How many parts of one sort (frames, or elements at their end placements) a page draws, and
// how many records each of them at most: the parts share `records`, and the most records a
// part is given is set by the largest part, up to 16 (a larger part is sampled).
struct PartShare {
  std::uint64_t parts = 0;
  std::uint64_t recordsEach = 1;
};

PartShare shareOf(std::uint64_t parts, std::uint64_t largest, std::uint64_t mostParts,
                  std::uint64_t records) {
  if (parts == 0) return {};
  const std::uint64_t each = std::clamp<std::uint64_t>(largest, 1, 16);
  const std::uint64_t kept = std::min({parts, mostParts, records / each});
  return {kept, records / kept};
}

// The records of a part (a frame or an end placement), at most `limit` of them, as a running
// stride takes them: their markup, thinned to every second piece whenever the stride doubles.
class PartSample {
 public:
  void begin(std::uint64_t limit) {
    stride_ = RunningStride(limit);
    markup_.clear();
    starts_.clear();
  }

  // Offers the part's next record; `build` appends its markup when it is taken.
  template <class Build>
  void offer(Build build) {
    if (!stride_.take()) return;
    starts_.push_back(markup_.size());
    build(markup_);
    if (stride_.doubled()) thin();
  }

  std::uint64_t leftOut() const { return stride_.seen() - starts_.size(); }
  const std::string& markup() const { return markup_; }

 private:
  // Keeps every second piece taken, from the first.
  void thin() {
    std::size_t written = 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < starts_.size(); k += 2) {
      const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : markup_.size();
      const std::size_t length = end - starts_[k];
      markup_.replace(written, length, markup_, starts_[k], length);
      starts_[kept++] = written;
      written += length;
    }
    markup_.resize(written);
    starts_.resize(kept);
  }

  RunningStride stride_;
  std::string markup_;
  std::vector<std::size_t> starts_;
};

// "2nd", "4th", "32nd": the stride of a sample as the notes name it.
void appendOrdinal(std::string& out, std::uint64_t n) {
  appendCount(out, n);
  const std::uint64_t last = n % 10;
  const bool teen = n % 100 >= 11 && n % 100 <= 13;
  out += teen || last == 0 || last > 3 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
}

// What the notes tell of the first elements, as the command line tells it: "Bit Text: 38
// frames".
constexpr std::size_t kElementsNamed = 10;

struct NamedElement {
  RecordKind kind;
  std::uint64_t frames;
};

// Writes the page in pieces: markup is put together in one reused text and handed to the file.
class PageWriter {
 public:
  PageWriter(const DrawingSurvey& survey, OutputFile& page)
      : survey_(survey),
        page_(page),
        box_(viewBoxOf(survey.bounds)),
        frameShare_(shareOf(survey.frameCount, survey.largestFrame, kMostPageFrames,
                            kMostPageFrameRecords)),
        endShare_(shareOf(survey.endCount, survey.largestEnd, kMostPageEnds, kMostPageEndRecords)),
        background_(survey.backgroundLines, kMostPageBackgroundLines),
        frames_(survey.frameCount, frameShare_.parts),
        ends_(survey.endCount, endShare_.parts) {}

  void writeHead(std::string_view drawingName, const std::string& nonce);
  void writeLine(PageLine& line, Placed placed);
  void writeTail(std::string_view drawingName, const std::string& nonce);

 private:
  void writeNotes(std::string_view drawingName);
  // A note of a sampled part: `before` `total` `between` the kept count, `after` and the
  // stride.
  void appendSampleNote(const char* id, const char* before, std::uint64_t total,
                        const char* between, const StrideSample& sample, const char* after);
  void openElements();
  void beginElement(RecordKind kind);
  void closeElement();
  void openPart(const PreviewRecord& record, bool end);
  void offerToPart(PageLine& line);
  void closePart();
  void appendRecord(std::string& out, const PreviewRecord& record, int stack) const;
  void appendText(std::string& out, const char* kind, float x, float y,
                  const PreviewRecord& record) const;
  void flush() {
    page_.write(out_);
    out_.clear();
  }

  const DrawingSurvey& survey_;
  OutputFile& page_;
  ViewBox box_;
  PartShare frameShare_;
  PartShare endShare_;
  StrideSample background_;
  StrideSample frames_;
  StrideSample ends_;
  std::uint64_t backgroundIndex_ = 0;  // background lines met so far
  std::uint64_t frameIndex_ = 0;       // frames of the drawing met so far
  std::uint64_t endIndex_ = 0;         // closing records met so far
  std::uint64_t shownFrames_ = 0;      // frames on the page so far
  std::uint64_t leftOutOfParts_ = 0;   // records of drawn parts that their samples left out
  bool inElements_ = false;            // the background group is closed
  // The current element: its kind, its frames so far, its markup's group (once it has a part
  // on the page) and the placements of its frames on the page.
  RecordKind elementKind_ = RecordKind::kOther;
  std::uint64_t elementFrames_ = 0;
  bool elementOpen_ = false;
  std::string path_;
  std::vector<NamedElement> named_;
  // The current part (a frame or an end placement) while it is on the page, its records and
  // the placement of its last element record, for stacking their texts.
  bool partOpen_ = false;
  PartSample part_;
  float lastX_ = 0;
  float lastY_ = 0;
  int stack_ = 0;
  std::string out_;
};

void PageWriter::writeHead(std::string_view drawingName, const std::string& nonce) {
  const std::uint64_t shown = frames_.keptCount();
  out_ +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'nonce-";
  out_ += nonce;
  out_ += "'\">\n<title>Preview of ";
  appendNameText(out_, drawingName);
  out_ += "</title>\n<style>";
  out_ += kPageStyle;
  out_ +=
      "</style>\n</head>\n<body data-frame=\"0\">\n<div id=\"controls\">\n"
      "<button id=\"play\" type=\"button\">Play</button>\n"
      "<input id=\"slider\" type=\"range\" min=\"1\" max=\"";
  appendCount(out_, std::max<std::uint64_t>(shown, 1));
  out_ += "\" value=\"1\" aria-label=\"frame\">\n<span id=\"position\">frame ";
  appendCount(out_, shown == 0 ? 0 : 1);
  out_ += " of ";
  appendCount(out_, shown);
  out_ +=
      "</span>\n<label>Speed <select id=\"speed\">"
      "<option value=\"2\">2 frames a second</option>"
      "<option value=\"5\">5 frames a second</option>"
      "<option value=\"10\" selected>10 frames a second</option>"
      "<option value=\"25\">25 frames a second</option>"
      "<option value=\"60\">60 frames a second</option>"
      "</select></label>\n</div>\n";
  out_ += "<svg id=\"view\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"";
  appendNumber(out_, box_.x);
  out_ += ' ';
  appendNumber(out_, box_.y);
  out_ += ' ';
  appendNumber(out_, box_.width);
  out_ += ' ';
  appendNumber(out_, box_.height);
  out_ += "\" preserveAspectRatio=\"xMidYMid meet\"";
  appendAttribute(out_, "font-size", box_.unit);
  appendAttribute(out_, "data-frames", static_cast<double>(shown));
  out_ += ">\n<g id=\"background\">\n";
  flush();
}

void PageWriter::openElements() {
  if (inElements_) return;
  out_ += "</g>\n<circle id=\"mark\" cx=\"0\" cy=\"0\" visibility=\"hidden\"";
  appendAttribute(out_, "r", box_.unit * 0.9);
  out_ += "/>\n<g id=\"elements\">\n";
  inElements_ = true;
}

void PageWriter::writeLine(PageLine& line, Placed placed) {
  const PreviewRecord& record = line.record;
  switch (placed.place) {
    case RecordPlace::kNotDrawn:
    case RecordPlace::kRepeat:
      return;
    case RecordPlace::kBackground:
      if (background_.keeps(backgroundIndex_++) && readLineRecord(line))
        appendRecord(out_, record, 0);
      break;
    case RecordPlace::kNewFrame:
    case RecordPlace::kEnd: {
      closePart();
      openElements();
      if (placed.newElement) beginElement(record.kind);
      const bool end = placed.place == RecordPlace::kEnd;
      if (!end) ++elementFrames_;
      if (end ? ends_.keeps(endIndex_++) : frames_.keeps(frameIndex_++)) openPart(record, end);
      break;
    }
    case RecordPlace::kWithBefore:
      if (partOpen_) offerToPart(line);
      break;
  }
  if (out_.size() >= 64 * 1024) flush();
}

void PageWriter::beginElement(RecordKind kind) {
  closeElement();
  elementKind_ = kind;
  elementFrames_ = 0;
}

void PageWriter::closeElement() {
  if (elementKind_ == RecordKind::kOther) return;
  if (named_.size() < kElementsNamed) named_.push_back({elementKind_, elementFrames_});
  if (elementOpen_) {
    out_ += "<polyline class=\"path\" data-kind=\"";
    out_ += kindNameOf(elementKind_);
    out_ += "\" data-frames=\"";
    appendCount(out_, elementFrames_);
    out_ += "\" points=\"";
    out_ += path_;
    out_ += "\"/>\n</g>\n";
  }
  elementKind_ = RecordKind::kOther;
  elementOpen_ = false;
  path_.clear();
}

void PageWriter::openPart(const PreviewRecord& record, bool end) {
  if (!elementOpen_) {
    out_ += "<g class=\"element\">\n";
    elementOpen_ = true;
  }
  if (end) {
    out_ += "<g class=\"end\">\n";
    part_.begin(endShare_.recordsEach);
  } else {
    ++shownFrames_;
    out_ += "<g class=\"frame\" id=\"frame-";
    appendCount(out_, shownFrames_);
    out_ += '"';
    appendAttribute(out_, "data-x", record.x[0]);
    appendAttribute(out_, "data-y", record.y[0]);
    out_ += ">\n";
    if (!path_.empty()) path_ += ' ';
    appendPoint(path_, record.x[0], record.y[0]);
    part_.begin(frameShare_.recordsEach);
  }
  partOpen_ = true;
  lastX_ = record.x[0];
  lastY_ = record.y[0];
  stack_ = 0;
  part_.offer([&](std::string& markup) { appendRecord(markup, record, 0); });
}

void PageWriter::offerToPart(PageLine& line) {
  const PreviewRecord& record = line.record;
  int stack = 0;
  if (record.isElement()) {
    stack_ = record.x[0] == lastX_ && record.y[0] == lastY_ ? stack_ + 1 : 0;
    stack = stack_;
    lastX_ = record.x[0];
    lastY_ = record.y[0];
  }
  part_.offer([&](std::string& markup) {
    if (record.kind != RecordKind::kLine || readLineRecord(line))
      appendRecord(markup, record, stack);
  });
}

void PageWriter::closePart() {
  if (!partOpen_) return;
  out_ += part_.markup();
  out_ += "</g>\n";
  leftOutOfParts_ += part_.leftOut();
  partOpen_ = false;
}

void PageWriter::appendText(std::string& out, const char* kind, float x, float y,
                            const PreviewRecord& record) const {
  out += "<text class=\"";
  out += kind;
  out += '"';
  appendAttribute(out, "x", x);
  appendAttribute(out, "y", y);
  out += '>';
  // The text (with an icon's field 5) takes at most kMostShownTextBytes in all.
  const std::size_t start = out.size();
  bool whole = appendPageText(out, record.text, kMostShownTextBytes);
  if (whole && record.hasText2) {
    whole = out.size() - start < kMostShownTextBytes;
    if (whole) {
      out += ' ';
      whole = appendPageText(out, record.text2, kMostShownTextBytes - (out.size() - start));
    }
  }
  if (!whole || record.textCut) out += "\u2026";
  out += "</text>\n";
}

// The record's markup; `stack` places its text that many lines below its placement, under
// the texts of the records before it at that placement.
void PageWriter::appendRecord(std::string& out, const PreviewRecord& record, int stack) const {
  const auto below = static_cast<float>(box_.unit * stack);
  switch (record.kind) {
    case RecordKind::kLine:
      out += "<line";
      appendAttribute(out, "x1", record.x[0]);
      appendAttribute(out, "y1", record.y[0]);
      appendAttribute(out, "x2", record.x[1]);
      appendAttribute(out, "y2", record.y[1]);
      out += "/>\n";
      break;
    case RecordKind::kMondo:
      out += "<polygon points=\"";
      for (int k = 0; k < 4; ++k) {
        if (k != 0) out += ' ';
        appendPoint(out, record.x[k], record.y[k]);
      }
      out += "\"/>\n";
      appendText(out, "mondo", record.x[0], record.y[0] + below, record);
      break;
    case RecordKind::kBit:
      appendText(out, "bit", record.x[0], record.y[0] + below, record);
      break;
    case RecordKind::kIcon: {
      const auto half = static_cast<float>(box_.unit / 2);
      out += "<rect class=\"icon\"";
      appendAttribute(out, "x", record.x[0] - half);
      appendAttribute(out, "y", record.y[0] - half);
      appendAttribute(out, "width", box_.unit);
      appendAttribute(out, "height", box_.unit);
      out += "/>\n";
      appendText(out, "icon", record.x[0] - half, record.y[0] + 3 * half + below, record);
      break;
    }
    case RecordKind::kOther:
      break;
  }
}

void PageWriter::appendSampleNote(const char* id, const char* before, std::uint64_t total,
                                  const char* between, const StrideSample& sample,
                                  const char* after) {
  out_ += "<p id=\"";
  out_ += id;
  out_ += "\">";
  out_ += before;
  appendCount(out_, total);
  out_ += between;
  appendCount(out_, sample.keptCount());
  out_ += after;
  out_ += ", every ";
  appendOrdinal(out_, sample.stride());
  out_ += " from the first.</p>\n";
}

void PageWriter::writeNotes(std::string_view drawingName) {
  out_ += "<div id=\"notes\">\n<p id=\"summary\">";
  appendNameText(out_, drawingName);
  out_ += ": ";
  appendCounted(out_, survey_.frameCount, "frame", "frames");
  out_ += " of ";
  appendCounted(out_, survey_.elementCount, "element", "elements");
  out_ += "; ";
  appendCounted(out_, survey_.linesNotDrawn, "line", "lines");
  out_ += " not drawn (records other than LIN, MON, BIT and ICO, or too short to draw).</p>\n";
  if (!named_.empty()) {
    out_ += "<p id=\"elements-named\">";
    for (std::size_t k = 0; k < named_.size() && k < kElementsNamed; ++k) {
      if (k != 0) out_ += "; ";
      out_ += kindNameOf(named_[k].kind);
      out_ += ": ";
      appendCounted(out_, named_[k].frames, "frame", "frames");
    }
    if (survey_.elementCount > kElementsNamed) {
      out_ += "; and ";
      appendCount(out_, survey_.elementCount - kElementsNamed);
      out_ += " more";
    }
    out_ += ".</p>\n";
  }
  if (survey_.elementCount == 0) {
    out_ +=
        "<p id=\"no-elements\">The drawing holds no element record (BIT, ICO or MON): there is "
        "nothing to play, only its lines are shown.</p>\n";
  } else if (survey_.frameCount == 0) {
    out_ +=
        "<p id=\"no-frames\">The drawing holds no frame of an animation: its elements are shown "
        "where they stand.</p>\n";
  }
  if (frames_.sampled()) {
    appendSampleNote("frames-sampled", "The drawing has ", survey_.frameCount,
                     " frames; this page shows ", frames_, " of them");
  }
  if (ends_.sampled()) {
    appendSampleNote("ends-sampled", "", survey_.endCount,
                     " elements end in the drawing; this page shows ", ends_,
                     " of them at their end placements");
  }
  if (background_.sampled()) {
    appendSampleNote("background-sampled", "The background has ", survey_.backgroundLines,
                     " lines; this page shows ", background_, " of them");
  }
  if (leftOutOfParts_ != 0) {
    out_ += "<p id=\"parts-sampled\">";
    appendCounted(out_, leftOutOfParts_, "record", "records");
    out_ +=
        " of the frames and end placements shown are left out: where one holds more records "
        "than its share, an evenly spaced sample of them is drawn.</p>\n";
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
  out_ +=
      "<p id=\"keys\">Space plays and pauses; the arrow keys go a frame back or on.</p>\n"
      "</div>\n";
}

void PageWriter::writeTail(std::string_view drawingName, const std::string& nonce) {
  closePart();
  closeElement();
  openElements();
  out_ += "</g>\n</svg>\n";
  writeNotes(drawingName);
  out_ += "<script nonce=\"";
  out_ += nonce;
  out_ += "\">";
  out_ += kPageScript;
  out_ += "</script>\n</body>\n</html>\n";
  flush();
}

}  // namespace

void PreviewBounds::include(double x, double y) {
  // The first point sets both ends; starting from the zeros would stretch the box to the origin,
  // so that (500, 500) alone would span 0 to 500.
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
  // The extent is that of every element record and of every line the page may draw: the
  // strides take all that the page's samples will, and more while the counts are not known.
  RunningStride background(kMostPageBackgroundLines);
  RunningStride frames(kMostPageFrames);
  RunningStride ends(kMostPageEnds);
  bool mayBeDrawn = false;  // the current frame or end placement
  std::uint64_t part = 0;   // records of the current frame or end placement
  bool partIsEnd = false;
  auto closePart = [&] {
    std::uint64_t& largest = partIsEnd ? survey.largestEnd : survey.largestFrame;
    largest = std::max(largest, part);
    part = 0;
  };
  const FrameGrouper grouper = walkLines(drawing, [&](PageLine& line, Placed placed) {
    if (line.cut) ++survey.cutLines;
    switch (placed.place) {
      case RecordPlace::kNotDrawn:
        ++survey.linesNotDrawn;
        return;
      case RecordPlace::kRepeat:
        return;
      case RecordPlace::kBackground:
        ++survey.backgroundLines;
        if (!background.take() || !readLineRecord(line)) return;
        break;
      case RecordPlace::kNewFrame:
      case RecordPlace::kEnd:
        closePart();
        partIsEnd = placed.place == RecordPlace::kEnd;
        if (partIsEnd) ++survey.endCount;
        mayBeDrawn = (partIsEnd ? ends : frames).take();
        part = 1;
        break;
      case RecordPlace::kWithBefore:
        ++part;
        if (line.record.kind == RecordKind::kLine && !(mayBeDrawn && readLineRecord(line))) return;
        break;
    }
    for (int k = 0; k < line.record.pointCount; ++k)
      survey.bounds.include(line.record.x[k], line.record.y[k]);
  });
  closePart();
  survey.frameCount = grouper.frameCount();
  survey.elementCount = grouper.elementCount();
  return survey;
}

void writePreviewPage(InputFile& drawing, const DrawingSurvey& survey, std::string_view drawingName,
                      OutputFile& page) {
  const std::string nonce = scriptNonce();
  PageWriter writer(survey, page);
  writer.writeHead(drawingName, nonce);
  walkLines(drawing, [&](PageLine& line, Placed placed) { writer.writeLine(line, placed); });
  writer.writeTail(drawingName, nonce);
}

}  // namespace keldrim
