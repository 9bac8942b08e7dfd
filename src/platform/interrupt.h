#pragma once

namespace keldrim {

// Ctrl-C, Ctrl-\, a hang-up or a polite kill (SIGINT, SIGQUIT, SIGHUP, SIGTERM) is only noted
// when it comes. The run then leaves by the ordinary road of a failure, so that what it made for
// itself goes away on the way out, and ends by the signal itself once the terminal is put right.

// Notes these signals from now on, without restarting a waiting read or write, so that a
// question that waits for an answer comes back at once. A signal that the program was started
// with ignored (as nohup does) stays ignored.
void installInterruptHandlers();

// The signal noted so far, 0 while none came.
int noticedInterrupt() noexcept;

// Forgets a noted signal; for tests that play several runs in one process.
void forgetInterrupt() noexcept;

// Throws Failure when a signal was noted. Called where the run may wait or work for long: the
// pauses, the answer reads, the block reads and writes of the files.
void throwIfInterrupted();

// After the run: when a signal was noted and the run did not succeed (`status` is not 0), ends
// the program by that signal (its default action restored and the signal raised again, so a
// calling shell sees 128 + its number). Otherwise gives back `status` for main to return: a
// signal that comes once the output is in place, too late to stop the run, leaves it a success.
int endOfProgram(int status);

}  // namespace keldrim
