#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace keldrim {

// The most a page draws, whatever the drawing holds: 20,000 records in all, shared among the
// background lines, the frames and the elements at their end placements. A part over its
// share is drawn as an evenly spaced sample of it, and the page's notes say what was left out.
inline constexpr std::uint64_t kMostPageBackgroundLines = 5000;
inline constexpr std::uint64_t kMostPageFrameRecords = 9000;
inline constexpr std::uint64_t kMostPageEndRecords = 6000;
inline constexpr std::uint64_t kMostPageFrames = 8000;
inline constexpr std::uint64_t kMostPageEnds = 2000;
// The most bytes of page text a record's text takes; a longer one is shown cut.
inline constexpr std::size_t kMostShownTextBytes = 72;

// The smallest box that holds every point the page draws.
struct PreviewBounds {
  bool any = false;
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  void include(double x, double y);
};

// What a first pass over the drawing learns for the page: its counts, the records of its
// largest frame and of its largest end placement, and its extent.
struct DrawingSurvey {
  std::uint64_t frameCount = 0;
  std::uint64_t elementCount = 0;
  std::uint64_t endCount = 0;
  std::uint64_t backgroundLines = 0;
  std::uint64_t linesNotDrawn = 0;
  std::uint64_t cutLines = 0;
  std::uint64_t largestFrame = 0;
  std::uint64_t largestEnd = 0;
  PreviewBounds bounds;
};

// Reads the drawing once from its start, a line's head at a time.
DrawingSurvey surveyDrawing(InputFile& drawing);

// Reads the drawing again from its start and writes the whole page for it to `page`: the
// controls, the picture (the background, each element with its frames, its end placement and
// its path, as sampled), the notes and the script that plays it. `drawingName` is shown on the
// page.
void writePreviewPage(InputFile& drawing, const DrawingSurvey& survey, std::string_view drawingName,
                      OutputFile& page);

}  // namespace keldrim
