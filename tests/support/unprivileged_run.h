#pragma once

#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/whole_run.h"

namespace keldrim::testing {

// How a run in a child process without the superuser's rights ended: `skipped` says why it
// could not run at all, `broken` that the child ended without telling how the run ended.
struct ChildOutcome {
  std::string skipped;
  std::string broken;
  RunOutcome run;
};

// The superuser may write into any folder and read any file whatever their modes say, so runs
// that meet a folder or file closed by its mode go in a child process that first becomes the
// unprivileged user "nobody" (65534) when it is the superuser. The child sends its exit status
// and standard error back through a pipe.
inline ChildOutcome runWholeProgramUnprivileged(const std::filesystem::path& folder,
                                                std::vector<std::string> answers) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {"", "no pipe", {}};
  const pid_t child = startChild([&] {
    ::close(pipeEnds[0]);
    std::string message;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      message = "skip:cannot become an unprivileged user here";
    } else {
      RunOutcome run = runWholeProgram(folder, std::move(answers));
      message = std::to_string(run.status) + "\n" + run.errors;
    }
    std::size_t sent = 0;
    while (sent < message.size()) {
      ssize_t n = ::write(pipeEnds[1], message.data() + sent, message.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    return 0;
  });
  ::close(pipeEnds[1]);
  if (child < 0) {
    ::close(pipeEnds[0]);
    return {"", "no fork", {}};
  }
  std::string message;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  const int childStatus = waitForChild(child);

  ChildOutcome outcome;
  if (message.rfind("skip:", 0) == 0) {
    outcome.skipped = message.substr(5);
    return outcome;
  }
  std::size_t lineEnd = message.find('\n');
  if (lineEnd == std::string::npos) {
    outcome.broken = "the child ended without a report, status " + std::to_string(childStatus);
    return outcome;
  }
  outcome.run.status = std::atoi(message.substr(0, lineEnd).c_str());
  outcome.run.errors = message.substr(lineEnd + 1);
  return outcome;
}

}  // namespace keldrim::testing
