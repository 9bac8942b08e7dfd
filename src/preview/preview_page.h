#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace keldrim {

// The most steps and background lines a page holds; a drawing with more is sampled evenly.
inline constexpr std::uint64_t kMostPageSteps = 10000;
inline constexpr std::uint64_t kMostPageBackgroundLines = 10000;

// The smallest box that holds every point the page draws.
struct PreviewBounds {
  bool any = false;
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  void include(double x, double y);
};

// What a first pass over the drawing learns for the page: its counts and its extent.
struct DrawingSurvey {
  std::uint64_t stepCount = 0;
  std::uint64_t backgroundLines = 0;
  std::uint64_t linesNotDrawn = 0;
  std::uint64_t cutLines = 0;
  PreviewBounds bounds;
};

// Reads the drawing once from its start, a line's head at a time.
DrawingSurvey surveyDrawing(InputFile& drawing);

// Reads the drawing again from its start and writes the whole page for it to `page`: the
// controls, the notes, the picture (background, the steps as sampled, the path of their
// placements) and the script that plays it. `drawingName` is shown on the page.
void writePreviewPage(InputFile& drawing, const DrawingSurvey& survey, std::string_view drawingName,
                      OutputFile& page);

}  // namespace keldrim
