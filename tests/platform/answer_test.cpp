/*
 * Feeds typed lines to readNumberAnswer and readTextAnswer through a ScriptedConsole and compares
 * the result with the expected one. The tests also compare the whole screen text, so the "? "
 * prompt, the typed line after it and each "Redo from start" must appear in exact order. A
 * rejected line leads to a new prompt and the next scripted line, and a script that runs out ends
 * the call with a Failure.
 */
#include "platform/answer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/scripted_console.h"

namespace keldrim::testing {
namespace {

struct NumberCase {
  std::vector<std::string> typed;
  std::string screen;
  float value;
};

TEST(NumberAnswer, AcceptedAnswersAndTheirScreen) {
  // Spaces around a number show on the screen but don't count, and a blank line is 0. 16777217 is
  // 2^24 + 1, halfway between the floats 16777216 and 16777218, and the tie goes to the even one.
  const NumberCase cases[] = {
      {{"12"}, "? 12\n", 12.0F},
      {{""}, "? \n", 0.0F},
      {{"    "}, "?     \n", 0.0F},
      {{"  -1.5  "}, "?   -1.5  \n", -1.5F},
      {{"+2"}, "? +2\n", 2.0F},
      {{".5"}, "? .5\n", 0.5F},
      {{"5."}, "? 5.\n", 5.0F},
      {{"007"}, "? 007\n", 7.0F},
      {{"1E3"}, "? 1E3\n", 1000.0F},
      {{"1e+3"}, "? 1e+3\n", 1000.0F},
      {{"2D2"}, "? 2D2\n", 200.0F},
      {{"25d-1"}, "? 25d-1\n", 2.5F},
      {{"-.25E1"}, "? -.25E1\n", -2.5F},
      {{"0.1"}, "? 0.1\n", 0.1F},
      {{"16777217"}, "? 16777217\n", 16777216.0F},  // rounded to single precision
      {{"3.4028235E38"}, "? 3.4028235E38\n", FLT_MAX},
      {{"1E-50"}, "? 1E-50\n", 0.0F},    // too small for single precision: 0
      {{"1E-400"}, "? 1E-400\n", 0.0F},  // too small even for double: 0
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.typed.front());
    ScriptedConsole console(c.typed);
    EXPECT_EQ(readNumberAnswer(console), c.value);
    EXPECT_EQ(console.screen(), c.screen);
    // Zero left shows that the call took the one scripted line.
    EXPECT_EQ(console.answersLeft(), 0u);
  }
}

TEST(NumberAnswer, RejectedAnswersAreRedoneFromStart) {
  // The limit applies after rounding: 3.4028235E38 rounds down to FLT_MAX and is accepted above,
  // while 3.4028236E38 lies past the halfway point to 2^128 and is redone.
  const char* rejected[] = {
      "abc",   "1,2",          "1, 2", "1 2",   "1E",   "E3",    ".",     "-",    "+",
      "1e+",   "12abc",        "&H10", "1.2.3", "--1",  "+-1",   "1E3.5", "1E39", "-1E39",
      "1E400", "3.4028236E38", "inf",  "nan",   "0x10", "\"5\"", "1.5F",
  };
  for (const char* answer : rejected) {
    SCOPED_TRACE(answer);
    // The second line has to be acceptable, or the script would run out and the call would throw.
    ScriptedConsole console({answer, "3"});
    EXPECT_EQ(readNumberAnswer(console), 3.0F);
    EXPECT_EQ(console.screen(), std::string("? ") + answer + "\nRedo from start\n? 3\n");
  }
}

TEST(NumberAnswer, ANumberOfFourHundredDigitsIsTooLarge) {
  // This is 10^400, beyond even double, written without an exponent; it is redone just as 1E400
  // is.
  std::string huge = "1" + std::string(400, '0');
  ScriptedConsole console({huge, "4"});
  EXPECT_EQ(readNumberAnswer(console), 4.0F);
  EXPECT_EQ(console.screen(), "? " + huge + "\nRedo from start\n? 4\n");
}

TEST(NumberAnswer, RedoRepeatsUntilAnAnswerIsAcceptable) {
  ScriptedConsole console({"x", "1,2", "7"});
  EXPECT_EQ(readNumberAnswer(console), 7.0F);
  EXPECT_EQ(console.screen(), "? x\nRedo from start\n? 1,2\nRedo from start\n? 7\n");
}

struct TextCase {
  std::string typed;
  std::string text;
};

TEST(TextAnswer, AcceptedAnswers) {
  // Unquoted text loses its outer spaces but keeps a leading tab. Quotes keep the spaces and
  // commas inside them, while spaces outside are dropped. Bytes above 127 and control characters
  // come through unchanged.
  const TextCase cases[] = {
      {"DRAW", "DRAW"},
      {"  DRAW.tfx  ", "DRAW.tfx"},
      {"", ""},
      {"   ", ""},
      {"my draw", "my draw"},
      {"\"a, b\"", "a, b"},
      {"  \" x, y \"  ", " x, y "},
      {"\"\"", ""},
      {"\"open, quote ", "open, quote "},  // no closing quote: the rest of the line
      {"a\"b\"", "a\"b\""},                // a quote inside is an ordinary character
      {"\tTAB", "\tTAB"},
      {std::string("\xe9t\xe9\x01", 4), std::string("\xe9t\xe9\x01", 4)},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedConsole console({c.typed});
    EXPECT_EQ(readTextAnswer(console), c.text);
    EXPECT_EQ(console.screen(), "? " + c.typed + "\n");
  }
}

TEST(TextAnswer, ASecondFieldIsRedoneFromStart) {
  // A comma outside quotes makes a second field even when one side is empty. After a closing
  // quote, more text is refused too, so a doubled quote doesn't stand for one quote character.
  for (const char* answer : {"a,b", "DRAW,", ",DRAW", "\"a,b\" x", "\"a\",b", "\"a\"\"b\""}) {
    SCOPED_TRACE(answer);
    ScriptedConsole console({answer, "\"a,b\""});
    EXPECT_EQ(readTextAnswer(console), "a,b");
    EXPECT_EQ(console.screen(), std::string("? ") + answer + "\nRedo from start\n? \"a,b\"\n");
  }
}

TEST(Answers, InputEndingWhileAnAnswerIsAwaitedIsAFailure) {
  struct Case {
    std::vector<std::string> typed;
    // True reads with readNumberAnswer, false with readTextAnswer.
    bool number;
    std::string screen;
  };
  const Case cases[] = {
      {{}, true, "? "},
      {{}, false, "? "},
      {{"abc"}, true, "? abc\nRedo from start\n? "},
      {{"a,b"}, false, "? a,b\nRedo from start\n? "},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed);
    try {
      if (c.number) {
        readNumberAnswer(console);
      } else {
        readTextAnswer(console);
      }
      // Reached when the call returns instead of throwing.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.cause(), "standard input ended while an answer was awaited");
    }
    // The last prompt stays without a line end, since no answer followed it.
    EXPECT_EQ(console.screen(), c.screen);
  }
}

}  // namespace
}  // namespace keldrim::testing
