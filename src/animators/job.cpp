#include "animators/job.h"

namespace keldrim {

InputFile openInput(const Job& job) {
  if (job.streams != nullptr) return job.streams->openInput();
  return job.files.openForReading(job.settings.inputName);
}

OutputFile openOutputForWriting(const Job& job) {
  if (job.streams != nullptr) return job.streams->openOutputForWriting();
  return job.files.openForWriting(job.settings.outputName);
}

OutputFile openOutputForAppending(const Job& job) {
  if (job.streams != nullptr) return job.streams->openOutputForAppending();
  return job.files.openForAppending(job.settings.outputName);
}

}  // namespace keldrim
