#pragma once
// The field reader's body; included by field_reader.h, not on its own.

#include <algorithm>
#include <string>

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

// Everything up to the closing quote, commas and line ends included; an unclosed quote runs to
// the end.
template <class Source>
std::string readQuotedField(Source& source, FieldRules rules, bool& separated) {
  source.advance();
  std::string field;
  for (int c = source.peek(); c != kEnd && c != kQuote; c = source.peek()) {
    if (c != kNul) field.push_back(static_cast<char>(c));
    source.advance();
  }
  separated = false;
  if (source.peek() == kQuote) {
    source.advance();
    separated = consumeAfterClosingQuote(source, rules);
  }
  return field;
}

// Leading tabs and trailing blanks are not part of an unquoted field.
inline void trimUnquoted(std::string& field) {
  std::size_t last = field.find_last_not_of(' ');
  field.erase(last == std::string::npos ? 0 : last + 1);
  field.erase(0, std::min(field.find_first_not_of('\t'), field.size()));
}

// Up to a comma, a carriage return or the end. A line feed inside is dropped with a carriage
// return right after it, so that pair does not end the field, unless the rules let a lone line
// feed end it.
template <class Source>
std::string readUnquotedField(Source& source, FieldRules rules, bool& separated) {
  std::string field;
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
  return field;
}

}  // namespace field_reader_detail

template <class Source>
std::string readField(Source& source, FieldRules rules, bool& separated) {
  namespace detail = field_reader_detail;
  detail::skipBlanks(source);
  if (source.peek() == detail::kEnd) fail("Input past end of file");
  if (source.peek() == detail::kQuote) return detail::readQuotedField(source, rules, separated);
  return detail::readUnquotedField(source, rules, separated);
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
