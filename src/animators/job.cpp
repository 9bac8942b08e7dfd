/*
 * Opens a job's drawing and turns its line numbers into the user's own.
 */
#include "animators/job.h"

#include "animators/job_input.h"

namespace keldrim {

InputFile openInput(const Job& job) {
  if (job.input != nullptr) return job.input->open();
  return job.files.openForReading(job.settings.inputName);
}

RecordOrigin recordOrigin(const Job& job, std::uint64_t line) {
  if (line == 0) return {job.settings.inputName, 0};
  return {job.settings.inputName,
          static_cast<std::uint64_t>(static_cast<std::int64_t>(line) + job.lineShift)};
}

}  // namespace keldrim
