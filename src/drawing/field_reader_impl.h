#pragma once
// Not yet written.
namespace keldrim {
template <class Source>
std::string readField(Source&, FieldRules) { fail("not built yet"); }
template <class Source>
bool onlyBlanksLeft(Source&) { fail("not built yet"); }
}  // namespace keldrim
