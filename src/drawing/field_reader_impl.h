#pragma once
// The field reader's body; included by field_reader.h, not on its own.

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/line_bytes.h"

namespace keldrim {
namespace field_reader_detail {

constexpr int kEnd = -1;
constexpr int kBlank = ' ';
constexpr int kQuote = '"';
constexpr int kComma = ',';
constexpr int kNul = 0;

template <class Source>
void skipBlanks(Source& source) {
  while (source.peek() == kBlank) source.advance();
}

// A carriage return ends a line together with the line feed right after it.
template <class Source>
void consumeLineEnd(Source& source) {
  source.advance();
  if (source.peek() == kLineFeed) source.advance();
}

// After the closing quote: blanks, then a comma or a line end ends the field. Anything else
// stays where it is and begins the next field.
// Gives whether another field follows in the line.
template <class Source>
bool consumeAfterClosingQuote(Source& source, FieldRules rules) {
  skipBlanks(source);
  int c = source.peek();
  if (c == kComma) {
    source.advance();
    return true;
  }
  if (c == kLineFeed && rules.loneLineFeedEndsField) {
    source.advance();
    return false;
  }
  if (c == kCarriageReturn) {
    consumeLineEnd(source);
    return false;
  }
  return c != kEnd;
}

// The bytes a field would take, counted in place of them by a reading ahead.
struct FieldLength {
  std::size_t size = 0;
  void push_back(char) { ++size; }
};

// Everything up to the closing quote, commas and line ends included; an unclosed quote runs to
// the end.
template <class Source, class Field>
void readQuotedInto(Source& source, FieldRules rules, bool& separated, Field& field) {
  source.advance();
  for (int c = source.peek(); c != kEnd && c != kQuote; c = source.peek()) {
    if (c != kNul) field.push_back(static_cast<char>(c));
    source.advance();
  }
  separated = false;
  if (source.peek() == kQuote) {
    source.advance();
    separated = consumeAfterClosingQuote(source, rules);
  }
}

// Leading tabs and trailing blanks are not part of an unquoted field.
inline void trimUnquoted(std::string& field) {
  std::size_t last = field.find_last_not_of(' ');
  field.erase(last == std::string::npos ? 0 : last + 1);
  field.erase(0, std::min(field.find_first_not_of('\t'), field.size()));
}
// A measure may count the blanks and tabs that the field loses: it only sizes the room.
inline void trimUnquoted(FieldLength&) {}

// Up to a comma, a carriage return or the end. A line feed inside is dropped with a carriage
// return right after it, so that pair does not end the field, unless the rules let a lone line
// feed end it.
template <class Source, class Field>
void readUnquotedInto(Source& source, FieldRules rules, bool& separated, Field& field) {
  separated = false;
  for (int c = source.peek(); c != kEnd; c = source.peek()) {
    if (c == kComma) {
      source.advance();
      separated = true;
      break;
    }
    if (c == kCarriageReturn) {
      consumeLineEnd(source);
      break;
    }
    source.advance();
    if (c == kLineFeed) {
      if (rules.loneLineFeedEndsField) break;
      if (source.peek() == kCarriageReturn) source.advance();
    } else if (c != kNul) {
      field.push_back(static_cast<char>(c));
    }
  }
  trimUnquoted(field);
}

template <class Source, class Field>
void readFieldInto(Source& source, FieldRules rules, bool& separated, Field& field) {
  if (source.peek() == kQuote) {
    readQuotedInto(source, rules, separated, field);
  } else {
    readUnquotedInto(source, rules, separated, field);
  }
}

}  // namespace field_reader_detail

template <class Source>
std::string readField(Source& source, FieldRules rules, bool& separated) {
  namespace detail = field_reader_detail;
  detail::skipBlanks(source);
  if (source.peek() == detail::kEnd) fail("Input past end of file");
  std::string field;
  // A record line is measured first (see RecordLineSource); anything else is read once.
  if constexpr (std::is_same_v<Source, RecordLineSource>) {
    Source ahead = source;
    detail::FieldLength length;
    bool aheadSeparated = false;
    detail::readFieldInto(ahead, rules, aheadSeparated, length);
    field.reserve(length.size);
  }
  detail::readFieldInto(source, rules, separated, field);
  return field;
}

template <class Source>
std::string readField(Source& source, FieldRules rules) {
  bool separated = false;
  return readField(source, rules, separated);
}

template <class Source>
bool onlyBlanksLeft(Source& source) {
  // Skipping the blanks changes nothing for the next read, which would skip them as well.
  field_reader_detail::skipBlanks(source);
  return source.peek() == field_reader_detail::kEnd;
}

}  // namespace keldrim
