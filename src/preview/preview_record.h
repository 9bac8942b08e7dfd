#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keldrim {

// One line of a drawing as the preview sees it: at most its first kPreviewHeadBytes bytes,
// without its line end, and whether the line went on beyond them.
struct PreviewLine {
  std::string_view text;
  bool cut = false;
};

// The most of a line that the preview reads; the rest is skipped unread.
inline constexpr std::size_t kPreviewHeadBytes = 64 * 1024;

// The records a preview draws; every other line is kOther.
enum class RecordKind { kOther, kLine, kMondo, kBit, kIcon };

// A record taken apart for drawing. Points: a line's start and end (0 and 1), a Mondo Font
// record's P1 to P4, the placement of a Bit Text or an Icon (0).
struct PreviewRecord {
  RecordKind kind = RecordKind::kOther;
  float x[4] = {};
  float y[4] = {};
  int pointCount = 0;
  // Field 10 of a Mondo Font record, field 4 of a Bit Text or an Icon record, as the field
  // reader gives it; `textCut` when the line's head ended inside it.
  std::string text;
  bool textCut = false;
  // Field 5 of an Icon record, when it has one: with field 4 it tells the icons of a group
  // apart (the label "BIRD 2").
  std::string text2;
  bool hasText2 = false;

  bool isElement() const {
    return kind == RecordKind::kMondo || kind == RecordKind::kBit || kind == RecordKind::kIcon;
  }
};

// Takes `line` apart into `record` (whose strings are reused). A record is kOther when its tag
// (its first three bytes, exactly) is none of LIN, MON, BIT and ICO, when it lacks a field the
// drawing needs, or when a coordinate is beyond single precision.
void readPreviewRecord(const PreviewLine& line, PreviewRecord& record);

}  // namespace keldrim
