#include "preview/frame_grouper.h"

namespace keldrim {
namespace {

bool isIcon(const PageLine* line) {
  return line != nullptr && line->record.kind == RecordKind::kIcon;
}

bool samePlacement(const PreviewRecord& a, const PreviewRecord& b) {
  return a.x[0] == b.x[0] && a.y[0] == b.y[0];
}

// Fields 4 and 5 of two icons are the same.
bool sameLabel(const PreviewRecord& a, const PreviewRecord& b) {
  return a.text == b.text && a.hasText2 == b.hasText2 && a.text2 == b.text2;
}

// The line `ahead` is the start of a Mondo Font frame's outline.
bool isOutline(const PageLine* ahead) {
  return ahead != nullptr && ahead->outlineStart;
}

}  // namespace

void readPageLine(const PreviewLine& line, PageLine& into) {
  const std::string_view tag = line.text.substr(0, 3);
  into.cut = line.cut;
  into.outlineStart = tag == "POL";
  into.text.clear();
  if (tag == "LIN") {
    into.record.kind = RecordKind::kLine;
    into.record.pointCount = 0;
    into.text.assign(line.text);
    return;
  }
  readPreviewRecord(line, into.record);
  if (into.record.kind == RecordKind::kBit) into.text.assign(line.text);
}

bool readLineRecord(PageLine& line) {
  if (line.record.pointCount != 0) return true;
  readPreviewRecord(PreviewLine{line.text, line.cut}, line.record);
  const bool read = line.record.kind == RecordKind::kLine;
  line.record.kind = RecordKind::kLine;
  return read;
}

void FrameGrouper::beginElement(const PageLine& line, const PageLine* const* following) {
  ++elementCount_;
  anyElement_ = true;
  open_ = true;
  kind_ = line.record.kind;
  if (kind_ == RecordKind::kIcon) {
    const PageLine* next = following[kIconShape.frame.partnerOn - 1];
    groupOfOne_ = !(isIcon(next) && samePlacement(next->record, line.record) &&
                    !sameLabel(next->record, line.record));
    groupIcon_ = line.record;
  }
  if (kind_ == RecordKind::kMondo) {
    outlined_ = isOutline(following[kMondoFontShape.frame.outlineOn - 1]);
  }
}

bool FrameGrouper::closesElement(const PageLine& line, const PageLine* const* following) const {
  switch (kind_) {
    case RecordKind::kBit: {
      const PageLine* copy = following[kBitTextShape.frame.copyOn - 1];
      return copy == nullptr || copy->record.kind != RecordKind::kBit || copy->text != line.text ||
             copy->cut != line.cut;
    }
    case RecordKind::kIcon: {
      const PageLine* next = following[kIconShape.frame.partnerOn - 1];
      if (!groupOfOne_) return !(isIcon(next) && samePlacement(next->record, line.record));
      return !isIcon(next) || !sameLabel(line.record, groupIcon_);
    }
    case RecordKind::kMondo: {
      if (outlined_) return !isOutline(following[kMondoFontShape.frame.outlineOn - 1]);
      const PageLine* next = following[kMondoFontShape.frame.nextRecordOn - 1];
      return next == nullptr || next->record.kind != RecordKind::kMondo;
    }
    case RecordKind::kOther:
    case RecordKind::kLine:
      break;
  }
  return false;
}

Placed FrameGrouper::placeLine(const PageLine& line, const PageLine* const* following) {
  const PreviewRecord& record = line.record;
  if (frameLinesLeft_ > 0) {
    --frameLinesLeft_;
    if (frameLinesLeft_ == 0 && copyNotDrawn_) return {RecordPlace::kRepeat};
    return {record.kind == RecordKind::kOther ? RecordPlace::kNotDrawn : RecordPlace::kWithBefore};
  }
  if (record.kind == RecordKind::kLine) {
    return {anyElement_ ? RecordPlace::kWithBefore : RecordPlace::kBackground};
  }
  if (!record.isElement()) return {};
  Placed placed;
  if (!open_ || record.kind != kind_) {
    beginElement(line, following);
    placed.newElement = true;
  }
  if (closesElement(line, following)) {
    open_ = false;
    placed.place = RecordPlace::kEnd;
    return placed;
  }
  ++frameCount_;
  placed.place = RecordPlace::kNewFrame;
  copyNotDrawn_ = kind_ == RecordKind::kBit;
  // The lines up to the frame's copy or partner are the frame's.
  frameLinesLeft_ = kind_ == RecordKind::kBit                    ? kBitTextShape.frame.copyOn
                    : kind_ == RecordKind::kIcon && !groupOfOne_ ? kIconShape.frame.partnerOn
                                                                 : 0;
  return placed;
}

}  // namespace keldrim
