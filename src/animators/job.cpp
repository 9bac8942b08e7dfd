/*
 * Opens a job's drawings and numbers its records for causes; a job's streams, when set, replace
 * the named files.
 */
#include "animators/job.h"

#include "platform/failure.h"

namespace keldrim {

InputFile openInput(const Job& job) {
  if (job.streams != nullptr) return job.streams->openInput();
  return job.files.openForReading(job.settings.inputName);
}

void refuseOutputOverInput(const Job& job) {
  const JobSettings& settings = job.settings;
  if (job.files.sameFile(settings.inputName, settings.outputName))
    fail("the output drawing " + settings.outputName + " is the input drawing " +
         settings.inputName);
}

OutputFile openOutputForWriting(const Job& job) {
  if (job.streams != nullptr) return job.streams->openOutputForWriting();
  // Must precede the opening, which would empty the input drawing if both names led to it.
  refuseOutputOverInput(job);
  return job.files.openForWriting(job.settings.outputName);
}

RecordOrigin recordOrigin(const Job& job, std::uint64_t line) {
  // 0 stays unshifted, so a record without a line gets no false number.
  if (line == 0) return {job.settings.inputName, 0};
  return {job.settings.inputName,
          static_cast<std::uint64_t>(static_cast<std::int64_t>(line) + job.lineShift)};
}

OutputFile openOutputForAppending(const Job& job) {
  if (job.streams != nullptr) return job.streams->openOutputForAppending();
  // The animators come here after openOutputForWriting, which already compared the names and
  // emptied the file.
  return job.files.openForAppending(job.settings.outputName);
}

}  // namespace keldrim
