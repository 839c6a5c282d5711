// Helpers for the verbaliser tests: prompt texts are compared as lists of names, so that a
// test does not depend on where the blanks stand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/language_support.h"
#include "lang_es_mx/numbers.h"

namespace es_mx_test {

// The reading of a whole number, as tts_say_number gives it.
inline std::string say_number(uint32_t value, bool numeral, NumberForm form,
                              Vocabulary vocabulary) {
  std::string text;
  tts_say_number(&text, value, numeral, form, vocabulary);
  return text;
}

// A number and its cardinal reading in forms F, M and T.
struct FormsCase {
  uint32_t value;
  const char* f;
  const char* m;
  const char* t;
};

// Checks every case's cardinal reading in the three forms.
inline void expect_cardinals(std::span<const FormsCase> cases, Vocabulary vocabulary) {
  for (const FormsCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(say_number(c.value, false, NumberForm::F, vocabulary)),
              prompt_text_names(c.f));
    EXPECT_EQ(prompt_text_names(say_number(c.value, false, NumberForm::M, vocabulary)),
              prompt_text_names(c.m));
    EXPECT_EQ(prompt_text_names(say_number(c.value, false, NumberForm::T, vocabulary)),
              prompt_text_names(c.t));
  }
}

}  // namespace es_mx_test
